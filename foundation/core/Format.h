#pragma once

#include "foundation/core/EnumEntries.h"

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace korvun::engine {

/// Why a composite format text could not be filled: a placeholder past the argument list, an unmatched
/// brace, or a format specifier the argument does not take (D on a fraction, say). what() is the reason.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class T>
concept FormatCharacter = std::same_as < std::remove_cv_t<T>,
char >
    || std::same_as<std::remove_cv_t<T>,
        char8_t> || std::same_as<std::remove_cv_t<T>, char16_t> || std::same_as<std::remove_cv_t<T>, char32_t> || std::same_as<std::remove_cv_t<T>, wchar_t>;

template <class T>
concept FormatInteger = std::integral<T> && !std::same_as<std::remove_cv_t<T>, bool> && !FormatCharacter<T>;

/// Any type with a text form of its own: `std::string ToString() const`.
template <class T>
concept HasToString = requires(const T& value)
{
    {
        value.ToString()
        } -> std::convertible_to<std::string>;
};

/// One argument of a composite format text. Accepted kinds: bool ("True"/"False"), every integer type,
/// float, double, texts (char pointers, std::string, std::string_view, a single char), enumerations that
/// list their names (written by name), and types with a ToString() member. The argument owns a copy, so
/// loggers may hold it for as long as they format.
class FormatArg {
public:
    enum class Kind { Bool, Signed, Unsigned, Float, Double, Text };

    FormatArg(bool value)
        : m_kind(Kind::Bool)
        , m_signed(value ? 1 : 0)
    {
    }
    template <FormatInteger I> FormatArg(I value)
    {
        if constexpr (std::is_signed_v<I>) {
            m_kind = Kind::Signed;
            m_signed = static_cast<int64_t>(value);
        } else {
            m_kind = Kind::Unsigned;
            m_unsigned = static_cast<uint64_t>(value);
        }
    }
    FormatArg(float value)
        : m_kind(Kind::Float)
        , m_double(static_cast<double>(value))
    {
    }
    FormatArg(double value)
        : m_kind(Kind::Double)
        , m_double(value)
    {
    }
    FormatArg(char value)
        : m_text(1, value)
    {
    }
    FormatArg(const char* value)
        : m_text(value ? value : "")
    {
    }
    FormatArg(std::string value)
        : m_text(std::move(value))
    {
    }
    FormatArg(std::string_view value)
        : m_text(value)
    {
    }
    template <NamedEnum E> FormatArg(E value)
    {
        std::string_view name = EnumName(value);
        if (name.empty()) {
            m_kind = Kind::Signed;
            m_signed = static_cast<int64_t>(static_cast<std::underlying_type_t<E>>(value));
        } else {
            m_text = std::string(name);
        }
    }
    template <class T>
    requires(HasToString<T> && !std::is_convertible_v<const T&, std::string_view>) FormatArg(const T& value)
        : m_text(value.ToString())
    {
    }

    Kind kind() const { return m_kind; }
    bool AsBool() const { return m_signed != 0; }
    int64_t AsSigned() const { return m_signed; }
    uint64_t AsUnsigned() const { return m_unsigned; }
    /// Floats are held widened, exactly; kind() tells which they were.
    double AsDouble() const { return m_double; }
    const std::string& AsText() const { return m_text; }

private:
    // Plain members rather than a variant: every member is always initialised.
    Kind m_kind = Kind::Text;
    int64_t m_signed = 0;
    uint64_t m_unsigned = 0;
    double m_double = 0.0;
    std::string m_text;
};

using FormatArgs = std::span<const FormatArg>;

/// Fills a composite format text: "{n}" inserts argument n in its ordinary text form, "{n,w}" pads it to w
/// characters (right-aligned; a negative w left-aligns), "{n:spec}" formats a number ("F2", "D4", "N0", "P0",
/// "E3", "G", "X", or a custom picture such as "0.000" or "+0;-#"), "{{" and "}}" are literal braces. Numbers
/// are always written with "." as the decimal mark and "," between digit groups, and round half away from
/// zero. Throws FormatError when the text cannot be filled.
std::string FormatWithArgs(std::string_view format, FormatArgs args);

/// Format(format, args...) over any accepted argument kinds; throws FormatError.
template <class... A> std::string Format(std::string_view format, const A&... args)
{
    const std::array<FormatArg, sizeof...(A)> list { FormatArg(args)... };
    return FormatWithArgs(format, list);
}

/// One value written with a format specifier alone ("F2", "N0", "0.00"; empty for the ordinary text form),
/// as a placeholder "{0:spec}" would write it; throws FormatError.
std::string FormatValue(const FormatArg& value, std::string_view specifier);

} // namespace korvun::engine
