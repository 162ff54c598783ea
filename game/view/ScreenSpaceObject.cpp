/*
 * The object's side of the anchoring: it supplies the map point to place, and hands the placing
 * itself to the service that spawned it. It also copies its anchor's scale and rotation, and
 * leaves the service's list when destroyed.
 */
#include "game/view/ScreenSpaceObject.h"

#include "game/view/RandomAnimator.h"
#include "game/view/ScreenSpace.h"

#include "foundation/core/Colors.h"
#include "foundation/core/Log.h"
#include "foundation/core/Utils.h"

#include "eng/anim/Animator.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/ui/Graphic.h"
#include "eng/ui/UiRect.h"

namespace korvun::engine {

void ScreenSpaceObject::Reflect(eng::Fields& f)
{
    f.Add("parent", parent);
    f.Add("worldposition", worldposition);
    f.Add("offset", offset);
    f.Add("animator", animator);
    f.Add("graphics", graphics);
    f.Add("rectangle", rectangle);
    f.Add("randomAnimator", randomAnimator);
}

std::string ScreenSpaceObject::HandlerName() const
{
    return Utils::GetObjectPath(this);
}

void ScreenSpaceObject::OnCreated()
{
    // A rectangle assigned beforehand is kept. If the entity has none either, the handle stays
    // empty and TryGetPivotOffset returns zero.
    if (rectangle.Get() == nullptr) rectangle = eng::Handle<eng::UiRect>(GetEntity().Get<eng::UiRect>());
}

void ScreenSpaceObject::OnDestroyed()
{
    if (ScreenSpace* service = screenspace.Get()) {
        service->Remove(*this);
        return;
    }
    Log::Warning("ScreenSpaceObject {0} destroyed but its screenspace reference is null. Possibly the object was "
                 "never setup?",
        Utils::GetObjectPath(this));
}

// The anchor is resolved on each call. Following does not write to `worldposition`, so once the
// anchor is gone the object returns to the point last stored there, for a spawned one normally the
// anchor's position at spawn time.
eng::Vector3 ScreenSpaceObject::GetWorldPosition() const
{
    if (const eng::Transform* anchor = parent.Get()) return anchor->Position();
    return worldposition;
}

void ScreenSpaceObject::UpdatePosition()
{
    if (ScreenSpace* service = screenspace.Get()) service->UpdatePosition(*this);
}

void ScreenSpaceObject::UpdateScaleAndRot()
{
    const eng::Transform* anchor = parent.Get();
    if (anchor == nullptr) return;
    eng::Transform& own = GetEntity().GetTransform();
    // These are local values, so the object matches its anchor's look on the map only as far as
    // their parents' scales and rotations agree.
    own.SetLocalScale(anchor->LocalScale());
    own.SetLocalRotation(anchor->LocalRotation());
}

void ScreenSpaceObject::SetAlpha(float alpha)
{
    for (const eng::Handle<eng::Graphic>& entry : graphics)
        if (eng::Graphic* graphic = entry.Get()) graphic->color = Colors::Alpha(graphic->color, alpha);
}

// The result is positive where the pivot lies beyond the centre. A 200 by 80 rectangle with pivot
// (1, 0.5) gives (0.5 * 200 * 0.5, 0), that is (50, 0).
eng::Vector2 ScreenSpaceObject::TryGetPivotOffset() const
{
    const eng::UiRect* rect = rectangle.Get();
    if (rect == nullptr) return {};
    const eng::Vector2 pivot = rect->Pivot();
    const eng::Vector2 size = rect->Size();
    return { (pivot.x - 0.5f) * size.x * 0.5f, (pivot.y - 0.5f) * size.y * 0.5f };
}

void ScreenSpaceObject::Destroy()
{
    eng::Destroy(GetEntity());
}

} // namespace korvun::engine
