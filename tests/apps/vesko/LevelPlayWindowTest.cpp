/*
 * Plays a fixture level in a real SDL window and steers it with pushed mouse, wheel and key
 * events, then checks the world, the camera and the drawn picture. The tests open the level
 * through the fixture's view, click a zone to get a placement bubble, and click that bubble to set
 * down the headquarters. Pushed input takes effect as frames run, so a check follows at least one
 * frame after the event it depends on. The map camera ties the steps together: it turns map points
 * into clicks and screen points back into map points. Pictures are taken with the simulator
 * paused, so that game time does not change them.
 */
#include "LevelView.h"
#include "ScreenshotComparison.h"

#include "game/app/shell/VeskoFoundationServices.h"
#include "game/tokens/Bubble.h"
#include "game/tokens/Headquarter.h"
#include "game/tokens/TokenHandle.h"
#include "game/tokens/WorldTokens.h"
#include "game/view/GameCamera2d.h"
#include "game/view/ScreenSpace.h"
#include "game/world/GlobalState.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/ZoneController.h"

#include "eng/backends/sdlgl/SdlGlBackend.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scenes.h"
#include "eng/core/Transform.h"
#include "eng/render/Camera.h"
#include "foundation/core/Rand.h"
#include "tests/eng/backends/sdlgl/SdlTestInput.h"
#include "tests/eng/backends/sdlgl/SdlTestVideo.h"
#include "tests/game/view/window/GameWindowFixture.h"
#include "tests/support/ScopedFoundationServices.h"
#include "tests/support/ScopedPackagedData.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <filesystem>
#include <memory>
#include <string>

namespace korvun::game {
namespace {

// The phone layout's upright window, as vesko opens it.
constexpr int kPhoneWindowWidth = 540;
// Also the height handed over with the mouse events. The desktop layout is tested in this same
// window, which is why its picture is 540x960 too.
constexpr int kPhoneWindowHeight = 960;

// Serves both as the packaged data root and as the folder the level file is opened from, so the
// two stay in step.
const std::filesystem::path kFixtureData = std::filesystem::path(VESKO_SOURCE_DIR) / "tests" / "fixtures" / "world";

// The engine is a local of each test while the view belongs to the fixture, so the view outlives
// the engine it was opened in. A test that opens more than one engine has to replace the view in
// between.
class LevelPlayWindowTest : public test::GameWindowFixture<kPhoneWindowWidth, kPhoneWindowHeight> {
protected:
    /// Frames as vesko runs them: each tick followed by the view's own step.
    void Frame(eng::Engine& engine)
    {
        engine.Tick();
        // Runs after the tick, so the view works on the state this frame has just produced.
        view.AfterFrame(engine);
    }

    /// The fixture level opened in the view until its camera stands; the world it plays.
    WorldController* OpenFixtureLevel(eng::Engine& engine, Layout layout)
    {
        // An empty result means the level opened; otherwise it holds the reason for the refusal.
        const std::optional<std::string> refused
            = view.Open(engine, kFixtureData / "levels" / "Fixture2d.json", std::nullopt, layout);
        // The message is evaluated only when the check fails, that is when there is a text to
        // dereference.
        EXPECT_FALSE(refused) << *refused;
        if (refused) return nullptr;
        // Stops at the first frame with a main camera and gives up after ten. Without a camera the
        // function still returns the world, so callers check for both.
        for (int frame = 0; frame < 10 && eng::Camera::Main() == nullptr; ++frame)
            Frame(engine);
        Frame(engine);
        // Null when no world was built; callers assert on it before use.
        return engine.GetScenes().FindOfType<WorldController>();
    }

    /// A left click at a point of the map, through the camera zone touches are routed through.
    void ClickOnMap(eng::Engine& engine, eng::Vector2 at)
    {
        const eng::Camera* camera = eng::Camera::Main();
        // A failed assert leaves this helper but not the calling test. The caller's next assert,
        // on the bubble or the headquarters, is what stops the test.
        ASSERT_NE(camera, nullptr);
        const eng::Vector3 p = camera->WorldToScreenPoint({ at.x, at.y, 0 });
        // Press and release go into separate frames, so the game sees the button held for one
        // frame before it comes up.
        eng::test::Mouse(SDL_MOUSEBUTTONDOWN, { p.x, p.y }, kPhoneWindowHeight);
        Frame(engine);
        eng::test::Mouse(SDL_MOUSEBUTTONUP, { p.x, p.y }, kPhoneWindowHeight);
        Frame(engine);
    }

    // Members are built in this order and destroyed in reverse: the view goes first, while the
    // services and the data it was opened with still stand.
    test_support::ScopedFoundationServices services { std::make_unique<VeskoFoundationServices>() };
    test_support::ScopedPackagedData data { kFixtureData };
    LevelView view;
};

/// A spot inside Echo, away from its roads.
constexpr eng::Vector2 kInEcho { 10, -71 };

TEST_F(LevelPlayWindowTest, AClickOnAZoneBringsTheBubbleAndAClickOnItPlacesTheHeadquartersAndStartsTheClock)
{
    eng::Engine engine(*backend);
    WorldController* world = OpenFixtureLevel(engine, Layout::Phone);
    ASSERT_NE(world, nullptr);
    ASSERT_NE(eng::Camera::Main(), nullptr);
    EXPECT_EQ(eng::Camera::Main()->GetEntity().name, "Map Camera") << "the layout's map camera takes the touches";
    ASSERT_NE(world->tokens, nullptr) << "the token systems are attached";
    EXPECT_FALSE(world->desktopLayout);
    EXPECT_EQ(world->nexus, nullptr);

    // No clock before the headquarters stands.
    const float before = Simulator::realtimeSinceStartup();
    // Two frames must leave the clock exactly where it was, hence the comparison for equality
    // without a tolerance.
    Frame(engine);
    Frame(engine);
    EXPECT_EQ(Simulator::realtimeSinceStartup(), before);

    ClickOnMap(engine, kInEcho);
    ASSERT_EQ(world->tokens->GetTokens<Bubble>().size(), 1u) << "the touch on Echo brings the placement bubble";
    EXPECT_EQ(world->nexus, nullptr) << "the bubble only offers the place";

    // The bubble is clicked at its own position rather than at the spot first touched, so the test
    // does not depend on where in the zone it appears.
    ClickOnMap(engine, world->tokens->GetTokens<Bubble>().front()->position());
    Frame(engine);
    ASSERT_NE(world->nexus, nullptr);
    EXPECT_TRUE(world->nexusPlaced);
    EXPECT_EQ(world->nexus->zone(), world->FindZone("Echo"));
    EXPECT_EQ(world->tokens->GetTokens<Headquarter>().size(), 1u);
    EXPECT_TRUE(world->tokens->GetTokens<Bubble>().empty()) << "the bubble goes once the headquarters stands";
    for (int frame = 0; frame < 4; ++frame)
        Frame(engine);
    EXPECT_GT(Simulator::realtimeSinceStartup(), before) << "game time runs";

    world->simulator->Pause(); // a still picture
    Frame(engine);
    const std::filesystem::path output = std::filesystem::current_path() / "level-play-window";
    std::filesystem::create_directories(output);
    const std::string name = "level_headquarters_540x960.png";
    // Clears the picture of an earlier run, so the comparison cannot read a stale file. Removing a
    // file that does not exist is no error here.
    std::filesystem::remove(output / name);
    // The request is fulfilled by the frame that follows; the status is meaningful only after it.
    backend->RequestScreenshot(output / name);
    Frame(engine);
    ASSERT_EQ(backend->GetScreenshotStatus(), eng::ScreenshotStatus::Written);
    const eng::test::ReferenceCheck check = eng::test::CheckAgainstReference(output / name, name);
    EXPECT_TRUE(check.failure.empty()) << check.failure;
}

TEST_F(LevelPlayWindowTest, TheDesktopLayoutReachesTheWorldAndItsHeadquartersIsPlacedTheSameWay)
{
    eng::Engine engine(*backend);
    WorldController* world = OpenFixtureLevel(engine, Layout::Desktop);
    ASSERT_NE(world, nullptr);
    ASSERT_NE(world->tokens, nullptr);
    EXPECT_TRUE(world->desktopLayout);
    ClickOnMap(engine, kInEcho);
    ASSERT_EQ(world->tokens->GetTokens<Bubble>().size(), 1u);
    ClickOnMap(engine, world->tokens->GetTokens<Bubble>().front()->position());
    Frame(engine);
    ASSERT_NE(world->nexus, nullptr);
    EXPECT_EQ(world->nexus->zone(), world->FindZone("Echo"));

    // The headquarters' badge stands over it on screen, anchored by the view's screen space.
    const TokenHandle* badge = world->nexus->tokenHandle();
    ASSERT_NE(badge, nullptr) << "the desktop view anchors the tokens' badges";
    ASSERT_NE(korvun::engine::ScreenSpace::sharedInstance(), nullptr);
    EXPECT_EQ(badge->screenspace.Get(), korvun::engine::ScreenSpace::sharedInstance());
    // The expected place is worked out from the headquarters' map position through the same
    // camera. The badge shares its x and sits higher by the fixed offset, in screen units.
    const eng::Vector3 shown
        = eng::Camera::Main()->WorldToScreenPoint(world->nexus->GetEntity().GetTransform().Position());
    const eng::Vector3 placed = badge->GetEntity().GetTransform().Position();
    EXPECT_NEAR(placed.x, shown.x, 0.01f);
    EXPECT_NEAR(placed.y, shown.y + TokenHandle::kOffsetAbove, 0.01f);
}

/// The map point under a screen point, through the view's camera.
eng::Vector2 MapPointAt(eng::Vector2 screen)
{
    // Needs a main camera. The answer depends on where the camera stands now, so the same screen
    // point gives another map point after a zoom or pan.
    const eng::Vector3 p = eng::Camera::Main()->ScreenToWorldPoint({ screen.x, screen.y, 10 });
    return { p.x, p.y };
}

void Wheel(float notches)
{
    SDL_Event event {};
    event.type = SDL_MOUSEWHEEL;
    // The whole-number field drops fractions while the precise one keeps them: 2 notches give 2
    // and 2.0, but 0.5 would give 0 and 0.5.
    event.wheel.y = static_cast<Sint32>(notches);
    event.wheel.preciseY = notches;
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    eng::test::Push(event);
}

TEST_F(LevelPlayWindowTest, TheMapCameraZoomsAboutThePointerPansUnderADragAndGlidesOnWithinTheMap)
{
    struct Case {
        Layout layout;
        int height;
        const char* screenshot;
    };
    // Both layouts show the flat map through the same camera; each draws its own zone looks over it.
    const Case cases[] = {
        { Layout::Phone, kPhoneWindowHeight, "level_camera_540x960.png" },
        { Layout::Desktop, kPhoneWindowHeight, "level_camera_desktop_540x960.png" },
    };
    for (const Case& c : cases) {
        // Names the layout in failure messages, since both cases run through the same lines.
        SCOPED_TRACE(c.layout == Layout::Phone ? "phone" : "desktop");
        eng::Engine engine(*backend);
        WorldController* world = OpenFixtureLevel(engine, c.layout);
        ASSERT_NE(world, nullptr);
        ClickOnMap(engine, kInEcho);
        ASSERT_EQ(world->tokens->GetTokens<Bubble>().size(), 1u);
        ClickOnMap(engine, world->tokens->GetTokens<Bubble>().front()->position());
        Frame(engine);
        ASSERT_NE(world->nexus, nullptr) << "zones take the map's touches until the headquarters stands";
        world->simulator->Pause();
        GameCamera2d* camera = engine.GetScenes().FindOfType<GameCamera2d>();
        ASSERT_NE(camera, nullptr);
        EXPECT_FLOAT_EQ(camera->GetZoom(), 1.0f);

        // Two notches of the wheel over Echo zoom in about the pointer.
        const eng::Vector2 pointer { 200, 400 };
        const eng::Vector2 under_pointer = MapPointAt(pointer);
        // The wheel event pushed next carries no position, so the pointer has to be moved to its
        // place first.
        eng::test::Mouse(SDL_MOUSEMOTION, pointer, c.height);
        Frame(engine);
        Wheel(2);
        Frame(engine);
        EXPECT_NEAR(camera->GetZoom(), 0.8f, 1e-4f);
        EXPECT_NEAR(MapPointAt(pointer).x, under_pointer.x, 0.5f);
        EXPECT_NEAR(MapPointAt(pointer).y, under_pointer.y, 0.5f);
        // Two notches took the zoom from 1.0 to 0.8, or 0.1 a notch. At that rate twenty more
        // would reach -1.2, so the result of exactly 0 shows the limit at work.
        Wheel(20);
        Frame(engine);
        EXPECT_FLOAT_EQ(camera->GetZoom(), 0.0f) << "the wheel stops at the closest zoom";
        EXPECT_FALSE(world->tokens->ShouldTokenHandleShow()) << "the token collection follows the camera's zoom";

        // A drag to the left pulls the map with the pointer; let go, the camera glides on and stops.
        const eng::Vector2 grab { 300, 500 };
        const eng::Vector2 grabbed = MapPointAt(grab);
        eng::test::Mouse(SDL_MOUSEBUTTONDOWN, grab, c.height);
        Frame(engine);
        eng::Vector2 at = grab;
        // Six steps of 10 pixels, one per frame, take the pointer from x 300 to 240. The movement
        // is spread over frames so that the camera has a speed to glide on with at release.
        for (int step = 0; step < 6; ++step) {
            at = at + eng::Vector2 { -10, 0 };
            eng::test::Mouse(SDL_MOUSEMOTION, at, c.height);
            Frame(engine);
        }
        EXPECT_NEAR(MapPointAt(at).x, grabbed.x, 1.0f) << "the grabbed point follows the pointer";
        // Read before the button comes up, so the difference measured later is the glide alone.
        // Pulling the map left moves the camera right, so x must grow.
        const float released_at = camera->GetTransform().Position().x;
        eng::test::Mouse(SDL_MOUSEBUTTONUP, at, c.height);
        Frame(engine);
        for (int frame = 0; frame < 80; ++frame)
            Frame(engine);
        const float glided_to = camera->GetTransform().Position().x;
        EXPECT_GT(glided_to, released_at + 1.0f) << "the fling carries the camera on";
        // One more frame must not move the camera at all, which tells a finished glide from a very
        // slow one.
        Frame(engine);
        EXPECT_EQ(camera->GetTransform().Position().x, glided_to) << "and dies out";

        // The camera key (D, or the right arrow) pans right while held, never past the map's edge.
        eng::test::Key(SDL_KEYDOWN, SDLK_d);
        // The key stays down because no key-up is pushed until the loop ends. Sixty frames have to
        // be enough to reach the edge, as the check below expects the camera at the limit itself
        // and not merely inside it.
        for (int frame = 0; frame < 60; ++frame)
            Frame(engine);
        eng::test::Key(SDL_KEYUP, SDLK_d);
        Frame(engine);
        const eng::Vector2 bounds = camera->GetHinterlandBounds();
        EXPECT_NEAR(camera->GetTransform().LocalPosition().x, camera->center.x + bounds.x, 1e-3f);

        const std::filesystem::path output = std::filesystem::current_path() / "level-play-window";
        std::filesystem::create_directories(output);
        std::filesystem::remove(output / c.screenshot);
        backend->RequestScreenshot(output / c.screenshot);
        Frame(engine);
        ASSERT_EQ(backend->GetScreenshotStatus(), eng::ScreenshotStatus::Written);
        const eng::test::ReferenceCheck check = eng::test::CheckAgainstReference(output / c.screenshot, c.screenshot);
        EXPECT_TRUE(check.failure.empty()) << check.failure;
        // The view and the global state outlast this pass of the loop, unlike the engine. Both are
        // renewed here so that the desktop case does not start with what the phone case left.
        view = LevelView();
        GlobalState::Reset();
    }
}

} // namespace
} // namespace korvun::game
