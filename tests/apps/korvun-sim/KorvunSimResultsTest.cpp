/*
 * Plays whole games through RunSim with command lines built here, then judges each test by exit
 * codes, error text and the JSON summary on the last line of output. What must outlive a run
 * travels on disk: a temporary data folder holds the settings and store scores, and a save file is
 * handed from one run to the next. To see what a run really wrote, SettingsIn loads the same
 * folder into the test process. Those settings are shared by the whole process, so they are
 * forgotten before another folder is opened and again once a check is done. Runs that share a
 * folder build on one another, so their order matters.
 */
#include "tests/apps/korvun-sim/KorvunSimSteps.h"

#include <gtest/gtest.h>

namespace {

using korvun::sim::test::FixtureLevel;
using korvun::sim::test::LastLine;
using korvun::sim::test::OrdersFile;
using korvun::sim::test::RunSim;
using korvun::sim::test::SimRun;

/// The player's settings in a data folder, as the game reads them at start.
korvun::game::GameSettings& SettingsIn(const std::filesystem::path& folder)
{
    // Forgetting comes first, so that the settings handed back are loaded from the folder set on
    // the next line and not left over from an earlier test. The reference is for use only until
    // the settings are forgotten again.
    korvun::game::App::ForgetSharedSettings();
    eng::SetPersistentFolder(folder);
    return korvun::game::App::sharedSettings();
}

// Two runs share one data folder. The first finds it empty, which is why its achievements can be
// listed in full and its win counts are exactly 1; the second must find what the first stored.
TEST(KorvunSimTest, AFinishedGamePrintsItsResultsAndKeepsItsUnlocksInTheSettings)
{
    using korvun::game::Achievement;
    using korvun::game::Staff;
    const test_support::TempFolder data("korvun-sim-results");
    const SimRun first
        = RunSim("--level " + FixtureLevel() + " --turns 40 --seed 3 --data-dir " + data.Path().string());
    // An assertion, not an expectation: a run that failed need not end in a summary, and parsing
    // other text as JSON throws, which would hide the run's own output.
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
    // Entries are checked by position because the order is part of what is promised. Entry 0, the
    // advisor, is not pinned to a name; it is read from the results below and looked up in the
    // roster.
    EXPECT_EQ(results["unlocked"][1], "KHOST");
    EXPECT_EQ(results["unlocked"][2], "ECONOMIST");
    EXPECT_EQ(results["notices"][1]["text"], "You have unlocked the Mountain Pass map.");
    const std::string advisor = results["unlocked"][0].get<std::string>();

    {
        // These settings come from the file the finished run left behind, so the checks prove that
        // the unlocks reached the disk and were not merely printed. The block ends with the
        // settings forgotten, which keeps the reference from being used afterwards.
        korvun::game::GameSettings& settings = SettingsIn(data.Path());
        EXPECT_EQ(settings.cloud.games_won, 1);
        EXPECT_EQ(settings.numberWins, 1);
        EXPECT_TRUE(settings.progress.completedAchievements.Get(Achievement::first_win().ordinalValue));
        const auto roster = Staff::All();
        // The results give the advisor by name, while the settings store an unlockable, so the
        // roster translates one into the other. The iterator is checked against the end before it
        // is dereferenced.
        const auto rewarded
            = std::find_if(roster.begin(), roster.end(), [&](const Staff* staff) { return staff->name == advisor; });
        ASSERT_NE(rewarded, roster.end());
        EXPECT_TRUE(settings.cloud.unlockables.Contains((*rewarded)->unlockable));
        EXPECT_TRUE(settings.cloud.unlockables.Contains(korvun::game::Unlockable::Khost));
        EXPECT_TRUE(settings.cloud.unlockables.Contains(korvun::game::Unlockable::Economist));
        // Drops the test's own copy before the next run changes the same folder; the later call to
        // SettingsIn then reads the new state.
        korvun::game::App::ForgetSharedSettings();
    }

    // A second win builds on the first: nothing already earned is earned again; only another advisor is new.
    const SimRun second
        = RunSim("--level " + FixtureLevel() + " --turns 40 --seed 3 --data-dir " + data.Path().string());
    // Level, seed and turn count match the first run, so any difference in the results comes from
    // what that run left in the data folder. The map and governor are already owned, which brings
    // the three unlocks down to one.
    const nlohmann::json again = nlohmann::json::parse(LastLine(second.output))["results"];
    EXPECT_EQ(again["achievements"], nlohmann::json::array()) << again.dump();
    ASSERT_EQ(again["unlocked"].size(), 1u);
    EXPECT_NE(again["unlocked"][0], advisor);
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
    EXPECT_EQ(results["unlocked"][1], "KHOST");
    EXPECT_EQ(results["unlocked"][2], "ECONOMIST");
    EXPECT_EQ(results["unlocked"][3], "CHEATS");
    std::vector<std::string> texts;
    // Four things are unlocked but three texts are expected, since the advisor's reward is not
    // announced under this title. Filtering by title makes the check independent of where other
    // notices stand, and comparing the whole vector fixes both the number and the order of those
    // kept.
    for (const nlohmann::json& notice : results["notices"])
        if (notice["title"] == "New unlocks") texts.push_back(notice["text"].get<std::string>());
    EXPECT_EQ(texts,
        (std::vector<std::string> { "Congratulations, you have unlocked the Mountain Pass map.",
            "Congratulations, you have unlocked the Economist Governor.",
            "Congratulations, you have unlocked Game Modifiers. These can be used on any beaten maps" }));
    EXPECT_TRUE(SettingsIn(data.Path()).cloud.unlockables.Contains(korvun::game::Unlockable::Cheats));
    korvun::game::App::ForgetSharedSettings();
}

TEST(KorvunSimTest, AGameLongEnoughForAHighScorePostsItToTheDesktopStoresBoardOfItsMap)
{
    // Given up at turn 90, past the length a score needs; a shorter game posts nothing.
    const std::string late = OrdersFile("forfeit-late", "{ \"orders\": [ { \"turn\": 90, \"order\": \"forfeit\" } ] }");
    const std::string early
        = OrdersFile("forfeit-early", "{ \"orders\": [ { \"turn\": 20, \"order\": \"forfeit\" } ] }");
    // One folder serves all three cases, so a score posted by the first is still on the board when
    // the later ones are checked. The posting case has to come first for the other two to show
    // that they leave it alone.
    const test_support::TempFolder data("korvun-sim-store-boards");
    struct Case {
        const char* name;
        std::string options;
        bool posts;
    } cases[] = {
        { "desktop", "--layout desktop --seed 3 --orders " + late, true },
        { "phone", "--seed 3 --orders " + late, false },
        { "short desktop game", "--layout desktop --seed 4 --orders " + early, false },
    };
    int32_t best = 0;
    for (const Case& c : cases) {
        // The limit of 100 turns lies beyond both forfeits, at turns 90 and 20, so each game ends
        // by its order and not by running out of turns.
        const SimRun run = RunSim("--map FLOODPLAINS --turns 100 --data-dir " + data.Path().string() + " " + c.options);
        ASSERT_EQ(run.exit_code, 0) << c.name << run.output;
        const nlohmann::json summary = nlohmann::json::parse(LastLine(run.output));
        ASSERT_EQ(summary["result"], "lost") << c.name;
        // The board holds whole numbers, so the fraction is cut off: a score of 812.7 is expected
        // as 812. A case that does not post leaves the best as it was, and the same 812 is
        // expected again after the phone game and the short one.
        if (c.posts) best = std::max(best, static_cast<int32_t>(summary["score"]["score"].get<float>()));
        const nlohmann::json expected
            = best > 0 ? nlohmann::json { { "vesko_leaderboard_floodplains", best } } : nlohmann::json::object();
        EXPECT_EQ(summary["storeBoards"], expected) << c.name << ": the store file keeps the player's best";
    }
    // Without this the loop could pass with nothing posted: a best of 0 makes the expected board
    // an empty object in every case.
    EXPECT_GT(best, 0);
}

TEST(KorvunSimTest, AnUnusableDataFolderStopsTheRunNamingTheFolderAndTheReason)
{
    const test_support::TempFolder root("korvun-sim-unusable");
    const std::filesystem::path blocker = root.Path() / "blocker";
    std::ofstream(blocker) << "a file, not a folder";
    // Four ways for a folder to be unusable: a plain file in its place, a path that leads through
    // a file, a device, and a name with no characters. The quotes in the command below keep that
    // last one as an argument of its own; unquoted, the shell would drop it.
    for (const std::string& folder :
        { blocker.string(), (blocker / "vesko").string(), std::string("/dev/null"), std::string() }) {
        SCOPED_TRACE("'" + folder + "'");
        const SimRun run = RunSim("--level " + FixtureLevel() + " --turns 2 --data-dir '" + folder + "'");
        EXPECT_EQ(run.exit_code, 1) << run.output;
        const std::string named = "korvun-sim: the data folder '" + folder + "' cannot be used: ";
        const size_t at = run.output.find(named);
        // The position is used to reach the character just after the message, so the search must
        // have succeeded before it enters any arithmetic.
        ASSERT_NE(at, std::string::npos) << run.output;
        EXPECT_NE(run.output.substr(at + named.size(), 1), "\n") << "a reason follows: " << run.output;
        EXPECT_EQ(run.output.find("\"turn\""), std::string::npos) << "no game ran: " << run.output;
    }
    // The file that stood in the way is neither replaced nor emptied by the runs that were
    // refused.
    EXPECT_EQ(eng::ReadFileText(blocker).Value(), "a file, not a folder");
}

/// What the system refuses to every user but the superuser.
bool RunsAsSuperuser()
{
    // The effective user is asked for, not the real one, because file permissions are checked
    // against it. Tests that rely on a permission being refused skip themselves when this is true.
    return geteuid() == 0;
}

TEST(KorvunSimTest, AReadOnlyDataFolderStopsTheRunInsteadOfReportingResultsItCannotKeep)
{
    if (RunsAsSuperuser()) GTEST_SKIP() << "the superuser writes into a read-only folder";
    const test_support::TempFolder data("korvun-sim-read-only");
    // With read and execute but no write permission the folder can still be listed and entered,
    // but no file can be created in it.
    std::filesystem::permissions(data.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const SimRun run = RunSim("--level " + FixtureLevel() + " --turns 40 --seed 3 --data-dir " + data.Path().string());
    // Put back straight after the run, ahead of the checks, so the folder is not left locked
    // whatever they find.
    std::filesystem::permissions(data.Path(), std::filesystem::perms::owner_all);
    EXPECT_EQ(run.exit_code, 1) << run.output;
    EXPECT_NE(run.output.find("the data folder '" + data.Path().string() + "' cannot be used: "), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("\"recorded\":true"), std::string::npos) << run.output;
}

TEST(KorvunSimTest, AWonGameWhoseSettingsCannotBeWrittenSaysItsResultsWereNotRecordedAndWhy)
{
    // A limit on the size of the files the game writes, far under the settings file's: the data folder passes its
    // check, there is nothing to read at the start, and no write of the settings lands at the end. A folder in the
    // settings file's place is refused at the start instead (see the outside files' tests).
    const test_support::TempFolder data("korvun-sim-unwritable-settings");
    const std::filesystem::path in_the_way = data.Path() / "gamesettings.bin";
    // Writing past a file size limit normally kills the process with the signal XFSZ. The trap
    // makes the shell ignore it, and programs it starts inherit that, so the write fails with an
    // ordinary error which the game can report.
    const SimRun run = RunSim("--level " + FixtureLevel() + " --turns 40 --seed 3 --data-dir " + data.Path().string(),
        {}, "trap '' XFSZ; ulimit -f 1;");
    // The game itself was played to its end, so the run succeeds; only the results tell that they
    // were not kept. A data folder found unusable at the start gives exit code 1 instead.
    EXPECT_EQ(run.exit_code, 0) << run.output;
    const nlohmann::json summary = nlohmann::json::parse(LastLine(run.output));
    ASSERT_TRUE(summary.contains("results")) << summary.dump();
    const nlohmann::json& results = summary["results"];
    EXPECT_TRUE(results["win"].get<bool>());
    EXPECT_FALSE(results["recorded"].get<bool>()) << results.dump();
    EXPECT_NE(results["not_recorded_because"].get<std::string>().find(in_the_way.string()), std::string::npos)
        << results.dump();
    EXPECT_FALSE(std::filesystem::exists(in_the_way)) << "no settings file half-written";
}

TEST(KorvunSimTest, ASettingsFileThatCannotBeReadStopsTheRunAndStaysAsItWas)
{
    if (RunsAsSuperuser()) GTEST_SKIP() << "the superuser reads a file of mode 000; the settings tests cover it";
    const test_support::TempFolder data("korvun-sim-unreadable");
    // This run exists to create a real settings file, whose bytes are read below while it is still
    // readable and serve as the yardstick at the end.
    const SimRun won = RunSim("--level " + FixtureLevel() + " --turns 40 --seed 3 --data-dir " + data.Path().string());
    ASSERT_EQ(won.exit_code, 0) << won.output;
    const std::filesystem::path file = data.Path() / "gamesettings.bin";
    const std::string before = eng::ReadFileText(file).Value();
    std::filesystem::permissions(file, std::filesystem::perms::none);
    const SimRun run = RunSim("--level " + FixtureLevel() + " --turns 40 --seed 3 --data-dir " + data.Path().string());
    // The permissions must return before the last check, which reads the file again to compare it
    // with its earlier bytes.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(run.exit_code, 1) << run.output;
    EXPECT_NE(run.output.find("korvun-sim: The settings file '" + file.string() + "' exists but cannot be read"),
        std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("Permission denied"), std::string::npos) << run.output;
    EXPECT_EQ(eng::ReadFileText(file).Value(), before) << "the won game's settings are kept";
}

// Parsing throws when the last line is not JSON, so callers assert the exit code first.
nlohmann::json SummaryOf(const SimRun& run)
{
    return nlohmann::json::parse(LastLine(run.output));
}

TEST(KorvunSimTest, PriorityOrdersSetAZonesPriorityOrSayWhyNot)
{
    // The three orders take three paths: a name that matches no priority, a known priority the
    // zone does not need, and None, which is carried out. That gives one order done and two
    // refused, with the refusals in the order they were given.
    const std::string path = OrdersFile("priorities",
        "{ \"orders\": ["
        " { \"turn\": 1, \"order\": \"priority\", \"zone\": \"Alpha\", \"priority\": \"Plumbing\" },"
        " { \"turn\": 1, \"order\": \"priority\", \"zone\": \"Alpha\", \"priority\": \"Security\" },"
        " { \"turn\": 2, \"order\": \"priority\", \"zone\": \"Bravo\", \"priority\": \"None\" } ] }");
    const SimRun run = RunSim("--level " + FixtureLevel() + " --turns 3 --seed 3 --orders " + path);
    // Removed before the first assertion, since a failing one leaves the test at once and the file
    // lies outside any temporary folder of this test.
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
    const SimRun made = RunSim(level + " --difficulty 3 --governor BANKER --seed 5 --turns 2 --save " + save);
    ASSERT_EQ(made.exit_code, 0) << made.output;

    // The turn count is the turn to play to, not a number to add: the save stands at turn 2, so
    // one more turn is played and the summary says 3. Difficulty and governor are left out, so the
    // values checked below can only come from the save.
    const SimRun resumed = RunSim(level + " --turns 3 --load " + save);
    ASSERT_EQ(resumed.exit_code, 0) << resumed.output;
    const nlohmann::json summary = SummaryOf(resumed);
    EXPECT_EQ(summary.at("difficulty"), 3);
    EXPECT_EQ(summary.at("governor"), "BANKER");
    EXPECT_EQ(summary.at("turn"), 3);

    struct Case {
        std::string asked;
        std::string saved;
        std::string refused;
    };
    // Each message is matched in two parts, what the save holds and what was asked. The word
    // casual is answered as difficulty 0, so options are compared by number, whichever way they
    // were written.
    const Case cases[] = {
        { "--difficulty 1", "is played at difficulty 3", "not at --difficulty 1" },
        { "--difficulty casual", "is played at difficulty 3", "not at --difficulty 0" },
        { "--governor GENERAL", "with the governor BANKER", "not with --governor GENERAL" },
        { "--map KHOST", "is on the map FLOODPLAINS", "not on KHOST" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        const SimRun run = RunSim(level + " --turns 3 --load " + save + " " + c.asked);
        // Options that contradict a save end with 2, unlike the 1 given for a data folder or
        // settings file that cannot be used.
        EXPECT_EQ(run.exit_code, 2) << run.output;
        EXPECT_NE(run.output.find(c.saved), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.refused), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("{\"map\""), std::string::npos);
    }
}

/// Every piece of the map by zone, as the summary lists them.
std::map<std::string, std::vector<std::string>> Pieces(const nlohmann::json& summary)
{
    // Names stay in lists, not sets, so a piece that stands twice in a zone appears twice and
    // makes two summaries unequal. The order of names within a zone counts in the comparison as
    // well.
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
    // The turn limit is part of the shared text, so a game saved at turn 10 is loaded with the
    // same limit and plays no further turn. Only then can its hash be expected to equal the one at
    // the save.
    const std::string scenario = "--official-scenario EmbassyEvacuation --turns 10";
    const SimRun made = RunSim(scenario + " --seed 2 --save " + first);
    ASSERT_EQ(made.exit_code, 0) << made.output;
    const nlohmann::json atSave = SummaryOf(made);
    int headquarters = 0;
    for (const auto& [zone, names] : Pieces(atSave))
        headquarters += static_cast<int>(std::count(names.begin(), names.end(), "Headquarter"));
    // Checked before any load, so that the comparisons below start from a game with a single
    // headquarters and cannot agree on one that was already doubled.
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

    // The same save without the scenario option is refused, so a scenario's game cannot be carried
    // on as an ordinary one.
    const SimRun without = RunSim("--turns 10 --load " + first);
    EXPECT_EQ(without.exit_code, 2) << without.output;
    EXPECT_NE(without.output.find("was played in the scenario"), std::string::npos) << without.output;
}

TEST(KorvunSimTest, AFinishedOrForfeitedGameHandsItsResultToTheMenusAfterItsUnlocks)
{
    const test_support::TempFolder data("korvun-sim-exit");
    // Two forfeits fall in the same turn on purpose: the first ends the game, and the second must
    // be refused because the game is already ending.
    const std::string forfeit = OrdersFile("forfeit",
        "{ \"orders\": [ { \"turn\": 1, \"order\": \"forfeit\" }, { \"turn\": 1, \"order\": "
        "\"forfeit\" } ] }");
    struct Case {
        const char* name;
        std::string options;
        bool win;
        const char* reason;
        const char* endTitle; ///< The end-of-game window's result card.
        const char* endIcon;
    };
    const std::vector<Case> cases {
        { "won", "", true, "None", "Victory", "win" },
        { "forfeited", " --orders " + forfeit, false, "CampaignForfeit", "Region Lost", "lose" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SimRun run = RunSim(
            "--level " + FixtureLevel() + " --turns 40 --seed 3 --data-dir " + data.Path().string() + c.options);
        ASSERT_EQ(run.exit_code, 0) << run.output;
        const nlohmann::json summary = nlohmann::json::parse(LastLine(run.output));
        EXPECT_EQ(summary["result"], c.win ? "won" : "lost");
        ASSERT_TRUE(summary.contains("exit")) << summary.dump();
        const nlohmann::json& exit = summary["exit"];
        ASSERT_FALSE(exit.empty()) << summary.dump();
        // The unlocks' records first (an item or an advisor for each the results list, and their popups), then
        // the result.
        const auto counted = [&](const char* field) {
            // Counts the records that carry a given field, which is how the kinds of record are
            // told apart here.
            return std::count_if(exit.begin(), exit.end(), [&](const nlohmann::json& r) { return r.contains(field); });
        };
        EXPECT_EQ(static_cast<size_t>(counted("unlockable") + counted("staff")), summary["results"]["unlocked"].size())
            << exit.dump();
        // Unlocks, popups and the one result must account for the whole list. With 3 unlocks and 2
        // popups, for example, it has to hold 3 + 2 + 1 = 6 records, and one of any other kind
        // would break the sum.
        EXPECT_EQ(static_cast<size_t>(counted("unlockable") + counted("staff") + counted("popup") + 1), exit.size())
            << exit.dump();
        const nlohmann::json& result = exit.back();
        EXPECT_EQ(result["command"], "DoNothing");
        EXPECT_EQ(result["score"]["win"], c.win);
        EXPECT_EQ(result["score"]["reason"], c.reason);
        // Together with the score read from the last record, a count of one proves that no result
        // is handed over before the unlocks.
        EXPECT_EQ(counted("score"), 1);
        // What the end-of-game window's cards would say.
        const nlohmann::json& end = summary["end"];
        ASSERT_TRUE(end.is_object()) << summary.dump();
        EXPECT_EQ(end["title"], c.endTitle);
        EXPECT_EQ(end["icon"], c.endIcon);
        EXPECT_EQ(end["victory"], c.win ? "VICTORY" : "DEFEAT");
        EXPECT_EQ(end["stars"].size(), 5u);
        EXPECT_EQ(end["stars"][0], c.win ? "full" : "loseEmpty");
        EXPECT_EQ(end["share_message"].get<std::string>().find('{'), std::string::npos) << end.dump();
        if (!c.win) {
            EXPECT_EQ(summary["reason"], "CampaignForfeit");
            EXPECT_EQ(
                summary["orders"]["refused"], nlohmann::json::array({ "turn 1 forfeit: the game is already ending" }))
                << summary["orders"].dump();
        }
    }
    std::filesystem::remove(forfeit);
}

} // namespace
