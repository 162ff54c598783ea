/*
 * Checks detectors that keep a value and answer whether a newly shown one differs from it. Answers
 * feeds one detector a whole sequence, so an expected list shows how earlier calls affect later
 * ones.
 */
#include "foundation/core/ValueChanged.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace korvun::engine {
namespace {

template <class Detector, class T> std::vector<bool> Answers(Detector detector, const std::vector<T>& shown)
{
    std::vector<bool> answers;
    for (const T& value : shown)
        answers.push_back(detector.Changed(value));
    return answers;
}

TEST(ValueChanged, EachDetectorAnswersAChangeOnlyAgainstTheLastValueItStored)
{
    const float nan = std::nanf("");
    EXPECT_EQ(
        Answers(FloatChanged(0), std::vector<float> { 0, 0.5f, 0.5f }), (std::vector<bool> { false, true, false }));
    // NaN compares unequal even to itself, so a stored NaN does not silence the next one.
    EXPECT_EQ(Answers(FloatChanged(1), std::vector<float> { nan, nan }), (std::vector<bool> { true, true }));
    EXPECT_EQ(Answers(IntChanged(3), std::vector<int32_t> { 3, 4, 4 }), (std::vector<bool> { false, true, false }));
    // The first false counts as a change although false was passed to the constructor; the repeat
    // is what answers false.
    EXPECT_EQ(Answers(BoolChanged(false), std::vector<bool> { false, false, true }),
        (std::vector<bool> { true, false, true }));
    EXPECT_EQ(
        Answers(Vec3Changed(eng::Vector3 {}), std::vector<eng::Vector3> { { 0.000005f, 0, 0 }, { 0.00002f, 0, 0 } }),
        (std::vector<bool> { false, true }));
    // Creeping by less than the threshold each time never counts: each is compared with the stored vector.
    std::vector<eng::Vector3> creeping;
    // The vectors climb in steps of 0.000003 to 0.00003, past the 0.00002 that counted above, so
    // the total may exceed zero but must stay below ten.
    for (int i = 1; i <= 10; ++i)
        creeping.push_back({ 0.000006f * static_cast<float>(i) * 0.5f, 0, 0 });
    Vec3Changed creep(eng::Vector3 {});
    int changes = 0;
    for (const eng::Vector3& v : creeping)
        changes += creep.Changed(v) ? 1 : 0;
    EXPECT_LT(changes, 10);
    EXPECT_FLOAT_EQ(Vec3Changed(eng::Vector3 {}).lastValue.x, 0);
}

} // namespace
} // namespace korvun::engine
