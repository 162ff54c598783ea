/*
 * Plays the game's own kinds of operation to their end on the fixture world and compares where the
 * insurgents are afterwards. The rig switches off the choice by weight and evens out the zones, so
 * that a forced start is the only thing running and a case sets just the conditions it is about.
 * The first test runs a table of such cases; the others go turn by turn to see an operation
 * delayed by walking insurgents or stopped by a police check, soldiers or an air strike.
 */
#include "tests/game/missions/MissionsRig.h"

#include "game/tokens/RebelBase.h"
#include "game/world/Simulator.h"
#include "game/world/WorldEvents.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

/// The rig with every kind kept from choosing by weight: only the forced operation runs.
struct KindRig : MissionsRig {
    KindRig()
    {
        ArriveAtOnce();
        // A limit of zero stops the director from choosing these kinds, while a forced start still
        // goes through, as the cases below rely on.
        for (const std::unique_ptr<Mission>& kind : director->missions)
            kind->max_active = 0;
        // These values are set alike in all zones, so that what a case arranges stands out against
        // them.
        for (ZoneController* zone : fixture.world->zones) {
            ZoneSimulate& z = zone->local();
            z.neighbour_max_rebel_territory = 0;
            z.attack_priority = 0.0f;
            z.convoy_route_expected_count = 0.0f;
            z.victory_in_progress = false;
            z.airstrike_victory_in_progress = false;
            z.recent_flee_count = 0;
            z.rebel_present_timer = 0.0f;
            z.internal_gov_travel = 1.0f;
        }
        fixture.Region().chance_of_flee_failure = 0.0f;
    }
    /// Director turns until nothing runs (at most `turns`); answers how many it took.
    int32_t RunToTheEnd(int32_t turns = 30)
    {
        // The turn that takes up the forced start counts as the first. The list is looked at only
        // after a turn, since it is empty before that one; -1 means the operation outlasted the
        // limit.
        for (int32_t turn = 1; turn <= turns; ++turn) {
            DirectorTurn();
            if (director->active.empty()) return turn;
        }
        return -1;
    }
    // Counts only those standing in the zone. Insurgents in hiding or travelling are kept in
    // numbers of their own and are missing here.
    int32_t Residents(const std::string& zone) const { return Zone(zone).local().rebel_rebel; }
};

struct KindCase {
    const char* name;
    const char* kind;
    const char* zone;
    std::function<void(KindRig&)> arrange;
    std::function<void(KindRig&, int32_t persons_before)> check;
};

TEST(MissionKinds, EachKindDrivenToItsEndOnTheFixtureWorld)
{
    const std::vector<KindCase> cases = {
        { "a base is placed in the mission's third turn", "build_rebel_base", "Alpha", [](KindRig&) {},
            [](KindRig& rig, int32_t) {
                EXPECT_EQ(WorldTokens::TokensOf<RebelBase>(rig.Zone("Alpha").tokens).size(), 1u);
            } },
        { "an attack walks into the zone bordering insurgent ground", "rebel_attack", "Charlie",
            [](KindRig& rig) {
                rig.Zone("Charlie").local().rebel_rebel = 6;
                rig.Zone("Charlie").local().zone_rebel_control = true;
                rig.Zone("Bravo").local().neighbour_max_rebel_territory = 1;
                // Marks Bravo as the target. How many go is left open, so the check asks for at
                // least one arrival and a sum of 6.
                rig.Zone("Bravo").local().attack_priority = 1.0f;
            },
            [](KindRig& rig, int32_t) {
                EXPECT_GE(rig.Residents("Bravo"), 1);
                EXPECT_EQ(rig.Residents("Bravo") + rig.Residents("Charlie"), 6);
            } },
        { "a raid sends one or two insurgents to a convoy route", "rebel_raid", "Charlie",
            [](KindRig& rig) {
                rig.Zone("Charlie").local().rebel_rebel = 3;
                rig.Zone("Bravo").local().convoy_route_expected_count = 0.5f;
            },
            [](KindRig& rig, int32_t) {
                EXPECT_GE(rig.Residents("Bravo"), 1);
                EXPECT_LE(rig.Residents("Bravo"), 2);
                EXPECT_EQ(rig.Residents("Bravo") + rig.Residents("Charlie"), 3);
            } },
        { "a lost fight sends every insurgent to one neighbour", "flee", "Charlie",
            [](KindRig& rig) {
                rig.Zone("Charlie").local().rebel_rebel = 6;
                rig.Zone("Charlie").local().victory_in_progress = true;
            },
            [](KindRig& rig, int32_t) {
                EXPECT_EQ(rig.Residents("Charlie"), 0);
                EXPECT_EQ(rig.Residents("Bravo") + rig.Residents("Echo"), 6) << "Foxtrot lies across water";
                EXPECT_EQ(rig.Zone("Charlie").local().recent_flee_count, 20);
                EXPECT_EQ(rig.Zone("Charlie").local().fights_won, 1);
                // Counted per flight, not per insurgent: six leave and it goes up by 1.
                EXPECT_EQ(rig.fixture.Region().total_rebel_flee_count, 1);
            } },
        { "one insurgent hides in the cave before the rest flee", "flee", "Charlie",
            [](KindRig& rig) {
                ZoneSimulate& charlie = rig.Zone("Charlie").local();
                charlie.rebel_rebel = 6;
                charlie.victory_in_progress = true;
                charlie.rebel_present_timer = 20.0f;
                // Charlie alone has a cave, told by its address. With the timer raised from the
                // rig's 0 to 20, one of the 6 hides and 5 flee.
                rig.fixture.world->events.hasCave = [&charlie](const ZoneSimulate& z) { return &z == &charlie; };
            },
            [](KindRig& rig, int32_t) {
                EXPECT_EQ(rig.Zone("Charlie").local().rebel_rebel_hiding, 1);
                EXPECT_EQ(rig.Residents("Bravo") + rig.Residents("Echo"), 5);
            } },
        { "with nowhere to go they die", "flee", "Charlie",
            [](KindRig& rig) {
                rig.Zone("Charlie").local().rebel_rebel = 6;
                rig.Zone("Charlie").local().victory_in_progress = true;
                // Closes the way to the neighbours, so all 6 die; the destroyed count goes up by 1
                // for the whole group.
                rig.fixture.Region().no_rebel_flee = true;
            },
            [](KindRig& rig, int32_t before) {
                EXPECT_EQ(rig.Residents("Charlie"), 0);
                EXPECT_EQ(rig.InsurgentsEverywhere(), before - 6);
                EXPECT_EQ(rig.fixture.Region().total_rebel_destroyed_count, 1);
            } },
        { "with nowhere to go but a tunnel they all come through", "flee", "Charlie",
            [](KindRig& rig) {
                rig.Zone("Charlie").local().rebel_rebel = 6;
                rig.Zone("Charlie").local().victory_in_progress = true;
                rig.fixture.Region().no_rebel_flee = true;
                // Charlie and Delta both get the building, which makes Delta the way out even
                // though fleeing is barred, and all 6 arrive there.
                rig.Zone("Charlie").local().genericBuildingsPresent.Add(WorldSimulation::kTunnelBuilding);
                rig.Zone("Delta").local().genericBuildingsPresent.Add(WorldSimulation::kTunnelBuilding);
            },
            [](KindRig& rig, int32_t before) {
                EXPECT_EQ(rig.Residents("Delta"), 6);
                EXPECT_EQ(rig.InsurgentsEverywhere(), before);
                EXPECT_EQ(rig.fixture.Region().total_rebels_killed, 0) << "a tunnel kills nobody";
            } },
        { "killing at the start of a flight books no more deaths than there are insurgents", "flee", "Charlie",
            [](KindRig& rig) {
                rig.Zone("Charlie").local().rebel_rebel = 2;
                rig.Zone("Charlie").local().victory_in_progress = true;
                // Twice as many soldiers as insurgents, so a count that followed the soldiers
                // would book 4 deaths; it has to stop at the 2 who exist.
                rig.Zone("Charlie").local().num_int_soldiers = 4;
                rig.fixture.Region().rebel_flee_kill = true;
            },
            [](KindRig& rig, int32_t before) {
                EXPECT_EQ(rig.Residents("Charlie"), 0);
                EXPECT_EQ(rig.InsurgentsEverywhere(), before - 2);
                EXPECT_EQ(rig.fixture.Region().total_rebels_killed, 2);
            } },
        { "after an air strike a few run to safety", "airstrike_flee", "Charlie",
            [](KindRig& rig) {
                rig.Zone("Charlie").local().rebel_rebel = 6;
                rig.fixture.Region().max_rebels_flee_airstrike = 2.0f;
            },
            [](KindRig& rig, int32_t) {
                const int32_t fled = rig.Residents("Bravo") + rig.Residents("Echo");
                EXPECT_GE(fled, 1);
                EXPECT_LE(fled, 3);
                EXPECT_EQ(rig.Residents("Charlie") + fled, 6);
            } },
        { "a crowded zone relocates 40 to 50 percent to its first quiet neighbour", "tactical_movement", "Charlie",
            [](KindRig& rig) { rig.Zone("Charlie").local().rebel_rebel = 8; },
            [](KindRig& rig, int32_t) {
                // 40 to 50 percent of 8 is 3.2 to 4; the count expected is the whole number 4,
                // which leaves 8 - 4 = 4 behind.
                EXPECT_EQ(rig.Residents("Bravo"), 4);
                EXPECT_EQ(rig.Residents("Charlie"), 4);
            } },
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, since operations leave insurgents, counters and buildings
        // changed.
        KindRig rig;
        c.arrange(rig);
        const int32_t before = rig.InsurgentsEverywhere();
        rig.director->ForceMission(c.kind, rig.Zone(c.zone));
        EXPECT_GT(rig.RunToTheEnd(), 0) << "still running";
        c.check(rig, before);
        // A finished operation has to be off the list of every zone, not only the one it began in,
        // because an operation can be transferred.
        for (ZoneController* zone : rig.fixture.world->zones)
            EXPECT_TRUE(zone->missions.empty()) << zone->ident();
    }
}

TEST(MissionKinds, AnAttackWaitsForItsInsurgentsToWalkThere)
{
    KindRig rig;
    // Replaces the instant arrival set up by the rig with dots that walk frame by frame, so the
    // operation really has to wait.
    rig.director->travel
        = [&rig](ZoneController& from, ZoneController& to, int32_t persons, DotSystem::Intent intent, bool outside) {
              return WalkWithDots(*rig.fixture.world, from, to, persons, intent, outside);
          };
    ZoneSimulate& charlie = rig.Zone("Charlie").local();
    charlie.rebel_rebel = 6;
    charlie.zone_rebel_control = true;
    rig.Zone("Bravo").local().neighbour_max_rebel_territory = 1;
    rig.director->ForceMission("rebel_attack", rig.Zone("Charlie"));
    rig.DirectorTurn();
    rig.DirectorTurn();
    rig.DirectorTurn();
    ASSERT_EQ(rig.director->active.size(), 1u);
    LocalMission& attack = *rig.director->active.front();
    EXPECT_EQ(attack.phase(), "awaiting-arrival");
    const int32_t walking = attack.NumPersons();
    EXPECT_GE(walking, 1);
    EXPECT_EQ(rig.Residents("Charlie") + walking, 6);
    DotSystem& dots = *rig.fixture.world->dotsystem;
    // Dots move by frames and operations by director turns; one turn per 50 frames gives at most
    // 60 turns in 3000 frames. The total is checked on every frame, so a person lost or counted
    // twice on leaving or arriving shows at once.
    for (int frame = 1; frame <= 3000 && !rig.director->active.empty(); ++frame) {
        dots.Frame(0.1f, 0.1f);
        ASSERT_EQ(rig.InsurgentsEverywhere(), 6) << "frame " << frame;
        if (frame % 50 == 0) rig.DirectorTurn();
    }
    EXPECT_TRUE(rig.director->active.empty()) << "the attackers never arrived";
    EXPECT_EQ(rig.Residents("Bravo"), walking);
    EXPECT_EQ(rig.Residents("Charlie") + rig.Residents("Bravo"), 6);
}

TEST(MissionKinds, ABaseMissionStoppedByAPoliceCheckBuildsNothingAndEndsFailed)
{
    KindRig rig;
    // Stops the operation in its first turn; the undisturbed case above places its base in the
    // third, so none may stand here.
    rig.Zone("Alpha").local().security_level = 40;
    rig.director->ForceMission("build_rebel_base", rig.Zone("Alpha"));
    rig.DirectorTurn();
    EXPECT_TRUE(rig.director->active.empty());
    EXPECT_TRUE(WorldTokens::TokensOf<RebelBase>(rig.Zone("Alpha").tokens).empty());
    EXPECT_EQ(rig.director->Find("build_rebel_base")->num_failed, 1);
}

TEST(MissionKinds, AnAttackMetBySoldiersWhilePreparingEndsFailedAndLosesNobody)
{
    KindRig rig;
    ZoneSimulate& charlie = rig.Zone("Charlie").local();
    charlie.rebel_rebel = 6;
    charlie.zone_rebel_control = true;
    rig.Zone("Bravo").local().neighbour_max_rebel_territory = 1;
    rig.director->ForceMission("rebel_attack", rig.Zone("Charlie"));
    rig.DirectorTurn();
    ASSERT_EQ(rig.director->active.size(), 1u);
    // Kept from before the turn that ends the operation. No frame is stepped in between, so the
    // token can still be asked for its animation afterwards.
    MissionToken* token = rig.director->active.front()->token;
    ASSERT_NE(token, nullptr);
    // Set before the second turn, while the attack still prepares; nobody has left yet, so all 6
    // are still in Charlie.
    charlie.num_nat_soldiers = 1;
    rig.DirectorTurn();
    EXPECT_TRUE(rig.director->active.empty());
    EXPECT_EQ(token->GetDestroyAnimation(), "failure");
    EXPECT_EQ(charlie.rebel_rebel, 6);
    EXPECT_EQ(rig.director->Find("rebel_attack")->num_failed, 1);
}

TEST(MissionKinds, AnAirStrikeStopsARaidOnItsWay)
{
    KindRig rig;
    rig.Zone("Charlie").local().rebel_rebel = 3;
    rig.Zone("Bravo").local().convoy_route_expected_count = 0.5f;
    rig.director->ForceMission("rebel_raid", rig.Zone("Charlie"));
    rig.DirectorTurn();
    // Struck after one turn, in the zone the raid starts from; the 3 insurgents are still there at
    // the end, and the raid counts as failed.
    rig.Zone("Charlie").local().air_strike_last_turn = Simulator::gameturn();
    rig.DirectorTurn();
    EXPECT_TRUE(rig.director->active.empty());
    EXPECT_EQ(rig.Residents("Charlie"), 3);
    EXPECT_EQ(rig.director->Find("rebel_raid")->num_failed, 1);
}

} // namespace
} // namespace korvun::game::test
