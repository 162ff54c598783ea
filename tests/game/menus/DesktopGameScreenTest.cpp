// The desktop game's screen as the window starts it from the menus, headless.

#include "game/menus/DoRUV.h"
#include "game/menus/LevelLoader.h"

#include "game/app/settings/FieldBundle.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/settings/KorvunResolution.h"
#include "game/app/settings/SettingsCard.h"
#include "game/app/shell/App.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/shell/VeskoFoundationServices.h"
#include "game/app/tables/Launcher.h"
#include "game/view/GameView.h"
#include "game/world/GlobalState.h"
#include "game/world/Simulator.h"

#include "eng/core/Entity.h"
#include "eng/core/Scenes.h"
#include "eng/test/Harness.h"
#include "eng/ui/Canvas.h"
#include "foundation/data/FileStreamStrategy.h"
#include "tests/game/menus/MenuStartedGame.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PersistentTempFolder.h"
#include "tests/support/ScopedFoundationServices.h"
#include "tests/support/ScopedPackagedData.h"

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <filesystem>
#include <memory>

namespace korvun::game::test {
namespace {

class DesktopGameScreenTest : public MenuStartedGame<true> {
protected:
    void TearDown() override
    {
        // The wait comes before the base class takes the game down, so no settings write is still
        // running in the background by then. The cast is to a reference and throws if the strategy
        // is of another kind.
        dynamic_cast<korvun::engine::FileStreamStrategy&>(*App::sharedSettings().fileStrategy).WaitForBackgroundWrite();
        MenuStartedGame<true>::TearDown();
    }
};

TEST_F(DesktopGameScreenTest, TheGameScreenTakesTheInterfaceScalingOfAResolutionChosenDuringTheGame)
{
    DoRUV::StartGameWithLauncher(harness.GetScenes(), std::make_shared<LaunchData>(Launcher::FloodPlains()));
    // The game loads over several frames. The loop ends as soon as the view exists and gives up
    // after 40 frames, so a failed start ends at the assertion below and not in an endless wait.
    for (int frame = 0; frame < 40 && harness.GetScenes().FindOfType<GameView>() == nullptr; ++frame)
        harness.Step();
    harness.Step(2);
    GameView* view = harness.GetScenes().FindOfType<GameView>();
    ASSERT_NE(view, nullptr) << "the game screen never came up";
    eng::Canvas* screen = view->GetEntity().GetInParents<eng::Canvas>(true);
    ASSERT_NE(screen, nullptr) << "the game screen stands on no canvas";

    using ResolutionDropDown = DropDownBundle<KorvunResolution>;
    // Null if the row is missing or has another type, so the one assertion covers both.
    auto* row = dynamic_cast<ResolutionDropDown*>(SettingsCard::video().Find("resolution"));
    ASSERT_NE(row, nullptr);
    App::SetFullscreen(false);
    struct Case {
        int32_t entry;
        const char* size;
        float scaling;
    };
    // The two sizes expect different scalings, 1.0 and then 0.8, so a canvas that ignored the
    // change would fail at least one of them.
    for (const Case c : { Case { 23, "3840x1080", 1.0f }, Case { 22, "1600x1200", 0.8f } }) {
        SCOPED_TRACE(c.size);
        // Ties the entry's number to its size, so a reordered list of resolutions stops the test
        // here and not at a puzzling scaling.
        ASSERT_TRUE(KorvunResolution::SupportedResolutions()[c.entry].Equals(c.size));
        // onApply is handed the row itself, so the chosen entry has to be in it before the call.
        row->value = c.entry;
        test_support::LogCapture captured;
        row->onApply(*row);
        EXPECT_FALSE(captured.Contains("Error", "Changed resolution but couldn't find DoRUV or GameView"));
        EXPECT_FLOAT_EQ(screen->matchWidthOrHeight, c.scaling);
    }
}

} // namespace
} // namespace korvun::game::test
