/*
 * Checks a ring of timed samples that answers the mean over a recent window, and an array of
 * floats with element-wise operators. The series is limited twice: by its capacity when samples
 * are added, and by age when the mean is asked for. For the array, the tests separate operations
 * that make a new one from those that write into shared storage.
 */
#include "foundation/core/TimeSeries.h"

#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace korvun::engine {
namespace {

using ::testing::ElementsAre;

TEST(TimeSeries, TheRingKeepsTheNewestAndTheMeanCoversTheWindow)
{
    TimeSeries ring(3, 10.0f);
    for (int t = 1; t <= 4; ++t)
        ring.Add({ static_cast<float>(t), 0 }, static_cast<float>(t));
    EXPECT_EQ(ring.Count(), 3);
    EXPECT_EQ(ring.Last().x, 4);
    EXPECT_EQ(ring.Get(4).x, 3); // 2, 3 and 4: the sample of time 1 is gone

    TimeSeries glide(10, 0.15f);
    glide.Add({ 2, 0 }, 10.0f);
    glide.Add({ 4, 0 }, 10.1f);
    // The window is 0.15 long. At 10.2 it reaches back to 10.05 and holds only the 4; at 10.12
    // both samples count, giving 3; at 10.3 neither does, and the answer is 0.
    EXPECT_EQ(glide.Get(10.2f).x, 4);
    EXPECT_EQ(glide.Get(10.12f).x, 3);
    EXPECT_EQ(glide.Get(10.3f).x, 0);
    glide.Clear();
    glide.Add({ 8, 2 }, 11.0f);
    EXPECT_EQ(glide.Count(), 1);
    EXPECT_EQ(glide.Get(11.0f).x, 8);
    EXPECT_EQ(glide.Get(11.0f).y, 2);
}

TEST(TimeSeries, LastOfAnEmptySeriesWarnsAndGetIsSilent)
{
    test_support::LogCapture log;
    TimeSeries empty(4, 1.0f);
    EXPECT_EQ(empty.Get(0).x, 0);
    // Get on an empty series is an ordinary case. Only Last warns.
    EXPECT_TRUE(log.At("Warning").empty());
    EXPECT_EQ(empty.Last().x, 0);
    EXPECT_TRUE(
        log.Contains("Warning", "Calling TimeSeries.Last() with empty series. Check (timeseries.Count > 0) first."));
}

std::vector<float> Elements(const ValArray& values)
{
    return { values.begin(), values.end() };
}

TEST(ValArray, OperatorsMakeNewArraysAndClampChangesItsOwn)
{
    const std::vector<float> source { 1, 2, 3 };
    const ValArray values(source);
    EXPECT_THAT(Elements(values + 1), ElementsAre(2, 3, 4));
    EXPECT_THAT(Elements(values - 1), ElementsAre(0, 1, 2));
    EXPECT_THAT(Elements(values * 2), ElementsAre(2, 4, 6));
    EXPECT_THAT(Elements(values / 2), ElementsAre(0.5f, 1, 1.5f));
    EXPECT_THAT(Elements(values), ElementsAre(1, 2, 3));
    EXPECT_FLOAT_EQ(values.Sum(), 6);
    EXPECT_EQ(ValArray(0).Sum(), 0);

    const std::vector<float> shares { -1, 0.5f, 2 };
    ValArray clamped(shares);
    // Copying shares the storage, so clamping one is seen through the other. CopyOf makes separate
    // storage, and writing 9 there leaves `shared` alone.
    ValArray shared = clamped;
    clamped.Clamp01();
    EXPECT_THAT(Elements(shared), ElementsAre(0, 0.5f, 1));
    ValArray copy = ValArray::CopyOf(shared);
    copy[0] = 9;
    EXPECT_EQ(shared[0], 0);

    const std::vector<float> more { 6, 7 };
    // The number goes first and the list after it: 5, then 6 and 7, replacing all three elements.
    shared.Add(5, more);
    EXPECT_THAT(Elements(shared), ElementsAre(5, 6, 7));
}

} // namespace
} // namespace korvun::engine
