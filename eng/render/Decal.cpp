/*
 * Draws pictures as flat quads and gathers meshes into one. A decal supplies the material and the
 * texture region; the projector on the same entity supplies the quad and reads the region back
 * from the decal. Each looks the other up through the entity at every call, so neither keeps a
 * pointer to the other. The collector works apart from them: meshes are added with their matrices,
 * then converted into a single mesh.
 */
#include "eng/render/Decal.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scenes.h"
#include "eng/core/Transform.h"
#include "eng/render/DrawList.h"
#include "eng/render/Material.h"
#include "eng/render/Mesh.h"

namespace eng {

// ---- Decal ----

void Decal::SetAtlas(std::shared_ptr<DecalAtlas> decal_atlas)
{
    textureSource = DecalTextureSource::Atlas;
    atlas = std::move(decal_atlas);
    UseSourceMaterial();
}

void Decal::SetMaterial(std::shared_ptr<Material> own_material)
{
    textureSource = DecalTextureSource::Material;
    material = std::move(own_material);
    UseSourceMaterial();
}

std::shared_ptr<Material> Decal::SourceMaterial() const
{
    if (textureSource == DecalTextureSource::Material) return material;
    return atlas ? atlas->material : nullptr;
}

// Hands the current source's material to the renderer base. It has to run after the source, atlas
// or material changes, as the setters and the reflected writes do.
void Decal::UseSourceMaterial()
{
    SetSharedMaterial(SourceMaterial());
}

DecalProjector* Decal::Projector() const
{
    return GetEntity().Get<DecalProjector>();
}

const Matrix4x4& Decal::LocalToWorld() const
{
    return GetTransform().LocalToWorldMatrix();
}

DrawSource Decal::Source() const
{
    return DrawSource::Mesh;
}

std::shared_ptr<const Mesh> Decal::DrawMesh() const
{
    const DecalProjector* projector = Projector();
    return projector ? projector->GetMesh() : nullptr;
}

void Decal::Reflect(Fields& fields)
{
    Renderer::Reflect(fields);
    // Each write picks the material again, so the outcome is the same whichever of the three
    // fields is written last.
    fields.Add("textureSource", textureSource).OnWrite([this] { UseSourceMaterial(); });
    fields.Add("atlas", atlas).OnWrite([this] { UseSourceMaterial(); });
    fields.Add("material", material).OnWrite([this] { UseSourceMaterial(); });
    fields.Add("uvRect", uvRect);
}

// ---- DecalProjector ----

std::shared_ptr<const Mesh> DecalProjector::GetMesh() const
{
    const Decal* decal = GetEntity().Get<Decal>();
    Rect uv = decal ? decal->uvRect : Rect { 0.0f, 0.0f, 1.0f, 1.0f };
    // The region belongs to the decal, which sends no notice of a change, so the values the quad
    // was made from are compared on each call.
    if (m_mesh && m_made_size == size && m_made_uv == uv) return m_mesh;
    float half_x = size.x * 0.5f;
    float half_y = size.y * 0.5f;
    // A new mesh replaces the old one instead of changing it, so draw items still sharing the old
    // quad keep it intact. A size of 2 by 1 gives corners at x -1 and 1, y -0.5 and 0.5.
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(
        { { -half_x, -half_y, 0.0f }, { half_x, -half_y, 0.0f }, { half_x, half_y, 0.0f }, { -half_x, half_y, 0.0f } });
    mesh->SetUVs(0,
        { { uv.x, uv.y }, { uv.x + uv.width, uv.y }, { uv.x + uv.width, uv.y + uv.height },
            { uv.x, uv.y + uv.height } });
    mesh->SetColors({ Color::White(), Color::White(), Color::White(), Color::White() });
    mesh->SetTriangles({ 0, 1, 2, 0, 2, 3 });
    m_mesh = std::move(mesh);
    m_made_size = size;
    m_made_uv = uv;
    return m_mesh;
}

void DecalProjector::Reflect(Fields& fields)
{
    fields.Add("size", size);
}

// ---- DecalRoot ----

Entity& DecalRoot::Shared()
{
    Scenes& scenes = Engine::Current().GetScenes();
    if (DecalRoot* root = scenes.FindOfType<DecalRoot>()) return root->GetEntity();
    Entity& made = scenes.ActiveScene().CreateEntity("Decals Root");
    // The marker lets the next call find this entity instead of making a second root.
    made.Add<DecalRoot>();
    return made;
}

// ---- DynamicDecalMesh ----

DynamicDecalMesh& DynamicDecalMesh::Create(Entity& root)
{
    Entity& made = CreateEntity("Dynamic Decal Mesh", &root.GetTransform());
    return made.Add<DynamicDecalMesh>();
}

void DynamicDecalMesh::Add(const Mesh& mesh, const Matrix4x4& local_to_world, const Matrix4x4& world_to_target)
{
    Matrix4x4 to_target = world_to_target * local_to_world;
    // Taken before appending: with 4 vertices already held, the added mesh's index 2 becomes 6.
    auto first = static_cast<int32_t>(m_vertices.size());
    const std::vector<Vector3>& vertices = mesh.Vertices();
    const std::vector<Vector2>& uvs = mesh.UVs(0);
    const std::vector<Color>& colors = mesh.Colors();
    for (size_t i = 0; i < vertices.size(); ++i) {
        m_vertices.push_back(to_target.MultiplyPoint3x4(vertices[i]));
        // Missing UVs and colours are filled in, so the three lists keep one entry per vertex.
        m_uvs.push_back(i < uvs.size() ? uvs[i] : Vector2 {});
        m_colors.push_back(i < colors.size() ? colors[i] : Color::White());
    }
    for (int32_t index : mesh.AllTriangles())
        m_triangles.push_back(first + index);
}

std::shared_ptr<Mesh> DynamicDecalMesh::ConvertToMesh() const
{
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(m_vertices);
    mesh->SetUVs(0, m_uvs);
    mesh->SetColors(m_colors);
    mesh->SetTriangles(m_triangles);
    mesh->RecalculateBounds();
    return mesh;
}

} // namespace eng
