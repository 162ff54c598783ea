#pragma once

#include "game/insurgents/DotMap.h"
#include "game/insurgents/DotSystem.h"

#include "eng/core/Math.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace korvun::engine {
class Context;
} // namespace korvun::engine

namespace korvun::game {

class Dot;

/// A group of dots travelling together from one zone to another over the hex lattice: insurgents advancing
/// to attack or raid, retreating or fleeing. The dot system starts journeys (`DotSystem::Move`) with the
/// dots it takes out of the origin zone and steps them each turn; the missions that started them steer them:
/// re-route, thin out, destroy, drop into a zone, or lend their persons to the zones they stand in.
///
/// Each dot follows its own route and reports the hexes it completes (`OnDotArrived`); the journey keeps
/// the zones' travelling counts, records where advances and retreats came from, shows a movement arrow the
/// first time the group enters a zone and drops each dot into the destination when it gets there. It ends
/// when it holds no dots; journeys are not saved. Journeys are always held shared, so the arrows they show can
/// tell when their group is gone.
class Journey : public std::enable_shared_from_this<Journey> {
public:
    using Intent = JourneyIntent;

    /// Persons lent to a zone by `ReleaseButDontDrop`: one entry per dot.
    struct ReleaseBundle {
        int32_t zone = DotMap::noZone;
        int32_t num_persons = 0;
    };

    Journey(DotSystem& system, int32_t populationIndex, Intent why, std::vector<std::unique_ptr<Dot>> initialDots,
        int32_t origin, int32_t destination, bool considerHexesOutsideZone);
    Journey(const Journey&) = delete;
    Journey& operator=(const Journey&) = delete;
    ~Journey();

    /// Plans every dot's route toward `destination` anew.
    void MoveTo(int32_t origin, int32_t destination);
    /// The turn's step of every dot.
    void SimulateQ0();
    /// A dot reached `current` from `previous`; false tells it to stop following its route.
    bool OnDotArrived(Dot& dot, int32_t previous, int32_t current);
    /// The zone holding most of the group's persons.
    int32_t ComputeMajorityZone() const;
    /// The mean position of the dots; the origin's position for a journey without dots.
    eng::Vector2 ComputePosition() const;
    int32_t NumPersons() const;
    int32_t NumDots() const { return dots ? static_cast<int32_t>(dots->size()) : 0; }
    int32_t NumDotsTransit() const { return dots ? NumDots() - dots_arrived : 0; }

    /// Removes persons from the back of the group; false, removing none, when that would be all of them.
    bool Kill(int32_t toRemove);
    /// Removes persons from one dot of the group; all of them takes the dot out for good.
    void Kill(Dot& dot, int32_t toKill);
    /// Destroys the whole group.
    void KillAll();
    /// Drops every dot into the destination; the journey ends.
    void Release() { Release(to); }
    /// Drops every dot into the zone; the journey ends.
    void Release(int32_t dropzone);
    /// Takes one dot out of the journey: into the zone it stands in, or (for killing) out of the game.
    void Release(Dot& dot, bool forKilling);
    /// Drops every dot into the zone it is in; the journey ends.
    void ReleaseWhereTheyAre();
    /// Lends the group's persons to the zones they stand in (a save counts them there); the dots travel on.
    void ReleaseButDontDrop();
    /// Takes the lent persons back.
    void Unrelease();
    /// Moves another journey's dots into this one.
    void Merge(Journey& other);
    void UnClaim();
    int32_t DetermineZone(const Dot& dot) const;
    bool ShouldBeDeleted() const { return !dots.has_value(); }
    bool claimed() const { return m_claimed; }
    const std::string& debugid() const;
    /// Writes or reads where the group is headed and what it keeps of its way, its dots left out (the dot system
    /// keeps them); loading refuses zones the dot system does not know.
    void SerializeCourse(korvun::engine::Context& context);

    std::optional<std::vector<std::unique_ptr<Dot>>> dots;
    int32_t from = DotMap::noZone;
    int32_t to = DotMap::noZone;
    int32_t location = DotMap::noZone;
    DotSystem& dotsystem;
    int32_t poptype = 0;
    Intent intent = Intent::Unknown;
    int32_t dots_arrived = 0;
    std::set<int32_t> arrows;
    std::vector<int32_t> zonesAlongJourney;
    bool considerOutsideZone = false;
    std::optional<std::vector<ReleaseBundle>> releasebundles;

private:
    /// Moves the dot's travelling persons to another zone's count (none: out of every count).
    void CountTravelling(Dot& dot, int32_t zone, const std::string& label);
    std::unique_ptr<Dot> TakeOut(Dot& dot);
    void Drop(std::unique_ptr<Dot> dot, int32_t zone);
    std::string ZoneName(int32_t zone) const;

    bool m_claimed = false;
    mutable std::string m_debugid;
};

} // namespace korvun::game
