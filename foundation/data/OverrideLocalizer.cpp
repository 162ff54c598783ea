/*
 * Loads a translation sheet into a map once, on construction, and answers lookups from that map by
 * exact text.
 */
#include "foundation/data/OverrideLocalizer.h"

#include "foundation/core/Log.h"
#include "foundation/data/CSVContainer.h"

namespace korvun::engine {

OverrideLocalizer::OverrideLocalizer(std::string_view sheet, std::string_view languageIdent)
{
    std::optional<CSVContainer> csv = CSVContainer::CreateFromFile(sheet, true, 0);
    if (!csv) {
        Log::Error("Could not load localization sheet '{0}'.", sheet);
        // The map stays empty after a failed load, so Localize answers none for each text.
        return;
    }
    for (int row = 0; row < csv->Count(); ++row) {
        std::string original = csv->GetValue(row, csv->GetColumnIndex("original"));
        // When a text occurs in two rows, the later row wins.
        strings.insert_or_assign(std::move(original), csv->GetValue(row, csv->GetColumnIndex(languageIdent)));
    }
}

std::optional<std::string> OverrideLocalizer::Localize(const std::string& englishString)
{
    auto found = strings.find(englishString);
    if (found == strings.end()) return std::nullopt;
    // The empty text is exempt: an empty cell found for it is returned as its replacement.
    if (!englishString.empty() && found->second.empty()) return std::nullopt;
    return found->second;
}

} // namespace korvun::engine
