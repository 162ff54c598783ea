/*
 * Follows groups of persons that travel between zones and checks that nobody is lost or counted
 * twice. Advance, Retreat and Move take persons out of a zone's count and into a Journey, whose
 * dots then walk frame by frame and are dropped into the destination one at a time. The last drop
 * ends the journey, and the system forgets it at its next SimulateQ0. Besides walking, the tests
 * kill, release, lend, merge and replan groups, comparing the zone counts, the travelling counts
 * and the number killed.
 */
#include "game/insurgents/Journey.h"

#include "game/insurgents/Dot.h"
#include "game/insurgents/DotSystem.h"
#include "tests/game/insurgents/DotGridMap.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace korvun::game {
namespace {

using test_support::DotGridWorld;

/// A (0) and B (1) touch only along the bottom row; C (2) lies between them everywhere else.
const std::vector<std::string> kDetour {
    "AAACCCBBB",
    "AAACCCBBB",
    "AAACCCBBB",
    "AAACCCBBB",
    "AAAAABBBB",
};

/// A (0) and B (1) with water between them.
const std::vector<std::string> kRiver {
    "AAA~~BBB",
    "AAA~~BBB",
    "AAA~~BBB",
};

/// A (0), B (1) and C (2) in a row, the way from A to C through B.
const std::vector<std::string> kRow {
    "AAAABBBBCCCC",
    "AAAABBBBCCCC",
    "AAAABBBBCCCC",
};

/// Puts exactly these dots, in this order, into a zone.
void PlaceDots(DotGridWorld& world, int32_t zone, const std::vector<int32_t>& sizes)
{
    // Dots are pushed straight into the list because Add chooses the dot sizes itself, while
    // several tests depend on the exact sizes and their order.
    auto& dots = world.dots.Zone(zone).dots[DotSystem::rebel_pop];
    for (const int32_t persons : sizes) {
        dots.push_back(world.dots.CreateDot(zone, DotSystem::rebel_pop, persons));
        // Bypassing Add means that the zone's total must be raised by hand, or it would disagree
        // with the dots: sizes 2, 3 and 4 add 9.
        world.dots.Zone(zone).num_rebels[DotSystem::rebel_pop] += persons;
    }
}

/// Walks until the journey ends or the time runs out, checking after every frame that nobody was lost.
void WalkToTheEnd(DotGridWorld& world, const Journey& journey, int32_t everyone, float seconds = 120.0f)
{
    // Also ends quietly when the time runs out, and a failed ASSERT leaves this helper but not the
    // calling test. Callers therefore check for themselves that the journey ended or the persons
    // arrived.
    for (float t = 0.0f; t < seconds && !journey.ShouldBeDeleted(); t += 0.1f) {
        world.dots.Frame(0.1f, 0.1f);
        ASSERT_EQ(world.Everyone(DotSystem::rebel_pop), everyone) << "after " << t << " s";
    }
}

TEST(Journey, BetweenNeighboursItNeverCrossesAThirdZone)
{
    DotGridWorld world(kDetour);
    world.dots.Add(0, 6, DotSystem::rebel_pop);
    const auto journey = world.dots.Advance(0, 1, 6, DotSystem::rebel_pop);
    ASSERT_EQ(journey->NumPersons(), 6);
    // The straight way from A to B leads through C, so a route that took it would contain hexes of
    // zone 2. The whole planned route is checked, before anyone walks.
    for (const auto& dot : *journey->dots)
        for (const int32_t hex : *dot->CurrentRoute())
            EXPECT_NE(world.map.HexZone(hex), 2) << "hex " << hex;
    EXPECT_EQ(journey->zonesAlongJourney, (std::vector<int32_t> { 0, 1 }));
    // The persons change from standing to travelling as soon as the journey starts. No frame has
    // run, so all six still travel in zone 0.
    EXPECT_EQ(world.dots.Get(0, DotSystem::rebel_pop), 0);
    EXPECT_EQ(world.dots.Traveling(0, DotSystem::rebel_pop), 6);
    EXPECT_EQ(world.dots.CountTravelingPopulation(DotSystem::rebel_pop), 6);
}

TEST(Journey, OnlyAJourneyAllowedOutsideTheZonesPlansAcrossWater)
{
    struct Case {
        bool outside;
        bool replanned;
    };
    for (const Case c : { Case { true, false }, Case { false, true } }) {
        SCOPED_TRACE(c.outside);
        ::test_support::LogCapture log;
        DotGridWorld world(kRiver);
        world.dots.Add(0, 3, DotSystem::rebel_pop);
        const auto journey = world.dots.Move(0, 1, 3, DotSystem::rebel_pop, Journey::Intent::Advance, c.outside);
        // A journey kept to its zones finds no way over the water at first, logs the warning and
        // plans again. One allowed outside finds its way at the first try, without the warning.
        // The log is captured anew for each case, so the two cannot mix.
        EXPECT_EQ(log.CountContaining("Warning", "Trying again, ignoring terrain") > 0, c.replanned);
        ASSERT_FALSE(journey->ShouldBeDeleted()) << "a route was found either way";
        WalkToTheEnd(world, *journey, 3);
        EXPECT_EQ(world.dots.Get(1, DotSystem::rebel_pop), 3);
        EXPECT_EQ(world.dots.Traveling(0, DotSystem::rebel_pop), 0);
        EXPECT_EQ(world.dots.Traveling(1, DotSystem::rebel_pop), 0);
    }
}

TEST(Journey, EveryDotIsDroppedOnArrivalAndTheLastOneEndsTheJourney)
{
    DotGridWorld world(kRow);
    PlaceDots(world, 0, { 2, 3, 4 });
    const auto journey = world.dots.Advance(0, 2, 9, DotSystem::rebel_pop);
    ASSERT_EQ(journey->NumDots(), 3);
    for (float t = 0.0f; t < 200.0f && !journey->ShouldBeDeleted(); t += 0.1f) {
        world.dots.Frame(0.1f, 0.1f);
        ASSERT_EQ(world.Everyone(DotSystem::rebel_pop), 9);
        ASSERT_FALSE(world.dots.RunSelfCheck("walking")) << "the arrived dots are in the zone's list at once";
        // The list of dots is gone once the last dot has been dropped, which can happen in the
        // frame just run.
        if (!journey->dots) continue;
        for (const auto& dot : *journey->dots) {
            // Arrival must take a dot out of the journey within the same frame; a dot still listed
            // here while standing in zone 2 would be counted as travelling after its arrival.
            ASSERT_NE(dot->zone, 2) << "a dot that reached the destination was left travelling";
        }
    }
    ASSERT_TRUE(journey->ShouldBeDeleted());
    EXPECT_EQ(world.dots.Get(2, DotSystem::rebel_pop), 9);
    for (int32_t zone = 0; zone < 3; ++zone)
        EXPECT_EQ(world.dots.Traveling(zone, DotSystem::rebel_pop), 0) << "zone " << zone;
    EXPECT_NE(world.dots.Zone(2).lastAdvanceOrigin[0], DotSystem::noZone);
    // Zone 1 was merely passed through, yet it records an advance as well.
    EXPECT_NE(world.dots.Zone(1).lastAdvanceOrigin[0], DotSystem::noZone);
    EXPECT_EQ(world.dots.Zone(2).lastAdvanceGameTurn[0], 30);
    EXPECT_EQ(world.dots.Zone(2).lastRetreatOrigin[0], DotSystem::noZone);
    // The test still holds the ended journey through its own pointer, so the empty list shows that
    // the system let go of its share.
    world.dots.SimulateQ0();
    EXPECT_TRUE(world.dots.Journeys().empty()) << "the dot system drops an ended journey";
}

TEST(Journey, TheFirstDotIntoAZoneShowsTheArrowAndRetreatsAreHeardEvenUnseen)
{
    struct Case {
        bool hidden;
        Journey::Intent intent;
        size_t arrows, sounds;
    };
    // Four dots cross two borders, eight crossings in all, but just the first dot into each zone
    // counts, hence 2 and not 8. Hiding the moves suppresses the arrows but not the sounds of a
    // retreat, and an advance makes no sound at all.
    const Case cases[] = {
        { false, Journey::Intent::Advance, 2, 0 },
        { true, Journey::Intent::Retreat, 0, 2 },
        { false, Journey::Intent::Retreat, 2, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.intent));
        DotGridWorld world(kRow);
        world.map.movesHidden = c.hidden;
        PlaceDots(world, 0, { 1, 1, 1, 1 });
        const auto journey = world.dots.Move(0, 2, 4, DotSystem::rebel_pop, c.intent, false);
        WalkToTheEnd(world, *journey, 4, 200.0f);
        ASSERT_TRUE(journey->ShouldBeDeleted());
        EXPECT_EQ(world.map.arrowsShown.size(), c.arrows) << "one arrow into B and one into C";
        if (!world.map.arrowsShown.empty()) {
            EXPECT_EQ(world.map.arrowsShown[0].from, 0);
            EXPECT_EQ(world.map.arrowsShown[0].to, 1);
            // The arrow reports the whole group of four, although a single dot of one person has
            // crossed so far.
            EXPECT_EQ(world.map.arrowsShown[0].persons, 4);
        }
        for (const auto& arrow : world.map.arrowsShown)
            EXPECT_EQ(arrow.journey.lock(), journey) << "each arrow is told the journey that crossed there";
        EXPECT_EQ(world.map.sounds.size(), c.sounds);
        const int32_t retreat = c.intent == Journey::Intent::Retreat ? 1 : 0;
        // The origin of a retreat is recorded for a retreat alone; an advance leaves it at noZone.
        EXPECT_EQ(world.dots.Zone(2).lastRetreatOrigin[0] != DotSystem::noZone, retreat == 1);
    }
}

TEST(Journey, KillingFromTheBackSparesTheFirstDot)
{
    DotGridWorld world(kRow);
    PlaceDots(world, 0, { 2, 3 });
    const auto journey = world.dots.Advance(0, 2, 5, DotSystem::rebel_pop);
    // Asking for as many as the group holds is refused outright: it returns false and changes
    // nothing.
    EXPECT_FALSE(journey->Kill(5)) << "the whole group goes only through KillAll";
    EXPECT_EQ(journey->NumPersons(), 5);
    EXPECT_EQ(world.killed, 0);
    // Takes from the back: the last dot loses all 3 and disappears, then the first loses 1 of its
    // 2, which makes 4 killed and 1 left.
    EXPECT_TRUE(journey->Kill(4));
    ASSERT_EQ(journey->NumDots(), 1);
    EXPECT_EQ((*journey->dots)[0]->num_persons, 1);
    EXPECT_EQ(world.killed, 4);
    EXPECT_EQ(world.dots.Traveling(0, DotSystem::rebel_pop), 1);
    EXPECT_EQ(world.dots.LeavingCount(), 1) << "the emptied dot plays its destroy animation";

    journey->KillAll();
    EXPECT_TRUE(journey->ShouldBeDeleted());
    EXPECT_EQ(world.killed, 5);
    EXPECT_EQ(world.Everyone(DotSystem::rebel_pop), 0);
}

TEST(Journey, KillingInOneDotCountsNoDeathsAndEmptyingItTakesItOut)
{
    DotGridWorld world(kRow);
    PlaceDots(world, 0, { 3, 2 });
    const auto journey = world.dots.Advance(0, 2, 5, DotSystem::rebel_pop);
    Dot& first = *(*journey->dots)[0];
    // This overload works on one given dot: it lowers the travelling count but leaves the number
    // killed alone.
    journey->Kill(first, 1);
    EXPECT_EQ(first.num_persons, 2);
    EXPECT_EQ(world.dots.Traveling(0, DotSystem::rebel_pop), 4);
    // Asks for 9 where 2 are left. The loss is capped at those 2, so the travelling count goes
    // from 4 to 2. The dot has then left the journey, and the reference must not be used again.
    journey->Kill(first, 9);
    EXPECT_EQ(journey->NumDots(), 1);
    EXPECT_EQ(world.dots.Traveling(0, DotSystem::rebel_pop), 2);
    EXPECT_EQ(world.killed, 0) << "the caller books these deaths";
}

TEST(Journey, RemovingMoreThanStandInAZoneTakesTheTravellersThere)
{
    DotGridWorld world(kRow);
    PlaceDots(world, 0, { 2, 2 });
    world.dots.Add(0, 1, DotSystem::rebel_pop);
    const auto journey = world.dots.Advance(0, 2, 3, DotSystem::rebel_pop);
    ASSERT_EQ(world.dots.Get(0, DotSystem::rebel_pop), 2);
    // Five persons were placed and three set out, so two still stand in zone 0. Removing four
    // takes those two and then two of the travellers, who have not yet left the zone. One
    // traveller remains.
    EXPECT_EQ(world.dots.Remove(0, 4, DotSystem::rebel_pop), 4);
    EXPECT_EQ(world.killed, 4);
    EXPECT_EQ(journey->NumPersons(), 1);
    EXPECT_EQ(world.Everyone(DotSystem::rebel_pop), 1);
}

TEST(Journey, LendingToTheZonesAndTakingBackLeavesEveryCount)
{
    DotGridWorld world(kRow);
    PlaceDots(world, 0, { 2, 3, 1 });
    world.dots.Add(1, 2, DotSystem::rebel_pop);
    const auto journey = world.dots.Advance(0, 2, 4, DotSystem::rebel_pop);
    world.Walk(1.5f);
    ASSERT_FALSE(journey->ShouldBeDeleted());
    std::vector<int32_t> before;
    for (int32_t zone = 0; zone < 3; ++zone)
        before.push_back(world.dots.Get(zone, DotSystem::rebel_pop));
    // Adds the travellers to the counts of the zones they are in without ending the journey. They
    // may be spread over several zones by now, so the gain is summed over all three.
    journey->ReleaseButDontDrop();
    int32_t lent = 0;
    for (int32_t zone = 0; zone < 3; ++zone)
        lent += world.dots.Get(zone, DotSystem::rebel_pop) - before[static_cast<size_t>(zone)];
    EXPECT_EQ(lent, 4) << "a save sees the travellers in the zones they stand in";
    // Must undo the lending exactly, zone by zone; a matching total would not be enough.
    journey->Unrelease();
    for (int32_t zone = 0; zone < 3; ++zone)
        EXPECT_EQ(world.dots.Get(zone, DotSystem::rebel_pop), before[static_cast<size_t>(zone)]) << "zone " << zone;

    // A group dropped while its persons are lent is counted once, not twice.
    journey->ReleaseButDontDrop();
    // Six placed and two added make 8. Had the four lent persons been added a second time, the
    // total would read 12.
    journey->ReleaseWhereTheyAre();
    EXPECT_EQ(world.Everyone(DotSystem::rebel_pop), 8);
    EXPECT_FALSE(world.dots.RunSelfCheck("dropped"));
}

TEST(Journey, AReleasedJourneyIsEmptyAndIgnoresFurtherReleases)
{
    ::test_support::LogCapture log;
    DotGridWorld world(kRow);
    PlaceDots(world, 0, { 2, 2 });
    const auto journey = world.dots.Advance(0, 2, 4, DotSystem::rebel_pop);
    // Sets everyone down in the zone given, here 1, although the journey was bound for 2.
    journey->Release(1);
    EXPECT_EQ(world.dots.Get(1, DotSystem::rebel_pop), 4);
    EXPECT_EQ(journey->NumPersons(), 0);
    EXPECT_TRUE(log.Contains("Warning", "Calling NumPersons() on a journey that's about to be deleted."));
    EXPECT_EQ(journey->NumDots(), 0);
    // From here on each call meets an ended journey and must do nothing. Had one of them released
    // the group again, zone 1 would hold more than 4, or zone 2 more than none.
    journey->Release();
    journey->ReleaseWhereTheyAre();
    journey->ReleaseButDontDrop();
    journey->Unrelease();
    EXPECT_FALSE(journey->Kill(1));
    journey->KillAll();
    EXPECT_EQ(world.dots.Get(1, DotSystem::rebel_pop), 4);
    EXPECT_EQ(world.dots.Get(2, DotSystem::rebel_pop), 0);
    EXPECT_EQ(world.killed, 0);
    EXPECT_FALSE(world.dots.RunSelfCheck("released"));
    for (int32_t zone = 0; zone < 3; ++zone)
        EXPECT_EQ(world.dots.Traveling(zone, DotSystem::rebel_pop), 0);
}

TEST(Journey, MovesAreClampedAndEmptyMovesAreNeverStepped)
{
    ::test_support::LogCapture log;
    DotGridWorld world(kRow);
    world.dots.Add(0, 6, DotSystem::rebel_pop);
    // Ten are asked for but six are there, so six go and the zone is left empty.
    const auto most = world.dots.Advance(0, 1, 10, DotSystem::rebel_pop);
    EXPECT_EQ(most->NumPersons(), 6);
    // A move of nobody still returns a journey, so callers need no null check, but it has no dots
    // and its intent stays Unknown. The negative count below ends up just as empty, and neither
    // joins the system's list, which keeps the one real journey.
    const auto none = world.dots.Advance(0, 1, 0, DotSystem::rebel_pop);
    EXPECT_EQ(none->NumDots(), 0);
    EXPECT_EQ(none->intent, Journey::Intent::Unknown);
    EXPECT_EQ(log.CountContaining("Warning", "Moving zero person-dots from zone0 to zone1"), 1);
    const auto negative = world.dots.Retreat(0, 1, -2, DotSystem::rebel_pop);
    EXPECT_EQ(negative->NumDots(), 0);
    EXPECT_EQ(world.dots.Journeys().size(), 1u);
}

TEST(Journey, AGroupThatCannotBeRoutedArrivesAtOnce)
{
    ::test_support::LogCapture log;
    DotGridWorld world(kRow);
    // A second system on the same world, without a map of its own to plan on.
    DotSystem lost(world, 2, 5);
    lost.Add(0, 2, DotSystem::rebel_pop);
    const auto unplanned = lost.Advance(0, 1, 2, DotSystem::rebel_pop);
    // No frame is run here. The failed planning itself ends the journey and puts both persons into
    // zone 1, so they are not stuck travelling.
    EXPECT_TRUE(unplanned->ShouldBeDeleted()) << "a system without a map cannot route anyone";
    EXPECT_EQ(lost.Get(1, DotSystem::rebel_pop), 2);
    EXPECT_EQ(lost.Traveling(0, DotSystem::rebel_pop), 0);
    EXPECT_TRUE(log.Contains("Warning", "Journey goal == null. You now have a problem."));
}

TEST(Journey, ReplanningKeepsTheTravellersCountedOnce)
{
    DotGridWorld world(kRow);
    PlaceDots(world, 0, { 2, 2 });
    const auto journey = world.dots.Advance(0, 2, 4, DotSystem::rebel_pop);
    world.Walk(4.0f);
    // Sends the group to zone 1 instead of 2 while it is under way. The travellers are already
    // counted, so planning again must not add them a second time: the count stays 4, not 8.
    journey->MoveTo(journey->location, 1);
    EXPECT_EQ(world.dots.CountTravelingPopulation(DotSystem::rebel_pop), 4);
    WalkToTheEnd(world, *journey, 4);
    ASSERT_TRUE(journey->ShouldBeDeleted());
    EXPECT_EQ(world.dots.Get(1, DotSystem::rebel_pop), 4);
}

TEST(Journey, MergingMovesTheOtherGroupOver)
{
    DotGridWorld world(kRow);
    PlaceDots(world, 0, { 2, 3 });
    const auto first = world.dots.Advance(0, 2, 2, DotSystem::rebel_pop);
    const auto second = world.dots.Advance(0, 2, 3, DotSystem::rebel_pop);
    // Takes the second group's 3 persons into the first group's 2 and leaves the second journey
    // ended.
    first->Merge(*second);
    EXPECT_TRUE(second->ShouldBeDeleted());
    EXPECT_EQ(first->NumPersons(), 5);
    // The dots that changed groups must point to the journey that now holds them, not to the one
    // that has ended.
    for (const auto& dot : *first->dots)
        EXPECT_EQ(dot->newjourney, first.get());
    WalkToTheEnd(world, *first, 5, 200.0f);
    EXPECT_EQ(world.dots.Get(2, DotSystem::rebel_pop), 5);
}

} // namespace
} // namespace korvun::game
