/*
 * Checks the orders script in memory, with no program run: SimOrders::FromJsonText turns text into
 * a script or gives none and an error text, ToJsonText writes a script back, and
 * SimOrder::Describe names an order in words. Scripts are built field by field and sent through
 * both directions, or given as text in tables of cases. A case with an empty refusal must be read;
 * any other must be refused with exactly that text. The caps on size, orders, units and turns come
 * from SimOrders' constants, so those cases follow a changed cap.
 */
#include "apps/korvun-sim/OrdersFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace korvun::sim::test {
namespace {

using korvun::game::Partisan;

// Sets the fields listed here and leaves the rest at SimOrder's defaults, for the test to fill in
// what its kind needs. The target comes before the origin: zone Bravo and from Alpha is a move
// from Alpha to Bravo.
SimOrder Order(int64_t turn, SimOrder::Kind kind, Partisan party, std::string zone = {}, std::string from = {})
{
    SimOrder order;
    order.turn = turn;
    order.kind = kind;
    order.party = party;
    order.zone = std::move(zone);
    order.from = std::move(from);
    return order;
}

TEST(OrdersFile, OrdersWrittenOutReadBackTheSame)
{
    SimOrder grantWithTurns = Order(1, SimOrder::Kind::Grant, Partisan::International);
    grantWithTurns.count = 3;
    // Zero training turns is a legal value and must survive the writing.
    grantWithTurns.trainingTurns = 0;
    SimOrder trainTwo = Order(2, SimOrder::Kind::Train, Partisan::National);
    trainTwo.count = 2;
    const SimOrder trainExpert = Order(4, SimOrder::Kind::Train, Partisan::Expert);
    // The quotes inside the name must be escaped when written, or the text would no longer be
    // JSON.
    const SimOrder deploy = Order(9, SimOrder::Kind::Deploy, Partisan::National, "Bravo \"North\"");
    // Combines the highest turn the reader accepts with a zone name outside ASCII.
    const SimOrder move = Order(SimOrders::kLastTurn, SimOrder::Kind::Move, Partisan::International, "Zone ä", "Alpha");
    SimOrder decide = Order(11, SimOrder::Kind::Decide, Partisan::International);
    decide.decision = "refugee_camp";
    decide.option = 2;
    SimOrder buy = Order(SimOrders::kLastTurn, SimOrder::Kind::Buy, Partisan::International);
    buy.initiative = "water_supplies";
    const SimOrder forfeit = Order(40, SimOrder::Kind::Forfeit, Partisan::International);
    const SimOrder saveNamed = Order(12, SimOrder::Kind::SaveNamed, Partisan::International);
    SimOrder deleteSave = Order(13, SimOrder::Kind::DeleteSave, Partisan::International);
    deleteSave.saveIndex = 2;
    SimOrder insurgentMove = Order(14, SimOrder::Kind::InsurgentMove, Partisan::International, "Bravo", "Alpha");
    insurgentMove.count = 4;
    insurgentMove.tunnel = true;
    SimOrder insurgents = Order(20, SimOrder::Kind::MatchDebug, Partisan::International);
    insurgents.command = "insurgents";
    insurgents.count = 2;
    SimOrder reputation = Order(21, SimOrder::Kind::MatchDebug, Partisan::International);
    reputation.command = "reputation";
    reputation.amount = -5;
    // Within each script the turns never go down, because the reader sorts by turn: a script
    // listed out of turn would come back in another order and fail the comparison. The move and
    // the buy share the last turn and must keep their places, the same deploy twice must stay two
    // orders, and an empty script is legal.
    const std::vector<std::vector<SimOrder>> scripts {
        {},
        { grantWithTurns },
        { grantWithTurns, trainTwo, trainExpert, deploy, move, buy },
        { deploy, decide },
        { deploy, deploy },
        { decide, forfeit },
        { saveNamed, deleteSave },
        { insurgentMove },
        { insurgents, reputation },
    };
    for (const std::vector<SimOrder>& orders : scripts) {
        SCOPED_TRACE(orders.size());
        SimOrders script { orders };
        std::string error;
        const std::optional<SimOrders> back = SimOrders::FromJsonText(script.ToJsonText(), error);
        // Must stop the test, since the next line reads through the optional.
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(*back, script);
    }
}

TEST(OrdersFile, OrdersOfOneTurnKeepTheirFileOrderAndLaterTurnsGoLast)
{
    std::string error;
    // The file is out of turn order, and two orders share turn 5. No party is given: a deploy
    // order is read without one.
    const std::optional<SimOrders> script = SimOrders::FromJsonText(R"({ "orders": [
        { "turn": 5, "order": "deploy", "zone": "A" },
        { "turn": 2, "order": "deploy", "zone": "B" },
        { "turn": 5, "order": "deploy", "zone": "C" },
        { "turn": 0, "order": "deploy", "zone": "D" } ] })",
        error);
    ASSERT_TRUE(script) << error;
    std::vector<std::string> zones;
    for (const SimOrder& order : script->orders)
        zones.push_back(order.zone);
    // D at turn 0 comes first, then B at turn 2, then turn 5 with A before C as in the file. A
    // sort that did not keep equal turns in place could give C before A.
    EXPECT_EQ(zones, (std::vector<std::string> { "D", "B", "A", "C" }));
}

/// A file of `orders` copies of one order text, then the `last` order when given.
std::string Repeated(const std::string& order, size_t orders, const std::string& last = {})
{
    std::string text = "{ \"orders\": [";
    for (size_t i = 0; i < orders; ++i)
        text += (i == 0 ? "" : ",") + order;
    // The comma depends on whether anything was written before: two copies of x and a last y give
    // x,x,y, while with no copies y stands alone, as a leading comma would not be valid JSON.
    if (!last.empty()) text += (orders == 0 ? "" : ",") + last;
    return text + "] }";
}

TEST(OrdersFile, AFileIsRefusedPastItsCapsOfSizeOrdersAndUnitsAndOrdersThatCouldNeverRun)
{
    const std::string train100 = R"({ "turn": 1, "order": "train", "count": 100 })";
    // Trains no units, so copies of it reach the cap on orders without touching the one on units.
    // A file of kMaxOrders + 1 copies must also stay within kMaxFileBytes, or its size could be
    // what is refused.
    const std::string deploy = R"({ "turn": 2, "order": "deploy", "zone": "Alpha" })";
    struct Case {
        const char* name;
        std::string text;
        std::string refusal; ///< Empty: read.
    };
    // Exact only while kMaxUnits is a multiple of 100. With a remainder the division rounds down,
    // and the single unit added in the second case would still fit under the cap instead of being
    // refused.
    const size_t trainOrders = static_cast<size_t>(SimOrders::kMaxUnits / 100);
    // The unit too many is trained at turn 0 by the last order, yet the refusal names that order
    // by its place in the file, trainOrders + 1, not by its turn. An order without a count trains
    // one unit. The file past its size is an empty list followed by kMaxFileBytes spaces: valid
    // JSON, so the length alone refuses it.
    const std::vector<Case> cases {
        { "the units of a file at its cap", Repeated(train100, trainOrders), "" },
        { "one unit past the cap", Repeated(train100, trainOrders, R"({ "turn": 0, "order": "train" })"),
            "order " + std::to_string(trainOrders + 1) + " trains unit " + std::to_string(SimOrders::kMaxUnits + 1)
                + ", more than the " + std::to_string(SimOrders::kMaxUnits) + " units a file may train" },
        { "deploy orders train nothing", Repeated(train100, trainOrders, deploy), "" },
        { "the orders of a file at its cap", Repeated(deploy, SimOrders::kMaxOrders), "" },
        { "orders past the cap", Repeated(deploy, SimOrders::kMaxOrders + 1),
            "holds " + std::to_string(SimOrders::kMaxOrders + 1) + " orders, more than "
                + std::to_string(SimOrders::kMaxOrders) },
        { "a file past its size", "{ \"orders\": [] }" + std::string(SimOrders::kMaxFileBytes, ' '),
            "larger than " + std::to_string(SimOrders::kMaxFileBytes) + " bytes" },
        { "the last turn a run reaches",
            R"({ "orders": [ { "turn": )" + std::to_string(SimOrders::kLastTurn) + R"(, "order": "train" } ] })", "" },
        { "a turn no run reaches",
            R"({ "orders": [ { "turn": )" + std::to_string(SimOrders::kLastTurn + 1) + R"(, "order": "train" } ] })",
            "order 1 \"turn\" " + std::to_string(SimOrders::kLastTurn + 1) + " is past the last turn a run reaches ("
                + std::to_string(SimOrders::kLastTurn) + "): it could never be carried out" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const std::optional<SimOrders> script = SimOrders::FromJsonText(c.text, error);
        if (c.refusal.empty()) {
            EXPECT_TRUE(script) << error;
            continue;
        }
        // No script and the exact reason must come together.
        EXPECT_FALSE(script);
        EXPECT_EQ(error, c.refusal);
    }
}

// Besides decide, the table covers the orders of a match. Names must be given in full: NatTank is
// a gift and tank is not. Ping is an ability but not a support that can be requested. The lowest
// 32-bit amount is read, and tunnel may be left out but must be true or false when given.
TEST(OrdersFile, ADecideOrderNeedsItsDecisionAndAnOptionPlaceFromNought)
{
    struct Case {
        const char* order;
        std::string refusal; ///< Empty: read.
    };
    // Each entry is one order, and places are counted from 1, hence order 1 in the refusals.
    // Bounds are tried from both sides: option 0 and 99 are read, -1 and 100 refused; an
    // insurgent_move takes a count of 5 but not 0 or 6. An unknown name is answered with the list
    // of known ones, so a new kind of order, gift, ability, card, support, speed or debug command
    // changes the expected text here.
    const Case cases[] = {
        { R"({ "turn": 3, "order": "decide", "decision": "camp", "option": 0 })", "" },
        { R"({ "turn": 3, "order": "decide", "decision": "camp", "option": 99 })", "" },
        { R"({ "turn": 3, "order": "decide", "option": 0 })", "order 1 needs \"decision\" as a non-empty text" },
        { R"({ "turn": 3, "order": "decide", "decision": "", "option": 0 })",
            "order 1 needs \"decision\" as a non-empty text" },
        { R"({ "turn": 3, "order": "decide", "decision": "camp" })", "order 1 has no \"option\"" },
        { R"({ "turn": 3, "order": "decide", "decision": "camp", "option": -1 })", "order 1 \"option\" is below 0" },
        { R"({ "turn": 3, "order": "decide", "decision": "camp", "option": 100 })", "order 1 \"option\" is above 99" },
        { R"({ "turn": 3, "order": "decide", "decision": "camp", "option": 1.5 })",
            "order 1 \"option\" is not a whole number" },
        { R"({ "turn": 3, "order": "choose", "decision": "camp", "option": 0 })",
            "order 1 has the unknown order \"choose\" (train, grant, deploy, move, decide, buy, priority, forfeit, "
            "save_named, delete_save, tutorial, gift, ability, open_gifts, chat, ping_own, request, card, speed, "
            "campaign_vote, insurgent_move, debug or match_debug)" },
        // A match's orders: a gift to the partner, an ability on the other region, the opening of gift boxes.
        { R"({ "turn": 3, "order": "gift", "gift": "money" })", "" },
        { R"({ "turn": 3, "order": "gift", "gift": "NatTank" })", "" },
        { R"({ "turn": 3, "order": "gift", "gift": "tank" })",
            "order 1 gives the unknown gift \"tank\" (money, IntSoldier, NatSoldier, IntTank, NatTank, IntRural, "
            "NatRural, IntRemote, NatRemote, IntUrban or NatUrban)" },
        { R"({ "turn": 3, "order": "ability", "ability": "RebelSpawn", "zone": "Alpha" })", "" },
        { R"({ "turn": 3, "order": "ability", "ability": "Nuke", "zone": "Alpha" })",
            "order 1 plays the unknown ability \"Nuke\" (Ping, Airstrike, Drone, Fort, DevAidBuilder, RebelCamp, "
            "RebelFocus, RebelAttackMission or RebelSpawn)" },
        { R"({ "turn": 3, "order": "ability", "ability": "DevAidBuilder", "zone": "Alpha" })", "" },
        { R"({ "turn": 3, "order": "ability", "ability": "Ping" })", "order 1 needs \"zone\" as a non-empty text" },
        { R"({ "turn": 3, "order": "open_gifts" })", "" },
        { R"({ "turn": 3, "order": "chat", "text": "Hold <b>Echo</b>" })", "" },
        { R"({ "turn": 3, "order": "chat" })", "order 1 needs \"text\" as a non-empty text" },
        { R"({ "turn": 3, "order": "ping_own", "zone": "Echo" })", "" },
        { R"({ "turn": 3, "order": "card", "card": "Cave", "zone": "Echo" })", "" },
        { R"({ "turn": 3, "order": "card", "card": "Nuke", "zone": "Echo" })",
            "order 1 plays the unknown card \"Nuke\" (Sabotage, Cave, Ambush, Minefield or Tunnel)" },
        { R"({ "turn": 3, "order": "request", "support": "Drone", "zone": "Echo" })", "" },
        { R"({ "turn": 3, "order": "insurgent_move", "from": "Alpha", "zone": "Bravo", "count": 5 })", "" },
        { R"({ "turn": 3, "order": "insurgent_move", "from": "Alpha", "zone": "Bravo", "count": 2, "tunnel": true })",
            "" },
        { R"({ "turn": 3, "order": "insurgent_move", "from": "Alpha", "zone": "Bravo", "count": 6 })",
            "order 1 \"count\" is above 5" },
        { R"({ "turn": 3, "order": "insurgent_move", "from": "Alpha", "zone": "Bravo", "count": 0 })",
            "order 1 \"count\" is below 1" },
        { R"({ "turn": 3, "order": "insurgent_move", "zone": "Bravo", "count": 1 })",
            "order 1 needs \"from\" as a non-empty text" },
        { R"({ "turn": 3, "order": "insurgent_move", "from": "Alpha", "zone": "Bravo", "count": 1, "tunnel": 1 })",
            "order 1 \"tunnel\" is not true or false" },
        { R"({ "turn": 3, "order": "request", "support": "Ping", "zone": "Echo" })",
            "order 1 asks for the unknown support \"Ping\" (Airstrike, Drone or Fort)" },
        { R"({ "turn": 3, "order": "speed", "speed": "Faster" })", "" },
        { R"({ "turn": 3, "order": "speed", "speed": "Uber" })",
            "order 1 asks for the unknown speed \"Uber\" (Pause, Play, Fast or Faster)" },
        { R"({ "turn": 3, "order": "speed" })", "order 1 needs \"speed\" as a non-empty text" },
        { R"({ "turn": 3, "order": "campaign_vote" })", "" },
        { R"({ "turn": 3, "order": "match_debug", "command": "reputation", "amount": -2147483648 })", "" },
        { R"({ "turn": 3, "order": "match_debug", "command": "insurgents" })", "order 1 has no \"count\"" },
        { R"({ "turn": 3, "order": "match_debug", "command": "money", "amount": 5 })",
            "order 1 has the unknown debug command \"money\" (insurgents or reputation)" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        std::string error;
        // The reader takes the text of a whole file, so the order is put into a list of one.
        const std::optional<SimOrders> script
            = SimOrders::FromJsonText(std::string(R"({ "orders": [ )") + c.order + " ] }", error);
        if (c.refusal.empty()) {
            EXPECT_TRUE(script) << error;
            continue;
        }
        EXPECT_FALSE(script);
        EXPECT_EQ(error, c.refusal);
    }
}

// Which fields an order needs depends on its action: ok, open, fund and close stand alone, tap and
// deploy need a zone, tab its tab, select its initiative, and move a from zone as well.
TEST(OrdersFile, ATutorialOrderIsAnActionOfThePlayerAndNamesItsZoneWhereItActsOnOne)
{
    struct Case {
        const char* order;
        std::string refusal; ///< Empty: read.
    };
    // A wait takes exactly one of module, bubble or trained; none and two are refused with the
    // same text. Its turns run from 1 to 1000 and may be left out: 0 and 1001 are the first values
    // refused. The click field goes with a bubble and must be a boolean, so click true with a
    // module and click 1 with a bubble share one refusal.
    const Case cases[] = {
        { R"({ "turn": 0, "order": "tutorial", "action": "ok" })", "" },
        { R"({ "turn": 0, "order": "tutorial", "action": "tap", "zone": "Uniform" })", "" },
        { R"({ "turn": 2, "order": "tutorial", "action": "hq", "zone": "Uniform" })", "" },
        { R"({ "turn": 0, "order": "tutorial" })", "order 1 needs \"action\" as a non-empty text" },
        { R"({ "turn": 0, "order": "tutorial", "action": "drag" })",
            "order 1 has the unknown tutorial action \"drag\" (ok, tap, hq, open, tab, select, fund, close, move, "
            "deploy or wait)" },
        { R"({ "turn": 0, "order": "tutorial", "action": "tap" })", "order 1 needs \"zone\" as a non-empty text" },
        { R"({ "turn": 0, "order": "tutorial", "action": "open" })", "" },
        { R"({ "turn": 0, "order": "tutorial", "action": "tab", "tab": "civilian" })", "" },
        { R"({ "turn": 0, "order": "tutorial", "action": "select", "initiative": "water_supplies" })", "" },
        { R"({ "turn": 0, "order": "tutorial", "action": "fund" })", "" },
        { R"({ "turn": 0, "order": "tutorial", "action": "close" })", "" },
        { R"({ "turn": 0, "order": "tutorial", "action": "tab" })", "order 1 needs \"tab\" as a non-empty text" },
        { R"({ "turn": 0, "order": "tutorial", "action": "move", "from": "Romeo", "zone": "Charlie" })", "" },
        { R"({ "turn": 0, "order": "tutorial", "action": "move", "zone": "Charlie" })",
            "order 1 needs \"from\" as a non-empty text" },
        { R"({ "turn": 0, "order": "tutorial", "action": "deploy", "party": "National", "zone": "Beta" })", "" },
        { R"({ "turn": 0, "order": "tutorial", "action": "deploy" })", "order 1 needs \"zone\" as a non-empty text" },
        { R"({ "turn": 0, "order": "tutorial", "action": "select" })",
            "order 1 needs \"initiative\" as a non-empty text" },
        { R"({ "turn": 0, "order": "tutorial", "action": "wait", "module": "COMBAT_101" })", "" },
        { R"({ "turn": 0, "order": "tutorial", "action": "wait", "bubble": "fleeing", "click": true, "turns": 9 })",
            "" },
        { R"({ "turn": 0, "order": "tutorial", "action": "wait", "trained": "National", "turns": 1000 })", "" },
        { R"({ "turn": 0, "order": "tutorial", "action": "wait" })",
            "order 1 needs one of \"module\", \"bubble\" or \"trained\" to wait for" },
        { R"({ "turn": 0, "order": "tutorial", "action": "wait", "module": "COMBAT_101", "bubble": "Good." })",
            "order 1 needs one of \"module\", \"bubble\" or \"trained\" to wait for" },
        { R"({ "turn": 0, "order": "tutorial", "action": "wait", "module": "" })",
            "order 1 needs \"module\" as a non-empty text" },
        { R"({ "turn": 0, "order": "tutorial", "action": "wait", "trained": "Allies" })",
            "order 1 waits for the unknown party \"Allies\" (International, National or Expert)" },
        { R"({ "turn": 0, "order": "tutorial", "action": "wait", "module": "COMBAT_101", "click": true })",
            "order 1 \"click\" is true or false, and only for a bubble" },
        { R"({ "turn": 0, "order": "tutorial", "action": "wait", "bubble": "Good.", "click": 1 })",
            "order 1 \"click\" is true or false, and only for a bubble" },
        { R"({ "turn": 0, "order": "tutorial", "action": "wait", "module": "COMBAT_101", "turns": 0 })",
            "order 1 \"turns\" is below 1" },
        { R"({ "turn": 0, "order": "tutorial", "action": "wait", "module": "COMBAT_101", "turns": 1001 })",
            "order 1 \"turns\" is above 1000" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        std::string error;
        const std::optional<SimOrders> script
            = SimOrders::FromJsonText(std::string(R"({ "orders": [ )") + c.order + " ] }", error);
        if (c.refusal.empty()) {
            // An ASSERT, unlike in the tables above, because the script is read through just
            // below.
            ASSERT_TRUE(script) << error;
            std::string again;
            // Reading the text is not enough: a field the reader takes in and the writer leaves
            // out would be lost on this second pass, where comparing the two scripts can show it.
            const std::optional<SimOrders> back = SimOrders::FromJsonText(script->ToJsonText(), again);
            ASSERT_TRUE(back) << again;
            EXPECT_EQ(*back, *script) << "written out, it reads back the same";
            continue;
        }
        EXPECT_FALSE(script);
        EXPECT_EQ(error, c.refusal);
    }
    // Describe gives the same form of words that opens the refusals in the tutorial tests, such as
    // turn 0 tutorial wait COMBAT_101, so a change of wording here is likely to touch the texts
    // expected there.
    SimOrder tap = Order(3, SimOrder::Kind::Tutorial, Partisan::International, "Uniform");
    tap.action = "tap";
    EXPECT_EQ(tap.Describe(), "turn 3 tutorial tap Uniform");
    // One order is changed step by step, and each step clears the target of the one before, so
    // that a single target is set each time the order is described.
    SimOrder wait = tap;
    wait.action = "wait";
    wait.zone.clear();
    wait.module = "COMBAT_103";
    EXPECT_EQ(wait.Describe(), "turn 3 tutorial wait COMBAT_103");
    wait.module.clear();
    wait.bubble = "Well done.";
    wait.clickable = true;
    EXPECT_EQ(wait.Describe(), "turn 3 tutorial wait clickable bubble \"Well done.\"");
    wait.bubble.clear();
    // clickable is still true from the step before, yet the expected text leaves it out: it is
    // named with a bubble, not with a trained party.
    wait.trained = true;
    wait.party = Partisan::National;
    EXPECT_EQ(wait.Describe(), "turn 3 tutorial wait trained National");
}

// Different kinds name different things: a deploy its party and target, a move its two zones
// without the party, a train its party alone.
TEST(OrdersFile, AnOrderIsNamedByItsTurnKindPartyAndZones)
{
    const SimOrder deploy = Order(7, SimOrder::Kind::Deploy, Partisan::National, "Alpha");
    const SimOrder move = Order(12, SimOrder::Kind::Move, Partisan::International, "Bravo", "Alpha");
    const SimOrder train = Order(1, SimOrder::Kind::Train, Partisan::Expert);
    EXPECT_EQ(deploy.Describe(), "turn 7 deploy National to Alpha");
    EXPECT_EQ(move.Describe(), "turn 12 move from Alpha to Bravo");
    EXPECT_EQ(train.Describe(), "turn 1 train Expert");
    SimOrder decide = Order(14, SimOrder::Kind::Decide, Partisan::International);
    decide.decision = "refugee_camp";
    // The option is shown as stored, counted from 0, with no shift to a count from 1.
    decide.option = 1;
    EXPECT_EQ(decide.Describe(), "turn 14 decide refugee_camp option 1");
}

} // namespace
} // namespace korvun::sim::test
