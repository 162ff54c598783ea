/*
 * Builds a band along a closed loop of border vertices, widened to both sides along each vertex's
 * bisector, with optional side walls. Each pass covers the edge from the previous vertex to the
 * current one with its own vertices, and the running length becomes their u coordinate.
 */
#include "foundation/geometry/BorderTool3d.h"

namespace korvun::engine {

using eng::Vector2;
using eng::Vector3;

MeshBuilder BorderTool3d::Generate(float inside, float outside, float slabHeight) const
{
    const size_t n = vertices.size();
    // Four vertices per edge for the band and four more for its two walls: 4 edges give 16, or 32
    // with a slab.
    MeshBuilder builder(static_cast<int>(n * (slabHeight != 0.0f ? 8 : 4)));
    auto vertex = [](Vector3 position, Vector2 uv) { return std::make_shared<Vertex>(position, uv); };
    const Vector3 lift { 0.0f, 0.0f, slabHeight };
    float length = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        // Adding n first keeps the unsigned index from wrapping: with n = 4, i = 0 gives 3, the
        // closing edge.
        const BorderVertex& previous = vertices[(i + n - 1) % n];
        const BorderVertex& current = vertices[i];
        const Vector3 p = previous.position();
        const Vector3 c = current.position();
        const float next_length = length + Vector3::Distance(c, p);

        const VertexRef previous_outer = vertex(p - previous.bisector * outside, { length, 0.0f });
        const VertexRef current_outer = vertex(c - current.bisector * outside, { next_length, 0.0f });
        const VertexRef current_inner = vertex(c + current.bisector * inside, { next_length, 1.0f });
        const VertexRef previous_inner = vertex(p + previous.bisector * inside, { length, 1.0f });
        builder.AddTriangle(previous_inner, current_inner, current_outer);
        builder.AddTriangle(current_outer, previous_outer, previous_inner);

        if (slabHeight != 0.0f) {
            // The walls share the band's edge vertices, so the shifted ones take the opposite v: 0
            // to 1 outside, 1 to 0 inside.
            const VertexRef current_outer_low = vertex(current_outer->position + lift, { next_length, 1.0f });
            const VertexRef previous_outer_low = vertex(previous_outer->position + lift, { length, 1.0f });
            builder.AddTriangle(current_outer, current_outer_low, previous_outer_low);
            builder.AddTriangle(previous_outer_low, previous_outer, current_outer);

            const VertexRef previous_inner_low = vertex(previous_inner->position + lift, { length, 0.0f });
            const VertexRef current_inner_low = vertex(current_inner->position + lift, { next_length, 0.0f });
            builder.AddTriangle(current_inner, previous_inner, previous_inner_low);
            builder.AddTriangle(previous_inner_low, current_inner_low, current_inner);
        }
        length = next_length;
    }
    return builder;
}

} // namespace korvun::engine
