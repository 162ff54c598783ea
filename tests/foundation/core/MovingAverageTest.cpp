#include "foundation/core/MovingAverage.h"

#include "foundation/data/LoadContext.h"
#include "foundation/data/SaveContext.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace korvun::engine {
namespace {

using test_support::LogCapture;

MovingAverage Holding(int32_t window, const std::vector<float>& values)
{
    MovingAverage average(window);
    for (float v : values)
        average.Add(v);
    return average;
}

TEST(MovingAverage, TheMeanFollowsTheWindow)
{
    MovingAverage average(3);
    std::vector<float> means;
    for (float v : { 1.0f, 2.0f, 3.0f, 4.0f }) {
        average.Add(v);
        means.push_back(average.Get());
    }
    EXPECT_THAT(means, ::testing::ElementsAre(1.0f, 1.5f, 2.0f, 3.0f));
    EXPECT_EQ(average.Count(), 3);
    EXPECT_FLOAT_EQ(average.Sum(), 9.0f);
    EXPECT_EQ(average.ToString(), "3.00");
}

TEST(MovingAverage, ExtremesAreTrackedAndRescannedWhenTheLastCopyLeaves)
{
    MovingAverage average = Holding(3, { 5, 1, 3 });
    EXPECT_EQ(average.Min(), 1);
    average.Add(0); // 0 replaces 5
    EXPECT_EQ(average.Min(), 0);
    EXPECT_EQ(average.Max(), 3);
    average.Add(4); // replaces 1
    average.Add(6); // replaces 3
    average.Add(2); // replaces the 0: the minimum is rescanned
    EXPECT_EQ(average.Min(), 2);
    EXPECT_EQ(average.Max(), 6);
}

TEST(MovingAverage, ExtremesOfAnEmptyWindowWarnEveryTimeAndAreZero)
{
    LogCapture log;
    MovingAverage average(4);
    EXPECT_EQ(average.Min(), 0);
    EXPECT_EQ(average.Max(), 0);
    EXPECT_EQ(log.CountContaining("Warning", "Attempted to retrive min/max without adding any values"), 2);
    EXPECT_FALSE(average.calcMinMax);
}

TEST(MovingAverage, ScaleMultipliesValuesMeanAndExtremes)
{
    MovingAverage average = Holding(3, { 1, 2, 3 });
    average.CalcMinMax();
    average.Scale(2);
    EXPECT_FLOAT_EQ(average.Get(), 4);
    EXPECT_EQ(average.Min(), 2);
    EXPECT_EQ(average.Max(), 6);
    EXPECT_THAT(average.entries, ::testing::ElementsAre(2, 4, 6));
}

TEST(MovingAverage, ARecordOfTheSameWindowLoadsUnchangedAndOfAnotherIsReAdded)
{
    std::vector<float> values;
    for (int i = 0; i < 30; ++i)
        values.push_back(static_cast<float>(i));
    MovingAverage saved = Holding(25, values);
    SaveContext save(SerializationVersion::V47_SIMPLIFICATION, false);
    save.Serialize(saved);

    LogCapture log;
    {
        LoadContext load(save);
        MovingAverage same(25);
        ASSERT_FALSE(Context::RunPass([&] { load.Serialize(same); }).HasError());
        EXPECT_EQ(same.entries, saved.entries);
        EXPECT_EQ(same.index, saved.index);
        EXPECT_FLOAT_EQ(same.Get(), saved.Get());
        same.Add(100); // overwrites the oldest value (5, at ring position 5)
        EXPECT_EQ(same.entries[5], 100);
    }
    EXPECT_TRUE(log.At("Warning").empty());
    {
        LoadContext load(save);
        MovingAverage smaller(10);
        ASSERT_FALSE(Context::RunPass([&] { load.Serialize(smaller); }).HasError());
        EXPECT_EQ(log.CountContaining("Warning", "Deserialized enteries length is different"), 1);
        std::vector<float> held = smaller.entries;
        std::sort(held.begin(), held.end());
        std::vector<float> expected;
        for (int p = 15; p < 25; ++p)
            expected.push_back(saved.entries[static_cast<size_t>(p)]);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(held, expected);
    }
}

TEST(MovingAverage, ARecordWithARingPositionOutsideItsWindowIsRefused)
{
    MovingAverage saved = Holding(3, { 1, 2 });
    saved.index = 7;
    SaveContext save(SerializationVersion::V47_SIMPLIFICATION, false);
    save.Serialize(saved);
    LoadContext load(save);
    MovingAverage loaded(3);
    EXPECT_TRUE(Context::RunPass([&] { load.Serialize(loaded); }).HasError());
    EXPECT_EQ(loaded.index, -1);
}

TEST(AverageChange, TheMeanStepAndTheStepsToATarget)
{
    AverageChange change(10);
    change.Add(10);
    EXPECT_EQ(change.Get(), 0);
    EXPECT_EQ(change.Predict(25), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(change.Predict(10), 0);
    change.Add(12);
    change.Add(16);
    EXPECT_FLOAT_EQ(change.Get(), 3);
    EXPECT_EQ(change.Predict(25), 3);
    EXPECT_EQ(change.Predict(26), 4);
    EXPECT_EQ(change.Count(), 3);
    EXPECT_EQ(change.ToString(), "3.00");

    SaveContext save(SerializationVersion::V47_SIMPLIFICATION, false);
    save.Serialize(change);
    LoadContext load(save);
    AverageChange loaded(10);
    ASSERT_FALSE(Context::RunPass([&] { load.Serialize(loaded); }).HasError());
    EXPECT_FLOAT_EQ(loaded.Get(), 3);
    EXPECT_EQ(loaded.lastValue, 16);
    EXPECT_EQ(loaded.Count(), 3);
}

} // namespace
} // namespace korvun::engine
