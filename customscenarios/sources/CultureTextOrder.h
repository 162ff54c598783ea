#pragma once

#include <locale>
#include <string_view>

namespace com::korvunworks::foundation {

/// Orders texts as a reader of the player's language would: by the user locale's collation where it has one;
/// the C locales order by bytes (every capital before every small letter), so there letters compare without
/// regard to (ASCII) case first and the exact text only breaks ties.
class CultureTextOrder {
public:
    explicit CultureTextOrder(const std::locale& culture = UserLocale());

    /// Below, at or above zero as a sorts before, with or after b.
    int Compare(std::string_view a, std::string_view b) const;
    bool operator()(std::string_view a, std::string_view b) const { return Compare(a, b) < 0; }

    /// The player's own locale; the classic one when the environment names none that exists.
    static std::locale UserLocale();

private:
    std::locale m_culture;
    bool m_collated;
};

} // namespace com::korvunworks::foundation
