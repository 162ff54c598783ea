// The desktop front end in a real 1280 x 720 window with scripted input and a fixed frame time: the home screen,
// the way to the map select, its locked maps and the back key walking back through the screens.
#include "BootScene.h"
#include "MenuWindowSteps.h"
#include "ScreenshotComparison.h"

#include "game/app/settings/ButtonEvent.h"
#include "game/app/shell/App.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/shell/MenuPopup.h"
#include "game/app/shell/VeskoFoundationServices.h"
#include "game/app/tables/Launcher.h"
#include "game/menus/DoRUV3d.h"
#include "game/menus/HomeScreen.h"
#include "game/menus/LevelLoader.h"
#include "game/menus/MenuMapSelect3d.h"
#include "game/menus/PlayScreen.h"
#include "game/world/GlobalState.h"

#include "eng/backends/sdlgl/SdlGlBackend.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scenes.h"
#include "eng/ui/Button.h"
#include "eng/ui/Label.h"
#include "eng/ui/Toggle.h"
#include "eng/ui/UiRect.h"
#include "foundation/core/Rand.h"
#include "foundation/data/FileStreamStrategy.h"
#include "tests/eng/backends/sdlgl/SdlScreenshot.h"
#include "tests/eng/backends/sdlgl/SdlTestInput.h"
#include "tests/eng/backends/sdlgl/SdlTestVideo.h"
#include "tests/support/PersistentTempFolder.h"
#include "tests/support/ScopedFoundationServices.h"
#include "tests/support/ScopedPackagedData.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace korvun::game {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

class DesktopFrontEndWindowTest : public ::testing::Test, protected test::MenuWindowSteps<kHeight> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(eng::test::KeepSdlVideoForTheProcess());
        backend = eng::SdlGlBackend::Create({ "DesktopFrontEndWindow", kWidth, kHeight });
        ASSERT_NE(backend, nullptr);
        // The moves and timelines run on the frame time, so the pictures never depend on the machine's speed.
        backend->UseFixedFrameTime(1.0 / 60.0);
        SDL_SetEventFilter(eng::test::KeepOnlyPushedPointerEvents, nullptr);
        ButtonEvent::ApplyStoredBindings();
        GlobalState::Reset();
        korvun::engine::Rand::Default().Seed(1234);
    }
    void TearDown() override
    {
        SDL_SetEventFilter(nullptr, nullptr);
        GlobalState::Reset();
        if (App::areSharedSettingsLoaded())
            if (auto* file
                = dynamic_cast<korvun::engine::FileStreamStrategy*>(App::sharedSettings().fileStrategy.get()))
                file->WaitForBackgroundWrite();
        App::ForgetSharedSettings();
        backend.reset();
    }

    /// The menus' moves and timelines ended.
    static bool Settle(eng::Engine& engine)
    {
        return TickUntil(engine, [&engine] {
            const DoRUV3d* root = engine.GetScenes().FindOfType<DoRUV3d>();
            return root != nullptr && root->animations.empty() && !root->WaitingForTimeline();
        });
    }
    void ExpectScreen(eng::Engine& engine, const std::string& name)
    {
        const std::string failure = eng::test::NextFrameAgainstReference(
            *backend, engine, std::filesystem::current_path() / "desktop-front-end-window", name);
        EXPECT_TRUE(failure.empty()) << failure;
    }
    static MenuPopup* OpenPopup(eng::Engine& engine)
    {
        for (MenuPopup* popup : engine.GetScenes().FindAllOfType<MenuPopup>())
            if (!popup->IsClosed()) return popup;
        return nullptr;
    }

    test_support::PersistentTempFolder folder;
    test_support::ScopedFoundationServices services { std::make_unique<VeskoFoundationServices>() };
    test_support::ScopedPackagedData data { std::filesystem::path(VESKO_SOURCE_DIR) / "data" };
    std::unique_ptr<eng::SdlGlBackend> backend;
};

TEST_F(DesktopFrontEndWindowTest, HomeToTheMapSelectItsLockedMapsAndBackAgainWithTheBackKey)
{
    eng::Engine engine(*backend);
    const auto menus = [](eng::Scene& scene) { BuildBootScene(scene, OpenScreen::None, Layout::Desktop); };
    engine.GetScenes().RegisterBuilder(BOOT_SCENE, menus);
    engine.GetScenes().RegisterBuilder(std::string(App::MenuScene), menus);
    LevelLoader::RegisterScenes(engine.GetScenes(), true);
    engine.GetScenes().Load(BOOT_SCENE);
    ASSERT_TRUE(Settle(engine));
    engine.Tick();
    DoRUV3d* root = engine.GetScenes().FindOfType<DoRUV3d>();
    ASSERT_NE(root, nullptr) << "the desktop layout has the desktop root";
    HomeScreen* home = engine.GetScenes().FindOfType<HomeScreen>();
    ASSERT_EQ(root->Top(), static_cast<MenuScreen*>(home));
    ExpectScreen(engine, "desktop_front_end_home_1280x720.png");

    Click(engine, *home->playButton);
    ASSERT_TRUE(Settle(engine));
    PlayScreen* play = engine.GetScenes().FindOfType<PlayScreen>();
    ASSERT_EQ(root->Top(), static_cast<MenuScreen*>(play));
    Click(engine, *play->playButton);
    ASSERT_TRUE(Settle(engine));
    MenuMapSelect3d* maps = engine.GetScenes().FindOfType<MenuMapSelect3d>();
    ASSERT_NE(maps, nullptr);
    ASSERT_EQ(root->Top(), static_cast<MenuScreen*>(maps));
    ExpectScreen(engine, "desktop_front_end_map_select_1280x720.png");

    // A click on a locked map shows it on the computer screen; Next refuses it with its popup, which the back key
    // closes before anything else.
    Click(engine, *maps->buttons[1]->toggle);
    ASSERT_TRUE(TickUntil(
        engine, [maps] { return maps->currentIndex == 1; }, 10));
    EXPECT_EQ(maps->mapName->Text(), "Mountain Pass");
    // The computer screen's picture fades out, is swapped while dark and comes back as the locked map's.
    for (int frame = 0; frame < 20; ++frame)
        engine.Tick();
    ExpectScreen(engine, "desktop_front_end_map_select_locked_1280x720.png");
    Click(engine, *maps->nextButton);
    MenuPopup* locked = OpenPopup(engine);
    ASSERT_NE(locked, nullptr);
    EXPECT_EQ(locked->title->Text(), "Map Locked");
    EXPECT_EQ(root->launcher->meta, &Launcher::FloodPlains());
    PressBack(engine);
    engine.Tick();
    EXPECT_EQ(OpenPopup(engine), nullptr);
    EXPECT_EQ(root->Top(), static_cast<MenuScreen*>(maps));

    // The back key walks back: map select, play screen, home.
    PressBack(engine);
    ASSERT_TRUE(Settle(engine));
    EXPECT_EQ(root->Top(), static_cast<MenuScreen*>(play));
    PressBack(engine);
    ASSERT_TRUE(Settle(engine));
    EXPECT_EQ(root->Top(), static_cast<MenuScreen*>(home));
    EXPECT_TRUE(home->GetEntity().ActiveSelf());
}

} // namespace
} // namespace korvun::game
