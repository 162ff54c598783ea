#pragma once

#include "eng/core/ComponentType.h"
#include "eng/ui/Graphic.h"

#include <vector>

namespace korvun::engine {

/// A row of vertical bars drawn from an array of numbers as one mesh, coloured by value (a frame-rate graph).
class SimpleBars final : public eng::Graphic {
    ENG_SCRIPT(SimpleBars, 0)

public:
    /// Values at or below this are low, at or below kMediumAt medium, above it high.
    static constexpr float kLowAt = 30.0f;
    static constexpr float kMediumAt = 55.0f;

    const std::vector<float>& numbers() const { return m_numbers; }
    /// Replaces the values; the mesh is rebuilt before the next draw.
    void SetNumbers(std::vector<float> values);
    /// The colour a bar of that value is drawn in.
    eng::Color ColorOf(float value) const;

    void Reflect(eng::Fields& fields) override;

    float baseline = 60.0f;
    eng::Color barColorHigh { 0, 1, 0, 1 };
    eng::Color barColorMed { 1, 1, 0, 1 };
    eng::Color barColorLow { 1, 0, 0, 1 };
    float min = 1.0f; ///< The value of a bar of no height.
    float max = 65.0f; ///< The value of a bar as high as the rectangle.

protected:
    void BuildMesh(eng::Mesh& mesh) override;

private:
    std::vector<float> m_numbers { 60, 58, 61, 45, 59, 30, 60, 62, 57, 60 };
};

} // namespace korvun::engine
