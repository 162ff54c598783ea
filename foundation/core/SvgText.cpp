/*
 * Small parsing helpers that work on views of the caller's text and report bad input through their
 * return value, without throwing.
 */
#include "foundation/core/SvgText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace korvun::engine::svg_text {

std::optional<float> ReadNumber(std::string_view text)
{
    // from_chars accepts no leading plus, so one is removed here; "++5" is still refused below.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
    float value = 0.0f;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::general);
    // The stop test refuses trailing text such as "12px", and isfinite refuses the "inf" and "nan"
    // that from_chars accepts.
    if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

int LineOf(std::string_view document, std::ptrdiff_t offset)
{
    if (offset < 0) return 0;
    const size_t end = std::min(static_cast<size_t>(offset), document.size());
    return 1
        + static_cast<int>(std::count(document.begin(), document.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
}

std::string_view LocalName(std::string_view name)
{
    const size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

} // namespace korvun::engine::svg_text
