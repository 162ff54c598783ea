#pragma once

// The zone step's small reads, asked hundreds of times a turn from every stage's file: kept where those files can
// inline them. Only the step's own files include this.

#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneSimulate.h"
#include "game/world/ZoneStep.h"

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

} // namespace korvun::game
