#include "game/hud/ProgressBarLIP.h"

#include "game/tokens/Infrastructure.h"
#include "game/view/EventPopup.h"
#include "game/view/GameView.h"
#include "game/world/Simulator.h"
#include "game/world/WorldSimulation.h"

#include "tests/game/tokens/TokenWorld.h"
#include "tests/support/ScopedPackagedData.h"

#include "foundation/view/FlyingText.h"
#include "foundation/view/ProgressIndicator.h"

#include "eng/core/Entity.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Image.h"

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

/// The fixture world under the phone's game screen of the game's own layouts, its headquarters placed; the
/// project bar is the screen's.
class ProgressBarLIPTest : public testing::Test, public TokenWorldRig {
protected:
    void SetUp() override
    {
        {
            test_support::ScopedPackagedData game_data { std::filesystem::path(VESKO_SOURCE_DIR) / "data" };
            eng::Canvas& canvas = eng::CreateEntity("Canvas").Add<eng::Canvas>();
            view = eng::Copy(*eng::Resources::LoadTemplate("prefabs/hud/GameView"), &canvas.GetEntity().GetTransform())
                       .Get<GameView>();
        }
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->Join(*fixture.world));
        bar = dynamic_cast<ProgressBarLIP*>(view->lipBar.Get());
        ASSERT_NE(bar, nullptr) << "the screen lists the project bar among its parts";
        m_triggers = fixture.world->events.trigger.Connect(
            [this](const std::string& name, ZoneSimulate*) { triggers.push_back(name); });
        fixture.world->PlaceNexus(fixture.Zone("Echo"));
    }
    void TearDown() override { Simulator::SetGameturn(0); }
    GenericLIP& Project(float health)
    {
        GenericLIP& project = SpawnAs<GenericLIP>("Delta", GenericLIP::kTemplatePath);
        fixture.harness.Step(1);
        project.health = health;
        return project;
    }
    /// The bar's turn at that game turn; the window's fade runs its course.
    void Turn(int32_t turn)
    {
        Simulator::SetGameturn(turn);
        bar->SimulateQ0(fixture.Region(), *fixture.world);
        fixture.harness.Step(2);
    }
    bool Shown() const { return bar->GetEntity().ActiveSelf(); }
    int32_t Count(const std::string& name) const
    {
        return static_cast<int32_t>(std::count(triggers.begin(), triggers.end(), name));
    }

    GameView* view = nullptr;
    ProgressBarLIP* bar = nullptr;
    std::vector<std::string> triggers;

private:
    eng::Connection m_triggers;
};

TEST_F(ProgressBarLIPTest, WithoutAProjectTheBarHidesAndBeforeTheFifthTurnItStandsClosed)
{
    Turn(6);
    EXPECT_FALSE(Shown()) << "no project: the negotiation bar has the place";
    EXPECT_EQ(bar->lip(), nullptr);
    GenericLIP& project = Project(0.5f);
    Turn(3);
    EXPECT_EQ(bar->lip(), &project) << "the bar takes up the project on its next turn";
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(bar->IsOpen()) << "before the fifth turn the bar does not follow the project";
    EXPECT_EQ(Count("lip_intro"), 0);
    fixture.Region().dam_introduced = true;
    Turn(4);
    EXPECT_FALSE(Shown()) << "once the dam is introduced the bar gives up its place before the fifth turn";
}

TEST_F(ProgressBarLIPTest, ADamagedProjectOpensTheBarAtItsWholePercent)
{
    Project(0.456f);
    Turn(5);
    EXPECT_TRUE(Shown());
    fixture.harness.Step(30);
    EXPECT_TRUE(bar->IsOpen());
    EXPECT_FLOAT_EQ(bar->progressIndicator.Get()->FillValue(), 45.0f);
    EXPECT_FLOAT_EQ(bar->flyingtext.Get()->lastValue, 45.0f);
    EXPECT_FALSE(bar->cross.Get()->GetEntity().ActiveSelf());
    // Asked each turn: the scripted events act on it once.
    EXPECT_GE(Count("lip_intro"), 1) << "on maps other than the dam's the introduction is the project's";
    EXPECT_EQ(Count("dam_intro"), 0);
    EXPECT_EQ(ProgressBarLIP::Percent(1.7f), 100);
    EXPECT_EQ(ProgressBarLIP::Percent(-0.2f), 0);
}

TEST_F(ProgressBarLIPTest, AFinishedProjectKeepsItsBarForItsTurnsThenTheBarStopsFollowingIt)
{
    struct Case {
        const char* name;
        float health;
        int32_t turns;
    };
    const Case cases[] = {
        { "completed", 1.0f, ProgressBarLIP::kTurnsHideSinceRepair },
        { "destroyed", 0.0f, ProgressBarLIP::kTurnsHideSinceBreak },
    };
    GenericLIP& project = Project(0.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bar->active = true;
        bar->timer.Stop();
        project.health = c.health;
        const int32_t first = 10;
        for (int32_t turn = first; turn < first + c.turns; ++turn) {
            Turn(turn);
            ASSERT_TRUE(bar->active) << "turn " << turn;
        }
        Turn(first + c.turns);
        EXPECT_FALSE(bar->active);
        EXPECT_FLOAT_EQ(bar->progressIndicator.Get()->FillValue(), c.health * 100.0f);
    }
    Turn(40);
    EXPECT_TRUE(Shown()) << "an inactive bar stands closed while the dam is not introduced";
    EXPECT_FALSE(bar->IsOpen());
}

TEST_F(ProgressBarLIPTest, ThePopupTellsTheIntegrityAndOnceBuildingTheConvoysAndWaitsForOtherDialogs)
{
    GenericLIP& project = Project(0.5f);
    WorldSimulation& region = fixture.Region();
    region.lip_started = false;
    EXPECT_EQ(ProgressBarLIP::PopupBody(project, region),
        "Dam integrity is at 50%. Start construction by activating the Initiative in the Government tab.");
    region.lip_started = true;
    region.convoy_delay_count = 0;
    region.convoy_turns_since_last_deployment = 35; // five turns until the next convoy
    region.convoy_num_trucks_destroyed_total = 3;
    const std::string body = ProgressBarLIP::PopupBody(project, region);
    EXPECT_NE(body.find("Months until next convoy: 1, Total number of trucks lost: 3."), std::string::npos) << body;
    EXPECT_EQ(body.find("Start construction"), std::string::npos);

    ASSERT_NE(view->eventPopup.Get(), nullptr);
    view->eventPopup.Get()->Show("Other", "Already open", "", false);
    ASSERT_FALSE(view->CanShowDialog());
    bar->ShowPopUp();
    EXPECT_TRUE(view->eventPopup.Get()->PopUpQueueEmpty()) << "the project's popup does not queue behind another";
}

} // namespace
} // namespace korvun::game::test
