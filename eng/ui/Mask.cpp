/*
 * Both queries climb from the parent upward, so an entity's own mask has no effect on itself, and
 * both count a mask only while it is active, enabled and has a Graphic beside it.
 */
#include "eng/ui/Mask.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Transform.h"
#include "eng/ui/Graphic.h"
#include "eng/ui/UiRect.h"

namespace eng {

namespace {
bool Live(const Mask* mask)
{
    return mask && mask->IsActiveAndEnabled() && mask->GetEntity().Get<Graphic>();
}
} // namespace

int Mask::DepthAbove(const Entity& entity)
{
    int depth = 0;
    for (Transform* at = entity.GetTransform().Parent(); at; at = at->Parent())
        if (Live(at->GetEntity().Get<Mask>())) ++depth;
    return depth;
}

bool Mask::LetsPointerThrough(const Entity& entity, Vector2 screen_point)
{
    for (Transform* at = entity.GetTransform().Parent(); at; at = at->Parent()) {
        auto* mask = at->GetEntity().Get<Mask>();
        if (!Live(mask)) continue;
        Graphic* shape = mask->GetEntity().Get<Graphic>();
        UiRect* rect = shape->Rect();
        // Nested masks intersect: the first one that misses the point refuses it, and a mask whose
        // graphic has no rectangle refuses every point.
        if (!rect || !rect->Contains(screen_point) || !shape->HitTest(screen_point)) return false;
    }
    return true;
}

void Mask::Reflect(Fields& fields)
{
    fields.Add("showMaskGraphic", showMaskGraphic);
}

} // namespace eng
