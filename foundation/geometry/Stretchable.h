#pragma once

#include "eng/core/Math.h"

namespace korvun::engine {

/// Map data that follows when the world is stretched by one factor per axis.
class Stretchable {
public:
    virtual ~Stretchable() = default;
    virtual void Stretch(eng::Vector2 stretch) = 0;
};

} // namespace korvun::engine
