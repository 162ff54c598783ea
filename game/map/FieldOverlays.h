#pragma once

#include "foundation/core/Rand.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Script.h"

#include <cstdint>
#include <string_view>

namespace eng {
class Entity;
} // namespace eng

namespace korvun::game {

class WorldController;
class ZoneController;
class ZoneSimulate;
struct ShapeGround;

/// The farm fields of the map and what drives them: every zone with farmland gets a few fields on its farm
/// hexes (phone: pictures grouped by `Fields`; desktop: `Field3d` patches lying on the terrain), and whenever
/// the world asks for a zone's fields level again the fields are told the level its population support gives.
/// The fields decide nothing; their variations are drawn from this object's own generator.
class FieldOverlays : public eng::Script {
    ENG_SCRIPT(FieldOverlays, 0)

public:
    static constexpr int32_t kFieldsPerTier = 2;
    /// The desktop fields' look.
    static constexpr std::string_view kShader = "Korvun/Map/Field";

    /// The fields level of a zone: 2 above 70 % population support, 1 above 25 %, else 0.
    static int32_t Level(const ZoneSimulate& zone);

    /// Builds the fields of every zone and shows each zone's present level.
    void Attach(WorldController& world);
    /// Tells the zone's fields its present level.
    void Apply(ZoneController& zone);
    /// The object holding a zone's fields, none when the zone has no farmland.
    eng::Entity* FieldsOf(const ZoneController& zone) const;

private:
    void Build(ZoneController& zone, const ShapeGround& ground);

    WorldController* m_world = nullptr;
    korvun::engine::Rand m_rand { 25 };
};

/// The world's fields, added once.
FieldOverlays& AddFieldOverlays(WorldController& world);

} // namespace korvun::game
