/*
 * Opens the game's window template with a real mouse click and follows its fade until it stands
 * open over the level. The SDL events reach the button, whose click handler calls Open on the
 * window; the test then reads the effect in the global menu state, in the panel group's alpha and
 * in the view's count of open windows. A frame with the progress bar set is compared with a
 * reference picture before the window is closed.
 */
#include "game/view/GameView.h"
#include "game/view/Window.h"

#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"
#include "game/map/ZoneLooks.h"
#include "game/world/GlobalState.h"
#include "game/world/WorldController.h"

#include "foundation/core/Rand.h"
#include "foundation/view/ProgressIndicator.h"
#include "tests/apps/vesko/ScreenshotComparison.h"
#include "tests/eng/backends/sdlgl/SdlTestInput.h"
#include "tests/eng/backends/sdlgl/SdlTestVideo.h"
#include "tests/game/view/window/FixtureLevelWindowTest.h"
#include "tests/support/ScopedPackagedData.h"

#include "eng/backends/sdlgl/SdlGlBackend.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scenes.h"
#include "eng/core/Transform.h"
#include "eng/io/Folders.h"
#include "eng/render/Camera.h"
#include "eng/res/Resources.h"
#include "eng/res/SceneFile.h"
#include "eng/res/Template.h"
#include "eng/ui/Button.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Image.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/UiRect.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace korvun::game::test {
namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 400;

/// A window of the map's size over the fixture level, with only the test's own pointer events.
class ViewWindowTest : public FixtureLevelWindowTest<kWidth, kHeight> { };

TEST_F(ViewWindowTest, AClickFadesAWindowWithItsBarOpenOverTheLevel)
{
    eng::Engine engine(*backend);
    WorldController* world = OpenFixtureLevel(engine);
    ASSERT_NE(world, nullptr);

    // The game screen's canvas with an open button in its corner, and the window from the game's own layout.
    GameView& view = AddGameView(*world);
    eng::Entity& opener = eng::CreateEntity("Open", &view.GetEntity().GetTransform());
    auto& opener_rect = opener.Add<eng::UiRect>();
    opener_rect.SetAnchors({ 0, 0 }, { 0, 0 });
    // Anchors and pivot all at the bottom left make the button cover x 10 to 70 and y 10 to 50, so
    // the click at 40, 30 lands on its middle.
    opener_rect.SetPivot({ 0, 0 });
    opener_rect.SetAnchoredPosition({ 10, 10 });
    opener_rect.SetSizeDelta({ 60, 40 });
    auto& opener_image = opener.Add<eng::Image>();
    opener_image.color = { 0.85f, 0.62f, 0.22f, 1.0f };
    auto& open_button = opener.Add<eng::Button>();
    open_button.targetGraphic = opener_image;

    Window* window = CopyLayout<Window>("prefabs/hud/Window", view);
    ASSERT_NE(window, nullptr);
    // The search passes true to take in inactive entities: the window's panel is inactive until it
    // opens, as the check below confirms.
    auto* bar = window->GetEntity().GetInChildren<korvun::ui::ProgressIndicator>(true);
    ASSERT_NE(bar, nullptr);
    bar->SetValue(62, 12);
    eng::Connection opens = open_button.onClick.Connect([window] { window->Open(); });
    engine.Tick();
    EXPECT_FALSE(window->panelGroup.Get()->GetEntity().ActiveSelf()) << "closed until asked";

    // Press and release are sent at the same point in separate frames, so the button sees each of
    // them and makes one click of the pair.
    eng::test::Mouse(SDL_MOUSEBUTTONDOWN, { 40, 30 }, kHeight);
    engine.Tick();
    eng::test::Mouse(SDL_MOUSEBUTTONUP, { 40, 30 }, kHeight);
    engine.Tick();
    EXPECT_TRUE(GlobalState::IsMenuShown().IsNamedRetainRetained("window.cs-Window"));
    bool seen_half_way = false;
    // The alpha is sampled before each tick and must at some time lie strictly between 0 and 1; a
    // window that jumped straight from 0 to 1 would leave the flag false. The cap of 120 frames
    // turns a stuck fade into a failed assertion instead of an endless loop.
    for (int frame = 0; frame < 120 && !window->IsOpen(); ++frame) {
        const float alpha = window->panelGroup.Get()->alpha;
        seen_half_way = seen_half_way || (alpha > 0.0f && alpha < 1.0f);
        engine.Tick();
    }
    ASSERT_TRUE(window->IsOpen());
    EXPECT_TRUE(seen_half_way) << "it fades in over frames";
    EXPECT_EQ(view.openWindows.Count(), 1);
    engine.Tick();

    ExpectNextFrame(engine, "view-window", "view_window_progress_480x400.png");
    window->Close();
    engine.Tick();
}

} // namespace
} // namespace korvun::game::test
