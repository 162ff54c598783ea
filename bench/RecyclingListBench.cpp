/*
 * Times whole engine frames while a long list scrolls. The set-up builds a canvas, a scroll rect
 * with its content and one row template, then gives the list a source that gets its cells from
 * that template. Each timed pass sets a new scroll position and steps the engine once.
 */
#include "eng/core/Entity.h"
#include "eng/test/Harness.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/EmptyGraphic.h"
#include "eng/ui/RecyclingScrollList.h"
#include "eng/ui/ScrollRect.h"
#include "eng/ui/UiRect.h"

#include <benchmark/benchmark.h>

namespace {

class BenchRows : public eng::Script, public eng::IRecyclingListSource {
public:
    // Must be set before the list asks for a cell, since GetCellView dereferences it unchecked.
    eng::CellView* row_template = nullptr;
    int32_t GetNumberOfCells(eng::RecyclingScrollList&) override { return 10000; }
    float GetCellViewSize(eng::RecyclingScrollList&, int32_t) override { return 40.0f; }
    eng::CellView* GetCellView(eng::RecyclingScrollList& list, int32_t, int32_t) override
    {
        return list.GetCellView(*row_template);
    }
};

eng::UiRect& Element(const char* name, eng::Transform& parent)
{
    return eng::CreateEntity(name, &parent).Add<eng::UiRect>();
}

/// A 10,000-row list scrolled down one screen (400 units) every frame, wrapping at the end.
void BM_ScrollTenThousandRowsOneScreenAFrame(benchmark::State& state)
{
    eng::test::Harness harness;
    auto& canvas = eng::CreateEntity("Canvas").Add<eng::Canvas>();
    eng::UiRect& view = Element("List", canvas.Rect().GetTransform());
    view.SetSizeDelta({ 300, 400 });
    view.GetEntity().Add<eng::EmptyGraphic>();
    auto& scroll = view.GetEntity().Add<eng::ScrollRect>();
    scroll.horizontal = false;
    scroll.content = Element("Content", view.GetTransform());
    auto& list = view.GetEntity().Add<eng::RecyclingScrollList>();
    eng::UiRect& row = Element("Row", view.GetTransform());
    row.GetEntity().Add<eng::EmptyGraphic>();
    auto& cell = row.GetEntity().Add<eng::CellView>();
    row.GetEntity().SetActive(false);
    auto& rows = eng::CreateEntity("Rows").Add<BenchRows>();
    rows.row_template = &cell;
    list.SetDataSource(&rows);
    harness.Step();
    list.ReloadData();
    float position = 0.0f;
    for (auto _ : state) {
        // Rows are 40 units high, so a 400-unit step moves ten rows, a full view, and no row stays
        // in place between frames. The position returns to 0 when another step would pass the
        // content's end.
        position = position + 400.0f > list.ContentHeight() ? 0.0f : position + 400.0f;
        list.SetScrollPosition(position);
        harness.Step();
    }
    state.counters["live_rows"] = list.ActiveCellCount();
}
BENCHMARK(BM_ScrollTenThousandRowsOneScreenAFrame)->Unit(benchmark::kMicrosecond);

} // namespace
