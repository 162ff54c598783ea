#pragma once

#include "eng/core/ComponentType.h"
#include "eng/ui/Graphic.h"

namespace eng {

/// An invisible graphic that takes every pointer inside its rectangle: a larger touch area for a small
/// control, or a pane that swallows presses. It draws nothing.
class EmptyGraphic : public Graphic {
    ENG_SCRIPT(EmptyGraphic, 0)

public:
    bool HitTest(Vector2 screen_point) const override;
    void AddDrawItems(std::vector<DrawItem>& items, const GraphicDrawState& state) override;

protected:
    void BuildMesh(Mesh& mesh) override;
};

} // namespace eng
