/*
 * Finds the screen area an entity may draw in by walking up its ancestors and intersecting the
 * rectangles of the active masks met there.
 */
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
    return rect->GetWorldBounds();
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
        // Masks that do not overlap leave an empty rectangle, not a missing one: spans 0..100 and
        // 150..200 give a width of -50, held at 0. A missing value means no mask applies.
        clip = Rect { left, bottom, std::max(right - left, 0.0f), std::max(top - bottom, 0.0f) };
    }
    return clip;
}

} // namespace eng
