#pragma once

// What the player sees of a tutorial's bubbles in the window: whether a bubble's arrow runs from the bubble to what
// it names, whether the cloak darkens everything but its hole, and what the map draws the insurgents it names as.

#include "TextFit.h"

#include "game/insurgents/Dot.h"
#include "game/insurgents/DotSystem.h"
#include "game/map/DotSprites.h"
#include "game/view/AutoArrow.h"
#include "game/view/Cloak.h"
#include "game/view/TutorialPopup.h"
#include "game/world/WorldController.h"
#include "game/world/ZoneController.h"

#include "eng/core/Entity.h"
#include "eng/core/Math.h"
#include "eng/core/Transform.h"
#include "eng/render/Camera.h"
#include "eng/render/Sprite.h"
#include "eng/render/SpriteRenderer.h"
#include "eng/ui/Image.h"
#include "eng/ui/UiRect.h"
#include "foundation/geometry/UIAnchors.h"

#include <cmath>
#include <string>
#include <vector>

namespace korvun::game::test {

/// A screen rectangle grown by that many pixels on every side.
inline eng::Rect Grown(eng::Rect box, float by)
{
    return { box.x - by, box.y - by, box.width + 2 * by, box.height + 2 * by };
}

/// What is wrong with the bubble's arrow on the screen: its head apart from every shaft, a shaft across the bubble's
/// own text, or its head away from the target; empty when it runs from the bubble to the target.
inline std::string ArrowFault(const TutorialPopup& bubble, const korvun::engine::UIAnchors& target)
{
    const korvun::engine::AutoArrow* arrow = bubble.arrow.Get();
    const eng::UiRect* panel = bubble.rect.Get();
    if (arrow == nullptr || panel == nullptr || arrow->head.Get() == nullptr) return "the bubble has no arrow";
    const eng::Image& head = *arrow->head.Get();
    if (!head.GetEntity().ActiveInHierarchy()) return "the arrow is hidden";
    const eng::Rect tip = ScreenRectOf(*head.Rect());
    std::vector<eng::Rect> shafts;
    for (const eng::Image* bar : { arrow->vertical.Get(), arrow->horizontal.Get() })
        if (bar != nullptr && bar->GetEntity().ActiveInHierarchy()) shafts.push_back(ScreenRectOf(*bar->Rect()));
    bool joined = false;
    for (const eng::Rect& shaft : shafts)
        joined = joined || Overlap(Grown(tip, 2), shaft);
    if (!joined) return "the arrow's head stands apart from its shaft";
    const eng::Rect text = Grown(ScreenRectOf(*panel), -3);
    for (const eng::Rect& shaft : shafts)
        if (Overlap(shaft, text)) return "a shaft of the arrow runs across the bubble's text";
    const eng::Rect aimed { target.left.x, target.bottom.y, target.right.x - target.left.x,
        target.top.y - target.bottom.y };
    const eng::Vector2 point { tip.x + tip.width / 2, tip.y + tip.height / 2 };
    const eng::Rect near = Grown(aimed, std::max(tip.width, tip.height));
    if (point.x < near.x || point.x > near.x + near.width || point.y < near.y || point.y > near.y + near.height)
        return "the arrow's head points away from its target";
    return {};
}

/// Where the cloak's four panels around its one hole leave the screen between them undarkened; empty when they
/// meet.
inline std::string CloakGap(const korvun::engine::Cloak& cloak)
{
    const eng::Image* top = cloak.top.Get();
    const eng::Image* left = cloak.left.Get();
    const eng::Image* right = cloak.right.Get();
    const eng::Image* bottom = cloak.bottom.Get();
    if (top == nullptr || left == nullptr || right == nullptr || bottom == nullptr) return "the cloak has no panels";
    const eng::Rect above = ScreenRectOf(*top->Rect());
    const eng::Rect west = ScreenRectOf(*left->Rect());
    const eng::Rect east = ScreenRectOf(*right->Rect());
    const eng::Rect below = ScreenRectOf(*bottom->Rect());
    constexpr float kRounding = 1.5f;
    if (std::abs(west.x + west.width - above.x) > kRounding || std::abs(west.x + west.width - below.x) > kRounding)
        return "a gap on the hole's left between the panels";
    if (std::abs(above.x + above.width - east.x) > kRounding || std::abs(below.x + below.width - east.x) > kRounding)
        return "a gap on the hole's right between the panels";
    return {};
}

/// The pictures the map draws of the insurgents' dots in the zone.
inline std::vector<const eng::SpriteRenderer*> InsurgentDotPictures(WorldController& world, const ZoneController& zone)
{
    std::vector<const eng::SpriteRenderer*> pictures;
    const DotSprites* sprites = world.GetEntity().Get<DotSprites>();
    if (sprites == nullptr || world.dotsystem == nullptr) return pictures;
    world.dotsystem->ForEachDot([&](const Dot& dot) {
        if (dot.poptype != 0 || dot.zone != zone.index) return;
        if (const eng::Entity* picture = sprites->PictureOf(dot))
            if (const auto* drawn = picture->Get<eng::SpriteRenderer>()) pictures.push_back(drawn);
    });
    return pictures;
}

/// The fewest pixels across at which a small map picture still reads as the diamond it is.
constexpr float kDiamondPixels = 10.0f;

/// How many pixels wide the main camera draws the sprite: a picture a few pixels wide reads as no shape at all.
inline float ScreenWidthOf(const eng::SpriteRenderer& drawn)
{
    const eng::Camera* camera = eng::Camera::Main();
    if (camera == nullptr || drawn.sprite == nullptr) return 0.0f;
    const eng::Transform& transform = drawn.GetEntity().GetTransform();
    const float half = drawn.sprite->Size().x * transform.LossyScale().x / 2;
    const eng::Vector3 at = transform.Position();
    const eng::Vector3 left = camera->WorldToScreenPoint({ at.x - half, at.y, at.z });
    const eng::Vector3 right = camera->WorldToScreenPoint({ at.x + half, at.y, at.z });
    return std::abs(right.x - left.x);
}

} // namespace korvun::game::test
