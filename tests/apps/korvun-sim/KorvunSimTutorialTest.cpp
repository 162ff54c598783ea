/*
 * Plays korvun-sim's tutorials headless and checks what the program reports. The player's actions
 * are built as JSON orders, written to a file in a temporary folder and handed to the program,
 * whose last line of output is parsed as the summary the tests compare. The orders of a script
 * stand at turn 0 and run in sequence, so their places matter and a wait holds back what follows
 * it. Two full scripts, one civilian and one military, serve both the fixed-seed tests and the
 * seeds suite.
 */
#include "tests/apps/korvun-sim/SimRun.h"
#include "tests/support/TempFolder.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace korvun::sim::test {
namespace {

/// A headless tutorial run with the player's actions as orders: its exit code, its summary and its output.
struct TutorialRun {
    int exit_code = -1;
    // An empty object when the program's last line was not JSON, so value() with a default works
    // on it even after a failed run.
    nlohmann::json summary;
    std::string output;
};

TutorialRun PlayTutorial(const std::string& mode, const std::string& orders, int turns, int seed = 5)
{
    const test_support::TempFolder folder("korvun-sim-tutorial");
    const std::filesystem::path file = folder.Path() / "orders.json";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the program starts. A named stream would still be open, its last bytes perhaps
    // unwritten, when the run reads it.
    std::ofstream(file, std::ios::binary) << orders;
    // A civilian run of 40 turns on the default seed gets --tutorial civilian --seed 5 --turns 40
    // --orders and the file's path. The quotes keep a path with a space in it one argument.
    const SimRun run = RunSim("--tutorial " + mode + " --seed " + std::to_string(seed) + " --turns "
        + std::to_string(turns) + " --orders '" + file.string() + "'");
    const nlohmann::json summary = nlohmann::json::parse(LastLine(run.output), nullptr, false);
    // The parse above was told not to throw, so bad text arrives here as a discarded value. The
    // JSON library does not call that empty() and throws from its value(), so it is swapped for an
    // empty object; RunTutorial's check depends on that.
    return { run.exit_code, summary.is_discarded() ? nlohmann::json::object() : summary, run.output };
}

/// PlayTutorial's summary, the run's output shown when there is none.
nlohmann::json RunTutorial(const std::string& mode, const std::string& orders, int turns)
{
    // No seed is passed, so these runs play seed 5 and their exact expectations hold for that
    // course of the game.
    TutorialRun run = PlayTutorial(mode, orders, turns);
    // ASSERT macros cannot stand in a function that returns a value. The failure is recorded and
    // the caller goes on with an empty object, which is why callers assert that a key exists
    // before they index the const summary: a missing key there is undefined behaviour.
    EXPECT_FALSE(run.summary.empty()) << run.output;
    return run.summary;
}

TEST(KorvunSimTutorial, ThePlayersOrdersTakeTheCivilianWelcomeToTheOperationButton)
{
    // Ten orders with the four added below, two of them meant to fail: the third ok meets a bubble
    // that wants a zone tapped, and Romeo is not the headquarters the tutorial accepts. The run
    // goes on after each refusal, which leaves eight done.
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

/// Tutorial orders at turn 0, each given its action's fields: each runs once the one before it has been answered.
std::string TutorialOrderList(const std::vector<nlohmann::json>& actions)
{
    nlohmann::json orders = nlohmann::json::array();
    for (const nlohmann::json& fields : actions) {
        nlohmann::json order { { "turn", 0 }, { "order", "tutorial" } };
        // The action's own fields win over the common ones: an ok becomes turn 0, order tutorial,
        // action ok, while a turn among the fields would replace the 0.
        order.update(fields);
        orders.push_back(order);
    }
    return nlohmann::json { { "orders", orders } }.dump();
}

/// The player's actions as tutorial orders at turn 0, each with the one field its action names.
std::string TutorialOrders(const std::vector<std::pair<std::string, std::string>>& actions)
{
    std::vector<nlohmann::json> orders;
    for (const auto& [action, what] : actions) {
        nlohmann::json order { { "action", action } };
        // The second text lands under the key its action reads: tab with civilian gives action tab
        // and tab civilian. For ok, open, fund and close it is dropped, so callers pass an empty
        // text. Actions with more fields, such as move and wait, go to TutorialOrderList directly.
        if (action == "tap" || action == "hq") order["zone"] = what;
        if (action == "tab") order["tab"] = what;
        if (action == "select") order["initiative"] = what;
        orders.push_back(order);
    }
    return TutorialOrderList(orders);
}

/// The civilian tutorial as a player plays it, from the welcome to the ending; the hammers' lesson comes when a
/// project first shows one, which the game's course decides, so its OK answers it whenever it shows.
std::string CivilianPlay()
{
    nlohmann::json orders = nlohmann::json::parse(TutorialOrders({ // the welcome and the headquarters
        { "ok", "" }, { "ok", "" }, { "tap", "Uniform" }, { "hq", "Uniform" }, { "ok", "" }, { "ok", "" }, { "ok", "" },
        { "ok", "" },
        // the Operation screen: the two services initiatives
        { "open", "" }, { "tab", "civilian" }, { "ok", "" }, { "select", "services_discussions" }, { "fund", "" },
        { "select", "water_supplies" }, { "fund", "" }, { "ok", "" }, { "ok", "" }, { "close", "" },
        // the first stable zone and the zone introduction
        { "ok", "" }, { "tap", "Uniform" }, { "ok", "" },
        // intel: the zone, its console, the government tab, District Representatives, then inflation
        { "tap", "Alpha" }, { "ok", "" }, { "open", "" }, { "tab", "government" }, { "ok", "" },
        { "select", "district_representatives" }, { "fund", "" }, { "close", "" }, { "ok", "" }, { "ok", "" },
        // corruption and the anti-corruption team
        { "open", "" }, { "ok", "" }, { "ok", "" }, { "tab", "government" }, { "select", "anti-corruption_1" },
        { "fund", "" }, { "close", "" },
        // the ending
        { "ok", "" } }));
    // It stands last in the file but is tied to its bubble's text, not to its place. As a plain ok
    // in the sequence it would meet some other bubble on a seed where the lesson comes at another
    // moment.
    orders["orders"].push_back(
        { { "turn", 0 }, { "order", "tutorial" }, { "action", "ok" }, { "whenever", "Hammers show" } });
    return orders.dump();
}

TEST(KorvunSimTutorial, ThePlayersOrdersPlayTheCivilianTutorialFromItsWelcomeToItsEnd)
{
    const nlohmann::json summary = RunTutorial("civilian", CivilianPlay(), 60);
    ASSERT_TRUE(summary.contains("tutorial"));
    const nlohmann::json& tutorial = summary["tutorial"];
    EXPECT_EQ(summary["orders"]["refused"], nlohmann::json::array());
    // Thirty-nine orders in sequence and the one for the hammers.
    EXPECT_EQ(summary["orders"]["done"], 40);
    // The modules are compared in sequence. Since the game's course decides when the hammers'
    // lesson comes, this list belongs to seed 5; the seeds suite compares the result and the
    // reason instead.
    EXPECT_EQ(tutorial["completed"],
        (nlohmann::json { "INTRODUCTION", "ZA_HAMMERS", "INTEL_AND_GOV_INITIATIVES", "CORRUPTION", "INFLATION",
            "FIRST_GREEN_ZONE", "ZONE_INTRO", "CIV_END" }));
    EXPECT_TRUE(tutorial["finished"]);
    EXPECT_TRUE(tutorial["bubble"].is_null());
    EXPECT_EQ(summary["result"], "won") << "the tutorial's score card ends the game won";
}

TEST(KorvunSimTutorial, AWindowOrderIsRefusedWithItsReason)
{
    // The first eight orders bring the welcome to the Operation button. One fund then comes before
    // open and one after it, so the same order is refused for two different reasons.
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
    // With no orders the summary shows what the tutorial itself set up; the introduction is still
    // running because no bubble has been answered.
    const nlohmann::json summary = RunTutorial("military", R"({ "orders": [] })", 3);
    ASSERT_TRUE(summary.contains("tutorial"));
    EXPECT_EQ(summary["tutorial"]["mode"], "military");
    EXPECT_EQ(summary["tutorial"]["module"], "MILITARY_START");
    EXPECT_EQ(summary["headquarters"], "Uniform");
    // A braced list with one text is a JSON array of one, so the zone must hold this piece and no
    // other.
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
    // The refusal names the order by its target, Romeo, while the zone found without a unit is the
    // one in its from field, Charlie.
    EXPECT_EQ(
        summary["orders"]["refused"], (nlohmann::json { "turn 0 tutorial move Romeo: no movable unit stands there" }))
        << "a move from a zone without a unit is refused with its reason";
    EXPECT_EQ(summary["tutorial"]["module"], "MILITARY_START");
    // The bubble is written with a curly apostrophe, given here as an escape; a straight one would
    // not match.
    EXPECT_EQ(summary["tutorial"]["bubble"], "Good. Now let\u2019s see how this battle unfolds.")
        << "the soldier arrived in Charlie";
}

/// The military tutorial as a player plays it, from the welcome's first bubble to the last, waiting where it asks
/// for patience (the soldier's arrival, the combats, the new unit's training); `until` cuts it before that order.
std::vector<nlohmann::json> MilitaryPlay(size_t until = std::string::npos)
{
    const nlohmann::json ok { { "action", "ok" } };
    // Thirty-two orders, counted from 0: the wait for the trained unit is number 18 and its
    // placing number 19, which a caller that cuts the script relies on. A wait gives up after its
    // turns, so an event that comes too late fails the run.
    std::vector<nlohmann::json> play { // the insurgents, their zone, the soldier and its move
        ok, ok, ok, ok, ok, { { "action", "move" }, { "from", "Romeo" }, { "zone", "Charlie" } }, ok,
        // the arrival and the first combat's pages
        { { "action", "wait" }, { "bubble", "see how this battle unfolds" }, { "turns", 20 } }, ok,
        { { "action", "wait" }, { "bubble", "have dug in" }, { "turns", 20 } }, ok, ok,
        // the Operation screen: the coalition soldiers requested and the window closed
        { { "action", "open" } }, { { "action", "tab" }, { "tab", "military" } },
        { { "action", "select" }, { "initiative", "deploy_us_soldiers_1" } }, { { "action", "fund" } },
        { { "action", "close" } },
        // the training: the unit placed in Beta once trained
        { { "action", "wait" }, { "module", "MILITARY_INIT_AND_TRAINING_2" }, { "turns", 5 } },
        { { "action", "wait" }, { "trained", "International" }, { "turns", 20 } },
        { { "action", "deploy" }, { "party", "International" }, { "zone", "Beta" } },
        // the second combat and the flight: the same text twice, the second time with its button
        { { "action", "wait" }, { "bubble", "fleeing away" }, { "click", true }, { "turns", 20 } }, ok, ok,
        // the third combat: the soldier moved into Delta, the insurgents trapped there
        { { "action", "wait" }, { "module", "COMBAT_103" }, { "turns", 5 } }, ok,
        { { "action", "move" }, { "from", "Beta" }, { "zone", "Delta" } },
        { { "action", "wait" }, { "bubble", "Well done." }, { "turns", 20 } }, ok, ok,
        // the ending
        { { "action", "wait" }, { "module", "MILITARY_END" }, { "turns", 5 } }, ok, ok
    };
    // The default is the largest size, so nothing is cut then. Without the check resize would
    // throw on that value, and a number a little past the end would pad the script with null
    // entries.
    if (until < play.size()) play.resize(until);
    return play;
}

TEST(KorvunSimTutorial, ThePlayersOrdersPlayTheMilitaryTutorialFromItsWelcomeToItsEnd)
{
    const std::vector<nlohmann::json> play = MilitaryPlay();
    // The waits may last 115 turns together, five of 20 and three of 5, so 120 leaves five turns
    // for the rest of the script.
    const nlohmann::json summary = RunTutorial("military", TutorialOrderList(play), 120);
    ASSERT_TRUE(summary.contains("tutorial"));
    const nlohmann::json& tutorial = summary["tutorial"];
    EXPECT_EQ(summary["orders"]["refused"], nlohmann::json::array());
    EXPECT_EQ(summary["orders"]["done"], play.size()) << "every wait saw what it waited for";
    EXPECT_EQ(tutorial["completed"],
        (nlohmann::json { "MILITARY_START", "COMBAT_101", "MILITARY_INIT_AND_TRAINING_1",
            "MILITARY_INIT_AND_TRAINING_2", "COMBAT_102", "TALIBAN_FLEE", "COMBAT_103", "MILITARY_END" }));
    EXPECT_TRUE(tutorial["finished"]);
    EXPECT_EQ(summary["result"], "won") << "the tutorial's score card ends the game won";
    // A summary without an entry for Delta counts as 0 here, so an empty zone and an unlisted one
    // both pass.
    EXPECT_EQ(summary["insurgents"].value(nlohmann::json::json_pointer("/Delta/present"), 0), 0)
        << "the trapped insurgents were destroyed";
}

TEST(KorvunSimTutorial, TheCoalitionSoldiersFundedInTheOperationScreenTrainAndWaitToBePlaced)
{
    // Up to the placing of the new unit: the funded initiative put it in the training queue.
    std::vector<nlohmann::json> play = MilitaryPlay(19);
    // Ties the 19 to the script: an order added or removed earlier in MilitaryPlay would shift the
    // cut, and the test stops here instead of checking another moment of the tutorial.
    ASSERT_EQ(play.back()["trained"], "International");
    const nlohmann::json summary = RunTutorial("military", TutorialOrderList(play), 120);
    EXPECT_EQ(summary["orders"]["refused"], nlohmann::json::array());
    EXPECT_EQ(summary["orders"]["done"], play.size());
    EXPECT_EQ(summary["tutorial"]["module"], "MILITARY_INIT_AND_TRAINING_2");
    EXPECT_EQ(summary["initiatives"], (nlohmann::json { "deploy_us_soldiers_1" }));
}

/// A tutorial and a run of seeds it is played on, ten a case so the cases run side by side.
struct TutorialSeeds {
    std::string mode;
    int first_seed = 1;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TutorialSeeds. The range includes both ends: a first seed of 11 prints 11 to 20.
void PrintTo(const TutorialSeeds& seeds, std::ostream* out)
{
    *out << seeds.mode << " seeds " << seeds.first_seed << " to " << seeds.first_seed + 9;
}

class KorvunSimTutorialSeeds : public testing::TestWithParam<TutorialSeeds> { };

TEST_P(KorvunSimTutorialSeeds, TheTutorialPlayedAsItAsksEndsWonOnEverySeed)
{
    const TutorialSeeds& seeds = GetParam();
    const std::string orders = seeds.mode == "military" ? TutorialOrderList(MilitaryPlay()) : CivilianPlay();
    for (int seed = seeds.first_seed; seed < seeds.first_seed + 10; ++seed) {
        // PlayTutorial is called directly because RunTutorial takes no seed. The checks below are
        // EXPECTs, so one lost seed is reported and the rest of the ten still play.
        const TutorialRun run = PlayTutorial(seeds.mode, orders, 200, seed);
        EXPECT_EQ(run.summary.value("result", std::string()), "won")
            << seeds.mode << " seed " << seed << ": " << run.summary.value("reason", std::string()) << "\n"
            << run.summary.value(nlohmann::json::json_pointer("/tutorial/bubble"), std::string());
        EXPECT_EQ(run.summary.value("reason", std::string()), "TutorialEnd") << seeds.mode << " seed " << seed;
    }
}

// Eleven cases and 110 runs: military on seeds 1 to 50 and 71 to 80, civilian on 1 to 50. First
// seeds of one tutorial must lie at least ten apart, or runs are repeated.
INSTANTIATE_TEST_SUITE_P(FiftySeeds, KorvunSimTutorialSeeds,
    testing::Values(TutorialSeeds { "military", 1 }, TutorialSeeds { "military", 11 }, TutorialSeeds { "military", 21 },
        TutorialSeeds { "military", 31 }, TutorialSeeds { "military", 41 }, TutorialSeeds { "military", 71 },
        TutorialSeeds { "civilian", 1 }, TutorialSeeds { "civilian", 11 }, TutorialSeeds { "civilian", 21 },
        TutorialSeeds { "civilian", 31 }, TutorialSeeds { "civilian", 41 }),
    [](const testing::TestParamInfo<TutorialSeeds>& seeds) {
        // GoogleTest wants unique names of letters, digits and underscores, here militaryFrom11.
        // Two cases with the same mode and first seed would clash.
        return seeds.param.mode + "From" + std::to_string(seeds.param.first_seed);
    });

TEST(KorvunSimTutorial, AWaitThatDoesNotSeeItsStepWithinItsTurnsFailsTheRunNamingWhereTheTutorialStands)
{
    // The soldier never moved: the introduction's drag bubble stands while the wait runs out.
    const std::string orders = TutorialOrderList({ { { "action", "ok" } }, { { "action", "ok" } },
        { { "action", "ok" } }, { { "action", "ok" } }, { { "action", "ok" } },
        { { "action", "wait" }, { "module", "COMBAT_101" }, { "turns", 4 } }, { { "action", "ok" } } });
    const TutorialRun run = PlayTutorial("military", orders, 60);
    // A wait that runs out gives exit code 1; the order refused before the run in the next test
    // gives 2.
    EXPECT_EQ(run.exit_code, 1) << run.output;
    EXPECT_NE(run.output.find("korvun-sim: stopped at turn "), std::string::npos) << run.output;
    const std::string reason = run.summary.value("reason", std::string());
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the reason begins with the text and leaves its ending open.
    EXPECT_EQ(reason.rfind("turn 0 tutorial wait COMBAT_101: not come within 4 turns; the tutorial runs "
                           "MILITARY_START with the bubble \"Drag this <b>Soldier unit</b> up to the zone with "
                           "<b>Insurgents</b>.\"",
                  0),
        0u)
        << reason;
    EXPECT_EQ(run.summary["orders"]["done"], 5);
    EXPECT_EQ(run.summary["orders"]["waiting"], 2) << "the wait and the order after it";
}

TEST(KorvunSimTutorial, AWaitForAModuleTheTutorialLacksIsRefusedBeforeTheRun)
{
    const TutorialRun run
        = PlayTutorial("military", TutorialOrderList({ { { "action", "wait" }, { "module", "COMBAT_104" } } }), 10);
    EXPECT_EQ(run.exit_code, 2) << run.output;
    EXPECT_NE(run.output.find("turn 0 tutorial wait COMBAT_104: the tutorial has no module \"COMBAT_104\""),
        std::string::npos)
        << run.output;
}

TEST(KorvunSimTutorial, ATutorialOrderOutsideATutorialRunIsRefusedWithTheReason)
{
    const test_support::TempFolder folder("korvun-sim-tutorial");
    const std::filesystem::path file = folder.Path() / "orders.json";
    std::ofstream(file, std::ios::binary) << R"({ "orders": [ { "turn": 0, "order": "tutorial", "action": "ok" } ] })";
    // RunSim is called directly since PlayTutorial always passes --tutorial.
    const SimRun run = RunSim("--level '" + FixtureLevel() + "' --turns 2 --orders '" + file.string() + "'");
    const nlohmann::json summary = nlohmann::json::parse(LastLine(run.output), nullptr, false);
    ASSERT_FALSE(summary.is_discarded()) << run.output;
    EXPECT_EQ(summary["orders"]["refused"],
        (nlohmann::json { "turn 0 tutorial ok: the tutorial's orders are the player's in a --tutorial run only" }));
    // A run without a tutorial keeps the key with null, so contains("tutorial") alone does not
    // tell the two kinds of run apart.
    EXPECT_TRUE(summary["tutorial"].is_null());
}

} // namespace
} // namespace korvun::sim::test
