/*
 * Shows a support arrow through two interface arrows that ScreenSpace spawns, unless the component
 * already holds them. OnCreated makes them invisible and puts their shafts and heads under one
 * fader. Show then writes anchors, offsets and colours into both handles, updates their positions
 * and fades them in. The handles are destroyed together with this component.
 */
#include "game/map/zones/SupportArrow3d.h"

#include "game/view/ScreenSpace.h"
#include "game/view/UIArrow.h"
#include "game/view/UIArrowHandle.h"

#include "foundation/view/FadeAdapters.h"
#include "foundation/view/Fader.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/render/Material.h"
#include "eng/ui/Image.h"

namespace korvun::game {

using korvun::engine::Fader;
using korvun::engine::UIArrowHandle;

void SupportArrow3d::Reflect(eng::Fields& f)
{
    f.Add("handle", handle);
    f.Add("backgroundHandle", backgroundHandle);
    f.Add("optionalMaterial", optionalMaterial);
    f.Add("optionalBackgroundMaterial", optionalBackgroundMaterial);
    f.Add("destroyOnHide", destroyOnHide);
}

void SupportArrow3d::OnCreated()
{
    korvun::engine::ScreenSpace* service = korvun::engine::ScreenSpace::sharedInstance();
    const std::pair<eng::Handle<UIArrowHandle>*, std::pair<const char*, std::shared_ptr<eng::Material>>> parts[] = {
        { &backgroundHandle, { kBackgroundTemplate, optionalBackgroundMaterial } },
        { &handle, { kGradientTemplate, optionalMaterial } },
    };
    // An arrow already held is kept. Without a ScreenSpace an empty handle stays empty, and the
    // methods below skip it.
    for (const auto& [held, made] : parts)
        if (held->Get() == nullptr && service != nullptr)
            *held = eng::Handle<UIArrowHandle>(service->SpawnArrow({}, {}, made.first, made.second, kLayer));
    Fader::Adapters both;
    for (const eng::Handle<UIArrowHandle>* held : { &backgroundHandle, &handle }) {
        korvun::ui::UIArrow* arrow = held->Get() != nullptr ? held->Get()->arrow.Get() : nullptr;
        if (arrow == nullptr) continue;
        // Alpha starts at 0 so that nothing shows before the first FadeIn.
        arrow->color.a = 0.0f;
        both.push_back(std::make_unique<Fader::FadeGraphic>(*arrow));
        // The head is a separate image and needs its own adapter, or it would stay invisible while
        // the shaft fades in.
        if (eng::Image* head = arrow->arrowhead.Get()) {
            head->color.a = 0.0f;
            both.push_back(std::make_unique<Fader::FadeImage>(*head));
        }
    }
    FadeTogether(std::move(both));
}

void SupportArrow3d::OnDestroyed()
{
    // The base goes first: it drops the fader, whose adapters were made on these arrows' graphics,
    // before the graphics themselves go.
    SupportArrow::OnDestroyed();
    // The interface arrows go with the arrow, however it went.
    for (const eng::Handle<UIArrowHandle>& held : { backgroundHandle, handle })
        if (UIArrowHandle* shown = held.Get()) shown->Destroy();
}

void SupportArrow3d::Show(eng::Color color, eng::Color pulseColor, eng::Vector3 from, eng::Vector3 to,
    std::optional<eng::Vector2> fromOffset, std::optional<eng::Vector2> toOffset)
{
    for (const auto& [held, tint] : { std::pair { backgroundHandle, color }, std::pair { handle, pulseColor } }) {
        UIArrowHandle* shown = held.Get();
        if (shown == nullptr) continue;
        shown->worldposition = from;
        const eng::Vector2 start = fromOffset.value_or(eng::Vector2 {});
        // The start offset is stored negated while the target offset is stored as given: a
        // fromOffset of (3, -2) becomes (-3, 2). A missing offset counts as zero.
        shown->offset = { -start.x, -start.y };
        shown->targetWorldPosition = to;
        shown->targetOffset = toOffset.value_or(eng::Vector2 {});
        // The fader keeps the alpha; the arrow takes its colour.
        if (korvun::ui::UIArrow* arrow = shown->arrow.Get()) {
            // Only red, green and blue come from the tint. A call during a fade thus changes the
            // colour without a jump in alpha, and the pulse colour's own alpha is not used.
            arrow->color = { tint.r, tint.g, tint.b, arrow->color.a };
            if (eng::Image* head = arrow->arrowhead.Get()) head->color = { tint.r, tint.g, tint.b, head->color.a };
        }
    }
    // Positions follow from the anchors written above, so they are updated after the loop and
    // before the fade begins.
    UpdatePosition();
    FadeIn(color);
}

void SupportArrow3d::UpdatePosition()
{
    for (const eng::Handle<UIArrowHandle>& held : { backgroundHandle, handle })
        if (UIArrowHandle* shown = held.Get()) shown->UpdatePosition();
}

float SupportArrow3d::Alpha() const
{
    // The background speaks for both arrows, since they fade together; with no arrow the answer is
    // 0.
    const UIArrowHandle* shown = backgroundHandle.Get();
    const korvun::ui::UIArrow* arrow = shown != nullptr ? shown->arrow.Get() : nullptr;
    return arrow != nullptr ? arrow->color.a : 0.0f;
}

} // namespace korvun::game
