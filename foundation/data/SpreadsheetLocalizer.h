#pragma once

#include "foundation/core/Language.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace korvun::engine {

/// The dictionary key of a source text: tabs, line feeds and carriage returns do not count, so a text
/// re-wrapped in the spreadsheet still finds its translation. Everything else, spaces included, counts.
class NormalizedString {
public:
    explicit NormalizedString(std::string value)
        : stringValue(std::move(value))
    {
    }

    /// The raw text without tabs, line feeds and carriage returns; computed once.
    const std::string& Normalized() const;
    /// True when the other key's normalised text is this key's normalised text.
    bool Equals(const NormalizedString& other) const { return Normalized() == other.Normalized(); }
    /// True when a plain text is exactly this key's normalised text.
    bool Equals(std::string_view other) const { return Normalized() == other; }
    bool operator==(const NormalizedString& other) const { return Equals(other); }
    size_t GetHashCode() const { return std::hash<std::string> {}(Normalized()); }
    std::string ToString() const { return Normalized(); }

    std::string stringValue;

private:
    mutable std::optional<std::string> normalizedCache;
};

struct NormalizedStringHash {
    size_t operator()(const NormalizedString& key) const { return key.GetHashCode(); }
};

/// Translations from the localisation sheet that ships with the game: the "Source Text" column holds the
/// English texts, each language's own column their translations. Loaded once when built.
class SpreadsheetLocalizer : public ILocalizer {
public:
    /// Reads the sheet's column for the language; English reads nothing, as it needs no translations.
    SpreadsheetLocalizer(std::string_view sheet, const Language& language);

    /// The sheet's translation; none for an unknown text and for a row not translated yet (empty cell).
    std::optional<std::string> Localize(const std::string& englishString) override;

    bool Contains(const NormalizedString& key) const { return m_index.contains(key); }
    /// The source texts in sheet order (a repeated source keeps its first place).
    std::vector<const NormalizedString*> Keys() const;
    size_t Count() const { return strings.size(); }

    /// Source text and translation, in sheet order.
    std::vector<std::pair<NormalizedString, std::string>> strings;

private:
    std::unordered_map<NormalizedString, size_t, NormalizedStringHash> m_index; ///< Into strings.
};

} // namespace korvun::engine
