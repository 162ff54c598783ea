/*
 * Feeds a drawn arrow from a handle that lives in screen space. On creation the handle finds its
 * arrow and switches off the arrow's own world mapping; on each UpdatePosition it places itself
 * first, then maps the target and passes it on.
 */
#include "game/view/UIArrowHandle.h"

#include "game/view/ScreenSpace.h"
#include "game/view/UIArrow.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"

namespace korvun::engine {

void UIArrowHandle::Reflect(eng::Fields& f)
{
    ScreenSpaceObject::Reflect(f);
    f.Add("arrow", arrow);
    f.Add("targetWorldPosition", targetWorldPosition);
    f.Add("targetOffset", targetOffset);
}

void UIArrowHandle::OnCreated()
{
    ScreenSpaceObject::OnCreated();
    // An arrow set by the layout wins; the children are searched only when none is set.
    if (arrow.Get() == nullptr)
        arrow = eng::Handle<korvun::ui::UIArrow>(GetEntity().GetInChildren<korvun::ui::UIArrow>(true));
    // The handle aims its arrow with points it has mapped already.
    if (korvun::ui::UIArrow* drawn = arrow.Get()) drawn->pointInWorldSpace = false;
}

void UIArrowHandle::UpdatePosition()
{
    ScreenSpaceObject::UpdatePosition();
    ScreenSpace* service = screenspace.Get();
    korvun::ui::UIArrow* drawn = arrow.Get();
    if (service == nullptr || drawn == nullptr) return;
    // A target mapped to (300, 200) with an offset of (10, -5) is aimed at (290, 205); z passes
    // unchanged.
    const eng::Vector3 t = service->WorldToScreenSpace(targetWorldPosition);
    drawn->PointAt({ t.x - targetOffset.x, t.y - targetOffset.y, t.z });
}

} // namespace korvun::engine
