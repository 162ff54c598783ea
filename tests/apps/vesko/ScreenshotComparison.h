#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace eng {
struct PngImage;
}

namespace eng::test {

/// The wall time scripted window sessions start at (UseFixedFrameTime's epoch), so a countdown to the next
/// challenge week reads the same in a picture on any day: noon on the local challenge service's week.
inline constexpr std::chrono::system_clock::time_point kPictureEpoch
    = std::chrono::sys_days { std::chrono::December / 28 / 2025 } + std::chrono::hours { 12 };

/// How far a screenshot may stray from its reference: llvmpipe draws the same frame every run, but font
/// rasterisation can differ by a pixel's shade between library versions.
struct ScreenshotTolerance {
    int channel_difference = 40; ///< A pixel differs when any channel differs by more than this.
    double differing_share = 0.01; ///< The largest share of differing pixels that still matches.
    /// The largest share of differing pixels within any small square: shading drift is spread thin over glyph edges,
    /// while a missing icon or label fills its square, however small it is against the whole picture.
    double patch_share = 0.5;
};

struct ScreenshotDifference {
    bool same_size = true;
    int64_t differing_pixels = 0;
    int64_t total_pixels = 0;
    int min_x = 0; ///< Bounding box of the differing pixels (inclusive), image coordinates from the top-left.
    int min_y = 0;
    int max_x = -1;
    int max_y = -1;
    static constexpr int kPatchSize = 16; ///< Side of the squares, placed every kPatchStep pixels.
    static constexpr int kPatchStep = 4;
    double densest_patch_share = 0.0; ///< Differing share of the worst square (0 for a picture smaller than one).
    int densest_patch_x = 0; ///< Its top-left corner.
    int densest_patch_y = 0;
    std::vector<uint8_t> diff_rgba; ///< The reference dimmed, differing pixels in red.

    bool Matches(const ScreenshotTolerance& tolerance) const;
    /// "1234 of 518400 pixels differ, in x 10..200, y 30..60; 80% of the square at 32,64" (or the size mismatch).
    std::string Describe() const;
};

/// A rectangle of a picture in image pixels from the top-left, left out of a comparison: a place that shows a live
/// figure (the other process's funds, the clock, the turn) a reference picture cannot hold.
struct MaskedRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool Contains(int px, int py) const { return px >= x && py >= y && px < x + width && py < y + height; }
};

/// Pixels under `masked` never count as differing; the difference image shows them in blue.
ScreenshotDifference CompareScreenshots(const PngImage& actual, const PngImage& reference, int channel_difference,
    const std::vector<MaskedRect>& masked = {});

/// How a written screenshot compares with its reference tests/fixtures/screenshots/<reference_name>: empty
/// when it matches, else what differs (a difference image is written beside the screenshot). With
/// VESKO_UPDATE_SCREENSHOTS=1 a screenshot that no longer matches becomes the reference instead (look at it before
/// committing it) and `updated` is set; one that still matches leaves its reference untouched.
struct ReferenceCheck {
    bool updated = false;
    std::string failure;
};
ReferenceCheck CheckAgainstReference(const std::filesystem::path& screenshot, const std::string& reference_name,
    const std::vector<MaskedRect>& masked = {});

} // namespace eng::test
