/*
 * Checks the official scenario folders below the data root against two fixed tables, one of
 * folders and one of scenario numbers, and against the resource index. Most tests walk the folder
 * table, parse meta.json or overview.json through one strict reader that reports problems as test
 * failures yet still hands back an object, and then judge keys, text lengths, number ranges or
 * pictures. One test loads the folders through the game's variable classes and compares some
 * results with the raw JSON. Another runs the drawing script and compares its output with the
 * stored pictures byte for byte.
 */
#include "customscenarios/MetaVariables.h"
#include "customscenarios/OverviewVariables.h"
#include "customscenarios/RegionVariables.h"
#include "foundation/data/R.h"
#include "tests/support/RunProgram.h"
#include "tests/support/ScopedPackagedData.h"
#include "tests/support/TempFolder.h"

#include "eng/io/Files.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/SourceDir.h"
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace com::korvunworks::foundation::test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using korvun::engine::R;

fs::path SourceRoot()
{
    return fs::path(VESKO_SOURCE_DIR);
}

// Root of the data in the source tree. Folder names from the resource index are relative to it and
// already start with "officialscenarios/".
fs::path DataRoot()
{
    return SourceRoot() / "data";
}

/// The official folders of the resource index and the scenario each one holds. The folder names are fixed by
/// the index, so a few differ from the member name of their scenario.
struct OfficialFolder {
    // Directory name below officialscenarios. It is compared as text and used to build paths, so
    // the spelling must match exactly, such as the space in "Only Experts".
    std::string_view folder;
    // The value expected in officialScenario of the folder's meta.json.
    int32_t number;
    // Key into ScenarioNumbers(); a member missing there fails the number test.
    std::string_view member;
};

// The order counts: the list built from these rows is compared element by element with the index,
// so a new row goes where the index has its folder. The number of rows also enters the picture
// count of the drawing test, where 24 rows and 4 portraits make 28.
constexpr OfficialFolder kOfficialFolders[] = {
    { "AirDrop", 26, "Airdrop" },
    { "BeforeTheStorm", 29, "BeforeTheStorm" },
    { "CovertOps", 20, "CovertOps" },
    { "DarkTunnels", 4, "DarkTunnels" },
    { "DesolateFields", 3, "DesolateFields" },
    { "Drought", 32, "Drought" },
    { "EmbassyEvacuation", 12, "EmbassyEvacuation" },
    { "EvolvingInsugency", 6, "TheArtOfWar" },
    { "FlyingFortress", 18, "FlyingFortress" },
    { "Genie", 24, "Genie" },
    { "ImmortalFortress", 2, "ImmortalFortress" },
    { "InsurgentTank", 10, "InsurgentTank" },
    { "InsurgentTide", 34, "InsurgentTide" },
    { "MadTanx", 22, "MadTanx" },
    { "NoPause", 25, "NoPause" },
    { "OilAndThunder", 23, "OilControl" },
    { "Omnigovernor", 17, "Omnigovernor" },
    { "Only Experts", 15, "OnlyExperts" },
    { "Plague", 31, "Plague" },
    { "RedRoute", 16, "RedRoute" },
    { "SecretInsurgents", 21, "SecretInsurgents" },
    { "SouthernFever", 19, "SouthernTropics" },
    { "UltraMegaBrutal", 1, "UltraMegaBrutal" },
    { "WingCommander", 30, "WingCommander" },
};

/// The scenario numbers by member name, as the scenario files store them.
const std::map<std::string_view, int32_t>& ScenarioNumbers()
{
    // Built on the first call and shared by reference afterwards. It holds more scenarios than the
    // folder table has rows: BlackGold, number 5, for example, has no folder there.
    static const std::map<std::string_view, int32_t> s_numbers { { "UltraMegaBrutal", 1 }, { "ImmortalFortress", 2 },
        { "DesolateFields", 3 }, { "DarkTunnels", 4 }, { "BlackGold", 5 }, { "TheArtOfWar", 6 }, { "FlippedMap", 7 },
        { "AllRebelPerks", 8 }, { "ManualAAs", 9 }, { "InsurgentTank", 10 }, { "LoveAndTanks", 11 },
        { "EmbassyEvacuation", 12 }, { "HazardZone", 13 }, { "GrandExchange", 14 }, { "OnlyExperts", 15 },
        { "RedRoute", 16 }, { "Omnigovernor", 17 }, { "FlyingFortress", 18 }, { "SouthernTropics", 19 },
        { "CovertOps", 20 }, { "SecretInsurgents", 21 }, { "MadTanx", 22 }, { "OilControl", 23 }, { "Genie", 24 },
        { "NoPause", 25 }, { "Airdrop", 26 }, { "Prediction", 27 }, { "Monster", 28 }, { "BeforeTheStorm", 29 },
        { "WingCommander", 30 }, { "Plague", 31 }, { "Drought", 32 }, { "TurnBased", 33 }, { "InsurgentTide", 34 } };
    return s_numbers;
}

/// The keys each group file may hold; a key outside them would be ignored on load and its value silently lost.
const std::map<std::string, std::set<std::string>>& GroupKeys()
{
    // The outer key is the file name. A .json file in an official folder whose name is not listed
    // here fails the key test, and so does a new top-level key until it is added to its set.
    static const std::map<std::string, std::set<std::string>> s_keys {
        { "meta.json",
            { "officialScenario", "title", "description", "preview", "variableLevel", "category", "scenario_language",
                "previewIconBrowserYOffset", "version", "versionID", "ticksLastSaved", "ticksCreated", "hasCivilianLab",
                "hasMilitaryLab", "hasInsurgentLab", "hasZoneLab", "hasInitiativeLab", "hasRegionLab",
                "scenarioVisibility", "pcMusicOverride" } },
        { "overview.json",
            { "opname", "difficulty", "enable_cheats", "enable_advisors", "start_year", "start_month",
                "first_popup_title", "first_popup_description", "scenario_governor_selection", "custom_gov_name",
                "custom_gov_icon", "scenario_map_selection", "custom_map_name", "perks", "discouraged_advisors" } },
        { "region.json",
            { "disable_map_features", "initial_gov_zones", "starting_intel_zones", "initial_rebel_zones",
                "start_with_full_intel", "random_hq_placement", "max_num_rebel_base", "num_caves_start",
                "num_caves_start_urban", "num_forts_start", "num_vips_start", "num_tank_depos", "num_specialist_depos",
                "intel_change_mod", "intel_decay_mod" } },
    };
    return s_keys;
}

std::string ReadText(const fs::path& file)
{
    // A file that cannot be read gives an empty string, the same as an empty file, so callers test
    // for emptiness instead of handling an error.
    eng::IoValue<std::vector<uint8_t>> read = eng::ReadFileBytes(file);
    if (read.HasError()) return {};
    const std::vector<uint8_t>& bytes = read.Value();
    return std::string(bytes.begin(), bytes.end());
}

/// Code points of a UTF-8 text: the editor limits count characters, not bytes.
size_t CharacterCount(std::string_view text)
{
    // Continuation bytes have the form 10xxxxxx and are skipped, so each character counts once, at
    // its first byte. The two bytes C3 A9 show it: C3 masked with C0 gives C0 and counts, A9 gives
    // 80 and does not, which makes one character.
    size_t count = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

/// A group file as the game reads it: one JSON object on one line, UTF-8 without a byte-order mark.
Json ReadGroupFile(const fs::path& file)
{
    SCOPED_TRACE(file.string());
    const std::string text = ReadText(file);
    // These checks are EXPECT and not ASSERT because a fatal assertion returns without a value,
    // which a function returning Json cannot do. Reading therefore goes on after a failure.
    EXPECT_FALSE(text.empty()) << "missing or empty";
    EXPECT_FALSE(text.starts_with("\xEF\xBB\xBF")) << "byte-order mark";
    // A line break at the very end of the file fails too, so an editor that adds one on saving
    // breaks this check.
    EXPECT_EQ(text.find('\n'), std::string::npos) << "group files are written without line breaks";
    // The last argument turns exceptions off: malformed text gives a discarded value, which is no
    // object and fails the next check instead of throwing.
    Json json = Json::parse(text, nullptr, false);
    EXPECT_TRUE(json.is_object()) << "not one JSON object";
    // Falling back to an empty object lets callers go on using contains() and value(); value()
    // throws on anything that is not an object.
    return json.is_object() ? json : Json::object();
}

fs::path FolderPath(std::string_view folder)
{
    return DataRoot() / "officialscenarios" / std::string(folder);
}

// Holds no state of its own. Both helpers read and check the file again on each call, so a broken
// file reports its failures once per call.
class OfficialScenarioContent : public ::testing::Test {
protected:
    Json Meta(const OfficialFolder& entry) const { return ReadGroupFile(FolderPath(entry.folder) / "meta.json"); }
    Json Overview(const OfficialFolder& entry) const
    {
        return ReadGroupFile(FolderPath(entry.folder) / "overview.json");
    }
};

TEST_F(OfficialScenarioContent, TheFoldersAreThoseOfTheResourceIndex)
{
    // The index stores its folders with the "officialscenarios/" prefix, so the prefix is added
    // before comparing.
    std::vector<std::string> authored;
    for (const OfficialFolder& entry : kOfficialFolders)
        authored.push_back("officialscenarios/" + std::string(entry.folder));
    EXPECT_EQ(R::officialscenarios::folder_array_representation, authored);
    // This loop walks the disk and not the table, so a folder that the index leaves out is looked
    // at as well.
    for (const fs::directory_entry& folder : fs::directory_iterator(DataRoot() / "officialscenarios")) {
        SCOPED_TRACE(folder.path().filename().string());
        EXPECT_TRUE(fs::exists(folder.path() / "meta.json")) << "a folder without meta cannot be listed";
    }
}

TEST_F(OfficialScenarioContent, EachFolderHoldsTheScenarioItsNameStandsForAndNoNumberTwice)
{
    // Numbers met so far, across all folders; insert() answers false in its second part when the
    // number is already there.
    std::set<int32_t> seen;
    for (const OfficialFolder& entry : kOfficialFolders) {
        SCOPED_TRACE(std::string(entry.folder));
        const Json meta = Meta(entry);
        // The fatal checks guard the lines after them: operator[] on a const Json with a missing
        // key is undefined, and get() on a value of another type may throw. A failure here ends
        // the test, so the folders after it are not checked in that run.
        ASSERT_TRUE(meta.contains("officialScenario"));
        ASSERT_TRUE(meta["officialScenario"].is_number_integer()) << "scenario numbers are stored as integers";
        const int32_t number = meta["officialScenario"].get<int32_t>();
        EXPECT_EQ(number, entry.number);
        // Guards the at() below, which throws for an unknown member. The folder OilAndThunder, for
        // instance, leads to the member OilControl, and the file, the row and the number table
        // must all say 23.
        ASSERT_TRUE(ScenarioNumbers().contains(entry.member));
        EXPECT_EQ(ScenarioNumbers().at(entry.member), number) << entry.member;
        EXPECT_TRUE(seen.insert(number).second) << "scenario " << number << " appears twice";
    }
}

TEST_F(OfficialScenarioContent, EveryGroupFileIsOneObjectOfItsOwnKeys)
{
    for (const OfficialFolder& entry : kOfficialFolders) {
        for (const fs::directory_entry& file : fs::directory_iterator(FolderPath(entry.folder))) {
            // The iterator does not descend, so the images folder appears here as one entry and is
            // skipped for its missing extension.
            if (file.path().extension() != ".json") continue;
            const std::string name = file.path().filename().string();
            SCOPED_TRACE(std::string(entry.folder) + "/" + name);
            const Json json = ReadGroupFile(file.path());
            ASSERT_TRUE(GroupKeys().contains(name)) << "a group file this content test does not know";
            // Looks at the top-level keys alone; keys inside a perk entry are not compared. EXPECT
            // lets one run report all unknown keys of a file.
            for (const auto& [key, value] : json.items())
                EXPECT_TRUE(GroupKeys().at(name).contains(key)) << "unknown key " << key;
        }
    }
}

TEST_F(OfficialScenarioContent, TextsFitTheEditorsLimits)
{
    struct Limit {
        const char* key;
        // Highest number of characters, itself still allowed.
        size_t most;
        // A required text must be present and not empty. An optional one may be missing or empty,
        // but if present it must be a string within the limit.
        bool required;
    };
    constexpr Limit kMeta[] = { { "title", 25, true }, { "description", 999, true }, { "preview", 200, true } };
    constexpr Limit kOverview[] = { { "opname", 25, true }, { "first_popup_title", 40, true },
        { "first_popup_description", 999, true }, { "custom_gov_name", 25, false }, { "custom_map_name", 25, false } };
    constexpr Limit kPerk[] = { { "title", 35, true }, { "description", 150, true } };
    // The limits are a generic parameter because the arrays differ in length, and taking them by
    // reference keeps the array type that the range loop needs. An ASSERT in here leaves the
    // lambda and not the test: the remaining limits of that object are skipped, and the caller
    // goes on with its next check.
    const auto check = [](const Json& json, const auto& limits) {
        for (const Limit& limit : limits) {
            SCOPED_TRACE(limit.key);
            if (!json.contains(limit.key)) {
                EXPECT_FALSE(limit.required) << "missing";
                continue;
            }
            ASSERT_TRUE(json[limit.key].is_string());
            const std::string text = json[limit.key].get<std::string>();
            EXPECT_LE(CharacterCount(text), limit.most) << text;
            if (limit.required) {
                EXPECT_FALSE(text.empty());
            }
        }
    };
    std::set<std::string> titles;
    for (const OfficialFolder& entry : kOfficialFolders) {
        SCOPED_TRACE(std::string(entry.folder));
        const Json meta = Meta(entry);
        check(meta, kMeta);
        // A missing title counts as an empty one, so two scenarios without a title also fail as
        // sharing it.
        EXPECT_TRUE(titles.insert(meta.value("title", "")).second) << "two scenarios share a title";
        const Json overview = Overview(entry);
        check(overview, kOverview);
        // Without a perks key the default is an empty array and the loop does nothing.
        for (const Json& perk : overview.value("perks", Json::array()))
            check(perk, kPerk);
    }
}

TEST_F(OfficialScenarioContent, ChoicesAreStoredAsNumbersOfTheirListsAndMapsExist)
{
    struct Choice {
        const char* key;
        // Highest number allowed; the lowest is 0 for every choice. The start month thus has
        // twelve values, 0 to 11.
        int32_t highest;
    };
    constexpr Choice kChoices[] = { { "difficulty", 4 }, { "start_month", 11 }, { "scenario_governor_selection", 9 },
        { "scenario_map_selection", 10 } };
    // The level scene of each map by its number; a scenario may only fix a map whose level is packaged.
    const std::map<int32_t, std::string> levels { { 1, "FloodPlains2d" }, { 2, "Khost2d" }, { 3, "Herat2d" },
        { 4, "Badghis2d" }, { 5, "Nangahar2d" }, { 6, "Asadabad2d" }, { 7, "Azuredam2d" }, { 8, "Opium2d" },
        { 9, "BlackGold2d" }, { 10, "Eruption2d" } };
    for (const OfficialFolder& entry : kOfficialFolders) {
        SCOPED_TRACE(std::string(entry.folder));
        const Json overview = Overview(entry);
        for (const Choice& choice : kChoices) {
            SCOPED_TRACE(choice.key);
            if (!overview.contains(choice.key)) continue;
            ASSERT_TRUE(overview[choice.key].is_number_integer()) << "choices are stored as integers";
            const int32_t value = overview[choice.key].get<int32_t>();
            EXPECT_GE(value, 0);
            EXPECT_LE(value, choice.highest);
        }
        // A missing key counts as 0, which needs no level file. A number above 10 has already
        // failed the range check, and contains() keeps at() from throwing on it. Map 5, for
        // example, needs levels/Nangahar2d.json.
        const int32_t map = overview.value("scenario_map_selection", 0);
        if (map != 0 && levels.contains(map)) {
            EXPECT_TRUE(fs::exists(DataRoot() / "levels" / (levels.at(map) + ".json"))) << "map " << map;
        }
        for (const Json& perk : overview.value("perks", Json::array())) {
            // The default is given as a Json so that value() returns the entry as stored and its
            // type can be checked. Asking for an int at once would throw on a string and end the
            // test without this message. A perk without the key passes as 0.
            ASSERT_TRUE(perk.value("perkType", Json(0)).is_number_integer());
            EXPECT_LE(perk.value("perkType", 0), 2);
        }
    }
}

TEST_F(OfficialScenarioContent, PreviewsAndGovernorPortraitsArePicturesInTheFolder)
{
    for (const OfficialFolder& entry : kOfficialFolders) {
        SCOPED_TRACE(std::string(entry.folder));
        const std::string preview = Meta(entry).value("preview", "");
        // A name with a directory part fails: "images/a.png" has the filename "a.png". An empty
        // name passes here but fails the next check, because the path is then the images folder
        // and not a regular file.
        EXPECT_EQ(fs::path(preview).filename().string(), preview) << "the preview names a file of images";
        EXPECT_TRUE(fs::is_regular_file(FolderPath(entry.folder) / "images" / preview)) << preview;
        const std::string portrait = Overview(entry).value("custom_gov_icon", "");
        // The trailing slash is part of the prefix, so the whole folder name has to match and not
        // just its beginning.
        const std::string own = "officialscenarios/" + std::string(entry.folder) + "/images/";
        // Portraits are stored without an extension, hence the added ".png". Names outside
        // officialscenarios, such as "governors/governor_civilservant", are not looked up.
        if (portrait.starts_with("officialscenarios/")) {
            EXPECT_TRUE(portrait.starts_with(own)) << "a portrait of another scenario: " << portrait;
            EXPECT_TRUE(fs::is_regular_file(DataRoot() / (portrait + ".png"))) << portrait;
        }
    }
}

/// Width and height from a PNG's header; zero for anything else.
std::pair<uint32_t, uint32_t> PngSize(const std::string& bytes)
{
    // A PNG starts with 8 signature bytes, then the first chunk's 4-byte length, its type at 12,
    // the width at 16 and the height at 20, so 24 bytes are needed. The size is tested first
    // because substr() throws when its start lies past the end.
    if (bytes.size() < 24 || !bytes.starts_with("\x89PNG\r\n\x1a\n") || bytes.substr(12, 4) != "IHDR") return {};
    // Reads four bytes with the highest first: 00 00 01 00 gives 256. The cast matters where char
    // is signed, since a byte of 80 or more would otherwise set all the higher bits.
    const auto word = [&bytes](size_t at) {
        uint32_t value = 0;
        for (size_t i = 0; i < 4; ++i)
            value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
        return value;
    };
    return { word(16), word(20) };
}

TEST_F(OfficialScenarioContent, EveryScenarioHasAPreviewOfItsOwn)
{
    // The key is the whole content of the picture file and the value the first folder that used
    // it. Two files with the same pixels but different bytes count as different pictures.
    std::map<std::string, std::string_view> drawnFor;
    for (const OfficialFolder& entry : kOfficialFolders) {
        SCOPED_TRACE(std::string(entry.folder));
        const std::string bytes = ReadText(FolderPath(entry.folder) / "images" / Meta(entry).value("preview", ""));
        EXPECT_EQ(PngSize(bytes), (std::pair<uint32_t, uint32_t> { 256, 256 })) << "a square picture of 256 pixels";
        // When the bytes are already known, emplace() inserts nothing and returns the existing
        // entry, which gives the message the name of the other folder.
        const auto [earlier, added] = drawnFor.emplace(bytes, entry.folder);
        EXPECT_TRUE(added) << "the same picture as " << earlier->second;
    }
}

TEST_F(OfficialScenarioContent, TheGameReadsEachFolderFromTheResources)
{
    // The loads below get a folder name and no path, so this object, made from the data root, has
    // to live until the last of them is done.
    const test_support::ScopedPackagedData packaged(DataRoot());
    for (const std::string& folder : R::officialscenarios::folder_array_representation) {
        SCOPED_TRACE(folder);
        MetaVariables meta(folder);
        // LoadOfficial() returns something callable; the second pair of parentheses calls it and
        // yields the result.
        const Error<> metaRead = meta.LoadOfficial(folder)();
        ASSERT_FALSE(metaRead.HasError()) << metaRead.ErrorText();
        const Json json = ReadGroupFile(DataRoot() / (folder + "/meta.json"));
        // The default of -1 is no number of the table, so a missing key cannot pass as a scenario.
        EXPECT_EQ(static_cast<int32_t>(meta.officialScenario), json.value("officialScenario", -1));
        EXPECT_EQ(meta.title, json.value("title", ""));
        EXPECT_EQ(meta.uniqueDir, folder) << "the folder, not the file, decides where the scenario lives";

        OverviewVariables overview;
        const Error<> overviewRead = overview.LoadOfficial(folder)();
        EXPECT_FALSE(overviewRead.HasError()) << overviewRead.ErrorText();
        // A folder may do without region.json, whereas meta and overview must load for every
        // folder.
        if (fs::exists(DataRoot() / (folder + "/region.json"))) {
            RegionVariables region;
            const Error<> regionRead = region.LoadOfficial(folder)();
            EXPECT_FALSE(regionRead.HasError()) << regionRead.ErrorText();
        }
    }
}

TEST_F(OfficialScenarioContent, ThePicturesAreWhatTheirScriptDraws)
{
    // The script draws into a temporary folder, so the stored pictures stay untouched and can
    // serve as the expected result.
    test_support::TempFolder folder;
    const fs::path out = folder.Path() / "data";
    const test_support::ProgramRun run = test_support::RunProgram(
        { "/usr/bin/python3", (SourceRoot() / "tools" / "sprites" / "official_scenario_icons.py").string(),
            out.string() },
        folder.Path() / "output.txt");
    // Fatal, because after a failed run the output folder may not exist and the directory iterator
    // would throw.
    ASSERT_EQ(run.exit_code, 0) << run.output;
    int compared = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(out)) {
        if (!entry.is_regular_file()) continue;
        // The script's output is laid out like the data folder, so the path below the output
        // folder also finds the stored picture. A picture missing from the data reads as empty
        // text and shows up as a difference.
        const fs::path relative = fs::relative(entry.path(), out);
        SCOPED_TRACE(relative.string());
        EXPECT_EQ(ReadText(entry.path()), ReadText(DataRoot() / relative)) << "run the script and commit";
        // Without the count, a script that drew nothing into an existing folder would pass, since
        // the loop would compare nothing.
        ++compared;
    }
    // A badge per official folder and the four custom governors' portraits.
    EXPECT_EQ(compared, static_cast<int>(std::size(kOfficialFolders)) + 4);
}

} // namespace
} // namespace com::korvunworks::foundation::test
