/*
 * Sends insurgents between zones and hands the mission a group to steer, in one of two forms: a
 * wrapper around a journey of the dot system, or a group that has already arrived. WalkWithDots
 * makes the first and falls back to ArriveAtOnce when there is no dot system or no journey. In a
 * saved game each group starts with a kind number, which ResumeTravellers reads before it picks
 * the matching reader, so writers and readers must keep the same field order.
 */
#include "game/missions/Travellers.h"

#include "game/insurgents/Dot.h"
#include "game/insurgents/Journey.h"
#include "game/missions/MissionRules.h"
#include "game/world/WorldController.h"
#include "game/world/ZoneController.h"

#include "foundation/data/BinaryStream.h"
#include "foundation/data/Context.h"

#include <string>

#include <algorithm>

namespace korvun::game {

namespace {

/// A group that has arrived: nobody left on the way, so every release and loan has nothing to do.
class ArrivedGroup final : public Travellers {
public:
    // The route holds two zones from here on, which is why its front and back are read without a
    // check for empty.
    ArrivedGroup(ZoneController& from, ZoneController& to, int32_t sent)
        : m_route { &from, &to }
        , m_sent(sent)
    {
    }
    int32_t NumPersons() const override { return 0; }
    int32_t PersonsSent() const override { return m_sent; }
    int32_t NumDots() const override { return 0; }
    ZoneController* location() const override { return nullptr; }
    std::vector<ZoneController*> ZonesAlong() const override { return m_route; }
    eng::Vector2 ComputePosition() const override { return m_route.back()->position(); }
    // Only the recorded route changes and no persons move, but ComputePosition then answers the
    // new destination's position.
    void MoveTo(ZoneController& from, ZoneController& to) override { m_route = { &from, &to }; }
    bool Kill(int32_t) override { return false; }
    void KillAll() override { }
    void Release() override { }
    void Release(ZoneController&) override { }
    void ReleaseWhereTheyAre() override { }
    void ReleaseButDontDrop() override { }
    void Unrelease() override { }
    // Does not read the kind, because ResumeTravellers has already taken it from the stream.
    void ReadArrived(korvun::engine::Context& context) { SerializeArrived(context, m_route, m_sent); }
    void SerializeCourse(korvun::engine::Context& context) override
    {
        int32_t kind = kArrived;
        context.Serialize(kind);
        SerializeArrived(context, m_route, m_sent);
    }
    /// The zones and persons of an arrived group after its kind; loading refuses zones the map lacks.
    static void SerializeArrived(korvun::engine::Context& context, std::vector<ZoneController*>& route, int32_t& sent)
    {
        // Zones are saved by ident, not by pointer. The same Serialize calls serve both
        // directions: when loading, they overwrite these strings, and the route is then rebuilt
        // from them.
        std::string from = route.front()->ident();
        std::string to = route.back()->ident();
        context.Serialize(from).Serialize(to).Serialize(sent);
        if (context.phase == korvun::engine::Phase::Loading) {
            // The world is taken from the old route before that route is replaced, so even a group
            // about to be loaded needs a valid first zone.
            const WorldController* world = route.front()->world;
            route = { SavedZoneOf(world, from), SavedZoneOf(world, to) };
        }
    }
    static constexpr int32_t kArrived = 0;

private:
    static ZoneController* SavedZoneOf(const WorldController* world, const std::string& ident)
    {
        if (world == nullptr) throw korvun::engine::DataFormatError("an arrived group has no world to stand in");
        return mission_rules::SavedZone(*world, ident, "an arrived group's zone");
    }

    // Not owned: the zones must outlive the group.
    std::vector<ZoneController*> m_route;
    int32_t m_sent;
};

/// A journey of the dot system, as the missions steer it: zones by index there, by controller here.
class JourneyGroup final : public Travellers {
public:
    JourneyGroup(WorldController& world, std::shared_ptr<Journey> journey, int32_t sent)
        : m_world(world)
        , m_journey(std::move(journey))
        , m_sent(sent)
    {
    }
    // A journey marked for deletion counts as nobody, just as location() then answers no zone,
    // while PersonsSent keeps the number that set out.
    int32_t NumPersons() const override { return m_journey->ShouldBeDeleted() ? 0 : m_journey->NumPersons(); }
    int32_t PersonsSent() const override { return m_sent; }
    int32_t NumDots() const override { return m_journey->NumDots(); }
    ZoneController* location() const override
    {
        return m_journey->ShouldBeDeleted() ? nullptr : ZoneAt(m_journey->location);
    }
    std::vector<ZoneController*> ZonesAlong() const override
    {
        std::vector<ZoneController*> along;
        // Indices without a zone are skipped, so the answer can be shorter than the journey's own
        // list.
        for (const int32_t index : m_journey->zonesAlongJourney)
            if (ZoneController* zone = ZoneAt(index)) along.push_back(zone);
        return along;
    }
    eng::Vector2 ComputePosition() const override { return m_journey->ComputePosition(); }
    void MoveTo(ZoneController& from, ZoneController& to) override { m_journey->MoveTo(from.index, to.index); }
    bool Kill(int32_t persons) override { return m_journey->Kill(persons); }
    void KillAll() override { m_journey->KillAll(); }
    void Release() override { m_journey->Release(); }
    void Release(ZoneController& zone) override { m_journey->Release(zone.index); }
    void ReleaseWhereTheyAre() override { m_journey->ReleaseWhereTheyAre(); }
    void ReleaseButDontDrop() override { m_journey->ReleaseButDontDrop(); }
    void Unrelease() override { m_journey->Unrelease(); }
    void SerializeCourse(korvun::engine::Context& context) override
    {
        int32_t kind = kWalking;
        context.Serialize(kind);
        // The journey itself belongs to the dot system's list, so only its place there is written;
        // -1 stands for a journey that is in no list.
        int32_t place = m_world.dotsystem != nullptr ? m_world.dotsystem->JourneyIndex(*m_journey) : -1;
        context.Serialize(place).Serialize(m_sent);
        // A journey the dot system let go of has ended: what the operation still reads of it is kept here.
        if (place < 0) m_journey->SerializeCourse(context);
    }
    /// A walking group read back after its kind.
    static std::shared_ptr<Travellers> Resume(WorldController& world, korvun::engine::Context& context)
    {
        if (world.dotsystem == nullptr)
            throw korvun::engine::DataFormatError("a walking group has no dots to walk with");
        int32_t place = -1;
        int32_t sent = 0;
        context.Serialize(place).Serialize(sent);
        std::shared_ptr<Journey> journey = world.dotsystem->JourneyAt(place);
        // Only a place of 0 or more has to name a journey; a negative one means that the journey's
        // own state follows in the stream.
        if (place >= 0 && journey == nullptr)
            throw korvun::engine::DataFormatError("a walking group follows the journey " + std::to_string(place)
                + " of " + std::to_string(world.dotsystem->journeys.size()));
        if (place < 0) {
            // An empty journey without dots or zones, made only so that SerializeCourse has an
            // object to read the saved state into.
            journey = std::make_shared<Journey>(*world.dotsystem, DotSystem::rebel_pop, DotSystem::Intent::Unknown,
                std::vector<std::unique_ptr<Dot>> {}, DotMap::noZone, DotMap::noZone, false);
            journey->SerializeCourse(context);
            journey->dots.reset();
        }
        return std::make_shared<JourneyGroup>(world, std::move(journey), sent);
    }
    static constexpr int32_t kWalking = 1;

private:
    ZoneController* ZoneAt(int32_t index) const
    {
        // Covers both ends of the range. The size is cast to a signed type so that a negative
        // index is compared as negative.
        if (index < 0 || index >= static_cast<int32_t>(m_world.zones.size())) return nullptr;
        return m_world.zones[static_cast<size_t>(index)];
    }

    WorldController& m_world;
    std::shared_ptr<Journey> m_journey;
    int32_t m_sent;
};

} // namespace

void Travellers::SerializeCourse(korvun::engine::Context& context)
{
    // Matches neither kArrived (0) nor kWalking (1), so ResumeTravellers throws on it.
    int32_t kind = -1;
    context.Serialize(kind);
}

std::shared_ptr<Travellers> ResumeTravellers(WorldController& world, korvun::engine::Context& context)
{
    int32_t kind = -1;
    context.Serialize(kind);
    if (kind == JourneyGroup::kWalking) return JourneyGroup::Resume(world, context);
    if (kind != ArrivedGroup::kArrived)
        throw korvun::engine::DataFormatError("an operation's group is of the kind " + std::to_string(kind));
    if (world.zones.empty()) throw korvun::engine::DataFormatError("an arrived group has no zones to stand in");
    // The first zone is a placeholder for both ends: it gives ReadArrived a route to take the
    // world from, and the saved zones then replace it. This is why an empty zone list is refused
    // first.
    auto group = std::make_shared<ArrivedGroup>(*world.zones.front(), *world.zones.front(), 0);
    group->ReadArrived(context);
    return group;
}

std::shared_ptr<Travellers> WalkWithDots(WorldController& world, ZoneController& from, ZoneController& to,
    int32_t persons, DotSystem::Intent intent, bool outsideZones)
{
    // Without a dot system ArriveAtOnce moves nobody either, so the group reports 0 persons sent.
    if (world.dotsystem == nullptr) return ArriveAtOnce(world, from, to, persons, intent);
    std::shared_ptr<Journey> journey
        = world.dotsystem->Move(from.index, to.index, persons, DotSystem::rebel_pop, intent, outsideZones);
    // Passes 0 persons, so the insurgents stay in the origin and the mission still gets a group,
    // with nobody sent.
    if (journey == nullptr) return ArriveAtOnce(world, from, to, 0, intent);
    // Must be read before the journey pointer is moved into the group, which leaves it null.
    const int32_t sent = journey->NumDots() > 0 ? journey->NumPersons() : 0;
    return std::make_shared<JourneyGroup>(world, std::move(journey), sent);
}

int32_t ShiftInsurgents(DotSystem& dots, int32_t from, int32_t to, int32_t persons)
{
    if (persons <= 0 || from == to) return 0;
    int32_t moved = 0;
    // Counts what the taken dots really held, not what was asked for, so that no person is added
    // or lost. If 5 are asked for and dots of 3 and 1 come back, 4 are added to the destination.
    for (const std::unique_ptr<Dot>& dot : dots.TakePopulation(from, persons, DotSystem::rebel_pop))
        moved += dot->num_persons;
    if (moved > 0) dots.Add(to, moved, DotSystem::rebel_pop);
    return moved;
}

std::shared_ptr<Travellers> ArriveAtOnce(
    WorldController& world, ZoneController& from, ZoneController& to, int32_t persons, DotSystem::Intent intent)
{
    const int32_t moved
        = world.dotsystem != nullptr ? ShiftInsurgents(*world.dotsystem, from.index, to.index, persons) : 0;
    // moved is above 0 only when a dot system exists, so the pointer needs no second check. The
    // destination comes first in this call, then the origin.
    if (moved > 0) world.dotsystem->SetJourneyOrigin(to.index, from.index, intent, DotSystem::rebel_pop);
    return std::make_shared<ArrivedGroup>(from, to, moved);
}

} // namespace korvun::game
