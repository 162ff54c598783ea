/*
 * Runs the korvun-sim command with argument strings and judges it from outside, by its exit code,
 * its printed output and the JSON summary on its last line. The first tests cover the plain frame
 * counter; the rest play games on the fixture level or on official maps, with orders, scenarios or
 * neither. In these cases exit code 2 goes with refused arguments, orders files and scenarios, 1
 * with a level or save file that cannot be used, and 0 with a run that gave its result. Refusals
 * are looked for in the whole output, as such a run prints no summary. Tests that need files of
 * their own write them first, hand the path to the run and compare the answer with that same path.
 */
#include "tests/apps/korvun-sim/KorvunSimSteps.h"

#include <gtest/gtest.h>

namespace {

using korvun::sim::test::FixtureLevel;
using korvun::sim::test::LastLine;
using korvun::sim::test::OrdersFile;
using korvun::sim::test::RunSim;
using korvun::sim::test::SimRun;

// Compares the whole output, not just its last line, so a frames-only run may print nothing
// besides its one line of result.
TEST(KorvunSimTest, RunsTheFramesAskedForAndSummarisesThem)
{
    // The seconds are the frames at sixty a second: 120 / 60 gives 2.000 and 3 / 60 gives 0.050.
    // Zero frames is a valid request that succeeds, and both the spaced and the "=" spelling of an
    // option are covered.
    const std::pair<const char*, const char*> cases[] = {
        { "--frames 120", "korvun-sim: ran 120 frames, 2.000 simulated seconds\n" },
        { "--frames=3", "korvun-sim: ran 3 frames, 0.050 simulated seconds\n" },
        { "--frames 0", "korvun-sim: ran 0 frames, 0.000 simulated seconds\n" },
    };
    for (auto [arguments, summary] : cases) {
        SCOPED_TRACE(arguments);
        SimRun run = RunSim(arguments);
        EXPECT_EQ(run.exit_code, 0);
        EXPECT_EQ(run.output, summary);
    }
}

// A command line that is not understood as a whole runs nothing: it exits with 2 and shows the
// usage, while asking for the usage with --help is a success and exits with 0.
TEST(KorvunSimTest, RefusesWhatItDoesNotUnderstandWithUsage)
{
    // Covers no arguments, a missing, negative or half-numeric value, an option given twice and a
    // stray word. "--turns 3" is refused because turns need a game to run in, and no map or level
    // is named.
    const char* refused[]
        = { "", "--frames", "--frames -1", "--frames 12x", "--frames 1 --frames 2", "--turns 3", "--frames 5 extra" };
    for (const char* arguments : refused) {
        SCOPED_TRACE(arguments);
        SimRun run = RunSim(arguments);
        EXPECT_EQ(run.exit_code, 2);
        EXPECT_NE(run.output.find("usage: korvun-sim --frames N"), std::string::npos);
        // "ran " opens the result of a frame run, so its absence shows that "--frames 5 extra" did
        // not run its five frames before complaining.
        EXPECT_EQ(run.output.find("ran "), std::string::npos);
    }
    SimRun help = RunSim("--help");
    EXPECT_EQ(help.exit_code, 0);
    // A reverse search limited to position 0 can only match at the start, so this demands that the
    // help text opens with the usage line; the refusals above may print their reason ahead of it.
    EXPECT_EQ(help.output.rfind("usage: korvun-sim", 0), 0u);
}

// Reads the summary as text rather than parsed JSON, so the order of its keys and the absence of
// spaces are part of what is checked.
TEST(KorvunSimTest, RunsAGameOnALevelForTheTurnsAskedForAndSummarisesItAsJson)
{
    struct Case {
        const char* arguments;
        const char* turn;
        const char* governor;
    };
    // Zero turns still gives a summary, of the world before a turn has run. Difficulty is taken by
    // name or by number, a governor typed in lower case is reported in capitals, and a run that
    // names none is played with CIVILSERVANT.
    const Case cases[] = {
        { "--turns 5 --seed 11", "\"turn\":5", "\"governor\":\"CIVILSERVANT\"" },
        { "--turns 0 --difficulty brutal --governor economist", "\"turn\":0", "\"governor\":\"ECONOMIST\"" },
        { "--turns=6 --difficulty=3 --seed=4", "\"turn\":6", "\"governor\":\"CIVILSERVANT\"" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const SimRun run = RunSim("--level " + FixtureLevel() + " " + c.arguments);
        EXPECT_EQ(run.exit_code, 0) << run.output;
        const std::string summary = LastLine(run.output);
        EXPECT_EQ(summary.rfind("{\"map\":\"", 0), 0u) << summary;
        // Either the game reached the turn asked for and runs on, or it ended before with its reason.
        const bool ran_on = summary.find(c.turn) != std::string::npos
            && summary.find("\"result\":\"running\",\"reason\":\"\"") != std::string::npos;
        // An ended game must give a reason as well as a result: "won" or "lost" beside an empty
        // reason satisfies neither this nor the condition above, and the case fails.
        const bool ended = (summary.find("\"result\":\"won\"") != std::string::npos
                               || summary.find("\"result\":\"lost\"") != std::string::npos)
            && summary.find("\"reason\":\"\"") == std::string::npos;
        EXPECT_TRUE(ran_on || ended) << summary;
        EXPECT_NE(summary.find(c.governor), std::string::npos) << summary;
        EXPECT_NE(summary.find("\"zones\":6"), std::string::npos) << summary;
        EXPECT_NE(summary.find("\"total_population\":"), std::string::npos) << summary;
    }
}

// Asks for 40 turns and expects the summary to stand at turn 8, so the turns asked for are an
// upper limit and not a promise. Two seeds far apart show that this ending does not hang on one
// lucky draw.
TEST(KorvunSimTest, AnEndedGameStopsAndReportsItsResultAndReason)
{
    // Every fixture zone is stable from the second turn: the win counted on turn 2 ends the game five turns on,
    // and the clock stands still from then on.
    for (const char* seed : { "1", "99" }) {
        SCOPED_TRACE(seed);
        const SimRun run = RunSim("--level " + FixtureLevel() + " --turns 40 --seed " + seed);
        EXPECT_EQ(run.exit_code, 0) << run.output;
        const std::string summary = LastLine(run.output);
        // Turn, result and reason are matched as one run of text, which ties the three values
        // together and also fixes their order in the summary.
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
    // The soldiers' orders keep the region contested; without them the game could be decided long
    // before turn 700 and would say nothing about long runs.
    const std::string orders
        = (std::filesystem::path(VESKO_SOURCE_DIR) / "tests/fixtures/world/orders/FloodPlainsSoldiers.json").string();
    const SimRun run = RunSim("--map FLOODPLAINS --seed 9 --turns 700 --orders " + orders);
    EXPECT_EQ(run.exit_code, 0) << run.output;
    const nlohmann::json summary = nlohmann::json::parse(LastLine(run.output));
    const int turn = summary.at("turn").get<int>();
    // A game still running must have reached exactly the turn asked for. One that stopped at turn
    // 497 as "running" fails here because 497 is not 700; judged by the second branch's limit of
    // 400 alone it would have passed.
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
    // Adds the zones up in 64 bits, the type the region's own total is read as, so the two sides
    // compare without narrowing.
    int64_t insurgents = 0;
    for (const auto& [zone, persons] : summary.at("insurgents").items()) {
        int64_t inZone = 0;
        // A zone's insurgents are split into three groups. One group may be zero, but none may be
        // negative, since a negative group could hide behind a larger one in the sum.
        for (const char* group : { "present", "hiding", "travelling" }) {
            EXPECT_GE(persons.at(group).get<int64_t>(), 0) << zone << " " << group;
            inZone += persons.at(group).get<int64_t>();
        }
        // An empty zone has no entry, so a listed zone whose three groups add up to zero is an
        // error in the summary.
        EXPECT_GT(inZone, 0) << zone;
        insurgents += inZone;
    }
    EXPECT_EQ(insurgents, summary.at("region").at("total_rebels").get<int64_t>());
    // Unlike the insurgents, the army has one plain number for each zone, and here too a listed
    // zone must hold someone.
    for (const auto& [zone, persons] : summary.at("army").items())
        EXPECT_GT(persons.get<int64_t>(), 0) << zone;
}

// Without the game's own services every text asked the base services for the language and was told, in
// about 900 error lines a run, that nothing answered.
TEST(KorvunSimTest, AGameRunsWithTheGamesOwnServices)
{
    const SimRun run = RunSim("--level " + FixtureLevel() + " --turns 8 --seed 3");
    EXPECT_EQ(run.exit_code, 0) << LastLine(run.output);
    // Searches the whole output, as such messages come in the log ahead of the summary. A failure
    // prints only the first 2000 characters, enough to show the message without flooding the
    // report.
    EXPECT_EQ(run.output.find("is not implemented yet"), std::string::npos) << run.output.substr(0, 2000);
}

// Compares the complete summary lines of two separate processes, so a difference in a single field
// fails, and not only one in the hash.
TEST(KorvunSimTest, TheSameSeedReplaysTheSameGame)
{
    const SimRun first = RunSim("--level " + FixtureLevel() + " --turns 8 --seed 99");
    const SimRun second = RunSim("--level " + FixtureLevel() + " --turns 8 --seed 99");
    ASSERT_EQ(first.exit_code, 0);
    EXPECT_EQ(LastLine(first.output), LastLine(second.output));
    // The summary's hash fingerprints the whole saved world, so equal lines mean equal worlds.
    const std::string summary = LastLine(first.output);
    // The searched text "hash":" with its quotes is 8 characters long, so hash + 8 is the first
    // digit. Taking 17 characters covers 16 digits and the closing quote: the first character that
    // is no hex digit must be at index 16 and must be that quote. A shorter hash puts the quote
    // earlier, a longer one puts a digit in its place.
    const size_t hash = summary.find("\"hash\":\"");
    ASSERT_NE(hash, std::string::npos) << summary;
    const std::string digits = summary.substr(hash + 8, 17);
    EXPECT_EQ(digits.find_first_not_of("0123456789abcdef"), 16u) << summary;
    EXPECT_EQ(digits.back(), '"') << summary;
}

// Each refusal must give its own reason after the program's name and print no summary, so a script
// reading the last line cannot take a refused run for a game.
TEST(KorvunSimTest, GamesThatCannotStartAreRefusedWithTheirReason)
{
    struct Case {
        std::string arguments;
        int exit_code;
        std::string reason;
    };
    // The code tells two kinds of refusal apart: 2 where the arguments themselves are wrong, 1
    // where they are well formed but the level or save file they name cannot be used. The seed
    // 2147483648 is one more than a signed 32-bit number holds. The turns 9223372036854775807
    // still fit in 64 bits and are refused only for lying past the last reachable turn.
    // --layout=desktop and --layout phone count as the same option given twice.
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
        EXPECT_NE(run.output.find(std::string("korvun-sim: ") + c.reason), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("{\"map\""), std::string::npos);
    }
}

/// An official map is played from the packaged data folder; one whose level scene is not there is refused naming
/// the file, before any game starts.
TEST(KorvunSimTest, AnOfficialMapWhoseLevelIsNotPackagedIsRefusedNamingTheFile)
{
    // An empty folder as VESKO_DATA_ROOT leaves the official map without its scene. KHOST is still
    // a known map, so the run exits with 1 for the missing file and not with 2 as for the unknown
    // ATLANTIS.
    const test_support::TempFolder packaged("korvun-sim-packaged");
    const SimRun run = RunSim("--map KHOST --turns 1", {}, "VESKO_DATA_ROOT='" + packaged.Path().string() + "'");
    EXPECT_EQ(run.exit_code, 1) << run.output;
    // The refusal names the full path under the given root, which also proves that the variable
    // was followed and not some other data folder.
    EXPECT_NE(run.output.find("korvun-sim: level file \"" + (packaged.Path() / "levels/Khost2d.json").string()
                  + "\" does not exist"),
        std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("{\"map\""), std::string::npos);
}

// The asked zone overrides the map's own headquarters zone, Echo on the fixture level. A zone the
// level lacks is refused; the run does not fall back to Echo.
TEST(KorvunSimTest, TheHeadquartersStandsInTheAskedZoneOrTheRunIsRefused)
{
    struct Case {
        const char* hq;
        int exit_code;
        const char* expect;
    };
    const Case cases[] = {
        { "", 0, "\"headquarters\":\"Echo\"" }, // the map's own headquarters zone
        { "Charlie", 0, "\"headquarters\":\"Charlie\"" },
        { "Alpha", 0, "\"headquarters\":\"Alpha\"" },
        { "Nowhere", 2, "the level has no zone \"Nowhere\"" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hq);
        // An empty name stands for leaving the option out altogether: passing "--hq" with an empty
        // value would be refused for needing one, and the map's own choice would go untested.
        const std::string hq = *c.hq != '\0' ? std::string(" --hq ") + c.hq : std::string();
        const SimRun run = RunSim("--level " + FixtureLevel() + " --turns 3 --seed 5" + hq);
        EXPECT_EQ(run.exit_code, c.exit_code) << run.output;
        EXPECT_NE(run.output.find(c.expect), std::string::npos) << run.output;
        // Naming the zone in the summary is not enough for an accepted run: the log must also show
        // that the headquarters was really put there.
        if (c.exit_code == 0) {
            EXPECT_NE(run.output.find("Spawned a Headquarters in"), std::string::npos) << run.output;
            EXPECT_NE(run.output.find("\"turn\":3"), std::string::npos) << "time runs once it stands";
        }
    }
}

// Checks the form of the event counts, not which events fire in four turns. An event that has not
// fired may be listed with 0, so the counts must be whole numbers from zero up.
TEST(KorvunSimTest, TheSummaryCountsTheFiringsOfTheRegisteredEvents)
{
    const SimRun run = RunSim("--level " + FixtureLevel() + " --turns 4 --seed 5");
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const nlohmann::json summary = nlohmann::json::parse(LastLine(run.output));
    // The key is asserted before it is used: on a const json object, operator[] with a missing key
    // is undefined behaviour instead of adding an empty value.
    ASSERT_TRUE(summary.contains("events")) << run.output;
    ASSERT_TRUE(summary["events"].is_object());
    for (const auto& [ident, fired] : summary["events"].items()) {
        EXPECT_FALSE(ident.empty());
        EXPECT_TRUE(fired.is_number_integer() && fired.get<int>() >= 0) << ident << ": " << fired;
    }
    // Chapters are a list of objects with a name, not an object keyed by name, so the event
    // system's one has to be searched for.
    const auto chapter = std::find_if(summary["chapters"].begin(), summary["chapters"].end(),
        [](const nlohmann::json& c) { return c["name"] == "GameEvents"; });
    EXPECT_NE(chapter, summary["chapters"].end()) << "the event system saves its chapter";
}

// The governor alone decides the difference here: on the same map and seed the civil servant
// starts with no garrison and the general with three.
TEST(KorvunSimTest, AGameOnTheOfficialMapStartsWithTheGarrisonsItsGovernorBrings)
{
    struct Case {
        const char* governor;
        size_t garrisons;
    };
    for (const Case& c : { Case { "civilservant", 0 }, Case { "general", 3 } }) {
        SCOPED_TRACE(c.governor);
        const SimRun run = RunSim(std::string("--map FLOODPLAINS --turns 1 --seed 8 --governor ") + c.governor);
        ASSERT_EQ(run.exit_code, 0) << run.output;
        const nlohmann::json summary = nlohmann::json::parse(LastLine(run.output));
        // The summary lists pieces by zone, and a garrison shows up there under the name "Fort".
        // They are counted over the zones because the test fixes their number and keeps them out
        // of the headquarters' zone, but not where else they stand.
        size_t garrisons = 0;
        for (const auto& [zone, names] : summary["pieces"].items())
            for (const auto& name : names) {
                if (name != "Fort") continue;
                ++garrisons;
                EXPECT_NE(zone, summary["headquarters"].get<std::string>()) << "no garrison in the headquarters' zone";
            }
        EXPECT_EQ(garrisons, c.garrisons);
        // Compared as a whole list, so the headquarters' zone must hold that one piece and nothing
        // beside it.
        EXPECT_EQ(
            summary["pieces"][summary["headquarters"].get<std::string>()], nlohmann::json::array({ "Headquarter" }));
    }
}

TEST(KorvunSimTest, TheSummaryTellsTheMapsWaterItsFloodPlainsAndTheDrought)
{
    struct Case {
        std::string arguments;
        nlohmann::json water;
    };
    // The bodies are compared in order, each river ahead of its flood plain. The fixture level has
    // no water and must give an empty list, not a missing one.
    const Case cases[] = {
        { "--map FLOODPLAINS --turns 2 --seed 8",
            nlohmann::json::array({ "SaffronRiver", "SaffronRiver flood plain" }) },
        { "--map AZUREDAM --turns 2 --seed 8", nlohmann::json::array({ "AzureRiver", "AzureRiver flood plain" }) },
        { "--level " + FixtureLevel() + " --turns 1", nlohmann::json::array() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const SimRun run = RunSim(c.arguments);
        ASSERT_EQ(run.exit_code, 0) << run.output;
        // Held by value: the parsed summary is a temporary that is gone at the end of this
        // statement, and a reference into it would dangle.
        const nlohmann::json water = nlohmann::json::parse(LastLine(run.output))["water"];
        ASSERT_TRUE(water.is_object()) << water.dump();
        EXPECT_EQ(water["drought"], false);
        // Starts as an empty array on purpose. A default json value is null, which is not equal to
        // the empty array expected of the level without water, where the loop below adds nothing.
        nlohmann::json idents = nlohmann::json::array();
        for (const nlohmann::json& body : water["bodies"]) {
            idents.push_back(body["ident"]);
            EXPECT_EQ(body["flooded"], false) << "no dam broke";
            // The flag must agree with the name both ways: "SaffronRiver flood plain" has to carry
            // it and "SaffronRiver" must not.
            EXPECT_EQ(body["flood_plain"], body["ident"].get<std::string>().ends_with("flood plain"));
            if (body["flood_plain"] == true) {
                EXPECT_EQ(body["group"], -1) << "a flood plain takes no side";
            }
        }
        EXPECT_EQ(idents, c.water);
    }
}

/// A FIFO nobody writes to, standing where an orders file is named: reading it would wait for ever.
const std::string& OrdersFifo()
{
    // Made once for each process, at the first call. The static string also keeps the characters
    // alive for callers that hold only a pointer to them, as the table of unreadable files does.
    static const std::string path = [] {
        // The process id in the name keeps test processes running at the same time from sharing
        // one FIFO.
        const std::filesystem::path fifo
            = std::filesystem::temp_directory_path() / ("korvun-sim-orders-" + std::to_string(::getpid()) + ".fifo");
        // mkfifo fails on a path that exists, so a leftover of an earlier process with the same id
        // has to go first. Removing a path that is not there is no error.
        std::filesystem::remove(fifo);
        // EXPECT and not ASSERT, because the lambda returns a string and a failing ASSERT would
        // return from it without one.
        EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0) << fifo;
        return fifo.string();
    }();
    return path;
}

// An orders file is checked before the game starts: a mistake in it exits with 2 and names the
// file, the place and the cause, and no part of the game is played.
TEST(KorvunSimTest, MalformedOrderFilesAreRefusedNamingTheFileAndTheCause)
{
    struct Case {
        const char* name;
        const char* text;
        const char* cause;
    };
    // A hundred nested lists go past the limit of 64. The brackets are balanced, so the depth is
    // the only thing wrong with the text.
    static const std::string nested = "{ \"orders\": " + std::string(100, '[') + std::string(100, ']') + " }";
    // Orders are numbered from 1, so the bad second entry is "order 2". Two cases test large
    // turns: 18446744073709551615 fits only an unsigned 64-bit number and is "too large", while
    // 9223372036854775807 fits a signed one and is refused for lying past the last reachable turn.
    // The last case is well formed in itself and fails only against the level's zones, so its
    // message tells the turn and the move instead of a number.
    const Case cases[] = {
        { "not-json", "{ \"orders\": [", "not valid JSON" },
        { "nested-too-deep", nested.c_str(), "not valid JSON: JSON nested more than 64 levels deep" },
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
            "order 2 has the unknown order \"fly\" (train, grant, deploy, move, decide, buy, priority, forfeit, "
            "save_named, delete_save, tutorial, gift, ability, open_gifts, chat, ping_own, request, card, speed, "
            "campaign_vote, insurgent_move, debug or match_debug)" },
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
        // The run has ended and read the file by now, so it can go before the checks; they need
        // only the path's text.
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
        const SimRun run = RunSim("--level " + FixtureLevel() + " --orders " + c.name);
        EXPECT_EQ(run.exit_code, 2) << run.output;
        // No colon stands between the path and the cause here, unlike in the messages about a
        // file's content, which is why these causes begin with a space.
        EXPECT_NE(
            run.output.find("korvun-sim: orders file \"" + std::string(c.name) + "\"" + c.cause), std::string::npos)
            << run.output;
        // The refusal must speak of what the path is; a JSON error would mean that reading had
        // been tried.
        EXPECT_EQ(run.output.find("not valid JSON"), std::string::npos) << run.output;
    }
}

TEST(KorvunSimTest, OrdersRunAtTheirTurnsAndTheSummaryTellsWhatBecameOfThem)
{
    // The first three orders form a chain: one international unit granted at turn 0 is trained by
    // turn 2, deployed to Bravo, then moved to Alpha. The two at turn 4 must fail, as no national
    // unit was trained and nobody stands in Delta. The one at turn 6 falls on the turn where the
    // run stops.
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
    // Orders the game refuses while it runs do not fail the run: it still exits with 0 and reports
    // them in the summary, unlike a malformed file.
    EXPECT_EQ(run.exit_code, 0) << run.output;
    const std::string summary = LastLine(run.output);
    EXPECT_NE(summary.find("\"units\":{\"Alpha\":1}"), std::string::npos) << "trained, deployed, moved: " << summary;
    // The six orders given are all accounted for: 3 done, 2 refused with their reasons and 1 still
    // waiting.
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
    // Seed and difficulty are part of the set-up: the checks below need a game that lasts the
    // whole 400 turns, and a change to either, or to the orders, can end it sooner.
    const SimRun run = RunSim("--map FLOODPLAINS --difficulty casual --turns 400 --seed 2 --orders " + path);
    std::filesystem::remove(path);
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const nlohmann::json summary = nlohmann::json::parse(LastLine(run.output));
    // Asserted first, since a game that ended early would fail the counts below for the wrong
    // reason.
    ASSERT_EQ(summary["turn"], 400);
    const nlohmann::json& events = summary["events"];
    // The reputation tip, the insurgency's rumour and its start, and the soldiers' training, deployment and
    // first-fight tips.
    for (const char* ident : { "explain_authority", "taliban_coming_soon", "taliban_forces_spotted", "soldier_training",
             "soldier_deploy_ready", "soldier_first_fight" }) {
        // Being registered and having fired are told apart: a missing entry stops the test here,
        // while an event that was registered but stayed silent fails the count of exactly 1 on the
        // next line.
        ASSERT_TRUE(events.contains(ident)) << ident << " is registered in a standard game";
        EXPECT_EQ(events[ident], 1) << ident;
    }
    // The dam map's own events are not registered on a project map.
    EXPECT_FALSE(events.contains("dam_complete"));
    EXPECT_TRUE(events.contains("lip_complete"));
    // Cards come in the game's course, the coalition units' end of service among them, and those nobody
    // answers decide at their deadline.
    int kinds = 0;
    int decidedAtDeadline = 0;
    // The two totals count differently: kinds goes up once for each card that came at all, however
    // often, while the deadline total adds up each card's own number. A single card left
    // unanswered three times would meet the second limit but not the first.
    for (const auto& [ident, decision] : summary["decisions"].items()) {
        if (decision["engaged"].get<int>() > 0) ++kinds;
        decidedAtDeadline += decision["auto_decided"].get<int>();
    }
    // Lower limits instead of exact counts, so the test holds the course of the game to its
    // outline and not to each card drawn.
    EXPECT_GE(kinds, 3) << summary["decisions"].dump();
    EXPECT_GE(decidedAtDeadline, 3);
    EXPECT_GE(summary["decisions"]["int_soldier_withdraw"]["engaged"].get<int>(), 1);
}

std::string FixtureScenario()
{
    return std::string(VESKO_SOURCE_DIR) + "/tests/fixtures/scenarios/Coastline";
}

// The same level is run with and without the scenario for the same number of turns. The summary
// must name the scenario in the first run and hold null, not an empty object, in the second.
TEST(KorvunSimTest, AGameOfACustomScenarioFolderSaysWhichScenarioRan)
{
    const SimRun run = RunSim("--scenario " + FixtureScenario() + " --level " + FixtureLevel() + " --turns 2");
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const std::string summary = LastLine(run.output);
    EXPECT_NE(
        summary.find(R"("scenario":{"folder":"Coastline","title":"Coastline","official":false})"), std::string::npos)
        << summary;
    EXPECT_NE(summary.find("\"zones\":6"), std::string::npos) << summary;

    const SimRun plain = RunSim("--level " + FixtureLevel() + " --turns 2");
    EXPECT_NE(LastLine(plain.output).find("\"scenario\":null"), std::string::npos) << plain.output;
    // The scenario's civilian group sets the starting funds.
    const auto funds = [](const std::string& line) {
        return nlohmann::json::parse(line).at("region").at("dollar_currency").get<double>();
    };
    // Only the scenario differs between the two command lines, so unequal funds show that its
    // content reached the game and not just its title.
    EXPECT_NE(funds(summary), funds(LastLine(plain.output)));
}

// The counts are checked against the map's six zones before the world is set up, so an absurd
// number is answered with a refusal and not with a long or overflowing set-up.
TEST(KorvunSimTest, AScenarioAskingForMorePiecesThanTheMapHoldsIsRefusedBeforeItsSetUpRuns)
{
    const test_support::TempFolder folder("korvun-sim-counts");
    struct Case {
        const char* region;
        const char* refusal;
    };
    // 2147483647 is the largest signed 32-bit number, where adding even one more would overflow;
    // 1000000 is far from that limit and must be refused for the zones alone.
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
        // Each case starts from a new copy: copying onto files that exist is an error without an
        // overwrite option.
        std::filesystem::remove_all(scenario);
        std::filesystem::copy(FixtureScenario(), scenario, std::filesystem::copy_options::recursive);
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the run reads it. The file then holds the one field of the case and nothing
        // else.
        std::ofstream(scenario / "region.json", std::ios::binary) << c.region;
        const SimRun run = RunSim("--scenario " + scenario.string() + " --level " + FixtureLevel() + " --turns 2");
        EXPECT_EQ(run.exit_code, 2) << run.output;
        EXPECT_NE(run.output.find((scenario / "region.json").string() + ": " + c.refusal), std::string::npos)
            << run.output;
        EXPECT_EQ(run.output.find("{\"map\""), std::string::npos) << "no game runs";
    }
}

// An official scenario's folder is given with its "officialscenarios/" prefix, while one from a
// path is given by its bare folder name. The title "Airdrop" is spelled unlike the folder
// "AirDrop", so it cannot simply be the folder's name repeated.
TEST(KorvunSimTest, AGameOfAnOfficialScenarioFromTheDataSaysWhichScenarioRan)
{
    const SimRun run = RunSim("--official-scenario AirDrop --map FLOODPLAINS --turns 1");
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const auto summary = nlohmann::json::parse(LastLine(run.output));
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
    // Without the recursive option this copies the files directly in the folder and leaves its
    // subfolders out.
    std::filesystem::copy(FixtureScenario(), brutal);
    // The 3 written here must come back as 2 in the summary, whose numbering starts at 0 for
    // casual.
    std::ofstream(brutal / "overview.json", std::ios::trunc) << R"({"opname":"Open Harbour","difficulty":3})";

    struct Case {
        std::string arguments;
        int difficulty;
    };
    // A plain run is played at 1. The two scenario cases pass no --difficulty, so the 2 and the 3
    // can only come from the scenarios themselves.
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

// A scenario folder that does not exist exits with 2, whereas a missing level file exits with 1.
// The level added to each case is a good one, which leaves the scenario as the only ground for
// refusal.
TEST(KorvunSimTest, AScenarioThatCannotBeLoadedIsRefusedWithItsReason)
{
    struct Case {
        std::string arguments;
        std::string reason;
    };
    // The reason must point at what to correct: the path as it was typed, the official scenario's
    // meta file that was looked for, or the clash of the two options.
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

TEST(KorvunSimTest, TheSummaryHoldsTheRegionsHistorySampledEveryFifthTurn)
{
    const SimRun run = RunSim("--map FLOODPLAINS --turns 12 --seed 4");
    ASSERT_EQ(run.exit_code, 0) << LastLine(run.output);
    const nlohmann::json summary = nlohmann::json::parse(LastLine(run.output));
    ASSERT_TRUE(summary.contains("statistics")) << LastLine(run.output);
    const nlohmann::json& statistics = summary["statistics"];
    // Fixes the number of series, so one added or dropped has to be changed here as well, even if
    // it is not among the five looked at below.
    EXPECT_EQ(statistics.size(), 17u);
    for (const char* field : { "corruption", "reputation", "money", "populationGov", "activeFighters" }) {
        SCOPED_TRACE(field);
        ASSERT_TRUE(statistics.contains(field));
        std::vector<float> turns;
        // A point is a pair, the turn first and the value second.
        for (const nlohmann::json& point : statistics[field]["points"])
            turns.push_back(point[0].get<float>());
        // A new game has two points at turn 0, then one at each fifth turn. A run of 12 turns gets
        // as far as 10, as the next sample would be due at 15. Whole numbers this small are exact
        // as floats, so plain equality is enough.
        EXPECT_EQ(turns, (std::vector<float> { 0, 0, 5, 10 }));
    }
    const nlohmann::json& money = statistics["money"]["points"];
    EXPECT_GT(money[0][1].get<float>(), 0.0f) << "the opening funds, as money, not as a share of the range";
    // The top of the reputation's range comes with the series itself, so a reader of the summary
    // can scale the points without knowing the rules.
    EXPECT_EQ(statistics["reputation"]["max"].get<float>(), 100.0f);
}

} // namespace
