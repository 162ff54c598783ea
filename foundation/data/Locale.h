#pragma once

#include "eng/core/Event.h"
#include "foundation/core/Format.h"
#include "foundation/core/Language.h"

#include <array>
#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvun::engine {

struct VeskoDate;

/// Base of the tag types that classify texts for the extraction tool (Locale::T<Tag>, Locale::Text<Tag>).
class LocalisationTag {
public:
    LocalisationTag() = default;
};

/// One table of {symbol} replacements: key with its braces, and the function that makes the text.
using SymbolTable = std::map<std::string, std::function<std::string()>, std::less<>>;

/// The handle of a symbol table added with Locale::AddSymbolSet. Disposing it (or letting it go out of scope)
/// takes the table off the stack again, so callers wrap it around the code that formats texts with it.
class [[nodiscard]] SymbolSet {
public:
    explicit SymbolSet(std::shared_ptr<const SymbolTable> table)
        : symbols(std::move(table))
    {
    }
    SymbolSet(const SymbolSet&) = delete;
    SymbolSet& operator=(const SymbolSet&) = delete;
    SymbolSet(SymbolSet&& other) noexcept
        : symbols(std::move(other.symbols))
        , m_disposed(std::exchange(other.m_disposed, true))
    {
    }
    SymbolSet& operator=(SymbolSet&&) = delete;
    ~SymbolSet();

    /// Removes the table; a second call finds nothing to remove and says so.
    void Dispose();

    std::shared_ptr<const SymbolTable> symbols;

private:
    bool m_disposed = false; ///< Only stops the destructor from disposing after an explicit Dispose.
};

/// The localisation service. Every text shown to the player is written in the code as an English format
/// text and passed through Text, which translates it through the current language's localizer chain,
/// replaces {symbol} placeholders and fills the numbered arguments. The English text is the key of every
/// translation; a text nobody knows is shown in English. All of it is for the main thread.
class Locale {
public:
    // ---- The language table (built once, in this order) ----

    static const Language& EN();
    static const Language& DE();
    static const Language& FR();
    static const Language& ES();
    static const Language& IT();
    static const Language& PT();
    static const Language& JA();
    static const Language& KO();
    static const Language& ZH_HANS();
    static const Language& ZH_HANT();
    static const Language& RU();
    static const Language& TR();
    static const Language& XXX(); ///< The test language.
    static const Language& DA(); ///< Dari.
    static const Language& PA(); ///< Pashto.
    static const Language& NL();
    static const Language& UKR();
    static const Language& PL();
    static const Language& CS();
    static const Language& HU();
    static const Language& TH();

    /// Every language of the table, in table order (EN first, TH last).
    static std::span<const Language* const> AllLanguages();

    // ---- Choosing the language ----

    /// The first language the services offer, asked anew each time.
    static const Language& DefaultLanguage();
    /// Position of the language in the offered list; 0 with a warning when it is not offered.
    static int GetLanguageIndex(const Language& language);
    /// The offered language with exactly this ident, or nullptr.
    static const Language* FindLanguageByIdent(std::string_view ident);
    /// The current language; chooses one first when there is none yet.
    static const Language& CurrentLanguage();
    /// Chooses the language (stored preference, else device language, else default) and builds the chain.
    static void SetupLocalizers();
    /// Makes the language current, stores it as the player's choice, rebuilds the chain and asks every text
    /// component to localise itself again.
    static void SwitchLanguage(const Language& language);
    /// Raised by SwitchLanguage after the new chain is built; text components re-localise on it.
    static eng::Event<>& LanguageSwitched();

    // ---- Symbols ----

    static void AddSymbol(std::string_view key, std::string value);
    /// A replacement computed at each use ("{date}" always shows the current date).
    static void AddSymbol(std::string_view key, std::function<std::string()> value);
    /// Adds the pairs as a table of their own that stays for the rest of the run.
    static void AddSymbol(const std::map<std::string, std::string>& symbols);
    /// Adds the pairs as a new table on top of the stack, until the handle is disposed.
    static SymbolSet AddSymbolSet(const std::map<std::string, std::string>& symbols);
    static void RemoveSymbolSet(const SymbolSet& set);

    // ---- Texts ----

    /// The localised, symbol-replaced, argument-filled text. When filling fails (a broken text or
    /// translation, a placeholder past the arguments) the English format comes back exactly as given.
    template <class... A> static std::string Text(std::string_view englishFormat, const A&... args)
    {
        const std::array<FormatArg, sizeof...(A)> list { FormatArg(args)... };
        return TextWithArgs(englishFormat, list);
    }
    /// A null text answers "(null)".
    template <class... A> static std::string Text(const char* englishFormat, const A&... args)
    {
        if (!englishFormat) return "(null)";
        return Text(std::string_view(englishFormat), args...);
    }
    template <class... A> static std::string Text(const std::string& englishFormat, const A&... args)
    {
        return Text(std::string_view(englishFormat), args...);
    }
    template <class... A> static std::string Text(const std::optional<std::string>& englishFormat, const A&... args)
    {
        if (!englishFormat) return "(null)";
        return Text(std::string_view(*englishFormat), args...);
    }
    /// The same; the tag only classifies the text for extraction.
    template <std::derived_from<LocalisationTag> Tag, class... A>
    static std::string Text(std::string_view englishFormat, const A&... args)
    {
        return Text(englishFormat, args...);
    }
    static std::string TextWithArgs(std::string_view englishFormat, FormatArgs args);

    // Markers: the text unchanged; the code that finally shows it passes it through Text.
    static std::string T(std::string text) { return text; }
    template <std::derived_from<LocalisationTag> Tag> static std::string T(std::string text) { return text; }
    static std::string PC(std::string text) { return text; } ///< Texts of the desktop edition.
    static std::string PerkTitle(std::string text) { return text; }
    static std::string PerkDescription(std::string text) { return text; }
    static std::string AchievementsTitle(std::string text) { return text; }
    static std::string AchievementDescription(std::string text) { return text; }
    static std::string LevelName(std::string text) { return text; }
    static std::string LevelDescription(std::string text) { return text; }
    static std::string GovernorName(std::string text) { return text; }
    static std::string GovernorDescription(std::string text) { return text; }
    static std::string CheatName(std::string text) { return text; }
    static std::string CheatDescription(std::string text) { return text; }
    static std::string EventTitle(std::string text) { return text; }
    static std::string EventDescription(std::string text) { return text; }
    static std::string OptionTitle(std::string text) { return text; }
    static std::string OptionFlavour(std::string text) { return text; }
    static std::string OutcomeDescription(std::string text) { return text; }
    static std::string StaffName(std::string text) { return text; }
    static std::string StaffDescription(std::string text) { return text; }
    static std::string Tip(std::string text) { return text; }

    // Markers that localise at once.
    template <class... A> static std::string News(std::string_view englishFormat, const A&... args)
    {
        return Text(englishFormat, args...);
    }
    template <class... A> static std::string Tutorial(std::string_view englishFormat, const A&... args)
    {
        return Text(englishFormat, args...);
    }
    template <class A0, class... A>
    static std::string OptionTitle(std::string_view title, const A0& arg0, const A&... args)
    {
        return Text(title, arg0, args...);
    }

    /// Replaces the {symbol} placeholders; numbered placeholders ("{0}", "{1,5}", "{0:N0}") are left for
    /// argument filling. The flag has no effect.
    static std::string FormatString(std::string_view unformattedString, bool xxx_test = false);
    /// Whether the text is a source text of the localisation sheet; with checkDynamic also whether it matches
    /// a source text with placeholders word by word (slow, for occasional checks).
    static bool IsEnglish(std::string_view text, bool checkDynamic);

    /// The current language's quotation marks.
    static std::string DoubleQuoteStart();
    static std::string DoubleQuoteEnd();
    static std::string SingleQuoteStart();
    static std::string SingleQuoteEnd();

    // ---- Numbers and dates: "," between thousands and "." before decimals in every language ----

    /// Rounded to `decimals` (0 to 99) digits; "+" in front of positive numbers when asked.
    static std::string Number(float num, int decimals, bool alwaysShowSign);
    /// "1,234"; with the sign "+1234", "+0", "-1234" (no separators then).
    static std::string Number(int32_t num, bool alwaysShowSign);
    static std::string Number(int64_t num, bool alwaysShowSign);
    /// The amount in the language's currency pattern ("$1,234", "1,234$", "1,234 $").
    static std::string Money(float num, int decimals);
    static std::string Money(int32_t num);
    /// A fraction as a percentage ("0.256" with 1 decimal is "25.6%"); decimals clamped to 0..10; with the
    /// sign, "+" in front of every value that is not negative.
    static std::string Percent(float num, int decimals, bool alwaysShowSign);
    /// The localised three-letter month name; "Unk" outside 0..11.
    static std::string Month(const VeskoDate& date);
    /// "Mar 2019"; Japanese puts the year and its "Year" word first.
    static std::string Date(const VeskoDate& dt);

    // ---- Custom-scenario translations ----

    static void PrependStringOverride(std::string_view path, std::string_view languageIdent);
    static void AppendStringOverride(std::string_view path, std::string_view languageIdent);
    /// Drops every override localizer from the chain (when the player leaves a custom scenario).
    static void RemoveStringOverrides();

    /// The current chain, in order; empty until set-up. For diagnostics and tests.
    static std::span<const std::unique_ptr<ILocalizer>> Localizers();

private:
    friend struct LocaleTestAccess; // a test starts from a locale that was never set up
    /// Forgets the language, the chain and every symbol table so that the next use sets up afresh, as at
    /// start.
    static void ForgetSetup();
};

} // namespace korvun::engine
