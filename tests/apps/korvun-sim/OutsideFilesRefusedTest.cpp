/*
 * Feeds the simulator level, scenario, script, settings and save files that are oversized, too
 * deeply nested, of the wrong kind or full of numbers out of range, and checks how it answers. A
 * case builds its files in a temporary folder, starts a run through RunSim, then judges the exit
 * code, the text the run printed and sometimes what is left on disk. The expected code depends on
 * the file refused: 2 for a scenario's data, 1 for a level or a settings file, while a refused
 * script file leaves the run at 0 and the game goes on without it. Tables of cases pair a function
 * that spoils one thing with the words the refusal must contain. Several tables also hold a case
 * that must play, which shows that the surrounding setup is not what causes the refusals.
 */
#include "tests/apps/korvun-sim/SimRun.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace korvun::sim::test {
namespace {

namespace fs = std::filesystem;

// Points into the source tree, so the tests copy the folder and spoil the copy; writing through
// this path would change the fixture for the other tests.
fs::path FixtureScenario(const std::string& name)
{
    return fs::path(VESKO_SOURCE_DIR) / "tests/fixtures/scenarios" / name;
}

/// Text nested `levels` arrays deep inside an object: small enough for the shared-scenario caps.
std::string NestedJson(int levels)
{
    // Two levels give {"difficulty":[[]]}. The 75,000 used below make 150,015 bytes, far under the
    // 67108864-byte cap, so the depth alone can be the reason for a refusal.
    return "{\"difficulty\":" + std::string(static_cast<size_t>(levels), '[')
        + std::string(static_cast<size_t>(levels), ']') + "}";
}

struct BadScenarioFile {
    std::string name;
    // Called after the copied region file has been removed: mkfifo and create_symlink both fail on
    // a name that is already taken.
    std::function<void(const fs::path& file)> make; ///< Puts the bad thing where the scenario's region file is.
    std::string cause; ///< What the refusal says about the file.
};

TEST(KorvunSimOutsideFiles, AScenarioFileThatIsNoReadableDocumentIsRefusedNamingTheFileAndTheCause)
{
    const test_support::TempFolder folder("korvun-sim-scenario-files");
    // The first two cases also guard against a hang. Opening a FIFO for reading normally waits for
    // a writer, and /dev/zero never reaches an end, so the kind of the file has to be checked
    // before its content is read.
    const std::vector<BadScenarioFile> cases {
        { "a FIFO", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
            "it is not a regular file" },
        { "a link to a device that never ends", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); },
            "it is not a regular file" },
        { "a file of 3 GiB",
            [](const fs::path& file) {
                // The temporary stream closes at the end of this statement, so the two bytes are
                // on disk before the file is resized.
                std::ofstream(file, std::ios::binary) << "{}";
                // Growing the file fills it with zeros, which file systems with sparse files do
                // without using the disk space. The shift is done in uintmax_t because 3 << 30 is
                // 3221225472, more than a 32-bit int holds.
                fs::resize_file(file, std::uintmax_t { 3 } << 30);
            },
            "it holds 3221225472 bytes, more than the 67108864" },
        { "JSON nested 75,000 levels deep",
            [](const fs::path& file) { std::ofstream(file, std::ios::binary) << NestedJson(75'000); },
            "nested more than 64 levels deep" },
    };
    for (const BadScenarioFile& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path scenario = folder.Path() / "Coastline";
        // The cases share one folder name. Without this, the copy below would throw on the files
        // of the case before, as it has no option to overwrite. A link is removed itself, not what
        // it points to.
        fs::remove_all(scenario);
        fs::copy(FixtureScenario("Coastline"), scenario, fs::copy_options::recursive);
        const fs::path region = scenario / "region.json";
        fs::remove(region);
        // An ASSERT inside one of these functions leaves only that function, so the run below
        // still happens after a failed setup.
        c.make(region);
        const SimRun run = RunSim("--scenario " + scenario.string() + " --level " + FixtureLevel() + " --turns 2");
        EXPECT_EQ(run.exit_code, 2) << run.output;
        EXPECT_NE(run.output.find(region.string()), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.cause), std::string::npos) << run.output;
        // The refusal must not be mistaken for the message about a missing file, which would send
        // the user looking for the wrong problem.
        EXPECT_EQ(run.output.find("Scenario .json file"), std::string::npos)
            << "it is there, not missing: " << run.output;
        EXPECT_EQ(run.output.find("{\"map\""), std::string::npos) << "no game runs";
    }
}

// Plays the same scenario twice with the same script text, once in place and once through a link,
// so the place of the file is the one thing that differs.
TEST(KorvunSimOutsideFiles, AScriptFileLinkedFromOutsideTheScenarioFolderIsNotRead)
{
    const test_support::TempFolder folder("korvun-sim-scenario-link");
    struct LinkCase {
        std::string name;
        bool linked; ///< Whether the scenario's scripts file is a link to a copy outside its folder.
    };
    // The unlinked case is the control: it proves that "field_hospital" does turn up in the last
    // line when the script is read, without which its absence in the linked case would mean
    // nothing.
    for (const LinkCase& c :
        { LinkCase { "the scenario's own file", false }, LinkCase { "a link to outside", true } }) {
        SCOPED_TRACE(c.name);
        const fs::path scenario = folder.Path() / "FieldClinics";
        fs::remove_all(scenario);
        fs::copy(FixtureScenario("FieldClinics"), scenario, fs::copy_options::recursive);
        const fs::path scripts = scenario / "scripts.json";
        if (c.linked) {
            const fs::path outside = folder.Path() / "elsewhere.json";
            // Moved, not copied, so that the name is free for the link. The target stays in the
            // same temporary folder, one level above the scenario, and is therefore outside the
            // scenario but still readable.
            fs::rename(scripts, outside);
            fs::create_symlink(outside, scripts);
        }
        const SimRun run = RunSim("--scenario " + scenario.string() + " --level " + FixtureLevel() + " --turns 3");
        ASSERT_EQ(run.exit_code, 0) << run.output;
        const bool refused
            = run.output.find("file '" + scripts.string() + "' is not read: it leads outside the scenario folder")
            != std::string::npos;
        // Comparing with c.linked tests both directions: the refusal must appear for the link and
        // must not appear for the scenario's own file. The next check does the same for the
        // decision.
        EXPECT_EQ(refused, c.linked) << run.output;
        EXPECT_EQ(LastLine(run.output).find("\"field_hospital\"") == std::string::npos, c.linked)
            << "the scenario's decisions come only from its own file: " << LastLine(run.output);
    }
}

TEST(KorvunSimOutsideFiles, ALevelListingAZoneTwiceOrLinkingAZoneToNoOtherZonePlaysEachZoneOnceAlongItsRealLinks)
{
    // A copy of the fixture data whose level lists Alpha twice, links Alpha to itself and gives one of Bravo's
    // links no zone.
    const test_support::TempFolder folder("korvun-sim-level-links");
    // The whole data folder is copied because the level is edited where it stands, in its levels
    // folder.
    const fs::path data = folder.Path() / "world";
    fs::copy(fs::path(VESKO_SOURCE_DIR) / "tests/fixtures/world", data, fs::copy_options::recursive);
    const fs::path level = data / "levels/Fixture2d.json";
    // The ordered type keeps the keys in the order of the file, where plain nlohmann::json would
    // sort them by name when written back.
    nlohmann::ordered_json scene = nlohmann::ordered_json::parse(std::ifstream(level));
    // The loops take references throughout; a copy at any step would lose the edits before the
    // scene is written.
    for (nlohmann::ordered_json& entity : scene["entities"]) {
        if (entity["name"] != "Map") continue;
        for (nlohmann::ordered_json& component : entity["components"])
            if (component["type"] == "korvun.game.WorldMeta")
                component["fields"]["zones"].push_back("Map/Alpha#korvun.game.ZoneController");
        for (nlohmann::ordered_json& zone : entity["children"]) {
            nlohmann::ordered_json& links = zone["components"][0]["fields"]["neighbours"];
            // A null value counts as empty too, so this also stops the test if the first component
            // of a zone holds no "neighbours", instead of going on with a level that was never
            // spoiled.
            ASSERT_FALSE(links.empty());
            if (zone["name"] == "Alpha") {
                // A copy of an existing link keeps its other fields valid, so that only its target
                // is wrong. It has to be a copy and not a reference, since push_back can move the
                // elements of the array.
                nlohmann::ordered_json self = links[0];
                self["zone"] = "Map/Alpha#korvun.game.ZoneController";
                links.push_back(self);
            }
            // Drops the key altogether, which makes a link without a target, unlike Alpha's, whose
            // target is the zone itself. Both must lead to the same warning below.
            if (zone["name"] == "Bravo") links[0].erase("zone");
        }
    }
    std::ofstream(level) << scene.dump(1);

    const SimRun run = RunSim("--level " + level.string() + " --turns 4 --seed 3");
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const nlohmann::json summary = nlohmann::json::parse(LastLine(run.output));
    EXPECT_EQ(summary["turn"], 4);
    // The level now has one list entry more than it has zones, so counting entries instead of
    // distinct zones would give 7.
    EXPECT_EQ(summary["zones"], 6) << "Alpha is played once";
    EXPECT_NE(run.output.find("The level lists the zone 'Alpha' more than once"), std::string::npos);
    for (const char* zone : { "Alpha", "Bravo" })
        EXPECT_NE(run.output.find(std::string("The zone '") + zone + "' has a link that leads to no other zone"),
            std::string::npos)
            << zone;
}

TEST(KorvunSimOutsideFiles, ASettingsFileOfGibibytesIsRefusedUnreadAndKeptAsItWas)
{
    // This folder is handed to RunSim as the data folder, which is where the run looks for
    // gamesettings.bin.
    const test_support::TempFolder data("korvun-sim-huge-settings");
    const fs::path settings = data.Path() / "gamesettings.bin";
    std::ofstream(settings, std::ios::binary) << "settings";
    // Makes the file 3221225472 bytes long, against a limit of 67108864, which is 64 MiB.
    fs::resize_file(settings, std::uintmax_t { 3 } << 30);
    const SimRun run = RunSim("--level " + FixtureLevel() + " --turns 1", data.Path().string());
    EXPECT_EQ(run.exit_code, 1) << run.output;
    EXPECT_NE(run.output.find("korvun-sim: The settings file '" + settings.string() + "' exists but cannot be read"),
        std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("it holds 3221225472 bytes, more than the 67108864"), std::string::npos) << run.output;
    // A run that replaced the unreadable file with fresh settings would leave a much smaller one
    // here.
    EXPECT_EQ(fs::file_size(settings), std::uintmax_t { 3 } << 30) << "the file is kept as it was";
}

/// A copy of the fixture level in a data folder of its own, whose other folders are the fixture's: a case
/// changes the copy's text before a run.
class HostileLevel {
public:
    // Two steps up from the level file is the fixture's data folder. Everything in it but "levels"
    // is linked rather than copied, so a case must not write to those other folders: the change
    // would land in the fixture itself.
    HostileLevel()
    {
        const fs::path fixture = fs::path(FixtureLevel()).parent_path().parent_path();
        fs::create_directories(m_data.Path() / "levels");
        for (const fs::directory_entry& entry : fs::directory_iterator(fixture))
            if (entry.path().filename() != "levels")
                fs::create_symlink(entry.path(), m_data.Path() / entry.path().filename());
        std::ifstream in(FixtureLevel(), std::ios::binary);
        m_scene = nlohmann::json::parse(in);
    }
    // Hands out the scene itself, so changes made through it are part of what Write() puts on
    // disk.
    nlohmann::json& Scene() { return m_scene; }
    /// The component of that type, first in the entities and their children.
    nlohmann::json& Component(const std::string& type) { return *Find(m_scene["entities"], type); }
    // Takes raw text so that a case can write something m_scene could not sensibly hold, such as
    // nesting beyond the limit. The file name is fixed, so a second call replaces the first level.
    // The path returned is what a run gets after --level.
    std::string Write(const std::string& text) const
    {
        const fs::path file = m_data.Path() / "levels/Hostile2d.json";
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        return file.string();
    }
    std::string Write() const { return Write(m_scene.dump()); }

private:
    // Searches depth first: the components of an entity come before its children, and its children
    // before the next entity. The pointer leads into the tree passed in and is null when nothing
    // matches.
    static nlohmann::json* Find(nlohmann::json& entities, const std::string& type)
    {
        for (nlohmann::json& entity : entities) {
            for (nlohmann::json& component : entity["components"])
                if (component["type"] == type) return &component;
            // Asked with contains first, because operator[] on a changeable object adds a missing
            // key, and the scene would then be written with a null "children".
            if (entity.contains("children"))
                if (nlohmann::json* found = Find(entity["children"], type)) return found;
        }
        return nullptr;
    }

    // Lives as long as the object, so keep the object in scope until the run that reads its level
    // has ended.
    test_support::TempFolder m_data { "korvun-sim-hostile-level" };
    nlohmann::json m_scene;
};

/// Half a gigabyte of address space for a run: far more than the fixture's game takes, and far less than building
/// a lattice of the sizes refused would. The sanitizers' shadow memory alone takes more, so there none is set.
std::string AddressSpaceOfHalfAGigabyte()
{
#if defined(__SANITIZE_ADDRESS__)
    return {};
#else
    // Shells count this limit in units of 1024 bytes, so 512000 is 500 MiB. The text goes in front
    // of the command, and its trailing && means the simulator starts only if the limit could be
    // set.
    return "ulimit -v 512000 &&";
#endif
}

struct HostileLevelCase {
    std::string name;
    std::function<void(HostileLevel& level)> change;
    std::string cause; ///< Empty: the level plays.
};

TEST(KorvunSimOutsideFiles, ALevelWhoseSizesDoNotFitItsZonesIsRefusedNamingTheFieldWithinBoundedMemory)
{
    // The return type is spelled out because a lambda would otherwise return a copy, and the cases
    // would change that copy instead of the level.
    const auto lattice
        = [](HostileLevel& level) -> nlohmann::json& { return level.Component("korvun.game.Lattice")["fields"]; };
    const std::vector<HostileLevelCase> cases {
        { "the fixture as it is", [](HostileLevel&) {}, "" },
        { "a grid whose cells overflow",
            [&](HostileLevel& level) {
                // Multiplied in 32 bits, these two sides wrap round to 1, which would pass a check
                // against 1048576; the true product is 4611686014132420609. The braces build a
                // JSON object, since each inner pair starts with a string.
                lattice(level)["numhexes"] = { { "width", 2147483647 }, { "height", 2147483647 } };
            },
            "gives its lattice a size it cannot have: \"numhexes\" is 2147483647 x 2147483647: a lattice holds at "
            "most 1048576 hexes" },
        { "a lookup picture of ten billion pixels",
            [&](HostileLevel& level) {
                // Each side is over the limit of 4096, and together they would make 10,000,000,000
                // pixels.
                lattice(level)["lookupsize"] = { { "width", 100000 }, { "height", 100000 } };
            },
            "\"lookupsize\" is 100000 x 100000: the lookup picture is at most 4096 pixels a side" },
        { "a hex as wide as the world", [&](HostileLevel& level) { lattice(level)["radius"] = 2147483647; },
            "\"radius\" is 2147483647: a hex's radius is 1 to 1024 map units" },
        { "a size that is no number", [&](HostileLevel& level) { lattice(level)["numhexes"]["width"] = "wide"; },
            "\"numhexes\" width is not a whole number" },
        { "a grid smaller than its zones' hexes",
            [&](HostileLevel& level) {
                // Sixteen hexes are a permitted size in themselves, so this is refused only when
                // the grid is compared with the hexes of the zones. The expected text starts at
                // the comma and leaves open which hex is named.
                lattice(level)["numhexes"] = { { "width", 4 }, { "height", 4 } };
            },
            ", outside its lattice's \"numhexes\" 4 x 4" },
        { "a lookup picture smaller than the hexes' numbers",
            [&](HostileLevel& level) {
                // 8 x 8 gives 64 pixels, again an allowed picture that is merely too small for the
                // numbers the hexes carry.
                lattice(level)["lookupsize"] = { { "width", 8 }, { "height", 8 } };
            },
            "past the 64 pixels of its lattice's \"lookupsize\"" },
        { "a world smaller than where its zones stand",
            [](HostileLevel& level) {
                // A size within the limits, refused because of where the zones stand; the next
                // case has sides that are out of range by themselves, one too large and one
                // negative.
                level.Component("korvun.game.WorldMeta")["fields"]["worldsize"] = { { "x", 10.0 }, { "y", 10.0 } };
            },
            "outside its map description's \"worldsize\" of 10.0 x 10.0" },
        { "a world of no size",
            [](HostileLevel& level) {
                level.Component("korvun.game.WorldMeta")["fields"]["worldsize"] = { { "x", 1e30 }, { "y", -5.0 } };
            },
            "a \"worldsize\" of 1e+30 x -5.0: a map is more than 0 and at most 100000.0 units a side" },
    };
    for (const HostileLevelCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so that a change does not carry over into the next one.
        HostileLevel level;
        c.change(level);
        const std::string file = level.Write();
        const SimRun run = RunSim("--level " + file + " --turns 2", {}, AddressSpaceOfHalfAGigabyte());
        // The untouched fixture has to play under the same memory limit. Otherwise a limit set too
        // low could pass for a refusal in the other cases.
        if (c.cause.empty()) {
            EXPECT_EQ(run.exit_code, 0) << run.output;
            continue;
        }
        EXPECT_EQ(run.exit_code, 1) << run.output;
        EXPECT_NE(run.output.find("level file \"" + file + "\" "), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.cause), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("{\"map\""), std::string::npos) << "no game runs";
    }
}

TEST(KorvunSimOutsideFiles, ALevelNestedTooDeepIsRefusedNamingTheDepth)
{
    HostileLevel level;
    // The brackets match and the text is only 214 bytes long, so neither broken syntax nor size
    // can explain the refusal. With the object around them the 100 arrays make 101 levels, over
    // the 64 allowed.
    const std::string file = level.Write("{\"entities\": " + std::string(100, '[') + std::string(100, ']') + "}");
    const SimRun run = RunSim("--level " + file + " --turns 2");
    EXPECT_EQ(run.exit_code, 1) << run.output;
    EXPECT_NE(run.output.find("level file \"" + file + "\" is not valid JSON: JSON nested more than 64 levels deep"),
        std::string::npos)
        << run.output;
}

/// A group file of the fixture scenario replaced, and its labs turned on, for one case.
struct ScenarioNumberCase {
    // Except for meta.json, whose fields are merged into the copied file, the text replaces the
    // whole group file.
    std::string file; ///< The group file written.
    std::string text;
    std::string cause; ///< What the refusal says after the file's name; empty: the scenario plays.
};

TEST(KorvunSimOutsideFiles, AScenarioNumberNoGameIsPlayedWithIsRefusedNamingItsFileAndField)
{
    const test_support::TempFolder folder("korvun-sim-scenario-numbers");
    // Several numbers sit right at a border: difficulty 4 plays, and month 12 is already too much.
    // Indexes count from zero, so perks[1] is the second entry, after one that is accepted. Where
    // the expected text ends in "is ", the printed form of a very large number is left open.
    const std::vector<ScenarioNumberCase> cases {
        { "overview.json", R"({"difficulty":2147483647})",
            "\"difficulty\" is 2147483647, which is none of its options (0, 1, 2, 3, 4)" },
        { "overview.json", R"({"difficulty":-1})", "\"difficulty\" is -1, which is none of its options" },
        { "overview.json", R"({"difficulty":4})", "" },
        { "overview.json", R"({"start_year":2147483647})", "\"start_year\" is 2147483647, outside the 1 to 9999" },
        { "overview.json", R"({"start_month":12})", "\"start_month\" is 12, which is none of its options" },
        { "overview.json", R"({"perks":[{"perkType":1},{"perkType":9}]})",
            "perks[1] \"perkType\" is 9, which is none of its options (0, 1, 2)" },
        { "civilian.json", R"({"inflation_multiplier":1e38,"base_pot_turn_increase":3e38,"corruption_max":-5})",
            "\"base_pot_turn_increase\" is " },
        { "civilian.json", R"({"inflation_multiplier":1e38})", "\"inflation_multiplier\" is " },
        { "civilian.json", R"({"corruption_max":-5})",
            "\"corruption_max\" is -5, outside the 0 to 100 a game is played with" },
        { "civilian.json", R"({"dollar_currency":4000,"corruption_max":50,"base_pot_turn_increase":500})", "" },
        { "region.json", R"({"initial_gov_zones":-5})",
            "\"initial_gov_zones\" is -5, outside the 0 to 1000 a game is played with" },
        { "region.json", R"({"initial_rebel_zones":-2147483648})", "\"initial_rebel_zones\" is -2147483648, outside" },
        { "region.json", R"({"num_forts_start":7})", "\"num_forts_start\" is 7, more than the 6 zones of the map" },
        { "military.json", R"({"int_soldier_train_time":-3})", "\"int_soldier_train_time\" is -3, outside" },
        { "insurgent.json", R"({"cave_limit":2147483647})", "\"cave_limit\" is 2147483647, outside the 0 to 500" },
        { "zones.json", R"({"zones":[{"r2rr":2},{"zone_control":7}]})",
            "zones[1] \"zone_control\" is 7, which is none of its options (0, 1, 2)" },
        { "meta.json", R"({"title":"Coastline","variableLevel":5})",
            "\"variableLevel\" is 5, which is none of its options (0, 1)" },
    };
    for (const ScenarioNumberCase& c : cases) {
        SCOPED_TRACE(c.file + " " + c.text);
        const fs::path scenario = folder.Path() / "Coastline";
        fs::remove_all(scenario);
        fs::copy(FixtureScenario("Coastline"), scenario, fs::copy_options::recursive);
        // Every lab on, so that the game takes every group.
        nlohmann::json meta = nlohmann::json::parse(std::ifstream(scenario / "meta.json"));
        for (const char* lab : { "hasCivilianLab", "hasMilitaryLab", "hasInsurgentLab", "hasZoneLab", "hasRegionLab" })
            meta[lab] = true;
        // Merged, not replaced: writing the case's text alone would lose the lab switches set just
        // above, and with them the groups the game is meant to take.
        if (c.file == "meta.json") meta.update(nlohmann::json::parse(c.text));
        std::ofstream(scenario / "meta.json", std::ios::trunc) << meta.dump();
        if (c.file != "meta.json") std::ofstream(scenario / c.file, std::ios::trunc) << c.text;
        // Thirty turns give an accepted number time to build up, so that a value growing out of
        // bounds shows in the summary.
        const SimRun run = RunSim("--scenario " + scenario.string() + " --level " + FixtureLevel() + " --turns 30");
        if (c.cause.empty()) {
            ASSERT_EQ(run.exit_code, 0) << run.output;
            const nlohmann::json summary = nlohmann::json::parse(LastLine(run.output));
            // JSON has no infinity or NaN, and nlohmann writes them as null, for which is_number
            // is false.
            for (const char* value : { "dollar_currency", "authority", "corruption" })
                EXPECT_TRUE(summary["region"][value].is_number())
                    << value << " is a finite number: " << summary["region"];
            continue;
        }
        EXPECT_EQ(run.exit_code, 2) << run.output;
        // The cause must follow directly after the file's path, so the refusal has to begin with
        // the expected field. For the case with three extreme civilian numbers that is
        // "base_pot_turn_increase".
        EXPECT_NE(run.output.find((scenario / c.file).string() + ": " + c.cause), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("{\"map\""), std::string::npos) << "no game runs";
    }
}

// Something other than a regular file standing where one is expected. The settings test and the
// script test share these cases, so make must work for whatever free path it is given.
struct OccupiedPlace {
    std::string name;
    std::function<void(const fs::path& place)> make;
    std::string cause;
    std::function<bool(const fs::path& place)> still; ///< The thing made is still there as it was.
};

const std::vector<OccupiedPlace>& PipeAndFolder()
{
    // Built on the first call and kept until the program ends, which is why handing out a
    // reference is fine.
    static const std::vector<OccupiedPlace> places {
        { "a FIFO", [](const fs::path& place) { ASSERT_EQ(::mkfifo(place.c_str(), 0600), 0); },
            "it is not a regular file", [](const fs::path& place) { return fs::is_fifo(place); } },
        { "a folder",
            [](const fs::path& place) {
                // The file inside lets the later check tell this very folder from an empty one
                // made in its place.
                fs::create_directories(place);
                std::ofstream(place / "kept.txt") << "kept";
            },
            "it is a folder",
            [](const fs::path& place) { return fs::is_directory(place) && fs::is_regular_file(place / "kept.txt"); } },
    };
    return places;
}

TEST(KorvunSimOutsideFiles, ASettingsFileThatIsAPipeOrAFolderIsRefusedWithThatReasonAndLeftInItsPlace)
{
    for (const OccupiedPlace& c : PipeAndFolder()) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so the search for stray files at the end sees what this run
        // left and nothing older.
        const test_support::TempFolder data("korvun-sim-occupied-settings");
        const fs::path settings = data.Path() / "gamesettings.bin";
        c.make(settings);
        // A game that ends records its results: the place must not be written over then either.
        const SimRun run = RunSim("--level " + FixtureLevel() + " --turns 3", data.Path().string());
        EXPECT_EQ(run.exit_code, 1) << run.output;
        EXPECT_NE(run.output.find("The settings file '" + settings.string() + "' exists but cannot be read"),
            std::string::npos)
            << run.output;
        EXPECT_NE(run.output.find(c.cause), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("does not exist (yet)"), std::string::npos) << run.output;
        EXPECT_TRUE(c.still(settings)) << "nothing was put in its place";
        // The trailing dot in the pattern lets gamesettings.bin itself pass and catches names that
        // continue it, such as a backup or a temporary file beside it.
        for (const fs::directory_entry& entry : fs::directory_iterator(data.Path()))
            EXPECT_EQ(entry.path().filename().string().find("gamesettings.bin."), std::string::npos)
                << "nothing set aside or written beside it: " << entry.path();
    }
}

TEST(KorvunSimOutsideFiles, AScriptFileThatIsAPipeOrAFolderIsRefusedWithThatReasonAndLeftInItsPlace)
{
    for (const OccupiedPlace& c : PipeAndFolder()) {
        SCOPED_TRACE(c.name);
        const test_support::TempFolder folder("korvun-sim-occupied-scripts");
        const fs::path scenario = folder.Path() / "FieldClinics";
        fs::copy(FixtureScenario("FieldClinics"), scenario, fs::copy_options::recursive);
        const fs::path scripts = scenario / "scripts.json";
        fs::remove(scripts);
        // The scenario's script file was removed first, so the pipe or folder takes exactly its
        // name and the run finds it where it expects the scripts.
        c.make(scripts);
        const SimRun run = RunSim("--scenario " + scenario.string() + " --level " + FixtureLevel() + " --turns 3");
        // A script file refused is named, as one whose checksum fails, and the scenario plays without it.
        ASSERT_EQ(run.exit_code, 0) << run.output;
        EXPECT_NE(
            run.output.find("The script file '" + scripts.string() + "' is not read: " + c.cause), std::string::npos)
            << run.output;
        EXPECT_EQ(run.output.find("File not found"), std::string::npos) << "it is there: " << run.output;
        // The scenario's own script file brings this decision into the game, as the link test
        // above shows, so its absence means that no script was taken from elsewhere.
        EXPECT_EQ(LastLine(run.output).find("\"field_hospital\""), std::string::npos) << LastLine(run.output);
        EXPECT_TRUE(c.still(scripts)) << "nothing was put in its place";
    }
}

TEST(KorvunSimOutsideFiles, RelativeSaveAndLoadPathsAreTheWorkingFoldersAndNotTheDataFolders)
{
    const test_support::TempFolder working("korvun-sim-working");
    const test_support::TempFolder data("korvun-sim-data-folder");
    // Put in front of the command so that the working folder differs from the data folder; if both
    // were the same, the test could not tell which one a relative path was resolved against.
    const std::string here = "cd '" + working.Path().string() + "' &&";
    const SimRun saved
        = RunSim("--level " + FixtureLevel() + " --turns 2 --seed 5 --save relative.save", data.Path().string(), here);
    ASSERT_EQ(saved.exit_code, 0) << saved.output;
    EXPECT_TRUE(fs::is_regular_file(working.Path() / "relative.save"));
    EXPECT_FALSE(fs::exists(data.Path() / "relative.save"));

    // Loads by the same relative name from the same working folder, so saving and loading must
    // agree on where it leads.
    const SimRun loaded
        = RunSim("--level " + FixtureLevel() + " --turns 2 --seed 5 --load relative.save", data.Path().string(), here);
    EXPECT_EQ(loaded.exit_code, 0) << loaded.output;
    // A name that only the data folder holds is not found from the working folder.
    fs::rename(working.Path() / "relative.save", data.Path() / "relative.save");
    // The save now lies in the data folder alone. A run that fell back on that folder would load
    // it and end with 0.
    const SimRun elsewhere
        = RunSim("--level " + FixtureLevel() + " --turns 2 --seed 5 --load relative.save", data.Path().string(), here);
    EXPECT_NE(elsewhere.exit_code, 0) << elsewhere.output;
    // The run was given just the relative name, so the full path in its message shows which folder
    // it was joined to.
    EXPECT_NE(elsewhere.output.find((working.Path() / "relative.save").string()), std::string::npos)
        << elsewhere.output;
}

} // namespace
} // namespace korvun::sim::test
