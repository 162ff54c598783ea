#pragma once

#include "eng/core/Math.h"

#include <string>
#include <vector>

namespace korvun::mapgen {

/// Text of a number as short as it can be while reading back to the same float.
std::string ShortestText(float value);

/// A zone shape file: one polygon per zone, named by its ident, in SVG user units (the canvas's top left
/// is the origin and y points down; the world's origin is the canvas centre).
std::string ZoneShapesSvg(
    const std::vector<std::string>& idents, const std::vector<std::vector<eng::Vector2>>& outlines, eng::Vector2 world);

} // namespace korvun::mapgen
