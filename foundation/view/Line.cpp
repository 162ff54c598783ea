/*
 * Stores one chart series as heights scaled into its value range, and thins, stacks and saves
 * them. The AddPoints overloads go through AddPoint, which scales with min and max as they are at
 * that moment, so a later change of max must go through RescaleLine to fit the old points.
 * AverageLine and SampleLine each keep a walk index between calls, which spreads successive merges
 * over the history.
 */
#include "foundation/view/Line.h"

#include "foundation/core/Log.h"
#include "foundation/data/Context.h"

#include <string>
#include <utility>

namespace korvun::ui {

using korvun::engine::Log;

Line::Line(float minValue, float maxValue, float lineThickness, eng::Color line, eng::Color fillWith, std::string tag,
    int32_t axis)
    : ident(std::move(tag))
    , thickness(lineThickness)
    , fill(true)
    , lineColor(line)
    , fillColor(fillWith)
    , min(minValue)
    , max(maxValue)
    , axisIndex(axis)
{
}

Line::Line(
    float minValue, float maxValue, float lineThickness, eng::Color line, std::string tag, int32_t axis, bool filled)
    : ident(std::move(tag))
    , thickness(lineThickness)
    , fill(filled)
    , lineColor(line)
    , fillColor(line)
    , min(minValue)
    , max(maxValue)
    , axisIndex(axis)
{
}

// In a range of 0 to 200 a value of 50 is stored as 0.25. Nothing is clamped, so 300 gives 1.5;
// max must differ from min.
void Line::AddPoint(float x, float y)
{
    points.push_back({ x, (y - min) / (max - min) });
}

void Line::AddPoints(const std::vector<eng::Vector2>& sequence)
{
    for (const eng::Vector2 point : sequence)
        AddPoint(point.x, point.y);
}

void Line::AddPoints(const std::vector<float>& values)
{
    for (size_t i = 0; i < values.size(); ++i)
        AddPoint(static_cast<float>(i), values[i]);
}

void Line::AddPoints(const std::vector<int32_t>& values)
{
    for (size_t i = 0; i < values.size(); ++i)
        AddPoint(static_cast<float>(i), static_cast<float>(values[i]));
}

void Line::Clear()
{
    points.clear();
    averageIndex = 0;
    sampleIndex = 1;
}

void Line::RescaleLine(float newMax)
{
    // Needs the old max, so it comes before the assignment: going from 100 to 200 turns a stored
    // 0.5 (value 50) into 0.25.
    const float factor = max / newMax;
    for (eng::Vector2& point : points)
        point.y *= factor;
    max = newMax;
}

void Line::AverageLine()
{
    while (points.size() > static_cast<size_t>(maxPoints)) {
        const int32_t i = averageIndex;
        // Too close to the end for a run of three: the excess waits for more points.
        if (i < 0 || static_cast<size_t>(i) + 2 >= points.size()) return;
        const size_t at = static_cast<size_t>(i);
        // The merged point keeps the x of the first of the three. Each merge drops two points, so
        // 101 points with a limit of 100 become 99.
        points[at].y = (points[at].y + points[at + 1].y + points[at + 2].y) / 3.0f;
        points.erase(
            points.begin() + static_cast<std::ptrdiff_t>(at) + 1, points.begin() + static_cast<std::ptrdiff_t>(at) + 3);
        averageIndex = i < maxPoints ? i + 1 : 0;
    }
}

void Line::SampleLine()
{
    while (points.size() > static_cast<size_t>(maxPoints)) {
        const int32_t i = sampleIndex;
        if (i >= 0 && static_cast<size_t>(i) < points.size()) {
            const size_t at = static_cast<size_t>(i);
            // From index 1, points 0 and 1 become their midpoint and the index moves to 3. As the
            // erase shifts the rest down, the next fold takes the original points 3 and 4, and
            // point 2 passes unchanged.
            if (at > 0) points[at - 1] = (points[at - 1] + points[at]) * 0.5f;
            points.erase(points.begin() + static_cast<std::ptrdiff_t>(at));
        }
        sampleIndex = i + 2;
        if (static_cast<int64_t>(points.size()) < sampleIndex) sampleIndex = 1;
    }
}

void Line::StackLines(const Line& other)
{
    if (points.empty() || other.points.empty()) {
        Log::Warning("StackPoints failed, Line {0} has no points!", ident);
        return;
    }
    for (size_t i = 0; i < points.size(); ++i) {
        if (i >= other.points.size()) {
            Log::Warning("Exiting StackPoints, line {0} does not have the same number of points as line {1}", ident,
                other.ident);
            return;
        }
        points[i] = points[i] + other.points[i];
    }
}

// Last heights of 1, 2 and 3 become 1, 3 and 6, since each series is raised before it is added to
// the next. A null or empty series breaks the chain, and the sum starts afresh after it.
void StackLastPoints(const std::vector<Line*>& series)
{
    for (size_t i = 0; i + 1 < series.size(); ++i) {
        const Line* below = series[i];
        Line* above = series[i + 1];
        if (below == nullptr || above == nullptr || below->points.empty() || above->points.empty()) continue;
        above->points.back().y += below->points.back().y;
    }
}

// Saving and loading run the same calls, so their order is the record's layout.
void Line::Serialize(korvun::engine::Context& context, korvun::engine::Phase phase)
{
    int32_t count = static_cast<int32_t>(points.size());
    context.Serialize(count);
    if (phase == korvun::engine::Phase::Loading) {
        // A damaged count must fail the load, not reserve memory for points the record cannot hold.
        const int64_t room = context.Stream().Remaining() / static_cast<int64_t>(2 * sizeof(float));
        // A point takes 8 bytes, so 80 remaining bytes allow at most 10 points.
        if (count < 0 || count > room)
            throw korvun::engine::DataFormatError("The chart series announces " + std::to_string(count)
                + " point(s), which the remaining record cannot hold");
        points.assign(static_cast<size_t>(count), eng::Vector2 { 0, 0 });
    }
    for (eng::Vector2& point : points)
        context.Serialize(point);
    context.Serialize(min);
    context.Serialize(max);
    context.Serialize(averageIndex);
    context.Serialize(sampleIndex);
    context.Serialize(ident);
    context.Serialize(thickness);
    context.Serialize(fill);
    context.Serialize(lineColor);
    context.Serialize(fillColor);
    context.Serialize(maxPoints);
}

} // namespace korvun::ui
