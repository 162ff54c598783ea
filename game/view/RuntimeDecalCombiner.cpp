/*
 * Bakes decals that share an atlas into one mesh per atlas. A flat list is first sorted into atlas
 * groups, each group then goes to the last overload, and that one builds the new object and
 * switches the source decals' objects off. The combiner keeps no state between calls, so
 * everything travels through the arguments and the returned pointers.
 */
#include "game/view/RuntimeDecalCombiner.h"

#include "foundation/core/Format.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/render/Decal.h"
#include "eng/render/Mesh.h"
#include "eng/render/MeshFilter.h"
#include "eng/render/MeshRenderer.h"

#include <algorithm>

namespace korvun::engine {

namespace {

// Tested both while grouping and while combining, because the two later overloads can be called
// directly with lists that were never filtered.
bool Combinable(const eng::Decal* decal)
{
    return decal && decal->textureSource == eng::DecalTextureSource::Atlas && decal->Projector() != nullptr;
}

} // namespace

std::vector<eng::Entity*> RuntimeDecalCombiner::Combine(const std::vector<eng::Decal*>& decals) const
{
    std::vector<AtlasGroup> groups;
    for (eng::Decal* decal : decals) {
        if (!Combinable(decal)) continue;
        // Atlases are compared by pointer, and decals without an atlas form a group of their own.
        // Decals 1, 2, 3 on atlases A, B, A give A{1, 3}, then B{2}.
        auto group = std::find_if(
            groups.begin(), groups.end(), [&](const AtlasGroup& made) { return made.first == decal->atlas; });
        if (group == groups.end()) group = groups.insert(groups.end(), AtlasGroup { decal->atlas, {} });
        group->second.push_back(decal);
    }
    return Combine(groups);
}

std::vector<eng::Entity*> RuntimeDecalCombiner::Combine(const std::vector<AtlasGroup>& groups) const
{
    std::vector<eng::Entity*> made;
    for (const AtlasGroup& group : groups)
        if (eng::Entity* combined = Combine(group.second, group.first)) made.push_back(combined);
    return made;
}

eng::Entity* RuntimeDecalCombiner::Combine(
    const std::vector<eng::Decal*>& decals, const std::shared_ptr<eng::DecalAtlas>& atlas) const
{
    if (decals.empty()) return nullptr;
    eng::Entity& root = eng::DecalRoot::Shared();
    // The working mesh is made anew for every combination and let go once converted.
    eng::DynamicDecalMesh& dynamic = eng::DynamicDecalMesh::Create(root);
    eng::Entity& combined
        = eng::CreateEntity(Format("Combined Decals Root [{0}]", atlas ? atlas->name : std::string()));
    eng::MeshFilter& filter = combined.Add<eng::MeshFilter>();
    eng::MeshRenderer& renderer = combined.Add<eng::MeshRenderer>();
    const eng::Matrix4x4& world_to_local = combined.GetTransform().WorldToLocalMatrix();
    for (eng::Decal* decal : decals) {
        if (!Combinable(decal)) continue;
        std::shared_ptr<const eng::Mesh> mesh = decal->Projector()->GetMesh();
        // Vertices go from the decal's space to the world and then into the combined object's
        // space.
        if (mesh) dynamic.Add(*mesh, decal->LocalToWorld(), world_to_local);
        // Runs even when the projector gave no mesh.
        decal->GetEntity().SetActive(false);
    }
    renderer.SetSharedMaterial(atlas ? atlas->material : nullptr);
    filter.mesh = dynamic.ConvertToMesh();
    // Must follow the conversion, which still reads the working mesh.
    eng::Destroy(dynamic.GetEntity());
    return &combined;
}

} // namespace korvun::engine
