#pragma once

// A new FloodPlains game loaded headless from the packaged data, up to the end of its set-up, for the
// benchmarks of the rules.

#include "game/app/shell/App.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"
#include "game/world/GlobalState.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"

#include "foundation/core/Rand.h"

#include "eng/core/Scenes.h"
#include "eng/io/Folders.h"
#include "eng/res/SceneFile.h"
#include "eng/test/Harness.h"

#include <filesystem>
#include <memory>

namespace vesko_bench {

/// The world of a new game on the map, loaded from its phone level scene ("levels/BlackGold2d"), or none when
/// the level did not build one.
inline korvun::game::WorldController* LoadLevelWorld(
    eng::test::Harness& harness, const korvun::game::Launcher& map, const char* levelScene)
{
    using namespace korvun::game;
    GlobalState::Reset();
    korvun::engine::Rand::Default().Seed(1234);
    eng::SetPackagedDataFolder(std::filesystem::path(VESKO_BENCH_SOURCE_DIR) / "data");
    eng::UseSceneFiles(harness.GetScenes());
    WorldController::LaunchWhenLoaded(
        *harness.GetScenes().Load(levelScene), std::make_shared<LaunchData>(map), App::SharedPlayerSettings());
    harness.Step(3);
    WorldController* world = harness.GetScenes().FindOfType<WorldController>();
    return world != nullptr && world->simulation != nullptr ? world : nullptr;
}

/// The world, or none when the level did not build one.
inline korvun::game::WorldController* LoadFloodPlainsWorld(eng::test::Harness& harness)
{
    return LoadLevelWorld(harness, korvun::game::Launcher::FloodPlains(), "levels/FloodPlains2d");
}

} // namespace vesko_bench
