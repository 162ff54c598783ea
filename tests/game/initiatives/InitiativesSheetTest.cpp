/*
 * Checks the packaged initiatives sheets against the code and data that depend on them: columns,
 * rows, idents, prices, prerequisites and what a started game's card holds. Rows come in through
 * ReadRows, which loads each into a Tech and keeps its errors. Some tests judge those rows
 * directly; others build a CardRig, settle its launch data and then call InitWithLauncher, because
 * what the card holds follows from that data. Two scans pull initiative idents out of source,
 * script and data files by text patterns and look them up on the default sheet. Since a scan
 * passes silently over what it does not recognise, its tests also require a few known idents to
 * turn up.
 */
#include "game/initiatives/TechCard.h"
#include "tests/game/initiatives/CardRig.h"

#include "game/app/shell/LaunchData.h"
#include "game/world/WorldSimulation.h"

#include "eng/io/Folders.h"
#include "eng/res/Resources.h"
#include "foundation/data/CSVContainer.h"
#include "tests/game/zoneprojects/PackagedSheets.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include "tests/support/SourceDir.h"
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace korvun::game {
namespace {

using com::korvunworks::foundation::sources::EnableDisableBool;
using korvun::engine::CSVContainer;
using test::CardRig;

const std::filesystem::path kSheet
    = std::filesystem::path(VESKO_SOURCE_DIR) / "data/generated/initiative data - i4 initiatives.csv";

/// The initiatives sheets of the standard game and of the two kinds of match, with the idents each adds to those
/// every game's rules name (a match's region runs the same rules).
struct InitiativesSheet {
    // A view, not a copy, so it must point at text that lasts as long as kSheets, such as a
    // literal. The match test searches it for COOP and VERSUS to tell the kinds of match apart, so
    // those words have to stay in the names.
    std::string_view resource;
    // Each ident here must be on the sheet, and the match test also demands that it has a versus_
    // or coop_ command, costs more than zero dollars and is not disabled. The list is empty for
    // the standard game, where only the shared idents are looked for.
    std::vector<std::string> namedToo;
};
const std::vector<InitiativesSheet> kSheets {
    { LaunchData::DefaultInitiativesSheet, {} },
    { "initiative data.xlsx$COOP initiatives",
        { "airstrike_commander", "shared_airstrikes", "drone_commander", "shared_drones", "garrison_commander",
            "shared_garrisons" } },
    { "initiative data.xlsx$VERSUS initiatives",
        { "insurgent_funding_5_rebel", "rapid_assault_2_rebel", "caves_3_rebel", "tunnels_2_rebel", "ambush_3_rebel",
            "garrison_sabotage_3_rebel", "minefield_3_rebel", "insurgent_defense_rebel", "insurgent_propaganda_2_rebel",
            "recruitment_drive_rebel", "insurgent_morale_rebel", "camp_network_rebel", "strong_camps_rebel" } },
};

/// The packaged file of a sheet's resource name.
std::filesystem::path FileOf(std::string_view resource)
{
    // Everything up to and including '$' gives way to the prefix: "initiative data.xlsx$COOP
    // initiatives" becomes "initiative data - COOP initiatives", and then gets its extension. A
    // name without '$' loses nothing, because npos + 1 wraps round to 0, and merely gains the
    // prefix.
    std::string name(resource);
    name.replace(0, name.find('$') + 1, "initiative data - ");
    return std::filesystem::path(VESKO_SOURCE_DIR) / "data/generated" / (name + ".csv");
}

/// Idents the game's rules, events, decisions and set-up adjustments ask the card for by name.
const std::vector<std::string> kNamedIdents { "deploy_us_soldiers_1", "deploy_national_soldiers_1",
    "deploy_national_soldiers_2", "deploy_national_soldiers_3", "deploy_national_soldiers_4",
    "deploy_coalition_soldiers_2", "deploy_coalition_soldiers_3", "deploy_coalition_soldiers_4",
    "deploy_coalition_soldiers_5", "coalition_replacement_1", "coalition_replacement_2", "coalition_replacement_3",
    "coalition_replacement_4", "national_replacement_1", "national_replacement_2", "national_replacement_3",
    "national_replacement_5", "insurgent_funding_1_rebel", "rapid_assault_1_rebel", "caves_1_rebel",
    "anti-corruption_1", "anti-corruption_2", "anti-corruption_3", "anti-corruption_4", "corruption_purge_1",
    "corruption_purge_2", "procurement_team", "district_representatives", "government_intergration", "outreach_office",
    "pr_and_media_team", "strategic_communications", "civil_support", "civil_integration", "civil_assistance",
    "human_terrain_system", "billionaire_bank", "billionaire_withdraw", "cut_corners", "local_militia",
    "local_police_recruitment", "local_police_expansion", "national_travel_logistics", "airstrikes",
    "surveillance_drones", "garrisons", "dirt_roads_1", "dirt_roads_2", "main_roads_1", "main_roads_2", "highways_1",
    "highways_2", "telecoms_1", "telecoms_2", "electricity_1", "electricity_2", "infrastructure_discussions",
    "services_discussions", "development_discussions", "school_regeneration", "school_supplies", "school_expansion",
    "literacy_drive", "water_supplies", "water_expansion", "basic_sanitation", "advanced_sanitation",
    "core_health_care", "expanded_health_care", "medical_supplies", "personal_health_program", "remote_outreach_1",
    "remote_outreach_2", "rural_outreach_1", "rural_outreach_2", "urban_outreach_1", "urban_outreach_2",
    "vocational_training", "land_rights", "livestock_development", "remote_subsidies", "export_agencies",
    "development_bank", "security_checkpoints", "combat_reinforcements", "combat_sensors", "fuel_and_endurance",
    "rapid_air_rotation", "rapid_air_rotation_2", "rapid_drone_rotation", "authorise_night_raids",
    "democratic_transition", "imp_dem_system", "imp_dem_system_rush", "back_reform", "international_assistance",
    "cave_combat_tactics", "eruption_fast_move", "eruption_fire_suit", "tuberculosis_eradication",
    "polio_eradication" };

class InitiativesSheetTest : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite. The folder is set before the reset, so that
    // what the tests load afterwards is looked up under the data folder of the source tree.
    static void SetUpTestSuite()
    {
        eng::SetPackagedDataFolder(std::filesystem::path(VESKO_SOURCE_DIR) / "data");
        eng::Resources::Reset();
    }

    /// Every row of the packaged sheet as the card reads it, each with the errors of its reading.
    struct Row {
        Tech tech;
        // The texts of the load errors in the order they were reported; an empty list means the
        // row gave none.
        std::vector<std::string> errors;
    };
    // Reads the default sheet only, so an ident that just a match sheet has counts as unknown to
    // the tests of the two scans. The set folds repeated idents together; counting them is left to
    // the test that wants each one once.
    static std::set<std::string> IdentsOnTheSheet()
    {
        std::set<std::string> onSheet;
        for (const auto& row : ReadRows())
            onSheet.insert(row->tech.ident);
        return onSheet;
    }
    // Throws if the sheet does not load, since ASSERT cannot be used in a function that returns a
    // value; GoogleTest turns the exception into a failure of the calling test. A faulty cell does
    // not end the reading: the row is kept as Load left it, together with its errors, so a caller
    // that cares has to look at them.
    static std::vector<std::unique_ptr<Row>> ReadRows(std::string_view resource = LaunchData::DefaultInitiativesSheet)
    {
        std::optional<CSVContainer> sheet = CSVContainer::CreateFromAsset(resource, true, 1);
        if (!sheet) throw std::runtime_error("the initiatives sheet did not load");
        // Held by pointer, so a Tech keeps its address while the vector grows.
        std::vector<std::unique_ptr<Row>> rows;
        for (int row = 0; row < sheet->Count(); ++row) {
            auto read = std::make_unique<Row>();
            for (const auto& error : sheet->Load(row, read->tech))
                read->errors.push_back(error.ErrorText());
            rows.push_back(std::move(read));
        }
        return rows;
    }
};

TEST_F(InitiativesSheetTest, TheColumnsAreExactlyTheOnesTheGameReads)
{
    // A default-built Tech is enough here, because only the names of its fields are used and not
    // their values.
    Tech tech;
    std::vector<std::string> read;
    for (eng::FieldEntry& entry : eng::Fields::Of(tech))
        if (entry.IsSheetColumn()) read.push_back(entry.ColumnName());
    for (const InitiativesSheet& sheet : kSheets) {
        SCOPED_TRACE(std::string(sheet.resource));
        std::ifstream file(FileOf(sheet.resource));
        std::string note, header;
        // The header is the second line, below a note, and both lines must be there before the
        // cells are split.
        ASSERT_TRUE(std::getline(file, note) && std::getline(file, header));
        std::vector<std::string> columns;
        std::stringstream cells(header);
        // Cuts the first and last character off each cell to remove the quotes: the quoted "ident"
        // has 7 characters, and substr(1, 5) leaves the bare word. This relies on every header
        // cell being quoted and on none containing a comma.
        for (std::string cell; std::getline(cells, cell, ',');)
            columns.push_back(cell.substr(1, cell.size() - 2));
        // Compared as sets, so the order of the columns is free, while a missing column and a
        // surplus one both fail.
        EXPECT_EQ(
            std::set<std::string>(columns.begin(), columns.end()), std::set<std::string>(read.begin(), read.end()));
        // The sets above hide a column that appears twice, so the plain count is compared with the
        // count of distinct names.
        EXPECT_EQ(columns.size(), std::set<std::string>(columns.begin(), columns.end()).size()) << "a repeated column";
    }
}

TEST_F(InitiativesSheetTest, EveryRowReadsWithoutErrorAndItsSwitchesAreRegionSwitches)
{
    CardRig rig;
    eng::Fields region = eng::Fields::Of(rig.region());
    for (const InitiativesSheet& sheet : kSheets)
        for (const auto& row : ReadRows(sheet.resource)) {
            const Tech& tech = row->tech;
            SCOPED_TRACE(std::string(sheet.resource) + ": " + tech.ident);
            EXPECT_TRUE(row->errors.empty()) << (row->errors.empty() ? std::string() : row->errors.front());
            EXPECT_FALSE(tech.ident.empty());
            EXPECT_FALSE(tech.name.empty());
            // Each switch goes from enum value to name, and from there to the region's field of
            // exactly that name, which must hold a bool; None is skipped. A value without a name
            // stops the whole test, as *field would then read an empty optional, whereas a missing
            // field or one of another type only records a failure.
            for (const EnableDisableBool::Type name : { tech.change_bool_to_true, tech.change_bool_to_false }) {
                if (name == EnableDisableBool::Type::None) continue;
                const auto field
                    = EngEnumInfo(eng::EnumTag<EnableDisableBool::Type> {}).NameOf(static_cast<int64_t>(name));
                ASSERT_TRUE(field.has_value());
                eng::FieldEntry* entry = region.Find(*field);
                EXPECT_TRUE(entry != nullptr && entry->TryValue<bool>() != nullptr) << *field;
            }
        }
}

TEST_F(InitiativesSheetTest, EveryNamedInitiativeIsOnTheSheetOnce)
{
    for (const InitiativesSheet& sheet : kSheets) {
        SCOPED_TRACE(std::string(sheet.resource));
        // All rows are counted before anything is compared, so repeated and missing idents are
        // both reported. The look-up below uses contains because [] would add the missing ident
        // with a count of 0.
        std::map<std::string, int> seen;
        for (const auto& row : ReadRows(sheet.resource))
            ++seen[row->tech.ident];
        for (const auto& [ident, count] : seen)
            EXPECT_EQ(count, 1) << ident;
        for (const auto& named : { kNamedIdents, sheet.namedToo })
            for (const std::string& ident : named)
                EXPECT_TRUE(seen.contains(ident)) << ident;
    }
}

TEST_F(InitiativesSheetTest, AMatchSheetsOwnInitiativesCarryTheirMatchCommandsAndNeedOnlyInitiativesOfTheSheet)
{
    for (const InitiativesSheet& sheet : kSheets) {
        SCOPED_TRACE(std::string(sheet.resource));
        const auto rows = ReadRows(sheet.resource);
        std::set<std::string> idents;
        for (const auto& row : rows)
            idents.insert(row->tech.ident);
        for (const auto& row : rows) {
            const Tech& tech = row->tech;
            // Only the prerequisites that must all be met are checked here. The alternatives in
            // required_initiatives_or are checked by the prerequisites test, for the default
            // sheet.
            for (const std::string& needed : tech.required_initiatives_and)
                EXPECT_TRUE(idents.contains(needed)) << tech.ident << " needs " << needed;
            // A command value that has no name becomes an empty text, which carries neither prefix
            // and so counts as no match command.
            const auto command = EngEnumInfo(eng::EnumTag<decltype(tech.custom_command)> {})
                                     .NameOf(static_cast<int64_t>(tech.custom_command))
                                     .value_or("");
            const bool versusCommand = command.starts_with("versus_"), coopCommand = command.starts_with("coop_");
            // The two match sheets are held to different rules: a versus sheet may not carry a
            // co-op command even on a disabled row, while the co-op sheet may carry versus
            // commands as long as their rows are disabled.
            if (sheet.resource.find("VERSUS") != std::string_view::npos) {
                EXPECT_FALSE(coopCommand) << tech.ident;
            }
            if (std::count(sheet.namedToo.begin(), sheet.namedToo.end(), tech.ident) > 0) {
                EXPECT_TRUE(versusCommand || coopCommand) << tech.ident << " plays no match command";
                EXPECT_GT(tech.dollar_cost_to_do, 0) << tech.ident;
                EXPECT_FALSE(tech.disabled) << tech.ident;
            }
            // What only the other kind of match plays stays on the sheet for the rules that name it, switched off.
            if (versusCommand && sheet.resource.find("COOP") != std::string_view::npos) {
                EXPECT_TRUE(tech.disabled) << tech.ident;
            }
        }
    }
}

std::string TextOf(const std::filesystem::path& path)
{
    // A file that cannot be opened gives an empty text without any error, just as an empty file
    // does, so callers cannot tell the two apart.
    std::ifstream file(path);
    std::stringstream read;
    read << file.rdbuf();
    return read.str();
}

/// The initiative idents a source text names in a call that looks an initiative up: C++ of the game or a Lua
/// script of its data. The official scenarios' own initiatives (named by their generated idents) are on their own
/// sheets.
std::vector<std::string> IdentsCalledIn(const std::string& source)
{
    // The calls whose text arguments are initiative idents, one or a braced list of them.
    static const std::regex call(
        R"re(\b(IsInitiativeApplied|TechApplied|InitiativeName|PadlockTech|ApplyDropInitiative|)re"
        R"re(FundDropInitiatives|InitiativeAppliedTurn|FindTech|AddCost|IsApplied|card->Find)\()re"
        R"re(\s*(?:outcome,\s*|\*this,\s*)?(\{[^}]*\}|"[^"]*"|'[^']*'))re");
    // Accepts either kind of quote with at least one character between. In {"garrisons",
    // "telecoms_1"} each match takes both of its quotes, so the comma between the two is never
    // mistaken for a text.
    static const std::regex text(R"re(["']([^"']+)["'])re");
    // Lower-case hex in groups of 8-4-4-4-12. It is applied with regex_match, so a text is dropped
    // only if the whole of it has this form.
    static const std::regex generated(R"re([0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12})re");
    std::vector<std::string> named;
    // Group 2 is the argument: FundDropInitiatives(outcome, {"highways_1", "highways_2"}) gives
    // the braced list, from which the inner loop takes two idents. A list may run over several
    // lines, because [^}] matches line breaks too. The search works on raw text, so a call inside
    // a comment counts, while an ident passed through a variable is not seen.
    for (std::sregex_iterator found(source.begin(), source.end(), call), end; found != end; ++found) {
        // A string of its own, because the inner iterator keeps pointing into it for as long as it
        // runs.
        const std::string arguments = (*found)[2];
        for (std::sregex_iterator ident(arguments.begin(), arguments.end(), text); ident != end; ++ident)
            if (!std::regex_match((*ident)[1].str(), generated)) named.push_back((*ident)[1]);
    }
    return named;
}

/// Every initiative ident the game's code names in a call that looks an initiative up, with where it does.
std::map<std::string, std::string> IdentsTheCodeNames()
{
    std::map<std::string, std::string> named;
    for (const auto& entry :
        std::filesystem::recursive_directory_iterator(std::filesystem::path(VESKO_SOURCE_DIR) / "game")) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".cpp" && extension != ".h") continue;
        // emplace leaves an existing entry alone, so an ident named in several files is reported
        // with the first one met. The order of a directory walk is unspecified, so that file may
        // differ between machines.
        for (const std::string& ident : IdentsCalledIn(TextOf(entry.path())))
            named.emplace(ident, entry.path().filename().string());
    }
    return named;
}

/// The idents in a cell or value that names initiatives: one, or several separated by commas.
void AddIdentList(std::map<std::string, std::string>& named, const std::string& list, const std::string& where)
{
    // In "golden_roads, dirt_roads_1" the second item starts with a space: its first character to
    // keep is at 1 and its last at 12, so 12 - 1 + 1 = 12 characters are taken and the ident comes
    // out bare.
    std::stringstream items(list);
    for (std::string item; std::getline(items, item, ',');) {
        const size_t first = item.find_first_not_of(" \t");
        // A blank item, as between the commas of "a,,b", names nothing. Without this check first
        // would be npos and substr would throw.
        if (first == std::string::npos) continue;
        named.emplace(item.substr(first, item.find_last_not_of(" \t") - first + 1), where);
    }
}

/// Every initiative ident the data files under the folders name, with where: the Lua scripts' look-up calls, the
/// JSON values of keys about initiatives ("initiative", "techs_required", "force_enable_initiative" ...) outside the
/// layouts (whose keys name their own parts) and the perk and zone-project sheets' columns that name them.
std::map<std::string, std::string> IdentsTheDataNames(const std::vector<std::filesystem::path>& folders)
{
    // A JSON key about initiatives, not one of the pictures an initiative shows; its text or list of texts.
    static const std::regex key(
        R"re("([A-Za-z_]*(initiative|tech)[A-Za-z_]*)"\s*:\s*("[^"]*"|\[[^\]]*\]))re", std::regex::icase);
    // Compared with the whole key, so just tech_icon, tech_overlay and tech_corner are left out; a
    // longer key that contains one of these is still read.
    static const std::regex picture(R"re(tech_(icon|overlay|corner))re");
    static const std::regex text(R"re("([^"]*)")re");
    // A sheet is recognised by its exact file name, in whatever folder it lies; a CSV file not
    // listed below is passed over.
    struct SheetColumns {
        const char* file;
        std::vector<const char*> columns;
    };
    static const std::vector<SheetColumns> sheets {
        { "Perks - perks.csv", { "force_enable_initiative", "force_disable_initiative" } },
        { "initiative data - zone actions.csv", { "parent_tech", "techs_required" } },
    };
    std::map<std::string, std::string> named;
    for (const std::filesystem::path& folder : folders)
        for (auto iterator = std::filesystem::recursive_directory_iterator(folder);
             iterator != std::filesystem::recursive_directory_iterator(); ++iterator) {
            const std::filesystem::directory_entry& entry = *iterator;
            if (entry.is_directory() && entry.path().filename() == "prefabs") {
                // Keeps the next increment from going down into this folder; the continue still
                // passes through ++iterator, where the request takes effect. The walk is written
                // with an explicit iterator because a range-based for gives no access to it.
                iterator.disable_recursion_pending();
                continue;
            }
            if (!entry.is_regular_file()) continue;
            const std::filesystem::path& path = entry.path();
            // Taken from the folder's parent, so the folder's own name stays in front, as in
            // content/scenario.json. The test of the scan compares against exactly this form.
            const std::string where = std::filesystem::relative(path, folder.parent_path()).string();
            const std::string extension = path.extension().string();
            if (extension == ".lua") {
                for (const std::string& ident : IdentsCalledIn(TextOf(path)))
                    named.emplace(ident, where);
            } else if (extension == ".json") {
                const std::string source = TextOf(path);
                // JSON is searched as plain text, so a key counts at whatever depth it is nested.
                // Group 1 is the key and group 3 its quoted text or bracketed list; a key whose
                // value is a number, a bool or an object does not match.
                for (std::sregex_iterator found(source.begin(), source.end(), key), end; found != end; ++found) {
                    if (std::regex_match((*found)[1].str(), picture)) continue;
                    const std::string values = (*found)[3];
                    // One text may itself hold several idents, so each goes through AddIdentList,
                    // which also drops empty texts.
                    for (std::sregex_iterator value(values.begin(), values.end(), text); value != end; ++value)
                        AddIdentList(named, (*value)[1], where);
                }
            } else if (extension == ".csv") {
                for (const SheetColumns& sheet : sheets) {
                    if (path.filename() != sheet.file) continue;
                    const CSVContainer read(TextOf(path), true, 0);
                    for (const char* column : sheet.columns) {
                        // EXPECT rather than ASSERT, as this function returns a value. A column
                        // that is gone is reported with its file, and the scan carries on with the
                        // rest.
                        EXPECT_GE(read.GetColumnIndex(column), 0) << where << ": " << column;
                        for (int row = 0; row < read.Count(); ++row)
                            if (std::optional<std::string> cell = read.GetValue(row, column))
                                AddIdentList(named, *cell, where);
                    }
                }
            }
        }
    return named;
}

TEST_F(InitiativesSheetTest, EveryInitiativeTheCodeNamesIsOnTheSheet)
{
    const std::set<std::string> onSheet = IdentsOnTheSheet();
    const std::map<std::string, std::string> named = IdentsTheCodeNames();
    // The scan must see the calls it looks for: these are named in the rules of the dam, opium and decisions.
    for (const char* known : { "dam_start", "lip_start", "opium_start", "crop_development", "interpreters_&_guides" })
        EXPECT_TRUE(named.contains(known)) << known;
    for (const auto& [ident, where] : named)
        EXPECT_TRUE(onSheet.contains(ident)) << ident << " (named in " << where << ")";
}

TEST_F(InitiativesSheetTest, EveryInitiativeTheDataFilesNameIsOnTheSheet)
{
    const std::set<std::string> onSheet = IdentsOnTheSheet();
    const std::filesystem::path root(VESKO_SOURCE_DIR);
    const std::map<std::string, std::string> named = IdentsTheDataNames({ root / "content", root / "data" });
    // The scan must read the files it looks at: the zone projects hang under these.
    for (const char* known : { "school_supplies", "local_police_expansion", "district_representatives" })
        EXPECT_TRUE(named.contains(known)) << known;
    for (const auto& [ident, where] : named)
        EXPECT_TRUE(onSheet.contains(ident)) << ident << " (named in " << where << ")";
}

TEST_F(InitiativesSheetTest, TheDataScanFindsTheInitiativesAScenarioScriptOrFileNames)
{
    struct Case {
        const char* file;
        const char* text;
        std::set<std::string> named;
    };
    // The cases cover both quote styles in Lua, a comma list next to a picture key, a list inside
    // a nested object, a real ident under a key that has nothing to do with initiatives, and a
    // file in a prefabs folder. Idents such as wells_of_gold need not be on a sheet, because only
    // the scan is tested here.
    const std::vector<Case> cases {
        { "events.lua", "if TechApplied('wells_of_gold') and IsInitiativeApplied(\"local_militia\") then end",
            { "wells_of_gold", "local_militia" } },
        { "scenario.json", R"({"force_enable_initiative": "golden_roads, dirt_roads_1", "tech_icon": "techicons/x"})",
            { "golden_roads", "dirt_roads_1" } },
        { "decision.json", R"({"outcome": {"initiatives": ["silver_wells", "school_supplies"]}})",
            { "silver_wells", "school_supplies" } },
        { "plain.json", R"({"title": "school_supplies"})", {} },
        { "prefabs/Window.json", R"({"tech": "golden_roads"})", {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The process id keeps test processes that run side by side out of each other's files. The
        // folder ends in content so that the reported places start with that name.
        const std::filesystem::path folder = std::filesystem::temp_directory_path()
            / ("vesko-initiative-scan-" + std::to_string(::getpid())) / "content";
        std::filesystem::create_directories((folder / c.file).parent_path());
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the scan opens it.
        std::ofstream(folder / c.file) << c.text;
        std::set<std::string> found;
        for (const auto& [ident, where] : IdentsTheDataNames({ folder })) {
            found.insert(ident);
            EXPECT_EQ(where, std::string("content/") + c.file);
        }
        EXPECT_EQ(found, c.named);
        // Takes away the whole temporary folder, so the next case finds only its own file.
        std::filesystem::remove_all(folder.parent_path());
    }
}

TEST_F(InitiativesSheetTest, PerkInitiativesArePricedInReputationAndUnlockARealPerk)
{
    CardRig rig;
    rig.card.InitWithLauncher(*rig.launch);
    std::optional<CSVContainer> perks = CSVContainer::CreateFromAsset("generated/Perks - perks", true, 0);
    // Stops the test here, since perks is dereferenced for every perk initiative below.
    ASSERT_TRUE(perks.has_value());
    int32_t perkInitiatives = 0;
    for (const auto& row : ReadRows()) {
        const Tech& tech = row->tech;
        if (!tech.IsPerkTech()) continue;
        SCOPED_TRACE(tech.ident);
        ++perkInitiatives;
        EXPECT_GT(tech.support_cost_to_do, 0.0f) << "a reputation price";
        EXPECT_EQ(tech.dollar_cost_to_do, 0.0f);
        EXPECT_GE(perks->FindRow("ident", tech.unlock_perk), 0) << "perk '" << tech.unlock_perk << "'";
        const Tech* onCard = rig.card.Find(tech.ident);
        if (onCard == nullptr) continue; // behind its map or governor
        rig.region().dollar_currency = 0.0f;
        // The card must ask the sheet's support cost rounded up to a whole number, so 2.5 would be
        // asked as 3. The region's dollars are set to zero first, so this price has to come out
        // with none in hand.
        EXPECT_EQ(rig.card.GetCostToDo(*onCard, true), static_cast<int32_t>(std::ceil(tech.support_cost_to_do)));
    }
    // Without a single perk initiative the loop would have checked nothing and the test would
    // still pass.
    EXPECT_GE(perkInitiatives, 1);
}

TEST_F(InitiativesSheetTest, PrerequisitesNameInitiativesAndNeverLoop)
{
    std::map<std::string, std::vector<std::string>> prerequisites;
    const auto rows = ReadRows();
    for (const auto& row : rows) {
        // Both kinds of prerequisite go into one list, so a loop that runs through an alternative
        // counts as well. If an ident had two rows, the list of the later one would replace the
        // earlier.
        std::vector<std::string>& list = prerequisites[row->tech.ident];
        list = row->tech.required_initiatives_and;
        list.insert(list.end(), row->tech.required_initiatives_or.begin(), row->tech.required_initiatives_or.end());
    }
    for (const auto& [ident, list] : prerequisites)
        for (const std::string& required : list)
            EXPECT_TRUE(prerequisites.contains(required)) << ident << " prerequisites the unknown " << required;
    // Depth-first: an ident met again while its own walk is open closes a loop.
    std::map<std::string, int> state; // 1 open, 2 done
    // A std::function, so that the lambda can call itself by name. If a needs b and b needs a, the
    // walk opens a, opens b and meets a still open, which returns true. If two initiatives merely
    // share a prerequisite, it is already done at the second visit and is no loop.
    std::function<bool(const std::string&)> loops = [&](const std::string& ident) {
        if (state[ident] == 1) return true;
        // The check for unknown idents comes before prerequisites[ident] is used below, so []
        // never adds an entry to the map that the final loop is going through.
        if (state[ident] == 2 || !prerequisites.contains(ident)) return false;
        state[ident] = 1;
        for (const std::string& required : prerequisites[ident])
            if (loops(required)) return true;
        state[ident] = 2;
        return false;
    };
    // Each ident is a starting point, as a loop may be out of reach of the others. The states
    // carry over between starts: finished idents are not walked again, and those on a loop already
    // found stay open, so a later start that reaches them fails too.
    for (const auto& [ident, list] : prerequisites)
        EXPECT_FALSE(loops(ident)) << "a loop through " << ident;
}

TEST_F(InitiativesSheetTest, EachTabHasItsOwnHexForEveryInitiative)
{
    // Grid locations used so far on each tab. insert().second is false for a number already there,
    // so two initiatives may share a location only on different tabs. No row is skipped, so
    // disabled initiatives need a place of their own too.
    std::map<int32_t, std::set<int32_t>> taken;
    for (const auto& row : ReadRows()) {
        const Tech& tech = row->tech;
        SCOPED_TRACE(tech.ident);
        EXPECT_GE(tech.grid_location, 0);
        // The valid locations run from 0 to 60.
        EXPECT_LT(tech.grid_location, 61);
        EXPECT_TRUE(taken[static_cast<int32_t>(tech.tab_classification)].insert(tech.grid_location).second);
    }
}

TEST_F(InitiativesSheetTest, ANewGameOnTheDefaultMapCanBuyItsFirstInitiativeOnEveryOpenTab)
{
    CardRig rig;
    rig.card.InitWithLauncher(*rig.launch);
    ASSERT_GT(rig.card.Lookup().size(), 50u);
    rig.region().dollar_currency = 25.0f;
    for (const ui::TechCard::Tab tab : { ui::TechCard::Tab::Government, ui::TechCard::Tab::Civilian }) {
        int32_t open = 0;
        for (const Tech* tech : rig.card.GetTab(tab).techs) {
            // The price limit of 20 applies to every initiative on the tab, padlocked or not. Only
            // those that have no padlock, can be researched and are affordable with the 25 dollars
            // count towards the four each tab needs.
            EXPECT_LE(rig.card.GetCostToDo(*tech, true), 20) << tech->ident;
            if (!tech->padlock && tech->can_be_researched && rig.card.CanAfford(*tech)) ++open;
        }
        EXPECT_GE(open, 4) << static_cast<int32_t>(tab);
    }
}

TEST_F(InitiativesSheetTest, EachKindOfGameLoadsTheInitiativesOfItsOwnSheet)
{
    struct Case {
        const char* game;
        std::optional<bool> versus; ///< None for a game of one player.
        std::vector<std::string> held;
        std::vector<std::string> absent;
        // An exact count for the tab, so adding or removing a multiplayer initiative on a sheet
        // can call for a new number here.
        size_t multiplayerTab;
    };
    for (const Case& game : {
             Case { "one player", std::nullopt, { "procurement_team", "caves_1_rebel" },
                 { "airstrike_commander", "strong_camps_rebel" }, 3 },
             Case { "co-op", false, { "procurement_team", "airstrike_commander", "shared_garrisons" },
                 { "caves_1_rebel", "strong_camps_rebel" }, 6 },
             Case { "versus", true, { "procurement_team", "caves_1_rebel", "strong_camps_rebel" },
                 { "airstrike_commander" }, 28 },
         }) {
        SCOPED_TRACE(game.game);
        CardRig rig;
        // Asks whether there is a value, not what it is: co-op holds false and must still go
        // through the lobby set-up, while nullopt skips it.
        if (game.versus) {
            rig.launch->lobbyID = 7;
            rig.launch->multiplayerMetadata = [&] {
                MultiplayerMetadata made;
                made.versus = *game.versus;
                return made;
            }();
            // Called once the lobby and the kind of match are in place and before the card is
            // initialised, so that the card is built from the launch data of that match.
            rig.launch->SetupInitiatives();
        }
        rig.card.InitWithLauncher(*rig.launch);
        for (const std::string& ident : game.held)
            EXPECT_NE(rig.card.Find(ident), nullptr) << ident;
        // Being on a sheet does not put an initiative on the card: caves_1_rebel is among the
        // idents every sheet must have, yet the co-op card must not hold it.
        for (const std::string& ident : game.absent)
            EXPECT_EQ(rig.card.Find(ident), nullptr) << ident;
        EXPECT_EQ(rig.card.GetTab(ui::TechCard::Tab::Multiplayer).techs.size(), game.multiplayerTab);
        EXPECT_GT(rig.card.GetTab(ui::TechCard::Tab::Civilian).techs.size(), 40u);
    }
}

TEST_F(InitiativesSheetTest, ASpecialMapsOwnInitiativesAreOnItsCardOnlyThereEvenOutsideACampaign)
{
    // The map's events and cards tell the player to fund these by name.
    struct Case {
        // A reference, so the launcher it names has to outlive the table of cases.
        const Launcher& map;
        std::vector<std::string> held;
        std::vector<std::string> absent;
    };
    for (const Case& game : {
             Case { Launcher::Eruption(), { "eruption_fast_move", "eruption_fire_suit" }, { "dam_start" } },
             Case { Launcher::AzureDam(), { "dam_start" }, { "eruption_fast_move", "lip_start" } },
             Case { Launcher::OpiumTrail(), { "opium_start" }, { "eruption_fire_suit", "dam_start" } },
             Case { Launcher::FloodPlains(), { "lip_start" }, { "eruption_fast_move", "eruption_fire_suit" } },
         }) {
        SCOPED_TRACE(game.map.ident);
        // The new launch data is assigned into the object the rig already holds, rather than put
        // in its place, and this happens before the card is initialised from it. It is built from
        // the map alone.
        CardRig rig;
        *rig.launch = LaunchData(game.map);
        rig.card.InitWithLauncher(*rig.launch);
        for (const std::string& ident : game.held)
            EXPECT_NE(rig.card.Find(ident), nullptr) << ident;
        // The absent idents belong to other special maps. Those of the eruption map are required
        // on every sheet by kNamedIdents, so it is the card that has to leave them out.
        for (const std::string& ident : game.absent)
            EXPECT_EQ(rig.card.Find(ident), nullptr) << ident;
    }
}

TEST_F(InitiativesSheetTest, EveryBuilderAnInitiativeAddsHasZoneProjectsToBuild)
{
    const projects::test::PackagedSheetsAgreement sheets;
    // With no builders at all there would be no idle ones either, and the loop below would pass
    // without having checked anything.
    ASSERT_FALSE(sheets.builders.empty());
    // ADD_FAILURE does not end the test, so one run lists every idle builder.
    for (const std::string& idle : sheets.IdleBuilders())
        ADD_FAILURE() << "no zone project takes these builders: " << idle;
}

} // namespace
} // namespace korvun::game
