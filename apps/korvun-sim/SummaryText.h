#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace korvun::sim {

/// Appends a number as the JSON library's text of a floating-point value writes it (its shortest digits that
/// read back, "0.0" for a zero, "null" for what is not finite), so that a text written by hand reads as the
/// library's own: a summary's long series are written without building a tree of thousands of values.
void AppendJsonNumber(std::string& text, double value);

/// Appends a series' numbers as `AppendJsonNumber` writes each, copying the text of a value the same, bit for bit,
/// as the one before it: a statistic holds its value for many turns running, and a number's digits that are not
/// whole cost the library's conversion some 700 instructions.
class JsonNumberSeries {
public:
    void Append(std::string& text, double value);

private:
    std::optional<uint64_t> m_lastBits;
    std::string m_lastText;
};

/// Appends a whole number as the JSON library's text of an integer writes it.
void AppendJsonInteger(std::string& text, int64_t value);

/// Appends a text as the JSON library's dump of it writes it: quoted, with what needs it escaped.
void AppendJsonText(std::string& text, std::string_view value);

/// A member whose value is a JSON text written already.
using WrittenMember = std::pair<std::string_view, std::string_view>;

/// The object's compact text, as its own dump writes it, except that each member named among `written` takes
/// that text for its value in its own place.
std::string JsonTextWith(const nlohmann::ordered_json& object, std::span<const WrittenMember> written);

} // namespace korvun::sim
