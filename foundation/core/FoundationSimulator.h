#pragma once

#include "foundation/data/Serializable.h"

#include "eng/core/Script.h"

#include <cstdint>

namespace korvun::engine {

/// The calendar side of the game-turn clock.
class ISimulator {
public:
    virtual ~ISimulator() = default;
    virtual int32_t GetDaysPerMonth() = 0;
    virtual int32_t GetDaysPerWeek() = 0;
};

/// Base of the game-turn clock. It owns the global speed multipliers that animation, effects and interface
/// motion read every frame, so that everything that moves slows, speeds up or stops with the game. The
/// turn clock is their only writer; everything else reads the derived speeds. The clock itself is a
/// component of the game scene, which supplies the calendar and its own save record.
class FoundationSimulator : public eng::Script, public Serializable, public ISimulator {
public:
    /// 0 while the game stands still, 1 while it runs.
    static inline float pauseMultiplier = 1.0f;
    /// Game-time factor of the chosen game speed.
    static inline float deltaTimeMultiplier = 1.0f;
    /// Animation factor of the chosen game speed.
    static inline float deltaTimeAnimationMultiplier = 1.0f;
    /// Speed factor agreed for a multiplayer match.
    static inline float mpTimeMultiplier = 1.0f;
    /// Slow-down factor of a multiplayer match.
    static inline float mpTimeSlower = 1.0f;

    /// Game-time speed: the four factors multiplied left to right in single precision.
    static float speed() { return deltaTimeMultiplier * pauseMultiplier * mpTimeMultiplier * mpTimeSlower; }
    static float animationSpeed() { return deltaTimeAnimationMultiplier * pauseMultiplier; }
    /// The frame step (seconds) for interface motion that must stop during a pause.
    static float realTime();

    /// All five multipliers back to 1.
    static void ResetFoundationStaticVariables();
};

} // namespace korvun::engine
