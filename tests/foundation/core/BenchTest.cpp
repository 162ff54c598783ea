/*
 * Tests the timers that log one task and the suites that collect named measurements, all on a
 * clock that moves only when a test adds to a number. Exact times can therefore be expected
 * without waiting. The fixture puts the clock and plain logging in place before each test and
 * restores what was there afterwards, and the tests compare the captured console lines as well as
 * the measured times. Suites come in two modes, adding up or keeping the latest interval, and much
 * of the file pins how Begin, End and Tick differ between them.
 */
#include "foundation/core/Bench.h"
#include "foundation/core/Benchmark.h"

#include "eng/core/Console.h"
#include "foundation/core/FoundationServices.h"
#include "foundation/core/Log.h"

#include "tests/foundation/core/StopwatchTestAccess.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace korvun::engine {
namespace {

using com::korvunworks::foundation::FoundationServices;

/// Stopwatches read a clock the test moves by hand; log lines go to the captured console.
class BenchTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The lambda captures this fixture, so the old source has to be put back in TearDown
        // before the fixture is gone.
        m_previous_time = StopwatchTestAccess::ReplaceTimeSource([this] { return seconds; });
        m_previous_services = FoundationServices::Replace(nullptr);
        // Loggers are forgotten here and again in TearDown, so that one obtained under the former
        // services is not used under the new ones.
        Log::ForgetLoggers();
    }
    void TearDown() override
    {
        Log::ForgetLoggers();
        FoundationServices::Replace(std::move(m_previous_services));
        StopwatchTestAccess::ReplaceTimeSource(std::move(m_previous_time));
    }
    // Gives -1 for an ident the suite does not hold, which cannot be mistaken for a measured time
    // of 0 or more.
    double Milliseconds(const Bench::Suite& suite, const char* ident)
    {
        const Bench::Suite::Measurements* measurements = suite.Find(ident);
        return measurements ? measurements->timer.ElapsedMilliseconds() : -1.0;
    }

    // The start value does not matter, since elapsed time is a difference between two readings.
    double seconds = 100.0;
    eng::ConsoleCapture console;
    Stopwatch::TimeSource m_previous_time;
    std::unique_ptr<FoundationServices> m_previous_services;
};

TEST_F(BenchTest, BenchmarkLogsItsTimeAtDebugOnEndAndAtInfoOnDisposal)
{
    Benchmark benchmark("saving");
    seconds += 0.25;
    benchmark.Pause();
    seconds += 10.0; // paused: not counted
    benchmark.Resume();
    // 250 + 50.9 = 300.9 ms is reported as 300: the fraction is cut off, not rounded.
    seconds += 0.0509;
    EXPECT_EQ(benchmark.Millies(), 300);
    // End logs but does not stop the clock. The 100 ms added next bring the total to 400.9, which
    // Dispose logs as 400.
    benchmark.End();
    seconds += 0.1;
    benchmark.Dispose();
    EXPECT_EQ(console.Texts(),
        (std::vector<std::string> {
            "[0000] Debug: Task 'saving' took 300 ms", "[0000] Info: Task 'saving' took 400 ms" }));
    EXPECT_THROW(benchmark.Millies(), std::logic_error);
}

// Leaving the scope logs at Info as Dispose does. End was not called, so there is no Debug line.
TEST_F(BenchTest, ABenchmarkLeavingItsScopeLogsOnce)
{
    {
        Benchmark benchmark("loading");
        seconds += 0.002;
    }
    EXPECT_EQ(console.Texts(), (std::vector<std::string> { "[0000] Info: Task 'loading' took 2 ms" }));
}

// Both suites time 10 ms and then 3 ms. The one that resets on write ends at 3, the other at 13;
// the second that passes after each End counts in neither.
TEST_F(BenchTest, ResetOnWriteKeepsOnlyTheLatestIntervalOtherSuitesAddUp)
{
    Bench::Suite single("Singles", true);
    Bench::Suite sim("Simulation", false);
    for (double interval : { 0.010, 0.003 }) {
        single.Begin("zone");
        sim.Begin("zone");
        seconds += interval;
        single.End("zone");
        sim.End("zone");
        seconds += 1.0;
    }
    EXPECT_NEAR(Milliseconds(single, "zone"), 3.0, 1e-6);
    EXPECT_NEAR(Milliseconds(sim, "zone"), 13.0, 1e-6);
}

// The End must also not create an empty entry under the unknown ident.
TEST_F(BenchTest, EndingAnUnknownMeasurementWarnsAndChangesNothing)
{
    Bench::Suite suite("Frame", false);
    suite.End("never");
    EXPECT_EQ(suite.Find("never"), nullptr);
    EXPECT_EQ(console.Texts(),
        (std::vector<std::string> { "[0000] Warning: Stopping Benchmark timer 'never' that doesn't exist." }));
}

// Neither measurement has ended when Tick comes, so a suite that adds up drops even a running one,
// while the other keeps it.
TEST_F(BenchTest, TickEmptiesOnlySuitesThatAddUp)
{
    Bench::Suite frame("Frame", false);
    Bench::Suite single("Singles", true);
    frame.Begin("draw");
    single.Begin("draw");
    frame.Tick();
    single.Tick();
    EXPECT_TRUE(frame.results().empty());
    EXPECT_EQ(single.results().size(), 1u);
}

TEST_F(BenchTest, EachMeasurementIsFoundByItsIdentWhateverTheOrderOfBeginsAndEnds)
{
    // A step is an ident's Begin (true) or End (false), then a millisecond passes.
    struct Step {
        const char* ident;
        bool begin;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        // Expected milliseconds for each ident; -1 means it was not begun in this case.
        double zones;
        double dots;
        double journeys;
    };
    const Step zonesOn { "zones", true }, zonesOff { "zones", false };
    const Step dotsOn { "dots", true }, dotsOff { "dots", false };
    const Step journeysOn { "journeys", true }, journeysOff { "journeys", false };
    // Each time is the number of steps from Begin to End. In "nested", zones begins at step 0 and
    // ends at step 5, dots runs from 1 to 4 and journeys from 2 to 3, giving 5, 3 and 1. In the
    // last case dots begins at 0 and again at 2 and ends at 4: the result is 4, so the second
    // Begin neither restarts the running timer nor counts time twice.
    for (const Case& c : {
             Case { "one after another, twice",
                 { zonesOn, zonesOff, dotsOn, dotsOff, journeysOn, journeysOff, zonesOn, zonesOff, dotsOn, dotsOff,
                     journeysOn, journeysOff },
                 2.0, 2.0, 2.0 },
             Case { "nested", { zonesOn, dotsOn, journeysOn, journeysOff, dotsOff, zonesOff }, 5.0, 3.0, 1.0 },
             Case { "ended in the order begun", { zonesOn, dotsOn, journeysOn, zonesOff, dotsOff, journeysOff }, 3.0,
                 3.0, 3.0 },
             Case { "a later turn in another order",
                 { zonesOn, zonesOff, dotsOn, dotsOff, journeysOn, journeysOff, journeysOn, journeysOff, zonesOn,
                     zonesOff, dotsOn, dotsOff },
                 2.0, 2.0, 2.0 },
             Case { "one begun again while it runs", { dotsOn, zonesOn, dotsOn, zonesOff, dotsOff }, 2.0, 4.0, -1.0 },
         }) {
        SCOPED_TRACE(c.what);
        // A new suite for each case, so times do not carry over from the one before.
        Bench::Suite suite("Simulation", false);
        for (const Step& step : c.steps) {
            if (step.begin)
                suite.Begin(step.ident);
            else
                suite.End(step.ident);
            seconds += 0.001;
        }
        EXPECT_NEAR(Milliseconds(suite, "zones"), c.zones, 1e-6);
        EXPECT_NEAR(Milliseconds(suite, "dots"), c.dots, 1e-6);
        EXPECT_NEAR(Milliseconds(suite, "journeys"), c.journeys, 1e-6);
        EXPECT_TRUE(console.Texts().empty()) << "every End found its measurement";
    }
}

TEST_F(BenchTest, AFrameSuiteBeginsItsMeasurementsAnewAfterEachTick)
{
    Bench::Suite frame("Frame", false);
    for (const double length : { 0.002, 0.005 }) {
        frame.Begin("walls");
        frame.Begin("dots");
        seconds += length;
        frame.End("dots");
        frame.End("walls");
        // The second round expects 5 ms and not 2 + 5 = 7, because the Tick between them emptied
        // the suite.
        EXPECT_NEAR(Milliseconds(frame, "dots"), length * 1000.0, 1e-6);
        EXPECT_NEAR(Milliseconds(frame, "walls"), length * 1000.0, 1e-6);
        frame.Tick();
        // Nothing was begun since the Tick, so this End is unmatched and warns, once in each of
        // the two rounds.
        frame.End("dots");
        EXPECT_EQ(frame.Find("dots"), nullptr) << "a Tick emptied the suite";
    }
    EXPECT_EQ(console.Texts().size(), 2u) << "each End after a Tick warns";
}

TEST_F(BenchTest, ScopedMeasurementEndsWithItsScope)
{
    Bench::Suite suite("Loading times", false);
    {
        // The result needs a name: an unnamed temporary would end the measurement at the end of
        // this statement.
        auto scoped = suite.Scoped("level");
        seconds += 0.5;
    }
    seconds += 5.0;
    EXPECT_NEAR(Milliseconds(suite, "level"), 500.0, 1e-6);
}

// The order is that of the first Begin and not of the alphabet, which would put arrows before
// zones. A suite without measurements still prints its heading, and times have two decimals:
// 0.00125 s reads 1.25 ms.
TEST_F(BenchTest, LogToConsolePrintsOneTextInTheOrderMeasurementsBegan)
{
    Bench::Suite empty("Hex Contours", false);
    empty.LogToConsole();
    Bench::Suite suite("Simulation", false);
    suite.Begin("zones");
    seconds += 0.00125;
    suite.End("zones");
    suite.Begin("arrows");
    seconds += 0.5;
    suite.End("arrows");
    suite.LogToConsole();
    EXPECT_EQ(console.Texts(),
        (std::vector<std::string> { "Benchmark results for 'Hex Contours':\n",
            "Benchmark results for 'Simulation':\n  zones 1.25 ms\n  arrows 500.00 ms\n" }));
}

TEST_F(BenchTest, TheFiveSuitesHaveTheirTitlesAndModes)
{
    EXPECT_EQ(Bench::Frame().title(), "Frame");
    EXPECT_EQ(Bench::Sim().title(), "Simulation");
    EXPECT_EQ(Bench::Single().title(), "Singles");
    EXPECT_EQ(Bench::Load().title(), "Loading times");
    EXPECT_EQ(Bench::Hex().title(), "Hex Contours");
    // Singles is the one suite of the five that resets on write. The mode also decides what Tick
    // does, so switching another suite to it would keep its results from frame to frame.
    EXPECT_TRUE(Bench::Single().resetOnWrite());
    EXPECT_FALSE(Bench::Frame().resetOnWrite() || Bench::Sim().resetOnWrite() || Bench::Load().resetOnWrite()
        || Bench::Hex().resetOnWrite());
}

} // namespace
} // namespace korvun::engine
