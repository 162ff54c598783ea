// A long seeded game with orders on every official map replays exactly: it ends in the hash kept for its map,
// and on three maps a second run under a shifted machine clock (or a second later, where the clock cannot be
// shifted) prints the same hash. Only the engine's clock, virtual in a headless run, may reach the game.

#include "tests/apps/korvun-sim/KeptHashes.h"
#include "tests/apps/korvun-sim/SimRun.h"
#include "tests/apps/korvun-sim/SimSummary.h"
#include "tests/support/TempFolder.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace korvun::sim::test {
namespace {

constexpr int32_t kTurns = 1500;

/// An official map, and whether its game is also played a second time to compare the two.
struct LongGame {
    const char* map;
    bool playedTwice;
};

const LongGame kLongGames[] = {
    { "FLOODPLAINS", true },
    { "KHOST", true },
    { "HERAT", false },
    { "BADGHIS", false },
    { "NANGAHAR", false },
    { "ASADABAD", false },
    { "AZUREDAM", false },
    { "OPIUM", false },
    { "BLACKGOLD", true },
    { "ERUPTION", false },
};

/// The zones a game's units are set down in: the headquarters' zone first, then the map's other zones in
/// their saved order, as the summary's chapters name them.
std::vector<std::string> DeploymentZones(const nlohmann::json& summary)
{
    const std::string headquarters = summary.value("headquarters", "");
    std::vector<std::string> zones { headquarters };
    for (const nlohmann::json& chapter : summary["chapters"]) {
        const std::string name = chapter.value("name", "");
        if (name.starts_with("zone-") && name != "zone-" + headquarters) zones.push_back(name.substr(5));
    }
    return zones;
}

/// Units granted at the start and set down one a turn once trained, coalition units first; the
/// headquarters' zone gets one, so later pieces are placed beside the ones already standing there.
std::string OrdersFor(const std::vector<std::string>& zones)
{
    nlohmann::json orders = nlohmann::json::array();
    orders.push_back(
        { { "turn", 0 }, { "order", "grant" }, { "party", "International" }, { "count", 4 }, { "turns", 2 } });
    orders.push_back({ { "turn", 1 }, { "order", "grant" }, { "party", "National" }, { "count", 3 }, { "turns", 3 } });
    for (size_t unit = 0; unit < 7 && unit < zones.size(); ++unit)
        orders.push_back({ { "turn", 10 + static_cast<int32_t>(unit) }, { "order", "deploy" },
            { "party", unit < 4 ? "International" : "National" }, { "zone", zones[unit] } });
    return nlohmann::json { { "orders", orders } }.dump();
}

/// What prefixes a run to shift the machine's monotonic clock by a day, or empty where that is not allowed.
std::string ShiftedClock()
{
    const std::string shift = "unshare -r -T --monotonic 86400";
    if (std::system((shift + " true >/dev/null 2>&1").c_str()) != 0) return {};
    return shift + " env";
}

void PrintTo(const LongGame& game, std::ostream* out)
{
    *out << game.map;
}

class KorvunSimReplay : public testing::TestWithParam<LongGame> { };

TEST_P(KorvunSimReplay, ALongGameWithOrdersEndsInItsKeptHashUnderAnyMachineClock)
{
    const LongGame& game = GetParam();
    const test_support::TempFolder folder("korvun-sim-replay");
    const SimRun start = RunSim(std::string("--map ") + game.map + " --seed 7");
    ASSERT_EQ(start.exit_code, 0) << start.output;
    const std::vector<std::string> zones = DeploymentZones(Summary(start));
    ASSERT_GE(zones.size(), 7u) << LastLine(start.output);
    ASSERT_FALSE(zones.front().empty()) << LastLine(start.output);
    const std::filesystem::path orders = folder.Path() / "orders.json";
    std::ofstream(orders) << OrdersFor(zones);

    const std::string arguments = std::string("--map ") + game.map + " --difficulty 1 --seed 7 --turns "
        + std::to_string(kTurns) + " --orders " + orders.string();
    const SimRun played = RunSim(arguments);
    ASSERT_EQ(played.exit_code, 0) << played.output;
    const nlohmann::json ended = Summary(played);
    EXPECT_EQ(ended["orders"]["refused"], nlohmann::json::array()) << "the orders must all be carried out";
    const std::string hash = ended.value("hash", "");
    ASSERT_FALSE(hash.empty()) << LastLine(played.output);

    ExpectKeptHash(std::string(game.map) + " " + std::to_string(kTurns) + " turns", hash);

    if (!game.playedTwice) return;
    const std::string shifted = ShiftedClock();
    if (shifted.empty()) std::this_thread::sleep_for(std::chrono::seconds(1));
    const SimRun again = RunSim(arguments, {}, shifted);
    ASSERT_EQ(again.exit_code, 0) << again.output;
    const nlohmann::json replayed = Summary(again);
    EXPECT_EQ(replayed.value("hash", ""), hash)
        << "ended at turn " << replayed.value("turn", -1) << " (" << replayed.value("result", "") << "), first at turn "
        << ended.value("turn", -1) << " (" << ended.value("result", "") << ")";
}

/// A game saved part way, with the turn it is saved at.
struct SavedPartWay {
    const char* game;
    int32_t turn;
};

TEST(KorvunSimReplay, AGameSavedLoadedAndSavedAgainAtOnceHoldsTheSavedGamesEveryChapter)
{
    const SavedPartWay kSaves[] = {
        { "--map KHOST --seed 5", 100 },
        { "--map BLACKGOLD --difficulty 1 --seed 3", 110 },
    };
    for (const SavedPartWay& saved : kSaves) {
        SCOPED_TRACE(saved.game);
        const test_support::TempFolder folder("korvun-sim-save-load");
        const std::string first = (folder.Path() / "first.vesko.save").string();
        const std::string second = (folder.Path() / "second.vesko.save").string();
        const std::string turns = " --turns " + std::to_string(saved.turn);

        const SimRun saving = RunSim(std::string(saved.game) + turns + " --save " + first);
        ASSERT_EQ(saving.exit_code, 0) << saving.output;
        const nlohmann::json atSave = Summary(saving);
        ASSERT_EQ(atSave.value("turn", -1), saved.turn);
        ASSERT_EQ(atSave.value("result", ""), "running");

        // Loaded, no turn run, and saved again at once; then that save loaded in its turn.
        const SimRun loaded = RunSim(turns + " --load " + first + " --save " + second);
        ASSERT_EQ(loaded.exit_code, 0) << loaded.output;
        EXPECT_EQ(DifferingChapters(atSave, Summary(loaded)), "");
        EXPECT_EQ(Summary(loaded).value("hash", ""), atSave.value("hash", ""));
        const SimRun again = RunSim(turns + " --load " + second);
        ASSERT_EQ(again.exit_code, 0) << again.output;
        EXPECT_EQ(DifferingChapters(atSave, Summary(again)), "");
    }
}

INSTANTIATE_TEST_SUITE_P(OfficialMaps, KorvunSimReplay, testing::ValuesIn(kLongGames),
    [](const testing::TestParamInfo<LongGame>& game) { return std::string(game.param.map); });

} // namespace
} // namespace korvun::sim::test
