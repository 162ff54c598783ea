#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <string>
#include <vector>

namespace korvun::ui {

class Line;
class LineGraphLegend;
class SimpleLines;
class SimpleLinesAxis;
class SimpleLinesFill;

/// A list of chart series shown in one rectangle by three graphics (fills, axis, lines, in that order) and an
/// optional legend. The series belong to the graph's owner; the graph redraws them every frame.
class LineGraph final : public eng::Script {
    ENG_SCRIPT(LineGraph, 0)

public:
    const std::vector<Line*>& lines() const { return _lines; }
    /// Replaces the list (the owner keeps the series alive) and redraws.
    void SetLines(std::vector<Line*> series);
    /// Hands the list to the fill, the axis and the line graphics, in that order.
    void Draw();
    void Add(Line& series);
    /// The first series of that name; none with a warning.
    Line* GetLine(const std::string& name) const;
    void UpdateLine(const std::string& name, const std::vector<eng::Vector2>& sequence);
    void UpdateLine(const std::string& name, eng::Vector2 point);
    void RemoveLine(const std::string& name);
    /// Keeps that series alone; the next frame redraws.
    void RemoveAllExcept(const Line* series);
    /// Each series' last point raised by the one before it, so the last points hold running sums.
    void StackLastPoint();
    /// Each series raised point by point by the one before it (after that one was raised itself).
    void StackAllPoints();
    void StackFill(bool stack);
    void FillDirection(float direction);

    void Reflect(eng::Fields& fields) override;

    eng::Handle<LineGraphLegend> legend;
    eng::Handle<SimpleLines> lineGraphic; ///< Required.
    eng::Handle<SimpleLinesFill> fillGraphic; ///< Required.
    eng::Handle<SimpleLinesAxis> axisGraphic; ///< Required.

protected:
    void OnFrame() override { Draw(); }

private:
    Line* Find(const std::string& name) const;

    std::vector<Line*> _lines;
};

} // namespace korvun::ui
