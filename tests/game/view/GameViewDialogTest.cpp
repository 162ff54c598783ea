/*
 * Follows event dialogs from the world's queue to the popup on screen and through their dismissal
 * with the back key. Dialogs are queued on the world, the harness steps frames so that the joined
 * screen can pick them up, and the popup's texts are read back. A second setup without a popup
 * checks that the queue is then left alone.
 */
#include "game/view/EventPopup.h"
#include "game/view/GameView.h"

#include "game/world/GlobalState.h"
#include "tests/game/world/FixtureWorld.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedPackagedData.h"

#include "eng/core/Entity.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Label.h"

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <filesystem>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

/// The fixture world under the phone's game screen, with the game's data for the dialogs' layouts.
class GameViewDialogTest : public testing::Test {
protected:
    // game_data is declared after the fixture, so it takes effect once the fixture's own data
    // folder is in place and is withdrawn before the fixture goes.
    GameViewDialogTest()
        : game_data(std::filesystem::path(VESKO_SOURCE_DIR) / "data")
    {
    }
    void SetUp() override
    {
        canvas = &eng::CreateEntity("Canvas").Add<eng::Canvas>();
        view = eng::Copy(*eng::Resources::LoadTemplate("prefabs/hud/GameView"), &canvas->GetEntity().GetTransform())
                   .Get<GameView>();
        ASSERT_NE(view, nullptr);
        // The game's welcome dialogs have their own tests; these start with none waiting.
        fixture.world->dialogs.clear();
        ASSERT_TRUE(view->Join(*fixture.world));
        fixture.harness.Step(1);
    }
    /// The texts of the event dialogs on screen.
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> texts;
        const EventPopup* popup = view->eventPopup.Get();
        // The popup must both hold a dialog and be open; one that is closed counts as nothing
        // shown.
        if (popup != nullptr && popup->current() != nullptr && popup->IsOpen())
            texts.push_back(popup->title.Get()->Text() + "|" + popup->body.Get()->Text());
        return texts;
    }

    FixtureWorld fixture;
    test_support::ScopedPackagedData game_data;
    eng::Canvas* canvas = nullptr;
    GameView* view = nullptr;
};

TEST_F(GameViewDialogTest, TheWorldsDialogsShowOneAtATimeInTheOrderAskedAndTheBackKeyAnswersThem)
{
    fixture.world->ShowDialog("Flood warning", "The river is rising in Bravo.", "", nullptr, false);
    fixture.world->ShowDialog("Convoy arrived", "Supplies reached Echo.", "", nullptr, false);
    // These 10 frames are still within the pause before the first dialog; the next 10 go past it.
    // Both counts depend on the length of that pause.
    fixture.harness.Step(10);
    EXPECT_TRUE(Shown().empty()) << "the map shows alone for a moment";
    fixture.harness.Step(10);
    EXPECT_EQ(Shown(), (std::vector<std::string> { "Flood warning|The river is rising in Bravo." }))
        << "the heading as the title, the message as the body";
    // The second dialog has already left the world's list for the popup's own queue, so the screen
    // counts as busy.
    EXPECT_FALSE(view->eventPopup.Get()->PopUpQueueEmpty()) << "the second waits";
    EXPECT_FALSE(view->CanShowDialog());
    EXPECT_FALSE(GlobalState::IsDialogShown().Available()) << "a shown dialog holds game time";

    // True means that the screen used the key itself, here to answer the open dialog; the frames
    // after it bring up the next one.
    EXPECT_TRUE(view->OnBackButton({}));
    fixture.harness.Step(10);
    EXPECT_EQ(Shown(), (std::vector<std::string> { "Convoy arrived|Supplies reached Echo." }));
    EXPECT_TRUE(fixture.world->dialogs.empty());

    EXPECT_TRUE(view->OnBackButton({}));
    fixture.harness.Step(10);
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(view->CanShowDialog());
    EXPECT_FALSE(view->OnBackButton({})) << "nothing left: the key goes to the pause menu";
}

TEST(GameViewDialogs, AScreenWithoutTheDialogsLayoutLeavesTheWorldsDialogsWaitingAndSaysSoOnce)
{
    FixtureWorld fixture; // its data folder holds the screen's map, not its dialogs
    // A bare component with no layout under it, so it has no popup to show a dialog in.
    GameView& view = eng::CreateEntity("Screen").Add<GameView>();
    fixture.world->dialogs.clear();
    fixture.world->ShowDialog("Flood warning", "The river is rising in Bravo.", "", nullptr, false);
    test_support::LogCapture log;
    ASSERT_TRUE(view.Join(*fixture.world));
    // As many frames as the first dialog needs in the test above, yet the warning must appear once
    // and not once a frame.
    fixture.harness.Step(20);
    EXPECT_EQ(fixture.world->dialogs.size(), 1u) << "nothing is lost";
    EXPECT_EQ(log.At("Warning"),
        (std::vector<std::string> { "The game screen has no dialog layout; 1 dialogs wait unshown." }));
}

} // namespace
} // namespace korvun::game::test
