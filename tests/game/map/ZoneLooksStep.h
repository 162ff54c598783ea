#pragma once

#include "game/world/ZoneController.h"
#include "game/world/ZoneStep.h"
#include "tests/game/world/FixtureWorld.h"

#include "foundation/core/Rand.h"

namespace korvun::game::test {

/// Runs the zone step's last stage, which asks the map for its looks again when support or security moved.
inline void StepLooks(FixtureWorld& fixture, ZoneController& zone)
{
    ZoneStep(zone.local(), fixture.Region(), *fixture.world, korvun::engine::Rand::Default()).BookkeepingAndLooks();
}

} // namespace korvun::game::test
