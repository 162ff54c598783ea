#include "game/menus/DoRUV.h"
#include "game/menus/InGameInterface.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"
#include "game/view/GameView.h"
#include "game/windows/MenuPopup.h"
#include "game/world/WorldController.h"

#include "eng/core/Handle.h"
#include "eng/core/Scenes.h"
#include "tests/game/app/shell/PopupReading.h"
#include "tests/game/menus/MenuStartedGame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

using PerformanceWarningTest = MenuStartedGame<false>;

TEST_F(PerformanceWarningTest, ASlowDeviceIsWarnedOnceByAPopupWhoseOnlyButtonReadsOKAndClosesIt)
{
    App::sharedSettings().performanceWarning = false;
    App::sharedSettings().potato = false;
    DoRUV::StartGameWithLauncher(harness.GetScenes(), std::make_shared<LaunchData>(Launcher::FloodPlains()));
    for (int frame = 0; frame < 40 && harness.GetScenes().FindOfType<GameView>() == nullptr; ++frame)
        harness.Step();
    harness.Step(4);
    WorldController* world = harness.GetScenes().FindOfType<WorldController>();
    GameView* view = harness.GetScenes().FindOfType<GameView>();
    ASSERT_NE(world, nullptr);
    ASSERT_NE(view, nullptr);
    const GameInterface* interface = harness.GetScenes().FindOfType<GameInterface>();
    ASSERT_NE(interface, nullptr);
    ASSERT_FALSE(interface->refused) << *interface->refused;
    EXPECT_EQ(NewestPopupUnder(view->GetEntity()), nullptr);

    // Five hundred slow frames, as the device measured them.
    for (int frame = 0; frame < 500; ++frame)
        world->fps.Add(20.0f);
    world->WarnOfLowFrameRate();
    MenuPopup* warning = NewestPopupUnder(view->GetEntity());
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->title->Text(), "Performance Warning!");
    EXPECT_EQ(LabelsFromTheLeft(*warning), std::vector<std::string> { "OK" });

    const eng::Handle<MenuPopup> shown(warning);
    Choose(*warning, "OK");
    EXPECT_TRUE(shown.Get() == nullptr || shown->IsClosed());
    harness.Step(60);
    EXPECT_EQ(shown.Get(), nullptr) << "faded out and gone";
    EXPECT_TRUE(OpenPopupsUnder(view->GetEntity()).empty());
    EXPECT_TRUE(App::sharedSettings().performanceWarning) << "shown once per installation";
}

} // namespace
} // namespace korvun::game::test
