// korvun-sim's orders and options hold to what a player could do: a train order buys the soldiers' initiatives
// as the command window does (a grant order is the tests' free way), a save the game no longer allows is
// refused and said so beside the summary, and --turns is the turn to play to for a new and a loaded game alike.

#include "tests/apps/korvun-sim/SimRun.h"
#include "tests/support/TempFolder.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace korvun::sim::test {
namespace {

nlohmann::json Summary(const SimRun& run)
{
    const nlohmann::json summary = nlohmann::json::parse(LastLine(run.output), nullptr, false);
    return summary.is_discarded() ? nlohmann::json::object() : summary;
}

std::string WriteOrders(const test_support::TempFolder& folder, const nlohmann::json& orders)
{
    const std::filesystem::path path = folder.Path() / "orders.json";
    std::ofstream(path) << nlohmann::json { { "orders", orders } }.dump();
    return path.string();
}

int Count(const nlohmann::json& texts, const std::string& part)
{
    int count = 0;
    for (const nlohmann::json& text : texts)
        if (text.get<std::string>().find(part) != std::string::npos) ++count;
    return count;
}

TEST(KorvunSimPlayerRules, ATrainOrderBuysTheSoldiersInitiativesOneUnitEachUntilNoneIsLeft)
{
    const test_support::TempFolder folder("korvun-sim-train");
    // A coalition unit asked for every 15 turns: padlocked at first, then one initiative bought for each unit,
    // each in its turn, until the card has no coalition soldiers left to sell.
    nlohmann::json orders = nlohmann::json::array();
    for (int turn = 5; turn < 400; turn += 15)
        orders.push_back({ { "turn", turn }, { "order", "train" }, { "party", "International" } });
    orders.push_back({ { "turn", 6 }, { "order", "train" }, { "party", "Expert" } });
    const SimRun run
        = RunSim("--map FLOODPLAINS --difficulty casual --seed 1 --turns 400 --orders " + WriteOrders(folder, orders));
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const nlohmann::json summary = Summary(run);
    const nlohmann::json& refused = summary["orders"]["refused"];

    std::vector<std::string> soldiers;
    for (const nlohmann::json& ident : summary["initiatives"])
        if (ident.get<std::string>().find("soldiers") != std::string::npos) soldiers.push_back(ident);
    const std::vector<std::string> coalition { "deploy_us_soldiers_1", "deploy_coalition_soldiers_2",
        "deploy_coalition_soldiers_3", "deploy_coalition_soldiers_4", "deploy_coalition_soldiers_5" };
    EXPECT_EQ(soldiers, coalition);
    EXPECT_EQ(summary["orders"]["done"], 5) << refused;
    EXPECT_GE(Count(refused, "train International: the initiative is padlocked"), 1) << refused;
    EXPECT_GE(
        Count(refused, "train International: no initiative of the card trains International soldiers any more"), 1)
        << refused;
    EXPECT_EQ(Count(refused, "turn 6 train Expert: specialists come with the initiatives that call them in"), 1)
        << refused;
}

TEST(KorvunSimPlayerRules, AGrantOrderQueuesUnitsAtNoCostAndATrainOrderTakesNoTrainingTime)
{
    const test_support::TempFolder folder("korvun-sim-grant");
    const SimRun granted = RunSim("--map FLOODPLAINS --seed 1 --turns 12 --orders "
        + WriteOrders(folder,
            { { { "turn", 1 }, { "order", "grant" }, { "party", "International" }, { "count", 3 }, { "turns", 2 } },
                { { "turn", 8 }, { "order", "deploy" }, { "party", "International" }, { "zone", "Charlie" } },
                { { "turn", 9 }, { "order", "deploy" }, { "party", "International" }, { "zone", "Golf" } } }));
    ASSERT_EQ(granted.exit_code, 0) << granted.output;
    const nlohmann::json summary = Summary(granted);
    EXPECT_EQ(summary["orders"]["done"], 3) << summary["orders"];
    EXPECT_EQ(summary["units"], (nlohmann::json { { "Charlie", 1 }, { "Golf", 1 } }));
    EXPECT_EQ(summary["initiatives"], nlohmann::json::array()) << "a grant buys nothing";

    const SimRun timed = RunSim("--map FLOODPLAINS --seed 1 --turns 2 --orders "
        + WriteOrders(folder, { { { "turn", 1 }, { "order", "train" }, { "party", "National" }, { "turns", 2 } } }));
    EXPECT_EQ(timed.exit_code, 2) << timed.output;
    EXPECT_NE(timed.output.find("order 1 trains as the player does, in the region's training time: \"turns\" "
                                "belongs to a grant order"),
        std::string::npos)
        << timed.output;
}

/// The dam of Azure Dam broken at turn 5 (its integrity taken down through the developers' page): the game is lost
/// from that turn and ends four turns later. Stopped in between or after the end, the summary, the save at the run's
/// end and a named save in between tell the same: lost to the broken dam.
TEST(KorvunSimPlayerRules, ABrokenDamLosesTheGameAtOnceInTheSummaryAndTheRefusedSavesWhileItPlaysOnToItsEnd)
{
    const test_support::TempFolder folder("korvun-sim-broken-dam");
    nlohmann::json orders = nlohmann::json::array();
    for (int step = 0; step < 10; ++step)
        orders.push_back({ { "turn", 5 }, { "order", "debug" }, { "change", "lip_health" }, { "sign", -1 } });
    orders.push_back({ { "turn", 7 }, { "order", "save_named" } });
    const std::string ordered = WriteOrders(folder, orders);
    struct Case {
        int turns;
        const char* saveRefusal; ///< Why the save at the run's end is refused.
        bool ended;
    };
    for (const Case& c :
        { Case { 8, "the game is lost and ending", false }, Case { 14, "the game has ended", true } }) {
        SCOPED_TRACE(c.turns);
        const std::filesystem::path save = folder.Path() / ("dam" + std::to_string(c.turns) + ".vesko.save");
        const SimRun run = RunSim("--map AZUREDAM --seed 3 --turns " + std::to_string(c.turns) + " --orders " + ordered
            + " --save " + save.string());
        EXPECT_EQ(run.exit_code, 1) << "the save was refused: " << run.output;
        const nlohmann::json summary = Summary(run);
        ASSERT_TRUE(summary.contains("result")) << run.output;
        EXPECT_EQ(summary["water"]["bodies"][0]["flooded"], true) << "the dam broke";
        EXPECT_EQ(summary["result"], "lost");
        EXPECT_EQ(summary["reason"], "DamDestroyedNotStarted");
        EXPECT_EQ(summary["score"]["reason"], "DamDestroyedNotStarted");
        EXPECT_NE(summary["save"]["refused_because"].get<std::string>().find(c.saveRefusal), std::string::npos)
            << summary["save"];
        EXPECT_EQ(summary["orders"]["refused"],
            nlohmann::json::array({ "turn 7 save_named: the game cannot be saved now: the game is lost and ending" }));
        EXPECT_EQ(summary["end"].is_null(), !c.ended) << "the end-of-game window stands once the game has ended";
        EXPECT_FALSE(std::filesystem::exists(save));
    }
}

TEST(KorvunSimPlayerRules, AGameThatEndsBeforeItsSaveSumsUpAndSaysTheSaveWasRefused)
{
    const test_support::TempFolder folder("korvun-sim-ended-save");
    const std::filesystem::path save = folder.Path() / "ended.vesko.save";
    // The fixture level is won by its third turn and ends at its eighth.
    for (const char* saveTurn : { "", " --save-turn 10" }) {
        SCOPED_TRACE(saveTurn);
        const SimRun run
            = RunSim("--level " + FixtureLevel() + " --seed 7 --turns 12 --save " + save.string() + saveTurn);
        EXPECT_EQ(run.exit_code, 1) << run.output;
        EXPECT_NE(run.output.find("korvun-sim: the save was refused: The game cannot be saved to '" + save.string()
                      + "' now (the game has ended); nothing was written"),
            std::string::npos)
            << run.output;
        const nlohmann::json summary = Summary(run);
        ASSERT_TRUE(summary.contains("result")) << "the summary stays the last line: " << run.output;
        EXPECT_EQ(summary["result"], "won");
        EXPECT_EQ(summary["save"]["file"], save.string());
        EXPECT_EQ(summary["save"]["turn"], nullptr);
        EXPECT_NE(summary["save"]["refused_because"].get<std::string>().find("the game has ended"), std::string::npos);
        // The turn the game was decided comes before the turn the run stopped at, as --help says.
        EXPECT_LT(summary["results"]["gameturn"].get<int>(), summary["turn"].get<int>());
        EXPECT_FALSE(std::filesystem::exists(save));
    }
    const SimRun help = RunSim("--help");
    EXPECT_NE(help.output.find("\"results.gameturn\" the turn the game was\ndecided"), std::string::npos)
        << help.output;
}

TEST(KorvunSimPlayerRules, TurnsIsTheTurnToPlayToForALoadedGameAsForANewOne)
{
    const test_support::TempFolder folder("korvun-sim-turns");
    const std::string save = (folder.Path() / "turn15.vesko.save").string();
    const SimRun saved = RunSim("--map FLOODPLAINS --seed 7 --turns 15 --save " + save);
    ASSERT_EQ(saved.exit_code, 0) << saved.output;
    EXPECT_EQ(Summary(saved)["save"]["turn"], 15);

    struct Case {
        int turns;
        int exitCode;
        int endsAt;
    };
    for (const Case c : { Case { 20, 0, 20 }, Case { 15, 0, 15 }, Case { 10, 2, -1 } }) {
        SCOPED_TRACE(c.turns);
        const SimRun loaded = RunSim("--turns " + std::to_string(c.turns) + " --load " + save);
        EXPECT_EQ(loaded.exit_code, c.exitCode) << loaded.output;
        if (c.endsAt >= 0) {
            EXPECT_EQ(Summary(loaded).value("turn", -1), c.endsAt) << LastLine(loaded.output);
        } else {
            EXPECT_NE(loaded.output.find("--turns 10 is before turn 15 of the saved game \"" + save
                          + "\": --turns is the turn to play to"),
                std::string::npos)
                << loaded.output;
        }
    }
    EXPECT_NE(
        RunSim("--help").output.find("the game turn to play to (default 0), for a new game and a loaded one alike"),
        std::string::npos);
}

} // namespace
} // namespace korvun::sim::test
