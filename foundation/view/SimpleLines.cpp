/*
 * Turns lists of series into one mesh of quads, either thick lines or filled areas. Draw keeps
 * only the pointers and requests a rebuild, so the series must outlive that rebuild and any later
 * one until the list is replaced. Each BuildMesh calls BeginMesh first, because GetPoint scales by
 * the size it caches and AddQuad offsets by its corner. The quads collect in one MeshParts, which
 * Store hands to the mesh at the end.
 */
#include "foundation/view/SimpleLines.h"

#include "foundation/core/Log.h"
#include "foundation/core/Utils.h"
#include "foundation/view/Line.h"

#include "eng/core/Fields.h"
#include "eng/render/Material.h"
#include "eng/render/Mesh.h"
#include "eng/ui/UiRect.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>

namespace korvun::ui {

using korvun::engine::Log;

namespace {

/// The unit normal of the segment p -> q (to its left when walking from p), zero for a segment of no length.
eng::Vector2 SegmentNormal(eng::Vector2 p, eng::Vector2 q)
{
    // Walking from (0, 0) to (10, 0) gives (0, -10) here, which is scaled to (0, -1) below.
    const eng::Vector2 normal { q.y - p.y, p.x - q.x };
    const float length = std::sqrt(normal.x * normal.x + normal.y * normal.y);
    // Two equal points would divide by zero. A zero normal instead collapses both edges of the
    // segment onto its centre line.
    if (length <= 0.00001f) return { 0, 0 };
    return { normal.x / length, normal.y / length };
}

/// A series' colour as the graphic draws it: under the graphic's colour, tint and panel fades.
eng::Color Tinted(eng::Color colour, eng::Color tint)
{
    return { colour.r * tint.r, colour.g * tint.g, colour.b * tint.b, colour.a * tint.a };
}

} // namespace

void BaseLines::Draw(const std::vector<Line*>& series)
{
    lines = series;
    SetVerticesDirty();
}

eng::Vector2 BaseLines::GetPoint(const Line& series, size_t index) const
{
    // The series must not be empty and the index must be within it; both BuildMesh methods skip
    // series of fewer than two points before calling this.
    const size_t n = series.points.size();
    const eng::Vector2 last = series.points.back();
    const eng::Vector2 point = series.points[index];
    // In a rectangle of 200 by 100 whose series ends at x = 4, the point (1, 0.5) has fraction
    // 0.25 and lands at (50, 50).
    float fraction = last.x == 0.0f ? 0.0f : point.x / last.x;
    float y = point.y * height;
    // Values of a series with an empty range are not numbers: they lie on the bottom-left edges, not off
    // the mesh.
    if (std::isnan(fraction)) fraction = 0.0f;
    if (std::isnan(y)) y = 0.0f;
    float x = fraction * (width / static_cast<float>(n)) * static_cast<float>(n);
    // Passing the right or top edge clamps the point whatever clampLines says; the flag only
    // decides whether points left of or below the rectangle are pulled in as well. With a height
    // of 100, a y of 1.2 becomes 120 and is cut to 100.
    if (x > width || y > height || (clampLines && (x < 0 || y < 0))) {
        // std::clamp needs its lower bound not to exceed the upper, so a negative height is raised
        // to zero first.
        y = std::clamp(y, 0.0f, std::max(height, 0.0f));
        if (x < 0) return { 0, y };
        x = std::min(x, width);
    }
    if (x < 0) Log::Warning("Point has gone negative, send help!!");
    return { x, y };
}

void BaseLines::BeginMesh()
{
    if (eng::UiRect* rect = Rect()) {
        const eng::Rect r = rect->GetRect();
        width = r.width;
        height = r.height;
        corner1 = { r.x, r.y };
    } else {
        // Stale sizes from an earlier build must not survive a lost rectangle; with zeros,
        // GetPoint has no extent to spread the points over.
        width = height = 0.0f;
        corner1 = { 0, 0 };
    }
}

void BaseLines::AddQuad(
    MeshParts& parts, const eng::Vector2 (&corners)[4], eng::Color colour, const eng::Vector2 (&uv)[4]) const
{
    // Corner numbers are local to the quad and must be shifted past the vertices already stored:
    // the second quad starts at 4 and gets the indices 4, 5, 6, 4, 7, 5.
    const int32_t first = static_cast<int32_t>(parts.positions.size());
    for (size_t i = 0; i < 4; ++i) {
        parts.positions.push_back({ corners[i].x + corner1.x, corners[i].y + corner1.y, 0.0f });
        parts.uvs.push_back(uv[i]);
        parts.colors.push_back(colour);
    }
    // Both triangles share the edge between corners 0 and 1, so callers must pass two diagonally
    // opposite corners first, then the other two.
    for (const int32_t corner : { 0, 1, 2, 0, 3, 1 })
        parts.indices.push_back(first + corner);
}

void BaseLines::Store(eng::Mesh& mesh, MeshParts&& parts)
{
    // The lists are moved out, so the parts are spent afterwards and must not be added to again.
    mesh.SetVertices(std::move(parts.positions));
    mesh.SetUVs(0, std::move(parts.uvs));
    mesh.SetColors(std::move(parts.colors));
    mesh.SetTriangles(std::move(parts.indices));
}

void BaseLines::Reflect(eng::Fields& f)
{
    Graphic::Reflect(f);
    f.Add("clampLines", clampLines);
}

void SimpleLines::BuildMesh(eng::Mesh& mesh)
{
    BeginMesh();
    MeshParts parts;
    const eng::Color tint = VertexColor();
    constexpr eng::Vector2 kNoUv[4] {};
    for (const Line* series : lines) {
        if (series == nullptr || series->points.size() < 2) continue;
        const size_t n = series->points.size();
        const float t = series->thickness;
        const eng::Color colour = Tinted(series->lineColor, tint);
        // These hold the mitred corners where one segment's quad ended, so that the next starts on
        // exactly the same two points. They are declared per series, which keeps one series from
        // joining onto another.
        std::optional<eng::Vector2> carried_a;
        std::optional<eng::Vector2> carried_b;
        for (size_t k = 1; k < n; ++k) {
            const eng::Vector2 p = GetPoint(*series, k - 1);
            const eng::Vector2 q = GetPoint(*series, k);
            const eng::Vector2 normal = SegmentNormal(p, q);
            const eng::Vector2 a = carried_a.value_or(p + normal * t);
            const eng::Vector2 b = carried_b.value_or(p - normal * t);
            eng::Vector2 end_a = q + normal * t;
            eng::Vector2 end_b = q - normal * t;
            // Cleared once read, as a mitre serves only the segment directly after it. Without
            // this, a later segment after a square joint would start from an old corner.
            carried_a.reset();
            carried_b.reset();
            // The joint into the last segment keeps square ends: the last point stays where it is.
            if (k + 1 < n - 1) {
                const eng::Vector2 r = GetPoint(*series, k + 1);
                const eng::Vector2 next = SegmentNormal(q, r);
                // Each outer edge of this segment is crossed with the same side's edge of the next
                // one. With five points the joints at points 1 and 2 are mitred and the one at
                // point 3 is square; with three points none is mitred.
                const std::optional<eng::Vector2> mitre_a
                    = korvun::Utils::LineIntersectionPoint(p + normal * t, q + normal * t, q + next * t, r + next * t);
                const std::optional<eng::Vector2> mitre_b
                    = korvun::Utils::LineIntersectionPoint(p - normal * t, q - normal * t, q - next * t, r - next * t);
                // Both sides must have a crossing. If either lacks one, both keep their square
                // ends and the next segment starts from its own normal.
                if (mitre_a && mitre_b) {
                    end_a = *mitre_a;
                    end_b = *mitre_b;
                    carried_a = end_a;
                    carried_b = end_b;
                }
            }
            AddQuad(parts, { a, end_b, b, end_a }, colour, kNoUv);
        }
    }
    Store(mesh, std::move(parts));
}

void SimpleLinesFill::SetGradientDirection(float direction)
{
    // The private copy made in OnCreated has to be in place first; before that, this would write
    // to the material shared with other users.
    if (material) material->SetFloat("_Direction", direction);
    SetVerticesDirty();
}

void SimpleLinesFill::OnCreated()
{
    if (material) material = std::make_shared<eng::Material>(*material);
}

void SimpleLinesFill::BuildMesh(eng::Mesh& mesh)
{
    BeginMesh();
    MeshParts parts;
    const eng::Color tint = VertexColor();
    // A rectangle of no size would make the texture coordinates divide by zero, so 1 stands in for
    // a zero side.
    const float safe_width = width == 0.0f ? 1.0f : width;
    const float safe_height = height == 0.0f ? 1.0f : height;
    const Line* previous = nullptr;
    for (const Line* series : lines) {
        const Line* below = previous;
        // Remembered before the skip below, so a series that is not filled still serves as the
        // base of the next. A null entry leaves the next series without a base, and it fills down
        // to the bottom.
        previous = series;
        if (series == nullptr || !series->fill || series->points.size() < 2) continue;
        const bool on_previous = stack && below != nullptr;
        const size_t n = series->points.size();
        const eng::Color colour = Tinted(series->fillColor, tint);
        for (size_t k = 1; k < n; ++k) {
            const eng::Vector2 p = GetPoint(*series, k - 1);
            const eng::Vector2 q = GetPoint(*series, k);
            eng::Vector2 p0 { p.x, 0 };
            eng::Vector2 q0 { q.x, 0 };
            // A shorter series below leaves the rest of this one filled down to the bottom.
            if (on_previous && k < below->points.size()) {
                // Points are paired by index, not by x. Over a series of three points, a series of
                // five rests on it for two segments and on the bottom edge for the other two.
                p0 = GetPoint(*below, k - 1);
                q0 = GetPoint(*below, k);
            }
            // The order puts the diagonal p0 to q first, as AddQuad requires.
            const eng::Vector2 corners[4] { p0, q, p, q0 };
            eng::Vector2 uv[4];
            for (size_t i = 0; i < 4; ++i) {
                const eng::Vector2 at = corners[i] + corner1;
                uv[i] = i < 2 ? eng::Vector2 { at.x / safe_height, at.y / safe_width }
                              : eng::Vector2 { at.x / safe_height, at.y / safe_height };
            }
            AddQuad(parts, corners, colour, uv);
        }
    }
    Store(mesh, std::move(parts));
}

void SimpleLinesFill::Reflect(eng::Fields& f)
{
    BaseLines::Reflect(f);
    f.Add("stack", stack);
}

} // namespace korvun::ui
