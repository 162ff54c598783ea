#include "eng/text/LineBreaker.h"

namespace eng {

namespace {

/// Absorbs float rounding, so a word exactly as wide as the line still fits.
constexpr float FIT_TOLERANCE = 0.001f;

bool IsBreakSpace(char32_t c)
{
    return c == U' ';
}

} // namespace

float SpanWidth(const ShapedParagraph& paragraph, LineSpan span, float pixels_per_em)
{
    float width = 0.0f;
    for (int32_t i = span.begin; i < span.end; ++i)
        width += paragraph.advances[static_cast<size_t>(i)];
    return width * pixels_per_em;
}

std::vector<LineSpan> BreakLines(const ShapedParagraph& paragraph, float pixels_per_em, std::optional<float> max_width)
{
    const auto count = static_cast<int32_t>(paragraph.chars.size());
    if (!max_width || count == 0) return { { 0, count } };
    const float limit = *max_width + FIT_TOLERANCE;
    const auto width_of = [&](int32_t i) { return paragraph.advances[static_cast<size_t>(i)] * pixels_per_em; };
    const auto is_space = [&](int32_t i) { return IsBreakSpace(paragraph.chars[static_cast<size_t>(i)]); };

    std::vector<LineSpan> lines;
    int32_t line_begin = 0;
    while (line_begin < count) {
        int32_t line_end = line_begin; // end of the last word taken
        float line_width = 0.0f;
        int32_t position = line_begin;
        int32_t next_line_begin = count;
        while (position < count) {
            int32_t word_begin = position;
            float gap = 0.0f;
            while (word_begin < count && is_space(word_begin))
                gap += width_of(word_begin++);
            if (word_begin == count) {
                line_end = count; // spaces that end the paragraph
                break;
            }
            int32_t word_end = word_begin;
            float word = 0.0f;
            while (word_end < count && !is_space(word_end))
                word += width_of(word_end++);

            if (line_width + gap + word <= limit) {
                line_width += gap + word;
                line_end = word_end;
                position = word_end;
                continue;
            }
            if (line_end > line_begin) {
                // The word opens the next line; the spaces before it vanish at the break.
                next_line_begin = word_begin;
                break;
            }
            // The word alone is too wide: cut it after the last whole cluster that fits, keeping at least one.
            int32_t cut = line_begin;
            float taken = 0.0f;
            while (cut < word_end) {
                int32_t cluster_end = cut + 1;
                float cluster = width_of(cut);
                while (cluster_end < word_end && paragraph.cluster_starts[static_cast<size_t>(cluster_end)] == 0)
                    cluster += width_of(cluster_end++);
                if (cut > line_begin && taken + cluster > limit) break;
                taken += cluster;
                cut = cluster_end;
            }
            line_end = cut;
            next_line_begin = cut;
            while (next_line_begin < count && is_space(next_line_begin))
                ++next_line_begin;
            break;
        }
        lines.push_back({ line_begin, line_end });
        line_begin = next_line_begin;
    }
    return lines;
}

} // namespace eng
