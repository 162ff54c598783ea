#pragma once

#include "game/app/shell/App.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"
#include "game/map/ZoneLooks.h"
#include "game/world/GlobalState.h"
#include "game/world/WorldController.h"

#include "foundation/core/Rand.h"
#include "tests/apps/vesko/ScreenshotComparison.h"
#include "tests/eng/backends/sdlgl/SdlTestInput.h"
#include "tests/eng/backends/sdlgl/SdlTestVideo.h"
#include "tests/game/app/ScopedAppState.h"
#include "tests/support/PersistentTempFolder.h"

#include "eng/backends/sdlgl/SdlGlBackend.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scenes.h"
#include "eng/core/Transform.h"
#include "eng/render/Camera.h"
#include "eng/res/SceneFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace korvun::game::test {

/// A level scene (from the packaged data in use) as a game of the map in the engine, its zones drawn, seen by a map
/// camera over its middle; none (and the test failed) when the level does not load into a world.
inline WorldController* OpenLevelInWindow(eng::Engine& engine, const std::string& scene, const Launcher& map)
{
    eng::UseSceneFiles(engine.GetScenes());
    std::shared_ptr<eng::SceneLoad> load = engine.GetScenes().Load(scene);
    WorldController::LaunchWhenLoaded(*load, std::make_shared<LaunchData>(map), App::SharedPlayerSettings());
    for (int i = 0; i < 4 && !load->IsDone(); ++i)
        engine.Tick();
    if (!load->IsDone() || !load->Error().empty()) {
        ADD_FAILURE() << "the level " << scene << " does not load: " << load->Error();
        return nullptr;
    }
    engine.Tick();
    WorldController* world = engine.GetScenes().FindOfType<WorldController>();
    if (world == nullptr) {
        ADD_FAILURE() << "the level " << scene << " holds no world";
        return nullptr;
    }
    eng::Entity& camera_entity = eng::CreateEntity("Main Camera");
    camera_entity.tag = "MainCamera";
    camera_entity.GetTransform().SetLocalPosition({ 0, 13, -100 });
    auto& camera = camera_entity.Add<eng::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 180.0f;
    camera.backgroundColor = { 0.16f, 0.2f, 0.18f, 1.0f };
    AddZoneLooks(*world);
    return world;
}

/// The fixture level as a FloodPlains game, as `OpenLevelInWindow` opens it.
inline WorldController* OpenFixtureLevel(eng::Engine& engine)
{
    return OpenLevelInWindow(engine, "levels/Fixture2d", Launcher::FloodPlains());
}

/// A real window of Width x Height, named after the test suite, that only the test's own pointer events reach;
/// the game's global switches and the shared generator start each test as a new game starts them, and the
/// switches are reset after it so the next test in the process starts clean. Every frame lasts a sixtieth of a
/// second, however busy the machine, so the game has moved on exactly as far after the same frames. Saves and
/// settings go to a folder of the test's own, read afresh, so a game played on this machine (or a case before)
/// cannot change what a picture shows.
template <int Width, int Height> class GameWindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ForgetProgramSettings();
        ASSERT_TRUE(eng::test::KeepSdlVideoForTheProcess());
        backend = eng::SdlGlBackend::Create(
            { ::testing::UnitTest::GetInstance()->current_test_suite()->name(), Width, Height });
        ASSERT_NE(backend, nullptr);
        backend->UseFixedFrameTime(1.0 / 60.0);
        SDL_SetEventFilter(eng::test::KeepOnlyPushedPointerEvents, nullptr);
        GlobalState::Reset();
        korvun::engine::Rand::Default().Seed(1234);
    }
    void TearDown() override
    {
        SDL_SetEventFilter(nullptr, nullptr);
        GlobalState::Reset();
        ForgetProgramSettings();
        backend.reset();
    }

    test_support::PersistentTempFolder dataFolder { "vesko-window-data" };
    std::unique_ptr<eng::SdlGlBackend> backend;
};

/// Takes a screenshot into `folder` under the working folder and compares it with its reference of the same name.
inline void ExpectScreenshotMatchesReference(
    eng::Engine& engine, eng::SdlGlBackend& backend, const std::string& folderName, const std::string& name)
{
    const std::filesystem::path folder = std::filesystem::current_path() / folderName;
    std::filesystem::create_directories(folder);
    std::filesystem::remove(folder / name);
    backend.RequestScreenshot(folder / name);
    engine.Tick();
    ASSERT_EQ(backend.GetScreenshotStatus(), eng::ScreenshotStatus::Written);
    const eng::test::ReferenceCheck check = eng::test::CheckAgainstReference(folder / name, name);
    EXPECT_TRUE(check.failure.empty()) << check.failure;
}

} // namespace korvun::game::test
