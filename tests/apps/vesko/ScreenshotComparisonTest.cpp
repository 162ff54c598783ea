// The comparison of a window's picture with its reference, with places of live figures left out.
#include "ScreenshotComparison.h"

#include "eng/io/Png.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eng::test {
namespace {

constexpr int kSide = 64;

// Every byte is 128, alpha included, so a comparison of two such pictures finds nothing.
PngImage GreyPicture()
{
    PngImage image;
    image.width = kSide;
    image.height = kSide;
    image.rgba.assign(static_cast<size_t>(kSide * kSide * 4), 128);
    return image;
}

/// The picture with a white square drawn at the corner given, as a live figure that changed would be.
PngImage WithSquare(int x, int y, int side)
{
    PngImage image = GreyPicture();
    // Only the three colour channels change, from 128 to 255. The difference of 127 is well over
    // the limit of 40 used below.
    for (int row = y; row < y + side; ++row)
        for (int column = x; column < x + side; ++column)
            for (size_t channel = 0; channel < 3; ++channel)
                image.rgba[(static_cast<size_t>(row) * kSide + static_cast<size_t>(column)) * 4 + channel] = 255;
    return image;
}

TEST(ScreenshotComparisonTest, PixelsUnderAMaskNeverCountAndTheRestStillDo)
{
    struct Case {
        std::string what;
        std::vector<MaskedRect> masked;
        // The count expected after masking; `matches` then follows from the default tolerance.
        int64_t differing;
        bool matches;
    };
    // A 10 x 10 square at 20,30 differs from the reference.
    const std::vector<Case> cases {
        { "no mask", {}, 100, false },
        { "a mask over the square", { { 18, 28, 14, 14 } }, 0, true },
        { "a mask elsewhere", { { 0, 0, 16, 16 } }, 100, false },
        { "a mask over its left half", { { 20, 30, 5, 10 } }, 50, false },
        { "two masks that together cover it", { { 20, 30, 5, 10 }, { 25, 30, 5, 10 } }, 0, true },
        { "an empty mask", { { 20, 30, 0, 0 } }, 100, false },
    };
    const PngImage reference = GreyPicture();
    const PngImage actual = WithSquare(20, 30, 10);
    for (const Case& c : cases) {
        const ScreenshotDifference difference = CompareScreenshots(actual, reference, 40, c.masked);
        EXPECT_EQ(difference.differing_pixels, c.differing) << c.what;
        // The share of the whole picture decides here: 100 and even 50 differing pixels exceed
        // 40.96, one percent of 4096. The densest square holds at most 100 of 256 pixels, 39%,
        // which is under its own limit of 50%.
        EXPECT_EQ(difference.Matches(ScreenshotTolerance {}), c.matches) << c.what << ": " << difference.Describe();
        // With nothing differing the box stays inverted and has no edges to check.
        if (c.differing == 0) continue;
        // The half mask hides x 20 to 24, so the box then starts at 25.
        EXPECT_EQ(difference.min_x, c.what == "a mask over its left half" ? 25 : 20) << c.what;
        // The box is inclusive: ten rows from 30 end at 39.
        EXPECT_EQ(difference.max_y, 39) << c.what;
    }
}

TEST(ScreenshotComparisonTest, TheDifferencePictureShowsMaskedPixelsInBlueAndDifferingOnesInRed)
{
    // The mask covers x 20 to 24 of the square and leaves 25 to 29 differing, so one picture holds
    // all three kinds of pixel.
    const ScreenshotDifference difference
        = CompareScreenshots(WithSquare(20, 30, 10), GreyPicture(), 40, { { 20, 30, 5, 10 } });
    const auto pixel = [&](int x, int y) {
        const size_t at = (static_cast<size_t>(y) * kSide + static_cast<size_t>(x)) * 4;
        return std::vector<int> { difference.diff_rgba[at], difference.diff_rgba[at + 1],
            difference.diff_rgba[at + 2] };
    };
    EXPECT_EQ(pixel(22, 32), (std::vector<int> { 0, 0, 160 })) << "masked";
    EXPECT_EQ(pixel(27, 32), (std::vector<int> { 255, 0, 0 })) << "differing";
    // A reference channel of 128 divided by 4 is 32.
    EXPECT_EQ(pixel(2, 2), (std::vector<int> { 32, 32, 32 })) << "the same, the reference dimmed";
}

} // namespace
} // namespace eng::test
