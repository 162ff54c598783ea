#include "game/missions/Travellers.h"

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

} // namespace

int32_t ShiftInsurgents(DotSystem& dots, int32_t from, int32_t to, int32_t persons)
{
    if (persons <= 0 || from == to) return 0;
    int32_t moved = 0;
    for (const std::unique_ptr<DotSystem::Dot>& dot : dots.TakePopulation(from, persons, DotSystem::rebel_pop))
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
