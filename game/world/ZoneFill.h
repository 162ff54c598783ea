#pragma once

#include "eng/core/Component.h"
#include "eng/core/ComponentType.h"

namespace korvun::game {

/// Marks the object that fills a zone on the map (the phone's fill, the desktop's tinted ground), so tools and
/// tests can tell it from the zone's other looks; it holds and does nothing.
class ZoneFill final : public eng::Component {
    ENG_COMPONENT(ZoneFill)
};

} // namespace korvun::game
