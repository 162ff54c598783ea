/*
 * Checks the time series behind the region's graphs: when a sample is taken, how values become
 * heights, how a shared range grows, and how it all survives saving. Sample takes a region and a
 * turn and adds a point to each series; a point's y is a share of the series' range, and ValueOf
 * turns it back into the value. Whenever a range changes, the older points must be rescaled with
 * it, which is why many checks go through ValueOf.
 */
#include "game/view/RegionStatistics.h"

#include "game/world/WorldSimulation.h"
#include "tests/game/world/FixtureWorld.h"

#include "foundation/data/LoadContext.h"
#include "foundation/data/SaveContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace korvun::game::test {
namespace {

using korvun::ui::Line;

/// A region whose sampled values are known: reputation 60 of its accounts, money 20, no inflation.
void SetRegion(WorldSimulation& region)
{
    region.corruption = 0.1f;
    region.corruption_max = 0.3f;
    region.dollar_currency = 20.0f;
    region.pot_turn_increase = 0.0f;
    region.hostile_supporter_perc = 0.2f;
    region.gov_supporter_perc = 0.1f;
    region.new_negotiation_speed = 1.0f;
    region.negotiation_peace_perc = 0.4f;
    region.num_zones = 4;
    // One of the four zones is held by the rebels, the 0.25 expected of insurgentControl.
    region.num_zone_rebel_control = 1;
}

std::vector<float> Xs(const Line& series)
{
    std::vector<float> xs;
    for (const eng::Vector2 point : series.points)
        xs.push_back(point.x);
    return xs;
}

TEST(RegionStatistics, TurnsZeroAndOneShareTheFirstPlaceAndThenEveryFifthTurnIsSampled)
{
    FixtureWorld fixture;
    WorldSimulation& region = fixture.Region();
    SetRegion(region);
    RegionStatistics statistics;
    std::vector<int32_t> taken;
    for (int32_t turn = 0; turn <= 11; ++turn)
        if (statistics.Sample(region, turn)) taken.push_back(turn);
    // Sample returns whether it took the turn. Turns 0 and 1 both count, but both land at x = 0,
    // so the places are 0, 0, 5, 10.
    EXPECT_EQ(taken, (std::vector<int32_t> { 0, 1, 5, 10 }));
    for (const RegionStatistics::Named& named : RegionStatistics::All())
        EXPECT_EQ(Xs(statistics.*named.series), (std::vector<float> { 0, 0, 5, 10 })) << named.field;
    EXPECT_FLOAT_EQ(
        RegionStatistics::ValueOf(statistics.insurgentControl, statistics.insurgentControl.points[0].y), 0.25f);
    EXPECT_FLOAT_EQ(RegionStatistics::ValueOf(statistics.corruptionMax, statistics.corruptionMax.points[0].y), 0.3f);
}

TEST(RegionStatistics, AMoneyValueAboveTheRangeRaisesTheWholeGroupByAQuarterAtMost)
{
    struct Case {
        float money;
        float max;
        float y;
    };
    // 70 fits under the raised top; 100 stays above it and is drawn at the top edge until later samples.
    for (const Case& c :
        { Case { 30.0f, 60.0f, 0.5f }, Case { 70.0f, 75.0f, 70.0f / 75.0f }, Case { 100.0f, 75.0f, 100.0f / 75.0f } }) {
        SCOPED_TRACE(c.money);
        FixtureWorld fixture;
        WorldSimulation& region = fixture.Region();
        SetRegion(region);
        RegionStatistics statistics;
        region.dollar_currency = 30.0f;
        statistics.Sample(region, 0);
        region.dollar_currency = c.money;
        // Turn 5 is the next one after 1 that is sampled; a turn between them would add no second
        // point.
        statistics.Sample(region, 5);
        // The three money series share one range, so an overflow in one has to lift the others too
        // or their heights couldn't be compared.
        for (const Line* series : { &statistics.money, &statistics.annualBudget, &statistics.inflation })
            EXPECT_FLOAT_EQ(series->max, c.max) << series->ident;
        EXPECT_FLOAT_EQ(statistics.money.points[1].y, c.y);
        EXPECT_FLOAT_EQ(RegionStatistics::ValueOf(statistics.money, statistics.money.points[0].y), 30.0f)
            << "earlier points keep their values under the new top";
    }
}

TEST(RegionStatistics, TheGroupFollowsTheLargestOverflowingValueAndAnEmptyGroupTakesNothing)
{
    Line a(0, 10, 2, eng::Color::White(), "a", 0, false);
    Line b(0, 20, 2, eng::Color::White(), "b", 0, false);
    // Both values overflow, 15 over 10 and 30 over 20. The larger one decides: 20 and a quarter of
    // it make 25 for both lines.
    RegionStatistics::RescaleLines({ &a, &b }, { 15.0f, 30.0f }, 0.0f);
    EXPECT_FLOAT_EQ(a.max, 25.0f) << "b overflows with the larger value: a quarter over b's top";
    EXPECT_FLOAT_EQ(b.max, 25.0f);
    RegionStatistics::RescaleLines({}, {}, 1.0f);
    // A line without a matching value gets no point, so a keeps just the one from the first call.
    RegionStatistics::RescaleLines({ &a }, {}, 1.0f);
    EXPECT_EQ(a.points.size(), 1u);
}

TEST(RegionStatistics, ThePopulationSeriesHoldRunningSumsInTheirGraphsOrder)
{
    FixtureWorld fixture;
    WorldSimulation& region = fixture.Region();
    SetRegion(region);
    RegionStatistics statistics;
    statistics.Sample(region, 0);
    // Each series adds its share to those before it: 0.1, then 0.1 + 0.2 = 0.3, then the whole
    // 1.0. Heights are twice the sums, so they read 0.2, 0.6 and 2.0.
    EXPECT_FLOAT_EQ(statistics.populationGov.points[0].y, 0.2f);
    EXPECT_FLOAT_EQ(statistics.populationRebel.points[0].y, 0.6f);
    EXPECT_FLOAT_EQ(statistics.populationNeutral.points[0].y, 2.0f);
}

TEST(RegionStatistics, ANegotiationValueThatIsNoNumberAddsNoPoint)
{
    FixtureWorld fixture;
    WorldSimulation& region = fixture.Region();
    SetRegion(region);
    RegionStatistics statistics;
    statistics.Sample(region, 0);
    // Only the series fed by this value skips the turn. Series can therefore differ in length, and
    // the same index needn't mean the same turn in two of them.
    region.new_negotiation_speed = std::numeric_limits<float>::quiet_NaN();
    statistics.Sample(region, 5);
    EXPECT_EQ(statistics.negotiationStrength.points.size(), 1u);
    EXPECT_EQ(statistics.negotiationPeacePerc.points.size(), 2u);
    EXPECT_FLOAT_EQ(statistics.negotiationStrength.points[0].y, 0.25f) << "speed 1 remapped to 0.5 of 0..2";
}

TEST(RegionStatistics, TheSeriesReadBackEqualFromTheirRecord)
{
    FixtureWorld fixture;
    WorldSimulation& region = fixture.Region();
    SetRegion(region);
    RegionStatistics saved;
    for (int32_t turn = 0; turn <= 20; ++turn) {
        // Money grows by 10 a turn, so the sample at turn 10 brings 100, above the starting top of
        // 60, and the range has to rise before saving.
        region.dollar_currency = 10.0f * static_cast<float>(turn);
        saved.Sample(region, turn);
    }
    saved.LocaleLines();
    korvun::engine::SaveContext writer(korvun::engine::CurrentSerializationVersion, false);
    saved.Serialize(writer, korvun::engine::Phase::Saving);
    RegionStatistics loaded;
    korvun::engine::LoadContext reader(writer);
    loaded.Serialize(reader, korvun::engine::Phase::Loading);
    // Nothing may be left over, or whatever is read after this record would start at the wrong
    // place.
    EXPECT_EQ(reader.Stream().Remaining(), 0);
    for (const RegionStatistics::Named& named : RegionStatistics::All()) {
        const Line& a = saved.*named.series;
        const Line& b = loaded.*named.series;
        EXPECT_EQ(a.ident, b.ident) << named.field;
        EXPECT_EQ(a.max, b.max) << named.field;
        // ASSERT stops the test on unequal sizes, as the loop below indexes both lists by the
        // length of the first.
        ASSERT_EQ(a.points.size(), b.points.size()) << named.field;
        for (size_t i = 0; i < a.points.size(); ++i)
            EXPECT_EQ(a.points[i], b.points[i]) << named.field << " " << i;
    }
    EXPECT_GT(loaded.money.max, 60.0f) << "the raised range came back with the points";
}

TEST(RegionStatistics, AResumedGamesReputationKeepsItsHistoryUnderTheGamesRange)
{
    RegionStatistics statistics;
    statistics.reputation.AddPoint(0, 50.0f);
    // The new top changes what a stored share means, so the old point's height has to be
    // recalculated for it to read 50 again.
    statistics.SetReputationRange(200.0f);
    EXPECT_FLOAT_EQ(statistics.reputation.max, 200.0f);
    EXPECT_FLOAT_EQ(RegionStatistics::ValueOf(statistics.reputation, statistics.reputation.points[0].y), 50.0f);
    // Setting the range on an empty series must not create a point.
    RegionStatistics fresh;
    fresh.SetReputationRange(100.0f);
    EXPECT_TRUE(fresh.reputation.points.empty());
    EXPECT_FLOAT_EQ(fresh.reputation.max, 100.0f);
}

} // namespace
} // namespace korvun::game::test
