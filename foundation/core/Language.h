#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace korvun::engine {

/// The device languages the platform reports; None is the value for no particular language, given to the
/// languages that must never be chosen from the device setting.
enum class DeviceLanguage {
    None,
    English,
    German,
    French,
    Spanish,
    Italian,
    Portuguese,
    Japanese,
    Korean,
    ChineseSimplified,
    ChineseTraditional,
    Russian,
    Turkish,
    Dutch,
    Ukrainian,
    Polish,
    Czech,
    Hungarian,
    Thai,
};

/// A formatting culture by its language tag ("en-GB", "ps"). Kept with each language for callers; the
/// game's own number formatting is always en-GB.
struct CultureInfo {
    std::string name;

    /// The culture of that name, or the reason there is none (the name is not a language tag such as "de",
    /// "de-DE" or "zh-Hans").
    static std::optional<CultureInfo> Find(std::string_view name, std::string* reason = nullptr);
};

/// One language the game offers. Languages are compared by identity: each exists once, in the language table.
class Language {
public:
    Language(std::string ident, std::string column, std::string localizedname, std::string englishname,
        std::string apple, std::string google, std::string steam, DeviceLanguage device_language,
        std::string_view culture_name, std::string currencyFormat, char16_t doubleQuoteStart, char16_t doubleQuoteEnd,
        char16_t singleQuoteStart, char16_t singleQuoteEnd, bool prefers_best_fit, bool rightToLeft);
    Language(const Language&) = delete;
    Language& operator=(const Language&) = delete;

    bool operator==(const Language& other) const { return this == &other; }

    const std::string ident;
    const std::string column; ///< Header of this language's column in the localisation sheet.
    const std::string localizedname; ///< The language's own name as the language menu shows it.
    const std::string currencyFormat; ///< "{0}" stands for the formatted amount.
    const char16_t doubleQuoteStart;
    const char16_t doubleQuoteEnd;
    const char16_t singleQuoteStart;
    const char16_t singleQuoteEnd;
    const std::string englishname;
    const std::string apple; ///< Apple store code, also the web clients' "Accept-Language".
    const std::string google; ///< Google Play code.
    const std::string steam; ///< Steam language name.
    const DeviceLanguage deviceLanguage;
    const CultureInfo culture; ///< en-GB when the given culture name was not usable.
    const bool prefers_best_fit; ///< Text components may shrink text to fit.
    const bool rightToLeft;
};

/// One source of translations, keyed by the English text.
class ILocalizer {
public:
    virtual ~ILocalizer() = default;
    /// The translation of the text, or none to leave it as it is.
    virtual std::optional<std::string> Localize(const std::string& defaultString) = 0;
};

/// Leaves every text as it is.
class DefaultLocalizer : public ILocalizer {
public:
    DefaultLocalizer() = default;
    explicit DefaultLocalizer(const Language&) { }
    std::optional<std::string> Localize(const std::string& englishString) override { return englishString; }
};

} // namespace korvun::engine
