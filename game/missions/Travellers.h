#pragma once

#include "game/insurgents/DotSystem.h"

#include "eng/core/Math.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace korvun::engine {
class Context;
} // namespace korvun::engine

namespace korvun::game {

class WorldController;
class ZoneController;

/// Insurgents a mission has sent from one zone to another, as the mission steers them: re-routed, thinned
/// out, destroyed, set down in a zone, or lent to the zones they stand in while a game is saved. Persons held
/// here stand in no zone's dots; the zones count them as travelling.
class Travellers {
public:
    virtual ~Travellers() = default;
    virtual int32_t NumPersons() const = 0;
    /// Persons that set out, whether or not they are still on the way.
    virtual int32_t PersonsSent() const = 0;
    /// Dots still on the way; 0 once every one has arrived or been set down.
    virtual int32_t NumDots() const = 0;
    /// The zone that holds most of the group; none once it has been set down.
    virtual ZoneController* location() const = 0;
    /// The zones of the route, in order, from the zone the group set out from.
    virtual std::vector<ZoneController*> ZonesAlong() const = 0;
    virtual eng::Vector2 ComputePosition() const = 0;
    /// Heads for another zone.
    virtual void MoveTo(ZoneController& from, ZoneController& to) = 0;
    /// Removes persons from the back of the group; false (and nothing removed) for the whole group or more.
    virtual bool Kill(int32_t persons) = 0;
    virtual void KillAll() = 0;
    /// Sets every person down in the destination.
    virtual void Release() = 0;
    virtual void Release(ZoneController& zone) = 0;
    virtual void ReleaseWhereTheyAre() = 0;
    /// Counts the persons into the zones they stand in without letting them go, until Unrelease.
    virtual void ReleaseButDontDrop() = 0;
    virtual void Unrelease() = 0;
    /// Writes what a saved game keeps of the group: its kind, then the group's own state (a journey by its place
    /// in the dot system's list). A kind of group of its own is written as one a loaded game refuses to take up.
    virtual void SerializeCourse(korvun::engine::Context& context);
};

/// A group read back from a saved game as `Travellers::SerializeCourse` wrote it; refused with the reason when
/// it names a journey or zone this game does not have.
std::shared_ptr<Travellers> ResumeTravellers(WorldController& world, korvun::engine::Context& context);

/// How a mission sends insurgents on their way: from, to, persons, intent, whether the route may leave the
/// zones. Answers the group, already on its way.
using TravelStart = std::function<std::shared_ptr<Travellers>(
    ZoneController& from, ZoneController& to, int32_t persons, DotSystem::Intent intent, bool outsideZones)>;

/// Moves insurgents from one zone's dots to another's at once, as through a tunnel: nobody is counted as
/// killed on the way. Answers how many moved.
int32_t ShiftInsurgents(DotSystem& dots, int32_t from, int32_t to, int32_t persons);

/// A walk that ends as it starts: the persons leave the origin's dots and join the destination's at once,
/// which records where they came from and why. The group it answers has already arrived.
std::shared_ptr<Travellers> ArriveAtOnce(
    WorldController& world, ZoneController& from, ZoneController& to, int32_t persons, DotSystem::Intent intent);

/// The persons set out as a journey of the dot system's dots, walking the hex lattice to the destination.
std::shared_ptr<Travellers> WalkWithDots(WorldController& world, ZoneController& from, ZoneController& to,
    int32_t persons, DotSystem::Intent intent, bool outsideZones);

} // namespace korvun::game
