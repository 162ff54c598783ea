/*
 * Pins down how a chart series stores, condenses and saves its points. A point's y is normalised
 * by the range that holds when it is added, so the tests on rescaling, stacking and merging work
 * on fractions rather than on values. Two running indexes, averageIndex and sampleIndex, remember
 * where the next merge starts; clearing resets them and saving carries them along. The last two
 * tests pass a save context to a load context, once for a full round trip and once for a damaged
 * record.
 */
#include "foundation/view/Line.h"

#include "tests/support/LogCapture.h"

#include "foundation/data/BinaryStream.h"
#include "foundation/data/LoadContext.h"
#include "foundation/data/SaveContext.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace {

using korvun::ui::Line;

constexpr eng::Color kRed { 1, 0, 0, 1 };
constexpr eng::Color kPaleRed { 1, 0.5f, 0.5f, 0.5f };

// Makes a filled series with points at x = 0, 1, 2 and so on, whose values cycle through 0 to 6.
// The rising x lets a test tell which points survived a merge.
Line SeriesOf(float min, float max, int32_t count)
{
    Line series(min, max, 2.0f, kRed, kPaleRed, "money", 0);
    for (int32_t i = 0; i < count; ++i)
        series.AddPoint(static_cast<float>(i), static_cast<float>(i % 7));
    return series;
}

TEST(ChartSeriesTest, PointsAreNormalisedIntoTheRangeAsItStoodWhenAdded)
{
    struct Case {
        const char* name;
        float min, max, x, y, stored;
    };
    // The stored y is (y - min) / (max - min): 30 in 10..30 gives 20 / 20 = 1. Values are not
    // clamped, so -30 in 0..60 is kept as -0.5 and 1e7 in 0..100 as 1e5.
    const std::vector<Case> cases {
        { "the middle of 0..60", 0, 60, 5, 30, 0.5f },
        { "the top of 10..30", 10, 30, 5, 30, 1.0f },
        { "below the range", 0, 60, 1, -30, -0.5f },
        { "far above the range", 0, 100, 2, 1e7f, 1e5f },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Line series(c.min, c.max, 1.0f, kRed, "reputation", 0, false);
        series.AddPoint(c.x, c.y);
        ASSERT_EQ(series.points.size(), 1u);
        EXPECT_FLOAT_EQ(series.points[0].x, c.x);
        EXPECT_FLOAT_EQ(series.points[0].y, c.stored);
    }
    Line series(0, 60, 1.0f, kRed, "reputation", 0, false);
    series.AddPoint(0, 30);
    // Writing max directly affects later points only: the next 30 is stored as 30 / 120 = 0.25
    // beside the earlier 30 / 60 = 0.5. RescaleLine is the call that converts the stored points
    // too.
    series.max = 120;
    series.AddPoint(1, 30);
    EXPECT_FLOAT_EQ(series.points[0].y, 0.5f) << "a later range leaves stored points alone";
    EXPECT_FLOAT_EQ(series.points[1].y, 0.25f);
}

TEST(ChartSeriesTest, TheTwoConstructorsChooseTheFillAndItsColour)
{
    const Line filled(0, 10, 3.0f, kRed, kPaleRed, "support", 2);
    EXPECT_TRUE(filled.fill);
    EXPECT_EQ(filled.fillColor, kPaleRed);
    EXPECT_EQ(filled.ident, "support");
    EXPECT_EQ(filled.axisIndex, 2);
    // This constructor takes a fill flag where the other takes a fill colour.
    const Line plain(0, 10, 3.0f, kRed, "support", 0, false);
    EXPECT_FALSE(plain.fill);
    EXPECT_EQ(plain.fillColor, kRed) << "a series without its own fill colour fills in its line colour";
    // The merge tests below exceed this limit of 100 on purpose. The indexes start at 0 and 1, the
    // same state that Clear restores.
    EXPECT_EQ(plain.maxPoints, 100);
    EXPECT_EQ(plain.averageIndex, 0);
    EXPECT_EQ(plain.sampleIndex, 1);
}

TEST(ChartSeriesTest, ListsOfValuesTakeTheirIndexAsX)
{
    Line series(0, 4, 1.0f, kRed, "soldiers", 0, true);
    // Each list of plain values counts x from 0 again, whatever the series already holds, while
    // vectors bring their own x, here 7. Both kinds are normalised by 0..4, so 2 becomes 0.5.
    series.AddPoints(std::vector<float> { 2, 4 });
    series.AddPoints(std::vector<int32_t> { 1 });
    series.AddPoints(std::vector<eng::Vector2> { { 7, 0 } });
    const std::vector<eng::Vector2> expected { { 0, 0.5f }, { 1, 1 }, { 0, 0.25f }, { 7, 0 } };
    ASSERT_EQ(series.points.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_FLOAT_EQ(series.points[i].x, expected[i].x) << i;
        EXPECT_FLOAT_EQ(series.points[i].y, expected[i].y) << i;
    }
}

TEST(ChartSeriesTest, RescalingKeepsEveryPointAtItsValue)
{
    Line series(0, 60, 1.0f, kRed, "money", 0, true);
    // Written straight in as fractions of 0..60, so these points stand for the values 30 and 60.
    series.points = { { 0, 0.5f }, { 5, 1 } };
    // The fractions are converted to the new maximum: 0.5 * 60 / 75 = 0.4 and 1 * 60 / 75 = 0.8. x
    // is not touched.
    series.RescaleLine(75);
    EXPECT_FLOAT_EQ(series.max, 75);
    EXPECT_FLOAT_EQ(series.points[0].x, 0);
    EXPECT_FLOAT_EQ(series.points[0].y, 0.4f);
    EXPECT_FLOAT_EQ(series.points[1].x, 5);
    EXPECT_FLOAT_EQ(series.points[1].y, 0.8f);

    // A value that outgrows the range: grow it, then the new point lands at the top.
    series.RescaleLine(1e9f);
    series.AddPoint(6, 1e9f);
    EXPECT_FLOAT_EQ(series.points[2].y, 1.0f);
    // The value 60 is now stored as about 6e-8, so the check multiplies by max and allows for
    // float rounding.
    EXPECT_NEAR(series.points[1].y * series.max, 60.0f, 1e-2f) << "the old maximum is still worth 60";

    // Without points only the range changes.
    Line empty(0, 10, 1.0f, kRed, "empty", 0, true);
    empty.RescaleLine(20);
    EXPECT_TRUE(empty.points.empty());
    EXPECT_FLOAT_EQ(empty.max, 20);
}

TEST(ChartSeriesTest, ClearingEmptiesTheSeriesButKeepsItsLook)
{
    Line series = SeriesOf(0, 10, 5);
    // Moved off their starting values, so that the reset to 0 and 1 shows.
    series.averageIndex = 3;
    series.sampleIndex = 4;
    series.Clear();
    EXPECT_TRUE(series.points.empty());
    EXPECT_EQ(series.averageIndex, 0);
    EXPECT_EQ(series.sampleIndex, 1);
    EXPECT_EQ(series.ident, "money");
    EXPECT_FLOAT_EQ(series.max, 10);
    EXPECT_EQ(series.lineColor, kRed);
}

TEST(ChartSeriesTest, AveragingMergesThreePointsAndWalksForward)
{
    // 101 points are one over maxPoints. Merging three points into one removes two, which leaves
    // 99; the series of 50 further down is under the limit and is left alone.
    Line series = SeriesOf(0, 10, 101);
    // Taken before the call, because the merge changes the points in place. The values 0, 1 and 2
    // are stored as 0, 0.1 and 0.2, so the mean is 0.1.
    const float mean = (series.points[0].y + series.points[1].y + series.points[2].y) / 3.0f;
    const float fourth_x = series.points[3].x;
    series.AverageLine();
    ASSERT_EQ(series.points.size(), 99u);
    EXPECT_FLOAT_EQ(series.points[0].y, mean);
    // The merged point keeps the x of the first of the three; only y is averaged. SampleLine, by
    // contrast, takes the midpoint of both.
    EXPECT_FLOAT_EQ(series.points[0].x, 0);
    EXPECT_FLOAT_EQ(series.points[1].x, fourth_x) << "the two merged points are gone";
    EXPECT_EQ(series.averageIndex, 1);

    Line late = SeriesOf(0, 10, 101);
    // The last index is 100, so a run of three from 99 would need a point 101 that does not exist.
    late.averageIndex = 99;
    late.AverageLine();
    EXPECT_EQ(late.points.size(), 101u) << "no run of three left at the end: the excess waits";
    EXPECT_EQ(late.averageIndex, 99);

    Line short_series = SeriesOf(0, 10, 50);
    short_series.AverageLine();
    EXPECT_EQ(short_series.points.size(), 50u);
}

TEST(ChartSeriesTest, SamplingFoldsPairsIntoMidpoints)
{
    Line series = SeriesOf(0, 10, 101);
    // Points (0, 0) and (1, 0.1) fold into (0.5, 0.05). Computed first, because the call
    // overwrites point 0.
    const eng::Vector2 midpoint = (series.points[0] + series.points[1]) * 0.5f;
    series.SampleLine();
    ASSERT_EQ(series.points.size(), 100u);
    EXPECT_FLOAT_EQ(series.points[0].x, midpoint.x);
    EXPECT_FLOAT_EQ(series.points[0].y, midpoint.y);
    EXPECT_FLOAT_EQ(series.points[1].x, 2) << "point 1 was folded into point 0";
    // The index moves on by 2 from its start of 1, so the next fold falls further along the
    // series.
    EXPECT_EQ(series.sampleIndex, 3);

    // Each fold removes one point, so a single call has to make 300 folds to come down to the
    // limit.
    Line many = SeriesOf(0, 10, 400);
    many.SampleLine();
    EXPECT_EQ(many.points.size(), 100u);
    for (size_t i = 1; i < many.points.size(); ++i)
        EXPECT_LT(many.points[i - 1].x, many.points[i].x) << "the order of the history holds at " << i;
}

TEST(ChartSeriesTest, StackingAddsPointsUpToTheShorterSeries)
{
    test_support::LogCapture log;
    Line base(0, 10, 1.0f, kRed, "base", 0, true);
    base.points = { { 0, 0.1f }, { 1, 0.2f }, { 2, 0.3f } };
    Line other(0, 10, 1.0f, kRed, "other", 0, true);
    other.points = { { 0, 0.5f }, { 1, 0.5f } };
    // Points are added pair by pair, 0.1 + 0.5 = 0.6 for the first. The third point of base has no
    // partner, so it keeps 0.3 and the mismatch is logged.
    base.StackLines(other);
    EXPECT_FLOAT_EQ(base.points[0].y, 0.6f);
    EXPECT_FLOAT_EQ(base.points[1].y, 0.7f);
    EXPECT_FLOAT_EQ(base.points[1].x, 2) << "x is added as well";
    EXPECT_FLOAT_EQ(base.points[2].y, 0.3f);
    EXPECT_TRUE(log.Contains(
        "Warning", "Exiting StackPoints, line base does not have the same number of points as line other"));

    Line empty(0, 10, 1.0f, kRed, "empty", 0, true);
    // An empty partner gets a different warning, and the receiver keeps its points.
    other.StackLines(empty);
    EXPECT_TRUE(log.Contains("Warning", "StackPoints failed, Line other has no points!"));
    EXPECT_FLOAT_EQ(other.points[0].y, 0.5f);
}

TEST(ChartSeriesTest, ASavedSeriesReadsBackEqualExceptItsAxis)
{
    Line saved = SeriesOf(-5, 50, 12);
    // These values differ from those of the loading object below, so a field that Serialize
    // skipped would show.
    saved.averageIndex = 4;
    saved.sampleIndex = 7;
    saved.maxPoints = 30;
    saved.thickness = 3.5f;
    saved.fill = false;
    korvun::engine::SaveContext writer(korvun::engine::SerializationVersion::V47_SIMPLIFICATION, false);
    saved.Serialize(writer, korvun::engine::Phase::Saving);

    // The target already holds a point, which shows that loading replaces the points rather than
    // appending to them.
    Line loaded(0, 1, 1.0f, eng::Color::White(), "constructed", 9, true);
    loaded.AddPoint(3, 3);
    korvun::engine::LoadContext reader(writer);
    loaded.Serialize(reader, korvun::engine::Phase::Loading);
    ASSERT_EQ(loaded.points.size(), saved.points.size());
    for (size_t i = 0; i < saved.points.size(); ++i) {
        // Compared exactly, not approximately: a saved float has to come back unchanged.
        EXPECT_EQ(loaded.points[i].x, saved.points[i].x) << i;
        EXPECT_EQ(loaded.points[i].y, saved.points[i].y) << i;
    }
    EXPECT_EQ(loaded.min, -5);
    EXPECT_EQ(loaded.max, 50);
    EXPECT_EQ(loaded.averageIndex, 4);
    EXPECT_EQ(loaded.sampleIndex, 7);
    EXPECT_EQ(loaded.ident, "money");
    EXPECT_EQ(loaded.thickness, 3.5f);
    EXPECT_FALSE(loaded.fill);
    EXPECT_EQ(loaded.lineColor, kRed);
    EXPECT_EQ(loaded.fillColor, kPaleRed);
    EXPECT_EQ(loaded.maxPoints, 30);
    EXPECT_EQ(loaded.axisIndex, 9) << "the axis stays the loading object's";
}

TEST(ChartSeriesTest, ADamagedPointCountIsRefusedBeforeAnyPointIsReserved)
{
    // One count is negative and the other is far more than the single float written after it could
    // satisfy.
    for (const int32_t count : { -1, std::numeric_limits<int32_t>::max() }) {
        SCOPED_TRACE(count);
        korvun::engine::SaveContext writer(korvun::engine::SerializationVersion::V47_SIMPLIFICATION, false);
        int32_t announced = count;
        // The record starts with the number of points, so a bare count is enough to reach the
        // check.
        writer.Serialize(announced);
        float filler = 0;
        writer.Serialize(filler);
        Line loaded = SeriesOf(0, 10, 3);
        korvun::engine::LoadContext reader(writer);
        try {
            loaded.Serialize(reader, korvun::engine::Phase::Loading);
            ADD_FAILURE() << "a count the record cannot hold was read";
        } catch (const korvun::engine::DataFormatError& error) {
            // The message has to name the chart series, so that the failure can be placed within a
            // larger save.
            EXPECT_NE(std::string(error.what()).find("chart series"), std::string::npos) << error.what();
        }
        EXPECT_EQ(loaded.points.size(), 3u) << "the refused load left the series as it was";
    }
}

} // namespace
