#include "game/tokens/Bubble.h"
#include "game/tokens/Headquarter.h"
#include "game/tokens/Token.h"
#include "game/tokens/WorldTokens.h"

#include "game/app/LaunchData.h"
#include "game/app/Launcher.h"
#include "game/map/ZoneRenderer.h"
#include "game/world/GlobalState.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/ZoneController.h"

#include "foundation/core/Rand.h"
#include "tests/apps/vesko/ScreenshotComparison.h"
#include "tests/eng/backends/sdlgl/SdlTestInput.h"
#include "tests/eng/backends/sdlgl/SdlTestVideo.h"
#include "tests/support/ScopedPackagedData.h"

#include "eng/backends/sdlgl/SdlGlBackend.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scenes.h"
#include "eng/core/Transform.h"
#include "eng/io/Png.h"
#include "eng/render/Camera.h"
#include "eng/res/SceneFile.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace korvun::game::test {
namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 400;

void Mouse(Uint32 type, eng::Vector2 screen)
{
    eng::test::Mouse(type, screen, kHeight);
}

TEST(MapTokensWindow, TheHeadquartersPlacedByTouchAndASoldierDraggedWithTheZonesItMayEnterOutlined)
{
    ASSERT_TRUE(eng::test::KeepSdlVideoForTheProcess());
    std::unique_ptr<eng::SdlGlBackend> backend = eng::SdlGlBackend::Create({ "MapTokensWindow", kWidth, kHeight });
    ASSERT_NE(backend, nullptr);
    SDL_SetEventFilter(eng::test::KeepOnlyPushedPointerEvents, nullptr);
    struct FilterReset {
        ~FilterReset() { SDL_SetEventFilter(nullptr, nullptr); }
    } filter_reset;
    {
        test_support::ScopedPackagedData data(std::filesystem::path(VESKO_SOURCE_DIR) / "tests" / "fixtures" / "world");
        GlobalState::ResetForNewGame();
        korvun::engine::Rand::Default().Seed(1234);
        eng::Engine engine(*backend);
        eng::UseSceneFiles(engine.GetScenes());
        LaunchData::Setup() = std::make_shared<LaunchData>(Launcher::FloodPlains());
        std::shared_ptr<eng::SceneLoad> load = engine.GetScenes().Load("levels/Fixture2d");
        for (int i = 0; i < 4 && !load->IsDone(); ++i)
            engine.Tick();
        ASSERT_TRUE(load->IsDone() && load->Error().empty()) << load->Error();
        engine.Tick();
        WorldController* world = engine.GetScenes().FindOfType<WorldController>();
        ASSERT_NE(world, nullptr);

        eng::Entity& camera_entity = eng::CreateEntity("Main Camera");
        camera_entity.tag = "MainCamera";
        camera_entity.GetTransform().SetLocalPosition({ 0, 13, -100 });
        eng::Camera& camera = camera_entity.Add<eng::Camera>();
        camera.orthographic = true;
        camera.orthographicSize = 180.0f;
        camera.backgroundColor = { 0.16f, 0.2f, 0.18f, 1.0f };
        WorldTokens& tokens = world->GetEntity().Add<WorldTokens>();
        engine.Tick();
        const auto screen_of = [&](eng::Vector2 at) {
            const eng::Vector3 p = camera.WorldToScreenPoint({ at.x, at.y, 0 });
            return eng::Vector2 { p.x, p.y };
        };
        const auto click = [&](eng::Vector2 at) {
            Mouse(SDL_MOUSEBUTTONDOWN, screen_of(at));
            engine.Tick();
            Mouse(SDL_MOUSEBUTTONUP, screen_of(at));
            engine.Tick();
        };

        // The headquarters is placed the player's way: a touch on Echo shows the bubble, a tap on it places it.
        click({ 10, -71 });
        ASSERT_EQ(tokens.GetTokens<Bubble>().size(), 1u);
        click(tokens.GetTokens<Bubble>().front()->position());
        engine.Tick();
        ASSERT_NE(world->nexus, nullptr);
        EXPECT_EQ(world->nexus->zone(), world->FindZone("Echo"));
        world->simulator->Pause(); // a still picture

        Token* soldier = tokens.SpawnToken(*world->FindZone("Delta"), { -130, -71 }, "prefabs/tokens/IntSoldier", true);
        ASSERT_NE(soldier, nullptr);
        engine.Tick();
        engine.Tick();

        // Pick the soldier up and hold it over Alpha.
        const eng::Vector2 from = soldier->position();
        Mouse(SDL_MOUSEBUTTONDOWN, screen_of(from));
        engine.Tick();
        const eng::Vector2 to { -140, 92 };
        for (int step = 1; step <= 8; ++step) {
            const float t = static_cast<float>(step) / 8.0f;
            Mouse(SDL_MOUSEMOTION, screen_of({ from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t }));
            engine.Tick();
        }
        EXPECT_TRUE(soldier->isMoving);
        EXPECT_EQ(soldier->hover, world->FindZone("Alpha"));
        int outlined = 0;
        for (ZoneController* zone : world->zones)
            if (zone->renderer() != nullptr && zone->renderer()->outlineShown) ++outlined;
        EXPECT_GT(outlined, 0) << "the zones the soldier may enter are outlined";

        const std::filesystem::path folder = std::filesystem::current_path() / "map-tokens-window";
        std::filesystem::create_directories(folder);
        const std::filesystem::path screenshot = folder / "map_tokens_480x400.png";
        std::filesystem::remove(screenshot);
        backend->RequestScreenshot(screenshot);
        engine.Tick();
        ASSERT_EQ(backend->GetScreenshotStatus(), eng::ScreenshotStatus::Written);
        Mouse(SDL_MOUSEBUTTONUP, screen_of(to));
        engine.Tick();
        EXPECT_FALSE(soldier->isMoving);

        eng::IoValue<eng::PngImage> actual = eng::ReadPng(screenshot);
        ASSERT_FALSE(actual.HasError()) << actual.ErrorText();
        const std::filesystem::path reference
            = std::filesystem::path(VESKO_SOURCE_DIR) / "tests/fixtures/screenshots/map_tokens_480x400.png";
        // Making a new reference on purpose: VESKO_UPDATE_SCREENSHOTS=1, then look at it before committing it.
        if (const char* update = std::getenv("VESKO_UPDATE_SCREENSHOTS"); update && std::string(update) == "1") {
            std::filesystem::copy_file(screenshot, reference, std::filesystem::copy_options::overwrite_existing);
            GTEST_SKIP() << "reference written to " << reference;
        }
        eng::IoValue<eng::PngImage> expected = eng::ReadPng(reference);
        ASSERT_FALSE(expected.HasError()) << expected.ErrorText();
        const eng::test::ScreenshotTolerance tolerance;
        const eng::test::ScreenshotDifference difference
            = eng::test::CompareScreenshots(actual.Value(), expected.Value(), tolerance.channel_difference);
        EXPECT_TRUE(difference.Matches(tolerance)) << difference.Describe() << "; screenshot " << screenshot;
        GlobalState::ResetForNewGame();
    }
    backend.reset();
}

} // namespace
} // namespace korvun::game::test
