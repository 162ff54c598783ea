/*
 * Turns the flat ribbon laid by Road into one draped along z, with optional side slabs, and drops
 * the triangles that the terrain covers. RecreateMesh runs the steps in order: flat ribbon, drape,
 * material, trimming. Trimming needs the ground, which is looked up in the first frame, so a
 * ribbon laid earlier is trimmed then and later ones as they are laid. Materials are copied for
 * each request, because level and traffic are written into them.
 */
#include "game/map/zones/Road3d.h"

#include "game/map/MapGround.h"
#include "game/map/ZoneShapes.h"
#include "game/world/WorldController.h"
#include "game/world/ZoneController.h"

#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/physics/Physics.h"
#include "eng/render/Material.h"
#include "eng/render/Mesh.h"
#include "eng/render/MeshFilter.h"
#include "eng/render/MeshRenderer.h"
#include "eng/render/Ray.h"
#include "eng/res/Resources.h"

#include <array>
#include <cstddef>

namespace korvun::game {

namespace {

constexpr float kCastFrom = 100.0f;
/// How far the terrain must stand before a piece of the ribbon, all over it, for the depth test to reject it
/// everywhere.
constexpr float kHiddenMargin = 1.0f;

} // namespace

void Road3d::Reflect(eng::Fields& f)
{
    Road::Reflect(f);
    f.Add("slapHeight", slapHeight);
    f.Add("materialTarmac", materialTarmac);
    f.Add("materialRoad", materialRoad);
    f.Add("materialTrail", materialTrail);
    f.Add("sideSlabs", sideSlabs);
    f.Add("hiddenConnection", hiddenConnection);
}

void Road3d::OnFirstFrame()
{
    // The terrain's object stands in the scene by the first frame; the roads are laid when their zone is made.
    WorldController* world = zone != nullptr ? zone->world : nullptr;
    // Without a world or a terrain mesh m_ground stays null, and trimming does nothing for this
    // road.
    if (world != nullptr && TerrainMeshOf(*world) != nullptr) m_ground = MapGround::Of(*world);
    LeaveOutWhatTheTerrainHides();
}

// Tests each triangle in world space and keeps the rest in their old order and winding. It only
// ever removes from the mesh it finds, so pieces come back only after RecreateMesh has laid the
// ribbon anew.
void Road3d::LeaveOutWhatTheTerrainHides()
{
    if (m_ground == nullptr) return;
    eng::MeshFilter* filter = GetEntity().Get<eng::MeshFilter>();
    eng::MeshRenderer* renderer = GetEntity().Get<eng::MeshRenderer>();
    if (filter == nullptr || renderer == nullptr || !filter->mesh) return;
    eng::Mesh& mesh = filter->GetOrCreateMesh();
    const std::vector<eng::Vector3>& vertices = mesh.Vertices();
    const eng::Transform& transform = GetEntity().GetTransform();
    const std::vector<int32_t> triangles = mesh.AllTriangles();
    std::vector<int32_t> kept;
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        std::array<eng::Vector3, 3> corners;
        for (size_t i = 0; i < 3; ++i)
            corners[i] = transform.TransformPoint(vertices[static_cast<size_t>(triangles[t + i])]);
        // A triangle is dropped only as a whole; one that the ground hides in part stays entire.
        if (!m_ground->Hides(corners[0], corners[1], corners[2], kHiddenMargin))
            kept.insert(kept.end(), triangles.begin() + static_cast<std::ptrdiff_t>(t),
                triangles.begin() + static_cast<std::ptrdiff_t>(t + 3));
    }
    // A road none of whose ribbon shows is not drawn; one laid again where a piece shows is drawn again.
    const bool none_shows = kept.empty();
    // The renderer is touched only when the answer changes, so an enabled state set elsewhere
    // survives a repeated call. A hidden connection stays off even when pieces show again. A mesh
    // with no triangles counts as showing none.
    if (none_shows != m_none_shows) renderer->enabled = !none_shows && !hiddenConnection;
    m_none_shows = none_shows;
    // A wholly hidden ribbon keeps its triangles, since switching off the renderer is enough; an
    // untouched one needs no rewrite.
    if (none_shows || kept.size() == triangles.size()) return;
    mesh.SetSubMeshCount(1);
    static_cast<void>(mesh.SetTriangles(std::move(kept)));
    mesh.RecalculateBounds();
}

void Road3d::OnCreated()
{
    Road::OnCreated();
    // Materials already set on the component win over the default ones.
    if (!materialTarmac) materialTarmac = eng::Resources::LoadMaterial(kTarmacMaterial);
    if (!materialRoad) materialRoad = eng::Resources::LoadMaterial(kRoadMaterial);
    if (!materialTrail) materialTrail = eng::Resources::LoadMaterial(kTrailMaterial);
    // A hidden connection stays part of the road graph but is not drawn.
    if (hiddenConnection)
        if (eng::MeshRenderer* renderer = GetEntity().Get<eng::MeshRenderer>()) renderer->enabled = false;
}

std::shared_ptr<eng::Material> Road3d::GetMaterial(bool showCars)
{
    // At level 0 or below the type and traffic play no part, and the loaded material is returned
    // without a copy.
    if (roadLevel <= 0) return eng::Resources::LoadMaterial("materials/roads/Road_none");
    const std::shared_ptr<eng::Material>& source = roadType == RoadType::Tarmac ? materialTarmac
        : roadType == RoadType::Road                                            ? materialRoad
                                                                                : materialTrail;
    if (!source) return nullptr;
    // The keyword and floats below belong to this road's state; set on the source, they would
    // change every road that uses the same material.
    auto copy = std::make_shared<eng::Material>(*source);
    copy->name = source->name + "-Road3d";
    copy->SetKeyword(kCarToggle, showCars && roadType != RoadType::Trail);
    // The flags add up: level 1 sets neither, level 2 sets _Standard, and level 3 sets both.
    copy->SetFloat("_Standard", roadLevel >= 2 ? 1.0f : 0.0f);
    copy->SetFloat("_Advanced", roadLevel >= 3 ? 1.0f : 0.0f);
    return copy;
}

// The ray starts 100 units towards negative z from the point's world position and runs towards
// positive z. Only z can change; x and y come back as given.
eng::Vector3 Road3d::TracePoint(eng::Vector3 point) const
{
    const eng::Vector3 world = GetEntity().GetTransform().TransformPoint(point);
    const std::optional<eng::RaycastHit> hit
        = eng::Physics::Raycast(eng::Ray { world - eng::Vector3 { 0.0f, 0.0f, kCastFrom }, { 0.0f, 0.0f, 1.0f } });
    return { point.x, point.y, hit ? hit->point.z : point.z };
}

// Overwrites the curve in place. The old z is discarded for -100 before the cast, so under an
// unmoved transform the ray starts at z -200.
void Road3d::Create3dCurve()
{
    for (eng::Vector3& point : curve)
        point = TracePoint({ point.x, point.y, -kCastFrom });
}

// Reads the flat mesh as runs of four vertices, one run per quad, and builds a new mesh from them;
// vertices left over after the last full four are dropped. It also drapes the member curve, so the
// call changes the road as well as returning a mesh.
eng::Mesh Road3d::RayTraceMesh(const eng::Mesh& flat)
{
    Create3dCurve();
    std::vector<eng::Vector3> corners = flat.Vertices();
    for (eng::Vector3& corner : corners)
        corner = TracePoint(corner);
    const std::vector<eng::Vector2>& flat_uvs = flat.UVs(0);
    std::vector<eng::Vector3> vertices;
    std::vector<eng::Vector2> uvs;
    std::vector<int32_t> triangles;
    // Positive z runs with the cast, so with slapHeight 0.25 an edge at z 2 gets its slab's lower
    // side at 2.25.
    const eng::Vector3 down { 0.0f, 0.0f, slapHeight };
    for (size_t g = 0; g + 3 < corners.size(); g += 4) {
        // The base index comes from the output, not from g: with slabs each quad adds 12 vertices,
        // so the second quad starts at 12 while g is 4.
        const auto k = static_cast<int32_t>(vertices.size());
        const eng::Vector3 a = corners[g], b = corners[g + 1], c = corners[g + 2], d = corners[g + 3];
        for (size_t i = 0; i < 4; ++i) {
            vertices.push_back(corners[g + i]);
            // Corners beyond the flat mesh's UVs get zero, which keeps both lists the same length.
            uvs.push_back(g + i < flat_uvs.size() ? flat_uvs[g + i] : eng::Vector2 {});
        }
        // The two triangles share the diagonal from a to b, which leaves c-b and d-a as the edges
        // that carry slabs.
        triangles.insert(triangles.end(), { k, k + 1, k + 2, k + 3, k + 1, k });
        if (!sideSlabs) continue;
        // The slabs hang from the deck's edges along the drape ray, into the ground.
        vertices.insert(vertices.end(), { c, b + down, c + down, b });
        uvs.insert(uvs.end(), { { 0, 1 }, { 1, 0 }, { 0, 0 }, { 1, 1 } });
        // Slabs have vertices of their own, at k + 4 to k + 11, so their UVs are separate from the
        // deck's and normals are not shared through common indices.
        triangles.insert(triangles.end(), { k + 4, k + 5, k + 6, k + 4, k + 7, k + 5 });
        vertices.insert(vertices.end(), { d + down, a, a + down, d });
        uvs.insert(uvs.end(), { { 1, 0 }, { 0, 1 }, { 0, 0 }, { 1, 1 } });
        triangles.insert(triangles.end(), { k + 8, k + 9, k + 10, k + 11, k + 9, k + 8 });
    }
    eng::Mesh draped;
    draped.name = flat.name;
    draped.SetVertices(std::move(vertices));
    draped.SetUVs(0, std::move(uvs));
    static_cast<void>(draped.SetTriangles(std::move(triangles)));
    draped.RecalculateNormals();
    draped.RecalculateBounds();
    return draped;
}

void Road3d::RecreateMesh()
{
    Road::RecreateMesh();
    eng::MeshFilter* filter = GetEntity().Get<eng::MeshFilter>();
    if (filter == nullptr) return;
    // The draped mesh is complete before the assignment replaces the flat one it was read from.
    filter->GetOrCreateMesh() = RayTraceMesh(filter->GetOrCreateMesh());
    ApplyMaterial(ShowsCars());
    // Trimming comes last because it must test the draped positions; before the first frame it
    // returns at once.
    LeaveOutWhatTheTerrainHides();
}

} // namespace korvun::game
