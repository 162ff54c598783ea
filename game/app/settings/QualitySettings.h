#pragma once

#include <cstdint>

namespace korvun::game {

/// The renderer's quality switches that the video settings choose: shadows, anti-aliasing and the texture
/// mipmap limit. The renderer reads them when it sets up a camera's passes; the video settings write them.
struct QualitySettings {
    enum class ShadowmaskMode : int32_t { Shadowmask = 0, DistanceShadowmask = 1 };
    enum class ShadowQuality : int32_t { Disable = 0, HardOnly = 1, All = 2 };
    enum class ShadowResolution : int32_t { Low = 0, Medium = 1, High = 2, VeryHigh = 3 };
    enum class ShadowProjection : int32_t { CloseFit = 0, StableFit = 1 };

    ShadowmaskMode shadowmaskMode = ShadowmaskMode::DistanceShadowmask;
    ShadowQuality shadows = ShadowQuality::All;
    ShadowResolution shadowResolution = ShadowResolution::High;
    ShadowProjection shadowProjection = ShadowProjection::StableFit;
    float shadowDistance = 120;
    float shadowNearPlaneOffset = 2;
    int32_t shadowCascades = 1;
    int32_t antiAliasing = 2; ///< Multisample count.
    int32_t globalTextureMipmapLimit = 0; ///< 0 is full resolution.

    /// The settings in use by the renderer.
    static QualitySettings& Current();
    /// Sets the multisample count and hands it to the running engine, whose window draws with it from its next
    /// frame (0 or 1: one sample per pixel).
    void SetAntiAliasing(int32_t samples);
};

} // namespace korvun::game
