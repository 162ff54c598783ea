/*
 * Builds the frame bars and the tick or grid quads of a graph as one mesh in a single colour. Draw
 * fixes the shift from the current settings and requests a rebuild; BuildMesh then adds that shift
 * to every corner, so frame and ticks move together. A change to offset or thickness therefore
 * needs Draw, not just a rebuild, to move the mesh.
 */
#include "foundation/view/SimpleLinesAxis.h"

#include "eng/core/Fields.h"
#include "eng/render/Mesh.h"
#include "eng/ui/UiRect.h"

#include <utility>
#include <vector>

namespace korvun::ui {

void SimpleLinesAxis::Draw()
{
    // The shift goes into the mesh rather than the transform, which the layout owns.
    m_shift = offset ? eng::Vector2 { -thickness, -thickness } : eng::Vector2 { 0, 0 };
    SetVerticesDirty();
}

void SimpleLinesAxis::BuildMesh(eng::Mesh& mesh)
{
    std::vector<eng::Vector3> positions;
    std::vector<eng::Vector2> uvs;
    std::vector<eng::Color> colors;
    std::vector<int32_t> indices;
    const eng::Color colour = VertexColor();
    // Four corners and the two triangles (0, a, b), (0, c, d) counted from the quad's first vertex.
    auto quad = [&](const eng::Vector2(&corners)[4], const int32_t(&triangles)[6]) {
        // Indices are counted from this quad's first vertex, so it must be read before the corners
        // are appended.
        const int32_t first = static_cast<int32_t>(positions.size());
        for (const eng::Vector2 corner : corners) {
            positions.push_back({ corner.x + m_shift.x, corner.y + m_shift.y, 0.0f });
            uvs.push_back({ 0, 0 });
            colors.push_back(colour);
        }
        for (const int32_t corner : triangles)
            indices.push_back(first + corner);
    };
    if (eng::UiRect* rect = Rect()) {
        const eng::Rect r = rect->GetRect();
        const float w = r.width;
        const float h = r.height;
        const float t = thickness;
        const float x0 = r.x;
        const float y0 = r.y;
        if (encase) {
            // The side bars start where the bottom bar ends, so the corners are not covered twice.
            // For a 100 by 50 rectangle at (0, 0) and thickness 2, the bottom bar fills y 0 to 2
            // and the sides y 2 to 52, one thickness above the rectangle.
            quad({ { x0, y0 }, { x0 + w, y0 }, { x0, y0 + t }, { x0 + w, y0 + t } }, { 0, 2, 1, 2, 3, 1 });
            quad({ { x0 + t, y0 + t }, { x0 + t, y0 + h + t }, { x0, y0 + t }, { x0, y0 + h + t } },
                { 0, 2, 1, 2, 3, 1 });
            quad({ { x0 + w, y0 + t }, { x0 + w, y0 + h + t }, { x0 + w - t, y0 + t }, { x0 + w - t, y0 + h + t } },
                { 0, 2, 1, 2, 3, 1 });
        }
        if (xAxis && xTicks > 1) {
            // A negative depth turns the tick round: y0 - depth becomes y0 + h, so the line
            // crosses the whole rectangle upwards instead of hanging below it.
            const float depth = graphPaper ? -h : xDepth;
            const float half = t * 0.5f;
            for (int32_t i = 1; i < xTicks; ++i) {
                const float along = w * static_cast<float>(i) / static_cast<float>(xTicks);
                // Ticks are centred two thicknesses right of their division. With a width of 100,
                // ten divisions and thickness 1, the first is centred at x0 + 12 and spans 11.5 to
                // 12.5.
                const float centre = x0 + (along + t + t);
                quad({ { centre - half, y0 - depth }, { centre + half, y0 }, { centre - half, y0 },
                         { centre + half, y0 - depth } },
                    { 0, 1, 2, 0, 3, 1 });
            }
        }
        if (yAxis && yTicks > 0) {
            // Ten divisions give nine lines, or ten with the frame. The tenth lies from y0 + h to
            // y0 + h + t, level with the top ends of the side bars, and in graph-paper mode closes
            // the frame.
            const int32_t lines = yTicks - 1 + (encase ? 1 : 0);
            const float depth = graphPaper ? -w : yDepth;
            for (int32_t i = 1; i <= lines; ++i) {
                const float up = h * static_cast<float>(i) / static_cast<float>(yTicks);
                const float bottom = y0 + up;
                // Unlike the x ticks, a y tick is not centred: it grows upwards from its division
                // by one thickness.
                const float top = y0 + (up + t);
                quad(
                    { { x0, bottom }, { x0 - depth, top }, { x0 - depth, bottom }, { x0, top } }, { 0, 1, 2, 0, 3, 1 });
            }
        }
    }
    mesh.SetVertices(std::move(positions));
    mesh.SetUVs(0, std::move(uvs));
    mesh.SetColors(std::move(colors));
    mesh.SetTriangles(std::move(indices));
}

void SimpleLinesAxis::Reflect(eng::Fields& f)
{
    Graphic::Reflect(f);
    f.Add("thickness", thickness);
    f.Add("xDepth", xDepth);
    f.Add("yDepth", yDepth);
    f.Add("xTicks", xTicks);
    f.Add("yTicks", yTicks);
    f.Add("xAxis", xAxis);
    f.Add("yAxis", yAxis);
    f.Add("encase", encase);
    f.Add("graphPaper", graphPaper);
    f.Add("offset", offset);
}

} // namespace korvun::ui
