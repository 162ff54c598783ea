#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

namespace eng {

class Entity;

/// Shows the graphics below it only where its own graphic (on the same element) covers: any shape, through the
/// window backend's stencil buffer. The pointer finds nothing below it outside that graphic either.
/// Sibling masks that overlap each other hide their overlap: nest masks rather than overlap them.
class Mask final : public Script {
    ENG_SCRIPT(Mask, 0)

public:
    bool showMaskGraphic = true; ///< Off: the mask's graphic shapes the mask without being seen.

    /// How many enabled masks lie above an entity (itself excluded): the stencil reference its graphics test.
    static int DepthAbove(const Entity& entity);
    /// Whether every mask above an entity lets the pointer through at a screen point.
    static bool LetsPointerThrough(const Entity& entity, Vector2 screen_point);

    void Reflect(Fields& fields) override;
};

} // namespace eng
