#pragma once

#include "game/tokens/Token.h"
#include "game/world/PathSearch.h"

#include "game/app/tables/SimulationTypes.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace korvun::game {

class Footprints;

/// A computed journey: the turns it takes and the zone route it follows.
struct TravelRoute {
    int32_t turns = 0;
    PathRoute<ZoneController> route;
};

/// A unit the player moves from zone to zone. Dropped into another zone it belongs there at once but travels
/// for the route's number of turns (its logistics) before it acts there.
class TravelToken : public Token {
public:
    using Attachments = std::vector<AttachmentType>;

    void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase) override;
    /// The journey last worked out (its turns are the next move's), which the record above leaves out.
    void SerializeCourse(korvun::engine::Context& context) override;
    void OnStart(WorldSimulation& global, WorldController& world, ZoneController& zone) override;
    void OnMove(WorldSimulation& global, WorldController& world, ZoneController* from, ZoneController* to) override;
    bool CanMove(WorldSimulation& global, WorldController& world, ZoneController& to) override;
    void OnHoverChange(ZoneController* previous, ZoneController* next) override;
    void OnStop(WorldSimulation& global, WorldController& world, ZoneController& zone) override;

    virtual Partisan party() const = 0;
    /// The journey is over: the unit stands arrived in its zone.
    virtual void ProgressFillCompleted();
    /// The preview of a drag over `target`: which text the info box shows, and the route's footprints.
    virtual void ShowTravelRoute(ZoneController* origin, ZoneController* target, const TravelRoute& route);
    virtual void EvaluateZoneTravel(ZoneController& target, const TravelRoute& route);

    bool has_arrived() const { return travelTurnsElapsed >= travelTurns; }
    /// 0 to 1 along the journey; 1 once arrived.
    float progress() const;
    /// One turn further along the journey; arrives on its last turn.
    void IncrementTravelProgress();
    /// A scripted order, as a drop on the zone would give it: the route from the unit's origin, the move,
    /// and the unit placed at the zone's spot. False when the zone refuses the unit.
    bool OrderMoveTo(ZoneController& target);
    /// Hides the route drawn while the unit was dragged.
    void ClearFootprints();
    /// The unit's footprints (a child object made with the unit); none once the unit has stopped.
    Footprints* footprints() const;
    /// Where the unit comes from, and the journey it starts on (none: it stands arrived).
    void SetOrigin(ZoneController* origin, const std::optional<TravelRoute>& route);

    /// The journey from `from` to `to` for a unit of that party and attachments; `unit` may be none for a
    /// unit not on the map yet. No route: 0 turns and an empty route.
    static TravelRoute ComputeTravelRoute(const TravelToken* unit, WorldController& world, ZoneController& from,
        ZoneController& to, Partisan party, const Attachments& attachments);
    /// The cost of each zone step of the route search for that party and attachments.
    static PathHelper::ZoneCostMethod CostMethod(
        WorldController& world, Partisan party, const Attachments& attachments);

    ZoneController* lastKnownZone = nullptr; ///< Where the route shown or travelled starts.
    std::optional<TravelRoute> lastKnownRoute;
    float travelTurns = 0.0f;
    float travelTurnsElapsed = 0.0f;
    int32_t lastMovement = 0; ///< The game turn of the last start or move.
    int32_t num_times_arrived = 0;

protected:
    void OnCreated() override;

private:
    eng::Handle<Footprints> m_footprints;
};

} // namespace korvun::game
