#include "game/missions/Travellers.h"

#include "game/insurgents/Dot.h"
#include "game/insurgents/Journey.h"
#include "game/world/WorldController.h"
#include "game/world/ZoneController.h"

#include <algorithm>

namespace korvun::game {

namespace {

/// A group that has arrived: nobody left on the way, so every release and loan has nothing to do.
class ArrivedGroup final : public Travellers {
public:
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
    void MoveTo(ZoneController& from, ZoneController& to) override { m_route = { &from, &to }; }
    bool Kill(int32_t) override { return false; }
    void KillAll() override { }
    void Release() override { }
    void Release(ZoneController&) override { }
    void ReleaseWhereTheyAre() override { }
    void ReleaseButDontDrop() override { }
    void Unrelease() override { }

private:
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

private:
    ZoneController* ZoneAt(int32_t index) const
    {
        if (index < 0 || index >= static_cast<int32_t>(m_world.zones.size())) return nullptr;
        return m_world.zones[static_cast<size_t>(index)];
    }

    WorldController& m_world;
    std::shared_ptr<Journey> m_journey;
    int32_t m_sent;
};

} // namespace

std::shared_ptr<Travellers> WalkWithDots(WorldController& world, ZoneController& from, ZoneController& to,
    int32_t persons, DotSystem::Intent intent, bool outsideZones)
{
    if (world.dotsystem == nullptr) return ArriveAtOnce(world, from, to, persons, intent);
    std::shared_ptr<Journey> journey
        = world.dotsystem->Move(from.index, to.index, persons, DotSystem::rebel_pop, intent, outsideZones);
    if (journey == nullptr) return ArriveAtOnce(world, from, to, 0, intent);
    const int32_t sent = journey->NumDots() > 0 ? journey->NumPersons() : 0;
    return std::make_shared<JourneyGroup>(world, std::move(journey), sent);
}

int32_t ShiftInsurgents(DotSystem& dots, int32_t from, int32_t to, int32_t persons)
{
    if (persons <= 0 || from == to) return 0;
    int32_t moved = 0;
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
    if (moved > 0) world.dotsystem->SetJourneyOrigin(to.index, from.index, intent, DotSystem::rebel_pop);
    return std::make_shared<ArrivedGroup>(from, to, moved);
}

} // namespace korvun::game
