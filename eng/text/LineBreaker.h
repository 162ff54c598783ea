#pragma once

#include "eng/text/ParagraphShaper.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace eng {

/// Code points [begin, end) of a paragraph on one line, logical order.
struct LineSpan {
    int32_t begin = 0;
    int32_t end = 0;

    bool operator==(const LineSpan&) const = default;
};

/// Breaks a paragraph greedily at spaces so each line stays within max_width pixels; without max_width the
/// paragraph is one line. The spaces at a break belong to no line; spaces ending the paragraph stay on its last
/// line. A word is cut between clusters only when it alone is wider than a line. Breaking works on the logical
/// order, so a right-to-left line is reordered for display only after it is chosen.
std::vector<LineSpan> BreakLines(const ShapedParagraph& paragraph, float pixels_per_em, std::optional<float> max_width);

/// Advance width of a span, pixels.
float SpanWidth(const ShapedParagraph& paragraph, LineSpan span, float pixels_per_em);

} // namespace eng
