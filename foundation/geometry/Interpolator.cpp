/*
 * Supplies the shaping and the byte-colour blending behind a tween's step. IntegrateTime clamps
 * the progress to 0..1 and, unless a custom function is set, passes it to Ease; Interpolate then
 * hands the eased value to Blend. Both functions are stateless, and the eased value may lie
 * outside 0..1.
 */
#include "foundation/geometry/Interpolator.h"
#include "foundation/core/Utils.h"

#include "foundation/core/EnumEntries.h"

#include <string>

namespace korvun::engine {

float Ease(EasingMode mode, float t)
{
    switch (mode) {
    case EasingMode::Linear:
        return t;
    case EasingMode::EaseIn2:
        return t * t;
    case EasingMode::EaseIn3:
        return t * t * t;
    case EasingMode::EaseIn4:
        return t * t * t * t;
    case EasingMode::EaseIn5:
        return t * t * t * t * t;
    case EasingMode::EaseOutElastic:
        // The 0.075 shift puts the sine at -1 for t = 0, so the curve starts at 0.
        return std::pow(2.0f, -10.0f * t) * std::sin((t - 0.075f) * 6.2831855f / 0.3f) + 1.0f;
    case EasingMode::EaseOutBounce: {
        constexpr float k = 7.5625f;
        float x = t;
        // Neighbouring arcs meet at 1: at t = 4/11 this one gives k * 16/121 = 1, the next 0.25 +
        // 0.75.
        if (x < 0.36363637f) return k * x * x;
        if (x < 0.72727275f) {
            x -= 0.54545456f;
            return k * x * x + 0.75f;
        }
        if (x < 0.90909094f) {
            x -= 0.8181818f;
            return k * x * x + 0.9375f;
        }
        x -= 0.95454544f;
        return k * x * x + 0.984375f;
    }
    case EasingMode::Wave:
        return Utils::Wave(0.75f, 1.0f, 1.0f, t);
    }
    const std::string_view name = EnumName(mode);
    if (name.empty())
        Log::Error("Interpolation easing mode '{0}' is not implemented.", static_cast<int32_t>(mode));
    else
        Log::Error("Interpolation easing mode '{0}' is not implemented.", name);
    return t;
}

eng::Color32 InterpolatorExtensions::Blend(eng::Color32 from, eng::Color32 to, float e)
{
    auto channel = [e](uint8_t a, uint8_t b) {
        // Float arithmetic lets a channel fall: 200 to 100 at e = 0.25 gives 175.
        const float value = static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * e;
        if (!(value > 0.0f)) return uint8_t { 0 }; // NaN from a custom curve lands here too
        if (value >= 255.0f) return uint8_t { 255 };
        return static_cast<uint8_t>(value);
    };
    return { channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b), channel(from.a, to.a) };
}

} // namespace korvun::engine
