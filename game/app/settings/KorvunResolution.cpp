/*
 * Holds the table of supported screen resolutions and picks entries from it, either by the stored
 * setting or by the size of the screen. Lookups return references into the constant table or
 * indexes to it, and most fall back to the first entry when nothing matches. The choice for a
 * screen measures how far each fitting entry lies from the screen size and takes the nearest,
 * preferring the same aspect ratio. The merge of two settings objects at the end is independent of
 * the table.
 */
#include "game/app/settings/KorvunResolution.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"

#include "foundation/core/Log.h"

#include "eng/core/Fields.h"
#include "eng/core/Screen.h"

#include <algorithm>
#include <cmath>

namespace korvun::game {

using korvun::engine::Log;

namespace {

// Row order carries meaning: the first row is the default and the fallback, and searches return
// the first match. 2560x1440 appears twice, so a lookup by size gives the 16:9 row, not the 21:9
// one. Count has to equal the number of rows: too small does not compile, too large leaves zeroed
// entries at the end.
constexpr std::array<KorvunResolution, KorvunResolution::Count> AllResolutions { {
    { 1280, 720, 16, 9, 0.5f },
    { 1280, 1600, 16, 9, 0.5f },
    { 1360, 768, 16, 9, 0.5f },
    { 1366, 768, 16, 9, 0.5f },
    { 1536, 864, 16, 9, 0.5f },
    { 1600, 900, 16, 9, 0.5f },
    { 1920, 1080, 16, 9, 0.5f },
    { 2560, 1440, 16, 9, 0.5f },
    { 3840, 2160, 16, 9, 0.5f },
    { 4096, 2304, 16, 9, 0.5f },
    { 5120, 2880, 16, 9, 0.5f },
    { 1280, 800, 16, 10, 0.5f },
    { 1440, 900, 16, 10, 0.5f },
    { 1680, 1050, 16, 10, 0.5f },
    { 1920, 1200, 16, 10, 0.5f },
    { 2880, 1800, 16, 10, 0.5f },
    { 2560, 1600, 16, 10, 0.5f },
    { 2560, 1440, 21, 9, 0.5f },
    { 3440, 1440, 21, 9, 0.5f },
    { 3840, 1600, 21, 9, 0.5f },
    { 1280, 1024, 5, 4, 0.5f },
    { 1024, 768, 4, 3, 0.5f },
    { 1600, 1200, 4, 3, 0.8f },
    { 3840, 1080, 32, 9, 1.0f },
} };

} // namespace

std::span<const KorvunResolution, KorvunResolution::Count> KorvunResolution::SupportedResolutions()
{
    return AllResolutions;
}

const KorvunResolution& KorvunResolution::defaultResolution()
{
    return AllResolutions[0];
}

std::string KorvunResolution::ident() const
{
    return std::to_string(width) + "x" + std::to_string(height);
}

std::string KorvunResolution::ToString() const
{
    return AppendAspect(ident());
}

std::string KorvunResolution::AppendAspect(std::string_view resolution) const
{
    return std::string(resolution) + " [" + std::to_string(aspectX) + ":" + std::to_string(aspectY) + "]";
}

// Both sides must fit, and an exact fit counts: a 1920x1080 screen supports 1920x1080 but not
// 1920x1200.
bool KorvunResolution::IsSupported() const
{
    return eng::Screen::Width() >= width && eng::Screen::Height() >= height;
}

const KorvunResolution& KorvunResolution::GetResolutionFromString(std::string_view resolution, bool)
{
    for (const KorvunResolution& entry : AllResolutions)
        if (entry.Equals(resolution)) return entry;
    Log::Error("Current application resolution '{0}' is not supported. Returning resolution at Index 0",
        App::sharedSettings().video.resolution);
    return AllResolutions[0];
}

const KorvunResolution& KorvunResolution::GetResolutionFromCurrent()
{
    // A stored text that matches no row leads to the first row with an error logged, not to the
    // window's size; that is used only when the text is empty.
    const std::string& stored = App::sharedSettings().video.resolution;
    if (!stored.empty()) return GetResolutionFromString(stored, false);
    // A player who never chose one plays at the window's size: its entry, else the first; nothing is wrong.
    const eng::Resolution window = eng::Screen::CurrentResolution();
    for (const KorvunResolution& entry : AllResolutions)
        if (entry.width == window.width && entry.height == window.height) return entry;
    return AllResolutions[0];
}

float KorvunResolution::ScalingFromCurrent()
{
    return GetResolutionFromCurrent().scalingRatio;
}

// Fills one distance per table row. A row that does not fit is measured from 0,0, which gives the
// full length of the origin and so more than any fitting row. For 1920x1080, the row 1600x900 gets
// about 367 and 2560x1440, too large, gets about 2203.
std::array<float, KorvunResolution::Count>& KorvunResolution::CalculateDistances(float originX, float originY,
    int32_t screenWidth, int32_t screenHeight, std::array<float, Count>& distances, bool considerAspect)
{
    const float screenAspect = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    for (size_t i = 0; i < Count; ++i) {
        const KorvunResolution& entry = AllResolutions[i];
        // The ratio comes from the pixels, not from the aspect columns, and must match exactly:
        // 1366x768 is labelled 16:9 but is slightly wider, so it does not match a 1920x1080
        // screen.
        const float entryAspect = static_cast<float>(entry.width) / static_cast<float>(entry.height);
        const bool fits = originX >= static_cast<float>(entry.width) && originY >= static_cast<float>(entry.height)
            && (!considerAspect || entryAspect == screenAspect);
        const float x = fits ? static_cast<float>(entry.width) : 0.0f;
        const float y = fits ? static_cast<float>(entry.height) : 0.0f;
        distances[i] = std::hypot(originX - x, originY - y);
    }
    return distances;
}

int32_t KorvunResolution::ResolutionIndexForScreen(int32_t screenWidth, int32_t screenHeight, bool macOS)
{
    // On macOS a screen wider than 1999 is matched at half its size: 2880x1800 looks for 1440x900.
    // The aspect ratio is still taken from the full size.
    const bool halved = macOS && screenWidth > 1999;
    const float originX = static_cast<float>(halved ? screenWidth / 2 : screenWidth);
    const float originY = static_cast<float>(halved ? screenHeight / 2 : screenHeight);
    std::array<float, Count> distances {};
    CalculateDistances(originX, originY, screenWidth, screenHeight, distances, true);
    float smallest = *std::min_element(distances.begin(), distances.end());
    // The smallest distance equals the origin's full length only if no row fitted, and the exact
    // comparison works because both sides compute the same hypot. The second pass ignores the
    // aspect ratio: a 1920x1280 screen matches no ratio, then gets 1920x1200 at distance 80.
    if (smallest == std::hypot(originX, originY)) {
        CalculateDistances(originX, originY, screenWidth, screenHeight, distances, false);
        smallest = *std::min_element(distances.begin(), distances.end());
    }
    const auto index
        = static_cast<int32_t>(std::find(distances.begin(), distances.end(), smallest) - distances.begin());
    // If no row fits in the second pass either, as on an 800x600 screen, all distances are equal
    // and the search ends at index 0.
    if (index < 1) {
        Log::Error("A supported resolution could not be found for the screen size {0}x{1}", screenWidth, screenHeight);
        return 0;
    }
    const KorvunResolution& chosen = AllResolutions[static_cast<size_t>(index)];
    Log::Debug("Chosen Resolution is {0}x{1}", chosen.width, chosen.height);
    return index;
}

int32_t KorvunResolution::ResolutionIndexFromScreen()
{
#if defined(__APPLE__)
    constexpr bool macOS = true;
#else
    constexpr bool macOS = false;
#endif
    return ResolutionIndexForScreen(eng::Screen::Width(), eng::Screen::Height(), macOS);
}

// Raises floats in a to the larger of the two values and returns a itself; b is not changed. With
// 0.4 in a and 0.7 in b, a ends with 0.7, while 0.9 in a would stay. Only floats directly inside
// nested records take part, so other types and top-level values remain those of a. Fields are
// paired by position, which works because both lists come from the same Reflect.
GameSettings& SettingsMergeTool::Merge(GameSettings& a, GameSettings& b)
{
    eng::Fields fieldsOfA;
    a.Reflect(fieldsOfA);
    eng::Fields fieldsOfB;
    b.Reflect(fieldsOfB);
    for (size_t i = 0; i < fieldsOfA.Size() && i < fieldsOfB.Size(); ++i) {
        if (fieldsOfA[i].Type() != eng::FieldType::Record) continue;
        eng::Fields recordOfA = fieldsOfA[i].Nested();
        eng::Fields recordOfB = fieldsOfB[i].Nested();
        for (size_t j = 0; j < recordOfA.Size() && j < recordOfB.Size(); ++j) {
            float* valueOfA = recordOfA[j].TryValue<float>();
            const float* valueOfB = recordOfB[j].TryValue<float>();
            if (valueOfA != nullptr && valueOfB != nullptr && *valueOfB > *valueOfA) *valueOfA = *valueOfB;
        }
    }
    return a;
}

} // namespace korvun::game
