#pragma once

#include "eng/core/Handle.h"

#include <functional>
#include <optional>

namespace eng {
class Image;
}

namespace korvun::game {

/// The desktop's start of a game: a seal fades in over the faded screen with its thud, a second passes, and then
/// the game goes on. Whoever runs it steps it every frame while its screen is shown.
class StampSequence {
public:
    static constexpr float kStampSpeed = 2.5f; ///< The seal takes 0.4 s to land.
    static constexpr float kStallSeconds = 1.0f;

    std::optional<float> stampBlend; ///< The seal's fade while it lands, 0 to 1.
    std::optional<float> stallTimer; ///< Seconds since it landed.

    void Begin(eng::Image* stamp, std::function<void()> then);
    void Step(float dt);
    bool Running() const { return stampBlend.has_value() || stallTimer.has_value(); }
    void Reset();

private:
    eng::Handle<eng::Image> m_stamp;
    std::function<void()> m_then;
};

} // namespace korvun::game
