#pragma once

#include "game/view/IEffect.h"
#include "game/world/Timer.h"

#include "foundation/geometry/Interpolator.h"

#include "eng/core/Handle.h"
#include "eng/core/Math.h"

#include <memory>

namespace eng {
class Entity;
class SpriteRenderer;
class Transform;
} // namespace eng

namespace korvun::engine {
class AnimatorHelper;
} // namespace korvun::engine

namespace korvun::game {

/// A bombing over a zone: a short explosion, then a smoke plume that lingers and fades, on the real clock so
/// that it ends while the game is paused too.
class ZoneBombing : public korvun::engine::IEffect {
public:
    static constexpr const char* kRootName = "ZoneBombing";

    ZoneBombing();
    ~ZoneBombing() override;

    /// Seconds from the start to the end of the whole effect.
    float effectTime() const { return explosionTime + smokeTime; }

    void SetParent(eng::Transform* parent) override;
    void Destroy() override;
    /// The effect's own object, which holds its parts; null once destroyed.
    eng::Entity* Root() const;

    Timer clock { 0.0f, TimerType::RealTime, false };
    eng::Handle<eng::Entity> effect;
    float explosionTime = 0.6f;
    float smokeTime = 5.0f;
};

/// The phone layout's bombing: two animated sprites, the explosion and the plume above it.
class ZoneBombing2d final : public ZoneBombing {
public:
    static constexpr const char* kExplosionTemplate = "Explosion";
    static constexpr const char* kSmokeTemplate = "SmokePlume";
    static constexpr const char* kExplosionState = "ExplosionTest01";
    static constexpr const char* kSmokeState = "SmokePlumeTest01";
    /// The plume starts fading out this long before the smoke's time is up.
    static constexpr float kSmokeFadeLead = 1.25f;

    ZoneBombing2d();
    ~ZoneBombing2d() override;

    void Play(eng::Vector3 position, bool raycast) override;
    void Run() override;

    eng::Handle<eng::Entity> smoke;
    eng::Handle<eng::Entity> explosion;
    eng::Handle<eng::SpriteRenderer> smokeRenderer;
    eng::Color from;
    eng::Color to;
    korvun::engine::Interpolator<eng::Color> smokeFade;
    bool fadeout = false;
    std::unique_ptr<korvun::engine::AnimatorHelper> smokeHelper;
    std::unique_ptr<korvun::engine::AnimatorHelper> explosionHelper;

private:
    bool SmokeOn() const;
};

} // namespace korvun::game
