#pragma once

#include "game/view/TerrainObject.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"

namespace korvun::game {
class ZoneController;
}

namespace korvun::experimental {

/// An insurgent dot tried out on the desktop map: it walks to its goal over its own zone's ground and backs off
/// where the ground under it belongs to another zone or to nothing.
class RebelDot3D : public korvun::engine::TerrainObject {
    ENG_SCRIPT(RebelDot3D, 0)

public:
    static constexpr float kSpeed = 0.5f; ///< Map units a second.
    static constexpr float kRayLead = 10.0f; ///< The ground ray starts this far before the dot.

    eng::Handle<korvun::game::ZoneController> zone;
    eng::Vector2 goal {};

    /// One step of dt seconds.
    void Walk(float dt);

    void Reflect(eng::Fields& f) override;

protected:
    void OnCreated() override;
    void OnFrame() override;
};

} // namespace korvun::experimental
