#include "tests/apps/korvun-sim/SimRun.h"
#include "tests/support/TempFolder.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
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

/// The player's actions as tutorial orders at turn 0: each runs once the bubble before it has gone.
std::string TutorialOrders(const std::vector<std::pair<std::string, std::string>>& actions)
{
    nlohmann::json orders = nlohmann::json::array();
    for (const auto& [action, what] : actions) {
        nlohmann::json order { { "turn", 0 }, { "order", "tutorial" }, { "action", action } };
        if (action == "tap" || action == "hq") order["zone"] = what;
        if (action == "tab") order["tab"] = what;
        if (action == "select") order["initiative"] = what;
        orders.push_back(order);
    }
    return nlohmann::json { { "orders", orders } }.dump();
}

TEST(KorvunSimTutorial, ThePlayersOrdersPlayTheCivilianTutorialFromItsWelcomeToItsEnd)
{
    const std::string orders = TutorialOrders({ // the welcome and the headquarters
        { "ok", "" }, { "ok", "" }, { "tap", "Uniform" }, { "hq", "Uniform" }, { "ok", "" }, { "ok", "" }, { "ok", "" },
        { "ok", "" },
        // the Operation screen: the two services initiatives
        { "open", "" }, { "tab", "civilian" }, { "ok", "" }, { "select", "services_discussions" }, { "fund", "" },
        { "select", "water_supplies" }, { "fund", "" }, { "ok", "" }, { "ok", "" }, { "close", "" },
        // the first stable zone, the zone introduction and the first hammer
        { "ok", "" }, { "tap", "Uniform" }, { "ok", "" }, { "ok", "" },
        // intel: the zone, its console, the government tab, District Representatives, then inflation
        { "tap", "Alpha" }, { "ok", "" }, { "open", "" }, { "tab", "government" }, { "ok", "" },
        { "select", "district_representatives" }, { "fund", "" }, { "close", "" }, { "ok", "" }, { "ok", "" },
        // corruption and the anti-corruption team
        { "open", "" }, { "ok", "" }, { "ok", "" }, { "tab", "government" }, { "select", "anti-corruption_1" },
        { "fund", "" }, { "close", "" },
        // the ending
        { "ok", "" } });
    const nlohmann::json summary = RunTutorial("civilian", orders, 60);
    ASSERT_TRUE(summary.contains("tutorial"));
    const nlohmann::json& tutorial = summary["tutorial"];
    EXPECT_EQ(summary["orders"]["refused"], nlohmann::json::array());
    EXPECT_EQ(summary["orders"]["done"], 40);
    EXPECT_EQ(tutorial["completed"],
        (nlohmann::json { "INTRODUCTION", "ZA_HAMMERS", "INTEL_AND_GOV_INITIATIVES", "CORRUPTION", "INFLATION",
            "FIRST_GREEN_ZONE", "ZONE_INTRO", "CIV_END" }));
    EXPECT_TRUE(tutorial["finished"]);
    EXPECT_TRUE(tutorial["bubble"].is_null());
    EXPECT_EQ(summary["result"], "won") << "the tutorial's score card ends the game won";
}

TEST(KorvunSimTutorial, AWindowOrderIsRefusedWithItsReason)
{
    const std::string orders = TutorialOrders({ { "ok", "" }, { "ok", "" }, { "tap", "Uniform" }, { "hq", "Uniform" },
        { "ok", "" }, { "ok", "" }, { "ok", "" }, { "ok", "" }, { "fund", "" }, { "open", "" }, { "tab", "somewhere" },
        { "select", "no_such_initiative" }, { "fund", "" } });
    const nlohmann::json summary = RunTutorial("civilian", orders, 40);
    EXPECT_EQ(summary["orders"]["refused"],
        (nlohmann::json { "turn 0 tutorial fund: the command window is not open",
            "turn 0 tutorial tab somewhere: no tab \"somewhere\" (overview, government, civilian or military)",
            "turn 0 tutorial select no_such_initiative: the tab shown has no initiative \"no_such_initiative\"",
            "turn 0 tutorial fund: no initiative is selected" }));
    EXPECT_EQ(summary["tutorial"]["bubble"], "Let's head to the <b>Civilian Initiatives</b> screen.");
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

TEST(KorvunSimTutorial, ThePlayersMoveOfTheSoldierTakesTheMilitaryIntroductionToItsLastBubble)
{
    const nlohmann::json summary = RunTutorial("military", R"({ "orders": [
        { "turn": 0, "order": "tutorial", "action": "ok" },
        { "turn": 0, "order": "tutorial", "action": "ok" },
        { "turn": 0, "order": "tutorial", "action": "ok" },
        { "turn": 0, "order": "tutorial", "action": "ok" },
        { "turn": 0, "order": "tutorial", "action": "ok" },
        { "turn": 0, "order": "tutorial", "action": "move", "from": "Charlie", "zone": "Romeo" },
        { "turn": 0, "order": "tutorial", "action": "move", "from": "Romeo", "zone": "Charlie" },
        { "turn": 0, "order": "tutorial", "action": "ok" } ] })",
        40);
    ASSERT_TRUE(summary.contains("tutorial"));
    EXPECT_EQ(
        summary["orders"]["refused"], (nlohmann::json { "turn 0 tutorial move Romeo: no movable unit stands there" }))
        << "a move from a zone without a unit is refused with its reason";
    EXPECT_EQ(summary["tutorial"]["module"], "MILITARY_START");
    EXPECT_EQ(summary["tutorial"]["bubble"], "Good. Now let\u2019s see how this battle unfolds.")
        << "the soldier arrived in Charlie";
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
