/*
 * Small helpers for showing and hiding visuals. The proxy reads from the first linked visual, in
 * the order image, sprite, panel group, but writes to every linked one. The carousel keeps one dot
 * lit: init builds the row, after which updateSprites moves the light by way of Light.
 */
#include "foundation/view/SmallViewComponents.h"

#include "foundation/view/StateSprite.h"

#include "foundation/core/Colors.h"
#include "foundation/core/Log.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/render/Material.h"
#include "eng/render/SpriteRenderer.h"
#include "eng/ui/Image.h"
#include "eng/ui/PanelGroup.h"

namespace korvun::engine {

eng::Color VisualProxy::GetColor() const
{
    if (const eng::Image* shown = image.Get()) return shown->color;
    if (const eng::SpriteRenderer* drawn = sprite.Get()) return drawn->color;
    if (const eng::PanelGroup* group = panelGroup.Get()) return { 1, 1, 1, group->alpha };
    Log::Error("GetColor() not implemented for component, or no component is linked.");
    return eng::Color::White();
}

void VisualProxy::SetColor(eng::Color colour)
{
    if (eng::Image* shown = image.Get()) shown->color = colour;
    if (eng::SpriteRenderer* drawn = sprite.Get()) drawn->color = colour;
    // A group has no colour of its own, so red, green and blue are dropped: with only a group
    // linked, setting (1, 0, 0, 0.5) reads back as (1, 1, 1, 0.5).
    if (eng::PanelGroup* group = panelGroup.Get()) group->alpha = colour.a;
}

float VisualProxy::GetAlpha() const
{
    if (const eng::Image* shown = image.Get()) return shown->color.a;
    if (const eng::SpriteRenderer* drawn = sprite.Get()) return drawn->color.a;
    if (const eng::PanelGroup* group = panelGroup.Get()) return group->alpha;
    Log::Error("GetAlpha() not implemented for component, or no component is linked.");
    return 1.0f;
}

void VisualProxy::SetAlpha(float a)
{
    if (eng::Image* shown = image.Get()) shown->color = Colors::Alpha(shown->color, a);
    if (eng::SpriteRenderer* drawn = sprite.Get()) drawn->color = Colors::Alpha(drawn->color, a);
    if (eng::PanelGroup* group = panelGroup.Get()) group->alpha = a;
}

std::shared_ptr<eng::Material> VisualProxy::GetSharedMaterial() const
{
    if (const eng::Image* shown = image.Get()) return shown->material;
    if (const eng::SpriteRenderer* drawn = sprite.Get()) return drawn->SharedMaterial();
    // A panel group alone also ends here, since it is not asked for a material. Callers must be
    // ready for null.
    Log::Error("GetSharedMaterial() not implemented for component, or no component is linked.");
    return nullptr;
}

void VisualProxy::Reset()
{
    // All three links are overwritten, including any that were set by hand.
    image = GetEntity().Get<eng::Image>();
    sprite = GetEntity().Get<eng::SpriteRenderer>();
    panelGroup = GetEntity().Get<eng::PanelGroup>();
}

void VisualProxy::Reflect(eng::Fields& f)
{
    f.Add("image", image);
    f.Add("sprite", sprite);
    f.Add("panelGroup", panelGroup);
}

void StateSpriteCarousel::Light(int slide, bool on)
{
    // The sign is tested before the cast, which would turn a negative slide into a huge index.
    if (slide < 0 || static_cast<size_t>(slide) >= sprites.size()) return;
    if (StateSprite* dot = sprites[static_cast<size_t>(slide)].Get()) dot->SwitchState(on ? "on" : "off");
}

void StateSpriteCarousel::init(int slides, int current_slide)
{
    sprites.clear();
    // A count of zero or less keeps the total already held, such as one set through the reflected
    // field.
    if (slides > 0) totalSlides = slides;
    StateSprite* original = stateSpriteTemplate.Get();
    if (!original) {
        Log::Error("StateSpriteCarousel '{0}' has no dot template.", GetEntity().name);
        return;
    }
    original->SwitchState("off");
    // The template itself is the first dot, so the loop starts at 1: five slides need four copies.
    sprites.emplace_back(*original);
    for (int i = 1; i < totalSlides; ++i) {
        eng::Entity& copy = eng::Instantiate(original->GetEntity(), &GetTransform());
        // A copy starts in its default state: each dot is put out by hand.
        StateSprite& made = *copy.Get<StateSprite>();
        made.SwitchState("off");
        sprites.emplace_back(made);
    }
    // On a fresh component currentSlide is 0, so updateSprites(0) returns early and dot 0 has to
    // be lit here. For init(5, 2) the call below then puts dot 0 out and lights dot 2.
    if (totalSlides > 0) Light(0, true);
    updateSprites(current_slide);
}

void StateSpriteCarousel::updateSprites(int slide)
{
    // A slide outside the row is ignored and the lit dot stays as it is.
    if (slide < 0 || slide == currentSlide || slide >= totalSlides) return;
    // The old dot must go out before currentSlide is overwritten, as that is the only record of
    // which one is lit.
    Light(currentSlide, false);
    currentSlide = slide;
    Light(currentSlide, true);
}

void StateSpriteCarousel::Reflect(eng::Fields& f)
{
    f.Add("stateSpriteTemplate", stateSpriteTemplate);
    f.Add("totalSlides", totalSlides);
}

void AutoDebugHide::HideAll()
{
    for (const eng::Handle<eng::Entity>& object : hideTheseObjects)
        if (eng::Entity* shown = object.Get()) shown->SetActive(false);
}

void AutoDebugHide::Reflect(eng::Fields& f)
{
    f.Add("hideTheseObjects", hideTheseObjects);
}

} // namespace korvun::engine
