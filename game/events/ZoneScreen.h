#pragma once

#include "game/world/WorldController.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include <algorithm>

namespace korvun::game {

/// Some zone passes `test` of it and its state, or some zone has no state: the walk below for a test that reads more
/// than the zone, such as a figure of the region read once before the walk.
template <class ZoneTest> bool SomeZoneMayPass(const WorldController& world, const ZoneTest& test)
{
    return std::any_of(world.zones.begin(), world.zones.end(), [&test](const ZoneController* candidate) {
        return candidate == nullptr || candidate->simulation == nullptr || test(*candidate, *candidate->simulation);
    });
}

/// Some zone passes the test of it and its state, or some zone has no state (its own question then decides, as ever).
/// The region-wide question of an event or decision whose zone question starts with that test and draws nothing before
/// it: a turn in which no zone can pass asks none of them. The test is a template argument so that it is inlined: the
/// walk reads every zone for each of those methods every turn.
template <bool (*Test)(const ZoneController& zone, const ZoneSimulate& state)>
bool SomeZoneMay(const WorldController& world)
{
    return SomeZoneMayPass(
        world, [](const ZoneController& zone, const ZoneSimulate& state) { return Test(zone, state); });
}

/// The zone's state alone, as a test of the zone and its state.
template <bool (*Test)(const ZoneSimulate& state)> bool StateAlone(const ZoneController&, const ZoneSimulate& state)
{
    return Test(state);
}

/// The same for a test that reads the zone's state alone.
template <bool (*Test)(const ZoneSimulate& state)> bool SomeZoneMay(const WorldController& world)
{
    return SomeZoneMay<StateAlone<Test>>(world);
}

} // namespace korvun::game
