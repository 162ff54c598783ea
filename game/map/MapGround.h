#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <memory>
#include <optional>

namespace korvun::game {

class TerrainHeights;
class WorldController;

/// The ground of a desktop scene for the map's movers: the terrain's heights, read once from its mesh and kept
/// on the world so that every mover shares them.
class MapGround : public eng::Script {
    ENG_SCRIPT(MapGround, 0)

public:
    /// How far before the ground the map's movers and effects show: over the zone looks draped on it, so that
    /// neither the hills nor the looks hide them.
    static constexpr float kAboveLooks = -4.5f;

    /// The world's terrain heights, made on the first call; none on a flat map.
    static const TerrainHeights* Of(WorldController& world);
    /// The z at which a desktop mover or effect stands over a map point: on the ground, before the looks; none
    /// on the phone, on a flat map and off the terrain.
    static std::optional<float> StandAt(WorldController& world, eng::Vector2 at);

private:
    std::shared_ptr<const TerrainHeights> m_heights;
};

} // namespace korvun::game
