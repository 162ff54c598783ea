/*
 * Drives the desktop settings in an SDL window with pushed mouse and key events. The fixture opens
 * the window, keeps the settings in a temporary folder and offers Click and Press, which tick the
 * engine after each event. The one test rebinds a key, looks at the Video card, follows the back
 * key out to the title screen and its pause menu, and compares four screens with reference
 * pictures. Last, it reads the settings file afresh, once the engine is gone and the background
 * writes are done.
 */
#include "BootScene.h"
#include "ScreenshotComparison.h"

#include "game/menus/DoRUV.h"

#include "game/app/settings/ButtonEvent.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/app/shell/VeskoFoundationServices.h"
#include "game/windows/MenuSettingsPanel3d.h"
#include "game/windows/SettingsPanelControls.h"
#include "game/windows/SettingsScreen3d.h"

#include "eng/backends/sdlgl/SdlGlBackend.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scenes.h"
#include "eng/ui/Button.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"
#include "foundation/data/FileStreamStrategy.h"
#include "tests/eng/backends/sdlgl/SdlScreenshot.h"
#include "tests/eng/backends/sdlgl/SdlTestInput.h"
#include "tests/eng/backends/sdlgl/SdlTestVideo.h"
#include "tests/game/app/ScopedAppState.h"
#include "tests/support/PersistentTempFolder.h"
#include "tests/support/ScopedFoundationServices.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace korvun::game {
namespace {

// The reference pictures carry this size in their names, so another size needs other pictures.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

using eng::test::KeepOnlyPushedPointerEvents;
using eng::test::Push;

void Mouse(Uint32 type, eng::Vector2 screen)
{
    eng::test::Mouse(type, screen, kHeight);
}

// The state follows from the type: pressed for SDL_KEYDOWN, released for anything else.
void Key(Uint32 type, SDL_Keycode key)
{
    SDL_Event event {};
    event.type = type;
    event.key.keysym.sym = key;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    Push(event);
}

// Corners 0 and 2 lie across from each other, so their mean is the middle: (100, 40) and (300, 80)
// give (200, 60). The control's entity must have a UiRect.
eng::Vector2 Centre(const eng::Component& control)
{
    const auto corners = control.GetEntity().Get<eng::UiRect>()->GetWorldCorners();
    return { (corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2 };
}

class SettingsWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(eng::test::KeepSdlVideoForTheProcess());
        backend = eng::SdlGlBackend::Create({ "SettingsWindow", kWidth, kHeight });
        ASSERT_NE(backend, nullptr);
        // SDL holds one event filter for the process, so TearDown takes it off again.
        SDL_SetEventFilter(KeepOnlyPushedPointerEvents, nullptr);
        ButtonEvent::ApplyStoredBindings();
    }
    // Runs even when an assertion in SetUp failed, so the backend may still be null here.
    void TearDown() override
    {
        SDL_SetEventFilter(nullptr, nullptr);
        if (App::areSharedSettingsLoaded()) {
            // The bindings in use are shared by the process. Emptying the stored keys and applying
            // them again keeps the rebound key from reaching a later test.
            App::sharedSettings().allKeys.clear();
            ButtonEvent::ApplyStoredBindings();
            Flush();
        }
        // Comes after Flush, which reaches the file strategy through the shared settings.
        test::ForgetProgramSettings();
        backend.reset();
    }
    static void Flush()
    {
        dynamic_cast<korvun::engine::FileStreamStrategy&>(*App::sharedSettings().fileStrategy).WaitForBackgroundWrite();
    }
    // Move, press and release each get a frame of their own. The centre is taken once, so a
    // control that moves when pressed is still released at its old place.
    void Click(eng::Engine& engine, const eng::Component& control)
    {
        const eng::Vector2 at = Centre(control);
        Mouse(SDL_MOUSEMOTION, at);
        engine.Tick();
        Mouse(SDL_MOUSEBUTTONDOWN, at);
        engine.Tick();
        Mouse(SDL_MOUSEBUTTONUP, at);
        engine.Tick();
        Mouse(SDL_MOUSEMOTION, { 4, 4 }); // away, so no row shows its tooltip or a hover look
        engine.Tick();
    }
    void Press(eng::Engine& engine, SDL_Keycode key)
    {
        Key(SDL_KEYDOWN, key);
        engine.Tick();
        Key(SDL_KEYUP, key);
        engine.Tick();
    }
    /// The frame drawn now, written and compared with its reference.
    void ExpectScreen(eng::Engine& engine, const std::string& name)
    {
        // An empty string means the frame matched; otherwise it holds the reason, which becomes
        // the failure's message.
        const std::string failure = eng::test::NextFrameAgainstReference(
            *backend, engine, std::filesystem::current_path() / "settings-window", name);
        EXPECT_TRUE(failure.empty()) << failure;
    }

    // Declared first and so destroyed last, after the services that use it.
    test_support::PersistentTempFolder folder;
    test_support::ScopedFoundationServices services { std::make_unique<VeskoFoundationServices>() };
    std::unique_ptr<eng::SdlGlBackend> backend;
};

TEST_F(SettingsWindowTest, AKeyReboundOnTheKeysCardIsSavedAndTheBackKeyAtHomeIsLeftToTheWindow)
{
    {
        // The engine uses the fixture's backend, so this block ends its life before TearDown
        // resets the backend.
        eng::Engine engine(*backend);
        engine.GetScenes().RegisterBuilder(
            BOOT_SCENE, [](eng::Scene& scene) { BuildBootScene(scene, OpenScreen::SettingsKeys, Layout::Desktop); });
        engine.GetScenes().Load(BOOT_SCENE);
        for (int frame = 0; frame < 3; ++frame)
            engine.Tick();
        MenuSettingsPanel3d* panel = engine.GetScenes().FindOfType<MenuSettingsPanel3d>();
        ASSERT_NE(panel, nullptr);
        KeyCodeInputField* forward = panel->KeyRowControls("camera_forward");
        ASSERT_NE(forward, nullptr);

        // Camera Forward's main key: click it, press K, apply.
        Click(engine, *forward->button);
        // keyCodeMap is set while a row waits for its key, and the next key pressed clears it.
        ASSERT_TRUE(panel->keyCodeMap) << "the click starts the capture";
        Press(engine, SDLK_k);
        EXPECT_FALSE(panel->keyCodeMap);
        EXPECT_EQ(forward->displayText->Text(), "K");
        ExpectScreen(engine, "settings_keys_1280x720.png");
        Click(engine, *panel->applyButton);
        // SDL's codes for letters are their lower-case characters, so SDLK_k is kept as 'k' though
        // the row shows "K".
        EXPECT_EQ(ButtonEvent::Get(ButtonEvent::Ident::camera_forward).key, 'k');

        // The Video card's drop-downs, toggles and divider.
        ASSERT_EQ(panel->Tabs().size(), 4u);
        // Tabs count from 0, so 2 is the third card; the assertion above guards the index.
        Click(engine, *panel->Tabs()[2]);
        EXPECT_EQ(panel->activeFrame, 2);
        ExpectScreen(engine, "settings_video_1280x720.png");

        // The settings close with the back key; at home the desktop menus leave the key alone.
        Press(engine, SDLK_ESCAPE);
        const DoRUV* root = engine.GetScenes().FindOfType<DoRUV>();
        ASSERT_NE(root, nullptr);
        // The bound of 600 frames keeps an animation that does not end from hanging the test.
        for (int frame = 0; frame < 600 && !root->animations.empty(); ++frame)
            engine.Tick();
        EXPECT_FALSE(panel->GetEntity().ActiveInHierarchy()) << "the settings screen slid away";
        SettingsScreen3d* pause = engine.GetScenes().FindOfType<SettingsScreen3d>();
        ASSERT_NE(pause, nullptr);
        EXPECT_FALSE(pause->IsOpen());
        Press(engine, SDLK_ESCAPE);
        EXPECT_FALSE(pause->IsOpen()) << "the key is not taken at home";
        EXPECT_EQ(root->Screens().size(), 1u);
        // The title screen's pause menu, as the --open option shows it, still closes with the key.
        pause->Open();
        EXPECT_TRUE(pause->IsOpen());
        EXPECT_EQ(pause->CurrentCard(), "mainmenu");
        ExpectScreen(engine, "pause_menu_1280x720.png");
        Press(engine, SDLK_ESCAPE);
        EXPECT_FALSE(pause->IsOpen());
        // A settings write asked for while another ran starts on a later frame.
        for (int round = 0; round < 3; ++round) {
            Flush();
            engine.Tick();
        }
    }

    // What the next start reads from the settings file.
    Flush();
    // A new object reads the file itself, so the check does not rest on the shared settings still
    // in memory.
    GameSettings reread("gamesettings.bin");
    const auto kept = std::find_if(reread.allKeys.begin(), reread.allKeys.end(), [](const ButtonEvent& binding) {
        return binding.ident == static_cast<int32_t>(ButtonEvent::Ident::camera_forward);
    });
    // Must stop the test on failure, as the next line dereferences the iterator.
    ASSERT_NE(kept, reread.allKeys.end());
    EXPECT_EQ(kept->key, 'k');
}

} // namespace
} // namespace korvun::game
