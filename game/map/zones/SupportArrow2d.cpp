/*
 * Draws a support arrow as two AnimatedLine2d lines, a background and a gradient, that share one
 * fader. OnCreated hands their renderers to FadeTogether in the base class, and Show then places
 * and tints the lines before starting the fade.
 */
#include "game/map/zones/SupportArrow2d.h"

#include "game/view/AnimatedLine.h"

#include "foundation/view/FadeAdapters.h"
#include "foundation/view/Fader.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/render/Material.h"
#include "eng/render/MeshRenderer.h"

namespace korvun::game {

using korvun::engine::Fader;

void SupportArrow2d::Reflect(eng::Fields& f)
{
    f.Add("gradient", gradient);
    f.Add("background", background);
    f.Add("destroyOnHide", destroyOnHide);
}

void SupportArrow2d::OnCreated()
{
    // The lines may not have found their own renderers yet: a template's parts are made before any starts.
    Fader::Adapters both;
    // A line that is unset or has no renderer is skipped, so the fader may get two looks, one or
    // none.
    for (const auto& line : { background, gradient })
        if (korvun::engine::AnimatedLine2d* drawn = line.Get())
            if (auto* renderer = drawn->GetEntity().Get<eng::MeshRenderer>())
                both.push_back(std::make_unique<Fader::FadeMeshColor>(*renderer));
    FadeTogether(std::move(both));
}

void SupportArrow2d::Show(eng::Color color, eng::Color pulseColor, eng::Vector3 from, eng::Vector3 to,
    std::optional<eng::Vector2>, std::optional<eng::Vector2>)
{
    // The background takes the main colour and the gradient the pulse colour. Both run between the
    // same two points, with z dropped.
    for (const auto& [line, tint] : { std::pair { background, color }, std::pair { gradient, pulseColor } })
        if (korvun::engine::AnimatedLine2d* drawn = line.Get()) {
            drawn->InitWithPosition({ from.x, from.y }, { to.x, to.y });
            drawn->SetColor(tint);
        }
    // The main colour's alpha becomes the fade's upper limit for both lines.
    FadeIn(color);
}

float SupportArrow2d::Alpha() const
{
    // Only the background is read, as one fader drives both lines; without it or its renderer the
    // answer is 0.
    korvun::engine::AnimatedLine2d* drawn = background.Get();
    eng::MeshRenderer* renderer = drawn != nullptr ? drawn->meshDrawer.Get() : nullptr;
    return renderer != nullptr ? renderer->GetMaterial().MainColor().a : 0.0f;
}

} // namespace korvun::game
