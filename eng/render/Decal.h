#pragma once

#include "eng/core/AssetInfo.h"
#include "eng/core/Component.h"
#include "eng/core/ComponentType.h"
#include "eng/core/Fields.h"
#include "eng/core/Math.h"
#include "eng/render/Renderer.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

class DecalProjector;
class Entity;
class Material;
class Mesh;

/// Where a decal's picture comes from: a region of a shared atlas, or a material of its own.
enum class DecalTextureSource { Atlas, Material };
ENG_ENUM(DecalTextureSource, "DecalTextureSource", { "Atlas", 0 }, { "Material", 1 })

/// Many decals' pictures on one texture, drawn with one material: decals of one atlas can be combined into one
/// mesh and one draw. Files: data/<path>.json { "material": "materials/decals/Ground" }; the atlas is named by the
/// path's last part.
struct DecalAtlas {
    std::string name;
    std::shared_ptr<Material> material;
};
ENG_ASSET(DecalAtlas, "DecalAtlas")

/// A picture laid on the ground: its projector on the same object makes the mesh, this draws it with the atlas's
/// material (atlas source) or its own.
class Decal final : public Renderer {
    ENG_COMPONENT(Decal)

public:
    DecalTextureSource textureSource = DecalTextureSource::Atlas;
    std::shared_ptr<DecalAtlas> atlas;
    std::shared_ptr<Material> material; ///< Used with the Material source.
    Rect uvRect { 0.0f, 0.0f, 1.0f, 1.0f }; ///< The decal's region of its texture, in texture coordinates.

    /// Sets the source and draws with its material from now on.
    void SetAtlas(std::shared_ptr<DecalAtlas> decal_atlas);
    void SetMaterial(std::shared_ptr<Material> own_material);
    /// The material the source gives (null without one).
    std::shared_ptr<Material> SourceMaterial() const;
    /// The projector on the decal's object; null without one.
    DecalProjector* Projector() const;
    const Matrix4x4& LocalToWorld() const;

    void Reflect(Fields& fields) override;

protected:
    DrawSource Source() const override;
    std::shared_ptr<const Mesh> DrawMesh() const override;

private:
    void UseSourceMaterial();
};

/// Projects its object's decal onto the ground plane of the object (x, y; the picture faces -z, towards the
/// cameras): the mesh is a quad of `size` centred on the object, textured with the decal's region.
class DecalProjector final : public Component {
    ENG_COMPONENT(DecalProjector)

public:
    Vector2 size { 1.0f, 1.0f };

    /// The projected mesh, made again when the size or the decal's region changed.
    std::shared_ptr<const Mesh> GetMesh() const;

    void Reflect(Fields& fields) override;

private:
    mutable std::shared_ptr<Mesh> m_mesh;
    mutable Vector2 m_made_size;
    mutable Rect m_made_uv;
};

/// Marks the one object the decal package keeps its working objects under.
class DecalRoot final : public Component {
    ENG_COMPONENT(DecalRoot)

public:
    /// The running scenes' decal root; made as "Decals Root" in the active scene when there is none.
    static Entity& Shared();

    void Reflect(Fields&) override { }
};

/// Collects meshes into one: each added mesh is carried from its own space into the dynamic mesh's target space
/// by a pair of matrices (its local-to-world, then the target's world-to-local).
class DynamicDecalMesh final : public Component {
    ENG_COMPONENT(DynamicDecalMesh)

public:
    /// A new dynamic mesh on a new child of the root, named "Dynamic Decal Mesh".
    static DynamicDecalMesh& Create(Entity& root);

    /// Takes the mesh's triangles of every submesh, its first UV set and colours.
    void Add(const Mesh& mesh, const Matrix4x4& local_to_world, const Matrix4x4& world_to_target);
    /// Every added mesh as one renderable mesh (one submesh), with bounds.
    std::shared_ptr<Mesh> ConvertToMesh() const;
    int VertexCount() const { return static_cast<int>(m_vertices.size()); }

    void Reflect(Fields&) override { }

private:
    std::vector<Vector3> m_vertices;
    std::vector<Vector2> m_uvs;
    std::vector<Color> m_colors;
    std::vector<int32_t> m_triangles;
};

} // namespace eng
