#pragma once

#include "eng/core/Component.h"
#include "eng/core/ComponentType.h"

namespace korvun::game {

/// Marks the object that fills the map's water in a level scene, so tools and tests can tell it from the other
/// meshes of the map; it holds and does nothing.
class WaterFill final : public eng::Component {
    ENG_COMPONENT(WaterFill)
};

} // namespace korvun::game
