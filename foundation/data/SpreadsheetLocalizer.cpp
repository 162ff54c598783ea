/*
 * Loads one language's column of a translation sheet when built and answers lookups from memory. A
 * hash map leads from each normalised source text to its position in the sheet-ordered vector, so
 * the two must grow together.
 */
#include "foundation/data/SpreadsheetLocalizer.h"

#include "foundation/core/Log.h"
#include "foundation/data/CSVContainer.h"
#include "foundation/data/Locale.h"

namespace korvun::engine {

const std::string& NormalizedString::Normalized() const
{
    // The cache is filled on first use and not rebuilt, so stringValue must not change after that.
    if (!normalizedCache) {
        std::string normalized;
        normalized.reserve(stringValue.size());
        for (char c : stringValue)
            if (c != '\t' && c != '\n' && c != '\r') normalized.push_back(c);
        normalizedCache = std::move(normalized);
    }
    return *normalizedCache;
}

SpreadsheetLocalizer::SpreadsheetLocalizer(std::string_view sheet, const Language& language)
{
    // Compares addresses, so only the Locale::EN() object itself skips the sheet.
    if (&language == &Locale::EN()) return;
    std::optional<CSVContainer> csv = CSVContainer::CreateFromAsset(sheet, true, 0);
    if (!csv) {
        Log::Error("Could not load localization sheet '{0}'.", sheet);
        return;
    }
    // A language without a column of its own reads the first column, with the reader's warning.
    const int source_column = csv->GetColumnIndex(Locale::EN().column);
    const int language_column = csv->GetColumnIndex(language.column);
    for (int row = 0; row < csv->Count(); ++row) {
        NormalizedString key(csv->GetValue(row, source_column));
        std::string translation = csv->GetValue(row, language_column);
        auto found = m_index.find(key);
        if (found != m_index.end()) {
            // A repeated key replaces the translation but keeps the position: rows A, B, A leave
            // two entries, A first with the third row's text.
            strings[found->second].second = std::move(translation);
            continue;
        }
        // The size before the append is the new entry's position, and the key is copied here
        // before the next line moves it.
        m_index.emplace(key, strings.size());
        strings.emplace_back(std::move(key), std::move(translation));
    }
}

std::optional<std::string> SpreadsheetLocalizer::Localize(const std::string& englishString)
{
    auto found = m_index.find(NormalizedString(englishString));
    if (found == m_index.end()) return std::nullopt;
    const std::string& translation = strings[found->second].second;
    // An empty cell means the row is not translated yet, and the English stays.
    if (!englishString.empty() && translation.empty()) return std::nullopt;
    return translation;
}

// The pointers lead into strings, so they dangle once it reallocates or the localizer is
// destroyed.
std::vector<const NormalizedString*> SpreadsheetLocalizer::Keys() const
{
    std::vector<const NormalizedString*> keys;
    keys.reserve(strings.size());
    for (const auto& entry : strings)
        keys.push_back(&entry.first);
    return keys;
}

} // namespace korvun::engine
