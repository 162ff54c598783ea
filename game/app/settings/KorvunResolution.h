#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace korvun::game {

class GameSettings;

/// One of the screen sizes the desktop settings offer, with its aspect label and interface scaling ratio. The
/// player's choice is stored as the entry's ident in `GameSettings.video.resolution`.
class KorvunResolution {
public:
    static constexpr size_t Count = 24;

    constexpr KorvunResolution(
        int32_t entryWidth, int32_t entryHeight, int32_t aspectWidth, int32_t aspectHeight, float scaling)
        : height(entryHeight)
        , width(entryWidth)
        , aspectX(aspectWidth)
        , aspectY(aspectHeight)
        , scalingRatio(scaling)
    {
    }

    /// Every offered entry in table order; the first is the default.
    static std::span<const KorvunResolution, Count> SupportedResolutions();
    static const KorvunResolution& defaultResolution();

    /// "1920x1080".
    std::string ident() const;
    /// "1920x1080 [16:9]", as the settings drop-down shows it.
    std::string ToString() const;
    /// The given text followed by " [x:y]" with this entry's aspect.
    std::string AppendAspect(std::string_view resolution) const;
    /// The screen is at least as wide and as high as the entry.
    bool IsSupported() const;
    /// Against a text: the ident equals it.
    bool Equals(std::string_view text) const { return ident() == text; }
    /// Against another entry: both show the same text (same size and aspect label).
    bool Equals(const KorvunResolution& other) const { return ToString() == other.ToString(); }

    /// The first entry equal to the text; entry 0, with an error line naming the stored resolution, when none
    /// is. Both values of `supportedOnly` search the whole table.
    static const KorvunResolution& GetResolutionFromString(std::string_view resolution, bool supportedOnly);
    /// The entry of the shared settings' stored resolution; while none is stored, the entry of the window's
    /// size, else entry 0, without an error.
    static const KorvunResolution& GetResolutionFromCurrent();
    static float ScalingFromCurrent();
    /// The entry that best fits the screen: the nearest that fits inside it with the screen's own aspect,
    /// else the nearest that fits at all; 0 when none fits.
    static int32_t ResolutionIndexFromScreen();
    /// The same for a screen of that size on a desktop system; a macOS screen of 2000 or more pixels across is
    /// measured at half its size.
    static int32_t ResolutionIndexForScreen(int32_t screenWidth, int32_t screenHeight, bool macOS);
    /// One distance per entry from (originX, originY) to the entry's size when the entry fits inside the
    /// origin (with the same aspect as `screenWidth`/`screenHeight` when `considerAspect`), else to (0, 0).
    static std::array<float, Count>& CalculateDistances(float originX, float originY, int32_t screenWidth,
        int32_t screenHeight, std::array<float, Count>& distances, bool considerAspect);

    int32_t height;
    int32_t width;
    int32_t aspectX;
    int32_t aspectY;
    float scalingRatio;
};

/// Merges two settings records value by value: each float of a sub-record of `a` becomes the larger of the two.
class SettingsMergeTool {
public:
    static GameSettings& Merge(GameSettings& a, GameSettings& b);
};

} // namespace korvun::game
