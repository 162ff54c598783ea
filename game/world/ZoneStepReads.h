#pragma once

// The zone step's small reads, asked hundreds of times a turn from every stage's file: kept where those files can
// inline them. Only the step's own files include this.

#include "game/world/GameDifficulty.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"
#include "game/world/ZoneStep.h"

#include "foundation/core/Rand.h"
#include "foundation/core/RandDraws.h"

#include <cmath>

namespace korvun::game {

inline int32_t ZoneStep::Soldiers() const
{
    return z.num_int_soldiers + z.num_nat_soldiers;
}

inline int32_t ZoneStep::Insurgents() const
{
    return z.rebel_rebel + z.rebel_rebel_traveling;
}

inline bool ZoneStep::Victory() const
{
    return region.peace_or_control_victory();
}

inline bool ZoneStep::NotErupting() const
{
    return !region.eruption_enabled || !z.eruption_zone_active;
}

inline WorldEvents* ZoneStep::Events() const
{
    return &world.events;
}

inline bool ZoneStep::Governor(const Partner& governor) const
{
    return world.partner == &governor;
}

inline int32_t ZoneStep::Difficulty() const
{
    return RulesDifficulty(region);
}

inline int32_t ZoneStep::CoreType() const
{
    return static_cast<int32_t>(z.zone->core_zone_type);
}

// A plain Rand's draw is taken inline and its state kept at once, as its own call would: whatever a stage calls
// between two draws may draw from the same generator.

inline bool ZoneStep::Chance(float p)
{
    if (m_plainRand != nullptr) return korvun::engine::RandDraws(*m_plainRand).Chance(p);
    return rand.Chance(p);
}

inline float ZoneStep::StochasticInteger(float x)
{
    const float a = std::fabs(x);
    const float whole = std::floor(a);
    const float value = Chance(a - whole) ? std::ceil(a) : whole;
    return x < 0.0f ? -value : value;
}

inline bool ZoneStep::ChanceOf(float p)
{
    return p > 0.0f && Chance(p);
}

inline float ZoneStep::Random(float a, float b)
{
    if (m_plainRand != nullptr) return korvun::engine::RandDraws(*m_plainRand).RandomFloat(a, b);
    return rand.RandomFloat(a, b);
}

inline int32_t ZoneStep::RandomInteger(int32_t a, int32_t b)
{
    if (m_plainRand != nullptr) return korvun::engine::RandDraws(*m_plainRand).RandomInt(a, b + 1);
    return rand.RandomInt(a, b + 1);
}

} // namespace korvun::game
