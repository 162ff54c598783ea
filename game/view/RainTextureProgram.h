#pragma once

#include "eng/render/CustomRenderTexture.h"

namespace korvun::engine {

/// Falling rain streaks on a custom render texture. Each pass drops every column's picture by "_Speed" rows,
/// leaves a trail fading by "_Fade" behind each drop and starts new drops in the top rows, in a column with the
/// chance "_Density". The drops' draws hash the pass, the column and "_Seed", so the same texture replays the
/// same rain. The streaks take the colour "_Color" (alpha: the brightest a streak gets).
class RainTextureProgram final : public eng::CustomTextureProgram {
public:
    /// The name rain textures' files give their program.
    static constexpr const char* kName = "Korvun/Rain";

    void Initialize(eng::CustomRenderTexture& texture, const eng::Material& material) const override;
    void Update(eng::CustomRenderTexture& texture, const eng::Material& material, int64_t pass) const override;
};

} // namespace korvun::engine
