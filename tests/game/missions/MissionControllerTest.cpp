/*
 * Runs the director of missions turn by turn and checks what it loads, chooses, starts, forces,
 * ends and saves. Most tests cut it down to a scripted kind: urges by zone name decide where it
 * may begin, and a phases function fills a new operation. After the turns they compare the kind's
 * counters, the director's active list, the zone's own mission list and the triggers counted by
 * name, which have to agree. The saving tests write such state to a stream or a file and read it
 * back, or check that travellers lent to the zones for a save are returned.
 */
#include "tests/game/missions/MissionsRig.h"

#include "game/app/shell/App.h"
#include "game/world/WorldEvents.h"
#include "game/world/WorldSaves.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include "foundation/data/LoadContext.h"
#include "foundation/data/SaveContext.h"
#include "foundation/data/SaveMeta.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

using Outcome = Mission::Outcome;

class MissionControllerTest : public testing::Test, public MissionsRig {
protected:
    // Counts only triggers fired after this call, so it comes before the first turn. A name that
    // never fired reads as 0 from the map.
    void ListenToTriggers()
    {
        m_listening = fixture.world->events.trigger.Connect(
            [this](const std::string& name, ZoneSimulate*) { ++triggers[name]; });
    }
    /// The only kind: it begins in Charlie, and its operation holds there until ended from outside.
    ScriptedMission& HoldingInCharlie()
    {
        ScriptedMission& kind = OnlyScripted();
        kind.urges["Charlie"] = 5.0f;
        // Again keeps the operation in this phase, so it does not end by itself.
        kind.phases = [](LocalMission& local) {
            local.AddPhase(
                "hold", [](MissionController&, WorldSimulation&, WorldController&) { return Outcome::Again; });
        };
        return kind;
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
    // Index 6 is free, but the ident is already taken, and that alone is enough to refuse the
    // kind.
    director->AddMission(std::make_unique<ScriptedMission>(6, "rebel_raid"));
    EXPECT_EQ(director->missions.size(), 6u);
    EXPECT_EQ(director->Find("rebel_attack"), director->Find(1));
    EXPECT_EQ(director->Find(-1), nullptr);
    EXPECT_EQ(director->Find(6), nullptr);
}

TEST_F(MissionControllerTest, AZoneThatHoldsAMissionIsNeverChosenAgain)
{
    ScriptedMission& kind = HoldingInCharlie();
    ListenToTriggers();
    DirectorTurn();
    // Charlie is the only zone with an urge, so a second start could only go there, and its list
    // still holds the first operation.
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
        // The only phase ends on its first step, so a start and its finish fall in the same turn:
        // with a delay of 2 the third operation is built in the ninth turn and already finished
        // when the loop ends.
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
    // Every zone is a candidate, so the number built equals the number of zones only if the
    // director does not return to one whose start was aborted.
    for (ZoneController* zone : fixture.world->zones)
        kind.urges[zone->ident()] = 1.0f;
    kind.abortAtCreation = true;
    ListenToTriggers();
    DirectorTurn();
    EXPECT_EQ(kind.built, static_cast<int32_t>(fixture.world->zones.size()));
    // An aborted start is not counted as started, yet it still fires the finished trigger, so the
    // two numbers need not match.
    EXPECT_EQ(kind.num_started, 0);
    EXPECT_TRUE(director->active.empty()) << "members aborted at creation are removed in the same pass";
    EXPECT_EQ(kind.num_active, 0);
    EXPECT_EQ(triggers["finished_mission_scripted"], kind.built);
}

TEST_F(MissionControllerTest, TenAbortedStartsInARowEndTheTurnsPicking)
{
    ScriptedMission& first = OnlyScripted();
    // The list holds pointers to the kinds, so growing it leaves the reference to the first one
    // valid.
    director->missions.push_back(std::make_unique<ScriptedMission>(1, "scripted_too"));
    auto& second = static_cast<ScriptedMission&>(*director->missions.back());
    for (ScriptedMission* kind : { &first, &second })
        for (ZoneController* zone : fixture.world->zones) {
            kind->urges[zone->ident()] = 1.0f;
            kind->abortAtCreation = true;
        }
    DirectorTurn();
    // Six zones for two kinds make 12 candidates. Only the sum is checked, since how the ten tries
    // divide between the kinds does not matter here; the test above stays below the limit with its
    // six.
    EXPECT_EQ(first.built + second.built, 10) << "twelve candidates, but the director gives up after ten";
}

TEST_F(MissionControllerTest, ASaveThatQuitsTheGameEndsEveryRunningMission)
{
    ScriptedMission& kind = HoldingInCharlie();
    ListenToTriggers();
    DirectorTurn();
    ASSERT_EQ(director->active.size(), 1u);
    // The second argument says whether the game quits with this save. Serializing with false
    // leaves the operation alone; with true it is ended within Serialize, before any call to
    // Complete.
    korvun::engine::SaveContext going(korvun::engine::CurrentSerializationVersion, false);
    going.Serialize(*director);
    going.Complete();
    EXPECT_EQ(director->active.size(), 1u) << "a save that goes on leaves it running";
    korvun::engine::SaveContext quitting(korvun::engine::CurrentSerializationVersion, true);
    quitting.Serialize(*director);
    EXPECT_TRUE(director->active.empty());
    EXPECT_EQ(kind.num_active, 0);
    EXPECT_TRUE(Zone("Charlie").missions.empty());
    EXPECT_EQ(triggers["finished_mission_scripted"], 0) << "quitting ends missions without their trigger";
}

TEST(MissionDirectorMaps, AzureDamAddsTheLongDistanceAttackThatOnlyAForcedStartRuns)
{
    MissionsRigOn rig(FixtureLaunch(1, nullptr, Launcher::AzureDam()));
    ASSERT_EQ(rig.director->missions.size(), 7u);
    Mission& longDistance = *rig.director->Find("longdistance_attack");
    EXPECT_EQ(longDistance.index, 6);
    // The kind refuses to be chosen, and the forced start below goes through without its consent.
    EXPECT_FALSE(longDistance.CanBegin(*rig.fixture.world));
    rig.director->ForceMission("longdistance_attack", rig.Zone("Alpha"));
    int32_t turns = 0;
    // The body runs before the check because nothing is active until the first turn takes up the
    // forced start. The limit of 20 turns ends the loop if the operation never does.
    do {
        rig.DirectorTurn();
        ++turns;
    } while (!rig.director->active.empty() && turns < 20);
    EXPECT_EQ(turns, 10) << "nine turns of preparation and the end";
    EXPECT_EQ(longDistance.num_started, 1);
}

TEST_F(MissionControllerTest, TheChapterReadsAnUnknownKindIntoTheFirstAndRefusesANegativeCount)
{
    using korvun::engine::Phase;
    // Writes by hand the layout the director reads: chapter name, number of kinds, then for each
    // kind its ident and five counters.
    korvun::engine::SaveContext save(korvun::engine::CurrentSerializationVersion, false);
    save.Chapter("missions");
    int32_t count = 2;
    save.Serialize(count);
    // The unknown ident comes first in the stream. Its five numbers have to be consumed even so,
    // or the ident of the second record would be read from the wrong place.
    for (const char* ident : { "no_such_kind", "rebel_raid" }) {
        std::string name = ident;
        save.Serialize(name);
        // Five different numbers, so that two counters read in the wrong order would show; they
        // arrive as prevented, finished, started, turns since activation and turns since stopping.
        for (int32_t value : { 7, 8, 9, 10, 11 })
            save.Serialize(value);
    }
    korvun::engine::LoadContext load(save);
    director->Serialize(load, Phase::Loading);
    const Mission& first = *director->Find(0);
    const Mission& raid = *director->Find("rebel_raid");
    EXPECT_EQ(first.num_prevented, 7) << "the stray record is read into the first kind";
    EXPECT_EQ(raid.num_prevented, 7) << "and the stream stays in step";
    EXPECT_EQ(raid.num_finished, 8);
    EXPECT_EQ(raid.num_started, 9);
    EXPECT_EQ(raid.turns_since_last_activate, 10);
    EXPECT_EQ(raid.turns_since_last_stopped, 11);

    korvun::engine::SaveContext broken(korvun::engine::CurrentSerializationVersion, false);
    broken.Chapter("missions");
    int32_t negative = -3;
    broken.Serialize(negative);
    korvun::engine::LoadContext refused(broken);
    // Caught by hand because the message is checked too; the failure line is reached only if
    // nothing is thrown.
    try {
        director->Serialize(refused, Phase::Loading);
        ADD_FAILURE() << "a negative count of kinds was read";
    } catch (const korvun::engine::DataFormatError& e) {
        EXPECT_NE(std::string(e.what()).find("'missions' holds -3 kinds"), std::string::npos) << e.what();
    }
}

TEST_F(MissionControllerTest, AForcedMissionStartsWhateverTheChecksSay)
{
    ScriptedMission& kind = OnlyScripted();
    kind.phases = [](LocalMission& local) {
        local.AddPhase("hold", [](MissionController&, WorldSimulation&, WorldController&) { return Outcome::Again; });
    };
    Zone("Bravo").mission_cooldown = 5;
    // Forcing only queues the start; the next turn carries it out and empties the queue. An ident
    // that matches no kind is not queued, which is why the queue holds 1.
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
    // Captures the flag by reference, so clearing it below changes the answer at the next turn.
    // While it holds, the kind's count of turns since activation stands still too.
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
    ScriptedMission& kind = HoldingInCharlie();
    ListenToTriggers();
    DirectorTurn();
    ASSERT_EQ(director->active.size(), 1u);
    MissionToken* token = director->active.front()->token;
    ASSERT_NE(token, nullptr);
    EXPECT_EQ(token->GetDestroyAnimation(), "success");
    // Destroy marks the operation at once but leaves it in the active list; the next director turn
    // takes it out and fires the trigger.
    token->Destroy();
    EXPECT_EQ(director->active.front()->abortReason, Mission::AbortReason::ManuallyDestroyed);
    // Without this, the turn that removes the operation could start a new one in Charlie.
    kind.urges.clear();
    DirectorTurn();
    EXPECT_TRUE(director->active.empty());
    EXPECT_EQ(triggers["finished_mission_scripted"], 1);
    fixture.harness.Step(1);
}

TEST_F(MissionControllerTest, AMissionTokenWarnsOfAMissingOperationOnlyWhileItStillStands)
{
    ScriptedMission& kind = HoldingInCharlie();
    DirectorTurn();
    ASSERT_EQ(director->active.size(), 1u);
    fixture.harness.Step(1);
    kind.urges.clear();
    // A handle rather than a pointer, because it reads as empty once the token is freed, which is
    // what the test asks after the frame.
    const eng::Handle<MissionToken> ended(*director->active.front()->token);
    test_support::LogCapture log;

    // Its operation ends in the turn: the token is removed with it and still takes the frame it was removed in.
    director->active.front()->Abort(Mission::AbortReason::Unknown);
    DirectorTurn();
    ASSERT_TRUE(director->active.empty());
    fixture.harness.Step(1);
    EXPECT_FALSE(ended);
    EXPECT_EQ(log.CountContaining("Warning", "localmission == null"), 0);

    // A token left standing by an operation that let go of it is a fault, reported once.
    kind.urges["Charlie"] = 5.0f;
    DirectorTurn();
    ASSERT_EQ(director->active.size(), 1u);
    LocalMission& local = *director->active.front();
    ASSERT_NE(local.token, nullptr);
    local.token->ForgetLocalMission(local);
    fixture.harness.Step(3);
    EXPECT_EQ(log.CountContaining("Warning", "localmission == null"), 1);
    // The stranded token is this test's own making: the operation lets go of it too, or the world's teardown,
    // which frees the token first, would leave the operation to tell a freed token to forget it.
    local.token = nullptr;
}

/// A group still on its way that notes how often its persons are lent to the zones and whether a loan is open.
class LendingGroup : public Travellers {
public:
    int32_t NumPersons() const override { return 2; }
    int32_t PersonsSent() const override { return 2; }
    int32_t NumDots() const override { return 1; }
    // No location and no zones along the way keep the group travelling for the whole test,
    // whatever is asked of it.
    ZoneController* location() const override { return nullptr; }
    std::vector<ZoneController*> ZonesAlong() const override { return {}; }
    eng::Vector2 ComputePosition() const override { return {}; }
    void MoveTo(ZoneController&, ZoneController&) override { }
    bool Kill(int32_t) override { return false; }
    void KillAll() override { }
    void Release() override { }
    void Release(ZoneController&) override { }
    void ReleaseWhereTheyAre() override { }
    // Opens a loan: the count tells how often the persons were lent, the flag whether the matching
    // Unrelease is still due.
    void ReleaseButDontDrop() override
    {
        ++lent;
        open = true;
    }
    void Unrelease() override { open = false; }
    int32_t lent = 0;
    bool open = false;
};

TEST_F(MissionControllerTest, EverySavingPassGivesTheLentTravellersBack)
{
    auto group = std::make_shared<LendingGroup>();
    // Every journey gets this one group, which the test also holds, so its counters can be read
    // after the director has used it.
    director->travel = [group](ZoneController&, ZoneController&, int32_t, DotSystem::Intent, bool) { return group; };
    ScriptedMission& kind = OnlyScripted();
    kind.urges["Charlie"] = 5.0f;
    kind.phases = [this](LocalMission& local) {
        local.destination = &Zone("Delta");
        local.MoveToDestination([](ZoneController*) { return 2; }, DotSystem::Intent::Advance, false);
        local.AwaitArrival();
    };
    Zone("Charlie").local().rebel_rebel = 3;
    DirectorTurn();
    ASSERT_EQ(director->active.size(), 1u);
    ASSERT_EQ(director->active.front()->journeys.size(), 1u);
    // The hash itself is not needed; the call is made because reading the records lends the
    // travellers to the zones and has to take them back.
    static_cast<void>(WorldRecordsHash(*fixture.world));
    EXPECT_EQ(group->lent, 1);
    EXPECT_FALSE(group->open) << "a fingerprint of the records leaves the travellers lent";
    // A plain file where the save's folder should be: the file cannot be written.
    const std::filesystem::path blocker = fixture.Persistent().Path() / "not a folder";
    std::ofstream(blocker) << "taken";
    // The write fails although the travellers were lent for it, as the count of 2 shows, so the
    // failing way out has to return them as well.
    const auto failed
        = App::WriteSavedGame(*fixture.world, korvun::engine::SaveMeta(fixture.world->GetSaveSummary(), true),
            (blocker / "quicksave.vesko.save").string(), false);
    EXPECT_TRUE(failed.HasError());
    EXPECT_EQ(group->lent, 2);
    EXPECT_FALSE(group->open) << "a save that could not be written leaves the travellers lent";
}

TEST(MissionsSave, AGameSavedMidMissionLoadsWithItsCountersAndTheAttackersStillOnTheirWay)
{
    test_support::TempFolder folder;
    const std::string quicksave = (folder.Path() / "quicksave.vesko.save").string();
    std::vector<uint8_t> saved;
    std::vector<int32_t> perZone;
    std::vector<int32_t> travellingPerZone;
    int32_t dotsOnTheWay = 0;
    {
        MissionsRig game;
        game.StandHeadquarters("Echo");
        ZoneController& charlie = game.Zone("Charlie");
        charlie.local().rebel_rebel = 6;
        charlie.local().zone_rebel_control = true;
        Mission& attack = *game.director->Find("rebel_attack");
        // Three different values, so that mixed-up counters would show after loading; the forced
        // start below raises the first from 4 to 5.
        attack.num_started = 4;
        attack.num_finished = 3;
        attack.num_prevented = 1;
        game.Zone("Bravo").local().neighbour_max_rebel_territory = 1;
        game.director->ForceMission("rebel_attack", charlie);
        // Three turns bring the attack through its preparation to the departure, and ten short
        // frames then move the attackers along their way.
        for (int turn = 0; turn < 3; ++turn)
            game.DirectorTurn();
        for (int frame = 0; frame < 10; ++frame)
            game.fixture.world->dotsystem->Frame(0.1f, 0.1f);
        ASSERT_EQ(attack.num_active, 1);
        ASSERT_EQ(game.director->active.size(), 1u);
        ASSERT_GT(game.director->active.front()->NumDots(), 0) << "the attackers are on their way";
        for (ZoneController* zone : game.fixture.world->zones) {
            // Residents plus travelling persons is the number that must survive; the travelling
            // part is kept apart to show that the save turned nobody into a resident.
            perZone.push_back(zone->local().rebel_rebel + zone->local().rebel_rebel_traveling);
            travellingPerZone.push_back(zone->local().rebel_rebel_traveling);
        }
        dotsOnTheWay = game.director->active.front()->NumDots();
        ASSERT_TRUE(game.fixture.world->IsSavingAllowed());
        ASSERT_TRUE(SaveForResume(*game.fixture.world, quicksave, saved));
        EXPECT_EQ(attack.num_active, 1) << "a save that goes on leaves the mission running";
        std::vector<int32_t> afterSave;
        for (ZoneController* zone : game.fixture.world->zones)
            afterSave.push_back(zone->local().rebel_rebel + zone->local().rebel_rebel_traveling);
        EXPECT_EQ(afterSave, perZone) << "the travellers lent for the save came back";
    }
    // Gets none of the setup above, so the counters and travellers compared below have to come
    // from the save.
    MissionsRig resumed;
    ASSERT_TRUE(ResumesAsSaved(*resumed.fixture.world, quicksave, saved));
    const Mission& attack = *resumed.director->Find("rebel_attack");
    EXPECT_EQ(attack.num_started, 5);
    EXPECT_EQ(attack.num_finished, 3);
    EXPECT_EQ(attack.num_prevented, 1);
    EXPECT_EQ(attack.num_active, 1) << "the running mission goes on";
    ASSERT_EQ(resumed.director->active.size(), 1u);
    EXPECT_EQ(resumed.director->active.front()->NumDots(), dotsOnTheWay) << "its attackers are on their way";
    std::vector<int32_t> read;
    std::vector<int32_t> travelling;
    for (ZoneController* zone : resumed.fixture.world->zones) {
        read.push_back(zone->local().rebel_rebel + zone->local().rebel_rebel_traveling);
        travelling.push_back(zone->local().rebel_rebel_traveling);
    }
    EXPECT_EQ(read, perZone) << "every traveller is counted once";
    EXPECT_EQ(travelling, travellingPerZone) << "the travellers are still travelling where they walked";
}

} // namespace
} // namespace korvun::game::test
