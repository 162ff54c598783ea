#include "foundation/data/CSVText.h"

#include "foundation/core/Log.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace korvun::engine {

namespace {

bool IsRuleCharacter(char c)
{
    return c == '"' || c == ',' || c == '\n' || c == '\r';
}

/// The next character the sheet rules act on (a quote, a comma or a line end character), looked for a word of
/// eight characters at a time: each word is tested for the four at once, so plain text costs a few operations
/// a word, long values and the many short ones of a sheet alike.
class NextRuleCharacter {
public:
    explicit NextRuleCharacter(std::string_view text)
        : m_text(text)
    {
    }

    /// The place of the first rule character at or after `from`; the text's size when there is none.
    size_t From(size_t from) const
    {
        size_t i = from;
        for (; i + sizeof(uint64_t) <= m_text.size(); i += sizeof(uint64_t)) {
            uint64_t word = 0;
            std::memcpy(&word, m_text.data() + i, sizeof word);
            const uint64_t found = RuleBytes(word);
            if (found == 0) continue;
            // The text's first character of the word is its lowest byte on a little-endian machine.
            const int before
                = std::endian::native == std::endian::little ? std::countr_zero(found) : std::countl_zero(found);
            return i + static_cast<size_t>(before) / 8;
        }
        for (; i < m_text.size(); ++i)
            if (IsRuleCharacter(m_text[i])) return i;
        return m_text.size();
    }

private:
    static constexpr uint64_t kLowBits = 0x7F7F7F7F7F7F7F7Full;

    /// The top bit of each byte that is zero, of no other byte: no carry crosses from one byte to the next.
    static constexpr uint64_t ZeroBytes(uint64_t word) { return ~(((word & kLowBits) + kLowBits) | word | kLowBits); }
    static constexpr uint64_t EveryByte(char c) { return 0x0101010101010101ull * static_cast<unsigned char>(c); }
    static constexpr uint64_t RuleBytes(uint64_t word)
    {
        return ZeroBytes(word ^ EveryByte('"')) | ZeroBytes(word ^ EveryByte(',')) | ZeroBytes(word ^ EveryByte('\n'))
            | ZeroBytes(word ^ EveryByte('\r'));
    }

    std::string_view m_text;
};

/// A line feed not followed by a carriage return, a carriage return not followed by a line feed, or the
/// text's last character: so "\r\n" ends at its line feed and "\n\r" at its carriage return.
bool IsLineEnd(std::string_view text, size_t i)
{
    if (i + 1 == text.size()) return true;
    char c = text[i];
    char next = text[i + 1];
    return (c == '\n' && next != '\r') || (c == '\r' && next != '\n');
}

bool IsLineEndChar(char c)
{
    return c == '\n' || c == '\r';
}

/// A quote written as \" inside a value stays text, unless it closes the value: followed by a quote, a comma, a
/// line end or the end of the text. So a cell "C:\dir\" still closes, also as the text's last cell with or
/// without a final line end, and every text the sheet writer makes reads back.
bool IsEscapedQuote(std::string_view text, size_t i)
{
    if (i == 0 || text[i - 1] != '\\') return false;
    if (i + 1 == text.size()) return false;
    const char next = text[i + 1];
    return next != '"' && next != ',' && next != '\n' && next != '\r';
}

std::string Unquote(std::string_view span, int quote_marks)
{
    size_t first = span.find('"');
    size_t last = span.rfind('"');
    std::string_view inner = span.substr(first + 1, last - first - 1);
    if (quote_marks < 3) return std::string(inner);
    std::string value;
    value.reserve(inner.size());
    for (size_t i = 0; i < inner.size(); ++i) {
        value.push_back(inner[i]);
        if (inner[i] == '"' && i + 1 < inner.size() && inner[i + 1] == '"') ++i;
    }
    return value;
}

std::string Describe(std::string_view span)
{
    constexpr size_t SHOWN = 40;
    std::string shown(span.substr(0, SHOWN));
    if (span.size() > SHOWN) shown += "...";
    return shown;
}

} // namespace

int CSVText::CountValuesOnFirstLine(std::string_view text)
{
    int values = 1;
    bool quoted = false;
    NextRuleCharacter next(text);
    for (size_t i = next.From(0); i < text.size(); i = next.From(i + 1)) {
        char c = text[i];
        if (c == '"' && !IsEscapedQuote(text, i))
            quoted = !quoted;
        else if (!quoted && c == ',')
            ++values;
        else if (!quoted && IsLineEndChar(c) && IsLineEnd(text, i))
            break;
    }
    return values;
}

std::string CSVText::ReplaceEscapedLineBreaks(std::string_view text)
{
    std::string replaced;
    replaced.reserve(text.size());
    // The pair cannot overlap itself, so replacing each leftmost one in turn is the character by character rule.
    size_t start = 0;
    for (size_t at = text.find("\\n"); at != std::string_view::npos; at = text.find("\\n", start)) {
        replaced.append(text.substr(start, at - start));
        replaced.push_back('\n');
        start = at + 2;
    }
    replaced.append(text.substr(start));
    return replaced;
}

CSVParseOutcome CSVText::ParseCSVString(std::string_view text, int begin_row_index, int num_rows)
{
    CSVParseOutcome outcome;
    if (text.empty()) {
        Log::Warning("CSV string is empty");
        return outcome;
    }
    const int width = CountValuesOnFirstLine(text);
    outcome.rows.emplace_back(static_cast<size_t>(width));

    bool quoted = false;
    int lines_passed = 0;
    int quote_marks = 0;
    int values_in_row = 0;
    int rows_completed = 0;
    size_t value_start = 0;
    size_t row_start = 0;

    // Names the line of the text (counted from 1, as an editor shows it) where the rules broke.
    auto malformed = [&](size_t at, std::string why) {
        int line = 1;
        const NextRuleCharacter rules(text);
        for (size_t k = rules.From(0); k < at && k < text.size(); k = rules.From(k + 1))
            if (text[k] == '\n' || (text[k] == '\r' && (k + 1 >= text.size() || text[k + 1] != '\n'))) ++line;
        outcome.malformed = "Malformed CSV text on line " + std::to_string(line) + ": " + std::move(why);
        return outcome;
    };

    NextRuleCharacter next(text);
    for (size_t i = 0; i < text.size(); ++i) {
        // A character that is no rule character and not the text's last changes nothing, in skipped lines too.
        if (!IsRuleCharacter(text[i]) && i + 1 < text.size()) i = std::min(next.From(i), text.size() - 1);
        const char c = text[i];
        const bool last = i + 1 == text.size();
        const bool line_end = IsLineEnd(text, i);

        if (lines_passed < begin_row_index) {
            if (c == '"') quoted = !quoted;
            if (!quoted && (IsLineEndChar(c) && line_end)) {
                ++lines_passed;
                value_start = row_start = i + 1;
            }
            continue;
        }

        if (c == '"' && !IsEscapedQuote(text, i)) {
            quoted = !quoted;
            ++quote_marks;
        }
        if (last && quoted) return malformed(i, "a quoted value is not closed before the end of the text");

        const bool is_separator = !quoted && (c == ',' || (IsLineEndChar(c) && line_end));
        const bool ends_row = (!quoted && IsLineEndChar(c) && line_end) || last;

        // A comma as the very last character still leaves an empty value after it, which has no quotes.
        const int values_ending = (last && c == ',' && !quoted) ? 2 : ((is_separator || last) ? 1 : 0);
        for (int v = 0; v < values_ending; ++v) {
            size_t span_end = (v == 0 && !is_separator) ? i + 1 : i;
            std::string_view span = v == 0 ? text.substr(value_start, span_end - value_start) : std::string_view {};
            ++values_in_row;
            CSVRow& row = outcome.rows.back();
            if (values_in_row <= width) {
                size_t first = span.find('"');
                if (first == std::string_view::npos || first == span.rfind('"'))
                    return malformed(value_start,
                        "value " + std::to_string(values_in_row) + " is not enclosed in double quotes: '"
                            + Describe(span) + "'");
                row[static_cast<size_t>(values_in_row - 1)] = Unquote(span, quote_marks);
            } else {
                const int row_index = static_cast<int>(outcome.rows.size()) - 1;
                std::string_view line = text.substr(row_start, span_end - row_start);
                Log::Warning("Parsed {0} values on line {3}, when {1} where expected. Line: '{2}'", values_in_row,
                    width, std::string(line), row_index);
                Log::Warning("Issue parsing line {0}! Expected values per row is {1} but got {2}", row_index, width,
                    values_in_row);
            }
            quote_marks = 0;
            value_start = i + 1;
        }

        if (ends_row) {
            const int row_index = static_cast<int>(outcome.rows.size()) - 1;
            if (values_in_row < width)
                Log::Warning("Issue parsing line {0}! Expected values per row is {1} but got {2}", row_index, width,
                    values_in_row);
            ++rows_completed;
            if (num_rows >= 0 && rows_completed >= num_rows) break;
            if (!last && values_in_row > 0) outcome.rows.emplace_back(static_cast<size_t>(width));
            values_in_row = 0;
            row_start = value_start = i + 1;
        }
    }
    return outcome;
}

} // namespace korvun::engine
