#include "game/view/RectPlacement.h"

#include "eng/core/Entity.h"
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
    const eng::Vector2 low = point(rect->AnchorMin()), high = point(rect->AnchorMax()), pivot = rect->Pivot();
    const eng::Vector2 reference { low.x + (high.x - low.x) * pivot.x, low.y + (high.y - low.y) * pivot.y };
    rect->SetAnchoredPosition({ at.x - reference.x, at.y - reference.y });
    rect->ForceUpdate();
    const eng::Vector3 kept = element.GetTransform().LocalPosition();
    element.GetTransform().SetLocalPosition({ kept.x, kept.y, 0.0f });
}

void RectPlacement::PlaceAt(eng::Entity& element, eng::Vector2 world)
{
    eng::Transform* above = element.GetTransform().Parent();
    const eng::UiRect* parent = above != nullptr ? above->GetEntity().Get<eng::UiRect>() : nullptr;
    if (parent == nullptr) {
        const eng::Vector3 now = element.GetTransform().Position();
        element.GetTransform().SetPosition({ world.x, world.y, now.z });
        return;
    }
    PlaceLocally(element, *parent, parent->WorldToLocal(world));
}

} // namespace korvun::engine
