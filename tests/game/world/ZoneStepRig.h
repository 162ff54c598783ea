#pragma once

#include "game/world/ZoneStep.h"

#include "tests/game/world/FixtureWorld.h"
#include "tests/support/ScriptedRand.h"

#include <cstdint>
#include <string>

namespace korvun::game::test {

/// The fixture level with one zone's state laid out by hand and a scripted random source, so that one stage
/// of the zone step can be run and its results compared with values worked out on paper.
class ZoneStepRig {
public:
    ZoneStepRig() { Simulator::SetGameturn(7); }

    ZoneSimulate& Zone(const std::string& ident) const { return fixture.Zone(ident).local(); }
    WorldSimulation& Region() const { return fixture.Region(); }
    WorldController& World() const { return *fixture.world; }
    ZoneStep Step(const std::string& ident) { return ZoneStep(Zone(ident), Region(), World(), rand); }

    /// Whole persons of the three living groups and the resident insurgents.
    static void People(ZoneSimulate& zone, int32_t gov, int32_t neutral, int32_t hostile, int32_t rebels = 0)
    {
        zone.gov_supporter.persons = gov;
        zone.neutral_supporter.persons = neutral;
        zone.hostile_supporter.persons = hostile;
        zone.rebel_rebel = rebels;
    }

    /// The insurgents the dot system keeps for the zone: standing in it, on their way through and hiding.
    static void Insurgents(ZoneSimulate& zone, int32_t present, int32_t traveling, int32_t hiding)
    {
        zone.rebel_rebel = present;
        zone.rebel_rebel_traveling = traveling;
        zone.rebel_rebel_hiding = hiding;
    }

    FixtureWorld fixture;
    test_support::ScriptedRand rand;
};

} // namespace korvun::game::test
