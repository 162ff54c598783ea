/*
 * Describes and walks a scenario's overview: its own settings plus a list of perk cards, each a
 * small set of variables with its own keys and rows. Reflect() and Attributes() are joined by key,
 * as in the other scenario variables. Since the cards live inside the overview, the methods that
 * assign, sanitise, check or list values also pass on to each card, and all of them follow the
 * order of the list.
 */
#include "customscenarios/OverviewVariables.h"

#include "customscenarios/attributes/AttributeRows.h"
#include "eng/core/Fields.h"

#include <filesystem>

#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace com::korvunworks::foundation {

namespace {

// Any picture, where the other filters leave out the "_off" variants or all but one kind of overlay.
constexpr const char* kAnyPicture = ".*";

/// A picture chosen from a folder of the game's, or uploaded, at the editor's usual size.
attribute_rows::Attribute Picture(std::string title, std::string folder, std::string initial, const char* filter)
{
    // Both the upload size and the permission to upload are fixed here, so callers differ only in
    // title, folder, starting picture and filter.
    return attribute_rows::Image(std::move(title), std::move(folder), std::move(initial), filter,
        ImageUploadAttribute::defaultSize, attribute_rows::kUploadsAllowed);
}

/// Any year the editor takes, a game played from a year of the calendar's four digits.
std::shared_ptr<const IntegerAttribute> StartYear()
{
    // The four limits span the whole int32_t range, so they turn no year away. The object is made
    // non-const so that the next step can still set its playable range; callers then receive it as
    // const.
    auto year = std::make_shared<IntegerAttribute>("Start Year", 2002, std::numeric_limits<int32_t>::min(),
        std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    // Narrower than the limits above: the year 12000 can be entered and stored, yet it lies
    // outside what can be played, as does 0.
    year->playable = { 1.0, 9999.0 };
    return year;
}

} // namespace

// The keys must match those in the card's Attributes(). A card is stored as an entry of the
// overview's perks list.
void PerkVariables::Reflect(eng::Fields& fields)
{
    fields.Add("perkType", perkType);
    fields.Add("title", title);
    fields.Add("description", description);
    fields.Add("icon", icon);
    fields.Add("iconOverlay", iconOverlay);
    fields.Add("iconCorner", iconCorner);
}

const AttributeTable& PerkVariables::Attributes() const
{
    using namespace attribute_rows;
    // Overlay and corner share one folder and one starting picture; only their filters separate
    // the choices. The starting pictures repeat the member initialisers in the class, so change
    // both together.
    static const AttributeTable s_table {
        { "perkType",
            { DropdownAttribute::Of<sources::Perk>("Type"),
                Help("This will determine the category and icon colour.") } },
        { "title", { Text("Name", "", 35), Help("Choose a name for your Tactic or Feature.") } },
        { "description",
            { LongText("Description", "", 150), Help("Write a description for your Tactic or Feature.") } },
        { "icon",
            { Picture("Icon", "resources/techicons", "techicons/military_airstrikesNat", kIconFilter),
                Help("Select the main Icon for your Tactic or Feature.") } },
        { "iconOverlay",
            { Picture("Icon Overlay", "resources/techoverlays", "techoverlays/blank_40", kOverlayFilter),
                Help("Select the overlay Icon for your Tactic or Feature.") } },
        { "iconCorner",
            { Picture("Icon Corner", "resources/techoverlays", "techoverlays/blank_40", kCornerFilter),
                Help("Select the corner overlay Icon for your Tactic or Feature.") } },
    };
    return s_table;
}

// The cards are checked against the overview's own file, so a message can name that file and the
// entry at fault. The dereference of GetFilename() relies on this class returning a name; an
// override that returned none would break it.
Error<> OverviewVariables::CheckPlayable(const std::string& scenarioFolder) const
{
    // The callback labels an entry by its zero-based position: the third card becomes "perks[2]".
    return CheckPlayableWithList((std::filesystem::path(scenarioFolder) / *GetFilename()).string(), perks,
        [](size_t i) { return "perks[" + std::to_string(i) + "]"; });
}

void OverviewVariables::Reflect(eng::Fields& fields)
{
    fields.Add("opname", opname);
    fields.Add("difficulty", difficulty);
    fields.Add("enable_cheats", enable_cheats);
    fields.Add("enable_advisors", enable_advisors);
    fields.Add("start_year", start_year);
    fields.Add("start_month", start_month);
    // Starts empty in a new object, while its row's starting text is "Welcome to {region}". The
    // description, governor name and portrait differ in the same way, so a freshly constructed
    // record is not yet one with the editor's starting values.
    fields.Add("first_popup_title", first_popup_title);
    fields.Add("first_popup_description", first_popup_description);
    fields.Add("scenario_governor_selection", scenario_governor_selection);
    fields.Add("custom_gov_name", custom_gov_name);
    fields.Add("custom_gov_icon", custom_gov_icon);
    fields.Add("scenario_map_selection", scenario_map_selection);
    fields.Add("custom_map_name", custom_map_name);
    fields.Add("perks", perks);
    // The one key here without a row in Attributes(), so the table gives it no title, help or
    // limits.
    fields.Add("discouraged_advisors", discouraged_advisors);
}

const AttributeTable& OverviewVariables::Attributes() const
{
    using namespace attribute_rows;
    // Built once and shared by all overviews. The perks row holds only a heading and explanatory
    // copy; the fields of a card are described by PerkVariables::Attributes(). Governor and region
    // carry a warning because changing them discards work done in other editors.
    static const AttributeTable s_table {
        { "opname",
            { Section("Operation"), Text("Custom Operation Name", "", StringAttribute::defaultMaxLenth),
                Help("The default Operation Name in your Scenario.") } },
        { "difficulty",
            { DropdownAttribute::Of<sources::Difficulty>("Difficulty"),
                Help("Restricts play to this difficulty only.") } },
        { "enable_cheats", { std::make_shared<BooleanAttribute>("Cheats", true), Help("Enable Cheats.") } },
        { "enable_advisors", { std::make_shared<BooleanAttribute>("Advisors", true), Help("Enable Advisors.") } },
        { "start_year", { StartYear(), Help("The year the game will start in.") } },
        { "start_month",
            { DropdownAttribute::Of<sources::Month>("Start Month", DropdownSettings { .initialIndex = 3 }) } },
        { "first_popup_title",
            { Section("Starting Event"), Text("Starting Event Title", "Welcome to {region}", 40, true),
                Help("Title of the initial pop up that appears.") } },
        { "first_popup_description",
            { LongText("Starting Event Description",
                  "The invasion is over and combat forces have been withdrawn. Despite initial hopes of change, the "
                  "region is unstable and the population feels neglected.",
                  StringAttribute::defaultMaxLenthLong, true),
                Help("Description of the first pop up that appears.") } },
        { "scenario_governor_selection",
            { Section("Governor"), DropdownAttribute::Of<sources::Governor>("Governor"),
                std::make_shared<WarningAttribute>("Changing the Governor will reset any changes in the Initiative "
                                                   "Editor. Are you sure you wish to continue?"),
                Help("Restricts play to this Governor only. <i>Allows access to Initiative Editor.</i>") } },
        { "custom_gov_name",
            { Text("Custom Governor Name", "Civil Servant", StringAttribute::defaultMaxLenth),
                Help("<i>Leave blank to use default Governor name. </i>") } },
        { "custom_gov_icon",
            { Picture(
                  "Custom Governor Portrait", "resources/governors", "governors/governor_civilservant", kAnyPicture),
                Help("Select or upload an image to represent your Governor.") } },
        { "scenario_map_selection",
            { Section("Region"), MapSelectAttribute::Of<sources::Map>("Region"),
                std::make_shared<WarningAttribute>("Changing the Region will reset any changes in the Initiative "
                                                   "Editor and Zone Editor. Are you sure you wish to continue?"),
                Help("Restricts play to specified region. <i>Allows access to Zone Editor.</i>") } },
        { "custom_map_name",
            { Text("Custom Region Name", "", StringAttribute::defaultMaxLenth),
                Help("<i>Leave blank to use default Region name.</i>") } },
        { "perks",
            { Section("Custom Tactics & Features"),
                std::make_shared<CopyAttribute>("This allows you to create Custom Tactics and Features. <i>These do "
                                                "not have a gameplay impact.</i>") } },
    };
    return s_table;
}

// Creates no cards: with an empty list only the overview's own fields are concerned.
void OverviewVariables::AssignInitialValues(const AttributeBundleGenerator& generator)
{
    ScenarioVariables::AssignInitialValues(generator);
    // Iterates by reference so that the values land in the stored cards and not in copies.
    for (PerkVariables& perk : perks)
        perk.AssignInitialValues(generator);
}

// Takes the overview's own fields first, then each card by its own rows, such as the 35 given for
// a card's name.
void OverviewVariables::SanitiseValues(const AttributeBundleGenerator& generator)
{
    ScenarioVariables::SanitiseValues(generator);
    for (PerkVariables& perk : perks)
        perk.SanitiseValues(generator);
}

// The pointers lead into the perks vector and pass no ownership. Adding or removing cards can
// leave them dangling, so fetch them again after any change to the list.
std::vector<ScenarioVariables*> OverviewVariables::GetSubVariables()
{
    std::vector<ScenarioVariables*> entries;
    // The reference matters here: with a copy, each pointer would lead to a loop variable that is
    // already gone.
    for (PerkVariables& perk : perks)
        entries.push_back(&perk);
    return entries;
}

} // namespace com::korvunworks::foundation
