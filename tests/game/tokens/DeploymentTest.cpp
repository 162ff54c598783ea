/*
 * Steps the training queue by hand and follows a trainee through it: placed by time left, trained
 * at a rate that depends on who trains beside it, shown on a chip, then dragged onto a zone as a
 * token or refused. Queue, mouse and event list work on the fixture's one world, so a change to a
 * zone or the region counts from the next turn or drag. Pausing, saving and the deploy button are
 * covered as well.
 */
#include "game/tokens/Deployment.h"
#include "game/tokens/DeployButton.h"
#include "game/tokens/Headquarter.h"
#include "game/tokens/Token.h"
#include "game/tokens/UIToken.h"
#include "game/tokens/WorldTokens.h"

#include "game/map/ZoneLooks.h"
#include "game/map/ZoneRenderer.h"
#include "tests/game/tokens/MapPointer.h"
#include "tests/game/world/FixtureWorld.h"
#include "tests/support/LogCapture.h"

#include "foundation/data/Context.h"
#include "foundation/data/LoadContext.h"
#include "foundation/data/SaveContext.h"

#include "eng/core/Entity.h"
#include "eng/core/Transform.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace korvun::game::test {
namespace {

using korvun::engine::Context;
using korvun::engine::LoadContext;
using korvun::engine::SaveContext;

/// The fixture world with its headquarters in Echo, every zone revealed, the token collection and the queue.
class TrainingQueue : public testing::Test {
protected:
    TrainingQueue()
    {
        AddZoneLooks(*fixture.world);
        tokens = &fixture.world->GetEntity().Add<WorldTokens>();
        queue = &fixture.world->GetEntity().Add<Deployment>();
        fixture.world->PlaceNexus(fixture.Zone("Echo"));
        // The queue's turns are stepped by hand; the zones' own steps would change what they accept.
        fixture.Clock().Pause();
        for (ZoneController* zone : fixture.world->zones)
            zone->local().full_intel = true;
        triggers = fixture.world->events.trigger.Connect(
            [this](const std::string& name, ZoneSimulate*) { fired.push_back(name); });
    }
    /// One turn of the queue.
    void Turn() { queue->SimulateQ0(fixture.Region(), *fixture.world); }
    std::vector<float> Progress() const
    {
        std::vector<float> progress;
        for (const auto& trainee : queue->trainees)
            progress.push_back(trainee->progress);
        return progress;
    }
    eng::Vector2 ChipAt(size_t index) const
    {
        const eng::Vector3 at = queue->trainees[index]->chip->GetEntity().GetTransform().Position();
        return { at.x, at.y };
    }
    bool Fired(const std::string& name) const { return std::find(fired.begin(), fired.end(), name) != fired.end(); }

    // Members are built in this order and mouse is made from fixture, so fixture has to stay ahead
    // of it. Destruction runs the other way: triggers goes before fired, the vector its handler
    // writes to.
    FixtureWorld fixture;
    WorldTokens* tokens = nullptr;
    Deployment* queue = nullptr;
    std::vector<std::string> fired;
    eng::Connection triggers;
    MapPointer mouse { fixture };
};

TEST_F(TrainingQueue, ManyTraineesOfOneSideTrainSlowerAndFireThePenaltyTip)
{
    // The rates are the progress a trainee gains in one turn; 0.0 stands for a side with no
    // trainees in that case, so nothing is compared with it. Coalition trainees slow one another:
    // one gains 1.0, two gain 0.8, four gain 0.4. Three national ones gain 0.4, or 0.8 with two
    // coalition soldiers on the map.
    struct Case {
        std::string name;
        int32_t coalition;
        int32_t national;
        int32_t experts;
        int32_t coalitionOnTheMap;
        float penaltyMod;
        float coalitionRate;
        float nationalRate;
        bool tip;
    };
    const std::vector<Case> cases {
        { "one of each", 1, 1, 0, 0, 0.0f, 1.0f, 0.6f, false },
        { "four coalition", 4, 0, 0, 0, 0.0f, 0.4f, 0.0f, true },
        { "three national, no coalition on the map", 0, 3, 0, 0, 0.0f, 0.0f, 0.4f, true },
        { "three national beside coalition soldiers", 0, 3, 0, 2, 0.0f, 0.0f, 0.8f, true },
        { "two national", 0, 2, 0, 0, 0.0f, 0.0f, 0.5f, false },
        { "experts count in neither and train at the coalition rate", 2, 0, 3, 0, 0.0f, 0.8f, 0.0f, false },
        { "never below a tenth", 5, 0, 0, 0, 0.3f, 0.1f, 0.0f, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        queue->trainees.clear();
        // The handler keeps adding to this list. Without the clear, the tip fired for four
        // coalition trainees would still be found in the case of two national ones, which expects
        // none.
        fired.clear();
        fixture.Region().mult_training_penalty_mod = c.penaltyMod;
        fixture.Region().total_int_soldiers = c.coalitionOnTheMap;
        queue->SpawnTrainee(c.coalition, Partisan::International, 10);
        queue->SpawnTrainee(c.national, Partisan::National, 10);
        queue->SpawnTrainee(c.experts, Partisan::Expert, 10);
        // The trainees start at zero progress and need 10 turns, so after a single turn their
        // progress is the rate itself.
        Turn();
        for (const auto& trainee : queue->trainees)
            EXPECT_NEAR(
                trainee->progress, trainee->party == Partisan::National ? c.nationalRate : c.coalitionRate, 1e-5f);
        EXPECT_EQ(Fired("soldier_training_penalty"), c.tip);
    }
}

TEST_F(TrainingQueue, TraineesQueueInOrderOfTimeLeftAndChangesOfTrainingTimeReachOnlyTheirSide)
{
    // Time left is duration less progress, so these come in with 5, 3, 1 and 5 turns to go. The
    // third is put ahead of both earlier ones, and the expert goes behind the coalition soldier
    // that also has 5.
    queue->BeginTraining(Partisan::International, 5, 0.0f, {}, -1.0f, 0.0f);
    queue->BeginTraining(Partisan::National, 3, 0.0f, {}, -1.0f, 0.0f);
    queue->BeginTraining(Partisan::International, 5, 4.0f, {}, -1.0f, 0.0f);
    queue->BeginTraining(Partisan::Expert, 5, 0.0f, {}, -1.0f, 0.0f);
    std::vector<float> left;
    for (const auto& trainee : queue->trainees)
        left.push_back(trainee->timeleft());
    EXPECT_EQ(left, (std::vector<float> { 1.0f, 3.0f, 5.0f, 5.0f }));
    EXPECT_EQ(queue->trainees[3]->party, Partisan::Expert) << "equal time left goes after the ones already there";

    // The first argument is added to the duration, so 5 becomes 7. The coalition soldier ahead of
    // the expert then has 7 turns left against the expert's 5, yet the expert is still found at
    // index 3: the change does not sort the queue again.
    queue->UpdateTrainingTimes(2, Partisan::International);
    EXPECT_EQ(queue->trainees[0]->duration, 7);
    EXPECT_EQ(queue->trainees[1]->duration, 3);
    EXPECT_EQ(queue->trainees[3]->duration, 5);
}

TEST_F(TrainingQueue, UnitsQueuedInOneOrderStandWhereTheyWouldStandQueuedOneByOne)
{
    struct Queued {
        Partisan party;
        int32_t duration;
        float progress;
    };
    struct Case {
        const char* name;
        std::vector<Queued> before;
        Queued order;
        int32_t count;
    };
    // In the second case the units already queued have 2, 9 and 0.5 turns left, so the three new
    // ones with 4 turns have to land between the 2 and the 9. In the third, both queued units have
    // 4 left (4 less 0, and 6 less 2), and the four experts go behind them.
    const std::vector<Case> cases {
        { "into an empty queue", {}, { Partisan::National, 4, 0.0f }, 5 },
        { "between shorter and longer ones",
            { { Partisan::International, 2, 0.0f }, { Partisan::Expert, 9, 0.0f }, { Partisan::National, 3, 2.5f } },
            { Partisan::International, 4, 0.0f }, 3 },
        { "after ones with the same time left",
            { { Partisan::National, 4, 0.0f }, { Partisan::International, 6, 2.0f } }, { Partisan::Expert, 4, 0.0f },
            4 },
        { "before every one", { { Partisan::International, 8, 0.0f } }, { Partisan::National, 1, 0.0f }, 2 },
    };
    using Seen = std::vector<std::tuple<Partisan, int32_t, float, float>>;
    // Takes a picture of the queue for comparison. The chip's x is part of it, so the layout on
    // the panel has to match as well as the order; a trainee without a chip gets -1.
    const auto queueOf = [this] {
        Seen seen;
        for (size_t i = 0; i < queue->trainees.size(); ++i) {
            const Deployment::Trainee& t = *queue->trainees[i];
            seen.emplace_back(t.party, t.duration, t.progress, t.chip != nullptr ? ChipAt(i).x : -1.0f);
        }
        return seen;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both ways of queueing need the same queue to start from, so it is emptied and rebuilt
        // before each.
        const auto start = [&] {
            queue->trainees.clear();
            for (const Queued& q : c.before)
                queue->BeginTraining(q.party, q.duration, q.progress, {}, -1.0f, 0.0f);
        };
        start();
        for (int32_t i = 0; i < c.count; ++i)
            queue->BeginTraining(c.order.party, c.order.duration, 0.0f, {}, -1.0f, 0.0f);
        const Seen oneByOne = queueOf();
        start();
        queue->SpawnTrainee(c.count, c.order.party, c.order.duration);
        EXPECT_EQ(queueOf(), oneByOne);
        // Two equal pictures could both lack a unit, so the size is checked against the case
        // itself.
        EXPECT_EQ(queue->trainees.size(), c.before.size() + static_cast<size_t>(c.count));
    }
}

TEST_F(TrainingQueue, ATrainedUnitIsCountedReadyAndItsChipShowsTheMonthsLeft)
{
    queue->SpawnTrainee(1, Partisan::National, 2);
    // With this flag set, the one national trainee gains a whole turn of progress per turn: 1 of 2
    // shows as 1M on a half-filled chip, and the second turn finishes it.
    fixture.Region().unit_int_to_nat = true;
    Turn();
    EXPECT_EQ(queue->trainees[0]->chip->text, "1M");
    EXPECT_FLOAT_EQ(queue->trainees[0]->chip->fill, 0.5f);
    // Despite its name, this counts units whose training is done: 0 while the one trainee is still
    // at it, 1 after the next turn. The drag tests use it in that sense to make sure that a chip
    // is ready.
    EXPECT_EQ(queue->NumSoldiersTraining(), 0);
    EXPECT_TRUE(Fired("SoldierTraining"));
    Turn();
    EXPECT_EQ(queue->NumSoldiersTraining(), 1);
    EXPECT_EQ(queue->NumSoldierReady(Partisan::National), 1);
    EXPECT_EQ(queue->NumSoldierReady(Partisan::International), 0);
    EXPECT_EQ(queue->title, "READY");
    EXPECT_EQ(queue->panelAnimation, "DeploymentPulse");
    EXPECT_TRUE(queue->trainees[0]->deployTimer.IsRunning()) << "its wait starts when it is trained";
    EXPECT_TRUE(queue->WithdrawTrainedSoldier(Partisan::National));
    EXPECT_FALSE(queue->WithdrawTrainedSoldier(Partisan::National));
    EXPECT_FALSE(queue->HasTrainees());
}

TEST_F(TrainingQueue, DraggingATrainedChipOntoAZonePlacesTheUnitThereAndEmptiesTheQueue)
{
    queue->SpawnTrainee(1, Partisan::Expert, 1);
    Turn();
    ASSERT_EQ(queue->NumSoldiersTraining(), 1);
    const eng::Vector2 chip = ChipAt(0);
    const eng::Vector2 target = fixture.Zone("Alpha").position();
    mouse.Press(chip);
    // For a trained unit the press alone gives a token to move; the chip of a unit still in
    // training gives none.
    ASSERT_NE(queue->GetSoldierBeingMoved(), nullptr);
    mouse.MoveTo({ chip.x + 20.0f, chip.y + 20.0f });
    EXPECT_EQ(GlobalState::IsActiveAbility().Count(), 1) << "time stands still during the drag";
    fixture.Zone("Bravo").local().rebel_rebel = 3;
    mouse.MoveTo(target);
    EXPECT_TRUE(LookOf(fixture.Zone("Alpha"))->outlineShown);
    EXPECT_FALSE(LookOf(fixture.Zone("Bravo"))->outlineShown) << "an expert cannot stop among insurgents";
    UITokenZone* token = queue->GetSoldierBeingMoved();
    EXPECT_EQ(token->current, &fixture.Zone("Alpha"));
    ASSERT_TRUE(token->shownStatus.has_value());
    EXPECT_EQ(token->shownStatus->second, "Expert - Move to Alpine Fields\n(logistics: 0)");
    mouse.Release(target);

    // The drop has to undo what the drag set up: the queued unit, the hold on time, the outline
    // and the moving token. A hold left behind would keep time standing still.
    EXPECT_FALSE(queue->HasTrainees());
    ASSERT_EQ(fixture.Zone("Alpha").tokens.size(), 1u);
    EXPECT_EQ(fixture.Zone("Alpha").tokens[0]->templatePath, "prefabs/tokens/Expert");
    EXPECT_EQ(GlobalState::IsActiveAbility().Count(), 0);
    EXPECT_FALSE(LookOf(fixture.Zone("Alpha"))->outlineShown);
    EXPECT_EQ(queue->GetSoldierBeingMoved(), nullptr);
}

TEST_F(TrainingQueue, ASoldierPlacedWithItsSpecialistTakesItOnceWithOneRippleAndNoReplacement)
{
    using AttachmentType = Deployment::AttachmentType;
    queue->trainees.clear();
    queue->BeginTraining(Partisan::National, 1, 1.0f, { AttachmentType::RuralSpecialist }, -1.0f, 0.0f);
    Turn();
    ASSERT_EQ(queue->NumSoldiersTraining(), 1);
    // A second attaching would show as another ripple in this list or as a replacement line in the
    // log, so both are watched during the drop.
    std::vector<std::string> effects;
    const eng::Connection watched = fixture.world->events.effect.Connect(
        [&effects](const std::string& name, ZoneSimulate&) { effects.push_back(name); });
    test_support::LogCapture log;
    const eng::Vector2 chip = ChipAt(0);
    const eng::Vector2 target = fixture.Zone("Alpha").position();
    mouse.Press(chip);
    mouse.MoveTo({ chip.x + 20.0f, chip.y + 20.0f });
    mouse.MoveTo(target);
    mouse.Release(target);

    ASSERT_EQ(fixture.Zone("Alpha").tokens.size(), 1u);
    EXPECT_EQ(fixture.Zone("Alpha").tokens[0]->attachment, AttachmentType::RuralSpecialist);
    EXPECT_EQ(effects, std::vector<std::string> { "prefabs/Particles/SpecialistRuralRipple" });
    EXPECT_EQ(log.CountContaining("Info", "Replacing token attachment"), 0) << "the unit came with one attachment";
}

TEST_F(TrainingQueue, ARefusedDropKeepsTheUnitQueuedAndCountsTheRefusal)
{
    queue->SpawnTrainee(1, Partisan::Expert, 0);
    Turn();
    fixture.Zone("Charlie").local().rebel_rebel = 2;
    const eng::Vector2 chip = ChipAt(0);
    mouse.Drag(chip, fixture.Zone("Charlie").position());
    EXPECT_EQ(queue->NumSoldiersInDeployment(), 1);
    EXPECT_TRUE(fixture.Zone("Charlie").tokens.empty());
    EXPECT_EQ(fixture.world->counters.Item("generic_unreachable_zone_tip"), 1);
    // This drag presses the same point as the first, so the chip must have gone back to its place
    // after the refusal. Had it stayed on Charlie, the press would miss it and the counter would
    // remain at 1.
    mouse.Drag(chip, fixture.Zone("Charlie").position());
    EXPECT_EQ(fixture.world->counters.Item("generic_unreachable_zone_tip"), 2);
    EXPECT_TRUE(Fired("generic_unreachable_zone_tip")) << "the tip fires from the second refusal on";
    EXPECT_EQ(queue->trainees[0]->token, nullptr);
}

TEST_F(TrainingQueue, HoldingTheChipOfAUnitStillInTrainingPausesTheGameUntilItIsLetGo)
{
    // No turn is run, so the unit has its full 5 turns left. Pressing its chip then starts no move
    // and holds the pause instead.
    queue->SpawnTrainee(1, Partisan::International, 5);
    const eng::Vector2 chip = ChipAt(0);
    mouse.Press(chip);
    EXPECT_TRUE(GlobalState::IsMenuShown().IsNamedRetainRetained("deployment"));
    EXPECT_EQ(queue->GetSoldierBeingMoved(), nullptr);
    mouse.Release(chip);
    EXPECT_FALSE(GlobalState::IsMenuShown().IsNamedRetainRetained("deployment"));

    // A game that loses focus while the chip is held does not stay paused when the player comes back.
    mouse.Press(chip);
    ASSERT_TRUE(GlobalState::IsMenuShown().IsNamedRetainRetained("deployment"));
    eng::AppEvents lost;
    lost.focus = false;
    // The event is queued here and reaches the game in the next step, while the mouse is still
    // down. The pause therefore has to end without a release.
    fixture.harness.GetBackend().QueueAppEvents(lost);
    fixture.harness.Step(1);
    EXPECT_FALSE(GlobalState::IsMenuShown().IsNamedRetainRetained("deployment"));
    mouse.Release(chip);
}

TEST_F(TrainingQueue, ASavedQueueReadsBackInOrderOfTimeLeftWithItsWaitsAndAttachments)
{
    using AttachmentType = Deployment::AttachmentType;
    queue->trainees.clear();
    queue->BeginTraining(Partisan::International, 6, 1.5f, { AttachmentType::Tank }, -1.0f, 0.0f);
    queue->BeginTraining(Partisan::National, 4, 4.0f, {}, -1.0f, 0.0f);
    // The national unit stands first here, with 0 turns left against 4.5, so the mark is its own
    // and has to come back with it, whatever its place in the saved list.
    queue->trainees[0]->hasWaitedForSomeTime = true;
    // Out of order, as a queue whose rates differed leaves it.
    std::swap(queue->trainees[0], queue->trainees[1]);
    SaveContext save(korvun::engine::CurrentSerializationVersion, false);
    queue->Serialize(save, save.phase);

    queue->trainees.clear();
    LoadContext load(save);
    // The queue was emptied above, so what is found afterwards comes from the record. Loading
    // sorts by time left again: the coalition soldier was written first and reads back second.
    ASSERT_FALSE(Context::RunPass([&] {
        load.Chapter("Deployment");
        queue->Serialize(load, load.phase);
    }).HasError());
    ASSERT_EQ(queue->trainees.size(), 2u);
    EXPECT_EQ(queue->trainees[0]->party, Partisan::National);
    EXPECT_TRUE(queue->trainees[0]->hasWaitedForSomeTime);
    EXPECT_FLOAT_EQ(queue->trainees[0]->progress, 4.0f);
    EXPECT_EQ(queue->trainees[1]->party, Partisan::International);
    EXPECT_EQ(queue->trainees[1]->attachments, std::vector<AttachmentType> { AttachmentType::Tank });
    EXPECT_EQ(queue->trainees[1]->duration, 6);
    EXPECT_FALSE(queue->trainees[1]->hasWaitedForSomeTime);
}

TEST_F(TrainingQueue, ARecordWithAnUnknownPartyIsRefusedAndTheQueueKeepsNothingOfIt)
{
    SaveContext save(korvun::engine::CurrentSerializationVersion, false);
    save.Chapter("Deployment");
    // The record is written by hand in the order in which the queue reads it, so a change to that
    // order has to be made here too. The party follows the duration, progress and timer, which
    // means part of the unit has been read when the 7 is refused; none of it may stay in the
    // queue.
    int32_t count = 1, duration = 3, party = 7, attachments = 0;
    float progress = 1.0f;
    bool waited = false;
    TurnTimer timer;
    save.Serialize(count).Serialize(duration).Serialize(progress).Serialize(waited);
    timer.Serialize(save);
    save.Serialize(party).Serialize(attachments);

    LoadContext load(save);
    const auto result = Context::RunPass([&] {
        load.Chapter("Deployment");
        queue->Serialize(load, load.phase);
    });
    ASSERT_TRUE(result.HasError());
    EXPECT_NE(result.ErrorText().find("unknown party 7"), std::string::npos) << result.ErrorText();
    EXPECT_FALSE(queue->HasTrainees());
}

TEST_F(TrainingQueue, TheDeployButtonPutsACoalitionSoldierInTheHeadquartersZoneOnceThereIsOne)
{
    DeployButton& button = eng::CreateEntity("Deploy").Add<DeployButton>();
    button.SetCount(0);
    EXPECT_FALSE(button.shown);
    button.SetCount(2);
    EXPECT_TRUE(button.shown);
    EXPECT_EQ(button.label, "2");

    test_support::LogCapture log;
    // The fixture has placed the nexus in Echo, yet the button finds no headquarters: it goes by a
    // Headquarter token, and placing the nexus made none, as the count of 0 shows.
    EXPECT_EQ(button.OnClick(), nullptr);
    EXPECT_TRUE(log.Contains("Error", "Could not deploy soldier. There's not HQ in the game."));
    EXPECT_EQ(tokens->Count(), 0);

    ZoneController& echo = fixture.Zone("Echo");
    tokens->SpawnToken(echo, echo.position(), Headquarter::kTemplatePath, true);
    fixture.harness.Step(1);
    Token* soldier = button.OnClick();
    ASSERT_NE(soldier, nullptr);
    EXPECT_EQ(soldier->templatePath, "prefabs/tokens/IntSoldier");
    EXPECT_EQ(soldier->zone(), &echo);
}

} // namespace
} // namespace korvun::game::test
