#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <optional>

namespace eng {

class Entity;

/// Shows the graphics below it only inside its rectangle: the window backend clips them there (a scissor
/// rectangle), and the pointer finds nothing of them outside it. Nested masks clip to the overlap.
class RectMask2D final : public Script {
    ENG_SCRIPT(RectMask2D, 0)

public:
    /// The screen rectangle an entity's graphics are clipped to by the masks above it (itself excluded), or
    /// nothing when no mask is above it.
    static std::optional<Rect> ClipFor(const Entity& entity);
    /// This mask's own rectangle on the screen.
    Rect ScreenRect() const;
};

} // namespace eng
