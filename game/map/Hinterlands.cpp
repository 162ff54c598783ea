/*
 * Builds two flat meshes around the map, a land frame with a hole in its middle and a ring of
 * cloud bands, and the objects that draw them. AddHinterlands creates the land object with the
 * clouds as its child, fills in sizes, textures and materials, and only then has the meshes built
 * from them. Both meshes are centred on the map and take its half size from HalfWorld. The land's
 * scale is undone on the clouds, so the ring is always laid out in map units.
 */
#include "game/map/Hinterlands.h"

#include "game/world/WorldController.h"
#include "game/world/WorldMeta.h"

#include "foundation/core/Log.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Transform.h"
#include "eng/render/Material.h"
#include "eng/render/Mesh.h"
#include "eng/render/MeshFilter.h"
#include "eng/render/MeshRenderer.h"
#include "eng/render/Texture.h"
#include "eng/res/Resources.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

namespace korvun::game {

using eng::Vector2;
using eng::Vector3;

namespace {

/// Where the frame's pieces lie (up is toward negative z) and in which order they draw, per layout: the land
/// under the map's edge, the clouds low over its edge.
struct FrameDepths {
    // Both depths are measured from the map's root, though the clouds hang below the land object;
    // AddHinterlands subtracts one from the other.
    float land;
    float clouds;
    int landOrder;
    int cloudOrder;
};
constexpr FrameDepths kPhoneFrame { 5.0f, -5.0f, -100, 950 };
constexpr FrameDepths kDesktopFrame { 3.5f, -60.0f, -100, 950 };
/// The desktop's ring is gone by its rim.
constexpr float kDesktopRimOpacity = 0.0f;

/// The frame's size for a map: the land reaches two map sizes out on every side, far past what the camera
/// shows, and tucks a little under the map's edge.
constexpr float kLandReach = 4.0f;
// Map units by which the land's inner edge lies inside the map's edge, so that no gap shows
// between the two.
constexpr float kLandInset = 40.0f;
/// The ring's bands at most this share of the map's shorter side.
constexpr float kInnerBandShare = 0.25f;
// With the inner share this caps the default bands of 250 and 400 on maps whose shorter side is
// under 1000. A side of 768 gives 192 inside the edge and 307.2 outside it.
constexpr float kOuterBandShare = 0.4f;

// The path carries no extension and only a .png counts as present, so a picture in another format
// leaves its part of the frame undrawn.
bool HasPicture(const char* path)
{
    static constexpr std::string_view kPicture[] = { ".png" };
    return eng::Resources::FindFile(path, kPicture).has_value();
}

} // namespace

void Hinterlands::Reflect(eng::Fields& f)
{
    f.Add("intendedSize", intendedSize);
    f.Add("pictureSize", pictureSize);
    f.Add("inset", inset);
    f.Add("outset", outset);
    f.Add("ibb", ibb);
    f.Add("obb", obb);
    f.Add("stretchyClouds", stretchyClouds);
    f.Add("ratio", ratio);
    f.Add("rimOpacity", rimOpacity);
}

Vector2 Hinterlands::HalfWorld() const
{
    // The fallback is half of the 1024 by 768 that AddHinterlands assumes for a world without a
    // description; the two must change together.
    return worldMeta != nullptr ? worldMeta->worldsize * 0.5f : Vector2 { 512.0f, 384.0f };
}

// The corners must run round the outline in order, or the two triangles overlap instead of filling
// the quad. All four colours are white; a caller that wants a fade sets its own.
std::shared_ptr<eng::Mesh> Hinterlands::MakeMesh(
    const std::array<Vector3, 4>& vertices, const std::array<Vector2, 4>& uv)
{
    auto mesh = std::make_shared<eng::Mesh>();
    mesh->SetVertices({ vertices.begin(), vertices.end() });
    mesh->SetUVs(0, { uv.begin(), uv.end() });
    mesh->SetColors(std::vector<eng::Color>(4, eng::Color::White()));
    mesh->SetTriangles({ 0, 1, 2, 2, 3, 0 });
    mesh->RecalculateBounds();
    return mesh;
}

void Hinterlands::SetupLandMesh()
{
    eng::MeshFilter* filter = landMeshFilter.Get();
    if (filter == nullptr) return;
    const float W = pictureSize.x;
    const float H = pictureSize.y;
    const Vector2 h = HalfWorld();
    // For a 1024 by 768 map the picture is 4096 wide, so with no outset the outer edge lies at x =
    // 2048, and with an inset of 40 the inner edge at x = 472.
    const float dx = W / 2 + outset;
    const float dy = H / 2 + outset;
    const float cx = h.x - inset;
    const float cy = h.y - inset;
    // Corners 0 to 3 are the outer rim and 4 to 7 the inner edge, both from the lower left by way
    // of the upper left, so corner i + 4 lies inward of corner i. The triangle list relies on
    // this.
    const std::vector<Vector3> corners { { -dx, -dy, 0 }, { -dx, dy, 0 }, { dx, dy, 0 }, { dx, -dy, 0 },
        { -cx, -cy, 0 }, { -cx, cy, 0 }, { cx, cy, 0 }, { cx, -cy, 0 } };
    std::vector<Vector2> uv;
    // Maps the centre to 0.5 and the picture's border to 0 and 1, so the texture lies across the
    // frame as if there were no hole: x = 472 at a width of 4096 gives about 0.615. An outset
    // pushes the rim's coordinates past that range.
    for (const Vector3& corner : corners)
        uv.push_back({ corner.x / W + 0.5f, corner.y / H + 0.5f });
    auto mesh = std::make_shared<eng::Mesh>();
    mesh->SetVertices(corners);
    mesh->SetUVs(0, std::move(uv));
    mesh->SetColors(std::vector<eng::Color>(corners.size(), eng::Color::White()));
    // Two triangles each for the left, top, right and bottom bands, all wound the same way. None
    // covers the middle, where the map lies.
    mesh->SetTriangles({ 0, 1, 5, 0, 5, 4, 1, 6, 5, 1, 2, 6, 6, 3, 7, 6, 2, 3, 4, 3, 0, 4, 7, 3 });
    mesh->RecalculateBounds();
    filter->mesh = std::move(mesh);
}

void Hinterlands::SetupCloudMesh()
{
    eng::MeshFilter* filter = cloudMeshFilter.Get();
    if (filter == nullptr) return;
    const Vector2 h = HalfWorld();
    const float hx = h.x;
    const float hy = h.y;
    const float O = obb;
    const float I = ibb;
    const float R = ratio;
    // The side bands use only the middle of the picture's width, in proportion to the map's shape,
    // so their clouds are not squeezed against those above and below. A 1024 by 768 map with a
    // stretch of 1 gives k = 0.125 and K = 0.875, three quarters of the width.
    const float k = (1.0f - (hy / hx) / stretchyClouds) / 2.0f;
    const float K = 1.0f - k;
    using Quad = std::pair<std::array<Vector3, 4>, std::array<Vector2, 4>>;
    // In each pair the outer band comes first. The texture's v is 1 at the outer rim, R at the
    // map's edge and 0 at the inner end, so the two bands meet without a seam; u turns with the
    // side, so the picture's top points outward all round. The bands run the full length of the
    // ring and overlap at its corners.
    const Quad quads[] = {
        { { { { -hx - O, hy, 0 }, { -hx - O, hy + O, 0 }, { hx + O, hy + O, 0 }, { hx + O, hy, 0 } } },
            { { { 0, R }, { 0, 1 }, { 1, 1 }, { 1, R } } } },
        { { { { -hx - O, hy - I, 0 }, { -hx - O, hy, 0 }, { hx + O, hy, 0 }, { hx + O, hy - I, 0 } } },
            { { { 0, 0 }, { 0, R }, { 1, R }, { 1, 0 } } } },
        { { { { -hx - O, -hy - O, 0 }, { -hx - O, -hy, 0 }, { hx + O, -hy, 0 }, { hx + O, -hy - O, 0 } } },
            { { { 1, 1 }, { 1, R }, { 0, R }, { 0, 1 } } } },
        { { { { -hx - O, -hy, 0 }, { -hx - O, -hy + I, 0 }, { hx + O, -hy + I, 0 }, { hx + O, -hy, 0 } } },
            { { { 1, R }, { 1, 0 }, { 0, 0 }, { 0, R } } } },
        { { { { -hx - O, -hy - O, 0 }, { -hx - O, hy + O, 0 }, { -hx, hy + O, 0 }, { -hx, -hy - O, 0 } } },
            { { { K, 1 }, { k, 1 }, { k, R }, { K, R } } } },
        { { { { -hx, -hy - O, 0 }, { -hx, hy + O, 0 }, { -hx + I, hy + O, 0 }, { -hx + I, -hy - O, 0 } } },
            { { { K, R }, { k, R }, { k, 0 }, { K, 0 } } } },
        { { { { hx, -hy - O, 0 }, { hx, hy + O, 0 }, { hx + O, hy + O, 0 }, { hx + O, -hy - O, 0 } } },
            { { { k, R }, { K, R }, { K, 1 }, { k, 1 } } } },
        { { { { hx - I, -hy - O, 0 }, { hx - I, hy + O, 0 }, { hx, hy + O, 0 }, { hx, -hy - O, 0 } } },
            { { { k, 0 }, { K, 0 }, { K, R }, { k, R } } } },
    };
    std::vector<Vector3> vertices;
    std::vector<Vector2> uvs;
    std::vector<int32_t> triangles;
    for (const Quad& quad : quads) {
        const std::shared_ptr<eng::Mesh> piece = MakeMesh(quad.first, quad.second);
        // Taken before the quad's vertices are appended: its indices count from 0 and must be
        // moved past those already there, so the second quad's begin at 4.
        const auto base = static_cast<int32_t>(vertices.size());
        vertices.insert(vertices.end(), piece->Vertices().begin(), piece->Vertices().end());
        uvs.insert(uvs.end(), piece->UVs(0).begin(), piece->UVs(0).end());
        for (const int32_t index : piece->Triangles())
            triangles.push_back(base + index);
    }
    std::vector<eng::Color> colours;
    colours.reserve(vertices.size());
    for (const Vector3& vertex : vertices) {
        // The limits repeat the sums the corners were made from, so corners on the rim compare as
        // equal in spite of rounding.
        const bool rim = std::abs(vertex.x) >= hx + O || std::abs(vertex.y) >= hy + O;
        colours.push_back({ 1.0f, 1.0f, 1.0f, rim ? rimOpacity : 1.0f });
    }
    // Each band reaches the rim at its ends, so a ring whose rim is clear is clear at every corner and shows
    // nothing: it is not drawn, rather than shading its bands over the land to no effect.
    const bool shows = std::ranges::any_of(colours, [](const eng::Color& colour) { return colour.a > 0.0f; });
    auto mesh = std::make_shared<eng::Mesh>();
    mesh->SetColors(std::move(colours));
    mesh->SetVertices(std::move(vertices));
    mesh->SetUVs(0, std::move(uvs));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateBounds();
    filter->mesh = std::move(mesh);
    eng::MeshRenderer* renderer = cloudMeshRenderer.Get();
    // Replaces the state AddHinterlands gave the renderer, since only here is it known whether any
    // corner is visible.
    if (renderer != nullptr) renderer->enabled = clouds != nullptr && shows;
    // The texture goes to the material already on the renderer, so that must be set before this
    // method is called.
    const std::shared_ptr<eng::Material> material = renderer != nullptr ? renderer->SharedMaterial() : nullptr;
    if (clouds != nullptr && material != nullptr)
        material->SetTexture("_Clouds", clouds);
    else
        korvun::engine::Log::Warning(
            "Clouds texture is not configured in Hinterlands. Will now use default clouds instead.");
}

void Hinterlands::ApplyScale()
{
    // A size of zero or less counts as 1, which avoids dividing by zero. The intended size has no
    // such guard and must not be zero, as the clouds take the inverse of the scale.
    const Vector2 picture { pictureSize.x > 0 ? pictureSize.x : 1.0f, pictureSize.y > 0 ? pictureSize.y : 1.0f };
    const Vector2 scale { intendedSize.x / picture.x, intendedSize.y / picture.y };
    GetEntity().GetTransform().SetLocalScale({ scale.x, scale.y, 1.0f });
    // An intended width of 4096 for a picture of 2048 scales the land by 2 and the clouds by 0.5,
    // which cancel out. The scales are set, not multiplied in, so the repeated call on the first
    // frame changes nothing.
    if (eng::MeshFilter* filter = cloudMeshFilter.Get())
        filter->GetEntity().GetTransform().SetLocalScale({ 1.0f / scale.x, 1.0f / scale.y, 1.0f });
}

Hinterlands& AddHinterlands(WorldController& world)
{
    eng::Transform& root
        = world.meta != nullptr ? world.meta->GetEntity().GetTransform() : world.GetEntity().GetTransform();
    // A second call returns the frame already there, with the layout and sizes of the first call.
    if (eng::Transform* made = root.Find("Hinterlands"))
        if (Hinterlands* frame = made->GetEntity().Get<Hinterlands>()) return *frame;
    const FrameDepths& depths = world.desktopLayout ? kDesktopFrame : kPhoneFrame;
    eng::Entity& land = eng::CreateEntity("Hinterlands", &root);
    land.GetTransform().SetLocalPosition({ 0.0f, 0.0f, depths.land });
    Hinterlands& frame = land.Add<Hinterlands>();
    // Needed before the meshes are built, as HalfWorld reads the map's size through it.
    frame.worldMeta = world.meta;
    const Vector2 size = frame.worldMeta != nullptr ? frame.worldMeta->worldsize : Vector2 { 1024.0f, 768.0f };
    // Our land picture is a plain tile drawn over the whole frame, so it stands for exactly its own size.
    frame.intendedSize = frame.pictureSize = size * kLandReach;
    frame.inset = kLandInset;
    // A small map keeps most of itself clear of the ring.
    const float shorter = std::min(size.x, size.y);
    frame.ibb = std::min(frame.ibb, kInnerBandShare * shorter);
    frame.obb = std::min(frame.obb, kOuterBandShare * shorter);
    if (world.desktopLayout) frame.rimOpacity = kDesktopRimOpacity;
    // A data folder without the pictures (a test level's) shows no frame rather than placeholders over the map.
    if (HasPicture(Hinterlands::kLandPicture)) frame.lands = eng::Resources::LoadTexture(Hinterlands::kLandPicture);
    if (HasPicture(Hinterlands::kCloudPicture)) frame.clouds = eng::Resources::LoadTexture(Hinterlands::kCloudPicture);

    frame.landMeshFilter = land.Add<eng::MeshFilter>();
    eng::MeshRenderer& landRenderer = land.Add<eng::MeshRenderer>();
    landRenderer.enabled = frame.lands != nullptr;
    auto landMaterial = std::make_shared<eng::Material>(eng::Resources::LoadShader(Hinterlands::kLandShader), "Lands");
    if (frame.lands) landMaterial->SetTexture("_MainTex", frame.lands);
    landRenderer.SetSharedMaterial(std::move(landMaterial));
    landRenderer.sortingOrder = depths.landOrder;
    landRenderer.drawsStill = true;
    frame.landMeshRenderer = landRenderer;

    eng::Entity& ring = eng::CreateEntity("Clouds frame", &land.GetTransform());
    // The position is relative to the land object: -5 - 5 = -10 on the phone, -60 - 3.5 = -63.5 on
    // the desktop. The land's z scale stays 1, so the distance is not stretched.
    ring.GetTransform().SetLocalPosition({ 0.0f, 0.0f, depths.clouds - depths.land });
    frame.cloudMeshFilter = ring.Add<eng::MeshFilter>();
    eng::MeshRenderer& cloudRenderer = ring.Add<eng::MeshRenderer>();
    cloudRenderer.enabled = frame.clouds != nullptr;
    cloudRenderer.SetSharedMaterial(
        std::make_shared<eng::Material>(eng::Resources::LoadShader(Hinterlands::kCloudShader), "Hinterland clouds"));
    cloudRenderer.sortingOrder = depths.cloudOrder;
    frame.cloudMeshRenderer = cloudRenderer;

    // The setup methods read the handles, bands, textures and materials set above, so they come
    // last. A later change to those sizes shows only after the matching setup method runs again.
    frame.SetupLandMesh();
    frame.SetupCloudMesh();
    frame.ApplyScale();
    return frame;
}

} // namespace korvun::game
