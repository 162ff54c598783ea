#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/windows/MenuSettingsPanel3d.h"
#include "game/windows/SettingsPanelControls.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/io/Folders.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"
#include "eng/test/Harness.h"
#include "eng/ui/Button.h"
#include "eng/ui/Canvas.h"
#include "foundation/data/FileStreamStrategy.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

using korvun::game::MenuSettingsPanel3d;

/// Settings in a folder of their own, so the benchmark never touches the player's.
struct BenchSettingsFolder {
    BenchSettingsFolder()
        : path(std::filesystem::temp_directory_path() / "vesko-bench-settings")
    {
        std::filesystem::create_directories(path);
        eng::SetPersistentFolder(path);
    }
    ~BenchSettingsFolder()
    {
        if (korvun::game::App::areSharedSettingsLoaded())
            dynamic_cast<korvun::engine::FileStreamStrategy&>(*korvun::game::App::sharedSettings().fileStrategy)
                .WaitForBackgroundWrite();
        korvun::game::App::ForgetSharedSettings();
        std::filesystem::remove_all(path);
    }
    std::filesystem::path path;
};

MenuSettingsPanel3d& ShowPanel(eng::Canvas& canvas)
{
    eng::Entity& copy
        = eng::Copy(*eng::Resources::LoadTemplate(MenuSettingsPanel3d::kLayout), &canvas.GetEntity().GetTransform());
    MenuSettingsPanel3d& panel = *copy.Get<MenuSettingsPanel3d>();
    panel.WillShowFirstTime();
    panel.OnWillShow();
    return panel;
}

/// The panel copied from its layout with its 4 tabs and 47 rows built and read from the settings, then
/// removed at the end of the frame.
void BM_BuildTheSettingsPanel(benchmark::State& state)
{
    BenchSettingsFolder folder;
    eng::test::Harness harness;
    auto& canvas = eng::CreateEntity("Canvas").Add<eng::Canvas>();
    for (auto _ : state) {
        MenuSettingsPanel3d& panel = ShowPanel(canvas);
        benchmark::DoNotOptimize(panel.frames.size());
        eng::Engine::Current().Destroy(panel.GetEntity());
        harness.Step();
    }
}
BENCHMARK(BM_BuildTheSettingsPanel)->Unit(benchmark::kMillisecond);

/// A frame of the Keys card (29 rows of three labels), with or without a key capture waiting for a key
/// (every key code asked each frame).
void BM_FrameOfTheKeysCard(benchmark::State& state)
{
    BenchSettingsFolder folder;
    eng::test::Harness harness;
    auto& canvas = eng::CreateEntity("Canvas").Add<eng::Canvas>();
    MenuSettingsPanel3d& panel = ShowPanel(canvas);
    panel.OnTabChange(true, 3, false);
    if (state.range(0) == 1) panel.KeyRowControls("camera_forward")->button->onClick.Invoke();
    for (auto _ : state)
        harness.Step();
    state.counters["capturing"] = panel.keyCodeMap ? 1 : 0;
}
BENCHMARK(BM_FrameOfTheKeysCard)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
