/*
 * Holds a list of series pointers and hands it to the fill and line graphics on every frame, with
 * the axis drawn between them. The graph neither creates nor deletes series, so the owner must
 * keep each one alive while it is on the list. Updates find a series by name, append to it and
 * pass the same name to the legend. StackLastPoint and StackAllPoints rewrite stored points, while
 * StackFill only sets a flag on the fill graphic.
 */
#include "foundation/view/LineGraph.h"

#include "foundation/core/Log.h"
#include "foundation/view/Line.h"
#include "foundation/view/LineGraphLegend.h"
#include "foundation/view/SimpleLines.h"
#include "foundation/view/SimpleLinesAxis.h"

#include "eng/core/Fields.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace korvun::ui {

using korvun::engine::Log;

void LineGraph::SetLines(std::vector<Line*> series)
{
    _lines = std::move(series);
    Draw();
}

void LineGraph::Draw()
{
    if (SimpleLinesFill* fill = fillGraphic.Get()) fill->Draw(_lines);
    if (SimpleLinesAxis* axis = axisGraphic.Get()) axis->Draw();
    if (SimpleLines* line = lineGraphic.Get()) line->Draw(_lines);
}

// The legend entry is made here; SetLines replaces the list without making any.
void LineGraph::Add(Line& series)
{
    _lines.push_back(&series);
    if (LineGraphLegend* key = legend.Get()) key->Add(series.ident, series.lineColor);
}

Line* LineGraph::Find(const std::string& name) const
{
    // SetLines takes the list unchecked, so null entries are passed over before a name is read.
    const auto found = std::find_if(
        _lines.begin(), _lines.end(), [&](const Line* series) { return series != nullptr && series->ident == name; });
    return found == _lines.end() ? nullptr : *found;
}

Line* LineGraph::GetLine(const std::string& name) const
{
    Line* series = Find(name);
    if (series == nullptr) Log::Warning("Could not find line {0} in line graph!", name);
    return series;
}

void LineGraph::UpdateLine(const std::string& name, const std::vector<eng::Vector2>& sequence)
{
    Line* series = GetLine(name);
    if (series == nullptr) {
        Log::Warning("Cannot locate line {0} in line graph", name);
        return;
    }
    for (const eng::Vector2 point : sequence)
        series->AddPoint(point.x, point.y);
    if (LineGraphLegend* key = legend.Get()) key->UpdateEntry(name, std::numeric_limits<float>::quiet_NaN());
}

void LineGraph::UpdateLine(const std::string& name, eng::Vector2 point)
{
    Line* series = GetLine(name);
    if (series == nullptr) {
        Log::Warning("Cannot locate line {0} in line graph", name);
        return;
    }
    series->AddPoint(point.x, point.y);
    if (LineGraphLegend* key = legend.Get()) key->UpdateEntry(name, point.x);
}

void LineGraph::RemoveLine(const std::string& name)
{
    Line* series = GetLine(name);
    if (series == nullptr) return;
    // The search cannot miss, as GetLine took the pointer from this same list. Only the pointer is
    // erased, not the series.
    _lines.erase(std::find(_lines.begin(), _lines.end(), series));
    Draw();
}

void LineGraph::RemoveAllExcept(const Line* series)
{
    // Walks backwards so that an erase shifts only entries already checked. The test compares i
    // before lowering it, so the body never sees a wrapped unsigned index.
    for (size_t i = _lines.size(); i-- > 0;)
        if (_lines[i] != series) _lines.erase(_lines.begin() + static_cast<std::ptrdiff_t>(i));
}

void LineGraph::StackLastPoint()
{
    StackLastPoints(_lines);
}

// Changes the stored points themselves: heights 1, 2 and 3 at one index become 1, 3 and 6, and a
// second call would make them 1, 4 and 10. Points pair up by index, whatever their x, and a longer
// upper series keeps its extra points unraised.
void LineGraph::StackAllPoints()
{
    if (_lines.size() < 2) return;
    for (size_t i = 0; i + 1 < _lines.size(); ++i) {
        Line* below = _lines[i];
        Line* above = _lines[i + 1];
        if (below == nullptr || above == nullptr || below->points.empty() || above->points.empty()) continue;
        for (size_t j = 0; j < below->points.size(); ++j) {
            if (j >= above->points.size()) {
                Log::Debug(
                    "Line {0} has more points than Line {1}, end StackAllPoints for {1}", above->ident, below->ident);
                break;
            }
            above->points[j].y += below->points[j].y;
        }
    }
}

void LineGraph::StackFill(bool stack)
{
    if (SimpleLinesFill* fill = fillGraphic.Get()) {
        fill->stack = stack;
        fill->SetVerticesDirty();
    }
}

void LineGraph::FillDirection(float direction)
{
    if (SimpleLinesFill* fill = fillGraphic.Get()) fill->SetGradientDirection(direction);
}

void LineGraph::Reflect(eng::Fields& f)
{
    f.Add("legend", legend);
    f.Add("lineGraphic", lineGraphic);
    f.Add("fillGraphic", fillGraphic);
    f.Add("axisGraphic", axisGraphic);
}

} // namespace korvun::ui
