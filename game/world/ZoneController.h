#pragma once

#include "game/world/FailReason.h"
#include "game/world/Hex.h"
#include "game/world/Neighbour.h"
#include "game/world/NewsSystem.h"
#include "game/world/PathSearch.h"
#include "game/world/Road.h"
#include "game/world/SimulationInterfaces.h"

#include "game/app/tables/SimulationTypes.h"

#include "customscenarios/TechVariables.h"

#include "foundation/data/CSVContainer.h"
#include "foundation/data/Serializable.h"
#include "foundation/geometry/EventHandler.h"
#include "foundation/geometry/SvgPolygon.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Script.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace korvun::engine {
class IRand;
} // namespace korvun::engine

namespace korvun::game {

class LocalMission;
class Lattice;
class Token;
class ZonePositions;
class ZoneSimulate;
class ZoneSteps;

/// One zone of the map in a running game. The level stores its outline, links, reference point, core type
/// and lattice; the zone sheet gives its tags and its state's starting values. Everything finds a zone by
/// its ident, the name of its scene object. It runs once per turn in the first quarter. Touches on its outline
/// place the headquarters' bubble before the headquarters stands and select it afterwards.
class ZoneController : public eng::Script,
                       public korvun::engine::IEventHandler,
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
    void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase) override;

    using AttachmentType = com::korvunworks::foundation::TechVariables::AttachmentType;

    // ---- Touch, hover and selection ----

    /// Before the headquarters stands: moves or makes the placement bubble at the touch.
    Outcome TouchBegin(korvun::engine::TouchEvent& touch) override;
    Outcome TouchMove(korvun::engine::TouchEvent&) override { return Outcome::Ignored; }
    /// Selects the zone.
    void TouchEnd(korvun::engine::TouchEvent& touch) override;
    Outcome HoverBegin(korvun::engine::TouchEvent&) override { return Outcome::Ignored; }
    Outcome HoverMove(korvun::engine::TouchEvent&) override { return Outcome::Ignored; }
    void HoverEnd(korvun::engine::TouchEvent&) override { }
    std::string HandlerName() const override { return ToString(); }
    virtual void OnSelect(ZoneController* previous, FailReason failReason);
    void OnDeselect(ZoneController* next);
    /// The debug view of this zone's links: an arrow to each linked zone with its road, terrain and weights,
    /// and the shared border in a colour of its own.
    void RenderExtendedNeighbourDebug();
    void OnHoverBegin(ZoneController* previous, FailReason failReason);
    void OnHoverEnd(ZoneController* next);
    /// The zone was selected (true, with the reason a drag may not act on it) or deselected; its looks follow, the
    /// rules draw nothing.
    eng::Event<bool, FailReason> selectionChanged;
    /// The pointer came over the zone (true) or left it.
    eng::Event<bool> hoverChanged;
    /// The zone's scanner sweep is shown (true) until hidden; the map's looks draw it. Kept so that a check without
    /// a map view sees it too.
    void ShowScanner(bool shown)
    {
        scannerShown = shown;
        scannerChanged.Invoke(shown);
    }
    eng::Event<bool> scannerChanged;
    bool scannerShown = false;

    // ---- Movement rules ----

    /// Whether a unit may pass through here on a route from `origin`, arriving from the adjacent `stepOrigin`.
    bool CanSoldierStepThroughHere(Partisan party, const std::vector<AttachmentType>& attachments,
        const ZoneController* origin, const ZoneController* stepOrigin) const;
    /// Whether a unit may end its move here.
    bool CanSoldierMoveHere(
        Partisan party, const std::vector<AttachmentType>& attachments, const ZoneController* origin) const;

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
    /// The outline's anchors in screen points, through the main camera; world points when there is none.
    korvun::engine::UIAnchors GetAnchors() const;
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
    /// A hex's neighbours as the regrouping scores them, in the lattice's order, with which of them lie outside any
    /// zone and which in one. A hex at the map's edge fills its missing places with itself, in neither set, so that
    /// they count for nothing.
    struct ScoredNeighbours {
        static constexpr size_t kMost = 6; ///< A hex has six.
        std::array<const Hex*, kMost> around {};
        uint8_t outside = 0; ///< bit i: the i-th neighbour lies in no zone
        uint8_t zoned = 0; ///< bit i: the i-th neighbour lies in a zone
        uint8_t count = 0;
        bool known = false;
    };
    /// The hex's kept neighbours, found in `grid` the first time it is asked; none for a hex the zone keeps no
    /// record of (outside it, or with more neighbours than a record holds).
    const ScoredNeighbours* ZonedNeighbours(const Hex& hex, Lattice& grid);
    /// What the display groups were last found to hold their shares of: the zone's stability and security share
    /// (as bits, so only the very same values match), its grey scale, the groups' sizes and the outside hexes'
    /// group. The regrouping then needs nothing while all of them stay as they are, which most turns they do.
    struct SettledGroups {
        uint32_t stability = 0;
        uint32_t security = 0;
        bool grey = false;
        size_t stableHexes = 0;
        size_t neutralHexes = 0;
        size_t insecureHexes = 0;
        int32_t majority = -1;
        bool operator==(const SettledGroups&) const = default;
    };
    void Stretch(eng::Vector2 factors);

    // ---- Token placement ----

    /// A construction hammer shown for a project: its animation (none while the map draws no hammers) and
    /// where it stands.
    struct Hammer {
        eng::Handle<eng::Entity> animation;
        eng::Vector2 position;
    };
    /// The zone's named spots, when the map gives it any.
    ZonePositions* positions() const;
    /// A spot for a token: open land inside the zone, off its border, below the top `topClearance` rows and
    /// away from the zone's other tokens, chosen from ten scored candidates.
    eng::Vector2 RandomPosition(int32_t topClearance);
    /// The same, drawn from `rng` (presentation passes its own generator so the game's draws stay put).
    eng::Vector2 RandomPosition(int32_t topClearance, korvun::engine::IRand& rng);
    /// A random inside hex that is not water (and, when asked, not on the border); after 99 refusals the
    /// next draw whatever it is. None for a zone without hexes.
    Hex* RandomTraversableHex(bool avoidBorder);
    /// The centre of a circle of `radius` around `shifted`, pushed back inside the outline.
    eng::Vector2 GetSafePosition(eng::Vector2 shifted, float radius, bool dospam);
    Token* SpawnCave();
    Token* SpawnBubble(int32_t type);
    Token* SpawnBubble(int32_t type, eng::Vector2 worldposition);
    Hammer SpawnRandomHammer();
    /// The hammer colour, fading as insurgents and soldiers fill the region.
    eng::Color GetHammerAlpha(eng::Color hammerColor) const;
    /// Where an air strike on the zone hits: its insurgent base once found, else a scored spot.
    eng::Vector3 GetAirstrikePosition();
    eng::Vector3 GetAirstrikePosition(korvun::engine::IRand& rng);
    /// The zone's worth as a drone target: a half-found base or field, fights, soldiers next to insurgents and
    /// growing insurgent pressure; 0 for a zone already watched or erupting.
    float ConsiderDrone();
    /// The arrow of people moving from here into the linked `target`, sized by their number; none (logged)
    /// when no link leads there.
    Token* ShowArrow(const ZoneController& target, int32_t numPeople);
    static constexpr const char* kArrowTemplatePath = "prefabs/tokens/TokenArrow";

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
    /// None until the groups first hold their shares, and none again once the hexes are taken anew.
    std::optional<SettledGroups> _settledGroups;
    /// For each hex inside the zone, by its number from the lowest: its neighbours in zones, once asked. Hexes keep
    /// their zones for a game, and asking a neighbour's zone goes through the object table.
    std::vector<ScoredNeighbours> _zonedNeighbours;
    int32_t _zonedNeighboursFirst = 0;
    eng::Vector2 _cachedPosition;
    int32_t index = -1;
    int32_t numConnectedNeighbours = 0;
    std::unique_ptr<ZoneSimulate> simulation;
    WorldController* world = nullptr;
    bool isSelected = false;
    bool isHovered = false;
    std::vector<std::string> tags; ///< In the order the sheet lists them; no repeats.
    int32_t mission_cooldown = 0;
    /// The insurgent operations running in the zone now (their director owns them).
    std::vector<LocalMission*> missions;
    bool _grayScale = true;
    std::vector<Token*> tokens; ///< The tokens that stand in the zone, in the order they joined.
    std::array<PathAttributes<ZoneController>, 1> pathattributes; ///< This zone's record in route searches.
    std::vector<Road*> roads; ///< The zone's road segments, children of its object, in stored order.
    ZoneSteps* steps = nullptr; ///< This zone's row of the world's link-step tables.
    LocalNews localNews; ///< The zone's news lines, kept in its chapter.
    /// The zone's project record, kept in its chapter; none while the game builds no zone projects.
    korvun::engine::Serializable* projectRecord = nullptr;

protected:
    void OnCreated() override;
    void OnFirstFrame() override;

private:
    bool IsHeldForMovement() const;
    bool IsOccupiedForMovement() const;
    bool AnyLinkedZone(const std::function<bool(const ZoneController&)>& test) const;
    /// The regrouping itself, once the shares may have moved: apart, so that a zone whose groups hold still
    /// returns before the regrouping's own set-up.
    void RegroupHexes();
    Lattice* LatticeOf() const;
    void SpawnRoads();
    eng::Vector2 LocalToWorld(eng::Vector2 local) const;
};

} // namespace korvun::game
