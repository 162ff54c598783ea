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
    SimOrder trainWithTurns = Order(1, SimOrder::Kind::Train, Partisan::International);
    trainWithTurns.count = 3;
    trainWithTurns.trainingTurns = 0;
    const SimOrder trainExpert = Order(4, SimOrder::Kind::Train, Partisan::Expert);
    const SimOrder deploy = Order(9, SimOrder::Kind::Deploy, Partisan::National, "Bravo \"North\"");
    const SimOrder move = Order(9223372036854775807, SimOrder::Kind::Move, Partisan::International, "Zone ä", "Alpha");
    const std::vector<std::vector<SimOrder>> scripts {
        {},
        { trainWithTurns },
        { trainWithTurns, trainExpert, deploy, move },
        { deploy, deploy },
    };
    for (const std::vector<SimOrder>& orders : scripts) {
        SCOPED_TRACE(orders.size());
        SimOrders script { orders };
        std::string error;
        const std::optional<SimOrders> back = SimOrders::FromJsonText(script.ToJsonText(), error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(*back, script);
    }
}

TEST(OrdersFile, OrdersOfOneTurnKeepTheirFileOrderAndLaterTurnsGoLast)
{
    std::string error;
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
    EXPECT_EQ(zones, (std::vector<std::string> { "D", "B", "A", "C" }));
}

TEST(OrdersFile, AnOrderIsNamedByItsTurnKindPartyAndZones)
{
    const SimOrder deploy = Order(7, SimOrder::Kind::Deploy, Partisan::National, "Alpha");
    const SimOrder move = Order(12, SimOrder::Kind::Move, Partisan::International, "Bravo", "Alpha");
    const SimOrder train = Order(1, SimOrder::Kind::Train, Partisan::Expert);
    EXPECT_EQ(deploy.Describe(), "turn 7 deploy National to Alpha");
    EXPECT_EQ(move.Describe(), "turn 12 move from Alpha to Bravo");
    EXPECT_EQ(train.Describe(), "turn 1 train Expert");
}

} // namespace
} // namespace korvun::sim::test
