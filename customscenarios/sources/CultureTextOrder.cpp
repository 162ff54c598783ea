/*
 * Compares texts for sorting by one of two methods. The constructor picks the method once from the
 * locale's name, and Compare then follows that choice on each call.
 */
#include "customscenarios/sources/CultureTextOrder.h"

#include <algorithm>
#include <exception>
#include <string>

namespace com::korvunworks::foundation {

namespace {

bool HasCollation(const std::locale& culture)
{
    const std::string name = culture.name();
    // A locale put together from parts of others has the name "*", so it too gets the case-blind
    // comparison.
    return !(name == "C" || name == "POSIX" || name.starts_with("C.") || name == "*");
}

int CompareIgnoringCase(std::string_view a, std::string_view b)
{
    const auto folded = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        const int ca = folded(static_cast<unsigned char>(a[i]));
        const int cb = folded(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    // Reached only when the texts differ at most in case: "Tank" and "tank" fold alike, then 'T'
    // (84) sorts before 't' (116). Zero therefore means identical texts.
    return a.compare(b);
}

} // namespace

CultureTextOrder::CultureTextOrder(const std::locale& culture)
    : m_culture(culture)
    , m_collated(HasCollation(culture))
{
}

int CultureTextOrder::Compare(std::string_view a, std::string_view b) const
{
    if (!m_collated) return CompareIgnoringCase(a, b);
    const auto& collate = std::use_facet<std::collate<char>>(m_culture);
    return collate.compare(a.data(), a.data() + a.size(), b.data(), b.data() + b.size());
}

std::locale CultureTextOrder::UserLocale()
{
    try {
        return std::locale("");
    } catch (const std::exception&) {
        return std::locale::classic();
    }
}

} // namespace com::korvunworks::foundation
