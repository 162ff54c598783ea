/*
 * Draws one quad per number, side by side across the rectangle, with height and colour both taken
 * from the value. SetNumbers only stores the list and marks the mesh stale; BuildMesh later reads
 * the list, the range and the colours together.
 */
#include "foundation/view/SimpleBars.h"

#include "eng/core/Fields.h"
#include "eng/render/Mesh.h"
#include "eng/ui/UiRect.h"

#include <utility>

namespace korvun::engine {

void SimpleBars::SetNumbers(std::vector<float> values)
{
    m_numbers = std::move(values);
    SetVerticesDirty();
}

eng::Color SimpleBars::ColorOf(float value) const
{
    // The tests run from low to high and include their limits: 30 is low, 55 medium, 55.5 high.
    // NaN fails both comparisons and so gets the high colour.
    if (value <= kLowAt) return barColorLow;
    if (value <= kMediumAt) return barColorMed;
    return barColorHigh;
}

void SimpleBars::BuildMesh(eng::Mesh& mesh)
{
    eng::UiRect* rect = Rect();
    std::vector<eng::Vector3> positions;
    std::vector<eng::Vector2> uvs;
    std::vector<eng::Color> colors;
    std::vector<int32_t> indices;
    if (rect != nullptr && !m_numbers.empty()) {
        const eng::Rect r = rect->GetRect();
        const float bar_width = r.width / static_cast<float>(m_numbers.size());
        for (size_t i = 0; i < m_numbers.size(); ++i) {
            const float value = m_numbers[i];
            const float x0 = r.x + static_cast<float>(i) * bar_width;
            // With the default range of 1 to 65, a value of 33 gives half the height. Nothing is
            // clamped: 97 reaches one and a half times the height, and 0 dips below the bottom
            // edge.
            const float height = r.height * (value - min) / (max - min);
            // Corners (x0, y0), (x0, y1), (x1, y1), (x1, y0): the quad helper's order and winding.
            AddQuad(positions, uvs, colors, indices, { x0, r.y }, { x0 + bar_width, r.y + height }, { 0, 0 }, { 1, 1 },
                ColorOf(value));
        }
    }
    mesh.SetVertices(std::move(positions));
    mesh.SetUVs(0, std::move(uvs));
    mesh.SetColors(std::move(colors));
    mesh.SetTriangles(std::move(indices));
}

void SimpleBars::Reflect(eng::Fields& f)
{
    Graphic::Reflect(f);
    f.Add("numbers", m_numbers);
    f.Add("baseline", baseline);
    f.Add("barColorHigh", barColorHigh);
    f.Add("barColorMed", barColorMed);
    f.Add("barColorLow", barColorLow);
    f.Add("min", min);
    f.Add("max", max);
}

} // namespace korvun::engine
