/*
 * Drives expert tokens through travel, zone projects, shelter, death and saving, and compares the
 * zone and region state they leave behind. ExpertWorld builds a paused world, wires a fake project
 * service into its events, and offers Place to put an expert straight into a zone and Turn to run
 * one token step. A typical test places an expert, edits the zone or region fields directly, runs
 * turns and reads the same fields again. Cases in one loop share that world, so values left by one
 * case must be set again or measured against a fresh baseline. The save test stands apart and
 * builds two worlds of its own, one to write and one to read back.
 */
#include "game/tokens/Expert.h"
#include "game/tokens/Deployment.h"
#include "game/tokens/Depots.h"
#include "game/tokens/Headquarter.h"
#include "game/tokens/SoldierKinds.h"
#include "game/tokens/TokenAttachments.h"
#include "game/tokens/TokenSystems.h"
#include "game/world/WorldSaves.h"
#include "game/world/ZoneProjects.h"

#include "tests/game/tokens/TokenWorld.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

using AttachmentType = Token::AttachmentType;

/// Zone projects of one initiative that is not applied yet: every start succeeds while projects are left.
class FakeZoneProjects : public IZoneProjects {
public:
    std::shared_ptr<LocalZoneAction> ForceBegin(
        WorldSimulation&, WorldController&, ZoneController& zone, const ForceBeginOptions& options) override
    {
        // The request is logged before the refusal below, so requests holds attempts while started
        // holds successes. A plain request for Alpha is logged as "Alpha:plain", and the suffix
        // shows whether the caller asked to ignore government reach.
        requests.push_back(zone.ident() + (options.ignore_gov_reach ? ":hard" : ":plain"));
        if (left <= 0 || (onlyWhenTryingHard && !options.ignore_gov_reach)) return nullptr;
        --left;
        // The same shared action goes to the caller and into started, so a test that edits
        // started[0] changes the very project the expert is following.
        auto action = std::make_shared<LocalZoneAction>();
        action->ident = "school_" + zone.ident();
        action->state = LocalZoneAction::State::ForcedActive;
        // Each action points at the one initiative owned by this fake. What the expert writes
        // through tech can therefore be read from projects.initiative, and the fake has to outlive
        // the actions it hands out.
        action->tech = &initiative;
        ++history[zone.ident()];
        started.push_back(action);
        return action;
    }
    bool CancelAction(LocalZoneAction& action, ZoneController&, bool) override
    {
        // A second cancel of the same action reports false, so a caller can tell a real
        // cancellation from a repeated one.
        if (action.state == LocalZoneAction::State::Canceled) return false;
        action.state = LocalZoneAction::State::Canceled;
        return true;
    }
    int32_t HistoryCount(const ZoneController& zone) const override
    {
        // A lookup with find keeps this const and adds no entry for a zone that was only asked
        // about; such a zone counts as zero.
        const auto found = history.find(zone.ident());
        return found == history.end() ? 0 : found->second;
    }

    ProjectInitiative initiative { "schools", false, 0.0f };
    int32_t left = 100;
    bool onlyWhenTryingHard = false;
    std::vector<std::string> requests;
    std::vector<std::shared_ptr<LocalZoneAction>> started;
    std::map<std::string, int32_t> history;
};

/// The fixture world with every token system, the training queue and fake zone projects; the headquarters in
/// Echo, every zone revealed and quiet.
class ExpertWorld : public testing::Test {
protected:
    ExpertWorld()
    {
        AddTokenSystems(*fixture.world);
        queue = Deployment::Of(fixture.world);
        ZoneController& echo = fixture.Zone("Echo");
        fixture.world->tokens->SpawnToken<Headquarter>(echo, echo.position(), Headquarter::kTemplatePath, true);
        // These frames let the headquarters finish starting before the clock is paused. After the
        // pause, harness steps still run frames for new tokens, while token turns come from
        // explicit Turn calls, which keeps the turn counts below exact.
        fixture.harness.Step(2);
        fixture.Clock().Pause();
        // The world keeps a plain pointer to this member, which the destructor has to clear again.
        fixture.world->events.zoneProjects = &projects;
        m_triggers = fixture.world->events.trigger.Connect(
            [this](const std::string& name, ZoneSimulate*) { triggers.push_back(name); });
        Quiet();
        // With 20 in the treasury and a cost of 2, one project leaves 18. Tests that need other
        // sums overwrite the money but rely on this cost.
        fixture.Region().dollar_currency = 20.0f;
        fixture.Region().expert_build_cost = 2;
        // The turn is set through Simulator and not through this fixture's world, so tests start
        // from turn 10 whatever ran before them.
        Simulator::SetGameturn(10);
    }
    // Members are destroyed in reverse order, so projects goes before fixture. Without this reset
    // the world would hold a pointer to a destroyed fake while it is being torn down.
    ~ExpertWorld() override { fixture.world->events.zoneProjects = nullptr; }

    void Quiet() { RevealAndQuietEveryZone(*fixture.world); }
    // Returns an expert that has already arrived in the zone. Failure throws because a fatal gtest
    // assertion cannot be used in a function that returns a value.
    Expert& Place(
        const std::string& zone, const char* path = Expert::kTemplatePath, AttachmentType kind = AttachmentType::None)
    {
        ZoneController& into = fixture.Zone(zone);
        auto* expert = fixture.world->tokens->SpawnToken<Expert>(into, into.position(), path, true);
        if (expert == nullptr) throw std::runtime_error("no expert");
        // The kind is set after the spawn but before the frames run, so the zone flags raised
        // while the token starts belong to the right form: has_archaeologist and not has_expert,
        // for example.
        expert->attachment = kind;
        fixture.harness.Step(2);
        return *expert;
    }
    // Runs one simulation step for the tokens directly, without waiting for the clock, so a single
    // call is a single turn.
    void Turn() { fixture.world->tokens->SimulateQ0(fixture.Region(), *fixture.world); }
    int32_t NeighbourExperts(const std::string& zone) const { return fixture.Zone(zone).local().neighbour_num_experts; }
    // Compares addresses and reads nothing from the token itself, so it can be asked about a token
    // that has just left the list.
    bool Stands(const Token& token) const
    {
        const auto& all = fixture.world->tokens->All();
        return std::find(all.begin(), all.end(), &token) != all.end();
    }

    FixtureWorld fixture;
    FakeZoneProjects projects;
    Deployment* queue = nullptr;
    std::vector<std::string> triggers;

private:
    // Declared after triggers, so it is destroyed before the vector its callback writes to.
    eng::Connection m_triggers;
};

// A move order changes zone() at once, but the support follows in two stages: Echo and its
// neighbours lose it on departure, and Alpha and its neighbours gain it only on arrival.
TEST_F(ExpertWorld, AnExpertTravelsToAZoneAndSupportsItsNeighboursOnArrival)
{
    Expert& expert = Place("Echo");
    EXPECT_TRUE(expert.discovered());
    EXPECT_TRUE(expert.has_arrived());
    EXPECT_TRUE(fixture.Zone("Echo").local().has_expert);
    EXPECT_TRUE(fixture.Zone("Echo").local().has_civilian);
    std::vector<std::string> echoNeighbours;
    // Support is checked over links with a positive weight and a zone at the far end. The names
    // are stored so that the same neighbours can be checked again after the expert has left.
    for (const Neighbour& link : fixture.Zone("Echo").neighbours)
        if (link.weight() > 0.0f && link.Zone() != nullptr) echoNeighbours.push_back(link.Zone()->ident());
    // Without at least one such neighbour the loops over this list would pass without checking
    // anything.
    ASSERT_FALSE(echoNeighbours.empty());
    for (const std::string& ident : echoNeighbours)
        EXPECT_EQ(NeighbourExperts(ident), 1) << ident;

    ASSERT_TRUE(expert.OrderMoveTo(fixture.Zone("Alpha")));
    EXPECT_EQ(expert.zone(), &fixture.Zone("Alpha"));
    ASSERT_GE(expert.travelTurns, 1.0f);
    EXPECT_FALSE(fixture.Zone("Echo").local().has_expert) << "it left";
    for (const std::string& ident : echoNeighbours)
        EXPECT_EQ(NeighbourExperts(ident), 0) << ident;
    EXPECT_FALSE(fixture.Zone("Alpha").local().has_expert) << "not there before it arrives";
    EXPECT_EQ(expert.GetTopBarStatus()->second,
        "Expert - Moving to " + fixture.Zone("Alpha").local().real_zone_name + "\n(logistics 0/"
            + std::to_string(static_cast<int32_t>(expert.travelTurns)) + ")");
    // The cast drops any fraction, as in the status text above. With travelTurns at 3, the loop
    // runs two turns, the expert is still on the road, and the third turn brings it in.
    const int32_t turns = static_cast<int32_t>(expert.travelTurns);
    for (int32_t i = 1; i < turns; ++i)
        Turn();
    EXPECT_FALSE(expert.has_arrived());
    EXPECT_TRUE(projects.requests.empty()) << "no work on the road";
    Turn();
    EXPECT_TRUE(expert.has_arrived());
    EXPECT_TRUE(fixture.Zone("Alpha").local().has_expert);
    for (const Neighbour& link : fixture.Zone("Alpha").neighbours) {
        if (link.weight() > 0.0f && link.Zone() != nullptr) {
            EXPECT_GE(NeighbourExperts(link.Zone()->ident()), 1) << link.Zone()->ident();
        }
    }
}

TEST_F(ExpertWorld, TheTrainingQueuePlacesEachExpertFormFromItsOwnTemplate)
{
    struct Case {
        AttachmentType kind;
        const char* name;
        // A pointer to member lets one loop read a different zone flag for each form.
        bool ZoneSimulate::*flag;
    };
    const std::vector<Case> cases {
        { AttachmentType::None, "Expert", &ZoneSimulate::has_expert },
        { AttachmentType::Archaeologist, "Archaeologist", &ZoneSimulate::has_archaeologist },
        { AttachmentType::FieldOperative, "Field Operative", &ZoneSimulate::has_field_operative },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<AttachmentType> kinds;
        // A plain expert is ordered with an empty list of kinds, not with a list that contains
        // None.
        if (c.kind != AttachmentType::None) kinds.push_back(c.kind);
        Deployment::Trainee& trainee = queue->BeginTraining(Partisan::Expert, 0, 0.0f, kinds, -1.0f, 0.0f);
        ZoneController& bravo = fixture.Zone("Bravo");
        Token* unit = queue->SpawnSoldier(trainee, bravo, bravo.position());
        ASSERT_NE(unit, nullptr);
        fixture.harness.Step(2);
        auto* expert = dynamic_cast<Expert*>(unit);
        ASSERT_NE(expert, nullptr);
        EXPECT_EQ(expert->attachment, c.kind);
        EXPECT_EQ(expert->GetName(), c.name);
        EXPECT_TRUE(bravo.local().*c.flag);
        EXPECT_TRUE(bravo.local().has_civilian);
        ASSERT_TRUE(expert->Destroy());
        // The flag has to drop inside Destroy itself, before another frame runs. The step that
        // follows then separates this case from the next one in the same zone.
        EXPECT_FALSE(bravo.local().*c.flag);
        fixture.harness.Step(1);
    }
}

// Follows one project from start to completion over four turns, in which the expert handles one
// project at a time.
TEST_F(ExpertWorld, AnArrivedExpertStartsAndPaysForProjectsAndSpeedsTheZone)
{
    Expert& expert = Place("Alpha");
    ZoneSimulate& alpha = fixture.Zone("Alpha").local();
    alpha.build_point_actual = 2.0f;
    Turn();
    // The speed-up multiplies by 1.5: 2 becomes 3 here and 4.5 in the next turn. A fixed gain of 1
    // would pass this line but give 4 later.
    EXPECT_FLOAT_EQ(alpha.build_point_actual, 3.0f);
    ASSERT_EQ(expert.actions.size(), 1u);
    // The plain request succeeded, so no second request that ignores government reach was made in
    // the same turn.
    EXPECT_EQ(projects.requests, (std::vector<std::string> { "Alpha:plain" }));
    EXPECT_FLOAT_EQ(fixture.Region().dollar_currency, 18.0f) << "it pays for an initiative not applied";
    // The 2 paid by the expert is also credited to the initiative, as a discount on its later
    // cost.
    EXPECT_FLOAT_EQ(projects.initiative.dollar_cost_discount, 2.0f);
    EXPECT_EQ(std::count(triggers.begin(), triggers.end(), "expert_explain_cost"), 1);
    EXPECT_EQ(expert.GetMinimapTokenStatus(), MinimapToken::Status::Building);
    EXPECT_EQ(expert.generalStatus, "building");

    // With its one project running it starts nothing new, but still speeds the zone.
    Turn();
    EXPECT_EQ(projects.started.size(), 1u);
    EXPECT_FLOAT_EQ(alpha.build_point_actual, 4.5f);

    // Completion is noticed in the next turn, which counts the project and empties the list but
    // starts nothing. The replacement begins one turn later, so the second entry in started
    // appears only after the second of the two turns below.
    projects.started[0]->state = LocalZoneAction::State::Completed;
    Turn();
    EXPECT_EQ(expert.num_actions_completed, 1);
    EXPECT_TRUE(expert.actions.empty()) << "the completed project leaves the list";
    Turn();
    EXPECT_EQ(expert.num_actions_completed, 1) << "counted once";
    EXPECT_EQ(projects.started.size(), 2u) << "room again for a project";
    EXPECT_EQ(expert.GetTopBarStatus()->second, "Expert - completed 1 project(s).");
}

// The cost is 2. With 1 in hand the fake still starts the project, but the expert neither pays nor
// lists it. A corrupt build leaves the 1 untouched and adds 0.02 corruption, and with 5 in hand 3
// remain.
TEST_F(ExpertWorld, AnExpertThatCannotAffordAProjectDoesNotFollowIt)
{
    struct Case {
        const char* name;
        float money;
        bool corruptionBuild;
        bool follows;
        float moneyAfter;
        float corruptionRise;
    };
    const std::vector<Case> cases {
        { "short of money", 1.0f, false, false, 1.0f, 0.0f },
        { "corrupt builds never pay", 1.0f, true, true, 1.0f, 0.02f },
        { "enough money", 5.0f, false, true, 3.0f, 0.0f },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorldSimulation& region = fixture.Region();
        region.dollar_currency = c.money;
        region.expert_corruption_build = c.corruptionBuild;
        // Corruption carries over between cases, so the baseline is read again each time; the
        // third case starts with the 0.02 added by the second.
        const float corruption = region.corruption;
        Expert& expert = Place("Bravo");
        // The capture starts after the expert is placed, so the warning it looks for comes from
        // the turn itself. The project name in that text is built by the fake's ForceBegin.
        test_support::LogCapture log;
        Turn();
        EXPECT_EQ(expert.actions.size(), c.follows ? 1u : 0u);
        EXPECT_FLOAT_EQ(region.dollar_currency, c.moneyAfter);
        EXPECT_NEAR(region.corruption, corruption + c.corruptionRise, 1e-6f);
        EXPECT_EQ(log.Contains("Warning", "Project 'school_Bravo' started, when tech cannot be afforded."), !c.follows);
        ASSERT_TRUE(expert.Destroy());
        fixture.harness.Step(1);
    }
}

TEST_F(ExpertWorld, SoldiersOrInsurgentsSendTheExpertIntoItsCompound)
{
    Expert& expert = Place("Delta");
    ZoneSimulate& delta = fixture.Zone("Delta").local();
    // One national soldier and no insurgents: the soldier alone must be enough to trigger the
    // shelter.
    delta.num_nat_soldiers = 1;
    delta.fight_progress = 1.0f;
    Turn();
    EXPECT_TRUE(expert.fortMode) << "national soldiers alone are danger enough";
    EXPECT_TRUE(expert.lockMovement);
    EXPECT_FALSE(expert.clickable);
    EXPECT_TRUE(projects.requests.empty()) << "no work in the compound";
    EXPECT_FALSE(expert.isSupporting);
    EXPECT_EQ(expert.GetMinimapTokenType(), MinimapToken::TokenType::ExpertFort);
    EXPECT_EQ(expert.GetTopBarStatus()->second, "Expert - Under Attack!");

    struct Case {
        bool compounds;
        float expected;
    };
    // Two insurgents cost 0.087 health in a turn, so 0.9 falls to 0.813. With compounds only 0.19
    // of that is lost, about 0.0165, which leaves about 0.8835. Health is set again in each pass
    // so the losses do not add up.
    for (const Case c : { Case { false, 0.087f }, Case { true, 0.087f * 0.19f } }) {
        SCOPED_TRACE(c.compounds ? "with compounds" : "without compounds");
        fixture.Region().expert_compounds = c.compounds;
        delta.num_nat_soldiers = 0;
        delta.rebel_rebel = 2;
        delta.security_level_perc = 1.0f;
        expert.health = 0.9f;
        Turn();
        EXPECT_NEAR(expert.health, 0.9f - c.expected, 1e-5f);
    }

    // With the insurgents gone, the same turn takes the expert out of shelter, resumes its support
    // and heals 0.02.
    delta.rebel_rebel = 0;
    expert.health = 0.5f;
    Turn();
    EXPECT_FALSE(expert.fortMode) << "the danger has passed";
    EXPECT_TRUE(expert.isSupporting);
    EXPECT_NEAR(expert.health, 0.52f, 1e-6f);
}

// A retrain timer of 1 or more buys a replacement and leaves expert_killed unset. With the timer
// at 0, an archaeologist killed among insurgents is replaced free of charge in 50 turns, one
// without insurgents counts as finished, and the other kinds are marked killed.
TEST_F(ExpertWorld, AKilledExpertIsRetrainedOrMarkedLostByTheRegionsRules)
{
    struct Case {
        const char* name;
        AttachmentType kind;
        int32_t retrainTimer;
        int32_t insurgents;
        bool killed;
        int32_t queued;
        int32_t queuedTurns;
    };
    const std::vector<Case> cases {
        { "an expert without retraining", AttachmentType::None, 0, 0, true, 0, 0 },
        { "an expert retrained in five turns", AttachmentType::None, 5, 0, false, 1, 5 },
        { "an archaeologist killed by insurgents", AttachmentType::Archaeologist, 0, 2, false, 1, 50 },
        { "an archaeologist whose work is done", AttachmentType::Archaeologist, 0, 0, false, 0, 0 },
        { "a field operative without insurgents", AttachmentType::FieldOperative, 0, 0, true, 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorldSimulation& region = fixture.Region();
        region.expert_killed = false;
        region.expert_retrain_timer = c.retrainTimer;
        region.expert_retrain_cost = 3.0f;
        region.dollar_currency = 20.0f;
        // Authority losses add up over the cases, so each one compares with its own starting
        // value.
        const float authority = region.auth_change_other;
        queue->trainees.clear();
        Expert& expert = Place("Charlie", Expert::kTemplatePath, c.kind);
        // Insurgents are added after Place has run its frames, so they matter only to the death
        // that follows.
        fixture.Zone("Charlie").local().rebel_rebel = c.insurgents;
        ASSERT_TRUE(expert.Destroy());
        EXPECT_EQ(region.expert_killed, c.killed);
        ASSERT_EQ(static_cast<int32_t>(queue->trainees.size()), c.queued);
        if (c.queued == 1) {
            EXPECT_EQ(queue->trainees[0]->party, Partisan::Expert);
            EXPECT_EQ(queue->trainees[0]->duration, c.queuedTurns);
            EXPECT_EQ(queue->trainees[0]->FirstAttachment(), c.kind);
        }
        // Only the case with a retrain timer pays: 20 less the retrain cost of 3 leaves 17.
        EXPECT_FLOAT_EQ(region.dollar_currency, c.retrainTimer >= 1 ? 17.0f : 20.0f);
        // The loss of 5 depends on insurgents being in the zone and not on whether the expert is
        // replaced.
        EXPECT_FLOAT_EQ(region.auth_change_other, authority - (c.insurgents > 0 ? 5.0f : 0.0f));
        EXPECT_EQ(region.expert_killed_turn_delay, 60);
        EXPECT_FALSE(fixture.Zone("Charlie").local().has_civilian);
        fixture.Zone("Charlie").local().rebel_rebel = 0;
        fixture.harness.Step(1);
    }
}

TEST_F(ExpertWorld, TheArchaeologistLeavesInTheTurnItsLampIsFound)
{
    ZoneController& foxtrot = fixture.Zone("Foxtrot");
    auto* lamp
        = fixture.world->tokens->SpawnToken<LampDepot>(foxtrot, foxtrot.position(), LampDepot::kTemplatePath, true);
    ASSERT_NE(lamp, nullptr);
    fixture.harness.Step(2);
    // The lamp spawned after the fixture's own call, so the zones are revealed again to let the
    // next turn discover it.
    Quiet();
    Turn();
    ASSERT_TRUE(lamp->discovered());
    Expert& archaeologist = Place("Foxtrot", "prefabs/tokens/Archaeologist", AttachmentType::Archaeologist);
    EXPECT_TRUE(foxtrot.local().has_archaeologist);
    EXPECT_FALSE(foxtrot.local().has_expert);
    EXPECT_EQ(archaeologist.GetTopBarStatus()->second, "Archaeologist - Exploring");
    // The count is set after the archaeologist is in place. Two turns take it from 7 to 9, and the
    // third reaches 10 and removes both tokens in that same turn.
    lamp->points_elapsed = 7.0f;
    Turn();
    Turn();
    EXPECT_FLOAT_EQ(lamp->points_elapsed, 9.0f) << "the archaeologist gathers and the lamp keeps the points";
    EXPECT_TRUE(Stands(archaeologist));
    Turn();
    EXPECT_FALSE(Stands(archaeologist)) << "the tenth point ends its work";
    EXPECT_FALSE(Stands(*lamp));
    EXPECT_FALSE(fixture.Region().expert_killed);
    EXPECT_TRUE(queue->trainees.empty()) << "no replacement for finished work";
}

TEST(ExpertSave, ExpertsOnTheRoadAndInTheCompoundAndASpecialistSoldierReadBackRecordByRecord)
{
    test_support::TempFolder folder;
    const std::string quicksave = (folder.Path() / "quicksave.vesko.save").string();
    std::vector<uint8_t> saved;
    {
        // This scope destroys the saved world before the second one is built, so what is read back
        // can only come from the file and the saved bytes.
        TokenWorldRig game;
        AddTokenSystems(*game.fixture.world);
        ZoneController& echo = game.fixture.Zone("Echo");
        ASSERT_NE(
            game.tokens->SpawnToken<Headquarter>(echo, echo.position(), Headquarter::kTemplatePath, true), nullptr);
        auto* travelling = game.tokens->SpawnToken<Expert>(echo, echo.position(), Expert::kTemplatePath, true);
        ZoneController& delta = game.fixture.Zone("Delta");
        auto* sheltering = game.tokens->SpawnToken<Expert>(delta, delta.position(), Expert::kTemplatePath, true);
        ASSERT_NE(travelling, nullptr);
        ASSERT_NE(sheltering, nullptr);
        ZoneController& bravo = game.fixture.Zone("Bravo");
        auto* soldier = game.tokens->SpawnToken<IntSoldier>(bravo, bravo.position(), IntSoldier::kTemplatePath, true);
        ASSERT_NE(soldier, nullptr);
        game.fixture.harness.Step(2);
        game.fixture.Clock().Pause();
        for (ZoneController* zone : game.fixture.world->zones)
            zone->local().full_intel = true;
        // The order comes last among the expert's steps and no turn follows it, so the save
        // catches the expert on the road.
        ASSERT_TRUE(travelling->OrderMoveTo(game.fixture.Zone("Alpha")));
        ASSERT_FALSE(travelling->has_arrived());
        // Shelter is switched on directly, without danger in the zone. No turn runs before the
        // save, so nothing clears it again.
        sheltering->SetFortMode(true);
        sheltering->num_actions_completed = 3;
        soldier->AddAttachment(AttachmentType::RemoteSpecialist);
        TokenAttachments::Of(game.fixture.world)->GetInstance(AttachmentType::Tank)->available = 1;
        ASSERT_TRUE(SaveForResume(*game.fixture.world, quicksave, saved));
    }
    TokenWorldRig resumed;
    AddTokenSystems(*resumed.fixture.world);
    ASSERT_TRUE(ResumesAsSaved(*resumed.fixture.world, quicksave, saved));
    auto experts = resumed.tokens->GetTokens<Expert>();
    // The checks by index rely on the order of spawning surviving the save: the traveller was
    // spawned first and the sheltering expert second.
    ASSERT_EQ(experts.size(), 2u);
    EXPECT_EQ(experts[0]->zone(), &resumed.fixture.Zone("Alpha"));
    EXPECT_FALSE(experts[0]->has_arrived());
    EXPECT_FALSE(experts[0]->isSupporting);
    EXPECT_TRUE(experts[1]->fortMode);
    EXPECT_TRUE(experts[1]->lockMovement);
    EXPECT_EQ(experts[1]->num_actions_completed, 3);
    auto soldiers = resumed.tokens->GetTokens<IntSoldier>();
    ASSERT_EQ(soldiers.size(), 1u);
    EXPECT_EQ(soldiers[0]->attachment, AttachmentType::RemoteSpecialist);
    // These two are totals kept by the zone and the region, so they show that the soldier's kind
    // is accounted for after loading and not just stored on the token.
    EXPECT_TRUE(resumed.fixture.Zone("Bravo").local().has_remote_specialist);
    EXPECT_EQ(resumed.fixture.Region().total_int_soldier_remote, 1);
    TokenAttachments& bar = *TokenAttachments::Of(resumed.fixture.world);
    EXPECT_EQ(bar.GetInstance(AttachmentType::Tank)->Available(), 1);
    EXPECT_EQ(bar.current()->type, AttachmentType::Tank) << "the loaded bar shows the kind in stock";
}

} // namespace
} // namespace korvun::game::test
