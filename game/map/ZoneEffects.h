#pragma once

#include "eng/core/Script.h"

namespace korvun::game {

/// A decoration below a desktop zone that shows the zone's scanner, bars and greyscale with it (`ZoneEffects3d` on
/// one mesh, `ZoneEffectsGroup3d` on every mesh below an object). The zone's renderer forwards its calls here.
class ZoneEffects : public eng::Script {
public:
    /// The creation work, once the decoration's renderers are in place.
    virtual void Create() { }
    virtual void ShowScanner(bool doShow) = 0;
    virtual void ShowBars(bool doShow) = 0;
    virtual void ShowBars(float seconds) = 0;
    virtual void ShowGrayscale(bool doShow) = 0;
    virtual void ShowScanner(float seconds) = 0;
    /// Takes the greyscale look at once (1) or drops it (0).
    virtual void ForceGrayScale(int) { }
};

} // namespace korvun::game
