#pragma once

#include "foundation/geometry/LineSegment.h"

#include "eng/core/Fields.h"
#include "eng/core/Handle.h"

#include <optional>
#include <vector>

namespace korvun::engine {
class CSVContainer;

/// A border segment as the level stores it: its two end points.
inline void EngReflect(eng::Fields& f, LineSegment& segment)
{
    f.Add("a", segment.a);
    f.Add("b", segment.b);
}
} // namespace korvun::engine

namespace korvun::game {

class Hex;
class ZoneController;

/// One zone's link to an adjacent zone, stored with the level: the kinds of terrain and road of the
/// crossing, a weight derived from the two zones' tags and the border they share. Weight 0 means the zones
/// touch only across water; a higher weight is an easier crossing.
class Neighbour {
public:
    enum class TerrainWeight : int32_t {
        None = 0,
        HeavySlope = 10,
        MediumSlope = 50,
        Mountain = 70,
        Bridge = 80,
        Normal = 100,
    };
    enum class RoadWeight : int32_t {
        None = 0,
        Trail = 10,
        Road = 50,
        Tarmac = 100,
    };

    void Reflect(eng::Fields& f);

    /// 0 across water; otherwise (computedWeight + 0.01 x road value) x 0.5, a road counting 65.
    float weight() const
    {
        if (connectionTerrain == TerrainWeight::None) return 0.0f;
        const float road = connectionRoad == RoadWeight::Road ? 65.0f : static_cast<float>(connectionRoad);
        return (computedWeight + 0.01f * road) * 0.5f;
    }
    /// The linked zone, or none: the zone kept by `KeepZone` while the handle still names it, else the handle's.
    ZoneController* Zone() const { return zone.Id() == m_keptFor ? m_kept : ZoneOfHandle(); }
    /// Keeps the linked zone beside the handle, so that the many reads a turn (every zone's survey of its
    /// links, the routes, the soldiers' support) need not look the handle up. Kept once the level's zones are
    /// known: a level's zones stand until the level goes, as the world's list of zones and each token's zone
    /// do, so the kept zone cannot dangle while the level plays. A zone destroyed on its own while zones
    /// linked to it stay would leave it dangling; a handle set anew (a level read again) is looked up again.
    void KeepZone();
    /// The border's midpoint as seen from the owning zone; cached.
    eng::Vector2 ComputeMidPoint(const ZoneController& origin);
    /// The owning zone's inside hex (not water) nearest the midpoint; cached, also when none.
    Hex* GetRendezVousHex(ZoneController& origin);
    eng::Vector2 NearestPointOnBorder(eng::Vector2 point) const;
    /// The linked zone's link back to the origin, or none.
    Neighbour* FindReciprocal(const ZoneController& origin) const;
    bool SyncReciprical(Neighbour* reciprocal) const;
    void Stretch(eng::Vector2 factors);
    /// The kind whose value / 100 lies nearest; the first declared on a tie.
    static TerrainWeight FindClosestWeight(float value);
    /// Map preparation: the terrain weight and road kind from the two zones' tags in the zone sheet.
    void ComputeWeights(korvun::engine::CSVContainer& csv, const ZoneController& fr, const ZoneController& to);

    eng::Handle<ZoneController> zone;
    TerrainWeight connectionTerrain = TerrainWeight::Normal;
    RoadWeight connectionRoad = RoadWeight::Road;
    bool hasRoadConnection = false;
    float border_length = 0.0f;
    std::vector<korvun::engine::LineSegment> edges;
    float computedWeight = 1.0f;
    std::optional<eng::Vector2> midpoint;
    std::optional<Hex*> rendezVousCache;

private:
    /// The handle's own look-up, for a link not kept. Out of the readers' way: a call in a loop over the links
    /// would keep the loop's sums out of registers for every link.
    [[gnu::cold]] ZoneController* ZoneOfHandle() const;

    eng::ObjectId m_keptFor; ///< the handle's id when its zone was kept; none kept, the empty handle's
    ZoneController* m_kept = nullptr;
};

ENG_ENUM(Neighbour::TerrainWeight, "Neighbour.TerrainWeight", { "None", 0 }, { "HeavySlope", 10 },
    { "MediumSlope", 50 }, { "Mountain", 70 }, { "Bridge", 80 }, { "Normal", 100 })
ENG_ENUM(
    Neighbour::RoadWeight, "Neighbour.RoadWeight", { "None", 0 }, { "Trail", 10 }, { "Road", 50 }, { "Tarmac", 100 })

} // namespace korvun::game
