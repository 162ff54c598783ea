#pragma once

#include "eng/core/Script.h"

namespace korvun::game {

/// How one lake or river is drawn: it greys with the zones around it and can show a flood. A look with nothing to
/// show for one of these leaves it empty.
class WaterRenderer : public eng::Script {
public:
    /// Fades towards grey, or back to colour.
    virtual void ApplyGrayscale(bool) { }
    /// Starts or ends the flood look.
    virtual void ApplyFlood(bool) { }
    /// Grey, or in colour, at once.
    virtual void ForceGrayscale(bool) { }
};

} // namespace korvun::game
