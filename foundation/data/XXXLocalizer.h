#pragma once

#include "foundation/core/Language.h"

#include <optional>
#include <string>
#include <string_view>

namespace korvun::engine {

/// The pseudo-translation of the test language: every run of literal text becomes " ANN " while the
/// placeholders stay, so untranslated or hard-coded texts stand out on screen and symbols and arguments
/// still fill.
class XXXLocalizer : public ILocalizer {
public:
    XXXLocalizer() = default;
    explicit XXXLocalizer(const Language&) { }

    std::optional<std::string> Localize(const std::string& englishString) override;

    /// The original with the first occurrence of `occurrence` replaced; unchanged when there is none.
    static std::string ReplaceFirstOccurrence(
        std::string_view original, std::string_view occurrence, std::string_view replacement);
};

} // namespace korvun::engine
