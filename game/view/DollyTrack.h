#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <vector>

namespace eng {
class Transform;
}

namespace korvun::engine {

/// A camera track: waypoints in the track object's space, and a path position that places the follower on
/// the track between them (position n is waypoint n; between two it moves in a straight line).
class DollyTrack final : public eng::Script {
    ENG_SCRIPT(DollyTrack, 0)

public:
    /// The point at a path position, in the track's space; clamped to the ends.
    eng::Vector3 PointAt(float position) const;
    /// Moves the follower to the path position.
    void SetPathPosition(float position);
    float PathPosition() const { return m_pathPosition; }

    void Reflect(eng::Fields& fields) override;

    std::vector<eng::Vector3> waypoints;
    eng::Handle<eng::Transform> follower;

private:
    float m_pathPosition = 0.0f;
};

} // namespace korvun::engine
