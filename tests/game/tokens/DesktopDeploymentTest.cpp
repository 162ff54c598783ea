/*
 * Checks what the desktop layout brings to the training queue: a looping animation on the chips of
 * trained units, a panel that fades with the queue's contents, and the choice between the desktop
 * and the phone queue. The queue's turns are run by hand while harness steps carry animations and
 * fades forward, so a test can advance one without the other.
 */
#include "game/tokens/Deployment2d.h"
#include "game/tokens/Deployment3d.h"
#include "game/tokens/TokenSystems.h"
#include "game/tokens/WorldTokens.h"

#include "tests/game/world/FixtureWorld.h"

#include "foundation/view/AnimatorHelper.h"

#include "eng/anim/Animator.h"
#include "eng/core/Entity.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

using korvun::engine::AnimatorHelper;

/// The fixture world in the desktop layout, its queue's turns stepped by hand.
class DesktopQueue : public testing::Test {
protected:
    DesktopQueue()
    {
        tokens = &fixture.world->GetEntity().Add<WorldTokens>();
        fixture.world->desktopLayout = true;
        queue = &fixture.world->GetEntity().Add<Deployment3d>();
        fixture.world->PlaceNexus(fixture.Zone("Echo"));
        fixture.Clock().Pause();
    }
    void Turn() { queue->SimulateQ0(fixture.Region(), *fixture.world); }

    FixtureWorld fixture;
    WorldTokens* tokens = nullptr;
    Deployment3d* queue = nullptr;
};

TEST_F(DesktopQueue, EachTrainedUnitsChipLoopsItsKindsPulseForEverAndTrainingChipsRest)
{
    struct Case {
        Partisan party;
        int32_t duration;
        const char* pulse; ///< Empty: still training, no pulse.
    };
    const std::vector<Case> cases {
        { Partisan::International, 1, "DeploymentReady" },
        { Partisan::National, 1, "DeployNatReady3d" },
        { Partisan::Expert, 1, "DeployExpertReady3d" },
        { Partisan::International, 30, "" },
    };
    for (const Case& c : cases)
        queue->SpawnTrainee(1, c.party, c.duration);
    // Four at once train slower than one turn a turn: a few turns see the short ones through.
    for (int turn = 0; turn < 3; ++turn)
        Turn();
    ASSERT_EQ(queue->trainees.size(), cases.size());
    for (const auto& trainee : queue->trainees) {
        ASSERT_NE(trainee->animHelper, nullptr) << "every desktop chip has its animation";
        ASSERT_NE(trainee->animHelper->animator(), nullptr);
        EXPECT_EQ(trainee->animHelper->animator(), trainee->chip->GetEntity().Get<eng::Animator>());
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pulse);
        // The queue is ordered by time left and not as the cases are listed, so the unit is looked
        // up. Its party alone would not do, as two coalition soldiers are queued, with 1 and 30
        // turns.
        const auto it = std::find_if(queue->trainees.begin(), queue->trainees.end(),
            [&c](const auto& t) { return t->party == c.party && t->duration == c.duration; });
        ASSERT_NE(it, queue->trainees.end());
        const AnimatorHelper& helper = *(*it)->animHelper;
        if (*c.pulse == '\0') {
            EXPECT_TRUE(helper.currentState.empty()) << "a chip still training rests";
            continue;
        }
        EXPECT_EQ(helper.currentState, c.pulse);
        EXPECT_EQ(helper.loop, AnimatorHelper::kForever);
    }

    // Seconds later, and after another turn, the pulses go on without starting over.
    fixture.harness.Step(40);
    Turn();
    for (const auto& trainee : queue->trainees) {
        if (trainee->isTraining()) continue;
        EXPECT_TRUE(trainee->animHelper->IsAnimating());
        EXPECT_TRUE(trainee->animHelper->animator()->GetCurrentAnimatorStateInfo(0).IsName(
            std::string(Deployment3d::ReadyAnimation(trainee->party))));
    }
}

TEST_F(DesktopQueue, ThePanelFadesInWhileTheQueueHoldsAUnitAndOutWhenItIsEmpty)
{
    struct Step {
        const char* name;
        int32_t trainees; ///< Queued before the turn; -1 withdraws every trained one.
        bool shown;
        bool changes; ///< The panel turns from hidden to shown or back.
    };
    // The steps share one queue, so their order matters. A national unit gains less than a whole
    // turn per turn here, so its 1 turn of training takes two: it still trains after the second
    // step and waits, trained, after the third.
    const std::vector<Step> steps {
        { "empty", 0, false, false },
        { "one training", 1, true, true },
        { "trained and waiting", 0, true, false },
        { "withdrawn", -1, false, true },
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        if (s.trainees > 0) queue->SpawnTrainee(s.trainees, Partisan::National, 1);
        // Withdrawing returns false once no trained unit is left, which ends the loop with an
        // empty queue.
        if (s.trainees < 0)
            while (queue->WithdrawTrainedSoldier(Partisan::National)) { }
        Turn();
        // Picks out the step in which the unit waits: the empty step queues nothing either, but
        // expects no panel.
        if (s.trainees == 0 && s.shown) {
            ASSERT_FALSE(queue->trainees.front()->isTraining());
        }
        if (s.trainees > 0) {
            ASSERT_TRUE(queue->trainees.front()->isTraining());
        }
        EXPECT_EQ(queue->panelShown, s.shown);
        // One frame into a change the alpha has to lie strictly between its ends; 20 frames later
        // the fade is over. Steps without a change are held to the final value too, so a panel
        // that fades out while its unit waits is caught.
        fixture.harness.Step(1);
        if (s.changes) {
            EXPECT_GT(queue->panelAlpha, 0.0f) << "a fade, not a jump";
            EXPECT_LT(queue->panelAlpha, 1.0f) << "a fade, not a jump";
        }
        fixture.harness.Step(20);
        EXPECT_FLOAT_EQ(queue->panelAlpha, s.shown ? 1.0f : 0.0f);
    }
}

TEST(TrainingQueueLayout, TheWorldTakesTheDesktopQueueInTheDesktopLayoutAndThePhoneOneOtherwise)
{
    for (const bool desktop : { false, true }) {
        SCOPED_TRACE(desktop ? "desktop" : "phone");
        // A new world for each layout, because the flag has to be set before AddTokenSystems
        // chooses which queue to add.
        FixtureWorld fixture;
        fixture.world->GetEntity().Add<WorldTokens>();
        fixture.world->desktopLayout = desktop;
        AddTokenSystems(*fixture.world);
        Deployment* queue = Deployment::Of(fixture.world);
        ASSERT_NE(queue, nullptr);
        // Both types are tested in both layouts, so a queue of neither kind, such as the plain
        // base, fails as well.
        EXPECT_EQ(dynamic_cast<Deployment3d*>(queue) != nullptr, desktop);
        EXPECT_EQ(dynamic_cast<Deployment2d*>(queue) != nullptr, !desktop);
    }
}

} // namespace
} // namespace korvun::game::test
