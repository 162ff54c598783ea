#pragma once

#include "game/world/Hex.h"
#include "game/world/Neighbour.h"
#include "game/world/NewsSystem.h"
#include "game/world/PathSearch.h"
#include "game/world/Road.h"
#include "game/world/SimulationInterfaces.h"

#include "foundation/data/CSVContainer.h"
#include "foundation/data/Serializable.h"
#include "foundation/geometry/SvgPolygon.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Script.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace korvun::game {

class Lattice;
class Token;
class ZoneSimulate;
class ZoneSteps;

/// One zone of the map in a running game. The level stores its outline, links, reference point, core type
/// and lattice; the zone sheet gives its tags and its state's starting values. Everything finds a zone by
/// its ident, the name of its scene object. It runs once per turn in the first quarter.
class ZoneController : public eng::Script,
                       public ISimulateQ0,
                       public ISimulationSetup,
                       public korvun::engine::IExcelCreatable,
                       public korvun::engine::Serializable {
    ENG_SCRIPT(ZoneController, 0)

public:
    ZoneController();
    ZoneController(const ZoneController&) = delete;
    ZoneController& operator=(const ZoneController&) = delete;
    ~ZoneController() override;

    void Reflect(eng::Fields& f) override;

    void Setup(WorldSimulation& global, WorldController& world, LoadPhase phase) override;
    void SimulateQ0(WorldSimulation& global, WorldController& world) override;
    /// Reads the zone's tags from the row; the world fills the zone state's sheet fields with it.
    void PostCSVLoad(korvun::engine::CSVContainer& csv, int row) override;
    void Serialize(korvun::engine::Context& context, korvun::engine::SerializationVersion version,
        korvun::engine::Phase phase) override;

    std::string ident() const;
    eng::Vector2 position() const { return _cachedPosition; }
    /// Stores the local point of the world point; the cached position is left as it was.
    void SetPosition(eng::Vector2 world_point);
    std::string ToString() const;
    int32_t GetHashCode() const { return index; }
    ZoneSimulate& local() { return *simulation; }
    const std::vector<Hex*>& hexes() const { return _hexesInside; }
    const std::vector<Hex*>& hexesOutside() const { return _hexesOutside; }
    bool grayScale() const { return _grayScale; }
    void SetGrayScale(bool gray) { _grayScale = gray; }

    bool Contains(eng::Vector2 point) const { return polygon.Contains(point, 1.0f); }
    /// Within the outline's world bounds (left and bottom edges inclusive) and inside the outline.
    bool PassesOutlineTest(eng::Vector2 point) const { return polygon.absBounds().Contains(point) && Contains(point); }
    bool Contains(const Hex& hex) const { return Contains(hex.position()); }
    bool HasGenericBuilding(int32_t type) const;
    int32_t NumberSupportees() const;
    bool HasTag(const std::string& tag) const;
    /// Link steps over land from `other` to this zone; 255 when none reach (or before the distances are built).
    int32_t StepsTo(const ZoneController& other) const;
    /// Hex route from this zone's point to `to`'s, kept within the two zones.
    PathRoute<Hex> PathTo(const ZoneController& to);
    /// Hex route from the hex at a world point to this zone's point.
    PathRoute<Hex> PathFrom(eng::Vector2 from);

    /// Takes the zone's hexes from the lattice and puts them all in the neutral display group.
    void SetupHexes();
    /// Moves hexes between the display groups towards the zone's stable, neutral and insecure shares.
    void HexPopulation();
    void Stretch(eng::Vector2 factors);

    // ---- Stored with the level ----

    eng::Vector2 _position; ///< Reference point in the zone object's local space.
    bool is_on_edge_of_map = false;
    eng::Handle<Lattice> lattice;
    bool is_by_river = false;
    CoreZoneType core_zone_type = CoreZoneType::Rural;
    korvun::engine::SvgPolygon polygon; ///< The outline in world coordinates.
    korvun::engine::SvgPolygon shrunk;
    float shrunkOffset = 30.0f;
    std::vector<Neighbour> neighbours;
    std::vector<RoadLayout> storedRoads; ///< The zone's road segments, made into road objects at creation.

    // ---- Run-time state ----

    std::vector<Hex*> _hexesInside;
    std::vector<Hex*> _hexesOutside;
    int32_t hexIndexMajority = -1;
    std::array<std::vector<Hex*>, 3> hexpop;
    eng::Vector2 _cachedPosition;
    int32_t index = -1;
    int32_t numConnectedNeighbours = 0;
    std::unique_ptr<ZoneSimulate> simulation;
    WorldController* world = nullptr;
    bool isSelected = false;
    bool isHovered = false;
    std::vector<std::string> tags; ///< In the order the sheet lists them; no repeats.
    int32_t mission_cooldown = 0;
    bool _grayScale = true;
    std::vector<Token*> tokens; ///< The tokens that stand in the zone, in the order they joined.
    std::array<PathAttributes<ZoneController>, 1> pathattributes; ///< This zone's record in route searches.
    std::vector<Road*> roads; ///< The zone's road segments, children of its object, in stored order.
    ZoneSteps* steps = nullptr; ///< This zone's row of the world's link-step tables.
    LocalNews localNews; ///< The zone's news lines, kept in its chapter.

protected:
    void OnCreated() override;
    void OnFirstFrame() override;

private:
    Lattice* LatticeOf() const;
    void SpawnRoads();
    eng::Vector2 LocalToWorld(eng::Vector2 local) const;
};

} // namespace korvun::game
