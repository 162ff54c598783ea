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

/// A headless tutorial run with the player's actions as orders; its summary.
nlohmann::json RunTutorial(const std::string& mode, const std::string& orders, int turns)
{
    const test_support::TempFolder folder("korvun-sim-tutorial");
    const std::filesystem::path file = folder.Path() / "orders.json";
    std::ofstream(file, std::ios::binary) << orders;
    const SimRun run = RunSim(
        "--tutorial " + mode + " --seed 5 --turns " + std::to_string(turns) + " --orders '" + file.string() + "'");
    const nlohmann::json summary = nlohmann::json::parse(LastLine(run.output), nullptr, false);
    EXPECT_FALSE(summary.is_discarded()) << run.output;
    return summary.is_discarded() ? nlohmann::json::object() : summary;
}

TEST(KorvunSimTutorial, ThePlayersOrdersTakeTheCivilianWelcomeToTheOperationButton)
{
    std::string orders = R"({ "orders": [
        { "turn": 0, "order": "tutorial", "action": "ok" },
        { "turn": 0, "order": "tutorial", "action": "ok" },
        { "turn": 0, "order": "tutorial", "action": "ok" },
        { "turn": 0, "order": "tutorial", "action": "hq", "zone": "Romeo" },
        { "turn": 0, "order": "tutorial", "action": "tap", "zone": "Uniform" },
        { "turn": 0, "order": "tutorial", "action": "hq", "zone": "Uniform" })";
    for (int bar = 0; bar < 4; ++bar)
        orders += R"(, { "turn": 0, "order": "tutorial", "action": "ok" })";
    orders += " ] }";
    const nlohmann::json summary = RunTutorial("civilian", orders, 40);
    ASSERT_TRUE(summary.contains("tutorial"));
    const nlohmann::json& tutorial = summary["tutorial"];
    EXPECT_EQ(tutorial["mode"], "civilian");
    EXPECT_EQ(tutorial["module"], "INTRODUCTION") << "the module goes on in the Operation screen";
    EXPECT_EQ(tutorial["bubble"], "To get more <b>Supporters</b>, you need to go to the <b>Operation</b> screen.");
    EXPECT_EQ(summary["headquarters"], "Uniform");
    EXPECT_EQ(summary["map"], "KHOST");
    EXPECT_EQ(summary["difficulty"], 0);
    EXPECT_EQ(summary["orders"]["done"], 8);
    EXPECT_EQ(summary["orders"]["refused"],
        (nlohmann::json { "turn 0 tutorial ok: the bubble \"First, set up your <b>HQ</b>.\nTap the indicated zone.\" "
                          "takes no click",
            "turn 0 tutorial hq Romeo: the tutorial keeps the headquarters from Romeo" }));
}

TEST(KorvunSimTutorial, TheMilitaryTutorialPlacesItsUnitsAndStartsWithTheInsurgents)
{
    const nlohmann::json summary = RunTutorial("military", R"({ "orders": [] })", 3);
    ASSERT_TRUE(summary.contains("tutorial"));
    EXPECT_EQ(summary["tutorial"]["mode"], "military");
    EXPECT_EQ(summary["tutorial"]["module"], "MILITARY_START");
    EXPECT_EQ(summary["headquarters"], "Uniform");
    EXPECT_EQ(summary["pieces"]["Apple"], (nlohmann::json { "Fort" }));
    EXPECT_EQ(summary["pieces"]["Echo"], (nlohmann::json { "Fort" }));
    EXPECT_EQ(summary["units"]["Romeo"], 1);
}

TEST(KorvunSimTutorial, ATutorialOrderOutsideATutorialRunIsRefusedWithTheReason)
{
    const test_support::TempFolder folder("korvun-sim-tutorial");
    const std::filesystem::path file = folder.Path() / "orders.json";
    std::ofstream(file, std::ios::binary) << R"({ "orders": [ { "turn": 0, "order": "tutorial", "action": "ok" } ] })";
    const SimRun run = RunSim("--level '" + FixtureLevel() + "' --turns 2 --orders '" + file.string() + "'");
    const nlohmann::json summary = nlohmann::json::parse(LastLine(run.output), nullptr, false);
    ASSERT_FALSE(summary.is_discarded()) << run.output;
    EXPECT_EQ(summary["orders"]["refused"],
        (nlohmann::json { "turn 0 tutorial ok: the tutorial's orders are the player's in a --tutorial run only" }));
    EXPECT_TRUE(summary["tutorial"].is_null());
}

} // namespace
} // namespace korvun::sim::test
