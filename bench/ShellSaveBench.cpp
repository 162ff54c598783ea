// Writing the running world through the application shell: the whole save built in memory and replaced on
// disk in one write, as the autosave timer and the pause menu do it.

#include "game/world/GlobalState.h"
#include "game/world/WorldController.h"
#include "game/world/ZoneController.h"

#include "game/app/shell/App.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"

#include "tests/support/SourceDir.h"

#include "eng/core/Scenes.h"
#include "eng/io/Folders.h"
#include "eng/res/SceneFile.h"
#include "eng/test/Harness.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using korvun::game::App;
using korvun::game::LaunchData;
using korvun::game::Launcher;
using korvun::game::WorldController;

/// A level loaded and started in a fresh headless engine, saving into a folder of its own.
struct RunningWorld {
    // The process id in the folder's name keeps two benchmark processes running at once out of
    // each other's saves.
    explicit RunningWorld(const std::string& level)
        : folder(std::filesystem::temp_directory_path() / ("vesko-bench-save-" + std::to_string(getpid())))
    {
        // Global state outlives a benchmark within the process, so it is cleared before the load
        // as well as in the destructor.
        korvun::game::GlobalState::Reset();
        std::filesystem::create_directories(folder);
        eng::SetPersistentFolder(folder);
        eng::SetPackagedDataFolder(std::filesystem::path(VESKO_SOURCE_DIR) / "tests" / "fixtures" / "world");
        eng::UseSceneFiles(harness.GetScenes());
        load = harness.GetScenes().Load(level);
        // The FloodPlains launch data is used whichever level was asked for, so the runs differ in
        // the level alone.
        WorldController::LaunchWhenLoaded(
            *load, std::make_shared<LaunchData>(Launcher::FloodPlains()), App::SharedPlayerSettings());
        // The world is looked up after three frames; if none was built by then, the pointer is
        // null and the caller has to check it.
        harness.Step(3);
        world = harness.GetScenes().FindOfType<WorldController>();
        if (world != nullptr && !world->zones.empty()) world->PlaceNexus(*world->zones.front());
    }
    // The body runs before the members are destroyed, so the folder is removed while the engine
    // and its world still exist.
    ~RunningWorld()
    {
        korvun::game::GlobalState::Reset();
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    eng::test::Harness harness;
    std::shared_ptr<eng::SceneLoad> load;
    // Not owned: it points into the harness's scenes and must not be used after them.
    WorldController* world = nullptr;
};

// Loading stays outside the timed loop. Each pass saves under the same name, so passes after the
// first replace an existing file.
void SaveThroughTheShell(benchmark::State& state, const std::string& level)
{
    RunningWorld running(level);
    if (running.world == nullptr || running.world->simulation == nullptr) {
        state.SkipWithError("the level's world was not built");
        return;
    }
    for (auto _ : state)
        if (!App::SaveGame(*running.world, "quicksave.vesko.save", false)) {
            // Returning here also keeps the size from being asked of a file that may not exist,
            // which would throw.
            state.SkipWithError("the save failed");
            return;
        }
    // The size of the last save, to set the time against.
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(running.folder / "quicksave.vesko.save"));
}

void BM_SaveTheSixZoneWorld(benchmark::State& state)
{
    SaveThroughTheShell(state, "levels/Fixture2d");
}
BENCHMARK(BM_SaveTheSixZoneWorld)->Unit(benchmark::kMillisecond);

void BM_SaveThe29ZoneWorld(benchmark::State& state)
{
    SaveThroughTheShell(state, "levels/Grid29_2d");
}
BENCHMARK(BM_SaveThe29ZoneWorld)->Unit(benchmark::kMillisecond);

} // namespace
