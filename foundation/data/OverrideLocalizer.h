#pragma once

#include "foundation/core/Language.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace korvun::engine {

/// A custom scenario's own translations: a sheet in the persistent data folder whose column "original" holds
/// the exact texts to replace and one column per language ident ("de", "fr") their replacements.
class OverrideLocalizer : public ILocalizer {
public:
    /// `sheet` is "<path>$<language ident>"; the file read is
    /// "<persistent data folder>/<file name of the path without extension> - <language ident>.csv".
    OverrideLocalizer(std::string_view sheet, std::string_view languageIdent);

    /// The replacement of exactly this text; none when unknown or when its cell is empty.
    std::optional<std::string> Localize(const std::string& englishString) override;

    std::map<std::string, std::string, std::less<>> strings;
};

} // namespace korvun::engine
