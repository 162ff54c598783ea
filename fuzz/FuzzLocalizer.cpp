// Localisation sheets: the input stands as the packaged localisation sheet and as a custom scenario's
// override sheet; every text they translate is looked up, filled with arguments as the game fills texts,
// and passed through the test language's pseudo-translation.

#include "fuzz/FuzzSupport.h"

#include "foundation/core/Format.h"
#include "foundation/data/Locale.h"
#include "foundation/data/OverrideLocalizer.h"
#include "foundation/data/SpreadsheetLocalizer.h"
#include "foundation/data/XXXLocalizer.h"

#include "eng/io/Files.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace {

using namespace korvun::engine;

/// A translation as the game uses it: filled with arguments of every kind; a text that cannot be filled
/// falls back to English, so the error is expected, anything else is not.
void Fill(const std::string& text)
{
    const std::array<FormatArg, 6> args { FormatArg(int32_t { -42 }), FormatArg(3.25), FormatArg("name"),
        FormatArg(true), FormatArg(uint64_t { 18446744073709551615ull }), FormatArg(0.5f) };
    try {
        (void)FormatWithArgs(text, args);
    } catch (const FormatError&) {
    }
    XXXLocalizer pseudo;
    (void)pseudo.Localize(text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const vesko_fuzz::Environment& environment = vesko_fuzz::Environment::Get();
    const auto bytes = vesko_fuzz::Bytes(data, size);

    static const std::filesystem::path packaged = [&] {
        std::filesystem::create_directories(environment.Packaged() / "generated");
        return environment.Packaged() / "generated" / "Localisation - strings.csv";
    }();
    if (eng::WriteFileBytes(packaged, bytes).HasError()) vesko_fuzz::Broken("cannot write the sheet");
    SpreadsheetLocalizer sheet("Localisation.xlsx$strings", Locale::DE());
    for (const NormalizedString* key : sheet.Keys()) {
        if (!sheet.Contains(*key)) vesko_fuzz::Broken("a listed source text is not found");
        if (const std::optional<std::string> translation = sheet.Localize(key->stringValue)) Fill(*translation);
        Fill(key->stringValue);
    }

    const std::filesystem::path custom = environment.Persistent() / "Scenario - fr.csv";
    if (eng::WriteFileBytes(custom, bytes).HasError()) vesko_fuzz::Broken("cannot write the override sheet");
    OverrideLocalizer overrides("scenarios/Scenario.xlsx$fr", "fr");
    for (const auto& [original, replacement] : overrides.strings) {
        if (const std::optional<std::string> translation = overrides.Localize(original)) Fill(*translation);
        Fill(replacement);
    }
    return 0;
}
