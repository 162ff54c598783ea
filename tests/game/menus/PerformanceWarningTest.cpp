/*
 * Runs one test on both menu layouts, starting a FloodPlains game from the menus, feeding slow
 * frames to the world and asking it directly for its warning. The resulting popup is looked up
 * under the game view and followed from its title, button and text to its disappearance after OK.
 * The settings are shared through App, so the test clears the flags it depends on before the game
 * starts and reads one of them back at the end.
 */
#include "game/menus/DoRUV.h"
#include "game/menus/InGameInterface.h"

#include "game/app/settings/FieldBundle.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/settings/SettingsCard.h"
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
#include <type_traits>
#include <vector>

namespace korvun::game::test {
namespace {

template <class Layout> class PerformanceWarningTest : public Layout {
};
using PerformanceWarningLayouts = ::testing::Types<MenuStartedGame<false>, MenuStartedGame<true>>;
// GoogleTest calls GetName for each layout type and puts the result into the test's name; the
// index it passes is not needed.
struct PerformanceWarningLayoutName {
    template <class Layout> static std::string GetName(int)
    {
        return std::is_same_v<Layout, MenuStartedGame<true>> ? "Desktop" : "Phone";
    }
};
TYPED_TEST_SUITE(PerformanceWarningTest, PerformanceWarningLayouts, PerformanceWarningLayoutName);

/// Whether the text names one of the desktop's settings as the panel shows it: a row's name in quotes, on its card.
bool NamesADesktopSetting(const std::string& text)
{
    // Quoted row name and tab must come from the same card. A text that names a row of one card
    // together with the tab of another does not match through that pair.
    for (const SettingsCard* card : SettingsCard::GetAll())
        for (const std::unique_ptr<FieldBundle>& row : card->fields)
            if (text.find("'" + row->name + "'") != std::string::npos
                && text.find(" " + card->ident + " tab") != std::string::npos)
                return true;
    return false;
}

TYPED_TEST(PerformanceWarningTest, ASlowDeviceIsWarnedOnceByAPopupWhoseOnlyButtonReadsOKAndClosesIt)
{
    // The base class depends on the template parameter, so its members are found only through
    // `this->`.
    eng::test::Harness& game = this->harness;
    const bool desktop = std::is_same_v<TypeParam, MenuStartedGame<true>>;
    // A finished run leaves this flag true, and the second layout may run in the same process.
    // Without the reset its warning would count as already shown.
    App::sharedSettings().performanceWarning = false;
    App::sharedSettings().potato = false;
    DoRUV::StartGameWithLauncher(game.GetScenes(), std::make_shared<LaunchData>(Launcher::FloodPlains()));
    for (int frame = 0; frame < 40 && game.GetScenes().FindOfType<GameView>() == nullptr; ++frame)
        game.Step();
    game.Step(4);
    WorldController* world = game.GetScenes().FindOfType<WorldController>();
    GameView* view = game.GetScenes().FindOfType<GameView>();
    ASSERT_NE(world, nullptr);
    ASSERT_NE(view, nullptr);
    const GameInterface* interface = game.GetScenes().FindOfType<GameInterface>();
    ASSERT_NE(interface, nullptr);
    // The message is evaluated only when the assertion fails, so `refused` is dereferenced only
    // when it holds something.
    ASSERT_FALSE(interface->refused) << *interface->refused;
    // With no popup open beforehand, the one found after the slow frames must come from the
    // warning.
    EXPECT_EQ(NewestPopupUnder(view->GetEntity()), nullptr);

    // Five hundred slow frames, as the device measured them.
    for (int frame = 0; frame < 500; ++frame)
        world->fps.Add(20.0f);
    world->WarnOfLowFrameRate();
    MenuPopup* warning = NewestPopupUnder(view->GetEntity());
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->title->Text(), "Performance Warning!");
    EXPECT_EQ(LabelsFromTheLeft(*warning), std::vector<std::string> { "OK" });
    // Each layout sends the player to a setting it has: the phone's advanced settings in the main menu, the
    // desktop's settings panel (which has no such screen).
    const std::string text = warning->description->Text();
    // Compares two truth values. On the phone the phrase is found, so the left side is false and
    // matches `desktop` being false; on the desktop it must be absent.
    EXPECT_EQ(text.find("Advanced Game Settings") == std::string::npos, desktop) << text;
    if (desktop) {
        EXPECT_TRUE(NamesADesktopSetting(text)) << text;
    }

    // The popup may be destroyed while it closes, so it is watched through a handle, which reads
    // as null afterwards. The raw pointer `warning` must not be used once the popup is gone.
    const eng::Handle<MenuPopup> shown(warning);
    Choose(*warning, "OK");
    EXPECT_TRUE(shown.Get() == nullptr || shown->IsClosed());
    game.Step(60);
    EXPECT_EQ(shown.Get(), nullptr) << "faded out and gone";
    EXPECT_TRUE(OpenPopupsUnder(view->GetEntity()).empty());
    EXPECT_TRUE(App::sharedSettings().performanceWarning) << "shown once per installation";
}

} // namespace
} // namespace korvun::game::test
