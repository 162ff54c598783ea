#pragma once

#include "foundation/geometry/MutableMesh.h"

#include "eng/core/Math.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace korvun::game {

class ZoneController;

/// One vertex of a minimap layer, in the minimap's own space, with its colour and two texture channels.
struct MinimapVertex {
    eng::Vector3 position;
    eng::Color colour;
    eng::Vector2 uv0;
    eng::Vector2 uv1;
};

/// A piece of one minimap layer's mesh: the zone it belongs to (none for a piece that spans several), its
/// vertices and its triangles. Vertices are held, not owned: the zone fills and their background share theirs,
/// so the colours a layer's profile writes are what that layer copies.
struct MinimapBundle {
    ZoneController* zone = nullptr;
    std::shared_ptr<std::vector<MinimapVertex>> verts;
    std::vector<int32_t> tris;

    /// A mesh already in the minimap's space in one colour, with its first two texture channels when it has them.
    static MinimapBundle FromMesh(const korvun::engine::MutableMesh& mesh, ZoneController* zone, eng::Color colour);
};

/// What the minimap hands every feature once per zone: the zone, its fill mesh in the minimap's space, and that
/// mesh's vertices as the minimap draws them (neutral until a profile colours them).
struct ZoneFeatureBundle {
    ZoneController* zone = nullptr;
    korvun::engine::MutableMesh mesh;
    std::shared_ptr<std::vector<MinimapVertex>> vertices;
    std::vector<eng::Vector2> outline; ///< The zone's edge in the minimap's space, wound as the mesh tool wants.
};

} // namespace korvun::game
