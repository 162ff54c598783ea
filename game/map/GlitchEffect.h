#pragma once

#include "foundation/core/Rand.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <memory>
#include <string>
#include <string_view>

namespace eng {
class Image;
class Material;
} // namespace eng

namespace korvun::game {

/// Makes an interface image flicker like a damaged screen: bursts of random glitch frames (a shader variant and a
/// pixelation amount each) between cool-down pauses, on its own copy of the image's material. It runs on the real
/// frame time, so it flickers on while the game is paused, and draws from a generator of its own, never the game's.
class GlitchEffect : public eng::Script {
    ENG_SCRIPT(GlitchEffect, 0)

public:
    static constexpr std::string_view kKeywords[] { "_GLITCHTYPE_OFF", "_GLITCHTYPE_GLITCH_01", "_GLITCHTYPE_GLITCH_02",
        "_GLITCHTYPE_GLITCH_03" };

    eng::Handle<eng::Image> image;
    std::shared_ptr<eng::Material> defaultMaterial;
    bool allowGlitching = true;
    bool allowPixelation = true;
    float glitchFrequency = 30; ///< Percent chance a frame that a burst starts when one may.
    float maxGlitchTime = 1;
    float minGlitchTime = 0.1f;
    float maxPhaseTime = 0.5f;
    float minPhaseTime = 0.1f;
    float timeInPhase = 0;
    float timeInGlitch = 0;
    float glitchDuration = 0;
    float phaseDuration = 0;
    float timeInCoolDown = 0;
    float coolDownDuration = 3;
    float pixelationMax = 1;
    float pixelationMin = 0;
    bool isGlitching = false;

    bool IsGlitching() const { return isGlitching; }
    /// "Off", "Glitch_1", "Glitch_2" or "Glitch_3"; anything else is off.
    void SetGlitchType(std::string_view type);
    void SetPixelation(float amount);
    void SetPixelAmount(float amount);
    /// Stores the bound and pulls the current pixelation into the range.
    void SetPixelationMin(float value);
    void SetPixelationMax(float value);
    void ResetToDefault();
    bool ShouldGlitch();
    std::string GetRandomPhase();
    /// One frame of `dt` real seconds.
    void Step(float dt);
    /// The effect's own generator, for a replayable run.
    void Seed(int32_t seed) { m_rand.Seed(seed); }

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    korvun::engine::Rand m_rand;
};

} // namespace korvun::game
