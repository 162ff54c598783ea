/*
 * Checks the bookkeeping of the dot system: in each zone and for each index, the persons in the
 * dots must add up to the count kept beside them. Tests change the numbers through the system, or
 * edit dots and count together by hand, and then mostly ask Consistent whether both still agree.
 * The host books reported deaths, which separates killing from merely taking, hiding or setting.
 * The DotCount tests cover small handles that read and write one number of the system and must
 * keep working when its records are replaced.
 */
#include "game/insurgents/DotSystem.h"

#include "game/insurgents/Dot.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace korvun::game {
namespace {

/// A world of a few zones that books the deaths the dot system reports.
class Zones : public DotSystem::Host {
public:
    void InsurgentsKilled(int32_t amount, int32_t zone) override
    {
        killed += amount;
        lastKilledIn = zone;
    }
    float RelativeZoneSize(int32_t) const override { return relativeSize; }
    int32_t GameTurn() const override { return 12; }
    std::string ZoneIdent(int32_t zone) const override { return "zone" + std::to_string(zone); }

    int32_t killed = 0;
    // Holds noZone until the first death is reported.
    int32_t lastKilledIn = DotSystem::noZone;
    float relativeSize = 1.0f;
};

// The zones are declared first because the dot system is given a reference to them when it is
// built.
struct Rig {
    Zones zones;
    DotSystem dots { zones, 3, 7 };

    // The self check returns true when it finds a mismatch, hence the negation.
    bool Consistent() const { return !dots.RunSelfCheck("test"); }
    // Sizes are given in list order, which matters where the last dot is treated differently from
    // those before it.
    std::vector<int32_t> DotSizes(int32_t zone, int32_t p) const
    {
        std::vector<int32_t> sizes;
        for (const auto& dot : dots.Zone(zone).dots[static_cast<size_t>(p)])
            sizes.push_back(dot->num_persons);
        return sizes;
    }
};

TEST(DotSystem, AddingAndRemovingKeepTheDotsEqualToTheCount)
{
    // The last two numbers are the persons left and the deaths reported. Removing 5 from 3 leaves
    // 0 but reports 5 deaths, the number asked for and not the number found.
    struct Case {
        const char* name;
        int32_t add, remove;
        int32_t present, killed;
    };
    const Case cases[] = {
        { "adding nothing makes no dot", 0, 0, 0, 0 },
        { "a removal within the zone", 9, 4, 5, 4 },
        { "removing more than there are counts the requested kills", 3, 5, 0, 5 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        EXPECT_EQ(rig.dots.Add(1, c.add, DotSystem::rebel_pop), c.add);
        rig.dots.Remove(1, c.remove, DotSystem::rebel_pop);
        EXPECT_EQ(rig.dots.Get(1, DotSystem::rebel_pop), c.present);
        EXPECT_EQ(rig.zones.killed, c.killed);
        EXPECT_TRUE(rig.Consistent());
        // An emptied zone has to lose its dots as well, and not keep one with zero persons.
        if (c.present == 0) {
            EXPECT_TRUE(rig.DotSizes(1, DotSystem::rebel_pop).empty());
        }
    }
}

TEST(DotSystem, ANegativeAddKillsAndTheArmyIsNeverCountedAsKilled)
{
    test_support::LogCapture log;
    Rig rig;
    rig.dots.Add(0, 6, DotSystem::rebel_pop);
    // A negative amount is treated as a removal with deaths: 6 - 3 leaves 3, and the host hears of
    // 3 killed in zone 0.
    rig.dots.Add(0, -3, DotSystem::rebel_pop);
    EXPECT_EQ(rig.dots.Get(0, DotSystem::rebel_pop), 3);
    EXPECT_EQ(rig.zones.killed, 3);
    EXPECT_EQ(rig.zones.lastKilledIn, 0);
    rig.dots.Add(0, 4, DotSystem::army_pop);
    // The army does shrink from 4 to 2, but its loss isn't passed to the host. The death count
    // stays at the 3 from before, and a warning is logged.
    EXPECT_EQ(rig.dots.Remove(0, 2, DotSystem::army_pop), 2);
    EXPECT_EQ(rig.dots.Get(0, DotSystem::army_pop), 2);
    EXPECT_EQ(rig.zones.killed, 3);
    EXPECT_TRUE(log.Contains("Warning", "PersonsGotKilled not supported for poptype index '1'"));
    // A negative removal is refused with a warning and returns 0. It doesn't turn into an
    // addition.
    EXPECT_EQ(rig.dots.Remove(0, -1, DotSystem::rebel_pop), 0);
    EXPECT_TRUE(log.Contains("Warning", "Cannot remove negative amount '-1' of dots."));
    EXPECT_TRUE(rig.Consistent());
}

TEST(DotSystem, TakingSplitsOnlyTheLastDot)
{
    Rig rig;
    // Built by hand so that the sizes and their order, 3 and then 5, are known.
    auto& dots = rig.dots.Zone(2).dots[DotSystem::rebel_pop];
    for (const int32_t persons : { 3, 5 }) {
        dots.push_back(std::make_unique<DotSystem::Dot>());
        dots.back()->num_persons = persons;
        dots.back()->poptype = DotSystem::rebel_pop;
        dots.back()->zone = 2;
    }
    // Pushing dots into the list doesn't touch the count, so it is set to 3 + 5 here to match
    // them.
    rig.dots.Zone(2).num_rebels[DotSystem::rebel_pop] = 8;
    // For 4 persons the dot of 3 goes whole and the dot of 5 gives up 1. Two dots are handed over,
    // and one dot of 4 stays behind.
    const auto taken = rig.dots.TakePopulation(2, 4, DotSystem::rebel_pop);
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0]->num_persons, 3);
    EXPECT_EQ(taken[1]->num_persons, 1);
    EXPECT_EQ(rig.DotSizes(2, DotSystem::rebel_pop), std::vector<int32_t> { 4 });
    EXPECT_EQ(rig.dots.Get(2, DotSystem::rebel_pop), 4);
}

TEST(DotSystem, HidingAndUnhidingAreClampedToWhatIsThere)
{
    test_support::LogCapture log;
    Rig rig;
    rig.dots.Add(1, 4, DotSystem::rebel_pop);
    // Only 4 are present, so all 4 go into hiding and the request for 10 is logged as clamped.
    rig.dots.Hide(1, 10, DotSystem::rebel_pop);
    EXPECT_EQ(rig.dots.Get(1, DotSystem::rebel_pop), 0);
    EXPECT_EQ(rig.dots.Hiding(1, DotSystem::rebel_pop), 4);
    EXPECT_TRUE(log.Contains("Info", "Tried to hide 10 persons, but there are only 4 persons. Figure is clamped."));
    rig.dots.Unhide(1, 10, DotSystem::rebel_pop);
    EXPECT_EQ(rig.dots.Hiding(1, DotSystem::rebel_pop), 0);
    EXPECT_EQ(rig.dots.Get(1, DotSystem::rebel_pop), 4);
    // Persons who come out of hiding need dots again, as the count alone would leave the zone
    // inconsistent.
    EXPECT_FALSE(rig.DotSizes(1, DotSystem::rebel_pop).empty());
    rig.dots.Hide(1, 3, DotSystem::rebel_pop);
    // Here the deaths are clamped as well: of the 5 asked for only the 3 in hiding are killed and
    // reported, unlike a removal of persons present. The one who wasn't hidden is untouched.
    EXPECT_EQ(rig.dots.KillHiddenRebels(1, 5), 3);
    EXPECT_EQ(rig.zones.killed, 3);
    EXPECT_EQ(rig.dots.Get(1, DotSystem::rebel_pop), 1);
    EXPECT_TRUE(rig.Consistent());
}

TEST(DotSystem, TravellingMayGoNegativeAndIsReported)
{
    test_support::LogCapture log;
    Rig rig;
    EXPECT_TRUE(rig.dots.ChangeTraveling(0, 3, DotSystem::rebel_pop, "entering"));
    // 3 - 5 gives -2, which is kept as it is. The false result and the logged error are the only
    // signs.
    EXPECT_FALSE(rig.dots.ChangeTraveling(0, -5, DotSystem::rebel_pop, "leaving"));
    EXPECT_EQ(rig.dots.Traveling(0, DotSystem::rebel_pop), -2);
    EXPECT_TRUE(
        log.Contains("Error", "Traveling population in 'zone0' dropped to -2 when leaving. It is NOT reset to 0."));
    rig.dots.ChangeTraveling(1, 4, DotSystem::rebel_pop, "entering");
    // The negative number takes part in the sum: -2 + 4 = 2.
    EXPECT_EQ(rig.dots.CountTravelingPopulation(DotSystem::rebel_pop), 2);
    rig.dots.SetJourneyOrigin(1, 2, DotSystem::Intent::Retreat, DotSystem::rebel_pop);
    // An unknown intent must leave no trace: the retreat still shows zone 2 with the host's turn
    // 12, and the advance was never set.
    rig.dots.SetJourneyOrigin(1, 0, DotSystem::Intent::Unknown, DotSystem::rebel_pop);
    EXPECT_EQ(rig.dots.Zone(1).lastRetreatOrigin[0], 2);
    EXPECT_EQ(rig.dots.Zone(1).lastRetreatGameTurn[0], 12);
    EXPECT_EQ(rig.dots.Zone(1).lastAdvanceOrigin[0], DotSystem::noZone);
}

TEST(DotSystem, RegroupingKeepsEveryPersonAndBoundsTheDots)
{
    Rig rig;
    rig.dots.Add(0, 60, DotSystem::rebel_pop);
    rig.dots.Add(1, 2, DotSystem::army_pop);
    // The check runs on every turn, so a person lost in one regrouping can't be hidden by a later
    // one.
    for (int turn = 0; turn < 400; ++turn) {
        rig.dots.SimulateQ0();
        ASSERT_TRUE(rig.Consistent()) << "turn " << turn;
    }
    EXPECT_EQ(rig.dots.Get(0, DotSystem::rebel_pop), 60);
    EXPECT_EQ(rig.dots.Get(1, DotSystem::army_pop), 2);
    // The limit is only checked at the end, since a large dot may take several turns to come down
    // to it.
    for (const int32_t size : rig.DotSizes(0, DotSystem::rebel_pop))
        EXPECT_LE(size, rig.dots.max_persons) << "large dots are split over the turns";
}

TEST(DotSystem, SplittingAndMergingMoveWholeDots)
{
    test_support::LogCapture log;
    Rig rig;
    rig.dots.Add(0, 1, DotSystem::rebel_pop);
    // A single person makes exactly one dot. The list holds owning pointers, so this reference
    // stays good when the split below adds to the list.
    DotSystem::Dot& one = *rig.dots.Zone(0).dots[0].front();
    EXPECT_EQ(rig.dots.Split(0, one), nullptr);
    EXPECT_TRUE(log.Contains("Warning", "Can't split a dot with only one person inside."));
    one.num_persons = 5;
    // The dot was enlarged directly, so the count has to follow by hand.
    rig.dots.Zone(0).num_rebels[0] = 5;
    DotSystem::Dot* other = rig.dots.Split(0, one);
    ASSERT_NE(other, nullptr);
    // How the 5 are shared out is left open. What matters is that neither side ends up empty.
    EXPECT_GE(one.num_persons, 1);
    EXPECT_GE(other->num_persons, 1);
    // The second dot's persons go into the first, and it leaves the list that owned it, so other
    // must not be used after this.
    rig.dots.Merge(0, one, *other);
    EXPECT_EQ(rig.DotSizes(0, DotSystem::rebel_pop), std::vector<int32_t> { 5 });
    // Merging a dot with itself only warns. The check below shows that the dot and the count still
    // agree.
    rig.dots.Merge(0, one, one);
    EXPECT_TRUE(log.Contains("Warning", "Merging a dot into itself."));
    EXPECT_TRUE(rig.Consistent());
}

TEST(DotCount, ReadsBackTheDotSystemAndSetsWithoutKilling)
{
    Rig rig;
    DotCount present(&rig.dots, 1, DotSystem::rebel_pop, DotCount::Field::Present);
    DotCount hiding(&rig.dots, 1, DotSystem::rebel_pop, DotCount::Field::Hiding);
    // The rig has three zones, so zone 7 has no record and the handle falls back on a number of
    // its own.
    DotCount outside(&rig.dots, 7, DotSystem::rebel_pop, DotCount::Field::Present);
    present = 6;
    hiding = 2;
    // Lowering the number from 6 to 2 takes 4 persons away without reporting deaths, as the zero
    // below confirms.
    present = 2;
    outside = 4;
    EXPECT_EQ(rig.dots.Get(1, DotSystem::rebel_pop), 2);
    EXPECT_EQ(rig.dots.Hiding(1, DotSystem::rebel_pop), 2);
    EXPECT_EQ(present.get() + hiding.get(), 4);
    EXPECT_EQ(rig.zones.killed, 0);
    EXPECT_EQ(outside.get(), 4) << "a zone beyond the records keeps its own number";
    EXPECT_TRUE(rig.Consistent());
}

TEST(DotCount, EachCountReadsItsOwnFieldAndIndex)
{
    Rig rig;
    // Every field of every index holds another number, so a count reading a neighbour's number shows.
    rig.dots.Set(2, 3, DotSystem::rebel_pop);
    rig.dots.Set(2, 5, DotSystem::army_pop);
    rig.dots.SetHiding(2, 7, DotSystem::rebel_pop);
    rig.dots.SetHiding(2, 11, DotSystem::army_pop);
    rig.dots.ChangeTraveling(2, 13, DotSystem::rebel_pop, "test");
    rig.dots.ChangeTraveling(2, 17, DotSystem::army_pop, "test");
    struct Case {
        const char* name;
        int32_t p;
        DotCount::Field field;
        int32_t expected;
    };
    // The last two rows ask for an index outside the kept range, which reads as 0 and must not
    // reach into another record.
    const Case cases[] = {
        { "present insurgents", DotSystem::rebel_pop, DotCount::Field::Present, 3 },
        { "present army", DotSystem::army_pop, DotCount::Field::Present, 5 },
        { "hidden insurgents", DotSystem::rebel_pop, DotCount::Field::Hiding, 7 },
        { "hidden army", DotSystem::army_pop, DotCount::Field::Hiding, 11 },
        { "travelling insurgents", DotSystem::rebel_pop, DotCount::Field::Traveling, 13 },
        { "travelling army", DotSystem::army_pop, DotCount::Field::Traveling, 17 },
        { "an index the dot system does not keep", DotSystem::numPopTypes, DotCount::Field::Present, 0 },
        { "a negative index", -1, DotCount::Field::Traveling, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DotCount count(&rig.dots, 2, c.p, c.field);
        EXPECT_EQ(count.get(), c.expected);
    }
    // A count made before a change reads the changed number, not the one it was made with.
    const DotCount travelling(&rig.dots, 2, DotSystem::army_pop, DotCount::Field::Traveling);
    // 17 from above plus 2 makes 19.
    rig.dots.ChangeTraveling(2, 2, DotSystem::army_pop, "test");
    EXPECT_EQ(travelling.get(), 19);
    EXPECT_TRUE(rig.Consistent());
}

TEST(DotCount, FollowsTheRecordsAsTheyGrowAndShrink)
{
    Rig rig;
    // The three handles differ in what is behind them: a zone with a record, a zone beyond the
    // records, and no dot system at all.
    const DotCount kept(&rig.dots, 1, DotSystem::army_pop, DotCount::Field::Present);
    DotCount beyond(&rig.dots, 4, DotSystem::rebel_pop, DotCount::Field::Hiding);
    DotCount alone(nullptr, 1, DotSystem::rebel_pop, DotCount::Field::Present);
    // Both of these have no record to write to, so the numbers are stored in the handles
    // themselves.
    beyond = 5;
    alone = 3;
    rig.dots.Set(1, 4, DotSystem::army_pop);
    EXPECT_EQ(kept.get(), 4);

    // The records are made anew for more zones: a count reads the new records, and one beyond the old ones joins.
    rig.dots.SetZones(6);
    // The new records start empty, so the 4 set before is gone.
    EXPECT_EQ(kept.get(), 0);
    rig.dots.Set(1, 9, DotSystem::army_pop);
    rig.dots.SetHiding(4, 2, DotSystem::rebel_pop);
    rig.dots.SetHiding(3, 6, DotSystem::rebel_pop);
    EXPECT_EQ(kept.get(), 9);
    EXPECT_EQ(beyond.get(), 2) << "the zone's record, not its neighbour's or its own number";
    // Zone 4 has a record now, so this writes there. The 5 kept in the handle isn't overwritten,
    // which is why it comes back further down.
    beyond = 1;
    EXPECT_EQ(rig.dots.Hiding(4, DotSystem::rebel_pop), 1);

    // Fewer zones again: the zone beyond them reads the number it kept, and nothing reads a record that is gone.
    rig.dots.SetZones(3);
    EXPECT_EQ(beyond.get(), 5);
    EXPECT_EQ(kept.get(), 0);
    // The handle has to outlive a Clear too: it finds the number set afterwards without being made
    // again.
    rig.dots.Clear();
    rig.dots.Set(1, 7, DotSystem::army_pop);
    EXPECT_EQ(kept.get(), 7);
    EXPECT_EQ(alone.get(), 3) << "a count without a dot system keeps its own number";
    EXPECT_TRUE(rig.Consistent());
}

} // namespace
} // namespace korvun::game
