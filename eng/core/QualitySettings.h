#pragma once

#include <cstdint>

namespace eng {

enum class ShadowQuality : int32_t { Disable, HardOnly, All };
enum class ShadowResolution : int32_t { Low, Medium, High, VeryHigh };

/// The quality choices the settings screen offers. The engine stores them for the game to read back and the
/// window backend to take up: the anti-aliasing sample count (4 unless the settings choose another) from the
/// next frame; the texture limit (0 full size, 1 half...) and the shadow preset are kept, as this renderer draws
/// unlit and casts no shadows.
struct QualitySettings {
    int32_t level = 2; ///< The preset chosen, 0 (lowest) upwards.
    int32_t antiAliasing = 4; ///< Samples per pixel: 0 (or 1), 2, 4 or 8.
    int32_t masterTextureLimit = 0;
    ShadowQuality shadows = ShadowQuality::All;
    ShadowResolution shadowResolution = ShadowResolution::Medium;
    float shadowDistance = 40.0f;

    bool operator==(const QualitySettings&) const = default;
};

} // namespace eng
