#pragma once

#include "foundation/geometry/SvgPolygon.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Fields.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Entity;
class MeshFilter;
} // namespace eng

namespace korvun::game {

class Lattice;
class Paths;
class ZoneController;

/// The level scene's description of its map: the zones in the world's zone order, the hex lattice, the zone
/// sheet, the world's size and the music.
/// A lake or river of the map as the scene describes it: its outline and the zones along its shore, for the
/// looks that draw it.
struct WaterOutline {
    void Reflect(eng::Fields& f);
    /// Its place on the turn clock, which its look takes.
    std::string TurnClockKind() const { return "Water " + ident; }

    std::string ident;
    korvun::engine::SvgPolygon polygon; ///< The shore in world coordinates.
    bool hinterland = false;
    bool floodland = false;
    std::vector<eng::Handle<ZoneController>> neighbours;
    int32_t group = -1;
};

class WorldMeta : public eng::Script {
    ENG_SCRIPT(WorldMeta, 0)

public:
    /// The ground the command centre's scene stands on.
    enum class FloorType : int32_t { Grass = 0, Sand = 1, Stone = 2 };

    void Reflect(eng::Fields& f) override;

    /// The order of two zones by their object names, compared ordinally ignoring case: negative, zero or
    /// positive.
    static int AreZonesSorted(const ZoneController& a, const ZoneController& b);
    /// Checks that the zones stand in alphabetical order, which the weekly challenges' seeded draws rely on;
    /// every pair out of order is logged and the list is then sorted. True when it was in order already.
    bool CheckZoneOrder();

    /// The scene's root object: the world, which windows that hide the map deactivate.
    eng::Handle<eng::Entity> root;
    FloorType floorType = FloorType::Grass;
    std::vector<eng::Handle<ZoneController>> zones;
    eng::Handle<Lattice> lattice;
    std::string mapdata; ///< Resource path of the zone sheet ("generated/Khost - zones").
    eng::Vector2 worldsize { 1024.0f, 768.0f };
    std::string bgm;
    std::vector<WaterOutline> water;
    /// The map's ambient paths, which its movers (the goats' walks, say) ask for a path of their kind.
    eng::Handle<Paths> paths;
    /// The part of the map the desktop camera may show (bottom left corner and size); a zero size leaves it to
    /// the zones' box with a margin.
    eng::Rect cameraBounds;
    /// The desktop scene's terrain and water surfaces; none on the phone.
    eng::Handle<eng::MeshFilter> terrainMesh;
    eng::Handle<eng::MeshFilter> waterMesh;
    /// The camera bounds the scene gives, else the zones' box widened by the margin about its middle.
    eng::Rect CameraBounds(const std::vector<ZoneController*>& shown, float margin) const;

protected:
    /// The zone order is checked as the scene starts, before the world reads the zones; the lattice stands
    /// active whatever the scene saved.
    void OnCreated() override;
};
ENG_ENUM(WorldMeta::FloorType, "WorldMeta.FloorType", { "Grass", 0 }, { "Sand", 1 }, { "Stone", 2 })

} // namespace korvun::game
