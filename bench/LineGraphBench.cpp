#include "foundation/view/Line.h"
#include "foundation/view/LineGraph.h"
#include "foundation/view/SimpleLines.h"
#include "foundation/view/SimpleLinesAxis.h"

#include "eng/core/Entity.h"
#include "eng/render/Mesh.h"
#include "eng/test/Harness.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/UiRect.h"
#include "eng/ui/UiSystem.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

using korvun::ui::Line;

eng::UiRect& Filling(const char* name, eng::Transform& parent)
{
    eng::UiRect& rect = eng::CreateEntity(name, &parent).Add<eng::UiRect>();
    rect.SetAnchors({ 0, 0 }, { 1, 1 });
    rect.SetSizeDelta({ 0, 0 });
    return rect;
}

/// A statistics graph of three series of `points` sampled turns each; every iteration a new turn outgrows the
/// money series' range, the series is rescaled and the graph's three meshes are rebuilt as a frame would.
void BM_LineGraphRedrawnAfterARescale(benchmark::State& state)
{
    const int points = static_cast<int>(state.range(0));
    eng::test::Harness harness;
    auto& canvas = eng::CreateEntity("Canvas").Add<eng::Canvas>();
    eng::UiRect& area = eng::CreateEntity("Graph", &canvas.Rect().GetTransform()).Add<eng::UiRect>();
    area.SetSizeDelta({ 420, 220 });
    auto& graph = area.GetEntity().Add<korvun::ui::LineGraph>();
    auto& fill = Filling("Fill", area.GetTransform()).GetEntity().Add<korvun::ui::SimpleLinesFill>();
    auto& axis = Filling("Axis", area.GetTransform()).GetEntity().Add<korvun::ui::SimpleLinesAxis>();
    auto& lines = Filling("Lines", area.GetTransform()).GetEntity().Add<korvun::ui::SimpleLines>();
    axis.encase = true;
    graph.fillGraphic = fill;
    graph.axisGraphic = axis;
    graph.lineGraphic = lines;
    std::vector<Line> series {
        Line(0, 100, 2.0f, { 1, 0.8f, 0.2f, 1 }, { 1, 0.8f, 0.2f, 0.2f }, "money", 0),
        Line(0, 100, 2.0f, { 0.3f, 0.6f, 1, 1 }, "reputation", 0, false),
        Line(0, 100, 2.0f, { 1, 0.3f, 0.3f, 1 }, { 1, 0.3f, 0.3f, 0.2f }, "soldiers", 0),
    };
    for (int turn = 0; turn < points; ++turn)
        for (size_t s = 0; s < series.size(); ++s)
            series[s].AddPoint(static_cast<float>(turn), 50.0f + 40.0f * std::sin(static_cast<float>(turn + s) * 0.3f));
    for (Line& one : series)
        graph.Add(one);
    harness.Step();
    size_t vertices = 0;
    for (auto _ : state) {
        Line& money = series[0];
        money.RescaleLine(money.max * 1.01f);
        money.points.erase(money.points.begin());
        money.AddPoint(money.points.back().x + 1.0f, money.max);
        graph.Draw();
        vertices = fill.GetMesh()->Vertices().size() + axis.GetMesh()->Vertices().size()
            + lines.GetMesh()->Vertices().size();
        benchmark::DoNotOptimize(vertices);
    }
    state.counters["vertices"] = static_cast<double>(vertices);
}
BENCHMARK(BM_LineGraphRedrawnAfterARescale)->Arg(100)->Arg(300)->Arg(600)->Unit(benchmark::kMicrosecond);

} // namespace
