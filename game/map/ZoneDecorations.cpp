#include "game/map/ZoneDecorations.h"

#include "game/map/ZoneEffectsGroup3d.h"
#include "game/map/ZoneRenderer3d.h"
#include "game/map/ZoneShapes.h"
#include "game/map/overlays/AnimatedOverlays.h"
#include "game/world/WorldMeta.h"
#include "game/world/ZoneController.h"

#include "foundation/core/Rand.h"
#include "foundation/geometry/ColouredTriangles.h"

#include "eng/anim/Animator.h"
#include "eng/anim/AnimatorController.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/render/Material.h"
#include "eng/render/Mesh.h"
#include "eng/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <string>

namespace korvun::game {

namespace {

using eng::Color;
using eng::Vector2;
using eng::Vector3;

constexpr const char* kDecorationShader = "Korvun/Map/ZoneFill";
/// Drawn after the zones' grounds, with their selection outlines.
constexpr int kDecorationOrder = 4;
/// Below this height the ground is the rivers' banks and beds (z runs away from the camera).
constexpr float kDryGround = -2.5f;
/// Each tree keeps this far from the next, and each hut or rock from every other piece.
constexpr float kTreeSpacing = 10.0f;
constexpr float kPieceSpacing = 20.0f;
constexpr float kPi = std::numbers::pi_v<float>;
/// Trees a zone grows on 10,000 square map units of its bounds, by its land.
constexpr float kForestTrees = 9.0f;
constexpr float kGrassTrees = 3.0f;
constexpr float kDryTrees = 0.8f;
constexpr float kTownTrees = 0.6f;
constexpr int kMostTrees = 70;

struct DecorationMesh : korvun::engine::ColouredTriangles {
    std::shared_ptr<eng::Mesh> Made() const
    {
        auto mesh = std::make_shared<eng::Mesh>();
        mesh->SetVertices(positions);
        mesh->SetColors(colours);
        mesh->SetTriangles(indices);
        return mesh;
    }
};

Color Shaded(Color c, float f)
{
    return { std::min(c.r * f, 1.0f), std::min(c.g * f, 1.0f), std::min(c.b * f, 1.0f), c.a };
}

/// A face lit from the north-west, as the terrain is: the side facing that way brighter.
float SideLight(float angle)
{
    return 0.78f + 0.3f * std::cos(angle - 2.356f);
}

/// A ring of `sides` points round a centre at one height.
std::vector<Vector3> Ring(Vector3 centre, float radius, int sides, float turn)
{
    std::vector<Vector3> ring;
    for (int i = 0; i < sides; ++i) {
        const float a = turn + 2.0f * kPi * static_cast<float>(i) / static_cast<float>(sides);
        ring.push_back({ centre.x + std::cos(a) * radius, centre.y + std::sin(a) * radius, centre.z });
    }
    return ring;
}

/// A pointed cone from a ring up to its apex, each side in its own light.
void AddCone(DecorationMesh& mesh, const std::vector<Vector3>& ring, Vector3 apex, Color colour)
{
    const size_t n = ring.size();
    for (size_t i = 0; i < n; ++i) {
        const Vector3 a = ring[i];
        const Vector3 b = ring[(i + 1) % n];
        const float facing = std::atan2((a.y + b.y) / 2 - apex.y, (a.x + b.x) / 2 - apex.x);
        const Color lit = Shaded(colour, SideLight(facing));
        mesh.Triangle(mesh.Add(a, lit), mesh.Add(b, lit), mesh.Add(apex, Shaded(lit, 1.1f)));
    }
}

/// The walls between two rings of one outline, each side in its own light.
void AddWalls(DecorationMesh& mesh, const std::vector<Vector3>& low, const std::vector<Vector3>& high, Color colour)
{
    const size_t n = low.size();
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        const Vector3 middle = (low[i] + low[j]) * 0.5f;
        const Vector3 centre = (low[0] + low[n / 2]) * 0.5f;
        const Color lit = Shaded(colour, SideLight(std::atan2(middle.y - centre.y, middle.x - centre.x)));
        const int32_t a = mesh.Add(low[i], lit);
        const int32_t b = mesh.Add(low[j], lit);
        const int32_t c = mesh.Add(high[j], lit);
        const int32_t d = mesh.Add(high[i], lit);
        mesh.Triangle(a, b, c);
        mesh.Triangle(a, c, d);
    }
}

/// A tree: a short trunk under a crown of foliage, `height` tall.
void AddTree(DecorationMesh& mesh, Vector3 at, float height, Color foliage, float turn)
{
    constexpr Color kTrunk { 0.36f, 0.26f, 0.17f, 1.0f };
    const float trunk = height * 0.25f;
    const Vector3 crown { at.x, at.y, at.z - trunk };
    AddWalls(mesh, Ring(at, height * 0.07f, 3, turn), Ring(crown, height * 0.07f, 3, turn), kTrunk);
    AddCone(mesh, Ring(crown, height * 0.34f, 5, turn), { at.x, at.y, at.z - height }, foliage);
}

/// A hut: clay walls under a pointed roof.
void AddHut(DecorationMesh& mesh, Vector3 at, float size, float turn)
{
    constexpr Color kWalls { 0.78f, 0.68f, 0.52f, 1.0f };
    constexpr Color kRoof { 0.55f, 0.27f, 0.18f, 1.0f };
    const Vector3 eaves { at.x, at.y, at.z - size * 0.7f };
    AddWalls(mesh, Ring(at, size, 4, turn), Ring(eaves, size, 4, turn), kWalls);
    AddCone(mesh, Ring(eaves, size * 1.2f, 4, turn), { at.x, at.y, at.z - size * 1.4f }, kRoof);
}

/// A rock: a low, uneven cone of stone.
void AddRock(DecorationMesh& mesh, Vector3 at, float size, float turn, Color stone)
{
    AddCone(mesh, Ring({ at.x, at.y, at.z + 0.3f }, size, 4, turn), { at.x + size * 0.2f, at.y, at.z - size * 0.9f },
        stone);
}

/// A market stall: a counter under a striped awning.
void AddMarket(DecorationMesh& mesh, Vector3 at, float size)
{
    constexpr Color kCounter { 0.62f, 0.45f, 0.28f, 1.0f };
    constexpr Color kAwning { 0.86f, 0.76f, 0.3f, 1.0f };
    const Vector3 top { at.x, at.y, at.z - size * 0.5f };
    AddWalls(mesh, Ring(at, size, 4, 0.785f), Ring(top, size, 4, 0.785f), kCounter);
    AddCone(mesh, Ring(top, size * 1.5f, 4, 0.785f), { at.x, at.y, at.z - size * 1.1f }, kAwning);
}

/// A radio mast: a tall, thin spire with a red tip.
void AddMast(DecorationMesh& mesh, Vector3 at, float height)
{
    constexpr Color kSteel { 0.72f, 0.74f, 0.78f, 1.0f };
    constexpr Color kTip { 0.85f, 0.2f, 0.15f, 1.0f };
    const Vector3 neck { at.x, at.y, at.z - height * 0.85f };
    AddWalls(mesh, Ring(at, 1.6f, 3, 0.0f), Ring(neck, 0.6f, 3, 0.0f), kSteel);
    AddCone(mesh, Ring(neck, 0.9f, 3, 0.0f), { at.x, at.y, at.z - height }, kTip);
}

int32_t SeedOf(const std::string& ident)
{
    uint32_t hash = 2166136261u;
    for (char c : ident) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<int32_t>(hash & 0x7fffffff);
}

bool InWater(Vector2 p, const WorldMeta* meta)
{
    if (meta == nullptr) return false;
    for (const WaterOutline& water : meta->water)
        if (water.polygon.Contains(p, 1.0f)) return true;
    return false;
}

float TreesPer10000(const ZoneController& zone)
{
    if (zone.core_zone_type == CoreZoneType::Urban) return kTownTrees;
    if (zone.HasTag("forest")) return kForestTrees;
    if (zone.HasTag("desert") || zone.HasTag("scrubland")) return kDryTrees;
    return kGrassTrees;
}

Color FoliageOf(const ZoneController& zone)
{
    if (zone.HasTag("forest") || zone.HasTag("mountain")) return { 0.13f, 0.3f, 0.14f, 1.0f };
    if (zone.HasTag("desert") || zone.HasTag("scrubland")) return { 0.4f, 0.45f, 0.22f, 1.0f };
    return { 0.22f, 0.42f, 0.17f, 1.0f };
}

std::shared_ptr<eng::Material> DecorationMaterial(const std::string& name)
{
    std::shared_ptr<eng::Material> material = ZoneShapes::MaterialOf(kDecorationShader, name, Color::White());
    material->SetFloat("_AlphaGrid", 0.0f);
    material->SetFloat("_AlphaBars", 0.0f);
    // Trees, huts and rocks are closed over the ground, their open bases and tops hidden under it and under
    // their crowns and roofs: their far faces never show.
    material->SetCullsBackFaces(true);
    return material;
}

} // namespace

ZoneDecorations::Places ZoneDecorations::PlacesOf(
    const ZoneController& zone, const TerrainHeights& terrain, const WorldMeta* meta)
{
    Places places;
    korvun::engine::Rand rand(SeedOf(zone.ident()));
    const eng::Rect box = zone.polygon.absBounds();
    const Vector2 middle = zone.position();
    std::vector<Vector2> taken;
    const auto spot = [&](float spacing) -> std::optional<Vector3> {
        const Vector2 p { rand.RandomFloat(box.x, box.x + box.width), rand.RandomFloat(box.y, box.y + box.height) };
        if (!zone.Contains(p) || Vector2::Distance(p, middle) < kClearMiddle || InWater(p, meta)) return std::nullopt;
        const std::optional<float> ground = terrain.At(p);
        if (!ground || *ground > kDryGround) return std::nullopt;
        for (Vector2 other : taken)
            if (Vector2::Distance(other, p) < spacing) return std::nullopt;
        taken.push_back(p);
        return Vector3 { p.x, p.y, *ground };
    };
    const auto plant = [&](std::vector<Vector3>& into, int count, float spacing) {
        for (int attempt = 0; attempt < count * 12 && static_cast<int>(into.size()) < count; ++attempt)
            if (const std::optional<Vector3> at = spot(spacing)) into.push_back(*at);
    };
    const bool town = zone.core_zone_type == CoreZoneType::Urban;
    const bool rough = zone.HasTag("mountain") || zone.HasTag("desert") || zone.core_zone_type == CoreZoneType::Remote;
    // Huts and rocks first: they are the fewer, so the trees grow round them.
    if (!town) plant(places.huts, rough ? 1 : 3, kPieceSpacing);
    if (rough) plant(places.rocks, 5, kPieceSpacing);
    // A zone of farms or a town holds its prop beside its middle, where its people meet.
    if (zone.core_zone_type != CoreZoneType::Remote) {
        const Vector2 beside = middle + Vector2 { kPropFromMiddle, 0.0f };
        const std::optional<float> ground = terrain.At(beside);
        if (zone.Contains(beside) && !InWater(beside, meta) && ground && *ground <= kDryGround) {
            places.prop = Vector3 { beside.x, beside.y, *ground };
            taken.push_back(beside);
        }
    }
    const float area = box.width * box.height / 10000.0f;
    plant(places.trees, std::min(kMostTrees, static_cast<int>(std::round(area * TreesPer10000(zone)))), kTreeSpacing);
    return places;
}

void ZoneDecorations::Build(
    ZoneController& zone, ZoneRenderer3d& look, const TerrainHeights& terrain, const WorldMeta* meta)
{
    const Places places = PlacesOf(zone, terrain, meta);
    korvun::engine::Rand shapes(SeedOf(zone.ident()) + 1);
    eng::Entity& entity = zone.GetEntity();

    DecorationMesh trees;
    const Color foliage = FoliageOf(zone);
    for (const Vector3& at : places.trees)
        AddTree(trees, at, shapes.RandomFloat(15.0f, 23.0f), Shaded(foliage, shapes.RandomFloat(0.85f, 1.15f)),
            shapes.RandomFloat(0.0f, kPi));
    eng::MeshRenderer& drawn = ZoneShapes::AddShape(
        entity, kTreesName, trees.Made(), DecorationMaterial(zone.ident() + " trees"), kDecorationOrder);
    look.treeRenderers.emplace_back(&drawn);

    // The huts and rocks are one group below the zone, whose effects copy their material once.
    eng::Entity& group = eng::CreateEntity(kDecorationsName, &entity.GetTransform());
    const std::shared_ptr<eng::Material> material = DecorationMaterial(zone.ident() + " decorations");
    DecorationMesh huts;
    for (const Vector3& at : places.huts)
        AddHut(huts, at, shapes.RandomFloat(6.0f, 8.0f), shapes.RandomFloat(0.0f, kPi));
    ZoneShapes::AddShape(group, "Huts", huts.Made(), material, kDecorationOrder);
    DecorationMesh rocks;
    const Color stone { 0.52f, 0.5f, 0.47f, 1.0f };
    for (const Vector3& at : places.rocks)
        AddRock(rocks, at, shapes.RandomFloat(5.0f, 8.0f), shapes.RandomFloat(0.0f, kPi),
            Shaded(stone, shapes.RandomFloat(0.85f, 1.1f)));
    ZoneShapes::AddShape(group, "Rocks", rocks.Made(), material, kDecorationOrder);
    if (places.prop) BuildProp(group, *places.prop, material);
    group.Add<ZoneEffectsGroup3d>().Create();
}

void ZoneDecorations::BuildProp(eng::Entity& group, Vector3 at, const std::shared_ptr<eng::Material>& material)
{
    eng::Entity& prop = eng::CreateEntity(kPropName, &group.GetTransform());
    // Built asleep: the overlay takes the animation when it wakes.
    prop.SetActive(false);
    DecorationMesh market;
    AddMarket(market, at, 5.0f);
    ZoneShapes::AddShape(prop, "Market", market.Made(), material, kDecorationOrder);
    DecorationMesh mast;
    AddMast(mast, at + Vector3 { 9.0f, 4.0f, 0.0f }, 30.0f);
    ZoneShapes::AddShape(prop, "Mast", mast.Made(), material, kDecorationOrder);
    prop.Add<eng::Animator>().SetController(eng::AnimatorController::Load(kPropAnimation));
    prop.Add<Widget3d>();
    prop.SetActive(true);
}

} // namespace korvun::game
