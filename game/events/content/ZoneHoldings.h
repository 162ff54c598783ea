#pragma once

#include "game/world/ZoneSimulate.h"

namespace korvun::holdings {

// Parts of the events' zone questions that the zones' holdings, read once for an asking round
// (GameEvents::Holding), answer region-wide: the questions and the holdings read them from here alike.

/// The zone's soldiers have lost a fight for long, and for very long (which is long too).
inline bool LosingForLong(const game::ZoneSimulate& state)
{
    return state.fight_losing_streak > 13;
}
inline bool LosingForVeryLong(const game::ZoneSimulate& state)
{
    return state.fight_losing_streak > 34;
}

/// How much the zone's unmet priority weighs on how its people see the government: it weighs above the first
/// limit, heavily above the second (so a priority weighing heavily weighs too).
inline float PriorityWeight(const game::ZoneSimulate& state)
{
    return state.priority_modifer * state.gov_perception;
}
inline constexpr float kPriorityWeighs = 5.0f;
inline constexpr float kPriorityWeighsHeavily = 8.0f;
static_assert(kPriorityWeighsHeavily >= kPriorityWeighs);

} // namespace korvun::holdings
