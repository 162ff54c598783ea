#pragma once

#include "game/view/MinimapBundle.h"
#include "game/view/MinimapGraphic.h"

#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <vector>

namespace korvun::game {

class ZoneController;

/// One part of the region minimap: a layer of its mesh, its icons, its zone names, its zone buttons. The
/// minimap builds its features in the order its scene gives them: `Build` first, `Init` with every zone, then
/// `Generate` once a zone in the zones' order and `PostGenerate` once after the last; `UpdateFeature` every
/// frame, `ReloadFeature` when the minimap reloads and `Draw` whenever it redraws.
class AbstractMinimapFeature : public eng::Script {
public:
    virtual void Build(MinimapGraphic& owner) { minimap = owner; }
    virtual void Init(const std::vector<ZoneController*>&) { }
    virtual void Generate(const ZoneFeatureBundle&) { }
    virtual void PostGenerate() { }
    virtual void UpdateFeature() { }
    virtual void ReloadFeature() { }
    virtual void Draw() { }
    /// The minimap was fitted to a new size: what the feature placed follows.
    virtual void Refit(const std::vector<ZoneController*>&, const std::vector<ZoneFeatureBundle>&) { }

    eng::Handle<MinimapGraphic> minimap;
};

} // namespace korvun::game
