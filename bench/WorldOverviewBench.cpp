#include "FloodPlainsWorld.h"

#include "game/view/GameView.h"
#include "game/view/MinimapGraphic.h"
#include "game/view/MinimapLayer.h"
#include "game/view/MinimapLayerFeatures.h"
#include "game/view/WorldOverview.h"

#include "eng/core/Entity.h"
#include "eng/render/Mesh.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/UiRect.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using korvun::game::WorldOverview;

/// The desktop world overview over FloodPlains, redrawn in one map mode a turn would reload it in: the mode's
/// colours, icons, legend and supporters, then the zone layer's mesh refilled as the next frame draws it.
void BM_WorldOverviewRedrawnInMode(benchmark::State& state)
{
    eng::test::Harness harness;
    korvun::game::WorldController* world = vesko_bench::LoadFloodPlainsWorld(harness);
    if (world == nullptr) {
        state.SkipWithError("FloodPlains did not load");
        return;
    }
    auto& canvas = eng::CreateEntity("Canvas").Add<eng::Canvas>();
    canvas.GetEntity().Add<eng::UiRect>().SetSizeDelta({ 1280, 720 });
    auto& view = eng::CreateEntity("GameView").Add<korvun::game::GameView>();
    view.worldController = *world;
    eng::Entity& copy
        = eng::Copy(*eng::Resources::LoadTemplate(WorldOverview::kDesktopLayout), &canvas.GetEntity().GetTransform());
    WorldOverview* overview = copy.Get<WorldOverview>();
    if (overview == nullptr || overview->minimap.Get() == nullptr) {
        state.SkipWithError("the world overview's layout did not load");
        return;
    }
    overview->gameView = view;
    overview->ReloadGui();
    const std::string mode = overview->modes[static_cast<size_t>(state.range(0))].stored;
    // The zone layer is the one refilled every frame.
    korvun::game::MinimapLayer* zones = overview->minimap->GetLayerOfType<korvun::ui::Zones>();
    if (zones == nullptr) {
        state.SkipWithError("the minimap has no zone layer");
        return;
    }
    for (auto _ : state) {
        overview->SelectMode(mode);
        zones->Draw();
        benchmark::DoNotOptimize(zones->GetMesh());
    }
    state.SetLabel(mode);
}
BENCHMARK(BM_WorldOverviewRedrawnInMode)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);

} // namespace
