#pragma once

#include "eng/core/ComponentType.h"
#include "eng/ui/Graphic.h"

#include <cstdint>

namespace korvun::ui {

/// A line graph's frame and scale: an open frame (bottom, left and right bars), tick marks along the bottom
/// and left edges, or in graph-paper mode grid lines across the whole rectangle, in the graphic's colour.
class SimpleLinesAxis final : public eng::Graphic {
    ENG_SCRIPT(SimpleLinesAxis, 0)

public:
    /// Applies the offset and asks for a rebuild; the line graph calls it every frame.
    void Draw();
    /// Where the mesh sits against the rectangle: one thickness down and left with `offset`, else nowhere.
    eng::Vector2 Shift() const { return m_shift; }

    void Reflect(eng::Fields& fields) override;

    float thickness = 1.0f;
    float xDepth = 2.5f; ///< How far the x ticks hang below the bottom edge.
    float yDepth = 2.5f; ///< How far the y ticks reach left of the left edge.
    int32_t xTicks = 10; ///< Divisions along x: ticks at 1 .. xTicks - 1.
    int32_t yTicks = 10;
    bool xAxis = true;
    bool yAxis = true;
    bool encase = false; ///< The bottom, left and right bars, and a last y line along the top.
    bool graphPaper = false; ///< Ticks become lines across the whole rectangle.
    bool offset = false; ///< Puts the frame just outside the series' area.

protected:
    void BuildMesh(eng::Mesh& mesh) override;

private:
    eng::Vector2 m_shift { 0, 0 };
};

} // namespace korvun::ui
