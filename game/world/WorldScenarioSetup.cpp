/*
 * Carries a custom scenario's settings into a world and sends a scenario picked during a game back
 * through the menus. The zone and group methods both feed ApplyScenarioVariables, which moves
 * values by field name into a simulation object, while the start date, abilities and analytics
 * read the scenario directly. Their shared input is the world's launchdata. The launch holds its
 * scenario as read-only, so the methods that reflect a group or look values up in it work on local
 * copies.
 */
#include "game/world/WorldScenarioSetup.h"

#include "game/world/WorldController.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/settings/PlayerSettings.h"
#include "game/app/shell/App.h"
#include "game/app/shell/ExitData.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"
#include "game/world/ScenarioFieldValues.h"
#include "game/world/Simulator.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "customscenarios/Scenario.h"
#include "customscenarios/attributes/AttributeBundleGenerator.h"
#include "eng/io/Json.h"
#include "foundation/core/Log.h"

#include <nlohmann/json.hpp>

#include <array>
#include <memory>
#include <string>

namespace korvun::game {

namespace {

using com::korvunworks::foundation::AttributeTable;
using com::korvunworks::foundation::CustomLoaderAttribute;
using com::korvunworks::foundation::Scenario;
using com::korvunworks::foundation::ScenarioVariables;
using com::korvunworks::foundation::VariableLevel;
using com::korvunworks::foundation::VariableLevelAttribute;
using korvun::engine::Log;

struct FieldMarks {
    bool customLoader = false;
    VariableLevel level = VariableLevel::Recommended;
};

// A field without marks counts as Recommended and not custom-loaded, so forgetting a mark makes
// the field copyable at the Recommended level.
FieldMarks MarksOf(const AttributeTable& table, const std::string& field)
{
    using Generator = com::korvunworks::foundation::AttributeBundleGenerator;
    const auto& attributes = Generator::AttributesOf(table, field);
    const auto level = Generator::GetAttribute<VariableLevelAttribute>(attributes);
    // The lookup yields a position, so index 0 is a hit and the test has to be >= 0.
    return { Generator::GetAttributeIndex<CustomLoaderAttribute>(attributes) >= 0,
        level ? level->variableLevel : VariableLevel::Recommended };
}

} // namespace

void WorldScenarioSetup::ApplyScenarioVariables(
    eng::Fields& destination, std::string_view destinationType, ScenarioVariables& variables, VariableLevel level)
{
    eng::Fields source;
    variables.Reflect(source);
    // One value at a time through its JSON form: a copy by name works across the kinds both sides can hold
    // (a whole-number field onto a float), and a value of the wrong kind leaves the destination as it was.
    const nlohmann::ordered_json values = eng::FieldsToJson(source);
    const AttributeTable& table = variables.Attributes();
    for (const eng::FieldEntry& field : source) {
        const FieldMarks marks = MarksOf(table, field.Name());
        // Tested before the name lookup, so a custom-loader field with no namesake in the
        // destination raises no warning.
        if (marks.customLoader) continue;
        // This comes before the level test, so a field without a namesake is reported even at a
        // level that would have skipped it.
        if (destination.Find(field.Name()) == nullptr) {
            Log::Warning("Failed to load scenario variable \"{0}\", could not find variable in object of type {1}.",
                field.Name(), std::string(destinationType));
            continue;
        }
        // Levels compare by their enum numbers: a field is copied when the scenario's level is
        // equal to or above the field's mark.
        if (static_cast<int32_t>(level) < static_cast<int32_t>(marks.level)) continue;
        const auto value = values.find(field.Name());
        if (value == values.end()) continue;
        // An object with a single member keeps a failure local: the warning can name the field,
        // and the loop goes on with the next one.
        nlohmann::ordered_json one = nlohmann::ordered_json::object();
        one[field.Name()] = *value;
        const eng::IoResult copied = eng::FieldsFromJson(destination, one);
        if (copied.HasError())
            Log::Warning("Scenario variable \"{0}\" was not applied to {1}: {2}", field.Name(),
                std::string(destinationType), copied.ErrorText());
    }
}

void WorldScenarioSetup::LaunchScenario(const Scenario& scenario, bool isTest)
{
    // The launch gets its own copy of the scenario, so the caller's object may change or go away
    // while the menu scene loads.
    auto launch = std::make_shared<LaunchData>(std::make_shared<const Scenario>(scenario), isTest);
    App::LoadMenu(ExitData(std::move(launch)));
}

void WorldScenarioSetup::ApplyScenarioZone(ZoneController& zone)
{
    // A launch with a loadContext is left alone, so scenario values do not overwrite what a saved
    // game brings.
    if (!m_world.launchdata || m_world.launchdata->loadContext || !m_world.launchdata->scenario) return;
    const Scenario& scenario = *m_world.launchdata->scenario;
    if (!scenario.meta.hasZoneLab) return;
    // The entry is optional: a zone the scenario does not list keeps the values it already has.
    std::optional<com::korvunworks::foundation::ZoneVariables> entry = scenario.zone.GetZoneVariables(zone.index);
    if (!entry) return;
    eng::Fields destination = eng::Fields::Of(*zone.simulation);
    ApplyScenarioVariables(destination, "ZoneSimulate", *entry, scenario.meta.variableLevel);
}

void WorldScenarioSetup::ApplyScenarioGroups()
{
    if (!m_world.launchdata || m_world.launchdata->loadContext || !m_world.launchdata->scenario || !m_world.simulation)
        return;
    // A copy: the launch shares its scenario read-only, and reflection needs writable groups.
    Scenario scenario = *m_world.launchdata->scenario;
    const VariableLevel level = scenario.meta.variableLevel;
    eng::Fields destination = eng::Fields::Of(*m_world.simulation);
    // The four groups write to one destination in this order, so if two groups held a field of the
    // same name, the later one would win.
    if (scenario.meta.hasRegionLab) ApplyScenarioVariables(destination, "WorldSimulation", scenario.region, level);
    if (scenario.meta.hasCivilianLab) ApplyScenarioVariables(destination, "WorldSimulation", scenario.civilian, level);
    if (scenario.meta.hasInsurgentLab)
        ApplyScenarioVariables(destination, "WorldSimulation", scenario.insurgent, level);
    if (scenario.meta.hasMilitaryLab) ApplyScenarioVariables(destination, "WorldSimulation", scenario.military, level);
}

void WorldScenarioSetup::UnlockScenarioManualAbilities()
{
    // Callers need a launch that carries a scenario, since both pointers are followed directly
    // here.
    com::korvunworks::foundation::MilitaryVariables military = m_world.launchdata->scenario->military;
    if (scenario_values::Flag(military, "manual_airstrikes"))
        m_world.UnlockAbility(WorldController::AbilityType::Airstrike, SubAbilityType::active, false);
    if (scenario_values::Flag(military, "manual_drones"))
        m_world.UnlockAbility(WorldController::AbilityType::Drone, SubAbilityType::active, false);
    if (scenario_values::Flag(military, "manual_garrisons"))
        m_world.UnlockAbility(WorldController::AbilityType::Fort, SubAbilityType::active, false);
}

void WorldScenarioSetup::ApplyScenarioStartDate()
{
    // There is no loadContext test here, unlike in the zone and group methods, so a resumed
    // scenario also gets its start date set.
    if (!m_world.launchdata || !m_world.launchdata->scenario || m_world.simulator == nullptr) return;
    com::korvunworks::foundation::OverviewVariables overview = m_world.launchdata->scenario->overview;
    const std::optional<double> year = scenario_values::Number(overview, "start_year");
    const std::optional<double> month = scenario_values::Number(overview, "start_month");
    // Year and month count only as a pair; with one of them absent the simulator keeps its date.
    if (!year || !month) return;
    // The casts drop any fraction: 2003.0 and 4.0 give VeskoDate(2003, 4, 0).
    m_world.simulator->visualStartDate
        = korvun::engine::VeskoDate(static_cast<int32_t>(*year), static_cast<int32_t>(*month), 0);
}

void WorldScenarioSetup::RaiseScenarioAnalytics()
{
    if (!m_world.launchdata || m_world.launchdata->loadContext || !m_world.launchdata->scenario) return;
    const Scenario& scenario = *m_world.launchdata->scenario;
    using Official = com::korvunworks::foundation::MetaVariables::OfficialScenario;
    if (scenario.meta.officialScenario != Official::None) {
        const int32_t number = static_cast<int32_t>(scenario.meta.officialScenario);
        korvun::engine::DynBitSet& played = m_world.playerSettings().Get().hasPlayedOfficialScenario;
        // A number without an enum name is reported with an empty name.
        const std::string_view name
            = EngEnumInfo(eng::EnumTag<Official> {}).NameOf(number).value_or(std::string_view {});
        const std::array<std::string, 2> official { std::string(name),
            played.Contains(number) ? "NotFirstTime" : "FirstTime" };
        m_world.RaiseAnalytics("officialscenario", official, std::span<const int32_t>());
        // Added after the event is built; adding it earlier would turn a first play into
        // "NotFirstTime".
        played.Add(number);
    }
    // The position in the array tells the texts apart, so an absent launch meta or partner fills
    // its slot with an empty string instead of shortening the list.
    const std::array<std::string, 5> texts { scenario.meta.uniqueDir, scenario.meta.title,
        m_world.launchdata->meta != nullptr ? m_world.launchdata->meta->ident : std::string(),
        m_world.partner != nullptr ? m_world.partner->ident : std::string(), scenario.GetLabsEnabledEncodedAsString() };
    const std::array<int32_t, 1> numbers { m_world.launchdata->difficulty };
    m_world.RaiseAnalytics("customscenario", texts, numbers);
}

void WorldScenarioSetup::HandleLaunchQueryInGame(const std::string& pathOrLink)
{
    // The prefixes must match exactly, including case, and the path itself is not passed on with
    // the event.
    if (pathOrLink.starts_with("file://") || pathOrLink.starts_with("/data/")) {
        m_world.events.scenarioFileDuringGame.Invoke();
        return;
    }
    Log::Info("Not handling deeplink, no suitable protocol prefix found, url: '{0}'", pathOrLink);
}

} // namespace korvun::game
