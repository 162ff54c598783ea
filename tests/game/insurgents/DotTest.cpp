/*
 * Drives single population dots through a small grid world and checks how they look, where they
 * walk and what the zone rules force on them. Every test builds its own DotGridWorld, adds persons
 * through the dot system, fetches a dot with OnlyDot and, where time matters, runs Walk or Frame
 * before reading the result. Rules set on the map reach a dot's flags through SimulateQ0, so the
 * rules must be set first.
 */
#include "game/insurgents/Dot.h"

#include "game/insurgents/DotSystem.h"
#include "game/insurgents/Journey.h"
#include "tests/game/insurgents/DotGridMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace korvun::game {
namespace {

using test_support::DotGridWorld;

/// Two zones side by side, with a road along the middle row.
const std::vector<std::string> kTwoZones {
    "AAAAAABBBBBB",
    "AAAAAABBBBBB",
    "aaaaaabbbbbb",
    "AAAAAABBBBBB",
    "AAAAAABBBBBB",
};

// Gives the first dot in the zone's list for p; the tests pass 0 after adding rebels and 1 after
// adding army persons. The list must already hold a dot, since front() on an empty vector is
// undefined.
Dot& OnlyDot(DotGridWorld& world, int32_t zone, int32_t p)
{
    return *world.dots.Zone(zone).dots[static_cast<size_t>(p)].front();
}

TEST(PopulationDot, ItsSizeSettlesOnTheRootOfItsPersons)
{
    struct Case {
        float dotScale;
        float settled;
    };
    for (const Case c : { Case { 1.0f, 1.6f }, Case { 2.0f, 3.2f } }) {
        SCOPED_TRACE(c.dotScale);
        DotGridWorld world(kTwoZones);
        world.dots.dotScale = c.dotScale;
        world.dots.Add(0, 4, DotSystem::rebel_pop);
        // However many dots Add made of the four persons, one is kept and given all four, so the
        // measured size does not depend on how Add splits a group.
        world.dots.Zone(0).dots[0].resize(1);
        OnlyDot(world, 0, 0).num_persons = 4;
        // Ten seconds let the size settle. Four persons come to 1.6 at scale 1 and 3.2 at scale 2,
        // while z is just dotScale.
        world.Walk(10.0f);
        const Dot::Look& look = OnlyDot(world, 0, 0).GetLook();
        EXPECT_NEAR(look.scale.x, c.settled, 1e-4f);
        EXPECT_NEAR(look.scale.y, c.settled, 1e-4f);
        EXPECT_FLOAT_EQ(look.scale.z, c.dotScale);
    }
}

TEST(PopulationDot, ForcingRulesOutweighIntelAndReveals)
{
    DotGridWorld world(kTwoZones);
    world.map.looks[0].full_intel = true;
    world.map.looks[0].adjusted_intel = 1.0f;
    world.map.looks[0].force_rebels_visible = true;
    world.dots.Add(0, 1, DotSystem::rebel_pop);
    Dot& shown = OnlyDot(world, 0, 0);
    shown.SimulateQ0();
    world.Walk(2.0f);
    for (int frame = 0; frame < 100; ++frame) {
        world.dots.Frame(0.1f, 0.1f);
        ASSERT_FLOAT_EQ(shown.GetLook().alpha, 1.0f) << "frame " << frame;
    }

    world.map.looks[1].force_rebels_hidden = true;
    world.dots.Add(1, 1, DotSystem::rebel_pop);
    Dot& hidden = OnlyDot(world, 1, 0);
    hidden.SimulateQ0();
    world.dots.Reveal(1, DotSystem::rebel_pop, 5.0f);
    // Fifty frames of 0.1 s span the whole five-second reveal, and there is no settling time
    // beforehand: the dot may not show even in the first frame.
    for (int frame = 0; frame < 50; ++frame) {
        world.dots.Frame(0.1f, 0.1f);
        ASSERT_FLOAT_EQ(hidden.GetLook().alpha, 0.0f) << "frame " << frame;
    }
}

TEST(PopulationDot, TheTurnsStepForcesEachInsurgentDotByTheZoneItStandsIn)
{
    struct Forcing {
        bool hidden;
        bool visible;
        bool operator==(const Forcing&) const = default;
    };
    struct Case {
        const char* what;
        Forcing zone0;
        Forcing zone1;
    };
    const Forcing none { false, false };
    const Forcing hidden { true, false };
    const Forcing visible { false, true };
    for (const Case& c : {
             Case { "no zone forces", none, none },
             Case { "the first zone shows", visible, none },
             Case { "the second zone hides", none, hidden },
             Case { "each zone its own way", hidden, visible },
         }) {
        SCOPED_TRACE(c.what);
        DotGridWorld world(kTwoZones);
        world.dots.Add(0, 2, DotSystem::rebel_pop);
        world.dots.Add(1, 1, DotSystem::rebel_pop);
        world.dots.Add(1, 1, DotSystem::army_pop);
        // One of the two rebels sets out and one stays. No frame runs in this test, so the
        // traveller is still in zone 0 and obeys that zone: in the last case it is hidden although
        // its destination shows rebels.
        const auto journey = world.dots.Advance(0, 1, 1, DotSystem::rebel_pop);
        ASSERT_EQ(journey->NumDots(), 1);
        const Dot& travelling = *journey->dots->front();
        const auto forced = [](const Dot& dot) { return Forcing { dot.forceAlwaysHidden, dot.forceAlwaysVisible }; };
        // Writes both flags, so passing none also clears what an earlier call set.
        const auto setRules = [&world](int32_t zone, Forcing rules) {
            world.map.looks[static_cast<size_t>(zone)].force_rebels_hidden = rules.hidden;
            world.map.looks[static_cast<size_t>(zone)].force_rebels_visible = rules.visible;
        };
        setRules(0, c.zone0);
        setRules(1, c.zone1);
        world.dots.SimulateQ0();
        EXPECT_EQ(forced(OnlyDot(world, 0, DotSystem::rebel_pop)), c.zone0);
        EXPECT_EQ(forced(travelling), c.zone0) << "a travelling dot still stands in the first zone";
        EXPECT_EQ(forced(OnlyDot(world, 1, DotSystem::rebel_pop)), c.zone1);
        EXPECT_EQ(forced(OnlyDot(world, 1, DotSystem::army_pop)), none) << "the rules force insurgents only";

        // The rules are read anew each turn: once lifted, no dot is forced any more.
        setRules(0, none);
        setRules(1, none);
        world.dots.SimulateQ0();
        EXPECT_EQ(forced(OnlyDot(world, 0, DotSystem::rebel_pop)), none);
        EXPECT_EQ(forced(travelling), none);
        EXPECT_EQ(forced(OnlyDot(world, 1, DotSystem::rebel_pop)), none);
    }
}

TEST(PopulationDot, ARevealedInsurgentShowsForItsTimeAndThenHides)
{
    DotGridWorld world(kTwoZones);
    world.dots.Add(0, 2, DotSystem::rebel_pop);
    Dot& dot = OnlyDot(world, 0, 0);
    world.Walk(1.0f);
    dot.Reveal(3.0f);
    // 2.5 s lies inside the 3 s reveal. The next 4 s make 6.5 s, which leaves 3.5 s after the
    // reveal for the fade.
    world.Walk(2.5f);
    EXPECT_FLOAT_EQ(dot.GetLook().alpha, 1.0f) << "shown while its reveal lasts";
    world.Walk(4.0f);
    EXPECT_EQ(dot.state, Dot::State::hidden) << "without intel it hides once the reveal is over";
}

TEST(PopulationDot, AnArmyDotIsSeenOnlyWhileItWalksToANewPlace)
{
    DotGridWorld world(kTwoZones);
    world.dots.Add(0, 3, DotSystem::army_pop);
    Dot& dot = OnlyDot(world, 0, 1);
    world.Walk(3.0f);
    EXPECT_FLOAT_EQ(dot.GetLook().alpha, 0.0f) << "strolling in its zone";
    // Column 11, row 4 is a far corner of zone 1, so the walk must cross the border.
    dot.MoveToHex(world.map.Hex(11, 4));
    world.Walk(0.5f);
    EXPECT_GT(dot.GetLook().alpha, 0.0f) << "walking to a new hex";
    EXPECT_TRUE(dot.isTransfering());
    world.Walk(30.0f);
    EXPECT_FALSE(dot.isTransfering());
    EXPECT_EQ(dot.zone, 1);
    EXPECT_FLOAT_EQ(dot.GetLook().alpha, 0.0f) << "faded out on arrival";
}

/// The largest distance of the dot's drawn position from the middle row while it follows the route.
float LargestSideStep(DotGridWorld& world, Dot& dot, const std::vector<int32_t>& route)
{
    dot.Route(route);
    const float middle = world.map.HexPosition(route.front()).y;
    float largest = 0.0f;
    // Stops when the route is done, or after 600 frames of 0.1 s, so a dot that never arrives
    // cannot hang the test.
    for (int frame = 0; frame < 600 && dot.CurrentRoute(); ++frame) {
        world.dots.Frame(0.1f, 0.1f);
        // Sampling between x 40 and 180 leaves out both ends of the route. The result stays 0 if
        // no frame falls in that stretch.
        if (dot.LocalPosition().x > 40.0f && dot.LocalPosition().x < 180.0f)
            largest = std::max(largest, std::abs(dot.LocalPosition().y - middle));
    }
    return largest;
}

TEST(PopulationDot, OnARoadItKeepsToTheMiddleAndOffRoadItSways)
{
    DotGridWorld world(kTwoZones);
    world.dots.Add(0, 1, DotSystem::rebel_pop);
    Dot& dot = OnlyDot(world, 0, 0);
    std::vector<int32_t> road, field;
    for (int32_t col = 0; col < 12; ++col) {
        road.push_back(world.map.Hex(col, 2));
        field.push_back(world.map.Hex(col, 4));
    }
    // Starts the dot on the row itself; otherwise walking over from where Add put it could count
    // as a side step.
    dot.pos = world.map.HexPosition(road.front());
    const float onRoad = LargestSideStep(world, dot, road);
    dot.pos = world.map.HexPosition(field.front());
    dot.Route(std::nullopt);
    world.Walk(0.1f);
    const float offRoad = LargestSideStep(world, dot, field);
    EXPECT_LT(onRoad, 15.0f) << "only the picture's own sway";
    EXPECT_GT(offRoad, onRoad);
}

TEST(PopulationDot, ARouteEndingOutsideAJourneyLeavesTheDotWanderingWhereItEnded)
{
    DotGridWorld world(kTwoZones);
    world.dots.Add(0, 1, DotSystem::rebel_pop);
    Dot& dot = OnlyDot(world, 0, 0);
    std::vector<int32_t> route;
    // Columns 2 to 5 lie in zone 0 and 6 to 9 in zone 1, so the route ends in the other zone.
    for (int32_t col = 2; col < 10; ++col)
        route.push_back(world.map.Hex(col, 1));
    dot.Route(route);
    EXPECT_EQ(dot.GetRouteHex(), route.front());
    world.Walk(60.0f);
    EXPECT_FALSE(dot.CurrentRoute().has_value());
    EXPECT_EQ(dot.zone, 1);
    EXPECT_EQ(world.map.ZoneAt(dot.pos), 1) << "it strolls inside the zone it reached";
}

TEST(PopulationDot, AnEmptyRouteIsRefusedAndADestroyedDotIsGone)
{
    DotGridWorld world(kTwoZones);
    world.dots.Add(0, 2, DotSystem::army_pop);
    Dot& dot = OnlyDot(world, 0, 1);
    // A copy, because a reference would compare the goal with itself below.
    const eng::Vector2 goal = dot.goal;
    dot.Route(std::vector<int32_t> {});
    EXPECT_FALSE(dot.CurrentRoute().has_value());
    EXPECT_EQ(dot.goal, goal);

    // An army dot walking somewhere when it is merged away still fades out for good.
    world.dots.Add(0, 2, DotSystem::army_pop);
    auto& dots = world.dots.Zone(0).dots[1];
    // Add may put persons into a dot that is already there, so it is repeated until the list holds
    // two. The reference is to the list itself and survives its growth.
    while (dots.size() < 2)
        world.dots.Add(0, 1, DotSystem::army_pop);
    dots[1]->MoveToHex(world.map.Hex(11, 0));
    // The second dot is the one absorbed. It counts as leaving until its fade is over, which three
    // seconds cover. RunSelfCheck is expected to return false when the counts agree.
    world.dots.Merge(0, *dots[0], *dots[1]);
    EXPECT_EQ(world.dots.LeavingCount(), 1);
    world.Walk(3.0f);
    EXPECT_EQ(world.dots.LeavingCount(), 0);
    EXPECT_FALSE(world.dots.RunSelfCheck("merged"));
}

} // namespace
} // namespace korvun::game
