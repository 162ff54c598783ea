#pragma once

#include "game/world/Timer.h"

#include "eng/core/Math.h"

namespace eng {
class Transform;
}

namespace korvun::engine {

/// The base of the map's effects (bursts, animated sprites, smoke ...): alive while `running` is set, which
/// the effect clears itself when it has finished. An effect is played and kept by its caller, or fired through
/// the effect system, which then runs it each frame and destroys it once it has finished.
class IEffect {
public:
    IEffect() = default;
    IEffect(const IEffect&) = delete;
    IEffect& operator=(const IEffect&) = delete;
    virtual ~IEffect() = default;

    /// Starts the effect at the position; with raycast it drops the position onto the terrain first.
    virtual void Play(eng::Vector3 position, bool raycast);
    /// Marks the effect alive and starts its delay (seconds of real time); the effect starts itself from Run
    /// once the delay has passed.
    virtual void PlayWithDelay(eng::Vector2 position, float delay);
    /// One frame of the effect's own work.
    virtual void Run();
    virtual void SetParent(eng::Transform* parent);
    /// Releases the effect's scene objects.
    virtual void Destroy();
    /// False once the effect's scene objects are gone from under it (its layer was destroyed, say).
    virtual bool Exists() const { return true; }

    bool running = false;
    korvun::game::Timer delayTimer { 0.0f, korvun::game::TimerType::RealTime, false };
    eng::Vector2 delayedPosition;
};

} // namespace korvun::engine
