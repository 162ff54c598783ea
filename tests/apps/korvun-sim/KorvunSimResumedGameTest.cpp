// A game saved part way and loaded goes on as the game played straight: at the load, a turn later and at its end
// it holds every chapter of the game that was never saved, so saving and loading is no way to play.

#include "tests/apps/korvun-sim/SimRun.h"
#include "tests/apps/korvun-sim/SimSummary.h"
#include "tests/support/TempFolder.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace korvun::sim::test {
namespace {

/// The turn the straight games are played to, unless they end before.
constexpr int32_t kLastTurn = 1500;
/// The turns the games are saved at, or the last turn before a game is decided when it is decided sooner.
constexpr int32_t kSaveTurns[] = { 100, 400, 1000 };

const char* const kMaps[] = { "FLOODPLAINS", "KHOST", "HERAT", "BADGHIS", "NANGAHAR", "ASADABAD", "AZUREDAM", "OPIUM",
    "BLACKGOLD", "ERUPTION" };

/// The turn a finished game was decided (from then on it cannot be saved); the last turn when it runs on.
int32_t DecidedTurn(const nlohmann::json& summary)
{
    if (summary.value("result", "") == "running") return kLastTurn;
    return static_cast<int32_t>(summary["results"].value("gameturn", 0.0));
}

class KorvunSimResumedGame : public testing::TestWithParam<const char*> { };

TEST_P(KorvunSimResumedGame, SavedLateAndLoadedItHoldsTheStraightGamesChaptersToItsEnd)
{
    const std::string game = std::string("--map ") + GetParam() + " --difficulty 1 --seed 11 --player hold";
    const SimRun straightRun = RunSim(game + " --turns " + std::to_string(kLastTurn));
    ASSERT_EQ(straightRun.exit_code, 0) << straightRun.output;
    const nlohmann::json straight = Summary(straightRun);
    const int32_t decided = DecidedTurn(straight);
    ASSERT_GT(decided, 100) << LastLine(straightRun.output);

    std::set<int32_t> saveTurns;
    for (const int32_t turn : kSaveTurns)
        saveTurns.insert(std::min(turn, decided - 1));
    for (const int32_t turn : saveTurns) {
        SCOPED_TRACE("saved at turn " + std::to_string(turn));
        const test_support::TempFolder folder("korvun-sim-resumed");
        const std::string file = (folder.Path() / "part-way.vesko.save").string();
        const std::string at = " --turns " + std::to_string(turn);
        const SimRun saving = RunSim(game + at + " --save " + file);
        ASSERT_EQ(saving.exit_code, 0) << saving.output;
        const nlohmann::json atSave = Summary(saving);
        ASSERT_EQ(atSave.value("result", ""), "running");

        const std::string resumed = "--load " + file + " --player hold --turns ";
        const SimRun loaded = RunSim(resumed + std::to_string(turn));
        ASSERT_EQ(loaded.exit_code, 0) << loaded.output;
        EXPECT_EQ(DifferingChapters(atSave, Summary(loaded)), "") << "at the load";

        const std::string next = std::to_string(turn + 1);
        const SimRun straightOn = RunSim(game + " --turns " + next);
        const SimRun loadedOn = RunSim(resumed + next);
        ASSERT_EQ(loadedOn.exit_code, 0) << loadedOn.output;
        EXPECT_EQ(DifferingChapters(Summary(straightOn), Summary(loadedOn)), "") << "a turn after the load";

        const SimRun loadedToEnd = RunSim(resumed + std::to_string(kLastTurn));
        ASSERT_EQ(loadedToEnd.exit_code, 0) << loadedToEnd.output;
        const nlohmann::json ended = Summary(loadedToEnd);
        EXPECT_EQ(DifferingChapters(straight, ended), "") << "at the end";
        EXPECT_EQ(ended.value("hash", ""), straight.value("hash", ""))
            << "straight: " << straight.value("result", "") << " at " << straight.value("turn", -1)
            << ", resumed: " << ended.value("result", "") << " at " << ended.value("turn", -1);
    }
}

INSTANTIATE_TEST_SUITE_P(OfficialMaps, KorvunSimResumedGame, testing::ValuesIn(kMaps),
    [](const testing::TestParamInfo<const char*>& map) { return std::string(map.param); });

/// A game, the built-in player who plays it and how far it is played, saved and loaded again every `every` turns.
struct ReloadedGame {
    const char* game;
    const char* player;
    int32_t turns;
};

TEST(KorvunSimResumedGames, AGameSavedAndLoadedEveryTwentyTurnsEndsAsThePlayedStraight)
{
    const ReloadedGame kGames[] = {
        { "--map KHOST --difficulty 3 --seed 5", "balanced", 400 },
        { "--map BADGHIS --difficulty 3 --seed 5", "balanced", 400 },
        { "--map BLACKGOLD --difficulty 2 --seed 3", "balanced", 400 },
        // The strongest player's wins are no different for saving: a standard map, the dam's and the oil's.
        { "--map HERAT --difficulty 1 --seed 2", "expert", 600 },
        { "--map AZUREDAM --difficulty 2 --seed 4", "expert", 600 },
        { "--map BLACKGOLD --difficulty 1 --seed 6", "expert", 600 },
    };
    constexpr int32_t kEvery = 20;
    for (const ReloadedGame& reloaded : kGames) {
        const std::string game = std::string(reloaded.game) + " --player " + reloaded.player;
        SCOPED_TRACE(game);
        const std::string last = " --turns " + std::to_string(reloaded.turns);
        const SimRun straightRun = RunSim(game + last);
        ASSERT_EQ(straightRun.exit_code, 0) << straightRun.output;
        const nlohmann::json straight = Summary(straightRun);
        if (reloaded.player == std::string("expert")) {
            EXPECT_EQ(straight.value("result", ""), "won");
        }

        const test_support::TempFolder folder("korvun-sim-reloaded");
        std::string previous;
        int32_t saves = 0;
        for (int32_t turn = kEvery; turn < reloaded.turns; turn += kEvery) {
            const std::string file = (folder.Path() / ("turn-" + std::to_string(turn) + ".vesko.save")).string();
            const std::string start = previous.empty() ? game : "--load " + previous + " --player " + reloaded.player;
            const SimRun part = RunSim(start + " --turns " + std::to_string(turn) + " --save " + file);
            // A decided game is not saved again: the last save goes on to the end.
            const nlohmann::json partWay = Summary(part);
            if (partWay.value("result", "") != "running" || !partWay["save"].value("refused_because", "").empty())
                break;
            ASSERT_EQ(part.exit_code, 0) << part.output;
            previous = file;
            ++saves;
        }
        ASSERT_GT(saves, 1);
        const SimRun resumedRun = RunSim("--load " + previous + " --player " + reloaded.player + last);
        ASSERT_EQ(resumedRun.exit_code, 0) << resumedRun.output;
        const nlohmann::json resumed = Summary(resumedRun);
        EXPECT_EQ(resumed.value("result", ""), straight.value("result", ""));
        EXPECT_EQ(resumed.value("turn", -1), straight.value("turn", -1));
        EXPECT_EQ(DifferingChapters(straight, resumed), "");
        EXPECT_EQ(resumed.value("hash", ""), straight.value("hash", "")) << saves << " saves and loads";
    }
}

} // namespace
} // namespace korvun::sim::test
