#include "game/world/WorldDots.h"

#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include <algorithm>
#include <cmath>

namespace korvun::game {

namespace {
// The dots' own generator starts from a fixed seed, so two runs of one game lay out the same dots.
constexpr int32_t kDotLayoutSeed = 1987 + 5;
} // namespace

WorldDots::WorldDots(WorldController& world_controller)
    : m_world(world_controller)
    , m_dots(std::make_unique<DotSystem>(*this, static_cast<int32_t>(world_controller.zones.size()), kDotLayoutSeed))
{
}

void WorldDots::SimulateQ0(WorldSimulation&, WorldController&)
{
    m_dots->SimulateQ0();
}

void WorldDots::Setup(WorldSimulation&, WorldController& world, LoadPhase phase)
{
    if (phase != LoadPhase::SpawningPrimary) return;
    m_dots->SetZones(static_cast<int32_t>(world.zones.size()));
    const bool bigDots = world.launchdata != nullptr
        && world.launchdata->IsScenario(com::korvunworks::foundation::MetaVariables::OfficialScenario::InsurgentTank);
    m_dots->dotScale = bigDots ? 2.0f : 1.0f;
}

void WorldDots::OnSliders(DebugSliders& sliders)
{
    DotSystem& dots = *m_dots;
    sliders.Register("max_persons", static_cast<float>(dots.max_persons), 1.0f, 30.0f,
        [&dots](float value) { dots.max_persons = static_cast<int32_t>(value); });
    sliders.Register(
        "num_dots_weight", dots.num_dots_weight, 1.0f, 60.0f, [&dots](float value) { dots.num_dots_weight = value; });
    sliders.Register(
        "min_dot_weight", dots.min_dot_weight, 30.0f, 120.0f, [&dots](float value) { dots.min_dot_weight = value; });
}

void WorldDots::InsurgentsKilled(int32_t amount, int32_t zone)
{
    WorldSimulation* region = m_world.simulation.get();
    if (region == nullptr) return;
    region->total_rebels_killed += amount;
    region->rebel_graveyard += static_cast<float>(amount);
    if (!region->peace_or_control_victory())
        m_world.events.statistic.Invoke("insurgents_killed", static_cast<float>(amount));
    if (zone >= 0 && zone < static_cast<int32_t>(m_world.zones.size()) && m_world.zones[zone]->simulation)
        m_world.zones[zone]->simulation->rebel_last_killed_turn = Simulator::gameturn();
    const float stability = region->stability_perc;
    region->rebel_kill_cooldown += static_cast<int32_t>(
        std::floor(std::min(20.0f, stability * stability * stability * 2.0f * static_cast<float>(amount))));
}

float WorldDots::RelativeZoneSize(int32_t zone) const
{
    if (zone < 0 || zone >= static_cast<int32_t>(m_world.zones.size()) || !m_world.zones[zone]->simulation) return 0.0f;
    return m_world.zones[zone]->simulation->relative_zone_size;
}

int32_t WorldDots::GameTurn() const
{
    return Simulator::gameturn();
}

std::string WorldDots::ZoneIdent(int32_t zone) const
{
    if (zone < 0 || zone >= static_cast<int32_t>(m_world.zones.size())) return "(NULL)";
    return m_world.zones[zone]->ident();
}

void WorldDots::HidingSound()
{
    m_world.events.sound.Invoke("audio/Rebels_enter_cave_2", 1.0f, nullptr);
}

} // namespace korvun::game
