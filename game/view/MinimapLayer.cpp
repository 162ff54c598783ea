/*
 * Joins the bundles in renderData into one mesh. Init makes empty slots, Add fills them in order
 * and then appends, and each change marks the vertices dirty so that BuildMesh runs later.
 * BuildMesh asks the profile for colours, shifts the bundles onto the layer's rectangle and
 * renumbers their triangles.
 */
#include "game/view/MinimapLayer.h"

#include "game/view/MinimapGraphic.h"
#include "game/view/ShadingProfile.h"

#include "foundation/core/Log.h"

#include "eng/core/Fields.h"
#include "eng/render/Mesh.h"
#include "eng/ui/UiRect.h"

#include <optional>

namespace korvun::game {

// Gives the bundle its own vertices, all in one colour; where the mesh has fewer uvs than
// vertices, the rest are zero.
MinimapBundle MinimapBundle::FromMesh(const korvun::engine::MutableMesh& mesh, ZoneController* zone, eng::Color colour)
{
    MinimapBundle bundle { zone, std::make_shared<std::vector<MinimapVertex>>(), mesh.triangles };
    bundle.verts->reserve(mesh.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i)
        bundle.verts->push_back({ mesh.vertices[i], colour, i < mesh.uv1.size() ? mesh.uv1[i] : eng::Vector2 {},
            i < mesh.uv2.size() ? mesh.uv2[i] : eng::Vector2 {} });
    return bundle;
}

MinimapLayer::MinimapLayer()
{
    // The minimap itself takes the pointer for its zones.
    raycastTarget = false;
}

void MinimapLayer::Init(size_t size)
{
    renderData.assign(size, MinimapBundle {});
    m_count = 0;
    SetVerticesDirty();
}

void MinimapLayer::Clear()
{
    renderData.clear();
    m_count = 0;
    SetVerticesDirty();
}

void MinimapLayer::Add(MinimapBundle bundle)
{
    // After Init(2) the first two bundles fill slots 0 and 1 and a third is appended, with m_count
    // then 3.
    if (m_count < renderData.size())
        renderData[m_count] = std::move(bundle);
    else
        renderData.push_back(std::move(bundle));
    ++m_count;
    SetVerticesDirty();
}

void MinimapLayer::BuildMesh(eng::Mesh& mesh)
{
    mesh.Clear();
    if (renderData.empty()) return;
    // The profile colours the bundles that belong to a zone, all at once as some profiles scale by the
    // largest; a bundle of no zone keeps its own colour.
    std::vector<std::optional<eng::Color>> colours(renderData.size());
    if (shadingProfile != nullptr) {
        std::vector<ZoneController*> zones;
        std::vector<size_t> slots;
        for (size_t i = 0; i < renderData.size(); ++i)
            if (renderData[i].zone != nullptr) {
                zones.push_back(renderData[i].zone);
                slots.push_back(i);
            }
        // Bundles of a zone at 0 and 2 give slots { 0, 2 }, so the second colour goes to bundle 2.
        // If the profile returns too few colours, the remaining bundles keep their own.
        const std::vector<eng::Color> shaded = shadingProfile->Shading(zones);
        for (size_t k = 0; k < slots.size() && k < shaded.size(); ++k)
            colours[slots[k]] = shaded[k];
    }
    // The bundles are in the minimap's space; a layer whose rectangle lies elsewhere over it is moved to match.
    eng::Vector3 offset {};
    const eng::UiRect* own = Rect();
    const MinimapGraphic* owner = minimap.Get();
    const eng::UiRect* theirs = owner != nullptr ? owner->Rect() : nullptr;
    if (own != nullptr && theirs != nullptr) {
        const eng::Vector2 shift = own->GetRect().Center() - theirs->GetRect().Center();
        offset = { shift.x, shift.y, 0.0f };
    }
    const eng::Color tint = VertexColor();
    std::vector<eng::Vector3> positions;
    std::vector<eng::Color> tints;
    std::vector<eng::Vector2> uv0;
    std::vector<eng::Vector2> uv1;
    std::vector<int32_t> indices;
    for (size_t i = 0; i < renderData.size(); ++i) {
        MinimapBundle& bundle = renderData[i];
        if (bundle.verts == nullptr) {
            if (!m_told_missing) korvun::engine::Log::Once("MinimapBundle is null, or has null vertices.");
            m_told_missing = true;
            continue;
        }
        // Each bundle's indices start from zero, so they are moved past the vertices already
        // gathered: after a bundle of 4 vertices, index 2 becomes 6.
        const auto base = static_cast<int32_t>(positions.size());
        for (MinimapVertex& vertex : *bundle.verts) {
            // The profile's colour is written into the bundle itself, whose vertices other layers
            // may share; tint and alpha go only into the mesh, so they do not build up from one
            // fill to the next.
            if (colours[i]) vertex.colour = *colours[i];
            const eng::Color c = vertex.colour;
            positions.push_back(vertex.position + offset);
            tints.push_back(
                eng::Color32::From({ c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * alpha }).ToColor());
            uv0.push_back(vertex.uv0);
            uv1.push_back(vertex.uv1);
        }
        for (const int32_t index : bundle.tris)
            indices.push_back(base + index);
    }
    mesh.SetVertices(std::move(positions));
    mesh.SetColors(std::move(tints));
    mesh.SetUVs(0, std::move(uv0));
    mesh.SetUVs(1, std::move(uv1));
    mesh.SetTriangles(std::move(indices));
}

void MinimapLayer::Reflect(eng::Fields& f)
{
    Graphic::Reflect(f);
    f.Add("alpha", alpha);
}

} // namespace korvun::game
