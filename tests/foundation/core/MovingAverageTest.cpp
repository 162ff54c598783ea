#include "foundation/core/MovingAverage.h"

#include "foundation/data/LoadContext.h"
#include "foundation/data/SaveContext.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace korvun::engine {
namespace {

using test_support::LogCapture;

TEST(MovingAverageTest, TheMeanFollowsTheWindow)
{
    MovingAverage average(3);
    const std::vector<float> means { 1.0f, 1.5f, 2.0f, 3.0f };
    for (size_t i = 0; i < means.size(); ++i) {
        average.Add(static_cast<float>(i + 1));
        EXPECT_FLOAT_EQ(average.Get(), means[i]) << i;
    }
    EXPECT_EQ(average.Count(), 3);
    EXPECT_FLOAT_EQ(average.Sum(), 9.0f);
}

TEST(MovingAverageTest, ExtremesAreTrackedAndRecomputedWhenTheLastCopyLeaves)
{
    MovingAverage average(3);
    for (float v : { 5.0f, 1.0f, 3.0f })
        average.Add(v);
    EXPECT_FLOAT_EQ(average.Min(), 1.0f);
    average.Add(0.0f); // drops 5
    EXPECT_FLOAT_EQ(average.Min(), 0.0f);
    EXPECT_FLOAT_EQ(average.Max(), 3.0f);
    average.Add(4.0f); // drops 1
    average.Add(6.0f); // drops 3
    average.Add(7.0f); // drops 0, the last copy of the minimum
    EXPECT_FLOAT_EQ(average.Min(), 4.0f);
    EXPECT_FLOAT_EQ(average.Max(), 7.0f);
}

TEST(MovingAverageTest, ExtremesOfAnEmptyWindowWarnAndAreZero)
{
    LogCapture log;
    MovingAverage average(4);
    EXPECT_EQ(average.Min(), 0.0f);
    EXPECT_EQ(average.Max(), 0.0f);
    EXPECT_EQ(log.At("Warning").size(), 2u);
}

TEST(MovingAverageTest, ScaleMultipliesEverything)
{
    MovingAverage average(3);
    for (float v : { 1.0f, 2.0f, 3.0f })
        average.Add(v);
    average.CalcMinMax();
    average.Scale(2.0f);
    EXPECT_FLOAT_EQ(average.Get(), 4.0f);
    EXPECT_FLOAT_EQ(average.Min(), 2.0f);
    EXPECT_FLOAT_EQ(average.Max(), 6.0f);
}

struct PredictCase {
    std::vector<float> values;
    float target;
    int32_t steps;
};

TEST(AverageChangeTest, PredictsStepsAtTheMeanRate)
{
    const PredictCase cases[] = {
        { { 10.0f, 12.0f, 16.0f }, 25.0f, 3 },
        { { 10.0f, 12.0f, 16.0f }, 26.0f, 4 },
        { { 10.0f }, 20.0f, std::numeric_limits<int32_t>::min() },
        { { 10.0f }, 10.0f, 0 },
    };
    for (const PredictCase& c : cases) {
        AverageChange change(10);
        for (float v : c.values)
            change.Add(v);
        EXPECT_EQ(change.Predict(c.target), c.steps) << c.target;
    }
    AverageChange change(10);
    for (float v : { 10.0f, 12.0f, 16.0f })
        change.Add(v);
    EXPECT_FLOAT_EQ(change.Get(), 3.0f);
}

TEST(MovingAverageTest, ARecordReadsBackEqualOrIsReAddedIntoAnotherWindow)
{
    MovingAverage average(25);
    for (int i = 0; i < 30; ++i)
        average.Add(static_cast<float>(i));
    SaveContext save(SerializationVersion::V47_SIMPLIFICATION, false);
    average.Serialize(save, save.version, Phase::Saving);
    {
        MovingAverage same(25);
        LoadContext load(save);
        same.Serialize(load, load.version, Phase::Loading);
        EXPECT_EQ(same.entries, average.entries);
        EXPECT_EQ(same.index, average.index);
        EXPECT_FLOAT_EQ(same.Get(), average.Get());
    }
    LogCapture log;
    MovingAverage smaller(10);
    LoadContext load(save);
    smaller.Serialize(load, load.version, Phase::Loading);
    EXPECT_EQ(log.At("Warning"),
        (std::vector<std::string> { "Deserialized enteries length is different to current instance, this is probably "
                                    "okay..." }));
    // Ring positions 15 to 24 of the saved window hold 15..24 (written as 25..29 wrapped to 0..4 and 5..24).
    std::vector<float> expected;
    for (int i = 15; i < 25; ++i)
        expected.push_back(static_cast<float>(i));
    std::vector<float> held = smaller.entries;
    std::sort(held.begin(), held.end());
    EXPECT_EQ(held, expected);
}

} // namespace
} // namespace korvun::engine
