#pragma once

#include "game/view/ScreenSpaceObject.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"

namespace korvun::ui {
class UIArrow;
}

namespace korvun::engine {

/// An anchored interface arrow from its anchor to a second map point; both ends follow the map camera.
class UIArrowHandle : public ScreenSpaceObject {
    ENG_SCRIPT(UIArrowHandle, 0)

public:
    eng::Handle<korvun::ui::UIArrow> arrow;
    eng::Vector3 targetWorldPosition;
    eng::Vector2 targetOffset; ///< Subtracted from the mapped target.

    /// Places the handle, then aims its arrow at the mapped target.
    void UpdatePosition() override;

    void Reflect(eng::Fields& f) override;

protected:
    void OnCreated() override;
};

} // namespace korvun::engine
