#pragma once

#include "foundation/geometry/Interpolator.h"

#include "eng/core/Handle.h"

#include <functional>

namespace eng {
class PanelGroup;
}

namespace korvun::engine {

/// A panel group's alpha faded in and out frame by frame, in alpha units per second, up to a highest alpha;
/// the owner steps it. The interface's fades until the kit's fader takes them over.
class PanelFade {
public:
    /// Four alpha units a second: a quarter of a second from hidden to shown.
    static constexpr float kDefaultSpeed = 4.0f;

    explicit PanelFade(float speed = kDefaultSpeed, float maxAlpha = 1.0f);
    /// A copy has the same speed and highest alpha but no group and no callback of its own yet.
    PanelFade(const PanelFade& other);
    PanelFade& operator=(const PanelFade& other);

    /// Starts hidden: alpha 0, the group's object off.
    void Bind(eng::PanelGroup* group);
    void FadeIn();
    void FadeOut();
    bool IsShowing() const { return m_fade._dir > 0; }
    float Alpha() const { return m_fade.current * m_maxAlpha; }
    /// Advances by the frame time and writes the alpha when it moved; the group's object is off while hidden.
    void Step(float deltaTime);

    /// Called once each time a fade out has reached 0.
    std::function<void()> onHidden;

private:
    eng::Handle<eng::PanelGroup> m_group;
    float m_speed;
    float m_maxAlpha;
    Interpolator<float> m_fade;
};

} // namespace korvun::engine
