#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Script.h"

namespace com::korvunworks::foundation {

/// Marks an interface object that lies over the map without owning its touches (a caption, a glow): the touch
/// dispatcher treats a pointer over it as over the map.
class InputEventsIgnoreGraphicRaycast : public eng::Script {
    ENG_SCRIPT(InputEventsIgnoreGraphicRaycast, 0)
};

} // namespace com::korvunworks::foundation
