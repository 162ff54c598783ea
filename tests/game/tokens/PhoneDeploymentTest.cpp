/*
 * Checks that the training queue keeps its trainees in order of time left, gives each a chip on
 * the bound panel, and tells the player about a soldier left waiting. The fixture builds a panel
 * by hand, binds it to the queue and records the name of each trigger that fires. A test queues
 * trainees, runs the queue turn by turn and reads back both the queue's own fields and the panel's
 * labels. The current turn is shared through Simulator, so the fixture sets it to 0 before a test
 * and again after it.
 */
#include "game/tokens/Deployment2d.h"
#include "game/tokens/WorldTokens.h"
#include "game/world/Simulator.h"

#include "tests/game/world/FixtureWorld.h"

#include "foundation/view/StateSprite.h"

#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/UiRect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

/// The fixture world with the phone queue and a small panel of its own: a coalition and a national chip
/// template, the row, the progress icon with its finished marker, the badge with its number and the title.
class PhoneQueue : public testing::Test {
protected:
    PhoneQueue()
    {
        fixture.world->GetEntity().Add<WorldTokens>();
        queue = &fixture.world->GetEntity().Add<Deployment2d>();
        fixture.world->PlaceNexus(fixture.Zone("Echo"));
        fixture.Clock().Pause();
        Simulator::SetGameturn(0);
        eng::Entity& root = eng::CreateEntity("Deployment");
        root.Add<eng::UiRect>();
        panel = &root.Add<DeploymentPanel>();
        panel->panelGroup = eng::Handle<eng::PanelGroup>(root.Add<eng::PanelGroup>());
        panel->indicators = eng::Handle<eng::UiRect>(Child(root, "Chips").Add<eng::UiRect>());
        panel->templates[0] = Template(root, "Int");
        panel->templates[1] = Template(root, "Nat");
        eng::Entity& progress = Child(root, "Progress");
        progress.Add<eng::UiRect>();
        auto& icon = progress.Add<korvun::engine::StateSprite>();
        icon.image = eng::Handle<eng::Image>(progress.Add<eng::Image>());
        // The sprites may be null here because the tests compare only the name of the state.
        for (const char* state : { "int", "nat", "expert" })
            icon.AddState({ state, nullptr });
        panel->progressFill = eng::Handle<korvun::engine::StateSprite>(icon);
        eng::Entity& badge = Child(root, "Badge");
        panel->numberBadge = eng::Handle<eng::PanelGroup>(badge.Add<eng::PanelGroup>());
        panel->number = eng::Handle<eng::Label>(Child(badge, "Number").Add<eng::Label>());
        panel->title = eng::Handle<eng::Label>(Child(root, "Title").Add<eng::Label>());
        panel->sliderBox = eng::Handle<eng::PanelGroup>(Child(root, "Slider").Add<eng::PanelGroup>());
        // Bound last, when the handles above are filled, so that the queue meets a complete panel.
        queue->Bind(*panel);
        triggers = fixture.world->events.trigger.Connect(
            [this](const std::string& name, ZoneSimulate*) { fired.push_back(name); });
    }
    ~PhoneQueue() override { Simulator::SetGameturn(0); }

    static eng::Entity& Child(eng::Entity& parent, const char* name)
    {
        eng::Entity& made = eng::CreateEntity(name, &parent.GetTransform());
        return made;
    }
    // Builds one chip pattern with its timer, months label and fill. The dragger belongs on the
    // pattern too, since a chip made from it is expected to carry a dragger that points at its own
    // trainee.
    static eng::Handle<SoldierTrainingTimer> Template(eng::Entity& root, const char* name)
    {
        eng::Entity& chip = Child(root, name);
        chip.Add<eng::UiRect>();
        chip.Add<eng::Image>();
        auto& timer = chip.Add<SoldierTrainingTimer>();
        eng::Entity& months = Child(chip, "Months");
        timer.monthsLabel = eng::Handle<eng::Label>(months.Add<eng::Label>());
        timer.fillImage = eng::Handle<eng::Image>(chip.Add<eng::Image>());
        chip.Add<DeploymentDragger>();
        return eng::Handle<SoldierTrainingTimer>(timer);
    }
    // Runs the queue alone for one turn. It does not advance Simulator's turn, so a test about
    // waiting has to call SetGameturn before it.
    void Turn() { queue->SimulateQ0(fixture.Region(), *fixture.world); }
    int Count(const std::string& name) const { return static_cast<int>(std::count(fired.begin(), fired.end(), name)); }

    FixtureWorld fixture;
    Deployment2d* queue = nullptr;
    DeploymentPanel* panel = nullptr;
    std::vector<std::string> fired;
    // Declared after fired and fixture, so it is destroyed before the list its callback writes to
    // and before the world it is connected to.
    eng::Connection triggers;
};

TEST_F(PhoneQueue, ChipsAreMadeFromTheirKindsTemplateOnThePanelsRowInQueueOrder)
{
    EXPECT_FALSE(panel->templates[0].Get()->GetEntity().ActiveSelf()) << "templates are patterns only";
    // Queued in the reverse of the expected order, 4 turns before 2, so that the National trainee
    // in front shows sorting by time left and not by arrival.
    queue->SpawnTrainee(1, Partisan::International, 4);
    queue->SpawnTrainee(1, Partisan::National, 2);
    ASSERT_EQ(queue->trainees.size(), 2u);
    const Deployment::Trainee& first = *queue->trainees[0];
    const Deployment::Trainee& second = *queue->trainees[1];
    EXPECT_EQ(first.party, Partisan::National) << "less time left stands first";
    for (const Deployment::Trainee* t : { &first, &second }) {
        ASSERT_NE(t->chip, nullptr);
        EXPECT_EQ(t->chip->GetEntity().GetTransform().Parent(), &panel->indicators.Get()->GetEntity().GetTransform());
        EXPECT_TRUE(t->chip->GetEntity().ActiveSelf());
        const DeploymentDragger* dragger = t->chip->GetEntity().Get<DeploymentDragger>();
        ASSERT_NE(dragger, nullptr);
        EXPECT_EQ(dragger->trainee, t);
        EXPECT_EQ(dragger->deployment, queue);
    }
    EXPECT_EQ(first.chip->templateName, "templateNat");
    EXPECT_EQ(second.chip->templateName, "templateInt");
    const eng::UiRect* front = first.chip->GetEntity().Get<eng::UiRect>();
    const eng::UiRect* behind = second.chip->GetEntity().Get<eng::UiRect>();
    ASSERT_TRUE(front != nullptr && behind != nullptr);
    EXPECT_LT(front->AnchoredPosition().x, behind->AnchoredPosition().x);
    fixture.Region().unit_int_to_nat = true;
    Turn();
    // One of the trainee's two turns is done: 1 / 2 gives a fill of 0.5, and 2 - 1 leaves one
    // month for the label.
    EXPECT_FLOAT_EQ(first.chip->fillImage.Get()->fillAmount, 0.5f);
    EXPECT_EQ(first.chip->monthsLabel.Get()->Text(), "1M");
}

TEST_F(PhoneQueue, ThePanelShowsTheCountTheForemostUnitAndPulsesWhileAUnitWaits)
{
    struct Step {
        const char* name;
        int32_t queued; ///< National trainees of 2 turns queued before the turn; -1 withdraws the trained ones.
        int32_t number;
        bool badge;
        bool panelShown;
        const char* animation;
        const char* title;
        bool finished;
    };
    fixture.Region().unit_int_to_nat = true;
    // The rows are one continuous story, so their order matters. The trainee of row two needs two
    // turns: after its own row it has done one and reads TRAINING, and the row that queues nothing
    // gives it the second, so it reads READY. The trainee added after it raises the number to 2
    // but leaves the title alone, because the foremost unit decides that.
    const std::vector<Step> steps {
        { "empty", 0, 0, false, false, "Do Nothing", "", false },
        { "one training", 1, 1, true, true, "DeploymentBegin", "TRAINING", false },
        { "trained and waiting", 0, 1, true, true, "DeploymentPulse", "READY", true },
        { "another behind it", 1, 2, true, true, "DeploymentPulse", "READY", true },
        { "all withdrawn", -1, 0, false, false, "Do Nothing", "", false },
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        if (s.queued > 0) queue->SpawnTrainee(s.queued, Partisan::National, 2);
        if (s.queued < 0) {
            // The trainee queued last has had only one of its two turns. Raising progress to the
            // full duration makes each one count as trained, so that the loop below can empty the
            // queue.
            for (const auto& t : queue->trainees)
                t->progress = static_cast<float>(t->duration);
            while (queue->WithdrawTrainedSoldier(Partisan::National)) { }
        }
        Turn();
        EXPECT_EQ(queue->numberShown, s.number);
        EXPECT_EQ(panel->number.Get()->Text(), std::to_string(s.number));
        EXPECT_EQ(queue->badgeShown, s.badge);
        EXPECT_EQ(queue->panelShown, s.panelShown);
        EXPECT_EQ(queue->panelAnimation, s.animation);
        EXPECT_EQ(panel->title.Get()->Text(), s.title);
        EXPECT_EQ(queue->finishedShown, s.finished);
        // With nothing queued there is no foremost unit, so the icon's state is left unchecked.
        if (s.number > 0) {
            EXPECT_EQ(panel->progressFill.Get()->GetState(), "nat");
        }
    }
}

TEST_F(PhoneQueue, ASoldierWaitingSixTurnsFiresTheReadyTipOnceAndTwentyTwoTheForcedPause)
{
    // A training time of one turn, so the single Turn below finishes it and starts the wait at
    // turn 0.
    queue->SpawnTrainee(1, Partisan::International, 1);
    Turn();
    ASSERT_FALSE(queue->trainees.front()->isTraining());
    ASSERT_TRUE(queue->trainees.front()->deployTimer.IsRunning());
    for (int32_t turn = 1; turn <= Deployment::kDeployWaitTurns; ++turn) {
        Simulator::SetGameturn(turn);
        Turn();
        SCOPED_TRACE(turn);
        // The list of fired triggers is never cleared during the loop, so a tip that fired again
        // on a later turn would show as 2.
        EXPECT_EQ(Count("SoldierReadyDeploy"), turn >= Deployment::kReadyTipTurns ? 1 : 0);
        EXPECT_EQ(queue->trainees.front()->hasWaitedForSomeTime, turn >= Deployment::kDeployWaitTurns);
    }
    // The pause belongs to the last turn of the loop, the same one on which hasWaitedForSomeTime
    // becomes true.
    EXPECT_EQ(Count("SoldierForcePause"), 1);
}

TEST_F(PhoneQueue, ChipsMadeBeforeThePanelCameMoveOntoIt)
{
    eng::Entity& other = eng::CreateEntity("Later");
    DeploymentPanel& later = other.Add<DeploymentPanel>();
    later.indicators = eng::Handle<eng::UiRect>(Child(other, "Row").Add<eng::UiRect>());
    // Only the first template is filled, which is enough because the trainees below are all
    // International.
    later.templates[0] = Template(other, "Int");
    queue->SpawnTrainee(2, Partisan::International, 3);
    // The fixture's panel was bound first, so the chips were made for its row; binding another
    // panel has to give the existing chips a new parent.
    queue->Bind(later);
    for (const auto& t : queue->trainees) {
        ASSERT_NE(t->chip, nullptr);
        EXPECT_EQ(t->chip->GetEntity().GetTransform().Parent(), &later.indicators.Get()->GetEntity().GetTransform());
    }
}

} // namespace
} // namespace korvun::game::test
