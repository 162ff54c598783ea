#include "eng/ui/RectMask2D.h"

#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/ui/UiRect.h"

#include <algorithm>

namespace eng {

Rect RectMask2D::ScreenRect() const
{
    auto* rect = GetEntity().Get<UiRect>();
    if (!rect) return {};
    std::array<Vector3, 4> corners = rect->GetWorldCorners();
    float min_x = corners[0].x;
    float max_x = corners[0].x;
    float min_y = corners[0].y;
    float max_y = corners[0].y;
    for (const Vector3& corner : corners) {
        min_x = std::min(min_x, corner.x);
        max_x = std::max(max_x, corner.x);
        min_y = std::min(min_y, corner.y);
        max_y = std::max(max_y, corner.y);
    }
    return { min_x, min_y, max_x - min_x, max_y - min_y };
}

std::optional<Rect> RectMask2D::ClipFor(const Entity& entity)
{
    std::optional<Rect> clip;
    for (Transform* at = entity.GetTransform().Parent(); at; at = at->Parent()) {
        auto* mask = at->GetEntity().Get<RectMask2D>();
        if (!mask || !mask->IsActiveAndEnabled()) continue;
        Rect own = mask->ScreenRect();
        if (!clip) {
            clip = own;
            continue;
        }
        float left = std::max(clip->x, own.x);
        float bottom = std::max(clip->y, own.y);
        float right = std::min(clip->x + clip->width, own.x + own.width);
        float top = std::min(clip->y + clip->height, own.y + own.height);
        clip = Rect { left, bottom, std::max(right - left, 0.0f), std::max(top - bottom, 0.0f) };
    }
    return clip;
}

} // namespace eng
