// An official level's scene file, as a game's start reads it: the text parsed, every entity made and every
// component's fields set, with the file checked on the way. Beside it the same file read the way it was before
// its fields were read once (the whole file checked on scratch components, then built), and the kept file of a
// program that sets one level up many times over (built again, not read again).

#include "eng/core/Engine.h"
#include "eng/core/Scene.h"
#include "eng/core/Scenes.h"
#include "eng/io/Files.h"
#include "eng/io/Folders.h"
#include "eng/io/Json.h"
#include "eng/res/EntityTree.h"
#include "eng/res/SceneFile.h"
#include "eng/test/Harness.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>

namespace {

/// The phone and desktop levels of FloodPlains and Black Gold (the largest official map).
const char* const kLevels[]
    = { "levels/FloodPlains2d", "levels/FloodPlains3d", "levels/BlackGold2d", "levels/BlackGold3d" };

std::string LevelOf(const benchmark::State& state)
{
    return kLevels[state.range(0)];
}

/// A headless engine over the game's packaged data, loading scene files through `use`.
struct LevelLoads {
    LevelLoads() { eng::SetPackagedDataFolder(std::filesystem::path(VESKO_BENCH_SOURCE_DIR) / "data"); }
    /// Loads the level once; answers whether it loaded.
    bool Load(const std::string& level)
    {
        std::shared_ptr<eng::SceneLoad> load = harness.GetScenes().Load(level);
        harness.Step(1);
        return load->IsDone() && load->Error().empty();
    }
    /// Loads the level once an iteration.
    void Measure(benchmark::State& state, const std::string& level)
    {
        for (auto _ : state)
            if (!Load(level)) {
                state.SkipWithError(("the level did not load: " + level).c_str());
                return;
            }
        state.SetLabel(level);
    }
    eng::test::Harness harness;
};

void BM_LoadLevelSceneFile(benchmark::State& state)
{
    const std::string level = LevelOf(state);
    LevelLoads loads;
    eng::UseSceneFiles(loads.harness.GetScenes());
    loads.Measure(state, level);
}
BENCHMARK(BM_LoadLevelSceneFile)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

/// The file checked whole on scratch components, then built: each component's fields read twice.
void BM_CheckThenBuildLevelSceneFile(benchmark::State& state)
{
    const std::string level = LevelOf(state);
    LevelLoads loads;
    const std::filesystem::path file = eng::PackagedDataFolder() / (level + ".json");
    loads.harness.GetScenes().SetFileLoader([file](const std::string& path, eng::Scene& scene) -> std::string {
        eng::IoValue<std::string> text = eng::ReadFileText(file);
        if (text.HasError()) return text.ErrorText();
        eng::IoValue<nlohmann::ordered_json> json = eng::ParseOrderedJson(text.Value());
        if (json.HasError()) return json.ErrorText();
        eng::EntityTree tree(eng::EntityTree::Naming::FromSceneRoots);
        for (const nlohmann::ordered_json& entity : json.Value()["entities"])
            if (eng::IoResult read = tree.AddRoot(entity); read.HasError()) return read.ErrorText();
        if (eng::IoResult checked = tree.Check(); checked.HasError()) return checked.ErrorText();
        tree.Build(scene, nullptr, path);
        return {};
    });
    loads.Measure(state, level);
}
BENCHMARK(BM_CheckThenBuildLevelSceneFile)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_BuildKeptLevelSceneFile(benchmark::State& state)
{
    const std::string level = LevelOf(state);
    LevelLoads loads;
    eng::UseSceneFiles(loads.harness.GetScenes(), std::make_shared<eng::KeptSceneFiles>());
    loads.Measure(state, level);
}
BENCHMARK(BM_BuildKeptLevelSceneFile)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

} // namespace
