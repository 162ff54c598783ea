// A seeded headless game with scripted orders replays exactly: the same run ends in the same world, that world
// is the one kept as a fixture, saving on the way changes nothing, and a save loaded into a fresh run holds the
// world it was taken from.

#include "tests/apps/korvun-sim/SimRun.h"
#include "tests/support/TempFolder.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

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

nlohmann::json Summary(const SimRun& run)
{
    const nlohmann::json summary = nlohmann::json::parse(LastLine(run.output), nullptr, false);
    return summary.is_discarded() ? nlohmann::json::object() : summary;
}

std::string ExpectedHash(const char* name)
{
    std::ifstream file(DeterminismFixtures() / "determinism" / "hashes.json");
    const nlohmann::json hashes = nlohmann::json::parse(file, nullptr, false);
    if (hashes.is_discarded() || !hashes.contains(name)) return {};
    return hashes[name].get<std::string>();
}

/// The names of the chapters that differ between two summaries' records, or are in only one of them.
std::string DifferingChapters(const nlohmann::json& expected, const nlohmann::json& actual)
{
    std::string differing;
    const nlohmann::json& left = expected["chapters"];
    const nlohmann::json& right = actual["chapters"];
    for (size_t i = 0; i < std::max(left.size(), right.size()); ++i) {
        const std::string name
            = i < left.size() ? left[i]["name"].get<std::string>() : right[i]["name"].get<std::string>();
        if (i < left.size() && i < right.size() && left[i] == right[i]) continue;
        differing += (differing.empty() ? "" : ", ") + name;
    }
    return differing;
}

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
        EXPECT_EQ(hash, ExpectedHash(game.name))
            << "the rules changed the game's outcome; when meant, keep the new hash in determinism/hashes.json";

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
        const test_support::TempFolder saves("korvun-sim-determinism");
        const std::string save = (saves.Path() / "midgame.vesko.save").string();
        const SimRun saved = RunSim(Arguments(game, game.saveTurn) + " --save " + save);
        ASSERT_EQ(saved.exit_code, 0) << saved.output;
        const nlohmann::json atSave = Summary(saved);
        ASSERT_EQ(atSave.value("turn", -1), game.saveTurn);

        // Loaded and summed up before any turn runs: every record of the fresh world is the saved one's.
        const SimRun loaded = RunSim(Arguments(game, game.saveTurn) + " --load " + save);
        ASSERT_EQ(loaded.exit_code, 0) << loaded.output;
        const nlohmann::json atLoad = Summary(loaded);
        EXPECT_EQ(atLoad.value("turn", -1), game.saveTurn);
        EXPECT_EQ(atLoad.value("hash", ""), atSave.value("hash", "")) << DifferingChapters(atSave, atLoad);
        EXPECT_EQ(atLoad["units"], atSave["units"]);
    }
}

// Played on from the save, the game parts from a straight run in its first turn: each zone's map hexes carry
// display groups (stable, neutral, insecure) that no saved record keeps, so a loaded zone starts them afresh
// and its first regrouping draws thousands more numbers from the shared generator than the straight run's
// does; every draw after that differs. Enable once the display groups are saved or drawn apart.
TEST(KorvunSimDeterminism, DISABLED_AGameSavedPartWayAndPlayedOnEndsInTheStraightRunsWorld)
{
    for (const ScriptedGame& game : kScriptedGames) {
        SCOPED_TRACE(game.name);
        const test_support::TempFolder saves("korvun-sim-determinism");
        const std::string save = (saves.Path() / "midgame.vesko.save").string();
        const SimRun straight
            = RunSim(Arguments(game, game.turns) + " --save " + save + " --save-turn " + std::to_string(game.saveTurn));
        ASSERT_EQ(straight.exit_code, 0) << straight.output;
        const SimRun resumed = RunSim(Arguments(game, game.turns) + " --load " + save);
        ASSERT_EQ(resumed.exit_code, 0) << resumed.output;
        EXPECT_EQ(DifferingChapters(Summary(straight), Summary(resumed)), "") << "saved at turn " << game.saveTurn;
    }
}

} // namespace
} // namespace korvun::sim::test
