#include "tools/mapgen/AmbientPaths.h"

#include "foundation/geometry/CatmullRom.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace korvun::mapgen {

namespace {

constexpr int32_t kBirds = 1;
constexpr int32_t kHqHelicopter = 2;
constexpr int32_t kGoats = 3;
/// A zone needs this many inner hill hexes for a herd; the herd's walk needs at least this many points.
constexpr std::size_t kHillsForGoats = 6;
constexpr std::size_t kShortestWalk = 4;
constexpr std::size_t kGoatZones = 2;

std::vector<const MapHex*> InnerHills(const GeneratedMap& map, int32_t zone)
{
    std::vector<const MapHex*> hills;
    for (const MapHex& hex : map.lattice.hexes)
        if (hex.zone == zone && hex.inside_zone && !hex.border && hex.terrain == HexTerrain::Mountainous)
            hills.push_back(&hex);
    return hills;
}

const MapHex* Farthest(const std::vector<const MapHex*>& hexes, eng::Vector2 from)
{
    const MapHex* best = nullptr;
    float most = -1.0f;
    for (const MapHex* hex : hexes) {
        const float d = eng::Vector2::Distance(hex->position, from);
        if (d > most) {
            most = d;
            best = hex;
        }
    }
    return best;
}

/// From one end of the hills to the other: each step goes to the nearest neighbouring hill hex that comes
/// closer to the far end, so the herd keeps to the hills and never turns back.
std::vector<eng::Vector2> HillWalk(const GeneratedMap& map, const MapZone& zone, std::vector<const MapHex*> hills)
{
    const MapHex* start = Farthest(hills, zone.hub);
    const MapHex* end = Farthest(hills, start->position);
    const float reach = map.lattice.radius * 2.1f;
    std::vector<eng::Vector2> walk { start->position };
    const MapHex* at = start;
    while (at != end) {
        const float left = eng::Vector2::Distance(at->position, end->position);
        const MapHex* next = nullptr;
        float nearest = std::numeric_limits<float>::max();
        for (const MapHex* hex : hills) {
            const float step = eng::Vector2::Distance(hex->position, at->position);
            if (step > reach || eng::Vector2::Distance(hex->position, end->position) >= left) continue;
            if (step < nearest) {
                nearest = step;
                next = hex;
            }
        }
        if (next == nullptr) break;
        walk.push_back(next->position);
        at = next;
    }
    return walk;
}

AmbientPath Authored(std::string ident, std::vector<int32_t> items, std::vector<eng::Vector2> coordinates)
{
    AmbientPath made { std::move(ident), std::move(items), std::move(coordinates), {} };
    made.path = SmoothPath(made.coordinates, made.curveQuality);
    return made;
}

} // namespace

std::vector<eng::Vector2> SmoothPath(const std::vector<eng::Vector2>& coordinates, float quality)
{
    if (coordinates.size() < 3) return coordinates;
    const int32_t pieces = std::max(1, static_cast<int32_t>(quality));
    // The ends are given mirrored neighbours, so the line leaves and reaches them straight.
    std::vector<eng::Vector2> extended { coordinates[0] * 2.0f - coordinates[1] };
    extended.insert(extended.end(), coordinates.begin(), coordinates.end());
    extended.push_back(coordinates.back() * 2.0f - coordinates[coordinates.size() - 2]);
    std::vector<eng::Vector2> smooth;
    for (std::size_t i = 0; i + 1 < coordinates.size(); ++i) {
        const std::vector<eng::Vector2> stretch = engine::CatmullRom::Interpolate(
            extended, static_cast<int>(i), pieces + 1, engine::CatmullRomType::Centripetal);
        smooth.insert(smooth.end(), stretch.begin() + (i == 0 ? 0 : 1), stretch.end());
    }
    return smooth;
}

std::vector<AmbientPath> AmbientPaths(const GeneratedMap& map)
{
    std::vector<AmbientPath> paths;
    std::vector<std::pair<std::size_t, int32_t>> hilly; // hill hexes, zone
    for (std::size_t z = 0; z < map.zones.size(); ++z) {
        const std::size_t hills = InnerHills(map, static_cast<int32_t>(z)).size();
        if (hills >= kHillsForGoats) hilly.emplace_back(hills, static_cast<int32_t>(z));
    }
    // The hilliest zones first; among equals the first in zone order.
    std::stable_sort(hilly.begin(), hilly.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::size_t herds = 0;
    for (const auto& [hills, z] : hilly) {
        if (herds == kGoatZones) break;
        const MapZone& zone = map.zones[static_cast<std::size_t>(z)];
        std::vector<eng::Vector2> walk = HillWalk(map, zone, InnerHills(map, z));
        if (walk.size() < kShortestWalk) continue;
        paths.push_back(Authored("goats_" + zone.sketch.ident, { kGoats }, std::move(walk)));
        ++herds;
    }
    // The flight crosses the map from its south-west to its north-east, bowing through the middle.
    const eng::Vector2 half = map.sketch.world * 0.5f;
    paths.push_back(Authored("flight", { kBirds, kHqHelicopter },
        { { -0.9f * half.x, -0.6f * half.y }, { -0.3f * half.x, 0.1f * half.y }, { 0.3f * half.x, 0.2f * half.y },
            { 0.9f * half.x, 0.7f * half.y } }));
    return paths;
}

} // namespace korvun::mapgen
