#pragma once

#include "foundation/geometry/MeshTool3d.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <optional>

namespace eng {
class MeshFilter;
} // namespace eng

namespace korvun::engine {
class SvgPolygon;
} // namespace korvun::engine

namespace korvun::brisel {

/// A developer's check of the terrain mesh cutting: it cuts the unit square out of a source terrain mesh into an
/// output mesh (each time it is enabled, or from its editor button) and extracts the part inside the square for
/// the outline view. No game code refers to it.
class Brisel : public eng::Script {
    ENG_SCRIPT(Brisel, 0)

public:
    eng::Handle<eng::MeshFilter> meshFilter; ///< The source terrain mesh.
    eng::Handle<eng::MeshFilter> output; ///< Receives the mesh without the square.
    eng::Handle<eng::MeshFilter> line; ///< The outline view (its mesh is set in the scene).
    std::optional<korvun::engine::MeshTool3d> mt;
    std::optional<korvun::engine::MeshTool3d> sub;

    /// The mesh without the square's triangles into the output; the vertex count logged.
    void ExtractMesh();
    /// The triangles inside the square, kept in `sub`; the outline view's vertex count logged.
    void ComputeOutline();
    /// The unit square (0, 0), (1, 0), (1, 1), (0, 1), at the origin.
    static korvun::engine::SvgPolygon GetPolygon();

protected:
    void OnEnabled() override;
};

} // namespace korvun::brisel
