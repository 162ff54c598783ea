#pragma once

#include "game/world/AbstractOverlay.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"

#include <memory>

namespace eng {
class Animator;
class SpriteRenderer;
} // namespace eng

namespace korvun::engine {
class AnimatorHelper;
}

namespace korvun::game {

/// A volcano of the eruption map: its animation cracks with lava while its zone erupts; the world's main
/// volcano also fades its lava in (with the eruption's sound) and out. It freezes with the game.
class EruptionOverlay : public AbstractOverlay {
    ENG_SCRIPT(EruptionOverlay, 0)

public:
    static constexpr const char* kEruptionSound = "audio/Volcano-Sfx-4-PC";

    EruptionOverlay();
    ~EruptionOverlay() override;
    void Reflect(eng::Fields& f) override;
    void ApplyLevel(WorldController* world, ZoneController* zone, Taxonomy subject, float level) override;
    void VolcanoFadeIn();
    void VolcanoFadeOut();
    void PlayEruptionSfx();
    /// The lava's alpha now; 0 without lava.
    float LavaAlpha() const;

    eng::Handle<eng::Animator> animator;
    std::unique_ptr<korvun::engine::AnimatorHelper> helper;
    eng::Handle<eng::SpriteRenderer> volcanoLava;
    float targetLavaAlpha = 0.0f;
    float fadeTime = 1.0f;
    bool useTriggerInsteadOfStateChange = false;

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    void LoopHelper(const char* state);
};

} // namespace korvun::game
