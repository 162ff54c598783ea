/*
 * Creates, copies, checks and describes a scenario's descriptive record. Construction stamps the
 * creation time through UtcTicksNow, while the copying paths carry the existing stamp along.
 * Reflect names the stored fields, and Attributes gives editor rows to just the six that an author
 * fills in. CheckValues is a separate step that the constructors and Reflect do not run, so a
 * caller has to ask for it.
 */
#include "customscenarios/MetaVariables.h"

#include "customscenarios/attributes/AttributeRows.h"
#include "customscenarios/sources/VariableLevelDataSource.h"
#include "eng/core/Engine.h"
#include "eng/core/Fields.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace com::korvunworks::foundation {

namespace {

/// Ticks from 1 January of year 1 to the Unix epoch.
constexpr int64_t kTicksAtUnixEpoch = 621'355'968'000'000'000;

} // namespace

// Counts in units of a ten-millionth of a second from the start of year 1. One second after the
// Unix epoch gives 621355968000000000 + 10000000 = 621355968010000000. The time comes from the
// engine's current clock, so it follows whatever clock the engine has in place.
int64_t MetaVariables::UtcTicksNow()
{
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
    const auto sinceEpoch = std::chrono::duration_cast<Ticks>(eng::Engine::CurrentClock().NowUtc().time_since_epoch());
    return kTicksAtUnixEpoch + sinceEpoch.count();
}

MetaVariables::MetaVariables(std::string dir)
    : ticksCreated(UtcTicksNow())
    , uniqueDir(std::move(dir))
{
}

// Delegates so that a default-made record gets a creation time too.
MetaVariables::MetaVariables()
    : MetaVariables(std::string {})
{
}

// Copies a record under another directory and keeps the creation time of the source instead of
// taking a new one. A delegating constructor cannot initialise members as well, so the directory
// is replaced in the body.
MetaVariables::MetaVariables(const MetaVariables& other, std::string dir)
    : MetaVariables(other)
{
    uniqueDir = std::move(dir);
}

Error<> MetaVariables::CheckValues(const std::string& where) const
{
    // An enum can hold a number that matches none of its names, so the raw number is looked up,
    // and it is also what the message shows.
    const auto number = static_cast<int64_t>(officialScenario);
    if (EngEnumInfo(eng::EnumTag<OfficialScenario> {}).NameOf(number)) return Error<>::none();
    return Error<>(where + ": \"officialScenario\" is " + std::to_string(number) + ", which is no official scenario");
}

// Works on a copy: the original keeps its official marking, and the result differs from it only in
// that field.
MetaVariables MetaVariables::AsCustom() const
{
    MetaVariables custom(*this);
    custom.officialScenario = OfficialScenario::None;
    return custom;
}

// The directory is not listed, so it stays what the constructor was given, whatever passes through
// these fields.
void MetaVariables::Reflect(eng::Fields& fields)
{
    fields.Add("officialScenario", officialScenario);
    fields.Add("title", title);
    fields.Add("description", description);
    fields.Add("preview", preview);
    fields.Add("variableLevel", variableLevel);
    fields.Add("category", category);
    fields.Add("scenario_language", scenario_language);
    fields.Add("previewIconBrowserYOffset", previewIconBrowserYOffset);
    fields.Add("version", version);
    fields.Add("versionID", versionID);
    fields.Add("ticksLastSaved", ticksLastSaved);
    fields.Add("ticksCreated", ticksCreated);
    fields.Add("hasCivilianLab", hasCivilianLab);
    fields.Add("hasMilitaryLab", hasMilitaryLab);
    fields.Add("hasInsurgentLab", hasInsurgentLab);
    fields.Add("hasZoneLab", hasZoneLab);
    fields.Add("hasInitiativeLab", hasInitiativeLab);
    fields.Add("hasRegionLab", hasRegionLab);
    fields.Add("scenarioVisibility", scenarioVisibility);
    fields.Add("pcMusicOverride", pcMusicOverride);
}

const AttributeTable& MetaVariables::Attributes() const
{
    using namespace attribute_rows;
    // Fields without a row, such as the tick counts, the version numbers and the lab flags, are
    // still listed by Reflect but have no editor form here. The keys must match the names used
    // there.
    static const AttributeTable s_table {
        { "title",
            { Section("Scenario Data"),
                std::make_shared<StringAttribute>(
                    "Scenario Name", "Untitled Scenario", 0, StringAttribute::defaultMaxLenth),
                Help("The public title of your Scenario. Appears in the Scenario Browser.") } },
        { "description",
            { std::make_shared<LongStringAttribute>(
                  "Scenario Description", "", 0, StringAttribute::defaultMaxLenthLong),
                Help("Provide a summary of your Scenario.") } },
        { "preview",
            { std::make_shared<ImageUploadAttribute>("Scenario Icon", std::vector<std::string> { "resources/events" },
                  "events/unflag", ".*", 200, true, "preview.png"),
                Help("Select or upload an image to represent your scenario. <i>We recommend a square image at least "
                     "256x256 pixels.</i>") } },
        { "variableLevel",
            { DropdownAttribute::Of<VariableLevelDataSource>("Editor Mode"),
                Help("Controls the amount and complexity of variables available to edit.") } },
        { "category",
            { DropdownAttribute::Of<sources::ScenarioCategory>("Category"),
                Help("Choose a suitable category to help other players find your Scenario.") } },
        { "scenario_language",
            { DropdownAttribute::Of<sources::Language>("Scenario Language"),
                Help("Choose the language your Scenario is available in.") } },
    };
    return s_table;
}

} // namespace com::korvunworks::foundation
