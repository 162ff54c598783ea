#pragma once

#include "game/world/Hex.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

namespace korvun::engine {
class TerrainObject;
}

namespace korvun::engine::editor {

/// The areas' one hex test: whether a point of the map plane lies within the radius of the centre (x and y).
bool HexAreaHolds(eng::Vector3 centre, float radius, eng::Vector2 at);

/// A round area of a map being built that marks the hexes within it with a terrain: the map tools read it; the
/// game only answers whether a hex lies inside.
class HexArea : public eng::Script {
    ENG_SCRIPT(HexArea, 0)

public:
    eng::Vector3 localOffset {};
    float radius = 0.0f;
    korvun::game::Hex::Terrain type = korvun::game::Hex::Terrain::Unknown;

    /// Whether the hex's centre lies within the radius of the area's centre in the map plane; the hex's own
    /// radius does not count.
    bool CheckHex(const korvun::game::Hex& hex, float hexRadius) const;
    /// The object's position plus the offset.
    eng::Vector3 Centre() const;

    void Reflect(eng::Fields& f) override;
};

/// The settings of the map builders' placement tool: which object it places, how high above the ground, tilted
/// to the slope or not, and whether only inside zones.
class MapPlacementTool : public eng::Script {
    ENG_SCRIPT(MapPlacementTool, 0)

public:
    eng::Handle<korvun::engine::TerrainObject> templateObject;
    float placementOffset = 0.0f;
    bool rotateByNormals = false;
    bool onlyAllowInZones = false;

    void Reflect(eng::Fields& f) override;
};

} // namespace korvun::engine::editor
