#include "game/insurgents/DotSystem.h"

#include "tests/game/world/FixtureWorld.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

/// Everyone the world counts at one moment: the persons of each population group and the dot system's
/// insurgents (present, hiding, travelling) and army units.
struct Census {
    std::map<PopulationType, int64_t> groups;
    int64_t living = 0;
    int64_t dead = 0;
    int64_t police = 0;
    int64_t insurgents = 0;
    int64_t army = 0;
    bool anyNegative = false;
};

Census Count(const WorldController& world)
{
    Census census;
    for (const ZoneController* controller : world.zones) {
        const ZoneSimulate& z = *controller->simulation;
        for (const Population* value : { &z.gov_supporter, &z.neutral_supporter, &z.hostile_supporter }) {
            census.groups[value->type] += value->persons;
            census.living += value->persons;
        }
        census.dead += z.dead_population.persons;
        census.police += z.local_gov_police.persons;
        const DotSystem& dots = *world.dotsystem;
        const int32_t i = controller->index;
        census.insurgents += dots.Get(i, DotSystem::rebel_pop) + dots.Hiding(i, DotSystem::rebel_pop)
            + dots.Traveling(i, DotSystem::rebel_pop);
        census.army += dots.Get(i, DotSystem::army_pop);
        for (const int32_t count : { z.gov_supporter.persons, z.neutral_supporter.persons, z.hostile_supporter.persons,
                 z.dead_population.persons, z.local_gov_police.persons, dots.Get(i, DotSystem::rebel_pop),
                 dots.Hiding(i, DotSystem::rebel_pop), dots.Traveling(i, DotSystem::rebel_pop),
                 dots.Get(i, DotSystem::army_pop) })
            census.anyNegative = census.anyNegative || count < 0;
    }
    return census;
}

// A contested game of 200 turns, counted each time the pipes close a turn's book: each group changed by
// exactly the flows booked for it, the living and the dead together stay as many as they were, nobody is
// ever negative, and insurgents come and go only as spawns and kills.
TEST(PopulationConservation, EveryFlowOfAContestedGameIsBookedAndNobodyIsLost)
{
    FixtureWorld fixture;
    WorldController& world = *fixture.world;
    StartContestedGame(fixture);
    WorldSimulation& region = fixture.Region();
    Simulator& clock = fixture.Clock();

    std::vector<std::string> faults;
    std::optional<Census> previous;
    float spawnedBefore = 0.0f;
    int32_t killedBefore = 0;
    int32_t turnsWithInsurgents = 0;
    int64_t flowsBooked = 0;
    world.populationpipes->onTurnBooked = [&](const std::vector<PopulationEvent>& events) {
        const Census now = Count(world);
        const std::string turn = "turn " + std::to_string(Simulator::gameturn()) + ": ";
        if (now.anyNegative) faults.push_back(turn + "a count went negative");
        if (previous) {
            std::map<PopulationType, int64_t> booked;
            for (const PopulationEvent& e : events) {
                if (e.from != nullptr) booked[e.from->type] -= e.amount;
                if (e.to != nullptr) booked[e.to->type] += e.amount;
                flowsBooked += e.amount;
            }
            for (const PopulationType type :
                { PopulationType::GovSupporter, PopulationType::NeutralSupporter, PopulationType::RebelSupporter })
                if (now.groups.at(type) - previous->groups.at(type) != booked[type])
                    faults.push_back(turn + PopulationTypeName(type) + " changed by "
                        + std::to_string(now.groups.at(type) - previous->groups.at(type)) + " but "
                        + std::to_string(booked[type]) + " were booked");
            if (now.living + now.dead != previous->living + previous->dead)
                faults.push_back(turn + "the living and the dead went from "
                    + std::to_string(previous->living + previous->dead) + " to "
                    + std::to_string(now.living + now.dead));
            if (now.police != previous->police) faults.push_back(turn + "the police changed without a rule");
            const int64_t spawned = static_cast<int64_t>(region.total_rebels_spawned - spawnedBefore);
            const int64_t killed = region.total_rebels_killed - killedBefore;
            // A spawn taken back (a negative spawn) is booked both as a negative spawn and as a kill, so the
            // change lies between spawns less kills and spawns alone; outside that band persons were lost or made.
            const int64_t change = now.insurgents - previous->insurgents;
            if (change < spawned - killed || change > spawned)
                faults.push_back(turn + "insurgents changed by " + std::to_string(change) + " with "
                    + std::to_string(spawned) + " spawned and " + std::to_string(killed) + " killed");
        }
        if (now.insurgents > 0) ++turnsWithInsurgents;
        previous = now;
        spawnedBefore = region.total_rebels_spawned;
        killedBefore = region.total_rebels_killed;
    };
    for (int32_t turn = 1; turn <= 200; ++turn) {
        Simulator::SetGameturn(turn);
        for (auto& quarter : clock.quarters)
            quarter.Simulate(region, world);
    }
    world.populationpipes->onTurnBooked = nullptr;
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults, the first: " << faults.front();
    EXPECT_GT(flowsBooked, 0) << "the game moved people between groups";
    EXPECT_GT(turnsWithInsurgents, 100) << "the insurgents took part in most of the game";
}

} // namespace
} // namespace korvun::game::test
