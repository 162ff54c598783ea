#include "game/world/WorldDots.h"

#include "game/world/WorldSaves.h"

#include "tests/game/world/FixtureWorld.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace korvun::game::test {
namespace {

TEST(WorldDots, KilledInsurgentsAreBookedInTheRegionWithTheKillCooldownCapped)
{
    struct Case {
        float stability;
        int32_t killed;
        int32_t cooldown;
    };
    for (const Case& c : { Case { 1.0f, 15, 20 }, Case { 0.5f, 3, 0 }, Case { 0.8f, 2, 2 } }) {
        SCOPED_TRACE(c.killed);
        FixtureWorld fixture;
        WorldSimulation& region = fixture.Region();
        region.stability_perc = c.stability;
        Simulator::SetGameturn(31);
        ZoneSimulate& charlie = fixture.Zone("Charlie").local();
        charlie.rebel_rebel = c.killed;
        const int32_t cooldownBefore = region.rebel_kill_cooldown;
        const float graveyardBefore = region.rebel_graveyard;
        EXPECT_EQ(charlie.Dots().Remove(charlie.DotIndex(), c.killed, DotSystem::rebel_pop), c.killed);
        EXPECT_EQ(charlie.rebel_rebel, 0) << "the zone reads its count back from the dot system";
        EXPECT_EQ(region.total_rebels_killed, c.killed);
        EXPECT_FLOAT_EQ(region.rebel_graveyard - graveyardBefore, static_cast<float>(c.killed));
        EXPECT_EQ(region.rebel_kill_cooldown - cooldownBefore, c.cooldown);
        EXPECT_EQ(charlie.rebel_last_killed_turn, 31);
    }
}

TEST(WorldDots, TheDotsSlidersSetTheLargestDot)
{
    FixtureWorld fixture;
    WorldDots dots(*fixture.world);
    DebugSliders sliders;
    dots.OnSliders(sliders);
    ASSERT_NE(sliders.Find("num_dots_weight"), nullptr);
    ASSERT_NE(sliders.Find("min_dot_weight"), nullptr);
    ASSERT_TRUE(sliders.Move("max_persons", 12.7f));
    EXPECT_EQ(dots.dots().max_persons, 12);
    ASSERT_TRUE(sliders.Move("max_persons", 80.0f));
    EXPECT_EQ(dots.dots().max_persons, 30) << "held within the slider's range";
}

TEST(WorldDots, TheLastAdvanceAndRetreatIntoAZoneAreSaved)
{
    FixtureWorld fixture;
    fixture.Persistent();
    StartContestedGame(fixture);
    WorldController& world = *fixture.world;
    DotSystem& dots = *world.dotsystem;
    const int32_t alpha = fixture.Zone("Alpha").index;
    const int32_t echo = fixture.Zone("Echo").index;
    Simulator::SetGameturn(44);
    dots.SetJourneyOrigin(alpha, echo, DotSystem::Intent::Advance, DotSystem::rebel_pop);
    Simulator::SetGameturn(45);
    dots.SetJourneyOrigin(alpha, DotSystem::noZone, DotSystem::Intent::Retreat, DotSystem::army_pop);
    ASSERT_FALSE(SaveWorldToFile(world, "origins.vesko.save").HasError());
    dots.Clear();

    const auto loaded = LoadWorldFromFile(world, "origins.vesko.save");
    ASSERT_FALSE(loaded.HasError()) << loaded.ErrorText();
    const DotSystem::ZoneDots& record = world.dotsystem->Zone(alpha);
    EXPECT_EQ(record.lastAdvanceOrigin[DotSystem::rebel_pop], echo);
    EXPECT_EQ(record.lastAdvanceGameTurn[DotSystem::rebel_pop], 44);
    EXPECT_EQ(record.lastRetreatOrigin[DotSystem::army_pop], DotSystem::noZone);
    EXPECT_EQ(record.lastRetreatGameTurn[DotSystem::army_pop], 45);
    EXPECT_EQ(world.dotsystem->Get(fixture.Zone("Charlie").index, DotSystem::rebel_pop), 6);
}

} // namespace
} // namespace korvun::game::test
