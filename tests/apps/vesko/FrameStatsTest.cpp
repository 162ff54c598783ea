/*
 * Feeds FrameStats made-up frame times and compares the exact text it writes to a string stream,
 * as frames arrive and after Finish.
 */
#include "FrameStats.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

TEST(FrameStats, EachStretchOfFramesAndTheWholeRunGetALine)
{
    std::ostringstream out;
    FrameStats stats(out, 3);
    stats.Describe("1920x1080 pixels, 4 samples per pixel");
    // Record takes seconds, the output reads milliseconds.
    for (double milliseconds : { 10.0, 20.0, 60.0, 5.0, 5.0 })
        stats.Record(milliseconds / 1000.0);
    EXPECT_EQ(out.str(),
        "frame-stats: 1920x1080 pixels, 4 samples per pixel\n"
        "frame-stats: frames 1-3: mean 30.00 ms, slowest 60.00 ms\n")
        << "the last two frames make no stretch of their own";
    stats.Finish();
    // Earlier lines are still in the stream, so rfind picks the last; sorted, 5, 5, 10, 20, 60 has
    // 10 in the middle.
    EXPECT_EQ(out.str().substr(out.str().rfind("frame-stats:")),
        "frame-stats: all 5 frames: mean 20.00 ms, median 10.00 ms, slowest 60.00 ms\n");
}

TEST(FrameStats, ARunWithoutFramesEndsSilentlyAndAnEvenRunTakesTheMiddlePairsMean)
{
    std::ostringstream silent;
    FrameStats none(silent);
    none.Finish();
    EXPECT_EQ(silent.str(), "");

    std::ostringstream out;
    // Four frames never fill a stretch of 100, so only the closing line appears.
    FrameStats stats(out, 100);
    for (double milliseconds : { 4.0, 1.0, 3.0, 2.0 })
        stats.Record(milliseconds / 1000.0);
    stats.Finish();
    // The median is (2 + 3) / 2; unsorted, the middle pair 1 and 3 would give 2.00.
    EXPECT_EQ(out.str(), "frame-stats: all 4 frames: mean 2.50 ms, median 2.50 ms, slowest 4.00 ms\n");
}

} // namespace
