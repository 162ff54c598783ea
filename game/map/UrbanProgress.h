#pragma once

#include "game/view/IEffect.h"
#include "game/world/Timer.h"

#include "eng/core/Handle.h"

namespace eng {
class ParticleSystem;
class Transform;
} // namespace eng

namespace korvun::game {

/// The ripple an urban area shows when it grows or shrinks; made once with its overlay and replayed.
class UrbanProgress : public korvun::engine::IEffect { };

/// The phone layout's ripple: a particle burst under the overlay, its lifetime the burst's own duration.
class UrbanProgress2d final : public UrbanProgress {
public:
    static constexpr const char* kImproves = "prefabs/Particles/ImproveRipple";
    static constexpr const char* kWorsens = "prefabs/Particles/WorsenRipple";
    static constexpr float kDepth = -6.0f;

    /// The improving ripple for a direction of 1 or more, else the worsening one, under the transform.
    UrbanProgress2d(eng::Transform& transform, int direction);

    void Play(eng::Vector3 position, bool raycast) override;
    void Run() override;
    void Destroy() override;
    bool Exists() const override;

    eng::Handle<eng::ParticleSystem> particleSystem;
    float duration = 0.0f;
    Timer clock { 0.0f, TimerType::RealTime, false };
};

} // namespace korvun::game
