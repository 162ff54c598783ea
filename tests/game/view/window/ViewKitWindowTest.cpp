/*
 * Drives the cloak with its arrow, and the hover tooltip, in a small SDL window; each test checks
 * their geometry against the camera or the pointer and then compares a frame with a reference
 * picture. The fixture loads and launches the level, adds a map camera and an empty canvas, and
 * the tests hang their widgets on that canvas. OpenFixtureLevel has to come first in a test: it
 * sets the world, camera and canvas pointers that the rest uses, and it switches the packaged data
 * from the fixture's to the game's, where the interface templates are. Fades, hovers and spawned
 * panels advance by ticking the engine, so the tests tick between an action and its check.
 */
#include "game/view/Cloak.h"
#include "game/view/GameCamera2d.h"
#include "game/view/ScreenSpace.h"
#include "game/view/ToolTip.h"
#include "game/view/ToolTipComponent.h"
#include "game/view/UIArrow.h"
#include "game/view/UIArrowHandle.h"

#include "game/app/shell/App.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"
#include "game/map/ZoneLooks.h"
#include "game/world/GlobalState.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/ZoneController.h"

#include "foundation/core/Rand.h"
#include "tests/eng/backends/sdlgl/SdlScreenshot.h"
#include "tests/eng/backends/sdlgl/SdlTestInput.h"
#include "tests/eng/backends/sdlgl/SdlTestVideo.h"
#include "tests/game/view/window/GameWindowFixture.h"
#include "tests/support/ScopedPackagedData.h"

#include "eng/backends/sdlgl/SdlGlBackend.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scenes.h"
#include "eng/core/Transform.h"
#include "eng/render/Camera.h"
#include "eng/res/Resources.h"
#include "eng/res/SceneFile.h"
#include "eng/res/Template.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Image.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/UiRect.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace korvun::game::test {
namespace {

using korvun::engine::Cloak;
using korvun::engine::ScreenSpace;
using korvun::engine::UIArrowHandle;

constexpr int kWidth = 480;
constexpr int kHeight = 400;

const std::filesystem::path kSource { VESKO_SOURCE_DIR };

/// The fixture level in a window of the map's size under the map camera, with an interface canvas over it
/// whose anchored layer the screen-space service keeps in place. The level comes from the fixture folder; the
/// interface templates from the game's own data, which the test switches to once the level stands.
class ViewKitWindow : public GameWindowFixture<kWidth, kHeight> {
protected:
    // The data scope opened last ends first, before the window is torn down; fixture_data lasts
    // until the fixture object itself is destroyed. Each test's engine is a local of its body and
    // is already gone here, so world, map_camera and canvas must not be used from this point.
    void TearDown() override
    {
        game_data.reset();
        GameWindowFixture::TearDown();
    }

    ::testing::AssertionResult OpenFixtureLevel(eng::Engine& engine)
    {
        // The global state and the default random generator are shared by the whole process, so
        // both are set to a known start before the level loads. Without this, a test that ran
        // earlier could change what the reference pictures show.
        GlobalState::Reset();
        korvun::engine::Rand::Default().Seed(1234);
        eng::UseSceneFiles(engine.GetScenes());
        std::shared_ptr<eng::SceneLoad> load = engine.GetScenes().Load("levels/Fixture2d");
        // The launch is attached to the load before the loop below ticks the engine.
        WorldController::LaunchWhenLoaded(
            *load, std::make_shared<LaunchData>(Launcher::FloodPlains()), App::SharedPlayerSettings());
        // The load gets at most four frames and the loop stops as soon as it is done. A load that
        // is still running or that carries an error fails the assertion result; after a mere
        // timeout the message may be empty.
        for (int i = 0; i < 4 && !load->IsDone(); ++i)
            engine.Tick();
        if (!load->IsDone() || !load->Error().empty()) return ::testing::AssertionFailure() << load->Error();
        engine.Tick();
        world = engine.GetScenes().FindOfType<WorldController>();
        if (world == nullptr) return ::testing::AssertionFailure() << "no world in the level";
        AddZoneLooks(*world);
        eng::Entity& camera_entity = eng::CreateEntity("Map Camera");
        camera_entity.tag = "MainCamera";
        camera_entity.GetTransform().SetLocalPosition({ 0, 13, -10 });
        eng::Camera& camera = camera_entity.Add<eng::Camera>();
        camera.backgroundColor = { 0.16f, 0.2f, 0.18f, 1.0f };
        map_camera = &camera_entity.Add<GameCamera2d>();
        map_camera->SetWorldSize({ 440.0f, 380.0f });
        engine.Tick();
        world->simulator->Pause(); // a still picture

        game_data.emplace(kSource / "data");
        canvas = &eng::CreateEntity("Interface").Add<eng::Canvas>();
        return ::testing::AssertionSuccess();
    }

    /// The anchored layer, above whatever the canvas holds already.
    ScreenSpace& AddScreenSpace()
    {
        eng::Entity& root = eng::CreateEntity("Anchored", &canvas->GetEntity().GetTransform());
        eng::UiRect& rect = root.Add<eng::UiRect>();
        // Anchors at opposite corners with no size delta make the layer cover the whole canvas.
        rect.SetAnchors({ 0, 0 }, { 1, 1 });
        rect.SetSizeDelta({ 0, 0 });
        // The cloak test asks for "Arrows" by this name when it spawns its arrow, so the two must
        // stay in step.
        for (const char* name : { "Middle", "Arrows" })
            eng::CreateEntity(name, &root.GetTransform());
        eng::Entity& service_entity = eng::CreateEntity("Screen Space");
        // The entity is inactive while the component is added and wired, so the service becomes
        // active only once both its camera and its root are set.
        service_entity.SetActive(false);
        ScreenSpace& service = service_entity.Add<ScreenSpace>();
        service.gameCamera = eng::Handle<GameCamera>(*map_camera);
        service.root = eng::Handle<eng::Transform>(root.GetTransform());
        service_entity.SetActive(true);
        return service;
    }

    /// Ticks until the condition holds, at most about three seconds of frames.
    static bool TickUntil(eng::Engine& engine, const std::function<bool()>& condition)
    {
        // The condition is tested before each tick, so one that already holds costs no frame, and
        // once more after the last tick. The delay of 10 ms lets real time pass for fades and
        // hover delays: 300 frames take at least 3 seconds before the wait gives up.
        for (int frame = 0; frame < 300; ++frame) {
            if (condition()) return true;
            engine.Tick();
            SDL_Delay(10);
        }
        return condition();
    }

    void ExpectScreenshotMatchesReference(eng::Engine& engine, const std::string& name)
    {
        // An empty string means that the frame matched; other text explains the difference and
        // becomes the failure message. The check is an EXPECT, so the test goes on to its
        // remaining steps after a mismatch.
        const std::string failure = eng::test::NextFrameAgainstReference(
            *backend, engine, std::filesystem::current_path() / "view-kit-window", name);
        EXPECT_TRUE(failure.empty()) << failure;
    }

    // Being a member with an initializer, this scope is open before the test body runs, so the
    // level is loaded from the fixture folder.
    test_support::ScopedPackagedData fixture_data { kSource / "tests" / "fixtures" / "world" };
    // Optional so that it can open in the middle of a test, after the level has loaded, and be
    // closed early in TearDown.
    std::optional<test_support::ScopedPackagedData> game_data;
    // These three are null until OpenFixtureLevel sets them, and they point into the scene of the
    // test's own engine without owning anything.
    WorldController* world = nullptr;
    GameCamera2d* map_camera = nullptr;
    eng::Canvas* canvas = nullptr;
};

TEST_F(ViewKitWindow, TheCloakLeavesOneZoneUncoveredWithAnArrowPointingAtIt)
{
    eng::Engine engine(*backend);
    ASSERT_TRUE(OpenFixtureLevel(engine));
    ZoneController* echo = world->FindZone("Echo");
    ASSERT_NE(echo, nullptr);

    eng::Entity& cloak_entity
        = eng::Copy(*eng::Resources::LoadTemplate("prefabs/ui/Cloak"), &canvas->GetEntity().GetTransform());
    Cloak* cloak = cloak_entity.Get<Cloak>();
    ASSERT_NE(cloak, nullptr);
    // Added after the cloak's copy, so the anchored layer is the later child of the canvas and the
    // arrow is drawn over the cloak.
    ScreenSpace& service = AddScreenSpace();
    engine.Tick();
    cloak->Encase(echo->polygon, true);
    cloak->Show();
    const eng::Rect box = echo->polygon.absBounds();
    // The middle of the zone's bounding box, not the centroid of its polygon. The arrow is aimed
    // here, and the same point is projected again below to check its tip.
    const eng::Vector3 centre { box.x + box.width / 2, box.y + box.height / 2, 0 };
    UIArrowHandle* arrow = service.SpawnArrow(
        { centre.x - 150, centre.y + 150, 0 }, centre, "prefabs/ui/ArrowHandle", nullptr, "Arrows");
    ASSERT_NE(arrow, nullptr);
    const eng::PanelGroup& panels = *cloak->cloakPanelGroup.Get();
    ASSERT_TRUE(TickUntil(engine, [&] { return panels.alpha >= 1.0f; })) << "the cloak fades in";

    // The hole is the zone's box on screen with the template's margin of 12 all round.
    const eng::Vector3 low = eng::Camera::Main()->WorldToScreenPoint({ box.x, box.y, 0 });
    // The panel left of the hole ends where the hole begins, so its right edge is the zone's left
    // edge on screen less the margin, rounded down. With low.x at 200.4 that is 188.4, floored to
    // 188, and the tolerance accepts 187 to 189.
    const eng::Rect left = cloak->left.Get()->Rect()->GetWorldBounds();
    EXPECT_NEAR(left.xMax(), std::floor(low.x - 12.0f), 1.0f);
    EXPECT_TRUE(cloak->blocker.Get()->GetEntity().ActiveSelf()) << "the zone is seen but not pressed";
    const korvun::ui::UIArrow* band = arrow->arrow.Get();
    ASSERT_NE(band, nullptr);
    const eng::Vector3 tip = eng::Camera::Main()->WorldToScreenPoint(centre);
    EXPECT_NEAR(band->absolutePosition.x, tip.x, 0.5f) << "the arrow points at the zone's middle";
    EXPECT_NEAR(band->absolutePosition.y, tip.y, 0.5f);
    ExpectScreenshotMatchesReference(engine, "cloak_zone_arrow_480x400.png");
}

TEST_F(ViewKitWindow, ATooltipShowsBesideThePointerResting)
{
    eng::Engine engine(*backend);
    ASSERT_TRUE(OpenFixtureLevel(engine));
    eng::Entity& badge = eng::CreateEntity("Command", &canvas->GetEntity().GetTransform());
    eng::UiRect& rect = badge.Add<eng::UiRect>();
    rect.SetAnchors({ 0, 0 }, { 0, 0 });
    // With both anchors in the canvas's bottom left corner, this position counts from that corner.
    // The pointer later rests at 95, 62, which is 5 right of it and 2 above, inside the badge of
    // 120 by 40.
    rect.SetAnchoredPosition({ 90, 60 });
    rect.SetSizeDelta({ 120, 40 });
    badge.Add<eng::Image>().color = { 0.2f, 0.35f, 0.6f, 1.0f };
    korvun::ui::ToolTip& tip = badge.Add<korvun::ui::ToolTip>();
    tip.parent = eng::Handle<eng::UiRect>(canvas->Rect());
    tip.orientation = korvun::ui::ToolTip::Orientation::topRight;
    tip.SetText("Operations overview: budget, corruption and the funds graph");
    engine.Tick();

    // The pointer is first put clear of the badge and a frame is run, so that the next motion is a
    // real entry. Points count y upwards from the bottom, as the checks on the panel's bounds do.
    eng::test::Mouse(SDL_MOUSEMOTION, { 300, 300 }, kHeight);
    engine.Tick();
    eng::test::Mouse(SDL_MOUSEMOTION, { 95, 62 }, kHeight);
    engine.Tick();
    EXPECT_TRUE(tip.onDisplay()) << "the pointer entered the badge";
    // The hover registers at once, but the panel comes only after the rest. The wait needs all
    // three: a panel exists, it says it is shown, and no showing is still put off to the next
    // frame; otherwise the bounds could be read too early.
    const auto shown = [&] {
        const korvun::ui::ToolTipComponent* panel = tip.toolTipComponent.Get();
        return panel != nullptr && panel->IsShown() && !tip.showOnNextFrame;
    };
    ASSERT_TRUE(TickUntil(engine, shown)) << "after half a second of rest";
    engine.Tick();
    const eng::Rect panel = tip.toolTipComponent.Get()->toolTipRect.Get()->GetWorldBounds();
    EXPECT_GT(panel.xMin(), 95.0f) << "right of the pointer";
    EXPECT_GT(panel.yMin(), 62.0f) << "above it";
    // An upper bound only, since a panel may be narrower than the fixed width.
    EXPECT_LE(panel.width, tip.fixedWidth);
    ExpectScreenshotMatchesReference(engine, "tooltip_hover_480x400.png");

    eng::test::Mouse(SDL_MOUSEMOTION, { 300, 300 }, kHeight);
    engine.Tick();
    // The hover has two frames to end after the pointer leaves; the handle must then read null, so
    // the panel is gone and not merely hidden.
    engine.Tick();
    EXPECT_EQ(tip.toolTipComponent.Get(), nullptr) << "leaving the badge ends the hover";
}

} // namespace
} // namespace korvun::game::test
