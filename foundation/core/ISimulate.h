#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Script.h"

namespace korvun::engine {

/// An empty component base whose start and per-frame steps do nothing.
class ISimulate : public eng::Script {
    ENG_SCRIPT(ISimulate, 0)
};

} // namespace korvun::engine
