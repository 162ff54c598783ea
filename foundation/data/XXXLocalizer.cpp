#include "foundation/data/XXXLocalizer.h"

namespace korvun::engine {

namespace {
constexpr std::string_view MARKER = " ANN ";
}

std::string XXXLocalizer::ReplaceFirstOccurrence(
    std::string_view original, std::string_view occurrence, std::string_view replacement)
{
    size_t at = original.find(occurrence);
    if (at == std::string_view::npos) return std::string(original);
    std::string result(original.substr(0, at));
    result += replacement;
    result += original.substr(at + occurrence.size());
    return result;
}

std::optional<std::string> XXXLocalizer::Localize(const std::string& englishString)
{
    if (englishString.empty()) return std::string(MARKER);
    // Each literal piece replaces its first occurrence in the text as edited so far, which may lie earlier
    // than the piece itself; the test language only has to make hard-coded texts visible, not be exact.
    std::string result = englishString;
    size_t start = 0;
    bool in_brace = false;
    int braces = 0;
    for (size_t i = 0; i < englishString.size(); ++i) {
        const char c = englishString[i];
        if (c == '{') {
            if (start < englishString.size()) {
                std::string_view piece = std::string_view(englishString).substr(start, i - start);
                if (!piece.empty()) result = ReplaceFirstOccurrence(result, piece, MARKER);
            }
            ++braces;
            in_brace = true;
            start = i;
        }
        if (c == '}' && in_brace) {
            start = i + 1;
            in_brace = false;
        }
    }
    if (braces == 0) return std::string(MARKER);
    size_t last_close = result.rfind('}');
    size_t tail_start = last_close == std::string::npos ? 0 : last_close + 1;
    std::string tail = result.substr(tail_start);
    if (!tail.empty()) return ReplaceFirstOccurrence(result, tail, MARKER);
    return result;
}

} // namespace korvun::engine
