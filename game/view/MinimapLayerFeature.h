#pragma once

#include "game/view/AbstractMinimapFeature.h"
#include "game/view/MinimapLayer.h"

#include "eng/core/Handle.h"
#include "eng/core/Math.h"

#include <cstdint>
#include <vector>

namespace korvun::ui {

/// A minimap feature that fills one drawing layer. Its layer is the scene's, or the one on its own object.
class MinimapLayerFeature : public game::AbstractMinimapFeature {
public:
    /// The layer shown, the minimap kept.
    void Build(game::MinimapGraphic& owner) override;
    /// Marks the layer for refilling.
    void Draw() override;
    /// Fills the layer afresh from the zones as the minimap is now fitted.
    void Refit(
        const std::vector<game::ZoneController*>& zones, const std::vector<game::ZoneFeatureBundle>& bundles) override;

    void Reflect(eng::Fields& fields) override;

    eng::Vector2 scalingFactor;
    eng::Handle<game::MinimapLayer> layer;
    int32_t siblingIndex = 0;

protected:
    /// The layer, found or made on first use.
    game::MinimapLayer& Layer();
};

} // namespace korvun::ui
