#pragma once

#include "eng/core/Fields.h"

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

namespace korvun::engine {

/// One declared value of an enumeration with the name it is saved and shown under.
template <typename E> struct EnumEntry {
    E value;
    std::string_view name;
};

namespace enum_detail {

template <typename E>
concept HasEnumEntries = requires(E e)
{
    {
        EnumEntries(e)
        } -> std::convertible_to<std::span<const EnumEntry<E>>>;
};

constexpr char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr bool NamesEqual(std::string_view a, std::string_view b, bool ignore_case)
{
    if (!ignore_case) return a == b;
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

} // namespace enum_detail

/// An enumeration whose values have names: declared with the engine's ENG_ENUM (preferred, since scene
/// files, JSON and the inspector read the same names), or by a function found by argument-dependent lookup,
///     constexpr std::span<const EnumEntry<GameSpeed>> EnumEntries(GameSpeed);
/// listing every declared value once, in declaration order. Saves store values by these names and random
/// draws choose among these values, so the list must depend on nothing but the declaration.
template <typename E>
concept NamedEnum = std::is_enum_v<E> &&(enum_detail::HasEnumEntries<E> || eng::fields_detail::HasEnumInfo<E>);

/// The declared values with their names, in declaration order.
template <NamedEnum E> std::vector<EnumEntry<E>> EnumEntriesOf()
{
    if constexpr (enum_detail::HasEnumEntries<E>) {
        const std::span<const EnumEntry<E>> entries = EnumEntries(E {});
        return { entries.begin(), entries.end() };
    } else {
        using Underlying = std::underlying_type_t<E>;
        std::vector<EnumEntry<E>> entries;
        for (const eng::EnumValueName& v : EngEnumInfo(eng::EnumTag<E> {}).values)
            entries.push_back({ static_cast<E>(static_cast<Underlying>(v.value)), v.name });
        return entries;
    }
}

/// The name of a declared value (the first one declared with it); empty for a value that has none.
template <NamedEnum E> std::string_view EnumName(E value)
{
    if constexpr (enum_detail::HasEnumEntries<E>) {
        for (const EnumEntry<E>& entry : EnumEntries(E {}))
            if (entry.value == value) return entry.name;
        return {};
    } else {
        const auto name = EngEnumInfo(eng::EnumTag<E> {})
                              .NameOf(static_cast<int64_t>(static_cast<std::underlying_type_t<E>>(value)));
        return name ? *name : std::string_view {};
    }
}

/// The value declared under a name; ASCII case is ignored when asked.
template <NamedEnum E> std::optional<E> EnumValueOf(std::string_view name, bool ignore_case)
{
    for (const EnumEntry<E>& entry : EnumEntriesOf<E>())
        if (enum_detail::NamesEqual(entry.name, name, ignore_case)) return entry.value;
    return std::nullopt;
}

/// The declared values in ascending order of their values read as unsigned numbers (duplicates kept), the
/// order in which a random draw indexes them.
template <NamedEnum E> std::vector<E> EnumValuesByUnsignedValue()
{
    std::vector<E> values;
    for (const EnumEntry<E>& entry : EnumEntriesOf<E>())
        values.push_back(entry.value);
    using Unsigned = std::make_unsigned_t<std::underlying_type_t<E>>;
    std::stable_sort(values.begin(), values.end(), [](E a, E b) {
        return static_cast<Unsigned>(static_cast<std::underlying_type_t<E>>(a))
            < static_cast<Unsigned>(static_cast<std::underlying_type_t<E>>(b));
    });
    return values;
}

} // namespace korvun::engine
