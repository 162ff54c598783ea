/*
 * Drives the project bar and the negotiation bar of the phone's game screen turn by turn and
 * checks when they show, open, fill and close. The first fixture loads the screen from the
 * packaged layouts, joins it to the world and records the world's triggers; its Turn simulates the
 * project bar alone. The second fixture builds on it, and its ScreenTurn simulates the whole view,
 * so that both bars act on the place they share. The tests write health, flags and percentages
 * into the project or region first, since the bars take them up on their next turn.
 */
#include "game/hud/ProgressBarLIP.h"
#include "game/map/PeaceBar.h"

#include "game/tokens/Infrastructure.h"
#include "game/view/EventPopup.h"
#include "game/view/GameView.h"
#include "game/world/Simulator.h"
#include "game/world/WorldSimulation.h"

#include "tests/game/tokens/TokenWorld.h"
#include "tests/support/ScopedPackagedData.h"

#include "customscenarios/Scenario.h"

#include "foundation/view/FlyingText.h"
#include "foundation/view/ProgressIndicator.h"

#include "eng/core/Entity.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <algorithm>
#include <cmath>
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
    // The game turn is static and outlives the fixture, so it is put back to 0 for the next test.
    void TearDown() override { Simulator::SetGameturn(0); }
    GenericLIP& Project(float health)
    {
        GenericLIP& project = SpawnAs<GenericLIP>("Delta", GenericLIP::kTemplatePath);
        fixture.harness.Step(1);
        // Written after the frame, so nothing the project does in its first frame can replace the
        // health the test asked for.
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
    // Tells whether the bar takes its place on the screen, not whether it is open: it can be shown
    // and closed at the same time.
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

// With turn 6 first, the bar cannot be hidden merely for being early; it is hidden for want of a
// project. Turns 3 and 4 then go back before the fifth turn with a project in place, where the bar
// is shown but closed until dam_introduced hides it.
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
    // The percent is cut off, not rounded: 0.456 gives 45, where rounding would give 46.
    EXPECT_FLOAT_EQ(bar->progressIndicator.Get()->FillValue(), 45.0f);
    EXPECT_FLOAT_EQ(bar->flyingtext.Get()->lastValue, 45.0f);
    EXPECT_FALSE(bar->cross.Get()->GetEntity().ActiveSelf());
    // Asked each turn: the scripted events act on it once.
    EXPECT_GE(Count("lip_intro"), 1) << "on maps other than the dam's the introduction is the project's";
    EXPECT_EQ(Count("dam_intro"), 0);
    // Health outside 0 to 1 is clamped, so 1.7 gives 100 and not 170, and -0.2 gives 0 and not
    // -20.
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
        // The first case leaves the bar inactive, so the bar and its timer are reset before the
        // same project is given the next health.
        bar->active = true;
        bar->timer.Stop();
        project.health = c.health;
        const int32_t first = 10;
        // The bar follows the ended project for the constant's number of turns, counting the
        // first. Were the constant 3, turns 10, 11 and 12 would be active and turn 13 the first
        // inactive one.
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
    // The five remaining turns have to appear as 1 month in the text.
    EXPECT_NE(body.find("Months until next convoy: 1, Total number of trucks lost: 3."), std::string::npos) << body;
    EXPECT_EQ(body.find("Start construction"), std::string::npos);

    ASSERT_NE(view->eventPopup.Get(), nullptr);
    // An unrelated dialog takes the popup first. While CanShowDialog is false, ShowPopUp must
    // leave nothing behind, not even a waiting entry.
    view->eventPopup.Get()->Show("Other", "Already open", "", false);
    ASSERT_FALSE(view->CanShowDialog());
    bar->ShowPopUp();
    EXPECT_TRUE(view->eventPopup.Get()->PopUpQueueEmpty()) << "the project's popup does not queue behind another";
}

/// The negotiation bar of the same screen, which shares the project bar's place.
class PeaceBarTest : public ProgressBarLIPTest {
protected:
    void SetUp() override
    {
        ProgressBarLIPTest::SetUp();
        peace = dynamic_cast<PeaceBar*>(view->peaceButton.Get());
        ASSERT_NE(peace, nullptr) << "the screen lists the negotiation bar among its parts";
        ASSERT_NE(peace, view->lipBar.Get());
    }
    /// The screen's turn: both bars take the region; the fades run their course.
    void ScreenTurn(int32_t turn)
    {
        Simulator::SetGameturn(turn);
        // The view runs both bars in one turn, which matters because one bar's decision about the
        // shared place can be changed by the other.
        view->SimulateQ0(fixture.Region(), *fixture.world);
        fixture.harness.Step(40);
    }
    // Hides the base fixture's Shown: in these tests it is the label's text, and PlaceShown tells
    // whether the place is visible.
    std::string Shown() const { return peace->progressIndicator.Get()->valueLabel.Get()->Text(); }
    bool CrossShown() const { return peace->cross.Get()->GetEntity().ActiveInHierarchy(); }
    bool PlaceShown() const { return peace->Container().ActiveSelf(); }

    PeaceBar* peace = nullptr;
};

TEST_F(PeaceBarTest, TheBarOpensWithTheNegotiationsShowsTheirProgressAndTheWalkOutAndClosesAfter)
{
    WorldSimulation& region = fixture.Region();
    ScreenTurn(6);
    EXPECT_FALSE(peace->IsOpen()) << "no negotiations yet";
    EXPECT_TRUE(PlaceShown()) << "no project takes the place";
    region.taliban_negotiation_started = true;
    region.negotiation_peace_perc = 0.25f;
    ScreenTurn(7);
    EXPECT_TRUE(peace->IsOpen());
    EXPECT_EQ(Shown(), "25%");
    EXPECT_FALSE(CrossShown());
    region.taliban_walk_out = true;
    region.negotiation_peace_perc = 0.4f;
    ScreenTurn(8);
    EXPECT_EQ(Shown(), "40%");
    EXPECT_TRUE(CrossShown()) << "the insurgents walked out";
    // The walk-out flag is still set here; the end of the negotiations alone closes the bar.
    region.taliban_negotiation_started = false;
    ScreenTurn(9);
    EXPECT_FALSE(peace->IsOpen());
    EXPECT_FALSE(peace->IsFading());
}

// A lobby makes this a match: the turn still opens the bar, but the 60 percent and the walk-out in
// the region must not reach the label and the cross.
TEST_F(PeaceBarTest, InAMatchTheTurnLeavesTheValueAndTheCrossAlone)
{
    fixture.world->launchdata->lobbyID = 77;
    WorldSimulation& region = fixture.Region();
    region.taliban_negotiation_started = true;
    region.negotiation_peace_perc = 0.6f;
    region.taliban_walk_out = true;
    ScreenTurn(6);
    EXPECT_TRUE(peace->IsOpen());
    EXPECT_NE(Shown(), "60%");
    EXPECT_FALSE(CrossShown());
    fixture.world->launchdata->lobbyID = 0;
}

TEST_F(PeaceBarTest, TheTankScenarioOpensTheBarWithAnyPeaceBeforeTheTalksStart)
{
    using Official = com::korvunworks::foundation::MetaVariables::OfficialScenario;
    auto scenario = std::make_shared<com::korvunworks::foundation::Scenario>();
    scenario->meta.officialScenario = Official::InsurgentTank;
    fixture.world->launchdata->scenario = scenario;
    fixture.Region().negotiation_peace_perc = 0.1f;
    ScreenTurn(6);
    EXPECT_TRUE(peace->IsOpen());
    // Shows that the bar opened on the scenario and its peace value, not because the turn started
    // the talks.
    EXPECT_FALSE(fixture.Region().taliban_negotiation_started);
    // The scenario's own rules move the peace on while the turn runs; the bar shows where it stands.
    const auto percent = static_cast<int>(std::lround(fixture.Region().negotiation_peace_perc * 100.0f));
    // The expected value is read after the turn and rounded to the nearest percent, so 0.126 would
    // be expected as 13%.
    EXPECT_EQ(Shown(), std::to_string(percent) + "%");
    fixture.world->launchdata->scenario = nullptr;
}

// Follows the shared place over consecutive turns: at 3 the closed negotiation bar hides it, at 4
// dam_introduced makes the project bar hand it back with activeOverride set, and at 5, when the
// project bar starts to follow a damaged project, it remains visible.
TEST_F(PeaceBarTest, WithAProjectBoundAClosedBarHidesTheSharedPlaceUntilTheProjectBarKeepsItShown)
{
    GenericLIP& project = Project(0.5f);
    ScreenTurn(3);
    EXPECT_EQ(peace->lip.Get(), &project.GetEntity()) << "the project bar binds its project to the shared place";
    EXPECT_FALSE(PlaceShown()) << "a closed negotiation bar hides the place the project is bound to";
    fixture.Region().dam_introduced = true;
    ScreenTurn(4);
    EXPECT_TRUE(PlaceShown()) << "the project bar gives the place up to the negotiations";
    EXPECT_TRUE(peace->activeOverride);
    ScreenTurn(5);
    EXPECT_TRUE(PlaceShown()) << "and it stays shown";
}

} // namespace
} // namespace korvun::game::test
