/*
 * Checks that SomeZoneMay asks its question of each zone's present state, and that a zone without
 * state counts as a possible yes. The test changes one fact at a time and asks again.
 */
#include "game/events/ZoneScreen.h"

#include "tests/game/world/FixtureWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace korvun::game {
namespace {

bool ExpertsAmongInsurgents(const ZoneSimulate& state)
{
    // Needs both flags at once, so the test can turn the answer by changing either.
    return state.rebels_present && state.has_expert;
}

TEST(ZoneScreenTest, SomeZoneMayAnswersFromEveryZoneAndLeavesAZoneWithoutStateToItsOwnQuestion)
{
    test::FixtureWorld fixture;
    const WorldController& world = *fixture.world;
    for (ZoneController* zone : world.zones) {
        zone->local().rebels_present = true;
        zone->local().has_expert = false;
    }
    EXPECT_FALSE(SomeZoneMay<ExpertsAmongInsurgents>(world)) << "no zone has experts";

    // The last zone of the world's order, so every zone before it is asked first.
    ZoneController& last = *world.zones.back();
    last.local().has_expert = true;
    EXPECT_TRUE(SomeZoneMay<ExpertsAmongInsurgents>(world));
    last.local().rebels_present = false;
    EXPECT_FALSE(SomeZoneMay<ExpertsAmongInsurgents>(world)) << "the zone's state changed: the answer follows it";

    std::unique_ptr<ZoneSimulate> state;
    // Takes the first zone's state away. No zone meets both conditions now, so a true answer can
    // only come from this gap.
    std::swap(state, world.zones.front()->simulation);
    EXPECT_TRUE(SomeZoneMay<ExpertsAmongInsurgents>(world))
        << "a zone without state may pass: its own question decides";
    std::swap(state, world.zones.front()->simulation);
    EXPECT_FALSE(SomeZoneMay<ExpertsAmongInsurgents>(world));
}

} // namespace
} // namespace korvun::game
