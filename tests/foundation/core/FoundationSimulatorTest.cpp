/*
 * Checks how the static time multipliers of FoundationSimulator combine into game speed, animation
 * speed and real time, and how a simulator supplies the calendar for date arithmetic. The
 * multipliers are shared by the whole process, so the fixture resets them after each test. Tests
 * set only the factors they care about and rely on the others being one.
 */
#include "foundation/core/FoundationSimulator.h"

#include "foundation/core/VeskoDate.h"

#include "eng/core/Engine.h"
#include "tests/support/FixedStepBackend.h"

#include <gtest/gtest.h>

namespace korvun::engine {
namespace {

class SpeedMultipliers : public ::testing::Test {
protected:
    // Without this reset a pause of 0 left by one test would bring every speed in the next one to
    // zero.
    void TearDown() override { FoundationSimulator::ResetFoundationStaticVariables(); }
};

TEST_F(SpeedMultipliers, StartAtOneSoSpeedsAreOne)
{
    // Reset explicitly, so that the test does not depend on what ran before the fixture's first
    // TearDown.
    FoundationSimulator::ResetFoundationStaticVariables();
    EXPECT_EQ(FoundationSimulator::speed(), 1.0f);
    EXPECT_EQ(FoundationSimulator::animationSpeed(), 1.0f);
}

TEST_F(SpeedMultipliers, SpeedMultipliesTheFourGameFactors)
{
    FoundationSimulator::deltaTimeMultiplier = 2.0f;
    FoundationSimulator::mpTimeMultiplier = 1.5f;
    FoundationSimulator::mpTimeSlower = 0.5f;
    FoundationSimulator::deltaTimeAnimationMultiplier = 3.0f;
    // 2.0 * 1.5 * 0.5 with the pause factor at 1 gives 1.5. These values are exact in binary, so
    // plain equality is enough.
    EXPECT_EQ(FoundationSimulator::speed(), 1.5f);
    // Animation speed follows its own multiplier and leaves the game factors out: with them it
    // would be 3.0 * 1.5 = 4.5.
    EXPECT_EQ(FoundationSimulator::animationSpeed(), 3.0f);
}

TEST_F(SpeedMultipliers, APauseStopsEverythingWhateverTheOtherFactors)
{
    FoundationSimulator::deltaTimeMultiplier = 4.0f;
    FoundationSimulator::deltaTimeAnimationMultiplier = 2.0f;
    FoundationSimulator::pauseMultiplier = 0.0f;
    EXPECT_EQ(FoundationSimulator::speed(), 0.0f);
    EXPECT_EQ(FoundationSimulator::animationSpeed(), 0.0f);
}

TEST_F(SpeedMultipliers, RealTimeIsTheFrameStepUnlessPaused)
{
    test_support::FixedStepBackend backend { 0.25 }; ///< Frames of a quarter of a second.
    eng::Engine engine(backend);
    // One tick gives the engine a frame step of 0.25, which realTime() then reports.
    engine.Tick();
    EXPECT_EQ(FoundationSimulator::realTime(), 0.25f);
    FoundationSimulator::deltaTimeMultiplier = 3.0f;
    // Tripling the game speed leaves real time at 0.25, not 0.75; only the pause below brings it
    // to zero.
    EXPECT_EQ(FoundationSimulator::realTime(), 0.25f);
    FoundationSimulator::pauseMultiplier = 0.0f;
    EXPECT_EQ(FoundationSimulator::realTime(), 0.0f);
}

TEST_F(SpeedMultipliers, ResetRestoresExactlyOneInAllFive)
{
    // Each factor gets a value other than one, so a factor missed by the reset would show.
    FoundationSimulator::pauseMultiplier = 0.0f;
    FoundationSimulator::deltaTimeMultiplier = 0.45f;
    FoundationSimulator::deltaTimeAnimationMultiplier = 7.0f;
    FoundationSimulator::mpTimeMultiplier = 0.1f;
    FoundationSimulator::mpTimeSlower = 9.0f;
    FoundationSimulator::ResetFoundationStaticVariables();
    EXPECT_EQ(FoundationSimulator::pauseMultiplier, 1.0f);
    EXPECT_EQ(FoundationSimulator::deltaTimeMultiplier, 1.0f);
    EXPECT_EQ(FoundationSimulator::deltaTimeAnimationMultiplier, 1.0f);
    EXPECT_EQ(FoundationSimulator::mpTimeMultiplier, 1.0f);
    EXPECT_EQ(FoundationSimulator::mpTimeSlower, 1.0f);
}

/// A turn clock with the game's calendar: five-day turns, thirty-day months.
class WeekClock : public FoundationSimulator {
public:
    void Serialize(Context&, Phase) override { }
    int32_t GetDaysPerMonth() override { return 30; }
    int32_t GetDaysPerWeek() override { return 5; }
};

TEST_F(SpeedMultipliers, TheClockServesTheCalendarOfDates)
{
    WeekClock clock;
    ISimulator& calendar = clock;
    // Turn 54 is 54 * 5 = 270 days, and 270 / 30 is exactly 9 months with no days left over.
    EXPECT_EQ(VeskoDate::FromGameTurn(54, calendar), (VeskoDate { 0, 9, 0 }));
    // With twelve months of 30 days: 2002 * 360 = 720720, plus 3 * 30 = 90, gives 720810.
    EXPECT_EQ((VeskoDate { 2002, 3, 0 }).TotalDays(calendar), 720810);
}

} // namespace
} // namespace korvun::engine
