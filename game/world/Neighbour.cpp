/*
 * Describes one zone's border with another: where its middle lies, which hex stands for it, and
 * how easily it is crossed. Geometry is worked out from the `edges`, which are taken to follow one
 * another along the border, and from `border_length`, their total. The midpoint and the rendezvous
 * hex are computed on first request and then kept. Each zone holds its own record of a shared
 * border, so a change of connection on one side reaches the other through FindReciprocal and
 * SyncReciprical.
 */
#include "game/world/Neighbour.h"

#include "game/world/Hex.h"
#include "game/world/ZoneController.h"

#include "foundation/core/Log.h"
#include "foundation/data/CSVContainer.h"

#include <array>
#include <cmath>
#include <set>
#include <string>

namespace korvun::game {

using korvun::engine::CSVContainer;
using korvun::engine::Log;

// The midpoint, the rendezvous hex and the kept zone pointer are not listed, as they are worked
// out at run time.
void Neighbour::Reflect(eng::Fields& f)
{
    f.Add("zone", zone);
    f.Add("connectionTerrain", connectionTerrain);
    f.Add("connectionRoad", connectionRoad);
    f.Add("border_length", border_length).Min(0.0f);
    f.Add("edges", edges);
    f.Add("computedWeight", computedWeight).Min(0.0f);
}

ZoneController* Neighbour::ZoneOfHandle() const
{
    return zone.Get();
}

// Stores the resolved pointer together with the id it was resolved from, which ties the pointer to
// that one handle value.
void Neighbour::KeepZone()
{
    m_kept = zone.Get();
    m_keptFor = zone.Id();
}

eng::Vector2 Neighbour::ComputeMidPoint(const ZoneController& origin)
{
    // Once set, the point is returned whatever `origin` is passed.
    if (midpoint) return *midpoint;
    eng::Vector2 result;
    if (!edges.empty()) {
        // Walks the edges until half the border's length is used up. With edges of length 2 and 6,
        // `half` starts at 4, the first edge leaves 2, and the point lies 2/6 of the way along the
        // second.
        float half = border_length / 2.0f;
        bool found = false;
        for (const korvun::engine::LineSegment& edge : edges) {
            const float d = edge.Length();
            if (d >= half) {
                // The test for zero keeps an edge without length from dividing 0 by 0.
                const float t = d > 0.0f ? half / d : 0.0f;
                result = { edge.a.x + (edge.b.x - edge.a.x) * t, edge.a.y + (edge.b.y - edge.a.y) * t };
                found = true;
                break;
            }
            half -= d;
        }
        // Reached when `border_length` is more than twice what the edges add up to, so that the
        // walk runs out of edges.
        if (!found) {
            Log::Warning("Could not compute ComputeMidPoint() - couldn't find middle of segments. Returning "
                         "(start+endpoint)/2");
            result = { (edges.front().a.x + edges.back().b.x) / 2.0f, (edges.front().a.y + edges.back().b.y) / 2.0f };
        }
    } else {
        const ZoneController* other = Zone();
        Log::Info("Zones {0} and {1} do not share a physical border. Cannot determine MidPoint. Returning "
                  "alternative point.",
            other != nullptr ? other->ToString() : std::string("null"), origin.ToString());
        // Zones that do not touch get the point halfway between the border points where each faces
        // the other's position. Without another zone both points fall together on the origin's own
        // border.
        const eng::Vector2 other_position = other != nullptr ? other->position() : origin.position();
        const eng::Vector2 a = origin.polygon.NearestPointOnBorder(other_position);
        const eng::Vector2 b = other != nullptr ? other->polygon.NearestPointOnBorder(origin.position()) : a;
        result = { (a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f };
    }
    midpoint = result;
    return result;
}

Hex* Neighbour::GetRendezVousHex(ZoneController& origin)
{
    // The hex of the first call is kept, so later calls do not search again.
    if (rendezVousCache) return *rendezVousCache;
    const eng::Vector2 mid = ComputeMidPoint(origin);
    Hex* best = nullptr;
    float best_distance = 0.0f;
    for (Hex* hex : origin.hexes()) {
        // Water hexes cannot be chosen, so a zone of nothing but water yields null.
        if (hex->terrain == Hex::Terrain::Water) continue;
        const eng::Vector2 p = hex->position();
        // Squared distances are enough to compare and save the root. The strict test below keeps
        // the earlier hex when two are equally near.
        const float d = (p.x - mid.x) * (p.x - mid.x) + (p.y - mid.y) * (p.y - mid.y);
        if (best == nullptr || d < best_distance) {
            best = hex;
            best_distance = d;
        }
    }
    rendezVousCache = best;
    return best;
}

eng::Vector2 Neighbour::NearestPointOnBorder(eng::Vector2 point) const
{
    if (edges.empty()) {
        Log::Error("Cannot NearestPointOnBorder. There are no edges.");
        return {};
    }
    // Starts from the first edge, which the test above has shown to exist, and compares the rest
    // by squared distance.
    eng::Vector2 best = edges.front().Nearest(point);
    float best_distance = (best.x - point.x) * (best.x - point.x) + (best.y - point.y) * (best.y - point.y);
    for (size_t i = 1; i < edges.size(); ++i) {
        const eng::Vector2 q = edges[i].Nearest(point);
        const float d = (q.x - point.x) * (q.x - point.x) + (q.y - point.y) * (q.y - point.y);
        if (d < best_distance) {
            best = q;
            best_distance = d;
        }
    }
    return best;
}

// The other zone's record that points back at `origin`, or null when there is no other zone or it
// does not list `origin`. The result points into the other zone's own list, so changes through it
// take effect there.
Neighbour* Neighbour::FindReciprocal(const ZoneController& origin) const
{
    ZoneController* other = Zone();
    if (other == nullptr) return nullptr;
    for (Neighbour& back : other->neighbours)
        if (back.Zone() == &origin) return &back;
    return nullptr;
}

// Copies the terrain and road connection only; the length, edges and computed weight of the other
// side stay as they are. Null is accepted and gives false, so FindReciprocal's result can be
// passed straight in.
bool Neighbour::SyncReciprical(Neighbour* reciprocal) const
{
    if (reciprocal == nullptr) return false;
    reciprocal->connectionTerrain = connectionTerrain;
    reciprocal->connectionRoad = connectionRoad;
    return true;
}

void Neighbour::Stretch(eng::Vector2 factors)
{
    // The length is summed afresh because uneven factors change each edge by its direction: with
    // factors 2 and 1, an edge from (0, 0) to (3, 4) goes from length 5 to about 7.2.
    border_length = 0.0f;
    for (korvun::engine::LineSegment& edge : edges) {
        edge.a = { edge.a.x * factors.x, edge.a.y * factors.y };
        edge.b = { edge.b.x * factors.x, edge.b.y * factors.y };
        border_length += edge.Length();
    }
}

Neighbour::TerrainWeight Neighbour::FindClosestWeight(float value)
{
    constexpr std::array<TerrainWeight, 6> kinds { TerrainWeight::None, TerrainWeight::HeavySlope,
        TerrainWeight::MediumSlope, TerrainWeight::Mountain, TerrainWeight::Bridge, TerrainWeight::Normal };
    TerrainWeight best = kinds[0];
    // Negative means that nothing has been compared yet, so the first kind is always taken.
    float best_distance = -1.0f;
    for (TerrainWeight kind : kinds) {
        // The enumerators hold hundredths, hence the division. On a tie the kind earlier in the
        // list stays.
        const float d = std::fabs(static_cast<float>(kind) / 100.0f - value);
        if (best_distance < 0.0f || d < best_distance) {
            best = kind;
            best_distance = d;
        }
    }
    return best;
}

namespace {

// The zone's tags from its row in the sheet, without empty ones. A zone the sheet lacks gives an
// empty set, and the idents the sheet does hold are logged to help find the mismatch.
std::set<std::string> SheetTags(CSVContainer& csv, const ZoneController& zone)
{
    const int row = csv.FindRow("ident", zone.ident());
    if (row < 0) {
        Log::Editor("Could not find zone ident '{0}'.", zone.ident());
        for (int i = 0; i < csv.Count(); ++i)
            Log::Debug("{0}", csv.GetValue(i, "ident").value_or(""));
        return {};
    }
    const std::vector<std::string> parts = csv.GetArray(row, "tags");
    std::set<std::string> tags;
    for (const std::string& part : parts)
        if (!part.empty()) tags.insert(part);
    return tags;
}

bool Meets(const std::set<std::string>& tags, std::initializer_list<const char*> kinds)
{
    for (const char* kind : kinds)
        if (tags.contains(kind)) return true;
    return false;
}

} // namespace

// Sets the weight from both zones' tags and then adjusts it by `connectionTerrain`, which must
// therefore be set beforehand.
void Neighbour::ComputeWeights(CSVContainer& csv, const ZoneController& fr, const ZoneController& to)
{
    const std::set<std::string> a = SheetTags(csv, fr);
    const std::set<std::string> b = SheetTags(csv, to);
    const bool green_a = Meets(a, { "grassland", "scrubland" });
    const bool green_b = Meets(b, { "grassland", "scrubland" });
    const bool dry_a = Meets(a, { "desert", "forest" });
    const bool dry_b = Meets(b, { "desert", "forest" });
    const bool high_a = Meets(a, { "mountain" });
    const bool high_b = Meets(b, { "mountain" });
    // Stays in force, with an error logged, when no rule below fits, for example for a valley
    // beside grassland. The rules go from best match down and the first wins: two mountains give
    // 1.0, so the 0.5 case is left with pairs that include a valley.
    computedWeight = 0.33f;
    if ((green_a && green_b) || (dry_a && dry_b) || (high_a && high_b))
        computedWeight = 1.0f;
    else if (Meets(a, { "valley", "mountain" }) && Meets(b, { "valley", "mountain" }))
        computedWeight = 0.5f;
    else if (high_a || high_b)
        computedWeight = 0.1f;
    else if ((green_a || green_b) && (dry_a || dry_b))
        computedWeight = 0.7f;
    else
        Log::Error("Could not compute connection weight. Tags missing?");
    // A closed connection overrides whatever the tags gave, while a bridge only lowers it:
    // grassland beside desert gives 0.7, and over a bridge 0.7 * 0.88 = 0.616.
    if (connectionTerrain == TerrainWeight::None)
        computedWeight = 0.0f;
    else if (connectionTerrain == TerrainWeight::Bridge)
        computedWeight *= 0.88f;
    // One zone having the tag is enough, and the order decides between several: a trail on one
    // side and tarmac on the other make a trail. Without any of the three tags the road stays as
    // it was.
    const auto either = [&](const char* tag) { return a.contains(tag) || b.contains(tag); };
    if (either("trail"))
        connectionRoad = RoadWeight::Trail;
    else if (either("road"))
        connectionRoad = RoadWeight::Road;
    else if (either("tarmac"))
        connectionRoad = RoadWeight::Tarmac;
}

} // namespace korvun::game
