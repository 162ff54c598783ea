/*
 * Drives single operations by hand, one Simulate call at a time, to pin down how phases follow one
 * another and what makes an operation stop. A test starts an operation from the scripted kind,
 * queues phases on it, steps it, and then reads its phase, its abort state or the zones' insurgent
 * counts. The director is passed in, but its own turn does not run. The fixture keeps the scripted
 * kind, because its counters and halt switches are shared by the operations started from it.
 */
#include "tests/game/missions/MissionsRig.h"

#include "game/world/Simulator.h"

#include <gtest/gtest.h>

namespace korvun::game::test {
namespace {

using Outcome = Mission::Outcome;

class LocalMissionTest : public testing::Test, public MissionsRig {
protected:
    LocalMission& Running(const std::string& zone = "Charlie")
    {
        kind = &OnlyScripted();
        return director->Start<LocalMission>(*kind, Zone(zone));
    }
    // True means the operation goes on; false means it ended or was stopped.
    bool Step(LocalMission& local) { return local.Simulate(*director, fixture.Region(), *fixture.world); }
    ScriptedMission* kind = nullptr;
};

TEST_F(LocalMissionTest, PrepareHoldsForOneStepMoreThanItsTurns)
{
    LocalMission& local = Running();
    local.Prepare(8);
    int32_t afterwards = 0;
    local.AddPhase("after", [&](MissionController&, WorldSimulation&, WorldController&) {
        ++afterwards;
        return Outcome::Again;
    });
    // The phase is read before the step, so steps 0 to 8 all begin in prepare; the ninth moves on
    // to the next phase but leaves its first run to the tenth.
    for (int step = 0; step < 9; ++step) {
        EXPECT_EQ(local.phase(), "prepare") << "step " << step;
        EXPECT_TRUE(Step(local));
    }
    EXPECT_EQ(afterwards, 0);
    EXPECT_EQ(local.phase(), "after");
    EXPECT_TRUE(Step(local));
    EXPECT_EQ(afterwards, 1);
}

TEST_F(LocalMissionTest, NextAgainAsTheLastPhaseEndsInTheSameStep)
{
    LocalMission& local = Running();
    local.AddPhase("only", [](MissionController&, WorldSimulation&, WorldController&) { return Outcome::NextAgain; });
    // NextAgain asks to run the following phase at once; none is left, so this step already
    // reports the end. The second step must report the same without counting the finish twice.
    EXPECT_FALSE(Step(local));
    EXPECT_EQ(local.phase(), "finished-stopping");
    EXPECT_FALSE(Step(local));
    EXPECT_EQ(kind->num_finished, 1);
}

TEST_F(LocalMissionTest, AMoveOfNobodyPassesStraightOn)
{
    LocalMission& local = Running();
    local.destination = &Zone("Foxtrot");
    Zone("Charlie").local().rebel_rebel = 5;
    // A count of zero leaves nobody to wait for, so moving and awaiting both fall through and the
    // single step below reaches the third phase.
    local.MoveToDestination([](ZoneController*) { return 0; }, DotSystem::Intent::Advance, false);
    local.AwaitArrival();
    local.AddPhase("stay", [](MissionController&, WorldSimulation&, WorldController&) { return Outcome::Again; });
    EXPECT_TRUE(Step(local));
    EXPECT_EQ(local.phase(), "stay");
    EXPECT_EQ(Zone("Charlie").local().rebel_rebel, 5);
}

TEST_F(LocalMissionTest, MovedInsurgentsLeaveTheirZoneAndArriveWithoutLoss)
{
    ArriveAtOnce();
    LocalMission& local = Running();
    local.destination = &Zone("Foxtrot");
    Zone("Charlie").local().rebel_rebel = 5;
    const int32_t before = InsurgentsEverywhere();
    // Nine are asked for but only 5 stand in Charlie; the move takes what is there, and the total
    // over the world stays the same.
    local.MoveToDestination([](ZoneController*) { return 9; }, DotSystem::Intent::Advance, false);
    local.AwaitArrival();
    local.MissionCompleted();
    EXPECT_TRUE(Step(local));
    EXPECT_EQ(Zone("Charlie").local().rebel_rebel, 0);
    EXPECT_EQ(Zone("Foxtrot").local().rebel_rebel, 5);
    EXPECT_EQ(InsurgentsEverywhere(), before);
    EXPECT_EQ(fixture.world->dotsystem->Zone(Zone("Foxtrot").index).lastAdvanceOrigin[0], Zone("Charlie").index);
}

struct HaltCase {
    const char* name;
    std::function<void(ZoneSimulate&)> arrange;
    bool halts;
    Mission::AbortReason reason;
};

TEST_F(LocalMissionTest, PoliceSoldiersAndAirStrikesStopAHaltingMission)
{
    // Read once and copied into the lambdas, so that the air strike cases count from the same
    // number: differences of 0 and 1 halt, 2 does not.
    const int32_t turn = Simulator::gameturn();
    const std::vector<HaltCase> cases = {
        { "a certain police check", [](ZoneSimulate& z) { z.security_level = 40; }, true,
            Mission::AbortReason::Unknown },
        { "no security", [](ZoneSimulate& z) { z.security_level = 0; }, false, Mission::AbortReason::Unknown },
        { "a soldier", [](ZoneSimulate& z) { z.num_int_soldiers = 1; }, true, Mission::AbortReason::Soldier },
        { "a soldier losing its fight",
            [](ZoneSimulate& z) {
                z.num_int_soldiers = 1;
                z.fight_active_losing = true;
            },
            false, Mission::AbortReason::Unknown },
        { "a fort", [](ZoneSimulate& z) { z.num_forts = 1; }, true, Mission::AbortReason::Soldier },
        { "an air strike this turn", [turn](ZoneSimulate& z) { z.air_strike_last_turn = turn; }, true,
            Mission::AbortReason::Airstrike },
        { "an air strike last turn", [turn](ZoneSimulate& z) { z.air_strike_last_turn = turn - 1; }, true,
            Mission::AbortReason::Airstrike },
        { "an air strike two turns ago", [turn](ZoneSimulate& z) { z.air_strike_last_turn = turn - 2; }, false,
            Mission::AbortReason::Unknown },
    };
    kind = &OnlyScripted();
    for (const HaltCase& c : cases) {
        // The cases share one world and zone, so whatever an earlier one set has to be undone
        // before the next is arranged.
        ZoneSimulate& z = Zone("Delta").local();
        z.security_level = 0;
        z.num_int_soldiers = 0;
        z.num_forts = 0;
        z.fight_active_losing = false;
        z.air_strike_last_turn = -9999;
        c.arrange(z);
        LocalMission& local = director->Start<LocalMission>(*kind, Zone("Delta"));
        local.AddPhase("wait", [](MissionController&, WorldSimulation&, WorldController&) { return Outcome::Again; });
        const bool goesOn = Step(local);
        EXPECT_EQ(goesOn, !c.halts) << c.name;
        EXPECT_EQ(local.missionMustAbort, c.halts) << c.name;
        if (c.halts) {
            EXPECT_EQ(local.abortReason, c.reason) << c.name;
            ASSERT_NE(local.token, nullptr) << c.name;
            EXPECT_EQ(local.token->GetDestroyAnimation(), "failure") << c.name;
        }
        // The kind without halts goes on whatever stands in the zone.
        kind->halt_on_security_chance = kind->halt_on_soldier = kind->halt_on_airstrike = false;
        LocalMission& fleeing = director->Start<LocalMission>(*kind, Zone("Delta"));
        fleeing.AddPhase("wait", [](MissionController&, WorldSimulation&, WorldController&) { return Outcome::Again; });
        EXPECT_TRUE(Step(fleeing)) << c.name;
        // The switches live in the shared kind; left off, they would keep the next case from
        // halting.
        kind->halt_on_security_chance = kind->halt_on_soldier = kind->halt_on_airstrike = true;
    }
}

TEST_F(LocalMissionTest, TheFirstAbortReasonWins)
{
    LocalMission& local = Running();
    // Abort sets the flag itself, with no step needed, and a later call does not replace the
    // reason.
    local.Abort(Mission::AbortReason::Soldier);
    local.Abort(Mission::AbortReason::EndOfLife);
    EXPECT_TRUE(local.missionMustAbort);
    EXPECT_EQ(local.abortReason, Mission::AbortReason::Soldier);
}

TEST_F(LocalMissionTest, TransferKeepsTheZonesListsInStep)
{
    LocalMission& local = Running();
    Zone("Charlie").missions.push_back(&local);
    // Neither the zone it already stands in nor null moves the operation; only the transfer to
    // Delta takes it out of Charlie's list and enters it in Delta's.
    local.TransferTo(&Zone("Charlie"));
    local.TransferTo(nullptr);
    EXPECT_EQ(local.zone, &Zone("Charlie"));
    local.TransferTo(&Zone("Delta"));
    EXPECT_TRUE(Zone("Charlie").missions.empty());
    ASSERT_EQ(Zone("Delta").missions.size(), 1u);
    EXPECT_EQ(local.zone, &Zone("Delta"));
    Zone("Delta").missions.clear();
}

} // namespace
} // namespace korvun::game::test
