/*
 * Drives a window through opening, fading and closing and checks what that does to the rest of the
 * game: the menu switch that pauses time, the counters on the game view, the camera lock and the
 * effects volume. Some of these change at the call to Open or Close and others when the fade ends,
 * so the tests call FadeFully between the two where the difference matters. Refusable serves as
 * the concrete window, and CameraLog records the camera calls. GlobalState and SoundController are
 * shared beyond a single test, so values changed there have to be set or put back.
 */
#include "game/view/Window.h"

#include "tests/game/world/WorldTestRig.h"
#include "tests/support/LogCapture.h"

#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"
#include "game/view/GameView.h"
#include "game/view/IWindowCamera.h"
#include "game/view/Tutorial.h"
#include "game/world/GlobalState.h"
#include "game/world/WorldController.h"

#include "foundation/geometry/SoundController.h"
#include "foundation/view/Fader.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/ui/PanelGroup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

using korvun::engine::SoundController;

/// A map camera that writes down what the windows ask of it.
class CameraLog final : public IWindowCamera {
public:
    void LockInteraction(bool locked) override { calls.push_back(locked ? "lock" : "unlock"); }
    float GetZoom() const override { return zoom; }
    void AnimateTo(eng::Vector2 position, float to_zoom, float speed) override
    {
        // Numbers are cut to whole ones to give a stable text: position 40,30 with zoom 1 and
        // speed 2 reads "animate 40,30 zoom 1 speed 2".
        calls.push_back("animate " + std::to_string(static_cast<int>(position.x)) + ","
            + std::to_string(static_cast<int>(position.y)) + " zoom " + std::to_string(static_cast<int>(to_zoom))
            + " speed " + std::to_string(static_cast<int>(speed)));
    }

    float zoom = 1.0f;
    std::vector<std::string> calls;
};

/// A window that may be refused.
class Refusable final : public Window {
public:
    bool CanOpen() const override { return allowed; }
    bool allowed = true;
};

/// The game screen over a placed headquarters, with one window on it, at ten frames a second.
class WindowTest : public testing::Test {
protected:
    WindowTest()
        : rig(10)
    {
        rig.world->nexusPlaced = true;
        rig.world->GetTransform().SetPosition({ 40, 30, 0 });
        view = &eng::CreateEntity("GameView").Add<GameView>();
        view->worldController = *rig.world;
        view->camera = &camera;
        window = &MakeWindow("CommandWindow");
    }
    // pauseInMenus is static and one test turns it off, so it's put back here for the tests that
    // follow.
    ~WindowTest() override { GlobalState::pauseInMenus = true; }

    Refusable& MakeWindow(const std::string& name, bool withPanel = true)
    {
        eng::Entity& root = eng::CreateEntity(name);
        // The entity is inactive until the panel and the game view are linked, so that whatever
        // the window does on becoming active finds them set.
        root.SetActive(false);
        auto& made = root.Add<Refusable>();
        if (withPanel) {
            eng::Entity& panel = eng::CreateEntity("Panel", &root.GetTransform());
            made.panelGroup = panel.Add<eng::PanelGroup>();
        }
        made.gameView = *view;
        root.SetActive(true);
        return made;
    }
    // Four frames at ten a second are 0.4 seconds, which the tests rely on to outlast a fade in
    // either direction.
    void FadeFully() { rig.Frame(4); }

    ClockRig rig;
    CameraLog camera;
    GameView* view = nullptr;
    Refusable* window = nullptr;
};

TEST_F(WindowTest, AnOpenWindowHoldsTheMenuSwitchFromOpenToClose)
{
    EXPECT_FALSE(window->panelGroup.Get()->GetEntity().ActiveSelf()) << "a window starts closed and hidden";
    window->Open();
    EXPECT_TRUE(GlobalState::IsMenuShown().IsNamedRetainRetained("window.cs-CommandWindow"));
    EXPECT_TRUE(GlobalState::ShouldSpeedPause(rig.world, false)) << "the player pauses in menus";
    EXPECT_FALSE(window->IsOpen()) << "open only once the fade-in ends";
    FadeFully();
    EXPECT_TRUE(window->IsOpen());
    EXPECT_EQ(view->hideUI.Count(), 1) << "the map's interface hides when the fade-in ends";
    window->Close();
    EXPECT_TRUE(GlobalState::IsMenuShown().Available()) << "released at once";
    EXPECT_FALSE(GlobalState::ShouldSpeedPause(rig.world, false));
    EXPECT_TRUE(window->IsFading()) << "while the fade-out still runs";
    EXPECT_EQ(view->hideUI.Count(), 0);
    EXPECT_EQ(view->openWindows.Count(), 0);
    FadeFully();
    EXPECT_FALSE(window->panelGroup.Get()->GetEntity().ActiveSelf());
}

TEST_F(WindowTest, PlayingOnInMenusAWindowLeavesTimeRunning)
{
    GlobalState::pauseInMenus = false;
    window->Open();
    EXPECT_FALSE(GlobalState::ShouldSpeedPause(rig.world, false));
    window->Close();
}

TEST_F(WindowTest, OpeningTwiceAndClosingOnceLeavesOnlyTheCountsUnpaired)
{
    window->Open();
    FadeFully();
    window->Open();
    FadeFully();
    // Two opens against one close: the counters keep 2 - 1 = 1, while the menu switch is held by
    // name and is let go as a whole.
    window->Close();
    EXPECT_TRUE(GlobalState::IsMenuShown().Available()) << "every pause of the window is released";
    EXPECT_EQ(view->openWindows.Count(), 1);
    EXPECT_EQ(view->hideUI.Count(), 1) << "the second open showed again";
}

TEST_F(WindowTest, TheCameraZoomsOutOnlyFromFarEnoughOut)
{
    struct Case {
        const char* name;
        float zoom;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases {
        { "zoomed in to 0.5", 0.5f, { "lock" } },
        { "zoomed out to 0.8", 0.8f, { "lock", "animate 40,30 zoom 1 speed 2" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log and the zoom are set anew for each case, because one window and one camera serve
        // them all.
        camera.calls.clear();
        camera.zoom = c.zoom;
        window->Open();
        FadeFully();
        EXPECT_EQ(camera.calls, c.calls);
        window->Close();
        FadeFully();
        EXPECT_EQ(camera.calls.back(), "unlock") << "unlocked when the fade-out ends";
    }
}

TEST_F(WindowTest, TheCameraLockIsLeftAloneInATutorialAndBeforeTheHeadquarters)
{
    {
        SCOPED_TRACE("tutorial");
        Tutorial& tutorial = eng::CreateEntity("Tutorial").Add<Tutorial>();
        tutorial.Enable(TutorialMode::Civilian);
        camera.zoom = 0.0f;
        window->Open();
        FadeFully();
        window->Close();
        FadeFully();
        EXPECT_TRUE(camera.calls.empty());
        // The tutorial has to be off again, or the second half would pass because of it and not
        // because of the missing headquarters.
        tutorial.Disable();
    }
    {
        SCOPED_TRACE("no headquarters yet");
        rig.world->nexusPlaced = false;
        window->Open();
        FadeFully();
        window->Close();
        FadeFully();
        EXPECT_TRUE(camera.calls.empty());
    }
}

TEST_F(WindowTest, InAMatchTheEffectsStayLoudWhileOpenAndComeBackToTheirLevelOnClose)
{
    struct Case {
        const char* name;
        bool match;
        float whileOpen;
    };
    const std::vector<Case> cases {
        { "a single game", false, -20.0f },
        { "a match", true, 0.0f },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto launch = std::make_shared<LaunchData>(Launcher::FloodPlains());
        if (c.match) launch->lobbyID = 9;
        rig.world->launchdata = launch;
        // Starting from 0 makes the changes visible: a single game drops to -20 while the window
        // is open, a match stays at 0, and both end at -6 after Close although 0 was set here.
        SoundController::sharedInstance().SFXChannel.SetLevel(0.0f);
        window->Open();
        EXPECT_FLOAT_EQ(SoundController::sharedInstance().SFXChannel.level, c.whileOpen);
        window->Close();
        EXPECT_FLOAT_EQ(SoundController::sharedInstance().SFXChannel.level, -6.0f);
        FadeFully();
    }
}

TEST_F(WindowTest, ARefusedWindowDoesNothing)
{
    window->allowed = false;
    // Both ways of opening have to respect the refusal; no retain, count or fade may be left
    // behind by either.
    window->OpenWithSound();
    window->Open();
    EXPECT_TRUE(GlobalState::IsMenuShown().Available());
    EXPECT_EQ(view->openWindows.Count(), 0);
    EXPECT_FALSE(window->IsFading());
}

TEST_F(WindowTest, AWindowWithoutAPanelSaysSoAndStillPauses)
{
    test_support::LogCapture log;
    Refusable& bare = MakeWindow("Bare", false);
    // Without a panel there is no fade, yet the menu switch is still taken, so Close has to
    // release it here as well.
    bare.Open();
    EXPECT_TRUE(log.Contains(
        "Warning", "Can't open window 'Bare', it's fader component isn't initialized. Maybe the window isn't active?"));
    EXPECT_TRUE(GlobalState::IsMenuShown().IsNamedRetainRetained("window.cs-Bare"));
    EXPECT_FALSE(bare.IsOpen());
    EXPECT_EQ(view->openWindows.Count(), 0);
    bare.Close();
    EXPECT_TRUE(GlobalState::IsMenuShown().Available());
}

} // namespace
} // namespace korvun::game::test
