/*
 * Turns a graphic's rectangle, colours and material into draw items, keeping its mesh cached
 * between draws. AppendDrawItems works out the panel groups' alpha and the world matrix and hands
 * them to AddDrawItems, which gets the mesh from MeshFor and fills in the item. MeshFor compares
 * the current layout version and vertex colour with those of the last build, among other checks,
 * and calls Rebuild on a difference; Rebuild runs the virtual BuildMesh. The group alpha is state
 * shared between these steps: MeshFor stores it and VertexColor reads it.
 */
#include "eng/ui/Graphic.h"

#include "eng/core/Entity.h"
#include "eng/core/ExactComponent.h"
#include "eng/core/Fields.h"
#include "eng/render/DrawList.h"
#include "eng/render/Material.h"
#include "eng/render/Mesh.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/UiRect.h"

namespace eng {

// The cached mesh and its bookkeeping are not copied: the new object starts with the dirty flag
// set and builds a mesh of its own on first use.
Graphic::Graphic(const Graphic& other)
    : Script(other)
    , color(other.color)
    , raycastTarget(other.raycastTarget)
    , material(other.material)
    , m_tint(other.m_tint)
{
}

Graphic& Graphic::operator=(const Graphic& other)
{
    if (this == &other) return *this;
    Script::operator=(other);
    color = other.color;
    raycastTarget = other.raycastTarget;
    material = other.material;
    m_tint = other.m_tint;
    // The mesh still held here was built from the old values, so the flag forces a new one.
    m_vertices_dirty = true;
    return *this;
}

Graphic::~Graphic() = default;

bool Graphic::HitTest(Vector2) const
{
    return true;
}

UiRect* Graphic::Rect() const
{
    return FindExact<UiRect>(GetEntity());
}

Canvas* Graphic::GetCanvas() const
{
    return FindExactInParents<Canvas>(GetEntity());
}

Color Graphic::VertexColor() const
{
    // Group alpha scales only the alpha: 0.8 in color, 0.5 in the tint and 0.5 from the groups
    // give 0.2.
    return { color.r * m_tint.r, color.g * m_tint.g, color.b * m_tint.b, color.a * m_tint.a * m_group_alpha };
}

std::shared_ptr<const Mesh> Graphic::GetMesh()
{
    return MeshFor(PanelGroup::Resolve(GetEntity()).alpha);
}

std::shared_ptr<const Mesh> Graphic::MeshFor(float group_alpha)
{
    // Stored first because VertexColor multiplies by it, both for the comparison below and during
    // BuildMesh.
    m_group_alpha = group_alpha;
    UiRect* rect = Rect();
    uint64_t layout = rect ? rect->LayoutVersion() : 0;
    Color vertex_color = VertexColor();
    if (!m_mesh || m_vertices_dirty || layout != m_built_layout || !(vertex_color == m_built_color) || NeedsRebuild())
        Rebuild();
    return m_mesh;
}

void Graphic::Rebuild()
{
    auto mesh = std::make_shared<Mesh>();
    mesh->name = GetEntity().name;
    BuildMesh(*mesh);
    m_mesh = std::move(mesh);
    UiRect* rect = Rect();
    m_built_layout = rect ? rect->LayoutVersion() : 0;
    m_built_color = VertexColor();
    m_vertices_dirty = false;
}

void Graphic::BuildMesh(Mesh& mesh)
{
    UiRect* rect = Rect();
    // Without a rectangle the mesh stays empty, and AddDrawItems then adds no item for it.
    if (!rect) return;
    std::vector<Vector3> positions;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::vector<int32_t> indices;
    eng::Rect r = rect->GetRect();
    AddQuad(positions, uvs, colors, indices, { r.xMin(), r.yMin() }, { r.xMax(), r.yMax() }, { 0, 0 }, { 1, 1 },
        VertexColor());
    mesh.SetVertices(std::move(positions));
    mesh.SetUVs(0, std::move(uvs));
    mesh.SetColors(std::move(colors));
    mesh.SetTriangles(std::move(indices));
}

void Graphic::AddQuad(std::vector<Vector3>& positions, std::vector<Vector2>& uvs, std::vector<Color>& colors,
    std::vector<int32_t>& indices, Vector2 min, Vector2 max, Vector2 uv_min, Vector2 uv_max, Color colour)
{
    // With four vertices already present start is 4, and the quad's indices become 4, 7, 6, 4, 6,
    // 5.
    auto start = static_cast<int32_t>(positions.size());
    positions.push_back({ min.x, min.y, 0.0f });
    positions.push_back({ min.x, max.y, 0.0f });
    positions.push_back({ max.x, max.y, 0.0f });
    positions.push_back({ max.x, min.y, 0.0f });
    uvs.push_back({ uv_min.x, uv_min.y });
    uvs.push_back({ uv_min.x, uv_max.y });
    uvs.push_back({ uv_max.x, uv_max.y });
    uvs.push_back({ uv_max.x, uv_min.y });
    for (int i = 0; i < 4; ++i)
        colors.push_back(colour);
    for (int32_t offset : { 0, 3, 2, 0, 2, 1 }) // counter-clockwise
        indices.push_back(start + offset);
}

void Graphic::PrepareItem(DrawItem& item, const GraphicDrawState& state) const
{
    item.source = DrawSource::Overlay;
    item.renderer = GetObjectId();
    item.entity = GetEntity().GetObjectId();
    item.world = state.world;
    item.material = material;
}

void Graphic::AppendDrawItems(std::vector<DrawItem>& items)
{
    AddDrawItems(items, { PanelGroup::Resolve(GetEntity()).alpha, GetTransform().LocalToWorldMatrix() });
}

void Graphic::AddDrawItems(std::vector<DrawItem>& items, const GraphicDrawState& state)
{
    std::shared_ptr<const Mesh> mesh = MeshFor(state.groupAlpha);
    if (!mesh || mesh->VertexCount() == 0) return;
    DrawItem item;
    PrepareItem(item, state);
    item.mesh = std::move(mesh);
    item.main_texture = MainTexture();
    items.push_back(std::move(item));
}

void Graphic::Reflect(Fields& fields)
{
    fields.Add("color", color);
    fields.Add("raycastTarget", raycastTarget);
    fields.Add("material", material);
}

} // namespace eng
