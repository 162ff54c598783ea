#pragma once

#include "game/view/MinimapGraphic.h"

#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <vector>

namespace korvun::game {

class ZoneController;

/// Something the region minimap draws over its zones (icons, zone names). The minimap finds its features among
/// its children, hands them its zones when it builds its mesh and asks them to reload with it.
class AbstractMinimapFeature : public eng::Script {
public:
    virtual void Build(MinimapGraphic& owner) { minimap = owner; }
    virtual void Init(const std::vector<ZoneController*>&) { }
    virtual void Generate() { }
    virtual void PostGenerate() { }
    virtual void UpdateFeature() { }
    virtual void ReloadFeature() { }
    virtual void Draw() { }

    eng::Handle<MinimapGraphic> minimap;
};

} // namespace korvun::game
