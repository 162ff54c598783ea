#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

namespace eng {
class SpriteRenderer;
}

namespace com::korvunworks::foundation {

/// Scales a 2D sprite so that it shows at a chosen size whatever its texture's resolution; a mirrored axis
/// stays mirrored. Applied each time the component is enabled.
class SpriteResize final : public eng::Script {
    ENG_SCRIPT(SpriteResize, 0)

public:
    void ApplyScaling();
    void Reflect(eng::Fields& fields) override;

    eng::Vector2 pixelSize { 100, 100 };
    eng::Handle<eng::SpriteRenderer> worldSprite;

protected:
    void OnEnabled() override;
};

} // namespace com::korvunworks::foundation
