#pragma once

#include "foundation/geometry/BorderVertex.h"
#include "foundation/geometry/MeshBuilder.h"

#include <vector>

namespace korvun::engine {

/// Turns one loop of border vertices into the triangles of a 3D border band, optionally with skirts hanging
/// slabHeight along +z. The band's u runs along the loop in world units and v across it.
class BorderTool3d {
public:
    explicit BorderTool3d(std::vector<BorderVertex> loop)
        : vertices(std::move(loop))
    {
    }

    /// The band reaches inside x bisector inwards and outside x bisector outwards of every vertex; each edge
    /// adds two triangles, and two more per skirt when slabHeight is not 0. An empty loop gives an empty
    /// builder.
    MeshBuilder Generate(float inside, float outside, float slabHeight) const;

    std::vector<BorderVertex> vertices;
};

} // namespace korvun::engine
