/*
 * Moves a fade between 0 and 1 and writes it, scaled by the highest alpha, to the bound group.
 * FadeIn and FadeOut pick the direction; the alpha moves only when the owner calls Step, which
 * also switches the group's object off at 0.
 */
#include "game/view/PanelFade.h"

#include "eng/core/Entity.h"
#include "eng/ui/PanelGroup.h"

namespace korvun::engine {

PanelFade::PanelFade(float speed, float maxAlpha)
    : m_speed(speed)
    , m_maxAlpha(maxAlpha)
    , m_fade(0.0f, 1.0f, speed, EasingMode::Linear, false, 0.0f)
{
    m_fade.Goto(-1);
}

PanelFade::PanelFade(const PanelFade& other)
    : PanelFade(other.m_speed, other.m_maxAlpha)
{
}

PanelFade& PanelFade::operator=(const PanelFade& other)
{
    if (this == &other) return *this;
    m_group = {};
    onHidden = nullptr;
    m_speed = other.m_speed;
    m_maxAlpha = other.m_maxAlpha;
    m_fade = Interpolator<float>(0.0f, 1.0f, m_speed, EasingMode::Linear, false, 0.0f);
    m_fade.Goto(-1);
    return *this;
}

void PanelFade::Bind(eng::PanelGroup* group)
{
    m_group = eng::Handle<eng::PanelGroup>(group);
    m_fade.Goto(-1);
    if (group == nullptr) return;
    group->alpha = 0.0f;
    group->GetEntity().SetActive(false);
}

void PanelFade::FadeIn()
{
    m_fade.FadeIn();
    // Step only ever switches the object off, so it has to be switched on here.
    if (eng::PanelGroup* group = m_group.Get()) group->GetEntity().SetActive(true);
}

void PanelFade::FadeOut()
{
    m_fade.FadeOut();
}

void PanelFade::Step(float deltaTime)
{
    if (!InterpolatorExtensions::Interpolate(m_fade, deltaTime)) return;
    // The direction counts too: a fade in still at 0 must not switch off the object that FadeIn
    // has just switched on.
    const bool hidden = m_fade.current <= 0.0f && m_fade._dir < 0;
    if (eng::PanelGroup* group = m_group.Get()) {
        group->alpha = Alpha();
        if (hidden) group->GetEntity().SetActive(false);
    }
    if (hidden && onHidden) onHidden();
}

} // namespace korvun::engine
