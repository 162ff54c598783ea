/*
 * Puts bridge pictures where the zones' roads cross water. AddBridgeOverlays runs Attach when it
 * first adds the component; Attach turns each road into world points, has CrossingsOf cut it
 * against the shorelines, and gives each distinct crossing a picture that is turned, stretched and
 * joined to its zone's overlays. A road that ends in the water yields only a half, which waits
 * until another half ends at the same spot. BridgesOf later finds the pictures again purely by
 * their names under the holder.
 */
#include "game/map/overlays/BridgeOverlays.h"

#include "game/map/ZoneShapes.h"
#include "game/map/overlays/MapOverlays.h"
#include "game/map/overlays/Overlay.h"
#include "game/map/overlays/OverlayPictures.h"
#include "game/world/Road.h"
#include "game/world/WorldController.h"
#include "game/world/WorldMeta.h"
#include "game/world/ZoneController.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>

namespace korvun::game {

namespace {

constexpr const char* kBridgesHolder = "Bridges";
/// The bridge picture's own length along the road, in map units, and how far it reaches onto either bank.
constexpr float kPictureLength = 40.0f;
constexpr float kBridgeOntoTheBanks = 6.0f;
/// Crossings nearer than this to a bridge already built are that bridge; two halves of a road ending this near
/// each other meet.
constexpr float kSameBridge = 12.0f;
constexpr float kSameEnd = 1.0f;

/// Where the stretch from a to b meets the one from c to d, as the fraction along a to b; none when it does not.
std::optional<float> Meets(eng::Vector2 a, eng::Vector2 b, eng::Vector2 c, eng::Vector2 d)
{
    // Solves a + t*r = c + u*s with cross products; parallel stretches have no single solution and
    // count as not meeting. For a (0,0), b (10,0), c (4,-5), d (4,5): across is 100, t is 0.4 and
    // u is 0.5, so they meet 0.4 of the way along a to b.
    const eng::Vector2 r = b - a;
    const eng::Vector2 s = d - c;
    const float across = r.x * s.y - r.y * s.x;
    if (std::abs(across) < 1e-9f) return std::nullopt;
    const eng::Vector2 ac = c - a;
    const float t = (ac.x * s.y - ac.y * s.x) / across;
    const float u = (ac.x * r.y - ac.y * r.x) / across;
    if (t < 0.0f || t > 1.0f || u < 0.0f || u > 1.0f) return std::nullopt;
    return t;
}

/// Whether the point lies inside the outline (even-odd rule).
bool Inside(const std::vector<eng::Vector2>& outline, eng::Vector2 point)
{
    bool inside = false;
    for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const eng::Vector2 a = outline[i];
        const eng::Vector2 b = outline[j];
        // The first test holds only when a and b lie on different sides of the point's height, so
        // b.y - a.y can't be zero in the division.
        if ((a.y > point.y) != (b.y > point.y) && point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

// Attach names pictures with this and BridgesOf looks them up with it, so both must keep using the
// same form.
std::string BridgePictureName(const ZoneController& zone, size_t index)
{
    return ZonePictureName(zone, "bridge " + std::to_string(index));
}

} // namespace

std::string BridgeOverlays::PictureName(const std::string& look)
{
    return "sprites/overlays/bridge_" + look;
}

std::vector<BridgeOverlays::Crossing> BridgeOverlays::CrossingsOf(
    const std::vector<eng::Vector2>& road, const std::vector<std::vector<eng::Vector2>>& water)
{
    std::vector<Crossing> crossings;
    for (const std::vector<eng::Vector2>& outline : water) {
        if (outline.size() < 3) continue;
        // Each meeting of the road with the shore, by how far along the road it lies.
        std::vector<std::pair<float, eng::Vector2>> meetings;
        float along = 0.0f;
        for (size_t i = 0; i + 1 < road.size(); ++i) {
            const eng::Vector2 a = road[i];
            const eng::Vector2 b = road[i + 1];
            const float length = eng::Vector2::Distance(a, b);
            for (size_t k = 0; k < outline.size(); ++k)
                if (const std::optional<float> t = Meets(a, b, outline[k], outline[(k + 1) % outline.size()]))
                    meetings.emplace_back(along + *t * length, a + (b - a) * *t);
            along += length;
        }
        // The shore's edges are tested in outline order, not road order, so the meetings must be
        // sorted before they can be paired as entering and leaving the water.
        std::ranges::sort(meetings, {}, &std::pair<float, eng::Vector2>::first);
        if (road.size() < 2 || meetings.empty()) continue;
        size_t first = 0;
        // A road that starts in the water first meets the shore on its way out. That meeting
        // becomes a half running from the shore to the road's start, and pairing begins at the
        // next one: meetings at 10, 30 and 50 give a half at 10 and a crossing from 30 to 50.
        if (Inside(outline, road.front())) {
            crossings.push_back({ meetings.front().second, road.front(), true });
            first = 1;
        }
        for (size_t m = first; m + 1 < meetings.size(); m += 2)
            crossings.push_back({ meetings[m].second, meetings[m + 1].second });
        // An unpaired last meeting with the road's end in the water is the other kind of half:
        // starting on land, meetings at 10, 30 and 50 give a crossing from 10 to 30 and a half
        // from 50 to the end.
        if ((meetings.size() - first) % 2 == 1 && Inside(outline, road.back()))
            crossings.push_back({ meetings.back().second, road.back(), true });
    }
    return crossings;
}

void BridgeOverlays::Attach(WorldController& world)
{
    if (world.meta == nullptr) return;
    AddMapOverlays(world);
    eng::Transform& under = OverlayPictureHolder(GetEntity().GetTransform(), kBridgesHolder);
    // Pictures already under the holder mean the bridges are built, so a repeated call adds none.
    if (under.ChildCount() > 0) return;
    std::vector<std::vector<eng::Vector2>> water;
    for (const WaterOutline& outline : world.meta->water)
        if (!outline.floodland && !outline.hinterland) water.push_back(ZoneShapes::WorldPoints(outline.polygon));
    if (water.empty()) return;
    const std::optional<TerrainHeights> terrain = PictureTerrain(world);
    std::vector<std::pair<std::string, std::string>> looks;
    for (const char* look : { "basic", "standard", "advanced" })
        looks.emplace_back(look, PictureName(look));
    // Both lists outlive the zone loop, because the two halves of a road, or two copies of one
    // crossing, can come from different zones.
    std::vector<eng::Vector2> built;
    std::vector<Crossing> halves;
    for (ZoneController* zone : world.zones) {
        if (zone == nullptr) continue;
        size_t index = 0;
        for (const Road* road : zone->roads) {
            if (road == nullptr) continue;
            std::vector<eng::Vector2> line;
            const eng::Transform& place = road->GetEntity().GetTransform();
            for (const eng::Vector2 point : road->coordinates) {
                // Road coordinates are local to the road's transform; they have to be in world
                // space to be compared with the water and with other zones' roads.
                const eng::Vector3 at = place.TransformPoint({ point.x, point.y, 0.0f });
                line.push_back({ at.x, at.y });
            }
            for (const Crossing& part : CrossingsOf(line, water)) {
                Crossing crossing = part;
                if (part.halfWay) {
                    // The other zone's half of the road ends where this one does: together they cross.
                    const auto other = std::ranges::find_if(halves, [&part](const Crossing& waiting) {
                        return eng::Vector2::Distance(waiting.to, part.to) < kSameEnd;
                    });
                    if (other == halves.end()) {
                        halves.push_back(part);
                        continue;
                    }
                    // Both halves start at their own shore, so the whole crossing runs from shore
                    // to shore and the shared end in the water drops out. The bridge goes to the
                    // zone whose half came second; a half that never finds its partner gets no
                    // picture.
                    crossing = { other->from, part.from };
                }
                const eng::Vector2 middle = (crossing.from + crossing.to) * 0.5f;
                // Compares middles with every bridge so far: (100,50) and (106,58) are 10 apart,
                // so the second is dropped and the first zone keeps the bridge.
                if (std::ranges::any_of(built,
                        [middle](eng::Vector2 other) { return eng::Vector2::Distance(other, middle) < kSameBridge; }))
                    continue;
                built.push_back(middle);
                // The index advances only when a picture is made, so a zone's names run on without
                // gaps, which BridgesOf depends on.
                eng::Entity& picture = eng::CreateEntity(BridgePictureName(*zone, index++), &under);
                const TerrainHeights* heights = terrain ? &*terrain : nullptr;
                AddOverlayPicture(
                    picture, world, heights, middle, looks, GroundOverWater(heights, crossing.from, crossing.to));
                const eng::Vector2 span = crossing.to - crossing.from;
                const float degrees = std::atan2(span.y, span.x) * 180.0f / std::numbers::pi_v<float>;
                picture.GetTransform().SetLocalEulerAngles({ 0.0f, 0.0f, degrees });
                // Adds the reach onto both banks before scaling: a 48 unit crossing becomes 60 and
                // scales by 1.5, while one of 20 becomes 32 and stays at scale 1, as the picture
                // is never shrunk.
                const float length = eng::Vector2::Distance(crossing.from, crossing.to) + 2.0f * kBridgeOntoTheBanks;
                picture.GetTransform().SetLocalScale({ std::max(1.0f, length / kPictureLength), 1.0f, 1.0f });
                Bridge& overlay = picture.Add<Bridge>();
                JoinZoneOverlays(overlay, *zone, AbstractOverlay::Taxonomy::Bridges);
            }
        }
    }
}

std::vector<Bridge*> BridgeOverlays::BridgesOf(const ZoneController& zone) const
{
    std::vector<Bridge*> bridges;
    const eng::Transform* under = GetEntity().GetTransform().Find(kBridgesHolder);
    if (under == nullptr) return bridges;
    for (size_t index = 0;; ++index) {
        const eng::Transform* picture = under->Find(BridgePictureName(zone, index));
        // The first missing name ends the search; a picture without a Bridge component is merely
        // left out.
        if (picture == nullptr) break;
        if (Bridge* bridge = picture->GetEntity().Get<Bridge>()) bridges.push_back(bridge);
    }
    return bridges;
}

BridgeOverlays& AddBridgeOverlays(WorldController& world)
{
    eng::Entity& entity = world.GetEntity();
    BridgeOverlays* bridges = entity.Get<BridgeOverlays>();
    if (bridges == nullptr) {
        bridges = &entity.Add<BridgeOverlays>();
        bridges->Attach(world);
    }
    return *bridges;
}

} // namespace korvun::game
