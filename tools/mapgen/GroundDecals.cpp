#include "tools/mapgen/GroundDecals.h"

#include "tools/mapgen/MapGeometry.h"

#include "foundation/core/Rand.h"
#include "foundation/geometry/SvgPolygon.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace korvun::mapgen {

namespace {

using eng::Vector2;
using eng::Vector3;
using Json = SceneJson;

constexpr const char* kGroundDecalsAtlas = "decals/GroundDecals";
/// A decal lies at least this far above the ground, clear of the roads' bands.
constexpr float kDecalLift = 0.45f;
/// The zones' tints lie 1.5 above the terrain; a picture reaching them would cut holes in them.
constexpr float kHighestLift = 1.3f;
constexpr float kDegrees = 180.0f / 3.14159265f;

/// The atlas's cells, side by side.
enum class GroundPicture { Scorch = 0, Tracks = 1, Field = 2, Crater = 3 };
constexpr int kGroundPictures = 4;

struct PlacedDecal {
    GroundPicture picture;
    Vector2 at;
    Vector2 size;
    float yaw = 0.0f; ///< Degrees about the ground's normal; the picture's height runs along it at 90.
};

float Rounded(float value)
{
    return std::round(value * 100.0f) / 100.0f;
}

/// Clear of the rivers and every road by `margin` beyond their widths, inside the world.
bool OnOpenGround(const GeneratedMap& map, Vector2 p, float margin)
{
    const Vector2 half = map.sketch.world * 0.5f;
    if (std::abs(p.x) > half.x - margin || std::abs(p.y) > half.y - margin) return false;
    for (const SketchRiver& river : map.sketch.rivers)
        if (DistanceToPolyline(p, river.points) < river.width / 2 + margin + 4) return false;
    for (const MapZone& zone : map.zones)
        for (const MapRoad& road : zone.roads)
            if (DistanceToPolyline(p, road.coordinates) < road.thickness / 2 + margin) return false;
    return true;
}

/// A point of the zone within `near` of `around` on open ground, or none after a few tries.
std::optional<Vector2> GroundNear(const GeneratedMap& map, const MapZone& zone, engine::Rand& rand, Vector2 around,
    float from, float to, float margin)
{
    for (int attempt = 0; attempt < 12; ++attempt) {
        const float angle = rand.RandomFloat(0.0f, 6.2831853f);
        const float distance = rand.RandomFloat(from, to);
        const Vector2 p = around + Vector2 { std::cos(angle), std::sin(angle) } * distance;
        if (zone.shrunk->Contains(p) && OnOpenGround(map, p, margin)) return p;
    }
    return std::nullopt;
}

std::vector<PlacedDecal> PlaceDecals(const GeneratedMap& map)
{
    std::vector<PlacedDecal> placed;
    const float hex = map.sketch.hex_radius;
    for (std::size_t z = 0; z < map.zones.size(); ++z) {
        const MapZone& zone = map.zones[z];
        const SketchZone& sketch = zone.sketch;
        engine::Rand rand(map.sketch.seed + 404 + static_cast<int32_t>(z) * 7919);
        const auto add = [&](GroundPicture picture, std::optional<Vector2> at, Vector2 size, float yaw) {
            if (at) placed.push_back({ picture, *at, size, yaw });
        };
        // The villages of farmed country work the plots around them.
        if (sketch.core == CoreZoneType::Rural && (sketch.HasTag("grassland") || sketch.HasTag("valley"))
            && !sketch.HasTag("mountain"))
            for (int k = 0; k < 3; ++k)
                add(GroundPicture::Field, GroundNear(map, zone, rand, zone.hub, 2.0f * hex, 5.0f * hex, 1.3f * hex),
                    { 2.4f * hex, 2.0f * hex }, rand.RandomFloat(0.0f, 180.0f));
        // The towns fought over keep the burns of the war.
        if (sketch.core == CoreZoneType::Urban || sketch.HasTag("tarmac"))
            for (int k = 0; k < 2; ++k)
                add(GroundPicture::Scorch, GroundNear(map, zone, rand, zone.hub, 1.0f * hex, 4.0f * hex, 0.9f * hex),
                    { 1.7f * hex, 1.7f * hex }, rand.RandomFloat(0.0f, 360.0f));
        // Shells fell on the mountain positions.
        if (sketch.HasTag("mountain"))
            for (int k = 0; k < 2; ++k)
                add(GroundPicture::Crater, GroundNear(map, zone, rand, zone.hub, 1.5f * hex, 6.0f * hex, 0.8f * hex),
                    { 1.5f * hex, 1.5f * hex }, 0.0f);
        // Vehicles leave the trails to pass one another: ruts run beside them, along the way.
        int tracks = 0;
        for (const MapRoad& road : zone.roads) {
            if (road.road_type != 2 || tracks >= 3) continue;
            for (std::size_t i = 0; i + 1 < road.coordinates.size() && tracks < 3; i += 3) {
                const Vector2 a = road.coordinates[i];
                const Vector2 b = road.coordinates[i + 1];
                const float length = Vector2::Distance(a, b);
                if (length < 1.0f) continue;
                const Vector2 along = (b - a) / length;
                const float side = rand.Chance(0.5f) ? 1.0f : -1.0f;
                const Vector2 at
                    = (a + b) * 0.5f + Vector2 { -along.y, along.x } * (side * (road.thickness / 2 + 0.7f * hex));
                if (!zone.shrunk->Contains(at) || !OnOpenGround(map, at, 0.55f * hex)) continue;
                add(GroundPicture::Tracks, at, { 0.9f * hex, 2.2f * hex },
                    std::atan2(along.y, along.x) * kDegrees - 90.0f);
                ++tracks;
            }
        }
    }
    return placed;
}

/// Where a decal's flat picture lies over the slope at its point: its rotation and the depth of its centre.
struct DecalPose {
    eng::Quaternion rotation;
    float centre = 0.0f;
};

/// The picture laid flat on the ground's slope at its point, everywhere between kDecalLift and kHighestLift above
/// the terrain; none where the ground under it is too uneven for a flat picture.
std::optional<DecalPose> PoseOn(const PlacedDecal& decal, const std::function<float(Vector2)>& surface)
{
    const float step = 1.0f;
    const Vector2 p = decal.at;
    const float slope_x = (surface(p + Vector2 { step, 0 }) - surface(p - Vector2 { step, 0 })) / (2 * step);
    const float slope_y = (surface(p + Vector2 { 0, step }) - surface(p - Vector2 { 0, step })) / (2 * step);
    // The ground's normal into the ground; the picture's own z axis is turned onto it.
    const Vector3 normal = Vector3 { -slope_x, -slope_y, 1.0f }.Normalized();
    const float tilt = std::acos(std::clamp(normal.z, -1.0f, 1.0f)) * kDegrees;
    DecalPose pose;
    pose.rotation = eng::Quaternion::AngleAxis(decal.yaw, { 0.0f, 0.0f, 1.0f });
    if (tilt > 0.01f)
        pose.rotation
            = eng::Quaternion::AngleAxis(tilt, Vector3 { -normal.y, normal.x, 0.0f }.Normalized()) * pose.rotation;
    pose.rotation = eng::Quaternion::Normalize(pose.rotation);
    // The plane's height over the ground out to the corners and halfway there, on that slope through the point.
    float lowest = std::numeric_limits<float>::max();
    float highest = std::numeric_limits<float>::lowest();
    const float ground = surface(p);
    const float corner = 0.5f * std::hypot(decal.size.x, decal.size.y);
    for (const float reach : { corner, 0.5f * corner })
        for (int k = 0; k < 16; ++k) {
            const float angle = static_cast<float>(k) * 0.3926991f;
            const Vector2 offset = Vector2 { std::cos(angle), std::sin(angle) } * reach;
            const float plane = ground - (normal.x * offset.x + normal.y * offset.y) / normal.z;
            const float above = surface(p + offset) - plane;
            lowest = std::min(lowest, above);
            highest = std::max(highest, above);
        }
    // Depth-tested pictures above the zones' tints would hide them: the whole picture stays between the two.
    if (highest - lowest > kHighestLift - kDecalLift) return std::nullopt;
    pose.centre = ground - (kDecalLift - lowest);
    return pose;
}

/// The decal's object, where the ground lets it lie flat.
std::optional<Json> DecalObject(
    const PlacedDecal& placed, std::size_t index, const std::function<float(Vector2)>& surface)
{
    // Uneven ground takes a smaller picture.
    PlacedDecal decal = placed;
    std::optional<DecalPose> pose = PoseOn(decal, surface);
    for (int shrink = 0; shrink < 2 && !pose; ++shrink) {
        decal.size = decal.size * 0.7f;
        pose = PoseOn(decal, surface);
    }
    if (!pose) return std::nullopt;
    const Vector2 p = decal.at;
    const eng::Quaternion rotation = pose->rotation;
    const float centre = pose->centre;
    const float cell = 1.0f / kGroundPictures;
    return Json {
        { "name", "Decal " + std::to_string(index) },
        { "position",
            { { "x", JsonNumber(Rounded(p.x)) }, { "y", JsonNumber(Rounded(p.y)) },
                { "z", JsonNumber(Rounded(centre)) } } },
        { "rotation",
            { { "x", JsonNumber(rotation.x) }, { "y", JsonNumber(rotation.y) }, { "z", JsonNumber(rotation.z) },
                { "w", JsonNumber(rotation.w) } } },
        { "components",
            Json::array({ Json { { "type", "eng.Decal" },
                              { "fields",
                                  { { "textureSource", "Atlas" }, { "atlas", kGroundDecalsAtlas },
                                      { "uvRect",
                                          { { "x", JsonNumber(cell * static_cast<float>(decal.picture)) }, { "y", 0 },
                                              { "width", JsonNumber(cell) }, { "height", 1 } } } } } },
                Json { { "type", "eng.DecalProjector" },
                    { "fields",
                        { { "size",
                            { { "x", JsonNumber(Rounded(decal.size.x)) },
                                { "y", JsonNumber(Rounded(decal.size.y)) } } } } } } }) },
    };
}

} // namespace

SceneJson GroundDecalsObject(const GeneratedMap& map, const std::function<float(eng::Vector2)>& surface)
{
    Json decals = Json::array();
    const std::vector<PlacedDecal> placed = PlaceDecals(map);
    for (std::size_t i = 0; i < placed.size(); ++i)
        if (std::optional<Json> decal = DecalObject(placed[i], decals.size(), surface))
            decals.push_back(std::move(*decal));
    // The object holds the decals alone: the map's looks combine them when they are added, so a program that loads
    // the level without them reads only the world's own types.
    return Json { { "name", "Map Decals" }, { "children", std::move(decals) } };
}

} // namespace korvun::mapgen
