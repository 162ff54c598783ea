// A seeded headless game with scripted orders replays exactly: the same run ends in the same world, that world
// is the one kept as a fixture, saving on the way changes nothing, a save loaded into a fresh run holds the
// world it was taken from, and a game played on from that save ends in its kept world every time: the world the
// straight run ends in, as a saved game keeps all a game under way carries from turn to turn.
//
// Run with VESKO_UPDATE_DETERMINISM_HASHES=1, one test at a time, to keep the hashes of a deliberate rules change.

#include "tests/apps/korvun-sim/KeptHashes.h"
#include "tests/apps/korvun-sim/SimRun.h"
#include "tests/apps/korvun-sim/SimSummary.h"
#include "tests/support/TempFolder.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace korvun::sim::test {
namespace {

std::filesystem::path DeterminismFixtures()
{
    return std::filesystem::path(VESKO_SOURCE_DIR) / "tests" / "fixtures" / "world";
}

/// One scripted game: where it is played, with which orders, how long, and the turn it is saved at.
struct ScriptedGame {
    const char* name; ///< Its entry in the hash fixture.
    std::string game; ///< The map or level options.
    const char* orders; ///< An orders file of the fixture folder.
    int32_t turns;
    int32_t saveTurn;
};

const ScriptedGame kScriptedGames[] = {
    // The fixture level is won by its third turn; the game ends at its eighth.
    { "Fixture2d", "--level " + FixtureLevel(), "orders/Fixture2dSoldiers.json", 8, 2 },
    { "FLOODPLAINS", "--map FLOODPLAINS", "orders/FloodPlainsSoldiers.json", 40, 15 },
};

std::string Arguments(const ScriptedGame& game, int32_t turns)
{
    return game.game + " --seed 7 --turns " + std::to_string(turns) + " --orders "
        + (DeterminismFixtures() / game.orders).string();
}

/// A run to the game's save turn that saves there, in a folder of its own.
struct PartWaySave {
    explicit PartWaySave(const ScriptedGame& game)
        : run(RunSim(Arguments(game, game.saveTurn) + " --save " + path))
    {
    }
    const test_support::TempFolder folder { "korvun-sim-determinism" };
    const std::string path = (folder.Path() / "midgame.vesko.save").string();
    const SimRun run;
};

TEST(KorvunSimDeterminism, AScriptedGameEndsInItsKeptHashEveryTimeAndSavingOnTheWayChangesNothing)
{
    for (const ScriptedGame& game : kScriptedGames) {
        SCOPED_TRACE(game.name);
        const test_support::TempFolder saves("korvun-sim-determinism");
        const std::string save = (saves.Path() / "midgame.vesko.save").string();

        const SimRun straight = RunSim(Arguments(game, game.turns));
        ASSERT_EQ(straight.exit_code, 0) << straight.output;
        const nlohmann::json ended = Summary(straight);
        ASSERT_EQ(ended.value("turn", -1), game.turns) << "the game ended early: " << LastLine(straight.output);
        const std::string hash = ended.value("hash", "");
        ExpectKeptHash(game.name, hash);

        const SimRun again
            = RunSim(Arguments(game, game.turns) + " --save " + save + " --save-turn " + std::to_string(game.saveTurn));
        ASSERT_EQ(again.exit_code, 0) << again.output;
        EXPECT_EQ(Summary(again).value("hash", ""), hash) << DifferingChapters(ended, Summary(again));
        EXPECT_TRUE(std::filesystem::is_regular_file(save));
    }
}

TEST(KorvunSimDeterminism, AGameSavedPartWayLoadsIntoAFreshRunRecordForRecord)
{
    for (const ScriptedGame& game : kScriptedGames) {
        SCOPED_TRACE(game.name);
        const PartWaySave saved(game);
        ASSERT_EQ(saved.run.exit_code, 0) << saved.run.output;
        const nlohmann::json atSave = Summary(saved.run);
        ASSERT_EQ(atSave.value("turn", -1), game.saveTurn);

        // Loaded and summed up before any turn runs: every record of the fresh world is the saved one's.
        const SimRun loaded = RunSim(Arguments(game, game.saveTurn) + " --load " + saved.path);
        ASSERT_EQ(loaded.exit_code, 0) << loaded.output;
        const nlohmann::json atLoad = Summary(loaded);
        EXPECT_EQ(atLoad.value("turn", -1), game.saveTurn);
        EXPECT_EQ(atLoad.value("hash", ""), atSave.value("hash", "")) << DifferingChapters(atSave, atLoad);
        EXPECT_EQ(atLoad["units"], atSave["units"]);
    }
}

TEST(KorvunSimDeterminism, AGamePlayedOnFromASaveEndsInItsKeptHashEveryTime)
{
    for (const ScriptedGame& game : kScriptedGames) {
        SCOPED_TRACE(game.name);
        const PartWaySave saved(game);
        ASSERT_EQ(saved.run.exit_code, 0) << saved.run.output;

        const SimRun resumed = RunSim(Arguments(game, game.turns) + " --load " + saved.path);
        ASSERT_EQ(resumed.exit_code, 0) << resumed.output;
        const nlohmann::json ended = Summary(resumed);
        ASSERT_EQ(ended.value("turn", -1), game.turns) << LastLine(resumed.output);
        ExpectKeptHash(std::string(game.name) + ".resumed", ended.value("hash", ""));
        EXPECT_EQ(ended.value("hash", ""), KeptHashes().value(game.name, std::string()))
            << "played on from turn " << game.saveTurn << ", the game ends in another world than played straight";

        const SimRun again = RunSim(Arguments(game, game.turns) + " --load " + saved.path);
        ASSERT_EQ(again.exit_code, 0) << again.output;
        EXPECT_EQ(DifferingChapters(ended, Summary(again)), "") << "played on twice from turn " << game.saveTurn;
    }
}

} // namespace
} // namespace korvun::sim::test
