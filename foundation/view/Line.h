#pragma once

#include "foundation/data/Serializable.h"

#include "eng/core/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace korvun::ui {

/// One series of a line graph: points whose heights are stored normalised into the series' value range
/// (min at 0, max at 1), with the series' name and look. Its owner appends a point per sampled turn, rescales
/// it when a value outgrows the range and saves it inside its own record.
class Line final : public korvun::engine::Serializable {
public:
    /// A filled series with its own fill colour.
    Line(float minValue, float maxValue, float lineThickness, eng::Color line, eng::Color fillWith, std::string tag,
        int32_t axis);
    /// A series filled (when asked) in its line colour.
    Line(float minValue, float maxValue, float lineThickness, eng::Color line, std::string tag, int32_t axis,
        bool filled);

    /// Appends (x, (y - min) / (max - min)) with the range as it stands now.
    void AddPoint(float x, float y);
    void AddPoints(const std::vector<eng::Vector2>& sequence);
    /// Each value at its index as x.
    void AddPoints(const std::vector<float>& values);
    void AddPoints(const std::vector<int32_t>& values);
    /// Empties the series and restarts both down-sampling walks; range, name and look stay.
    void Clear();
    /// Sets a new max and keeps every stored point at its value (exact for a series whose min is 0).
    void RescaleLine(float newMax);
    /// Merges runs of three points into one, walking forward through the history, until at most maxPoints.
    void AverageLine();
    /// Folds pairs of points into their midpoints, walking forward two at a time, until at most maxPoints.
    void SampleLine();
    /// Adds the other series' points index by index (both coordinates), up to the shorter length.
    void StackLines(const Line& other);

    /// Everything but axisIndex, so a loaded series takes its saved name, look and range.
    void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase) override;

    std::vector<eng::Vector2> points;
    std::string ident;
    float thickness = 1.0f;
    bool fill = true;
    eng::Color lineColor;
    eng::Color fillColor;
    int32_t maxPoints = 100;
    float min = 0.0f; ///< The value drawn at the bottom.
    float max = 1.0f; ///< The value drawn at the top.
    int32_t axisIndex = 0; ///< Which axis the owner reads it against; not saved.
    int32_t averageIndex = 0;
    int32_t sampleIndex = 1;
};

/// Raises each series' last point by the one before it in the list, so the last points hold running sums (a
/// stacked graph's newest sample).
void StackLastPoints(const std::vector<Line*>& series);

} // namespace korvun::ui
