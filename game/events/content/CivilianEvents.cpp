// The civilian side of the region: charities that complete an initiative for free at the price of inflation
// and corruption, the protest when services and development fall out of balance, and the nine needs protests
// of zones that prioritise a kind of project whose initiative is missing. Protests move the region's
// perception limits by 5 points either way.

#include "game/events/GameEvents.h"

#include "game/initiatives/Tech.h"
#include "game/initiatives/TechCard.h"
#include "game/world/LaunchQueries.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/zoneprojects/ZoneActions.h"

#include "game/app/tables/Partner.h"

#include "foundation/core/Utils.h"
#include "foundation/data/Locale.h"

#include <array>
#include <cmath>

namespace korvun {

using korvun::engine::Locale;
using OfficialScenario = com::korvunworks::foundation::MetaVariables::OfficialScenario;
using PriorityType = com::korvunworks::foundation::TechVariables::ZoneActionPriorityType;

namespace {

/// One needs protest with its resolution: the zones' priority that raises it and the initiative that ends it.
struct CivilianNeed {
    // Used both as the trigger set off by the outcome and as the name asked of EventFired, so the
    // two uses must stay the same text.
    const char* protest;
    PriorityType priority;
    // The name the tech card is searched by, unlike initiativeName, which is only shown.
    const char* initiative;
    const char* protestTitle;
    const char* phrase; ///< What {operation} is not doing, in the protest's body.
    const char* resolveTitle;
    const char* initiativeName; ///< As the resolution's body names it.
};

// The rows stand in the order of NeedIndex, and the kept flags in NeedApplied use the same index.
// A row added or moved here must be added or moved there too, or a protest would wait for another
// need's initiative. The texts are stored unlocalised and go through localisation when a dialog is
// shown.
constexpr std::array<CivilianNeed, 9> kNeeds { {
    { "core_medical_needed", PriorityType::Health, "core_health_care", "Protests over poor health care",
        "doing enough to improve Core Health Care", "Protests over poor health care stop", "Core Health Care" },
    { "tuberculosis_tech_needed", PriorityType::Health, "tuberculosis_eradication",
        "Protests over Tuberculosis outbreak", "doing enough to fight Tuberculosis", "Protests over Tuberculosis stop",
        "Tuberculosis Eradication" },
    { "polio_tech_needed", PriorityType::Health, "polio_eradication", "Protests over Polio outbreak",
        "doing enough to fight Polio", "Protests over Polio stop", "Polio Eradication" },
    { "energy_tech_needed", PriorityType::Electric, "electricity_1", "Protests over lack of energy supply",
        "doing enough to provide adequate energy supplies", "Protests over lack of energy supply stop",
        "Electricity 1" },
    { "sanitation_tech_needed", PriorityType::Water, "basic_sanitation", "Protests over poor sanitation facilities",
        "providing adequate sanitation facilities", "Protests over poor sanitation facilities stop",
        "Basic Sanitation" },
    { "school_tech_needed", PriorityType::Education, "school_supplies", "Protests over lack of school supplies",
        "adequately funding school supplies", "Protests over lack of school supplies stop", "School Supplies" },
    { "telecoms_tech_needed", PriorityType::Telecom, "telecoms_1", "Protests over poor phone connectivity",
        "doing enough to improve telecommunications", "Protests over poor phone connectivity stop", "Telecoms 1" },
    { "land_tech_needed", PriorityType::Jobs, "land_rights", "Protests over handling of land rights disputes",
        "doing enough to arbitrate land right disputes", "Protests over handling of land rights disputes stop",
        "Land Rights" },
    { "vocational_tech_needed", PriorityType::Jobs, "vocational_training", "Protests over lack of vocational skills",
        "doing enough to provide adequate vocational skills", "Protests over lack of vocational skills stop",
        "Vocational Training" },
} };

// Row numbers of kNeeds: Energy is 3, the row whose initiative is electricity_1.
enum NeedIndex : size_t { CoreMedical, Tuberculosis, Polio, Energy, Sanitation, School, Telecoms, Land, Vocational };

} // namespace

// Without a tech card the count is 0, so callers need no check of their own.
int32_t GameEvents::CivilianGroupApplied(const char* group) const
{
    const ui::TechCard* card = Techs();
    return card != nullptr ? card->init_group_1.Item(group) : 0;
}

// The shared outcome of both charity events. `billionaire` changes the dialog, spares the region
// the corruption and flips the last argument of the initiative draw. Counter and trigger change
// before an initiative is looked for, so a charity that finds none still uses up its turn: a
// trigger of 10 becomes 13.7, then about 18.8 after a second charity.
std::optional<bool> GameEvents::CompleteByCharity(bool billionaire)
{
    game::WorldSimulation& region = global();
    region.civilian_mutation_counter = 0.0f;
    // Each charity makes the next one slower to come, whether or not it found an initiative.
    region.civilian_mutation_trigger *= 1.37f;
    ui::TechCard* card = Techs();
    ui::TechCard::Tech* applied = card != nullptr
        ? card->ApplyRandomTechFromTab({ ui::TechCard::Tab::Civilian }, true, true, !billionaire)
        : nullptr;
    // With no card or no initiative to complete there is no dialog and no inflation.
    if (applied == nullptr) return std::nullopt;
    const bool noInflation = game::launch_queries::HasCheat(world.launch(), game::CheatOrdinal::No_corr_or_inflat)
        || region.disable_inflation;
    // A factor of 0 cancels both additions below without a branch of its own.
    const float m = noInflation ? 0.0f : region.ngo_charity_inflation_mod;
    // With a modifier of 1 the temporary inflation rises by 3.5 and the base by 0.65; with
    // charity_inflation_stop set, by 1.5 and 0.25.
    region.civ_temp_inflation += m * (region.charity_inflation_stop ? 1.5f : 3.5f);
    region.civ_base_inflation += m * (region.charity_inflation_stop ? 0.25f : 0.65f);
    const std::string name = Locale::Text(applied->name);
    if (billionaire) {
        ShowDialog(EventText("{0} completed by Billionaire's Charity", name),
            EventText("The Billionaire's charity has completed the {0} Initiative for free. This has increased "
                      "Inflation.",
                name),
            "governor_billionaire", nullptr, true);
    } else {
        // With a modifier of 1 this adds 0.05, or 0.01 once charity_corruption_stop is set.
        region.corruption_max += region.ngo_charity_corruption_mod * (region.charity_corruption_stop ? 0.01f : 0.05f);
        ShowDialog(EventText("{0} completed by charity ", name),
            EventText("A major charity has completed the {0} Initiative for free. This has increased Inflation and "
                      "Corruption.",
                name),
            "news", nullptr, true);
    }
    return std::nullopt;
}

// Shares its counter and trigger with civilian_mutation_billionaire. The partner test, which
// compares addresses, keeps the two apart: this one answers false for the billionaire partner, the
// other is enabled only for that partner. The counter must exceed the trigger, as equality is not
// enough.
std::optional<bool> GameEvents::civilian_mutation()
{
    if (condition_global) {
        const game::WorldSimulation& region = global();
        return game::WorldSimulation::gameturn() >= 30
            && region.civilian_mutation_counter > region.civilian_mutation_trigger
            && world.partner != &game::Partner::Billionaire();
    }
    if (outcome) return CompleteByCharity(false);
    return std::nullopt;
}

std::optional<bool> GameEvents::civilian_mutation_billionaire()
{
    // The partner is settled here, so the global condition does not ask for it again.
    if (condition_enable) return world.partner == &game::Partner::Billionaire();
    if (condition_global) {
        const game::WorldSimulation& region = global();
        return game::WorldSimulation::gameturn() >= 30
            && region.civilian_mutation_counter > region.civilian_mutation_trigger;
    }
    if (outcome) return CompleteByCharity(true);
    return std::nullopt;
}

std::optional<bool> GameEvents::civilian_tech_protest()
{
    // Ruled out entirely in the Airdrop scenario and in competitive matches, whatever the counts.
    if (condition_enable) return !InScenario(OfficialScenario::Airdrop) && !InCompetitiveMatch();
    if (condition_global) {
        const int32_t services = CivilianGroupApplied("services");
        const int32_t development = CivilianGroupApplied("development");
        // One group must be large enough and also far ahead of the other. Services 9 and
        // development 2 pass, since 9 > 5 and 9 > 8; development 5 and services 2 pass, since 5 >
        // 3 and 5 > 4. Services 8 and development 2 do not, as 8 is not more than 8. Chance is
        // reached only once the counts are out of balance, and turn 61 is the earliest.
        return (development > 3 || services > 5) && (services > 4 * development || development > 2 * services)
            && Utils::Chance(0.006f) && game::WorldSimulation::gameturn() > 60;
    }
    if (outcome) {
        const int32_t services = CivilianGroupApplied("services");
        const int32_t development = CivilianGroupApplied("development");
        // The exact opposite of the condition's services > 4 * development, so the outcome picks
        // the side that raised the protest. Services 9 and development 2 give 8 >= 9, which is
        // false: the jobs protest. Changing the factor 4 in one place only would let the wrong
        // dialog appear.
        if (4 * development >= services) {
            ShowDialog(EventText("Protests over lack of basic services!"),
                EventText("{operation} is accused of ignoring basic services. Local protests are making the Support "
                          "Level fall across the region. More Services Initiatives from the civilian area will end "
                          "them."),
                "news", nullptr, true);
            // The trigger names the group there is too much of, while the dialog names the one
            // that is lacking.
            Trigger("too_much_development");
        } else {
            ShowDialog(EventText("Protests over lack of jobs!"),
                EventText("{operation} is accused of ignoring job creation and economic development. More "
                          "Development Initiatives from the civilian area will end the protests."),
                "news", nullptr, true);
            Trigger("too_much_services");
        }
        // Both protests move both limits by the same amounts, and the two resolutions below move
        // them back. The figures must stay equal, or each protest and its end would leave a
        // lasting shift.
        global().gov_perception_max -= 5.0f;
        global().hostile_perception_max += 5.0f;
    }
    return std::nullopt;
}

std::optional<bool> GameEvents::too_much_services_protest_resolved()
{
    if (condition_global) {
        const int32_t services = CivilianGroupApplied("services");
        const int32_t development = CivilianGroupApplied("development");
        // Development may trail services by one, or reach 9 however many services there are: with
        // services 9, development 8 is enough; with services 20, 9 is. The 0.2 chance then spreads
        // the end over several askings, five on average.
        return (development >= services - 1 || development >= 9) && Utils::Chance(0.2f);
    }
    if (outcome) {
        ShowDialog(EventText("Jobs Protest ends"),
            EventText("People feel that {operation} is working to boost job creation and economic development. The "
                      "protests end and the Support Level rises across the region."),
            "news", nullptr, true);
        global().gov_perception_max += 5.0f;
        global().hostile_perception_max -= 5.0f;
    }
    return std::nullopt;
}

std::optional<bool> GameEvents::too_much_development_protest_resolved()
{
    if (condition_global) {
        const int32_t services = CivilianGroupApplied("services");
        const int32_t development = CivilianGroupApplied("development");
        // Services must lead by at least three, or exceed 10: with development 5, services 8 end
        // the protest (7 < 8) but 7 do not.
        return (services > 10 || development + 2 < services) && Utils::Chance(0.2f);
    }
    if (outcome) {
        ShowDialog(EventText("Services Protest ends"),
            EventText("People feel that {operation} is working to improve essential services. The protests end and "
                      "the Support Level rises across the region."),
            "news", nullptr, true);
        // Takes back the shift made by the outcome of civilian_tech_protest.
        global().gov_perception_max += 5.0f;
        global().hostile_perception_max -= 5.0f;
    }
    return std::nullopt;
}

// Tells whether the need's initiative is applied, without searching the card by name at each call.
// It keeps the address of the initiative's flag, not its value, so a later change of the flag is
// seen at once. The address is used only while both the card and its Readings() value match those
// it was taken with; otherwise the initiative is searched for again.
bool GameEvents::NeedApplied(size_t need) const
{
    const ui::TechCard* card = Techs();
    // No card counts as not applied, so a protest stays possible and a resolution waits.
    if (card == nullptr) return false;
    // The first call makes one empty entry for each need. This comes before the reference below is
    // taken, since resizing the vector would leave that reference dangling.
    if (m_needFlags.size() != kNeeds.size()) m_needFlags.assign(kNeeds.size(), {});
    KeptFlag& kept = m_needFlags[need];
    if (kept.applied == nullptr || kept.card != card || kept.reading != card->Readings()) {
        const game::Tech* tech = card->Find(kNeeds[need].initiative);
        // A missing initiative is asked as before, which warns of it each time.
        if (tech == nullptr) return TechApplied(kNeeds[need].initiative);
        // Reached only for an initiative that was found, so `applied` is not null at the return
        // below.
        kept = { card, card->Readings(), &tech->is_applied };
    }
    return *kept.applied;
}

// Answers the share of the world's zones that hold the priority and gives their number through
// `zonesWithIt`, which is set on each call. Three zones of twelve give 0.25. Without zone actions
// the number is 0.
float GameEvents::PriorityShare(int32_t priorityType, int32_t& zonesWithIt) const
{
    const game::projects::ZoneActions* actions = game::projects::ZoneActions::Of(world);
    zonesWithIt
        = actions != nullptr ? actions->active_priorities.GetOrDefault(static_cast<PriorityType>(priorityType), 0) : 0;
    const auto zones = static_cast<float>(world.zones.size());
    // A world without zones answers 0 instead of dividing by zero.
    return zones > 0.0f ? static_cast<float>(zonesWithIt) / zones : 0.0f;
}

// Shared body of the nine needs protests; `need` must be a row of kNeeds, as it is not checked.
// The condition runs from the plain tests to the draws, then to the search through the other
// protests.
std::optional<bool> GameEvents::NeedsProtest(size_t need)
{
    const CivilianNeed& entry = kNeeds[need];
    if (condition_global) {
        // Turn 41 is the earliest, and an initiative already applied rules its protest out.
        if (!(game::WorldSimulation::gameturn() > 40) || NeedApplied(need)) return false;
        int32_t zonesWithIt = 0;
        const float share = PriorityShare(static_cast<int32_t>(entry.priority), zonesWithIt);
        // The power makes widely shared priorities count far more: a share of 0.25 gives 0.125 *
        // 0.0005 = 0.0000625, a share of 1 gives 0.0005. A single zone with the priority is never
        // enough, even in a small region where its share is high.
        if (!Utils::Chance(std::pow(share, 1.5f) * 0.0005f) || zonesWithIt <= 1) return false;
        // A second, separate draw: both must succeed, so the two chances multiply.
        if (!Utils::Chance(global().narrative_lack_of_activity_chance())) return false;
        // At most one needs protest in a game.
        for (const CivilianNeed& other : kNeeds)
            if (EventFired(other.protest)) return false;
        return true;
    }
    if (outcome) {
        ShowDialog(EventText(entry.protestTitle),
            EventText("There is a widespread perception that {operation} is not {0} in the region. Significant "
                      "Support Level fall.",
                Locale::Text(entry.phrase)),
            "news", nullptr, true);
        Trigger(entry.protest);
        // Only this limit falls; unlike the services and jobs protests, a needs protest leaves
        // hostile_perception_max alone. NeedsResolution gives the same 5 points back.
        global().gov_perception_max -= 5.0f;
    }
    return std::nullopt;
}

// Shared body of the nine resolutions. The condition makes no draw and asks only for the
// initiative; it does not itself look whether the protest took place.
std::optional<bool> GameEvents::NeedsResolution(size_t need)
{
    const CivilianNeed& entry = kNeeds[need];
    if (condition_global) return NeedApplied(need);
    if (outcome) {
        ShowDialog(EventText(entry.resolveTitle),
            EventText("Community leaders across the region are glad to see {operation} rolling out the {0} "
                      "Initiative. Significant Support Level increase.",
                Locale::Text(entry.initiativeName)),
            "news", nullptr, true);
        global().gov_perception_max += 5.0f;
    }
    return std::nullopt;
}

// An event method takes no arguments, so each need has a pair of methods that only pass on its
// row. Both methods of a pair must name the same row, or the protest would end with another need's
// initiative.
std::optional<bool> GameEvents::core_medical_needed()
{
    return NeedsProtest(CoreMedical);
}
std::optional<bool> GameEvents::core_medical_resolve()
{
    return NeedsResolution(CoreMedical);
}
// Tuberculosis, polio and core medical all go by the Health priority, so their draws have the same
// odds, but each waits for its own initiative.
std::optional<bool> GameEvents::tuberculosis_tech_needed()
{
    return NeedsProtest(Tuberculosis);
}
std::optional<bool> GameEvents::tuberculosis_tech_resolve()
{
    return NeedsResolution(Tuberculosis);
}
std::optional<bool> GameEvents::polio_tech_needed()
{
    return NeedsProtest(Polio);
}
std::optional<bool> GameEvents::polio_tech_resolve()
{
    return NeedsResolution(Polio);
}
std::optional<bool> GameEvents::energy_tech_needed()
{
    return NeedsProtest(Energy);
}
std::optional<bool> GameEvents::energy_tech_resolve()
{
    return NeedsResolution(Energy);
}
std::optional<bool> GameEvents::sanitation_tech_needed()
{
    return NeedsProtest(Sanitation);
}
std::optional<bool> GameEvents::sanitation_tech_resolve()
{
    return NeedsResolution(Sanitation);
}
std::optional<bool> GameEvents::school_tech_needed()
{
    return NeedsProtest(School);
}
std::optional<bool> GameEvents::school_tech_resolve()
{
    return NeedsResolution(School);
}
std::optional<bool> GameEvents::telecoms_tech_needed()
{
    return NeedsProtest(Telecoms);
}
std::optional<bool> GameEvents::telecoms_tech_resolve()
{
    return NeedsResolution(Telecoms);
}
// Land and vocational both read the share of the Jobs priority; whichever protest fires first
// rules out the other, like the remaining needs.
std::optional<bool> GameEvents::land_tech_needed()
{
    return NeedsProtest(Land);
}
std::optional<bool> GameEvents::land_tech_resolve()
{
    return NeedsResolution(Land);
}
std::optional<bool> GameEvents::vocational_tech_needed()
{
    return NeedsProtest(Vocational);
}
// Ends on vocational_training alone; land_rights, raised by the same priority, has no effect here.
std::optional<bool> GameEvents::vocational_tech_resolve()
{
    return NeedsResolution(Vocational);
}

} // namespace korvun
