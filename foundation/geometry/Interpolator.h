#pragma once

#include "foundation/core/Log.h"

#include "eng/core/Fields.h"
#include "eng/core/Math.h"
#include "eng/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace korvun::engine {

/// The easing curves of a tween: eased value e for progress t.
enum class EasingMode : int32_t {
    Linear = 0,
    EaseIn2 = 1,
    EaseIn3 = 2,
    EaseIn4 = 3,
    EaseIn5 = 4,
    EaseOutElastic = 5, ///< Overshoots and settles: 1 + 2^-11 at t = 1.
    EaseOutBounce = 6,
    Wave = 7, ///< Rises to 1 by t = 0.75 and holds.
};
ENG_ENUM(EasingMode, "EasingMode", { "Linear", 0 }, { "EaseIn2", 1 }, { "EaseIn3", 2 }, { "EaseIn4", 3 },
    { "EaseIn5", 4 }, { "EaseOutElastic", 5 }, { "EaseOutBounce", 6 }, { "Wave", 7 })

/// The eased value of a mode; an unknown mode logs an error and answers t.
float Ease(EasingMode mode, float t);

/// A tween: moves a value between `from` (t = 0) and `to` (t = 1) as its progress runs forward or back at
/// its own speeds, shaped by an easing curve, optionally bouncing between the ends. Owners keep it as a
/// field and step it with their own clock through InterpolatorExtensions::Interpolate; nothing ticks it
/// centrally. A new interpolator runs towards `to`: call Stop(-1) or Goto to start at rest.
template <class T> class Interpolator {
public:
    using Function = std::function<float(float)>;

    Interpolator(T from_value, T to_value, float speed, EasingMode easing, bool bounce, float initialTime)
        : _from(from_value)
        , _to(to_value)
        , current(from_value)
        , t(initialTime)
        , showSpeed(speed)
        , hideSpeed(speed)
        , mode(easing)
        , enqueuedMode(easing)
        , bounceRepetitions(bounce ? -1 : 0)
        , doBounce(bounce)
    {
    }
    /// A custom easing instead of a mode; `bounce` sets the endless bouncing but not the reversal pauses.
    Interpolator(T from_value, T to_value, float speed, Function custom, bool bounce, float initialTime)
        : _from(from_value)
        , _to(to_value)
        , current(from_value)
        , t(initialTime)
        , showSpeed(speed)
        , hideSpeed(speed)
        , customInterpolation(custom)
        , enqueuedCustomInterpolation(custom)
        , bounceRepetitions(bounce ? -1 : 0)
    {
    }

    const T& from() const { return _from; }
    const T& to() const { return _to; }
    void SetFrom(T value)
    {
        _from = value;
        isDirty = true;
    }
    void SetTo(T value)
    {
        _to = value;
        isDirty = true;
    }
    int32_t dir() const { return _dir; }
    void SetDir(int32_t value) { _dir = value; }
    void SetSpeed(float value) { showSpeed = hideSpeed = value; }
    operator T() const { return current; }

    void SetFunction(EasingMode value)
    {
        mode = enqueuedMode = value;
        customInterpolation = enqueuedCustomInterpolation = nullptr;
    }
    void SetFunction(Function function) { customInterpolation = enqueuedCustomInterpolation = std::move(function); }
    /// Takes over at the next end of a run.
    void EnqueueFunction(EasingMode value)
    {
        enqueuedMode = value;
        enqueuedCustomInterpolation = nullptr;
    }
    void EnqueueFunction(Function function) { enqueuedCustomInterpolation = std::move(function); }

    /// Runs in the direction given and cancels bouncing; t stays.
    void Stop(int32_t direction)
    {
        _dir = direction;
        bounceDelay = 0.0f;
        bounceRepetitions = 0;
        isDirty = true;
    }
    void FadeIn() { Stop(1); }
    void FadeOut() { Stop(-1); }
    /// Jumps to the end of that direction: t = 1 for 1 or more, else 0.
    void Goto(int32_t state)
    {
        _dir = state;
        t = state >= 1 ? 1.0f : 0.0f;
        isDirty = true;
    }
    /// Endless bouncing, at once or after delay seconds; nothing when it bounces endlessly already.
    void Bounce(float delay)
    {
        if (bounceRepetitions == -1) return;
        doBounce = true;
        if (delay != 0.0f) {
            bounceDelay = delay;
        } else {
            bounceDelay = 0.0f;
            bounceRepetitions = -1;
        }
    }
    /// repetitions round trips, coming to rest at endState (-1: at `from`, 1: at `to`).
    void Pulse(int32_t repetitions, int32_t endState)
    {
        bounceRepetitions = 2 * repetitions;
        if ((endState == -1 && _dir > 0) || (endState == 1 && _dir < 1)) bounceRepetitions -= 1;
    }
    /// Whether a step would move it: something pending, a progress between the ends, or an end it leaves.
    bool ShouldInterpolate() const
    {
        // Most tweens of a map stand at rest most frames, and at rest every test is made: the flags first, and
        // the progress compared once with each end.
        if (isDirty || bounceRepetitions != 0 || bounceDelay > 0.0f) return true;
        if (t == 0.0f) return _dir == 1;
        if (t == 1.0f) return _dir == -1;
        return t > 0.0f && t < 1.0f;
    }
    /// Runs from the value shown now to target.
    void SetNewTargetValue(T target)
    {
        _from = current;
        _to = target;
        t = 0.0f;
        isDirty = true;
    }

    /// Advances the progress by dt seconds and answers the eased value.
    float IntegrateTime(float dt)
    {
        if (bounceDelayWait > 0.0f) {
            bounceDelayWait -= dt;
            if (bounceDelayWait > 0.0f) return t;
        }
        if (bounceDelay > 0.0f) {
            bounceDelay -= dt;
            if (bounceDelay <= 0.0f) {
                bounceDelay = 0.0f;
                bounceRepetitions = -1;
            }
        }
        const float speed = _dir > 0 ? showSpeed : hideSpeed;
        const float p = t + speed * dt * static_cast<float>(_dir);
        if (bounceRepetitions == -1 || bounceRepetitions > 0) {
            if (p >= 1.0f && _dir != -1) {
                _dir = -1;
                if (bounceRepetitions != -1) --bounceRepetitions;
                if (doBounce) bounceDelayWait = bounceOutDelay;
            } else if (p <= 0.0f && _dir != 1) {
                _dir = 1;
                if (bounceRepetitions != -1) --bounceRepetitions;
                if (doBounce) bounceDelayWait = bounceInDelay;
            }
        }
        t = std::clamp(p, 0.0f, 1.0f);
        if (t == 0.0f || t == 1.0f) {
            if (enqueuedCustomInterpolation)
                customInterpolation = enqueuedCustomInterpolation;
            else
                mode = enqueuedMode;
        }
        if (customInterpolation) return customInterpolation(t);
        return Ease(mode, t);
    }

    T _from;
    T _to;
    T current;
    float t = 0.0f;
    float showSpeed = 0.0f;
    float hideSpeed = 0.0f;
    EasingMode mode = EasingMode::Linear;
    EasingMode enqueuedMode = EasingMode::Linear;
    Function customInterpolation;
    Function enqueuedCustomInterpolation;
    bool isDirty = true;
    int32_t bounceRepetitions = 0; ///< Reversals still to make; -1 endless.
    int32_t _dir = 1;
    float bounceDelay = 0.0f; ///< Seconds until endless bouncing begins.
    float bounceInDelay = 0.0f; ///< Pause after a reversal at t = 0.
    float bounceOutDelay = 0.0f; ///< Pause after a reversal at t = 1.
    float bounceDelayWait = 0.0f;
    bool doBounce = false;
};

/// The per-frame step of every tween.
class InterpolatorExtensions {
public:
    /// False, changing nothing, when the tween is at rest; otherwise one IntegrateTime(dt), then `current`
    /// becomes from + (to - from) x e (e not clamped) and the answer is true.
    template <class T> static bool Interpolate(Interpolator<T>& lerp, float dt)
    {
        if (!lerp.ShouldInterpolate()) return false;
        const float e = lerp.IntegrateTime(dt);
        lerp.isDirty = false;
        lerp.current = Blend(lerp.from(), lerp.to(), e);
        return true;
    }

    static float Blend(float from, float to, float e) { return from + (to - from) * e; }
    static eng::Vector2 Blend(eng::Vector2 from, eng::Vector2 to, float e) { return from + (to - from) * e; }
    static eng::Vector3 Blend(eng::Vector3 from, eng::Vector3 to, float e) { return from + (to - from) * e; }
    static eng::Color Blend(eng::Color from, eng::Color to, float e)
    {
        return { Blend(from.r, to.r, e), Blend(from.g, to.g, e), Blend(from.b, to.b, e), Blend(from.a, to.a, e) };
    }
    /// Per byte channel, truncated toward zero; an overshooting curve stops at 0 and 255 instead of wrapping.
    static eng::Color32 Blend(eng::Color32 from, eng::Color32 to, float e);
};

} // namespace korvun::engine
