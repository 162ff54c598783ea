#pragma once

#include "eng/core/Math.h"

#include <cstdint>
#include <vector>

namespace korvun::engine {

/// Triangles whose corners each carry a colour and no texture: what the maps' flat-shaded pieces are drawn from,
/// collected a corner at a time.
struct ColouredTriangles {
    std::vector<eng::Vector3> positions;
    std::vector<eng::Color> colours;
    std::vector<int32_t> indices;

    /// A corner; its index for the triangles.
    int32_t Add(eng::Vector3 position, eng::Color colour)
    {
        positions.push_back(position);
        colours.push_back(colour);
        return static_cast<int32_t>(positions.size() - 1);
    }
    void Triangle(int32_t a, int32_t b, int32_t c) { indices.insert(indices.end(), { a, b, c }); }
    void Quad(int32_t a, int32_t b, int32_t c, int32_t d)
    {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
};

} // namespace korvun::engine
