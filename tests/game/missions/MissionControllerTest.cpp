#include "tests/game/missions/MissionsRig.h"

#include "game/world/WorldEvents.h"
#include "game/world/WorldSaves.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

using Outcome = Mission::Outcome;

class MissionControllerTest : public testing::Test, public MissionsRig {
protected:
    void ListenToTriggers()
    {
        m_listening = fixture.world->events.trigger.Connect(
            [this](const std::string& name, ZoneSimulate*) { ++triggers[name]; });
    }
    std::map<std::string, int32_t> triggers;
    eng::Connection m_listening;
};

TEST_F(MissionControllerTest, LoadsTheKindsOfTheMapInOrderWithoutDuplicates)
{
    std::vector<std::string> idents;
    for (const std::unique_ptr<Mission>& kind : director->missions)
        idents.push_back(kind->ident);
    EXPECT_EQ(idents,
        (std::vector<std::string> {
            "build_rebel_base", "rebel_attack", "rebel_raid", "tactical_movement", "flee", "airstrike_flee" }));
    director->AddMission(std::make_unique<ScriptedMission>(6, "rebel_raid"));
    EXPECT_EQ(director->missions.size(), 6u);
    EXPECT_EQ(director->Find("rebel_attack"), director->Find(1));
    EXPECT_EQ(director->Find(-1), nullptr);
    EXPECT_EQ(director->Find(6), nullptr);
}

TEST_F(MissionControllerTest, AZoneThatHoldsAMissionIsNeverChosenAgain)
{
    ScriptedMission& kind = OnlyScripted();
    kind.urges["Charlie"] = 5.0f;
    kind.phases = [](LocalMission& local) {
        local.AddPhase("hold", [](MissionController&, WorldSimulation&, WorldController&) { return Outcome::Again; });
    };
    ListenToTriggers();
    DirectorTurn();
    DirectorTurn();
    DirectorTurn();
    EXPECT_EQ(kind.built, 1);
    EXPECT_EQ(kind.num_active, 1);
    EXPECT_EQ(kind.num_started, 1);
    EXPECT_EQ(Zone("Charlie").missions.size(), 1u);
    EXPECT_EQ(triggers["started_mission_scripted"], 1);
    ASSERT_EQ(director->active.size(), 1u);
    EXPECT_NE(director->active.front()->token, nullptr);
}

TEST_F(MissionControllerTest, AKindStartsAgainOnlyAfterItsDelay)
{
    ScriptedMission& kind = OnlyScripted();
    kind.urges["Delta"] = 1.0f;
    kind.delay_between_starting = 2;
    kind.phases = [](LocalMission& local) {
        local.AddPhase("done", [](MissionController&, WorldSimulation&, WorldController&) { return Outcome::Next; });
    };
    ListenToTriggers();
    std::vector<int32_t> builtAfter;
    for (int turn = 0; turn < 9; ++turn) {
        DirectorTurn();
        builtAfter.push_back(kind.built);
    }
    // The first start waits for the counters to exceed the delay; each start then waits D+1 turns.
    EXPECT_EQ(builtAfter, (std::vector<int32_t> { 0, 0, 1, 1, 1, 2, 2, 2, 3 }));
    EXPECT_EQ(kind.num_active, 0);
    EXPECT_EQ(triggers["finished_mission_scripted"], 3);
    EXPECT_TRUE(Zone("Delta").missions.empty());
}

TEST_F(MissionControllerTest, CandidatesThatAllAbortAreEachTriedOnceAndRemovedNextStep)
{
    ScriptedMission& kind = OnlyScripted();
    for (ZoneController* zone : fixture.world->zones)
        kind.urges[zone->ident()] = 1.0f;
    kind.abortAtCreation = true;
    ListenToTriggers();
    DirectorTurn();
    EXPECT_EQ(kind.built, static_cast<int32_t>(fixture.world->zones.size()));
    EXPECT_EQ(kind.num_started, 0);
    EXPECT_TRUE(director->active.empty()) << "members aborted at creation are removed in the same pass";
    EXPECT_EQ(kind.num_active, 0);
    EXPECT_EQ(triggers["finished_mission_scripted"], kind.built);
}

TEST_F(MissionControllerTest, AForcedMissionStartsWhateverTheChecksSay)
{
    ScriptedMission& kind = OnlyScripted();
    kind.phases = [](LocalMission& local) {
        local.AddPhase("hold", [](MissionController&, WorldSimulation&, WorldController&) { return Outcome::Again; });
    };
    Zone("Bravo").mission_cooldown = 5;
    director->ForceMission("scripted", Zone("Bravo"));
    director->ForceMission("no_such_kind", Zone("Bravo"));
    EXPECT_EQ(director->forcedMissions.size(), 1u);
    DirectorTurn();
    EXPECT_EQ(kind.built, 1);
    EXPECT_TRUE(director->forcedMissions.empty());
    EXPECT_EQ(Zone("Bravo").missions.size(), 1u);
}

TEST_F(MissionControllerTest, NothingMovesWhileTheTutorialHoldsTheInsurgents)
{
    ScriptedMission& kind = OnlyScripted();
    kind.urges["Charlie"] = 5.0f;
    bool held = true;
    director->tutorialHoldsMissions = [&held] { return held; };
    DirectorTurn();
    EXPECT_EQ(kind.turns_since_last_activate, 0);
    EXPECT_EQ(kind.built, 0);
    held = false;
    DirectorTurn();
    EXPECT_EQ(kind.built, 1);
}

TEST_F(MissionControllerTest, AMissionTokenDestroyedFromOutsideEndsItsMissionAtTheNextPass)
{
    ScriptedMission& kind = OnlyScripted();
    kind.urges["Charlie"] = 5.0f;
    kind.phases = [](LocalMission& local) {
        local.AddPhase("hold", [](MissionController&, WorldSimulation&, WorldController&) { return Outcome::Again; });
    };
    ListenToTriggers();
    DirectorTurn();
    ASSERT_EQ(director->active.size(), 1u);
    MissionToken* token = director->active.front()->token;
    ASSERT_NE(token, nullptr);
    EXPECT_EQ(token->GetDestroyAnimation(), "success");
    token->Destroy();
    EXPECT_EQ(director->active.front()->abortReason, Mission::AbortReason::ManuallyDestroyed);
    kind.urges.clear();
    DirectorTurn();
    EXPECT_TRUE(director->active.empty());
    EXPECT_EQ(triggers["finished_mission_scripted"], 1);
    fixture.harness.Step(1);
}

TEST(MissionsSave, AGameSavedMidMissionLoadsWithItsCountersAndEveryInsurgentInAZone)
{
    test_support::TempFolder folder;
    const std::string quicksave = (folder.Path() / "quicksave.vesko.save").string();
    std::vector<uint8_t> saved;
    std::vector<int32_t> perZone;
    {
        MissionsRig game;
        game.StandHeadquarters("Echo");
        ZoneController& charlie = game.Zone("Charlie");
        charlie.local().rebel_rebel = 6;
        charlie.local().zone_rebel_control = true;
        Mission& attack = *game.director->Find("rebel_attack");
        attack.num_started = 4;
        attack.num_finished = 3;
        attack.num_prevented = 1;
        game.director->ForceMission("rebel_attack", charlie);
        game.DirectorTurn();
        ASSERT_EQ(attack.num_active, 1);
        for (ZoneController* zone : game.fixture.world->zones)
            perZone.push_back(zone->local().rebel_rebel + zone->local().rebel_rebel_traveling);
        ASSERT_TRUE(game.fixture.world->IsSavingAllowed());
        ASSERT_TRUE(SaveForResume(*game.fixture.world, quicksave, saved));
        EXPECT_EQ(attack.num_active, 1) << "a save that goes on leaves the mission running";
    }
    MissionsRig resumed;
    ASSERT_TRUE(ResumesAsSaved(*resumed.fixture.world, quicksave, saved));
    const Mission& attack = *resumed.director->Find("rebel_attack");
    EXPECT_EQ(attack.num_started, 5);
    EXPECT_EQ(attack.num_finished, 3);
    EXPECT_EQ(attack.num_prevented, 1);
    EXPECT_EQ(attack.num_active, 0) << "running missions are not saved";
    std::vector<int32_t> read;
    for (ZoneController* zone : resumed.fixture.world->zones)
        read.push_back(zone->local().rebel_rebel + zone->local().rebel_rebel_traveling);
    EXPECT_EQ(read, perZone);
}

} // namespace
} // namespace korvun::game::test
