#pragma once

#include "eng/core/Math.h"

#include <cstddef>
#include <cstdint>

namespace korvun::engine {

/// A whole-numbered point in clipper units.
struct IntPoint3 {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;
    bool operator==(const IntPoint3&) const = default;
};

/// One vertex of a zone's 3D border: a position in clipper units (world units times 10000) and the bisector
/// along which the border band extends. The clipper works on x and y; z and the bisector travel with the
/// vertex through the three hooks below.
struct BorderVertex {
    static constexpr double clipperScaling = 10000.0;

    BorderVertex() = default;
    /// Each value truncated toward zero; no bisector.
    BorderVertex(float x, float y, float z);
    BorderVertex(int32_t x, int32_t y, int32_t z)
        : quantized { x, y, z }
    {
    }
    BorderVertex(IntPoint3 quantized_position, eng::Vector3 band_bisector)
        : quantized(quantized_position)
        , bisector(band_bisector)
    {
    }

    /// World position: quantized / clipperScaling.
    eng::Vector3 position() const;
    int32_t x() const { return quantized.x; }
    int32_t y() const { return quantized.y; }
    void SetX(int32_t value) { quantized.x = value; }
    void SetY(int32_t value) { quantized.y = value; }

    /// Points compare as the clipper sees them: x and y only.
    bool operator==(const BorderVertex& other) const { return x() == other.x() && y() == other.y(); }
    bool operator!=(const BorderVertex& other) const { return !(*this == other); }
    /// The whole value: x, y, z and the bisector.
    bool Equals(const BorderVertex& other) const { return quantized == other.quantized && bisector == other.bisector; }
    size_t GetHashCode() const;

    /// A new crossing of two edges: z becomes the truncated mean of the four end points' z; the bisector stays.
    static void ZFillFunction(const BorderVertex& bot1, const BorderVertex& top1, const BorderVertex& bot2,
        const BorderVertex& top2, BorderVertex& pt);
    /// z and bisector of source onto target; target keeps its x and y.
    static void ZAssignFunction(const BorderVertex& source, BorderVertex& target);
    /// Exchanges z and bisector; x and y stay.
    static void ZSwapFunction(BorderVertex& a, BorderVertex& b);

    IntPoint3 quantized;
    eng::Vector3 bisector;
};

} // namespace korvun::engine
