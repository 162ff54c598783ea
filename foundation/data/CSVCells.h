#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvun::engine {

/// How a data sheet's cell texts turn into values. Sheets are exported with British English number rules in
/// every language: "." before the decimals and "," between digit groups, so none of this follows a locale.
class CSVCells {
public:
    /// A whole number of sheet form: an optional leading sign, then digits with "," group separators
    /// ("1,000"). No spaces.
    static bool ParseInt(std::string_view text, int32_t& value);
    /// A whole number as list parts are read: spaces around and a sign allowed, no group separators.
    static bool ParseIntPart(std::string_view text, int32_t& value);
    /// A decimal number: spaces around, optional sign, "," group separators before the decimal point,
    /// optional decimals and exponent.
    static bool ParseNumber(std::string_view text, float& value);
    /// A sheet float: "infinity" or "-infinity" in any case, a percentage ("12.5%" is 0.125), or a decimal number.
    static bool ParseFloat(std::string_view text, float& value);
    static bool IsPercentage(std::string_view text) { return !text.empty() && text.back() == '%'; }
    /// The switch words designers use for flags ("true", "on", "yes", "1", "off", "-1" and the like).
    static bool ParseBool(std::string_view text, bool& value);

    /// Splits a list cell at every "," and " ", dropping empty parts.
    static std::vector<std::string> Split(std::string_view text);

    /// ASCII lower case; sheet keywords are ASCII.
    static std::string Lower(std::string_view text);
    static bool EqualsIgnoreCase(std::string_view a, std::string_view b);
};

} // namespace korvun::engine
