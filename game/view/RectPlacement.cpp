/*
 * Converts target points into anchored positions, so that the layout agrees with where code puts
 * an element. World points are first turned into the parent rectangle's local space and then
 * follow the local path; elements without the needed rectangles are moved through their transform.
 * The band computation only returns positions and leaves applying them to the caller.
 */
#include "game/view/RectPlacement.h"

#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/ui/UiRect.h"

namespace korvun::engine {

void RectPlacement::PlaceLocally(eng::Entity& element, const eng::UiRect& parent, eng::Vector2 at)
{
    eng::UiRect* rect = element.Get<eng::UiRect>();
    if (rect == nullptr) {
        element.GetTransform().SetLocalPosition({ at.x, at.y, 0.0f });
        return;
    }
    const eng::Rect room = parent.GetRect();
    const auto point = [&](eng::Vector2 anchor) {
        return eng::Vector2 { room.x + anchor.x * room.width, room.y + anchor.y * room.height };
    };
    // The anchored position is measured from a reference point: the pivot's share of the way
    // between the two anchors. In a parent from x -100 to 100 with anchors 0 and 1 and pivot 0.25,
    // that point is -50, so a target of 30 needs an anchored x of 80.
    const eng::Vector2 low = point(rect->AnchorMin()), high = point(rect->AnchorMax()), pivot = rect->Pivot();
    const eng::Vector2 reference { low.x + (high.x - low.x) * pivot.x, low.y + (high.y - low.y) * pivot.y };
    rect->SetAnchoredPosition({ at.x - reference.x, at.y - reference.y });
    rect->ForceUpdate();
    // Read after the forced update, so x and y are the ones just laid out and only the depth is
    // reset to 0.
    const eng::Vector3 kept = element.GetTransform().LocalPosition();
    element.GetTransform().SetLocalPosition({ kept.x, kept.y, 0.0f });
}

void RectPlacement::PlaceAt(eng::Entity& element, eng::Vector2 world)
{
    eng::Transform* above = element.GetTransform().Parent();
    const eng::UiRect* parent = above != nullptr ? above->GetEntity().Get<eng::UiRect>() : nullptr;
    if (parent == nullptr) {
        // Without a parent rectangle the element keeps its world depth, unlike the local path,
        // which sets depth to 0.
        const eng::Vector3 now = element.GetTransform().Position();
        element.GetTransform().SetPosition({ world.x, world.y, now.z });
        return;
    }
    PlaceLocally(element, *parent, parent->WorldToLocal(world));
}

const eng::UiRect* RectPlacement::ParentOf(const eng::UiRect& element)
{
    const eng::Transform* parent = element.GetEntity().GetTransform().Parent();
    return parent != nullptr ? parent->GetEntity().Get<eng::UiRect>() : nullptr;
}

RectPlacement::BandAnchors RectPlacement::AnchorsBetweenBands(
    eng::UiRect& panel, const eng::UiRect* topBand, const eng::UiRect* bottomBand, BandAnchors previous)
{
    panel.ForceUpdate();
    // Half the height is the distance from edge to pivot for a panel whose pivot is at mid-height.
    // With a height of 100, a top band ending at local y 300 gives 250, and a bottom band ending
    // at -300 gives -250.
    const float half = panel.Size().y / 2.0f;
    const eng::UiRect* parent = ParentOf(panel);
    // A panel without a parent rectangle has no local space to convert to, so world y is used as
    // it is.
    const auto local_y = [parent](eng::Vector3 world) {
        return parent != nullptr ? parent->WorldToLocal({ world.x, world.y }).y : world.y;
    };
    if (topBand != nullptr) previous.top = { 0.0f, local_y(topBand->GetWorldCorners()[0]) - half };
    if (bottomBand != nullptr) previous.bottom = { 0.0f, local_y(bottomBand->GetWorldCorners()[1]) + half };
    return previous;
}

} // namespace korvun::engine
