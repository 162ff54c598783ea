/*
 * Runs the korvun-sim program with many sets of options and checks its exit code, its printed text
 * and the JSON summary on its last line. Games are played on a small fixture level, on official
 * maps or in scenarios, some driven by orders files that the helpers write to the temporary
 * folder. Exit code 0 stands for a finished run, 2 for options, orders or scenarios that are
 * refused, and 1 for level files, saves or data folders that cannot be used. Tests that follow
 * results from one run to the next give the runs one data folder and then read its settings back
 * in this process. That read goes through settings shared by the whole process, so they are
 * dropped before each new folder is read. Saves are checked by loading them into a further run and
 * comparing the two summaries.
 */
#include "game/app/platform/CloudSettings.h"
#include "game/app/progress/Achievement.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/app/tables/Staff.h"
#include "tests/apps/korvun-sim/SimRun.h"
#include "tests/game/zoneprojects/PackagedSheets.h"
#include "tests/support/TempFolder.h"

#include "eng/io/Files.h"
#include "eng/io/Folders.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using korvun::sim::test::FixtureLevel;
using korvun::sim::test::LastLine;
using korvun::sim::test::RunSim;
using korvun::sim::test::SimRun;

TEST(KorvunSimTest, RunsTheFramesAskedForAndSummarisesThem)
{
    // A frame is a sixtieth of a second: 120 frames make 2.000 seconds and 3 make 0.050. The
    // second case covers the form with an equals sign, and zero frames is a valid request that
    // still prints its line.
    const std::pair<const char*, const char*> cases[] = {
        { "--frames 120", "korvun-sim: ran 120 frames, 2.000 simulated seconds\n" },
        { "--frames=3", "korvun-sim: ran 3 frames, 0.050 simulated seconds\n" },
        { "--frames 0", "korvun-sim: ran 0 frames, 0.000 simulated seconds\n" },
    };
    for (auto [arguments, summary] : cases) {
        SCOPED_TRACE(arguments);
        SimRun run = RunSim(arguments);
        EXPECT_EQ(run.exit_code, 0);
        // The whole output is compared, so a single extra log line in this mode would fail the
        // test.
        EXPECT_EQ(run.output, summary);
    }
}

TEST(KorvunSimTest, RefusesWhatItDoesNotUnderstandWithUsage)
{
    // The list covers no option at all, a missing, negative or half-numeric value, an option given
    // twice, turns with nothing to play them on, and a stray word after a complete request.
    const char* refused[]
        = { "", "--frames", "--frames -1", "--frames 12x", "--frames 1 --frames 2", "--turns 3", "--frames 5 extra" };
    for (const char* arguments : refused) {
        SCOPED_TRACE(arguments);
        SimRun run = RunSim(arguments);
        EXPECT_EQ(run.exit_code, 2);
        EXPECT_NE(run.output.find("usage: korvun-sim --frames N"), std::string::npos);
        // The line of a completed run holds "ran ", so its absence shows that nothing was
        // simulated before the refusal.
        EXPECT_EQ(run.output.find("ran "), std::string::npos);
    }
    SimRun help = RunSim("--help");
    EXPECT_EQ(help.exit_code, 0);
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // usage text is the first thing printed. Asked for with --help it ends with 0, while the same
    // usage after a mistake ends with 2.
    EXPECT_EQ(help.output.rfind("usage: korvun-sim", 0), 0u);
}

} // namespace

namespace {

TEST(KorvunSimTest, RunsAGameOnALevelForTheTurnsAskedForAndSummarisesItAsJson)
{
    struct Case {
        const char* arguments;
        const char* turn;
        const char* governor;
    };
    // The cases mix both ways of writing a value and both ways of naming a difficulty, by word and
    // by number. Two of them name no governor and expect CIVILSERVANT, the default. Zero turns
    // must still set up a game and summarise it.
    const Case cases[] = {
        { "--turns 5 --seed 11", "\"turn\":5", "\"governor\":\"CIVILSERVANT\"" },
        { "--turns 0 --difficulty brutal --governor economist", "\"turn\":0", "\"governor\":\"ECONOMIST\"" },
        { "--turns=6 --difficulty=3 --seed=4", "\"turn\":6", "\"governor\":\"CIVILSERVANT\"" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const SimRun run = RunSim("--level " + FixtureLevel() + " " + c.arguments);
        EXPECT_EQ(run.exit_code, 0) << run.output;
        // The log comes before the summary in the same output, so only the last line is looked at
        // here.
        const std::string summary = LastLine(run.output);
        EXPECT_EQ(summary.rfind("{\"map\":\"", 0), 0u) << summary;
        // Either the game reached the turn asked for and runs on, or it ended before with its reason.
        const bool ran_on = summary.find(c.turn) != std::string::npos
            && summary.find("\"result\":\"running\",\"reason\":\"\"") != std::string::npos;
        // An ended game must give a reason and a running one must leave it empty. Checking the two
        // together rejects a summary that mixes them, such as a won game without a reason.
        const bool ended = (summary.find("\"result\":\"won\"") != std::string::npos
                               || summary.find("\"result\":\"lost\"") != std::string::npos)
            && summary.find("\"reason\":\"\"") == std::string::npos;
        EXPECT_TRUE(ran_on || ended) << summary;
        EXPECT_NE(summary.find(c.governor), std::string::npos) << summary;
        // The fixture level has six zones. Other tests lean on the same number, among them the one
        // for scenarios that ask for too many forts.
        EXPECT_NE(summary.find("\"zones\":6"), std::string::npos) << summary;
        EXPECT_NE(summary.find("\"total_population\":"), std::string::npos) << summary;
    }
}

TEST(KorvunSimTest, AnEndedGameStopsAndReportsItsResultAndReason)
{
    // Every fixture zone is stable from the second turn: the win counted on turn 2 ends the game five turns on,
    // and the clock stands still from then on.
    for (const char* seed : { "1", "99" }) {
        SCOPED_TRACE(seed);
        // The run asks for 40 turns but the summary has to show turn 8, which proves that the game
        // stopped at its result and did not play on to the limit. Two seeds are tried to show that
        // this ending does not hang on the random numbers of one game.
        const SimRun run = RunSim("--level " + FixtureLevel() + " --turns 40 --seed " + seed);
        EXPECT_EQ(run.exit_code, 0) << run.output;
        const std::string summary = LastLine(run.output);
        EXPECT_NE(summary.find("\"turn\":8,\"result\":\"won\",\"reason\":\"stability\""), std::string::npos) << summary;
        EXPECT_NE(summary.find("\"stability\":100.0"), std::string::npos) << summary;
    }
}

// The headless clock of ten frames a second tripped the low-frame-rate warning after 500 frames, which paused
// the game for good: --turns 1600 on FloodPlains ended at turn 497 as a "running" game with exit 0. A run
// stops only at the turn asked for or at a result the rules give, which the soldiers put off for hundreds of
// turns.
TEST(KorvunSimTest, ALongGameRunsEveryTurnAskedFor)
{
    const std::string orders
        = (std::filesystem::path(VESKO_SOURCE_DIR) / "tests/fixtures/world/orders/FloodPlainsSoldiers.json").string();
    const SimRun run = RunSim("--map FLOODPLAINS --seed 7 --turns 700 --orders " + orders);
    EXPECT_EQ(run.exit_code, 0) << run.output;
    const nlohmann::json summary = nlohmann::json::parse(LastLine(run.output));
    const int turn = summary.at("turn").get<int>();
    // Either outcome is accepted, but each has its own condition: a running game must stand
    // exactly at turn 700, and an ended one must name its reason and have lasted beyond turn 400.
    // A halt at turn 497 that is still reported as running would fail the first condition.
    if (summary.at("result") == "running") {
        EXPECT_EQ(turn, 700) << summary.dump();
    } else {
        EXPECT_NE(summary.at("reason"), "") << summary.dump();
        EXPECT_GT(turn, 400) << "the game ended early: " << summary.dump();
    }
}

// Only zones that hold anyone are listed, and the zones' insurgents add up to the region's own count.
TEST(KorvunSimTest, TheSummarysInsurgentsAndArmyAgreeWithTheRegion)
{
    const SimRun run = RunSim("--map FLOODPLAINS --seed 7 --turns 200");
    ASSERT_EQ(run.exit_code, 0) << LastLine(run.output);
    const nlohmann::json summary = nlohmann::json::parse(LastLine(run.output));
    int64_t insurgents = 0;
    // Each listed zone splits its insurgents into three groups. All three have to be added,
    // because the region's total_rebels counts those in hiding and on the move as well as those
    // present.
    for (const auto& [zone, persons] : summary.at("insurgents").items()) {
        int64_t inZone = 0;
        for (const char* group : { "present", "hiding", "travelling" }) {
            EXPECT_GE(persons.at(group).get<int64_t>(), 0) << zone << " " << group;
            inZone += persons.at(group).get<int64_t>();
        }
        // A zone without insurgents should be left out of the list altogether, so a listed zone
        // whose groups add up to zero is an error.
        EXPECT_GT(inZone, 0) << zone;
        insurgents += inZone;
    }
    EXPECT_EQ(insurgents, summary.at("region").at("total_rebels").get<int64_t>());
    for (const auto& [zone, persons] : summary.at("army").items())
        EXPECT_GT(persons.get<int64_t>(), 0) << zone;
}

// Without the game's own services every text asked the base services for the language and was told, in
// about 900 error lines a run, that nothing answered.
TEST(KorvunSimTest, AGameRunsWithTheGamesOwnServices)
{
    const SimRun run = RunSim("--level " + FixtureLevel() + " --turns 8 --seed 3");
    EXPECT_EQ(run.exit_code, 0) << LastLine(run.output);
    // The program's output may be long, so a failure prints just its first 2000 characters.
    EXPECT_EQ(run.output.find("is not implemented yet"), std::string::npos) << run.output.substr(0, 2000);
}

TEST(KorvunSimTest, TheSameSeedReplaysTheSameGame)
{
    // Both runs get the same level, turns and seed. Their last lines are compared as whole
    // strings, so a difference in any value of the summary fails the test, not only one in the
    // hash.
    const SimRun first = RunSim("--level " + FixtureLevel() + " --turns 8 --seed 99");
    const SimRun second = RunSim("--level " + FixtureLevel() + " --turns 8 --seed 99");
    ASSERT_EQ(first.exit_code, 0);
    EXPECT_EQ(LastLine(first.output), LastLine(second.output));
    // The summary's hash fingerprints the whole saved world, so equal lines mean equal worlds.
    const std::string summary = LastLine(first.output);
    const size_t hash = summary.find("\"hash\":\"");
    ASSERT_NE(hash, std::string::npos) << summary;
    // The searched key, with its quotes and colon, is 8 characters long, so the value starts at
    // hash + 8. Seventeen characters are taken: 16 hexadecimal digits and the closing quote. The
    // first character that is not a digit must therefore be at index 16, which also rules out a
    // shorter hash or one with capitals.
    const std::string digits = summary.substr(hash + 8, 17);
    EXPECT_EQ(digits.find_first_not_of("0123456789abcdef"), 16u) << summary;
    EXPECT_EQ(digits.back(), '"') << summary;
}

TEST(KorvunSimTest, GamesThatCannotStartAreRefusedWithTheirReason)
{
    struct Case {
        std::string arguments;
        int exit_code;
        std::string reason;
    };
    // Mistakes in the options end with 2, while a level file or save that cannot be used ends with
    // 1. Some values sit right at a limit: the seed 2147483648 is one above the largest signed
    // 32-bit number, and 9223372036854775807 still fits in 64 bits, so it is read as a number and
    // then refused as a turn that no run reaches.
    const Case cases[] = {
        { "--level /nonexistent/levels/Nowhere2d.json --turns 2", 1,
            "level file \"/nonexistent/levels/Nowhere2d.json\" does not exist" },
        { "--map ATLANTIS", 2, "no official map \"ATLANTIS\"" },
        { "--level " + FixtureLevel() + " --governor Pirate", 2, "no governor \"Pirate\"" },
        { "--level " + FixtureLevel() + " --difficulty impossible", 2, "\"impossible\" is not a difficulty" },
        { "--level " + FixtureLevel() + " --turns many", 2, "\"many\" is not a number of turns" },
        { "--level " + FixtureLevel() + " --layout tablet", 2, "\"tablet\" is not a layout (phone or desktop)" },
        { "--level " + FixtureLevel() + " --seed 2147483648", 2, "\"2147483648\" is not a seed" },
        { "--level " + FixtureLevel() + " --hq=", 2, "--hq needs a value" },
        { "--level " + FixtureLevel() + " --layout=desktop --layout phone", 2, "--layout given twice" },
        { "--map KHOST --frames 3", 2, "--frames runs no game" },
        { "--level " + FixtureLevel() + " --save-turn 3", 2, "--save-turn needs --save" },
        { "--level " + FixtureLevel() + " --save a.vesko.save --save-turn x", 2, "\"x\" is not a turn" },
        { "--level " + FixtureLevel() + " --turns 2 --load /nonexistent/mid.vesko.save", 1,
            "Could not load '/nonexistent/mid.vesko.save'" },
        { "--level " + std::string(VESKO_SOURCE_DIR) + "/tests/fixtures/world/levels/Broken2d.json", 1,
            "level file \"" + std::string(VESKO_SOURCE_DIR)
                + "/tests/fixtures/world/levels/Broken2d.json\" has no map description" },
        { "--level /dev/null --turns 1", 1, "level file \"/dev/null\" is not a regular file" },
        { "--level " + std::string(VESKO_SOURCE_DIR) + "/tests/fixtures/world/levels --turns 1", 1,
            "level file \"" + std::string(VESKO_SOURCE_DIR)
                + "/tests/fixtures/world/levels\" is a folder, not a level scene file" },
        { "--level " + FixtureLevel() + " --save a.vesko.save --save-turn 1000 --turns 5", 2,
            "--save-turn 1000 is past --turns 5" },
        { "--level " + FixtureLevel() + " --turns 9223372036854775807", 2,
            "--turns 9223372036854775807 is past the last turn a run reaches" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const SimRun run = RunSim(c.arguments);
        EXPECT_EQ(run.exit_code, c.exit_code) << run.output;
        // The program's name is part of the searched text, so the reason has to come as the
        // program's own message and not merely turn up somewhere in the log.
        EXPECT_NE(run.output.find(std::string("korvun-sim: ") + c.reason), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("{\"map\""), std::string::npos);
    }
}

/// An official map is played from the packaged data folder; one whose level scene is not there is refused naming
/// the file, before any game starts.
TEST(KorvunSimTest, AnOfficialMapWhoseLevelIsNotPackagedIsRefusedNamingTheFile)
{
    const test_support::TempFolder packaged("korvun-sim-packaged");
    // The environment setting points the program at an empty folder in place of the packaged data.
    // The map's name is valid, so the refusal comes from the missing file and ends with 1, unlike
    // the unknown map ATLANTIS, which ends with 2.
    const SimRun run = RunSim("--map KHOST --turns 1", {}, "VESKO_DATA_ROOT='" + packaged.Path().string() + "'");
    EXPECT_EQ(run.exit_code, 1) << run.output;
    EXPECT_NE(run.output.find("korvun-sim: level file \"" + (packaged.Path() / "levels/Khost2d.json").string()
                  + "\" does not exist"),
        std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("{\"map\""), std::string::npos);
}

TEST(KorvunSimTest, TheHeadquartersStandsInTheAskedZoneOrTheRunIsRefused)
{
    struct Case {
        const char* hq;
        int exit_code;
        const char* expect;
    };
    // Echo is where the headquarters stands when nothing is asked for. Charlie and Alpha differ
    // from it, so those cases cannot pass by way of the default.
    const Case cases[] = {
        { "", 0, "\"headquarters\":\"Echo\"" }, // the map's own headquarters zone
        { "Charlie", 0, "\"headquarters\":\"Charlie\"" },
        { "Alpha", 0, "\"headquarters\":\"Alpha\"" },
        { "Nowhere", 2, "the level has no zone \"Nowhere\"" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hq);
        // An empty name leaves the option out altogether, because --hq= without a value is refused
        // and would not test the map's own choice.
        const std::string hq = *c.hq != '\0' ? std::string(" --hq ") + c.hq : std::string();
        const SimRun run = RunSim("--level " + FixtureLevel() + " --turns 3 --seed 5" + hq);
        EXPECT_EQ(run.exit_code, c.exit_code) << run.output;
        EXPECT_NE(run.output.find(c.expect), std::string::npos) << run.output;
        // Only games that start place a headquarters. The turn is checked as well, since a game
        // still waiting for its headquarters would not reach turn 3.
        if (c.exit_code == 0) {
            EXPECT_NE(run.output.find("Spawned a Headquarters in"), std::string::npos) << run.output;
            EXPECT_NE(run.output.find("\"turn\":3"), std::string::npos) << "time runs once it stands";
        }
    }
}

TEST(KorvunSimTest, TheSummaryCountsTheFiringsOfTheRegisteredEvents)
{
    const SimRun run = RunSim("--level " + FixtureLevel() + " --turns 4 --seed 5");
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const nlohmann::json summary = nlohmann::json::parse(LastLine(run.output));
    // Subscripting a const JSON object with a key it lacks is undefined behaviour, so the key is
    // asserted before it is read.
    ASSERT_TRUE(summary.contains("events")) << run.output;
    ASSERT_TRUE(summary["events"].is_object());
    for (const auto& [ident, fired] : summary["events"].items()) {
        EXPECT_FALSE(ident.empty());
        // Events that have not fired may be listed with a count of 0, so the test asks for a whole
        // number that is not negative instead of a positive one.
        EXPECT_TRUE(fired.is_number_integer() && fired.get<int>() >= 0) << ident << ": " << fired;
    }
    const auto chapter = std::find_if(summary["chapters"].begin(), summary["chapters"].end(),
        [](const nlohmann::json& c) { return c["name"] == "GameEvents"; });
    EXPECT_NE(chapter, summary["chapters"].end()) << "the event system saves its chapter";
}

TEST(KorvunSimTest, AGameOnTheOfficialMapStartsWithTheGarrisonsItsGovernorBrings)
{
    struct Case {
        const char* governor;
        size_t garrisons;
    };
    // The same map and seed are played under two governors, so the difference between 0 and 3
    // garrisons comes from the governor. In the summary a garrison is a piece named "Fort".
    for (const Case& c : { Case { "civilservant", 0 }, Case { "general", 3 } }) {
        SCOPED_TRACE(c.governor);
        const SimRun run = RunSim(std::string("--map FLOODPLAINS --turns 1 --seed 8 --governor ") + c.governor);
        ASSERT_EQ(run.exit_code, 0) << run.output;
        const nlohmann::json summary = nlohmann::json::parse(LastLine(run.output));
        size_t garrisons = 0;
        for (const auto& [zone, names] : summary["pieces"].items())
            for (const auto& name : names) {
                // Zones hold other pieces too, the headquarters among them, so everything that is
                // not a fort is skipped before counting.
                if (name != "Fort") continue;
                ++garrisons;
                EXPECT_NE(zone, summary["headquarters"].get<std::string>()) << "no garrison in the headquarters' zone";
            }
        EXPECT_EQ(garrisons, c.garrisons);
        // The list for this zone must equal exactly one "Headquarter", which rules out a second
        // headquarters as well as a fort or any other piece beside it.
        EXPECT_EQ(
            summary["pieces"][summary["headquarters"].get<std::string>()], nlohmann::json::array({ "Headquarter" }));
    }
}

/// An orders file in the test's temporary folder.
std::string OrdersFile(const std::string& name, const std::string& text)
{
    // A name such as "timed" in process 4711 gives korvun-sim-orders-4711-timed.json. The process
    // id separates test programs running at the same time, and the name separates files within one
    // program. Using a name again overwrites the earlier file, so two files needed at once must
    // have different names.
    const std::filesystem::path path = std::filesystem::temp_directory_path()
        / ("korvun-sim-orders-" + std::to_string(::getpid()) + "-" + name + ".json");
    // The stream is a temporary that is destroyed at the end of this statement, which writes out
    // and closes the file. The simulator is a separate process and would otherwise risk reading an
    // incomplete text.
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
}

/// A FIFO nobody writes to, standing where an orders file is named: reading it would wait for ever.
const std::string& OrdersFifo()
{
    // The pipe is made on the first call only. The string then lives until the process ends, so
    // the pointer that a test takes from it with c_str() stays valid.
    static const std::string path = [] {
        const std::filesystem::path fifo
            = std::filesystem::temp_directory_path() / ("korvun-sim-orders-" + std::to_string(::getpid()) + ".fifo");
        // Creating a pipe fails if the name is already there, and process ids come round again, so
        // a leftover of that name is removed first.
        std::filesystem::remove(fifo);
        // A failure is only recorded here. The asserting form returns without a value, which a
        // lambda that has to return a string does not allow.
        EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0) << fifo;
        return fifo.string();
    }();
    return path;
}

TEST(KorvunSimTest, MalformedOrderFilesAreRefusedNamingTheFileAndTheCause)
{
    struct Case {
        const char* name;
        const char* text;
        const char* cause;
    };
    // Orders are counted from 1 in the messages, so the bad second entry of "unknown-order" is
    // reported as order 2. The turn 18446744073709551615 is the largest unsigned 64-bit number and
    // does not fit a signed one, while 9223372036854775807 fits and is refused for being past the
    // last turn. The unknown zone can be found only by comparing the orders with the level, and
    // its message names the turn and the order instead of a position.
    const Case cases[] = {
        { "not-json", "{ \"orders\": [", "not valid JSON" },
        { "no-list", "{ \"order\": [] }", "no \"orders\" list" },
        { "not-object", "{ \"orders\": [ 3 ] }", "order 1 is not an object" },
        { "no-turn", "{ \"orders\": [ { \"order\": \"train\" } ] }", "order 1 has no \"turn\"" },
        { "negative-turn", "{ \"orders\": [ { \"turn\": -2, \"order\": \"train\" } ] }",
            "order 1 \"turn\" is below 0" },
        { "past-the-signed-range", "{ \"orders\": [ { \"turn\": 18446744073709551615, \"order\": \"train\" } ] }",
            "order 1 \"turn\" is too large" },
        { "fraction", "{ \"orders\": [ { \"turn\": 1.5, \"order\": \"train\" } ] }",
            "order 1 \"turn\" is not a whole number" },
        { "unknown-order",
            "{ \"orders\": [ { \"turn\": 1, \"order\": \"train\" }, { \"turn\": 2, \"order\": \"fly\" } ] }",
            "order 2 has the unknown order \"fly\" (train, grant, deploy, move, decide, buy, priority, forfeit or "
            "tutorial)" },
        { "priority-without-name", "{ \"orders\": [ { \"turn\": 1, \"order\": \"priority\", \"zone\": \"Alpha\" } ] }",
            "order 1 needs \"priority\" as a non-empty text" },
        { "unknown-party", "{ \"orders\": [ { \"turn\": 1, \"order\": \"train\", \"party\": \"Pirates\" } ] }",
            "order 1 has the unknown party \"Pirates\"" },
        { "no-zone", "{ \"orders\": [ { \"turn\": 1, \"order\": \"deploy\" } ] }",
            "order 1 needs \"zone\" as a non-empty text" },
        { "no-initiative", "{ \"orders\": [ { \"turn\": 1, \"order\": \"buy\", \"initiative\": \"\" } ] }",
            "order 1 needs \"initiative\" as a non-empty text" },
        { "zero-count", "{ \"orders\": [ { \"turn\": 1, \"order\": \"train\", \"count\": 0 } ] }",
            "order 1 \"count\" is below 1" },
        { "never-reached", "{ \"orders\": [ { \"turn\": 9223372036854775807, \"order\": \"train\" } ] }",
            "order 1 \"turn\" 9223372036854775807 is past the last turn a run reaches" },
        { "unknown-zone",
            "{ \"orders\": [ { \"turn\": 1, \"order\": \"move\", \"from\": \"Alpha\", \"zone\": \"Zulu\" } ] }",
            "turn 1 move from Alpha to Zulu: the level has no zone \"Zulu\"" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = OrdersFile(c.name, c.text);
        const SimRun run = RunSim("--level " + FixtureLevel() + " --turns 2 --orders " + path);
        // The file is deleted as soon as the run is over, and the checks below need only its path
        // for the expected message.
        std::filesystem::remove(path);
        EXPECT_EQ(run.exit_code, 2) << run.output;
        EXPECT_NE(run.output.find("korvun-sim: orders file \"" + path + "\": " + c.cause), std::string::npos)
            << run.output;
        EXPECT_EQ(run.output.find("{\"map\""), std::string::npos) << "no game runs";
    }
    // Files that hold no orders at all are refused with what they are.
    const Case unreadable[] = {
        { "/nonexistent/orders.json", "", " cannot be read: it does not exist" },
        { "/dev/zero", "", " cannot be read: it is not a regular file" },
        { OrdersFifo().c_str(), "", " cannot be read: it is not a regular file" },
        { VESKO_SOURCE_DIR, "", " is a folder, not a file" },
    };
    for (const Case& c : unreadable) {
        SCOPED_TRACE(c.name);
        // Reading /dev/zero would never reach an end and the pipe would block, so this run can
        // finish only if the program checks what kind of file it has before it opens and reads it.
        const SimRun run = RunSim("--level " + FixtureLevel() + " --orders " + c.name);
        EXPECT_EQ(run.exit_code, 2) << run.output;
        EXPECT_NE(
            run.output.find("korvun-sim: orders file \"" + std::string(c.name) + "\"" + c.cause), std::string::npos)
            << run.output;
        EXPECT_EQ(run.output.find("not valid JSON"), std::string::npos) << run.output;
    }
}

TEST(KorvunSimTest, OrdersRunAtTheirTurnsAndTheSummaryTellsWhatBecameOfThem)
{
    // One unit is granted on turn 0, deployed to Bravo on turn 2 and moved to Alpha on turn 3. On
    // turn 4 two orders must fail: no National unit was ever trained, and nothing stands in Delta.
    // The last order is for turn 6, where the run stops.
    const std::string path = OrdersFile("timed",
        "{ \"orders\": ["
        " { \"turn\": 0, \"order\": \"grant\", \"party\": \"International\", \"count\": 1, \"turns\": 1 },"
        " { \"turn\": 2, \"order\": \"deploy\", \"party\": \"International\", \"zone\": \"Bravo\" },"
        " { \"turn\": 3, \"order\": \"move\", \"from\": \"Bravo\", \"zone\": \"Alpha\" },"
        " { \"turn\": 4, \"order\": \"deploy\", \"party\": \"National\", \"zone\": \"Bravo\" },"
        " { \"turn\": 4, \"order\": \"move\", \"from\": \"Delta\", \"zone\": \"Echo\" },"
        " { \"turn\": 6, \"order\": \"train\", \"party\": \"Expert\" } ] }");
    const SimRun run = RunSim("--level " + FixtureLevel() + " --turns 6 --seed 3 --orders " + path);
    std::filesystem::remove(path);
    EXPECT_EQ(run.exit_code, 0) << run.output;
    const std::string summary = LastLine(run.output);
    EXPECT_NE(summary.find("\"units\":{\"Alpha\":1}"), std::string::npos) << "trained, deployed, moved: " << summary;
    // The six orders given split into 3 done, 2 refused and 1 waiting. Refusals are listed in the
    // order of the file, each with its turn, the order in words and the reason. A refused order
    // does not fail the run, which still ends with 0.
    EXPECT_NE(summary.find("\"orders\":{\"given\":6,\"done\":3,\"refused\":[\"turn 4 deploy National to Bravo: no "
                           "trained unit of the party\",\"turn 4 move from Delta to Echo: no movable unit stands "
                           "there\"],\"waiting\":1}"),
        std::string::npos)
        << summary;
}

TEST(KorvunSimTest, ALongFloodPlainsGameFiresTheScriptedEventsItsCourseCallsFor)
{
    // Coalition and national units trained and deployed, one initiative bought, then 400 turns left to run on
    // the easiest difficulty, which they hold.
    const std::string path = OrdersFile("scripted-events",
        "{ \"orders\": ["
        " { \"turn\": 0, \"order\": \"grant\", \"party\": \"International\", \"count\": 3, \"turns\": 2 },"
        " { \"turn\": 1, \"order\": \"grant\", \"party\": \"National\", \"count\": 2, \"turns\": 3 },"
        " { \"turn\": 2, \"order\": \"buy\", \"initiative\": \"water_supplies\" },"
        " { \"turn\": 4, \"order\": \"deploy\", \"party\": \"International\", \"zone\": \"Charlie\" },"
        " { \"turn\": 6, \"order\": \"deploy\", \"party\": \"International\", \"zone\": \"Golf\" },"
        " { \"turn\": 8, \"order\": \"deploy\", \"party\": \"National\", \"zone\": \"Delta\" },"
        " { \"turn\": 9, \"order\": \"move\", \"from\": \"Charlie\", \"zone\": \"Echo\" },"
        " { \"turn\": 14, \"order\": \"deploy\", \"party\": \"International\", \"zone\": \"Kilo\" },"
        " { \"turn\": 16, \"order\": \"grant\", \"party\": \"International\", \"count\": 2, \"turns\": 3 },"
        " { \"turn\": 20, \"order\": \"deploy\", \"party\": \"International\", \"zone\": \"Lima\" },"
        " { \"turn\": 22, \"order\": \"deploy\", \"party\": \"National\", \"zone\": \"Hotel\" } ] }");
    // The seed and the difficulty belong to the expected course of the game. With other values
    // different events could fire, or the game could end before turn 400.
    const SimRun run = RunSim("--map FLOODPLAINS --difficulty casual --turns 400 --seed 7 --orders " + path);
    std::filesystem::remove(path);
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const nlohmann::json summary = nlohmann::json::parse(LastLine(run.output));
    // This is asserted first because the checks below count what happens over the whole course. A
    // game that ended early could miss events for that reason alone.
    ASSERT_EQ(summary["turn"], 400);
    const nlohmann::json& events = summary["events"];
    // The reputation tip, the insurgency's rumour and its start, and the soldiers' training, deployment and
    // first-fight tips.
    for (const char* ident : { "explain_authority", "taliban_coming_soon", "taliban_forces_spotted", "soldier_training",
             "soldier_deploy_ready", "soldier_first_fight" }) {
        // An event that is not registered has no entry at all, while a registered one has a count.
        // Asserting the entry first separates "not in this game" from "did not fire".
        ASSERT_TRUE(events.contains(ident)) << ident << " is registered in a standard game";
        EXPECT_EQ(events[ident], 1) << ident;
    }
    // The dam map's own events are not registered on a project map.
    EXPECT_FALSE(events.contains("dam_complete"));
    // This event has to be registered but no count is asked of it, since the game may or may not
    // come that far in 400 turns.
    EXPECT_TRUE(events.contains("lip_complete"));
    // Cards come in the game's course, the coalition units' end of service among them, and those nobody
    // answers decide at their deadline.
    int kinds = 0;
    // Two things are counted over all decision cards: how many kinds came up at least once, and
    // how often a card was settled by its deadline. A kind that came up twice adds 1 to the first
    // number but may add 2 to the second.
    int decidedAtDeadline = 0;
    for (const auto& [ident, decision] : summary["decisions"].items()) {
        if (decision["engaged"].get<int>() > 0) ++kinds;
        decidedAtDeadline += decision["auto_decided"].get<int>();
    }
    EXPECT_GE(kinds, 3) << summary["decisions"].dump();
    EXPECT_GE(decidedAtDeadline, 3);
    EXPECT_GE(summary["decisions"]["int_soldier_withdraw"]["engaged"].get<int>(), 1);
}

} // namespace

namespace {

/// The player's settings in a data folder, as the game reads them at start.
korvun::game::GameSettings& SettingsIn(const std::filesystem::path& folder)
{
    // The shared settings are dropped before the folder is changed, so that the next call loads
    // them from this folder instead of handing back what was loaded for an earlier one. The tests
    // finish using the returned reference before they drop the settings again.
    korvun::game::App::ForgetSharedSettings();
    eng::SetPersistentFolder(folder);
    return korvun::game::App::sharedSettings();
}

TEST(KorvunSimTest, AFinishedGamePrintsItsResultsAndKeepsItsUnlocksInTheSettings)
{
    using korvun::game::Achievement;
    using korvun::game::Staff;
    // The simulator writes its settings into a folder of this test's own, so the result starts
    // from an empty history and the player's real settings are left alone.
    const test_support::TempFolder data("korvun-sim-results");
    const SimRun first
        = RunSim("--level " + FixtureLevel() + " --turns 40 --seed 3 --data-dir " + data.Path().string());
    ASSERT_EQ(first.exit_code, 0) << first.output;
    const nlohmann::json summary = nlohmann::json::parse(LastLine(first.output));
    ASSERT_TRUE(summary.contains("results")) << summary.dump();
    const nlohmann::json& results = summary["results"];
    EXPECT_TRUE(results["win"].get<bool>());
    EXPECT_TRUE(results["recorded"].get<bool>());
    EXPECT_EQ(results["not_recorded_because"], "");
    // A win at Normal with reputation above 100, no peace, no national soldiers and no forts.
    EXPECT_EQ(results["achievements"],
        nlohmann::json::array(
            { "first_win", "reputation_high", "no_peace_win", "no_national_soldiers", "foreign_power" }))
        << results.dump();
    // An advisor reward, then the map chain: the fixture plays as the first map, which leads to the next one
    // and its governor.
    ASSERT_EQ(results["unlocked"].size(), 3u) << results.dump();
    // The order of the list matters: the advisor comes first, then the map, then the governor. The
    // advisor's name is not fixed here. It is taken from the first entry and looked up in the
    // staff table further down.
    EXPECT_EQ(results["unlocked"][1], "KHOST");
    EXPECT_EQ(results["unlocked"][2], "ECONOMIST");
    EXPECT_EQ(results["notices"][1]["text"], "You have unlocked the Mountain Pass map.");
    const std::string advisor = results["unlocked"][0].get<std::string>();

    {
        // These checks read what the other process left on disk, so they show that the results
        // were saved and not merely printed.
        korvun::game::GameSettings& settings = SettingsIn(data.Path());
        EXPECT_EQ(settings.cloud.games_won, 1);
        EXPECT_EQ(settings.numberWins, 1);
        EXPECT_TRUE(settings.progress.completedAchievements.Get(Achievement::first_win().ordinalValue));
        const auto roster = Staff::All();
        // The summary gives the advisor by name, but the settings store an unlockable, so the
        // staff table is searched to get from one to the other. The iterator is asserted before it
        // is dereferenced, because a name missing from the table would give the end of the list.
        const auto rewarded
            = std::find_if(roster.begin(), roster.end(), [&](const Staff* staff) { return staff->name == advisor; });
        ASSERT_NE(rewarded, roster.end());
        EXPECT_TRUE(settings.cloud.unlockables.Contains((*rewarded)->unlockable));
        EXPECT_TRUE(settings.cloud.unlockables.Contains(korvun::game::Unlockable::Khost));
        EXPECT_TRUE(settings.cloud.unlockables.Contains(korvun::game::Unlockable::Economist));
        // The settings are dropped before the second run changes the files, otherwise the last
        // check would see the win count of 1 loaded here.
        korvun::game::App::ForgetSharedSettings();
    }

    // A second win builds on the first: nothing already earned is earned again; only another advisor is new.
    const SimRun second
        = RunSim("--level " + FixtureLevel() + " --turns 40 --seed 3 --data-dir " + data.Path().string());
    const nlohmann::json again = nlohmann::json::parse(LastLine(second.output))["results"];
    EXPECT_EQ(again["achievements"], nlohmann::json::array()) << again.dump();
    // The first win unlocked three things, the second only one: the map and the governor are
    // already owned, and the advisor must be a different one from before.
    ASSERT_EQ(again["unlocked"].size(), 1u);
    EXPECT_NE(again["unlocked"][0], advisor);
    // The count goes from 1 to 2 only if the second run loaded the first one's settings and added
    // to them.
    EXPECT_EQ(SettingsIn(data.Path()).cloud.games_won, 2);
    korvun::game::App::ForgetSharedSettings();
}

TEST(KorvunSimTest, ADesktopGameEndsWithTheDesktopsChainOfMapGovernorAndGameModifiers)
{
    const test_support::TempFolder data("korvun-sim-desktop");
    const SimRun run = RunSim(
        "--level " + FixtureLevel() + " --turns 40 --seed 3 --layout desktop --data-dir " + data.Path().string());
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const nlohmann::json results = nlohmann::json::parse(LastLine(run.output))["results"];
    ASSERT_TRUE(results["win"].get<bool>()) << results.dump();
    // The advisor reward first, then the desktop chain; the phone's map-select popups never appear.
    ASSERT_EQ(results["unlocked"].size(), 4u) << results.dump();
    // Index 0 is the advisor, whose name is left open. The desktop chain has one entry more than
    // the default layout gives for the same level and seed, the cheats at the end.
    EXPECT_EQ(results["unlocked"][1], "KHOST");
    EXPECT_EQ(results["unlocked"][2], "ECONOMIST");
    EXPECT_EQ(results["unlocked"][3], "CHEATS");
    std::vector<std::string> texts;
    // Notices with other titles are left out, and the remaining texts are compared as a complete
    // list. A missing text, an extra one or a different order would each fail.
    for (const nlohmann::json& notice : results["notices"])
        if (notice["title"] == "New unlocks") texts.push_back(notice["text"].get<std::string>());
    EXPECT_EQ(texts,
        (std::vector<std::string> { "Congratulations, you have unlocked the Mountain Pass map.",
            "Congratulations, you have unlocked the Economist Governor.",
            "Congratulations, you have unlocked Cheats. These can be used on any beaten maps" }));
    // The unlock is also read back from the data folder, so a chain that was announced but not
    // stored would be noticed.
    EXPECT_TRUE(SettingsIn(data.Path()).cloud.unlockables.Contains(korvun::game::Unlockable::Cheats));
    korvun::game::App::ForgetSharedSettings();
}

} // namespace

namespace {

std::string FixtureScenario()
{
    return std::string(VESKO_SOURCE_DIR) + "/tests/fixtures/scenarios/Coastline";
}

TEST(KorvunSimTest, AGameOfACustomScenarioFolderSaysWhichScenarioRan)
{
    const SimRun run = RunSim("--scenario " + FixtureScenario() + " --level " + FixtureLevel() + " --turns 2");
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const std::string summary = LastLine(run.output);
    // The raw line is searched, so the three fields must appear in exactly this order. The folder
    // is given by its last name, "Coastline", and not by the whole path from the command line.
    EXPECT_NE(
        summary.find(R"("scenario":{"folder":"Coastline","title":"Coastline","official":false})"), std::string::npos)
        << summary;
    EXPECT_NE(summary.find("\"zones\":6"), std::string::npos) << summary;

    // The same level without a scenario is the counterpart: its scenario is null, and its funds
    // are the value that the scenario's funds must differ from.
    const SimRun plain = RunSim("--level " + FixtureLevel() + " --turns 2");
    EXPECT_NE(LastLine(plain.output).find("\"scenario\":null"), std::string::npos) << plain.output;
    // The scenario's civilian group sets the starting funds.
    const auto funds = [](const std::string& line) {
        // Access with at() throws when a key is missing, so a summary without funds fails the test
        // instead of comparing two empty values.
        return nlohmann::json::parse(line).at("region").at("dollar_currency").get<double>();
    };
    EXPECT_NE(funds(summary), funds(LastLine(plain.output)));
}

TEST(KorvunSimTest, AScenarioAskingForMorePiecesThanTheMapHoldsIsRefusedBeforeItsSetUpRuns)
{
    const test_support::TempFolder folder("korvun-sim-counts");
    struct Case {
        const char* region;
        const char* refusal;
    };
    // The fixture map has 6 zones, so each of these counts is far more than it can hold.
    // 2147483647 is the largest signed 32-bit number, where adding even 1 would overflow. The run
    // has to refuse such a count when it reads it, because carrying out the set-up would mean
    // placing that many pieces.
    const Case cases[] = {
        { R"({"num_forts_start":1000000})", "\"num_forts_start\" is 1000000, more than the 6 zones of the map" },
        { R"({"num_vips_start":2147483647})", "\"num_vips_start\" is 2147483647, more than the 6 zones of the map" },
        { R"({"initial_gov_zones":2147483647})", "\"initial_gov_zones\" is 2147483647" },
        { R"({"initial_rebel_zones":2147483647})", "\"initial_rebel_zones\" is 2147483647" },
        { R"({"num_tank_depos":2147483647})", "\"num_tank_depos\" is 2147483647" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.region);
        const std::filesystem::path scenario = folder.Path() / "Coastline";
        // Each case starts from a fresh copy of the fixture scenario. Without the removal, copying
        // onto files from the case before would fail, because the default is to report an existing
        // file as an error.
        std::filesystem::remove_all(scenario);
        std::filesystem::copy(FixtureScenario(), scenario, std::filesystem::copy_options::recursive);
        // The whole region file is replaced by the single count under test, so the refusal can
        // only be about that count.
        std::ofstream(scenario / "region.json", std::ios::binary) << c.region;
        const SimRun run = RunSim("--scenario " + scenario.string() + " --level " + FixtureLevel() + " --turns 2");
        EXPECT_EQ(run.exit_code, 2) << run.output;
        // The message must begin with the full path of the region file, so that whoever wrote the
        // scenario can tell which file to change.
        EXPECT_NE(run.output.find((scenario / "region.json").string() + ": " + c.refusal), std::string::npos)
            << run.output;
        EXPECT_EQ(run.output.find("{\"map\""), std::string::npos) << "no game runs";
    }
}

TEST(KorvunSimTest, AGameOfAnOfficialScenarioFromTheDataSaysWhichScenarioRan)
{
    const SimRun run = RunSim("--official-scenario AirDrop --map FLOODPLAINS --turns 1");
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const auto summary = nlohmann::json::parse(LastLine(run.output));
    // The folder carries the prefix of the official scenarios, while the title comes from the
    // scenario's data. The two are spelled differently, "AirDrop" and "Airdrop", so one cannot
    // pass for the other.
    EXPECT_EQ(summary.at("scenario").at("folder"), "officialscenarios/AirDrop");
    EXPECT_EQ(summary.at("scenario").at("title"), "Airdrop");
    EXPECT_EQ(summary.at("scenario").at("official"), true);
    EXPECT_EQ(summary.at("map"), "FLOODPLAINS");
}

TEST(KorvunSimTest, TheSummaryGivesTheDifficultyTheGameIsPlayedAt)
{
    // A copy of the fixture scenario that pins its games to Brutal (the scenario's own numbering is one higher).
    const test_support::TempFolder folder("korvun-sim-brutal");
    const std::filesystem::path brutal = folder.Path() / "Coastline";
    // Copying without the recursive option takes the files directly inside the folder and leaves
    // subfolders out. The fixture in the source tree stays unchanged, as only the copy is edited.
    std::filesystem::copy(FixtureScenario(), brutal);
    std::ofstream(brutal / "overview.json", std::ios::trunc) << R"({"opname":"Open Harbour","difficulty":3})";

    struct Case {
        std::string arguments;
        int difficulty;
    };
    // The summary counts from 0 for casual, and a game started without a choice is at 1. The
    // copied scenario says 3 in its own numbering, which is 2 here. The last case gets its 3 from
    // the official scenario itself, without any difficulty option.
    const Case cases[] = {
        { "--level " + FixtureLevel(), 1 },
        { "--level " + FixtureLevel() + " --difficulty casual", 0 },
        { "--scenario " + brutal.string() + " --level " + FixtureLevel(), 2 },
        { "--official-scenario UltraMegaBrutal --map FLOODPLAINS", 3 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const SimRun run = RunSim(c.arguments + " --turns 1");
        ASSERT_EQ(run.exit_code, 0) << run.output;
        EXPECT_EQ(nlohmann::json::parse(LastLine(run.output)).at("difficulty"), c.difficulty);
    }
}

TEST(KorvunSimTest, AScenarioThatCannotBeLoadedIsRefusedWithItsReason)
{
    struct Case {
        std::string arguments;
        std::string reason;
    };
    // The cases are a folder that does not exist, a file given in place of a folder, an official
    // name with no data behind it, and both kinds of scenario at once. For the unknown official
    // name the test looks for the path of the data that was tried.
    const Case cases[] = {
        { "--scenario /nonexistent/scenario/folder",
            "The scenario folder \"/nonexistent/scenario/folder\" does not exist." },
        { "--scenario " + FixtureScenario() + "/meta.json",
            "\"" + FixtureScenario() + "/meta.json\" is a file, not a scenario folder." },
        { "--official-scenario NoSuchScenario", "officialscenarios/NoSuchScenario/meta" },
        { "--scenario " + FixtureScenario() + " --official-scenario Other", "give one of them" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const SimRun run = RunSim(c.arguments + " --level " + FixtureLevel());
        EXPECT_EQ(run.exit_code, 2) << run.output;
        EXPECT_NE(run.output.find(c.reason), std::string::npos) << run.output;
    }
}

} // namespace

namespace {

TEST(KorvunSimTest, AnUnusableDataFolderStopsTheRunNamingTheFolderAndTheReason)
{
    const test_support::TempFolder root("korvun-sim-unusable");
    // An ordinary file stands where a folder is expected. It is used as the data folder itself and
    // as the parent of one, and neither can work because nothing can be created below a file.
    const std::filesystem::path blocker = root.Path() / "blocker";
    std::ofstream(blocker) << "a file, not a folder";
    for (const std::string& folder :
        { blocker.string(), (blocker / "vesko").string(), std::string("/dev/null"), std::string() }) {
        SCOPED_TRACE("'" + folder + "'");
        // The quotes around the folder matter for the last case: without them the empty name would
        // vanish from the command line, and --data-dir would have no value at all.
        const SimRun run = RunSim("--level " + FixtureLevel() + " --turns 2 --data-dir '" + folder + "'");
        EXPECT_EQ(run.exit_code, 1) << run.output;
        const std::string named = "korvun-sim: the data folder '" + folder + "' cannot be used: ";
        const size_t at = run.output.find(named);
        ASSERT_NE(at, std::string::npos) << run.output;
        // The character after the colon must not be a line break, since a message that ends there
        // would leave out the cause. The wording of the cause is left open, as it differs between
        // the four folders.
        EXPECT_NE(run.output.substr(at + named.size(), 1), "\n") << "a reason follows: " << run.output;
        EXPECT_EQ(run.output.find("\"turn\""), std::string::npos) << "no game ran: " << run.output;
    }
    // The blocking file must still hold its text. A run that made room for its folder by replacing
    // the file would destroy something that belongs to the user.
    EXPECT_EQ(eng::ReadFileText(blocker).Value(), "a file, not a folder");
}

/// What the system refuses to every user but the superuser.
bool RunsAsSuperuser()
{
    // The effective user is what the system checks on file access. Tests that depend on a refusal
    // skip themselves for user 0, who passes the permission checks.
    return geteuid() == 0;
}

TEST(KorvunSimTest, AReadOnlyDataFolderStopsTheRunInsteadOfReportingResultsItCannotKeep)
{
    if (RunsAsSuperuser()) GTEST_SKIP() << "the superuser writes into a read-only folder";
    const test_support::TempFolder data("korvun-sim-read-only");
    // With read and execute only, the folder can be listed and entered, but no file can be created
    // in it. That is the case where a game could be played to its end and its results then be
    // lost.
    std::filesystem::permissions(data.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const SimRun run = RunSim("--level " + FixtureLevel() + " --turns 40 --seed 3 --data-dir " + data.Path().string());
    // Write permission is given back right after the run and before any check, because files in a
    // folder without it cannot be removed when the folder is cleared away.
    std::filesystem::permissions(data.Path(), std::filesystem::perms::owner_all);
    EXPECT_EQ(run.exit_code, 1) << run.output;
    EXPECT_NE(run.output.find("the data folder '" + data.Path().string() + "' cannot be used: "), std::string::npos)
        << run.output;
    // The same level, turns and seed give a recorded win in a writable folder, so this text would
    // appear if the run went on regardless.
    EXPECT_EQ(run.output.find("\"recorded\":true"), std::string::npos) << run.output;
}

TEST(KorvunSimTest, AWonGameWhoseSettingsCannotBeWrittenSaysItsResultsWereNotRecordedAndWhy)
{
    // A folder where the settings file goes: there is nothing to read at the start, and no write lands at the end.
    const test_support::TempFolder data("korvun-sim-unwritable-settings");
    // A folder with the name of the settings file makes every write to that name fail, whichever
    // user runs the test, so this case needs no skip for the superuser.
    const std::filesystem::path in_the_way = data.Path() / "gamesettings.bin";
    std::filesystem::create_directory(in_the_way);
    const SimRun run = RunSim("--level " + FixtureLevel() + " --turns 40 --seed 3 --data-dir " + data.Path().string());
    // The run ends with 0 although nothing could be recorded: the data folder itself is usable and
    // the game was played. The failure is told in the results, by a false "recorded" and a reason
    // that names the path.
    EXPECT_EQ(run.exit_code, 0) << run.output;
    const nlohmann::json summary = nlohmann::json::parse(LastLine(run.output));
    ASSERT_TRUE(summary.contains("results")) << summary.dump();
    const nlohmann::json& results = summary["results"];
    EXPECT_TRUE(results["win"].get<bool>());
    EXPECT_FALSE(results["recorded"].get<bool>()) << results.dump();
    EXPECT_NE(results["not_recorded_because"].get<std::string>().find(in_the_way.string()), std::string::npos)
        << results.dump();
    EXPECT_TRUE(std::filesystem::is_empty(in_the_way)) << "nothing was written into what stood in the way";
}

TEST(KorvunSimTest, ASettingsFileThatCannotBeReadStopsTheRunAndStaysAsItWas)
{
    if (RunsAsSuperuser()) GTEST_SKIP() << "the superuser reads a file of mode 000; the settings tests cover it";
    const test_support::TempFolder data("korvun-sim-unreadable");
    // The first run is there to create a settings file with a win in it. The second uses the same
    // options, so the only difference it meets is that the file can no longer be read.
    const SimRun won = RunSim("--level " + FixtureLevel() + " --turns 40 --seed 3 --data-dir " + data.Path().string());
    ASSERT_EQ(won.exit_code, 0) << won.output;
    const std::filesystem::path file = data.Path() / "gamesettings.bin";
    // The content is kept before the permissions are taken away, so that it can be compared once
    // the second run is over.
    const std::string before = eng::ReadFileText(file).Value();
    std::filesystem::permissions(file, std::filesystem::perms::none);
    const SimRun run = RunSim("--level " + FixtureLevel() + " --turns 40 --seed 3 --data-dir " + data.Path().string());
    // Read permission has to come back before the comparison at the end, which would otherwise
    // fail to open the file as well.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(run.exit_code, 1) << run.output;
    EXPECT_NE(run.output.find("korvun-sim: The settings file '" + file.string() + "' exists but cannot be read"),
        std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("Permission denied"), std::string::npos) << run.output;
    // Starting with empty settings and saving them at the end would wipe out the earlier win. The
    // comparison of the whole content shows that the run stopped before it wrote anything.
    EXPECT_EQ(eng::ReadFileText(file).Value(), before) << "the won game's settings are kept";
}

nlohmann::json SummaryOf(const SimRun& run)
{
    // Parsing throws if the last line is not JSON, as after a refused run, so the exit code is to
    // be asserted before this is called.
    return nlohmann::json::parse(LastLine(run.output));
}

TEST(KorvunSimTest, PriorityOrdersSetAZonesPriorityOrSayWhyNot)
{
    // Three orders cover three outcomes: a priority that does not exist, one that exists but that
    // the zone does not need, and None, which is accepted. That leaves 1 done and 2 refused.
    const std::string path = OrdersFile("priorities",
        "{ \"orders\": ["
        " { \"turn\": 1, \"order\": \"priority\", \"zone\": \"Alpha\", \"priority\": \"Plumbing\" },"
        " { \"turn\": 1, \"order\": \"priority\", \"zone\": \"Alpha\", \"priority\": \"Security\" },"
        " { \"turn\": 2, \"order\": \"priority\", \"zone\": \"Bravo\", \"priority\": \"None\" } ] }");
    const SimRun run = RunSim("--level " + FixtureLevel() + " --turns 3 --seed 3 --orders " + path);
    std::filesystem::remove(path);
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const nlohmann::json summary = SummaryOf(run);
    const nlohmann::json& orders = summary.at("orders");
    EXPECT_EQ(orders.at("done"), 1) << orders;
    // Without the region's extra priorities no zone needs security.
    EXPECT_EQ(orders.at("refused"),
        nlohmann::json::array({ "turn 1 priority Plumbing in Alpha: no priority is named \"Plumbing\"",
            "turn 1 priority Security in Alpha: the zone has no need for Security" }))
        << orders;
    EXPECT_TRUE(summary.at("projects").is_object()) << summary;
}

TEST(KorvunSimTest, ASavedGameIsItsOwnDescriptionAndAskingForAnotherIsRefused)
{
    const test_support::TempFolder saves("korvun-sim-saves");
    const std::string save = (saves.Path() / "banker.vesko.save").string();
    const std::string level = "--level " + FixtureLevel();
    // The difficulty and the governor are given only when the game is made. The run that loads the
    // save leaves them out, so the values in its summary can come only from the save.
    const SimRun made = RunSim(level + " --difficulty 3 --governor BANKER --seed 5 --turns 2 --save " + save);
    ASSERT_EQ(made.exit_code, 0) << made.output;

    const SimRun resumed = RunSim(level + " --turns 3 --load " + save);
    ASSERT_EQ(resumed.exit_code, 0) << resumed.output;
    const nlohmann::json summary = SummaryOf(resumed);
    EXPECT_EQ(summary.at("difficulty"), 3);
    EXPECT_EQ(summary.at("governor"), "BANKER");
    // The save was made at turn 2, and --turns gives the turn to stop at, not a number of further
    // turns. The loaded game therefore plays one more turn and ends at 3.
    EXPECT_EQ(summary.at("turn"), 3);

    struct Case {
        std::string asked;
        std::string saved;
        std::string refused;
    };
    // Options that contradict the save are refused and not silently ignored. The message gives the
    // saved value and the asked one, and a difficulty given as a word appears as its number, so
    // casual is reported as 0.
    const Case cases[] = {
        { "--difficulty 1", "is played at difficulty 3", "not at --difficulty 1" },
        { "--difficulty casual", "is played at difficulty 3", "not at --difficulty 0" },
        { "--governor GENERAL", "with the governor BANKER", "not with --governor GENERAL" },
        { "--map KHOST", "is on the map FLOODPLAINS", "not on KHOST" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        const SimRun run = RunSim(level + " --turns 3 --load " + save + " " + c.asked);
        EXPECT_EQ(run.exit_code, 2) << run.output;
        EXPECT_NE(run.output.find(c.saved), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.refused), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("{\"map\""), std::string::npos);
    }
}

/// Every piece of the map by zone, as the summary lists them.
std::map<std::string, std::vector<std::string>> Pieces(const nlohmann::json& summary)
{
    // Zones are sorted by name in this map, so two summaries compare equal whatever order they
    // list their zones in. Within a zone the order of the pieces still counts, and a piece that is
    // there twice shows up as a difference.
    std::map<std::string, std::vector<std::string>> pieces;
    for (const auto& [zone, names] : summary.at("pieces").items())
        pieces[zone] = names.get<std::vector<std::string>>();
    return pieces;
}

TEST(KorvunSimTest, AGameLoadedFromASaveHoldsEachSavedPieceOnce)
{
    const test_support::TempFolder saves("korvun-sim-saves");
    const std::string first = (saves.Path() / "embassy.vesko.save").string();
    const std::string second = (saves.Path() / "embassy-again.vesko.save").string();
    const std::string scenario = "--official-scenario EmbassyEvacuation --turns 10";
    // The save is made when the run stops at turn 10, and the loading runs are also told to stop
    // at 10. No turn passes after loading, so the pieces and the hash can be compared directly.
    const SimRun made = RunSim(scenario + " --seed 2 --save " + first);
    ASSERT_EQ(made.exit_code, 0) << made.output;
    const nlohmann::json atSave = SummaryOf(made);
    int headquarters = 0;
    for (const auto& [zone, names] : Pieces(atSave))
        headquarters += static_cast<int>(std::count(names.begin(), names.end(), "Headquarter"));
    // The count is asserted before anything is loaded. If the first game had no headquarters or
    // two, the later comparisons would only show that the mistake was kept.
    ASSERT_EQ(headquarters, 1) << atSave.at("pieces").dump();

    // Loaded, saved again and loaded again: the same pieces each time, and the same world.
    const SimRun loaded = RunSim(scenario + " --load " + first + " --save " + second);
    ASSERT_EQ(loaded.exit_code, 0) << loaded.output;
    EXPECT_EQ(Pieces(SummaryOf(loaded)), Pieces(atSave));
    EXPECT_EQ(SummaryOf(loaded).at("hash"), atSave.at("hash"));
    const SimRun again = RunSim(scenario + " --load " + second);
    ASSERT_EQ(again.exit_code, 0) << again.output;
    EXPECT_EQ(Pieces(SummaryOf(again)), Pieces(atSave));
    EXPECT_EQ(SummaryOf(again).at("hash"), atSave.at("hash"));

    // The same save is loaded without naming its scenario. That is refused with 2, so a saved
    // scenario game has to be given its scenario again each time it is loaded.
    const SimRun without = RunSim("--turns 10 --load " + first);
    EXPECT_EQ(without.exit_code, 2) << without.output;
    EXPECT_NE(without.output.find("was played in the scenario"), std::string::npos) << without.output;
}

} // namespace

namespace {

TEST(KorvunSimTest, BoughtInitiativesCostTheirPriceRaiseInflationAndRefusalsSayWhy)
{
    // Seven orders are given, of which three can be bought. The other four each meet a different
    // refusal: padlocked, unknown in this game, prerequisites missing, and already applied. The
    // water expansion comes on turn 3, after the water supplies of turn 1.
    const std::string orders = OrdersFile("buy", R"({ "orders": [
        { "turn": 1, "order": "buy", "initiative": "water_supplies" },
        { "turn": 1, "order": "buy", "initiative": "district_representatives" },
        { "turn": 2, "order": "buy", "initiative": "deploy_us_soldiers_1" },
        { "turn": 2, "order": "buy", "initiative": "roads_of_gold" },
        { "turn": 2, "order": "buy", "initiative": "highways_2" },
        { "turn": 2, "order": "buy", "initiative": "water_supplies" },
        { "turn": 3, "order": "buy", "initiative": "water_expansion" } ] })");
    const SimRun run = RunSim("--map FLOODPLAINS --turns 4 --seed 5 --orders " + orders);
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const nlohmann::json summary = nlohmann::json::parse(LastLine(run.output));
    EXPECT_EQ(summary["initiatives"],
        nlohmann::json::array({ "water_supplies", "district_representatives", "water_expansion" }));
    // The 3 orders done and the 4 refusals below account for all seven orders, so none is left
    // waiting or dropped without a word.
    EXPECT_EQ(summary["orders"]["done"], 3);
    EXPECT_EQ(summary["orders"]["refused"],
        nlohmann::json::array({ "turn 2 buy deploy_us_soldiers_1: the initiative is padlocked",
            "turn 2 buy roads_of_gold: no initiative \"roads_of_gold\" in this game",
            "turn 2 buy highways_2: the initiative's prerequisites are not applied",
            "turn 2 buy water_supplies: the initiative is already applied" }));
    EXPECT_GT(summary["inflation"]["civ_temp_inflation"].get<double>(), 0.0);
    EXPECT_GT(summary["inflation"]["gov_temp_inflation"].get<double>(), 0.0);
    // The one military initiative asked for was refused, so this tab must show no inflation. A
    // refused order leaves no trace in the prices.
    EXPECT_EQ(summary["inflation"]["mil_temp_inflation"].get<double>(), 0.0);
    EXPECT_GT(summary["inflation"]["civ_base_inflation"].get<double>(), 0.0) << "the second civilian purchase";
    // The same game without purchases keeps the money the three prices took: their sheet costs and the small
    // share of inflation the later two carry.
    const SimRun idle = RunSim("--map FLOODPLAINS --turns 4 --seed 5");
    ASSERT_EQ(idle.exit_code, 0) << idle.output;
    const nlohmann::json quiet = nlohmann::json::parse(LastLine(idle.output));
    EXPECT_EQ(quiet["initiatives"], nlohmann::json::array());
    const double spent
        = quiet["region"]["dollar_currency"].get<double>() - summary["region"]["dollar_currency"].get<double>();
    // The three prices add up to 15, and up to 2 more is allowed for inflation, so the difference
    // has to lie between 15 and 17. A price charged twice would add at least 4 and break the upper
    // limit.
    EXPECT_GE(spent, 4.0 + 4.0 + 7.0);
    EXPECT_LE(spent, 4.0 + 4.0 + 7.0 + 2.0);
}

TEST(KorvunSimTest, AnUnaffordableInitiativeIsRefusedWithItsPriceAndTheMoney)
{
    std::string list;
    // All nine are ordered on the first turn, together more than the opening funds can pay for.
    // Which of them is the first to fail is left open, so the test does not depend on single
    // prices.
    for (const char* ident : { "highways_1", "main_roads_1", "dirt_roads_1", "telecoms_1", "electricity_1",
             "school_supplies", "core_health_care", "basic_sanitation", "main_roads_2" })
        list += std::string(list.empty() ? "" : ",") + R"({ "turn": 1, "order": "buy", "initiative": ")" + ident
            + "\" }";
    const SimRun run = RunSim(
        "--map FLOODPLAINS --turns 2 --seed 5 --orders " + OrdersFile("poor", "{ \"orders\": [" + list + "] }"));
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const nlohmann::json summary = nlohmann::json::parse(LastLine(run.output));
    // One refusal that speaks of the money is enough. Others may be refused for different reasons,
    // such as a missing prerequisite.
    bool unaffordable = false;
    for (const auto& refusal : summary["orders"]["refused"])
        unaffordable = unaffordable || refusal.get<std::string>().find(" and the money is ") != std::string::npos;
    EXPECT_TRUE(unaffordable) << summary["orders"];
}

/// The summaries of a game saved when its run ends at `savedAt`, and of that save loaded and run to `turns`;
/// a null summary for a run that failed, with its output reported.
std::pair<nlohmann::json, nlohmann::json> SavedThenLoaded(
    const std::string& game, int savedAt, int turns, const std::string& save)
{
    const auto summary = [](const SimRun& run) {
        if (run.exit_code == 0) return nlohmann::json::parse(LastLine(run.output));
        // The failure is recorded without leaving the test, since a helper that returns a value
        // cannot use the asserting macros. The null returned below is what the caller has to check
        // for before it reads anything.
        ADD_FAILURE() << run.output;
        return nlohmann::json();
    };
    // The first run has to finish before the second starts, because it writes the file that the
    // second loads. The second gets the same game options again, an orders file included.
    const nlohmann::json first = summary(RunSim(game + " --turns " + std::to_string(savedAt) + " --save " + save));
    return { first, summary(RunSim(game + " --turns " + std::to_string(turns) + " --load " + save)) };
}

/// The summary's record of one saved chapter; null when the game saved none of that name.
nlohmann::json Chapter(const nlohmann::json& summary, const std::string& name)
{
    // The chapters are a list and not an object with names as keys, so they are searched one by
    // one and the first with the name is returned.
    for (const auto& chapter : summary["chapters"])
        if (chapter["name"] == name) return chapter;
    return nlohmann::json();
}

TEST(KorvunSimTest, ASavedGameKeepsItsCardAndGoesOnWithTheSameInitiatives)
{
    const test_support::TempFolder folder("korvun-sim-card");
    const std::string save = (folder.Path() / "card.sav").string();
    const std::string orders = OrdersFile("card", R"({ "orders": [
        { "turn": 1, "order": "buy", "initiative": "water_supplies" },
        { "turn": 2, "order": "buy", "initiative": "anti-corruption_1" } ] })");
    // The game is saved at turn 3, after both purchases, and the loaded one runs on to turn 5. The
    // saved card has to be the same after two more turns.
    const auto [before, after] = SavedThenLoaded("--map FLOODPLAINS --seed 7 --orders " + orders, 3, 5, save);
    ASSERT_FALSE(before.is_null() || after.is_null());
    EXPECT_EQ(after["initiatives"], nlohmann::json::array({ "water_supplies", "anti-corruption_1" }));
    // Two null chapters would compare equal, so the chapter must be shown to exist before the
    // comparison means anything.
    ASSERT_FALSE(Chapter(before, "TechCard").is_null());
    EXPECT_EQ(Chapter(after, "TechCard"), Chapter(before, "TechCard")) << "nothing was bought after the save";
}

/// A civilian, a government and a military initiative bought on the first three turns of a FloodPlains game.
std::string ThreeTabsOrders()
{
    // Each call writes the same file with the same text, so the tests that use it do not get in
    // each other's way. The three initiatives come one turn apart, which the inflation test relies
    // on.
    return OrdersFile("three-tabs", R"({ "orders": [
        { "turn": 1, "order": "buy", "initiative": "water_supplies" },
        { "turn": 2, "order": "buy", "initiative": "district_representatives" },
        { "turn": 3, "order": "buy", "initiative": "local_militia" } ] })");
}

TEST(KorvunSimTest, InitiativesOfEachTabCostTheirPriceAndTheirInflationDecaysTurnByTurn)
{
    const SimRun run = RunSim("--map FLOODPLAINS --turns 4 --seed 5 --orders " + ThreeTabsOrders());
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const nlohmann::json summary = nlohmann::json::parse(LastLine(run.output));
    EXPECT_EQ(summary["initiatives"],
        nlohmann::json::array({ "water_supplies", "district_representatives", "local_militia" }));
    // Each first purchase of a tab raises that tab's inflation alike; the earlier ones have decayed for longer.
    const nlohmann::json& inflation = summary["inflation"];
    EXPECT_GT(inflation["civ_temp_inflation"].get<double>(), 0.0);
    // The purchases were made on turns 1, 2 and 3, and the summary is taken at turn 4. The
    // civilian inflation has had the longest time to fall and the military the shortest, so the
    // values must rise in that order.
    EXPECT_LT(inflation["civ_temp_inflation"].get<double>(), inflation["gov_temp_inflation"].get<double>());
    EXPECT_LT(inflation["gov_temp_inflation"].get<double>(), inflation["mil_temp_inflation"].get<double>());
    // No project finishes this early: each takes three turns at least.
    for (const auto& [zone, counted] : summary["projects"].items())
        EXPECT_EQ(counted["completed"], 0) << zone;

    const SimRun idle = RunSim("--map FLOODPLAINS --turns 4 --seed 5");
    ASSERT_EQ(idle.exit_code, 0) << idle.output;
    const nlohmann::json quiet = nlohmann::json::parse(LastLine(idle.output));
    const double spent
        = quiet["region"]["dollar_currency"].get<double>() - summary["region"]["dollar_currency"].get<double>();
    // Three sheet prices of 4, the later two with the small share of the inflation before them.
    EXPECT_GE(spent, 4.0 * 3);
    // Three prices of 4 make 12, and inflation may add up to 2, so between 12 and 14 has to be
    // missing compared with the game without purchases.
    EXPECT_LE(spent, 4.0 * 3 + 2.0);
}

TEST(KorvunSimTest, BoughtInitiativesPutBuildersToWorkOnProjectsThatChangeTheirZones)
{
    const SimRun run = RunSim("--map FLOODPLAINS --turns 12 --seed 5 --orders " + ThreeTabsOrders());
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const nlohmann::json summary = nlohmann::json::parse(LastLine(run.output));
    // One rural, one generic and one remote builder joined the pools: each is free or at work.
    const std::vector<std::pair<std::string, int>> added { { "Rural", 1 }, { "Remote", 1 }, { "Urban", 0 },
        { "Generic", 1 } };
    // Whether a builder is busy at turn 12 depends on the course of the game, so the free and the
    // working ones are added up. Urban must stay at 0, which shows that builders join only the
    // pools that the bought initiatives serve.
    for (const auto& [kind, count] : added)
        EXPECT_EQ(summary["builders"][kind]["free"].get<int>() + summary["builders"][kind]["working"].get<int>(), count)
            << kind;

    std::map<std::string, const korvun::game::projects::ZoneAction*> catalogue;
    // The catalogue keeps pointers to the projects in these sheets, so the sheets have to stay
    // alive and unchanged for as long as the catalogue is used.
    const korvun::game::projects::test::PackagedSheetsAgreement sheets;
    for (const korvun::game::projects::ZoneAction& project : sheets.projects)
        catalogue[project.ident] = &project;
    const std::set<std::string> bought { "water_supplies", "district_representatives", "local_militia" };
    int completed = 0;
    for (const auto& [zone, record] : summary["projects"].items()) {
        SCOPED_TRACE(zone);
        completed += record["completed"].get<int>();
        double support = 0, security = 0, intel = 0;
        for (const auto& ident : record["built"]) {
            const auto found = catalogue.find(ident.get<std::string>());
            // The end of the map must not be dereferenced, so a project that the sheets do not
            // know stops the test here and is named.
            ASSERT_NE(found, catalogue.end()) << ident;
            EXPECT_TRUE(bought.count(found->second->parent_tech)) << ident << " belongs to an initiative not bought";
            // The effects of all projects built in the zone are added up from the sheets and then
            // compared with what the game reports for that zone. A zone with nothing built has
            // sums of 0.
            support += found->second->local_gov_perception_change;
            security += found->second->police_mod_on_security_change;
            intel += found->second->local_new_intel_rating_change;
        }
        // Only projects move a zone's police share; support and intel have other sources too.
        EXPECT_NEAR(record["security"].get<double>(), security, 1e-5);
        // The sum is a lower limit here, as other sources can only add to it in this check. The
        // small allowance absorbs rounding, because the game's figures and the sheet's are added
        // up separately.
        EXPECT_GE(record["support"].get<double>(), support - 1e-5);
        EXPECT_GE(record["intel"].get<double>(), intel - 1e-5);
    }
    EXPECT_GE(completed, 3) << summary["projects"];
}

TEST(KorvunSimTest, ASavedGameKeepsTheCardAndTheZoneProjectsUnderWay)
{
    const test_support::TempFolder folder("korvun-sim-projects");
    const std::string save = (folder.Path() / "projects.sav").string();
    const std::string orders = ThreeTabsOrders();
    // Loaded and summed up before any turn runs.
    const auto [before, after] = SavedThenLoaded("--map FLOODPLAINS --seed 5 --orders " + orders, 7, 7, save);
    ASSERT_FALSE(before.is_null() || after.is_null());
    for (const char* name : { "TechCard", "ZoneActions" }) {
        ASSERT_FALSE(Chapter(before, name).is_null()) << name;
        EXPECT_EQ(Chapter(after, name), Chapter(before, name)) << name;
    }
    int working = 0;
    for (const auto& [kind, pool] : before["builders"].items())
        working += pool["working"].get<int>();
    // A save without any builder at work would make the comparisons below pass without testing
    // projects under way, so at least one is required.
    EXPECT_GT(working, 0) << "the save should hold projects under way";
    EXPECT_EQ(after["builders"], before["builders"]);
    // The started and completed counts are each run's own; what stands and is under way is the game's.
    ASSERT_EQ(after["projects"].size(), before["projects"].size());
    for (const auto& [zone, record] : before["projects"].items())
        for (const char* kept : { "building", "built", "support", "security", "intel", "roads" })
            EXPECT_EQ(after["projects"][zone][kept], record[kept]) << zone << " " << kept;
}

} // namespace

TEST(KorvunSimTest, AFinishedOrForfeitedGameHandsItsResultToTheMenusAfterItsUnlocks)
{
    const test_support::TempFolder data("korvun-sim-exit");
    // Two orders to forfeit are given for the same turn. The first ends the game, and the second
    // has to be refused because the end is already under way.
    const std::string forfeit = OrdersFile("forfeit",
        "{ \"orders\": [ { \"turn\": 1, \"order\": \"forfeit\" }, { \"turn\": 1, \"order\": "
        "\"forfeit\" } ] }");
    struct Case {
        const char* name;
        std::string options;
        bool win;
        const char* reason;
    };
    const std::vector<Case> cases {
        { "won", "", true, "None" },
        { "forfeited", " --orders " + forfeit, false, "CampaignForfeit" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases use one data folder and the won game comes first, so the forfeited one starts
        // with those unlocks already stored. The checks therefore compare with each run's own list
        // of unlocks and not with fixed numbers.
        const SimRun run = RunSim(
            "--level " + FixtureLevel() + " --turns 40 --seed 3 --data-dir " + data.Path().string() + c.options);
        ASSERT_EQ(run.exit_code, 0) << run.output;
        const nlohmann::json summary = nlohmann::json::parse(LastLine(run.output));
        EXPECT_EQ(summary["result"], c.win ? "won" : "lost");
        ASSERT_TRUE(summary.contains("exit")) << summary.dump();
        const nlohmann::json& exit = summary["exit"];
        // The last record is read further down, and taking the last element of an empty list is
        // not allowed, so an empty list stops the test here.
        ASSERT_FALSE(exit.empty()) << summary.dump();
        // The unlocks' records first (an item or an advisor for each the results list, and their popups), then
        // the result.
        const auto counted = [&](const char* field) {
            return std::count_if(exit.begin(), exit.end(), [&](const nlohmann::json& r) { return r.contains(field); });
        };
        EXPECT_EQ(static_cast<size_t>(counted("unlockable") + counted("staff")), summary["results"]["unlocked"].size())
            << exit.dump();
        // Unlocked items, advisors, popups and the one result must add up to the whole list. With
        // 3 unlocks and 2 popups, for example, it would hold 6 records. A record of some other
        // kind makes the sum too small.
        EXPECT_EQ(static_cast<size_t>(counted("unlockable") + counted("staff") + counted("popup") + 1), exit.size())
            << exit.dump();
        // The result has to be the last record, so the menus get the unlocks and their popups
        // before it. The count of scores below makes sure that it is the only one.
        const nlohmann::json& result = exit.back();
        EXPECT_EQ(result["command"], "DoNothing");
        EXPECT_EQ(result["score"]["win"], c.win);
        EXPECT_EQ(result["score"]["reason"], c.reason);
        EXPECT_EQ(counted("score"), 1);
        // The reason is spelled the same in the summary and in the exit record. A won game has
        // "None" in its exit record.
        if (!c.win) {
            EXPECT_EQ(summary["reason"], "CampaignForfeit");
            EXPECT_EQ(
                summary["orders"]["refused"], nlohmann::json::array({ "turn 1 forfeit: the game is already ending" }))
                << summary["orders"].dump();
        }
    }
    std::filesystem::remove(forfeit);
}

namespace {

TEST(KorvunSimTest, TheSummaryHoldsTheRegionsHistorySampledEveryFifthTurn)
{
    // Twelve turns are enough for samples at turns 5 and 10 and too few for one at 15, so the end
    // of the series is checked as well.
    const SimRun run = RunSim("--map FLOODPLAINS --turns 12 --seed 4");
    ASSERT_EQ(run.exit_code, 0) << LastLine(run.output);
    const nlohmann::json summary = nlohmann::json::parse(LastLine(run.output));
    ASSERT_TRUE(summary.contains("statistics")) << LastLine(run.output);
    const nlohmann::json& statistics = summary["statistics"];
    EXPECT_EQ(statistics.size(), 17u);
    for (const char* field : { "corruption", "reputation", "money", "populationGov", "activeFighters" }) {
        SCOPED_TRACE(field);
        ASSERT_TRUE(statistics.contains(field));
        std::vector<float> turns;
        for (const nlohmann::json& point : statistics[field]["points"])
            turns.push_back(point[0].get<float>());
        // Each point holds the turn first and the value second. The series starts with two points
        // at turn 0, followed by one for every fifth turn reached.
        EXPECT_EQ(turns, (std::vector<float> { 0, 0, 5, 10 }));
    }
    const nlohmann::json& money = statistics["money"]["points"];
    EXPECT_GT(money[0][1].get<float>(), 0.0f) << "the opening funds, as money, not as a share of the range";
    // The upper end of the range belongs to the series as a whole, so it is stored beside the
    // points and not within them.
    EXPECT_EQ(statistics["reputation"]["max"].get<float>(), 100.0f);
}

} // namespace
