/*
 * Turns a list of points into a flat ribbon mesh, two vertices per point and two triangles per
 * segment. The ribbon is widened in the x-y plane, while width, colour and the u coordinate follow
 * the distance travelled along the line. The mesh is kept with the inputs it was made from and
 * built again only when one of them differs.
 */
#include "eng/render/LineRenderer.h"

#include "eng/core/Fields.h"

#include "eng/render/DrawList.h"
#include "eng/render/Mesh.h"

#include <cmath>

namespace eng {

namespace {
/// The unit normal of a segment in the x-y plane; zero for a segment with no length there.
Vector2 SegmentNormal(Vector3 from, Vector3 to)
{
    Vector2 direction { to.x - from.x, to.y - from.y };
    float length = direction.Magnitude();
    if (length < 1e-6f) return {};
    // The direction turned a quarter to the left: a segment of (3, 4) has length 5 and normal
    // (-0.8, 0.6).
    return { -direction.y / length, direction.x / length };
}
} // namespace

void LineRenderer::SetPosition(int index, Vector3 position)
{
    if (index >= 0 && index < PositionCount()) m_positions[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const
{
    return index >= 0 && index < PositionCount() ? m_positions[static_cast<size_t>(index)] : Vector3 {};
}

DrawSource LineRenderer::Source() const
{
    return DrawSource::Line;
}

std::shared_ptr<const Mesh> LineRenderer::DrawMesh() const
{
    if (m_positions.size() < 2) return nullptr;
    RibbonKey key { m_positions, loop, startWidth, endWidth, startColor, endColor };
    if (m_ribbon && key == m_ribbon_key) return m_ribbon;
    std::vector<Vector3> points = m_positions;
    // The first point is repeated to close the ring, so 3 points become 4. The copy gets vertices
    // of its own because t is 0 at the start and 1 at the end.
    if (loop) points.push_back(points.front());
    size_t count = points.size();

    std::vector<float> along;
    along.reserve(count);
    float length_so_far = 0.0f;
    for (size_t i = 0; i < count; ++i) {
        if (i > 0) length_so_far += Vector3::Distance(points[i - 1], points[i]);
        along.push_back(length_so_far);
    }
    // When all points coincide the length is 0; dividing by 1 instead keeps t at 0.
    float total = length_so_far > 0.0f ? length_so_far : 1.0f;

    std::vector<Vector3> vertices;
    std::vector<Color> colours;
    std::vector<Vector2> uvs;
    vertices.reserve(count * 2);
    for (size_t i = 0; i < count; ++i) {
        // Joints take the mean of the neighbouring segments' normals; a closed loop wraps at its ends.
        Vector2 before = i > 0 ? SegmentNormal(points[i - 1], points[i])
                               : (loop ? SegmentNormal(points[count - 2], points[0]) : Vector2 {});
        // At an open end one of the two normals stays zero, so the sum is simply that of the
        // single segment there.
        Vector2 after = i + 1 < count ? SegmentNormal(points[i], points[i + 1])
                                      : (loop ? SegmentNormal(points[0], points[1]) : Vector2 {});
        Vector2 normal = before + after;
        float length = normal.Magnitude();
        // Normals cancel where the line doubles straight back; the outgoing segment's normal is
        // then used. If both are zero the offset is zero and the two vertices meet.
        normal = length > 1e-6f ? normal / length : (after.Magnitude() > 0.0f ? after : before);
        float t = along[i] / total;
        // Half the width goes to each side: widths 1 to 3 at t 0.5 give 2, so 1 either way.
        float half = (startWidth + (endWidth - startWidth) * t) * 0.5f;
        Vector3 offset { normal.x * half, normal.y * half, 0.0f };
        vertices.push_back(points[i] + offset);
        vertices.push_back(points[i] - offset);
        Color colour = Color::Lerp(startColor, endColor, t);
        colours.push_back(colour);
        colours.push_back(colour);
        uvs.push_back({ t, 1.0f });
        uvs.push_back({ t, 0.0f });
    }
    std::vector<int32_t> triangles;
    for (int32_t i = 0; i + 1 < static_cast<int32_t>(count); ++i) {
        int32_t a = i * 2;
        // Even vertices lie on the left edge, odd ones on the right. Segment 1 starts at a = 2 and
        // gives 2, 3, 4 and 3, 5, 4, both wound the same way.
        triangles.insert(triangles.end(), { a, a + 1, a + 2, a + 1, a + 3, a + 2 });
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(std::move(vertices));
    mesh->SetColors(std::move(colours));
    mesh->SetUVs(0, std::move(uvs));
    mesh->SetTriangles(std::move(triangles));
    m_ribbon = std::move(mesh);
    m_ribbon_key = std::move(key);
    return m_ribbon;
}

void LineRenderer::Reflect(Fields& fields)
{
    Renderer::Reflect(fields);
    fields.Add("useWorldSpace", useWorldSpace);
    fields.Add("loop", loop);
    fields.Add("startWidth", startWidth).Min(0);
    fields.Add("endWidth", endWidth).Min(0);
    fields.Add("startColor", startColor);
    fields.Add("endColor", endColor);
    fields.Add("positions", m_positions);
}

} // namespace eng
