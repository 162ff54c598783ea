/*
 * Compares a screenshot with its reference pixel by pixel and turns the outcome into a test
 * verdict. CompareScreenshots fills a ScreenshotDifference with counts, a bounding box, the
 * densest square and a picture of the differences; Matches judges those numbers against a
 * tolerance and Describe puts them into words. CheckAgainstReference runs this chain on two PNG
 * files, then either replaces the reference or returns a failure text and writes the difference
 * picture beside the screenshot.
 */
#include "ScreenshotComparison.h"

#include "eng/io/Png.h"

#include "tests/support/SourceDir.h"
#include <algorithm>
#include <cstdlib>
#include <optional>

namespace eng::test {

bool ScreenshotDifference::Matches(const ScreenshotTolerance& tolerance) const
{
    // An empty picture has nothing to compare, so it fails here instead of passing as 0 <= 0
    // below.
    if (!same_size || total_pixels == 0) return false;
    // Both limits are inclusive and both must hold. With the default tolerance a 64 x 64 picture
    // (4096 pixels) may have 40 differing pixels, since the limit is 40.96, and a 16 x 16 square
    // may have 128 of its 256.
    return static_cast<double>(differing_pixels) <= tolerance.differing_share * static_cast<double>(total_pixels)
        && densest_patch_share <= tolerance.patch_share;
}

std::string ScreenshotDifference::Describe() const
{
    if (!same_size) return "the screenshot and the reference differ in size";
    std::string text = std::to_string(differing_pixels) + " of " + std::to_string(total_pixels) + " pixels differ";
    // Without a differing pixel the box is still inverted, so it is left out. Adding 0.5 rounds to
    // the nearest percent: 100 of 256 pixels gives 39.
    if (differing_pixels > 0)
        text += ", in x " + std::to_string(min_x) + ".." + std::to_string(max_x) + ", y " + std::to_string(min_y) + ".."
            + std::to_string(max_y) + "; " + std::to_string(static_cast<int>(densest_patch_share * 100.0 + 0.5))
            + "% of the square at " + std::to_string(densest_patch_x) + "," + std::to_string(densest_patch_y);
    return text;
}

ScreenshotDifference CompareScreenshots(
    const PngImage& actual, const PngImage& reference, int channel_difference, const std::vector<MaskedRect>& masked)
{
    ScreenshotDifference result;
    if (actual.width != reference.width || actual.height != reference.height) {
        result.same_size = false;
        return result;
    }
    result.total_pixels = static_cast<int64_t>(actual.width) * actual.height;
    // The box starts inverted (minimum at the size, maximum at -1), so the first differing pixel
    // sets all four sides.
    result.min_x = actual.width;
    result.min_y = actual.height;
    result.diff_rgba.resize(reference.rgba.size());
    // Differing pixels summed over the rectangle above and left of each corner, so any square's count is four reads.
    const size_t stride = static_cast<size_t>(actual.width) + 1;
    // The extra row and column stay zero, so squares touching the top or left edge need no special
    // case.
    std::vector<int32_t> summed(stride * (static_cast<size_t>(actual.height) + 1), 0);
    for (int y = 0; y < actual.height; ++y)
        for (int x = 0; x < actual.width; ++x) {
            size_t at = (static_cast<size_t>(y) * static_cast<size_t>(actual.width) + static_cast<size_t>(x)) * 4;
            int largest = 0;
            // Alpha takes part in the comparison, although the difference picture is written
            // opaque.
            for (size_t channel = 0; channel < 4; ++channel)
                largest = std::max(
                    largest, std::abs(int { actual.rgba[at + channel] } - int { reference.rgba[at + channel] }));
            const bool hidden = std::any_of(
                masked.begin(), masked.end(), [&](const MaskedRect& rect) { return rect.Contains(x, y); });
            const bool differs = !hidden && largest > channel_difference;
            for (size_t channel = 0; channel < 3; ++channel)
                result.diff_rgba[at + channel] = differs ? (channel == 0 ? 255 : 0)
                    : hidden                             ? (channel == 2 ? 160 : 0)
                                                         : static_cast<uint8_t>(reference.rgba[at + channel] / 4);
            result.diff_rgba[at + 3] = 255;
            const size_t corner = (static_cast<size_t>(y) + 1) * stride + static_cast<size_t>(x) + 1;
            // The sums to the left and above both hold the rectangle up and left of this pixel, so
            // it is taken off once.
            summed[corner]
                = summed[corner - 1] + summed[corner - stride] - summed[corner - stride - 1] + (differs ? 1 : 0);
            // The sum above must be written for equal pixels too, as later corners build on it;
            // only the counts and the box skip them.
            if (!differs) continue;
            ++result.differing_pixels;
            result.min_x = std::min(result.min_x, x);
            result.min_y = std::min(result.min_y, y);
            result.max_x = std::max(result.max_x, x);
            result.max_y = std::max(result.max_y, y);
        }
    constexpr int side = ScreenshotDifference::kPatchSize;
    for (int y = 0; y + side <= actual.height; y += ScreenshotDifference::kPatchStep)
        for (int x = 0; x + side <= actual.width; x += ScreenshotDifference::kPatchStep) {
            auto at
                = [&](int cx, int cy) { return summed[static_cast<size_t>(cy) * stride + static_cast<size_t>(cx)]; };
            const int count = at(x + side, y + side) - at(x, y + side) - at(x + side, y) + at(x, y);
            const double share = static_cast<double>(count) / static_cast<double>(side * side);
            // Equal shares keep the first square found, going along the rows from the top.
            if (share <= result.densest_patch_share) continue;
            result.densest_patch_share = share;
            result.densest_patch_x = x;
            result.densest_patch_y = y;
        }
    return result;
}

ReferenceCheck CheckAgainstReference(
    const std::filesystem::path& screenshot, const std::string& reference_name, const std::vector<MaskedRect>& masked)
{
    const std::filesystem::path reference
        = std::filesystem::path(VESKO_SOURCE_DIR) / "tests/fixtures/screenshots" / reference_name;
    IoValue<PngImage> actual = ReadPng(screenshot);
    if (actual.HasError()) return { false, actual.ErrorText() };
    const char* update = std::getenv("VESKO_UPDATE_SCREENSHOTS");
    const bool updating = update != nullptr && std::string(update) == "1";
    IoValue<PngImage> expected = ReadPng(reference);
    const ScreenshotTolerance tolerance;
    // Stays empty when the reference cannot be read. That counts as no match: an update then
    // creates the reference, a plain run returns the read error.
    std::optional<ScreenshotDifference> difference;
    if (!expected.HasError())
        difference = CompareScreenshots(actual.Value(), expected.Value(), tolerance.channel_difference, masked);
    const bool matches = difference.has_value() && difference->Matches(tolerance);
    // A reference that still matches is kept byte for byte, so retaking pictures rewrites only those that changed.
    if (updating) {
        // This overload of copy_file throws when it cannot write, for example when the target
        // folder is missing.
        if (!matches)
            std::filesystem::copy_file(screenshot, reference, std::filesystem::copy_options::overwrite_existing);
        return { !matches, {} };
    }
    if (!difference) return { false, expected.ErrorText() };
    if (matches) return {};
    std::string failure = screenshot.string() + " differs from " + reference.string() + ": " + difference->Describe();
    if (difference->same_size) {
        // "home.png" gives "home.diff.png" in the same folder.
        std::filesystem::path diff = screenshot;
        diff.replace_extension(".diff.png");
        // If the picture cannot be written the check still fails, only without the pointer to it.
        if (!WritePng(diff, actual.Value().width, actual.Value().height, difference->diff_rgba).HasError())
            failure += "; differences in red in " + diff.string();
    }
    return { false, failure };
}

} // namespace eng::test
