#include "apps/korvun-sim/TurnWatch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace korvun::sim::test {
namespace {

/// Feeds the watch `frames` frames of one clock state; answers what it said after the last one.
std::string Frames(TurnWatch& watch, int64_t frames, int64_t turn, bool paused, bool quit = false)
{
    std::string said;
    for (int64_t frame = 0; frame < frames; ++frame)
        said = watch.AfterFrame(turn, paused, quit);
    return said;
}

// A game paused for good (once by the low-frame-rate warning) used to run out a frame budget and end as an
// ordinary "running" game with exit 0, at turn 497 of 1600.
TEST(TurnWatch, AClockThatStandsStillStopsTheRunAndSaysWhy)
{
    struct Case {
        const char* name;
        bool paused;
        bool quit;
        int64_t frames; ///< Frames at turn 497 after it is first seen.
        std::string said;
    };
    const Case cases[] = {
        { "a turn that takes a few frames", false, false, TurnWatch::kStandstillFrames - 1, "" },
        { "a paused game", true, false, TurnWatch::kStandstillFrames,
            "the game was paused at turn 497 and its clock stood still for 100 frames" },
        { "a clock that stands still unpaused", false, false, TurnWatch::kStandstillFrames,
            "the turn clock stood still at turn 497 for 100 frames" },
        { "an engine asked to quit", false, true, 0, "the engine was asked to quit at turn 497" },
    };
    for (const Case& c : cases) {
        TurnWatch watch;
        std::string said = watch.AfterFrame(497, c.paused, c.quit);
        if (c.frames > 0) said = Frames(watch, c.frames, 497, c.paused, c.quit);
        EXPECT_EQ(said, c.said) << c.name;
    }
}

TEST(TurnWatch, AClockThatMovesOnNeverStopsTheRun)
{
    TurnWatch watch;
    for (int64_t turn = 0; turn < 2000; ++turn) {
        EXPECT_EQ(Frames(watch, TurnWatch::kStandstillFrames - 1, turn, false), "") << turn;
        EXPECT_EQ(watch.AfterFrame(turn + 1, true, false), "") << turn; // paused for a frame between turns
    }
}

} // namespace
} // namespace korvun::sim::test
