#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace korvun::engine::svg_text {

// The pieces of text reading that the SVG readers (zone shapes, drawn paths) share.

/// A decimal number filling the whole text (sign, point and exponent allowed); infinities and NaN are not
/// numbers of a drawing.
std::optional<float> ReadNumber(std::string_view text);
/// The line (from 1) of a document that a character offset falls on; 0 for an unknown offset.
int LineOf(std::string_view document, std::ptrdiff_t offset);
/// An element's name without its namespace prefix ("svg:path" is "path").
std::string_view LocalName(std::string_view name);

} // namespace korvun::engine::svg_text
