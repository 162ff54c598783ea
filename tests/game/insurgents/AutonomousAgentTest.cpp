/*
 * Steps an agent frame by frame over a flat map of a single zone and watches where it goes. The
 * first test hands it a route with FollowPath, runs frames until the end is reported and then
 * checks that it wanders inside its zone; the second gives it neither route nor zone.
 */
#include "game/insurgents/AutonomousAgent.h"

#include "tests/game/insurgents/DotGridMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace korvun::game {
namespace {

/// An agent that notes where its route ended.
class NotingAgent : public AutonomousAgent {
public:
    using AutonomousAgent::AutonomousAgent;
    // Each call adds an entry, so reaching the end twice would show in the size.
    void ReachedEndOfPath(int32_t last) override { ended.push_back(last); }
    std::vector<int32_t> ended;
};

const std::vector<std::string> kField {
    "AAAAAAAAAAAA",
    "AAAAAAAAAAAA",
    "AAAAAAAAAAAA",
    "AAAAAAAAAAAA",
    "AAAAAAAAAAAA",
};

TEST(AutonomousAgent, ItFollowsItsRouteToTheEndBesideItAndThenStrolls)
{
    test_support::DotGridMap map(kField);
    NotingAgent agent(map, 3);
    agent.currentZone = 0;
    // The route runs along the third row, from x = 0 to x = 220 at y = 40.
    std::vector<int32_t> route;
    for (int32_t col = 0; col < 12; ++col)
        route.push_back(map.Hex(col, 2));
    agent.position = map.HexPosition(route.front());
    agent.direction = { 1.0f, 0.0f };
    agent.FollowPath(route, false);
    // Speed and offset are random within a range, so only the bounds are checked.
    EXPECT_GE(agent.speed, 170.0f);
    EXPECT_LT(agent.speed, 180.0f);
    EXPECT_NE(agent.offset, 0.0f);
    EXPECT_GE(agent.offset, -10.0f);
    EXPECT_LT(agent.offset, 10.0f);
    const float middle = map.HexPosition(route.front()).y;
    // At 170 units a second the 220 units take about 1.3 seconds. The limit of 10 seconds only
    // stops an agent that never arrives.
    for (int frame = 0; frame < 100 && agent.ended.empty(); ++frame) {
        agent.Frame(0.1f);
        ASSERT_LT(std::abs(agent.position.y - middle), 2.0f * std::abs(agent.offset) + 1.0f) << "frame " << frame;
    }
    ASSERT_EQ(agent.ended, (std::vector<int32_t> { route.back() }));
    EXPECT_GE(agent.speed, 5.0f) << "an idle speed";
    EXPECT_LT(agent.speed, 15.0f);
    for (int frame = 0; frame < 300; ++frame) {
        agent.Frame(0.1f);
        ASSERT_EQ(map.ZoneAt(agent.position), 0) << "it strolls inside its zone";
    }
    EXPECT_EQ(agent.ended.size(), 1u) << "the end is reached once";
}

TEST(AutonomousAgent, WithoutRouteOrZoneItStandsStill)
{
    test_support::DotGridMap map(kField);
    AutonomousAgent agent(map, 3);
    agent.position = { 40.0f, 40.0f };
    agent.direction = { 1.0f, 0.0f };
    // With this speed a moving agent would be 10 units further on after the frame, so standing
    // still isn't just a matter of zero speed.
    agent.speed = 10.0f;
    agent.Frame(1.0f);
    EXPECT_EQ(agent.position, (eng::Vector2 { 40.0f, 40.0f }));
}

} // namespace
} // namespace korvun::game
