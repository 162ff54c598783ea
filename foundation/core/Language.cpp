/*
 * Builds the language records and checks the culture tag each one is given. The constructor passes
 * the tag to CultureOrFallback, which asks CultureInfo::Find and replaces a refused tag with en-GB
 * after a console line. Find judges only the shape of the tag, letter by letter, and consults no
 * list of real cultures, so a well-formed but unknown tag is accepted.
 */
#include "foundation/core/Language.h"

#include "eng/core/Console.h"

#include <algorithm>
#include <utility>

namespace korvun::engine {

namespace {
// An empty text fails, although all_of alone would pass it; this is what refuses empty tag parts.
bool AllOf(std::string_view text, bool (*test)(char))
{
    return !text.empty() && std::all_of(text.begin(), text.end(), test);
}
// These tests compare ASCII ranges directly, so the result does not depend on the process locale.
bool IsLower(char c)
{
    return c >= 'a' && c <= 'z';
}
bool IsUpper(char c)
{
    return c >= 'A' && c <= 'Z';
}
bool IsLetter(char c)
{
    return IsLower(c) || IsUpper(c);
}
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A bad tag never stops a language from being built; the cost is one console line.
CultureInfo CultureOrFallback(std::string_view name)
{
    std::string reason;
    if (std::optional<CultureInfo> culture = CultureInfo::Find(name, &reason)) return *culture;
    eng::Console::PrintInfo(
        "Culture '" + std::string(name) + "' is not available, using 'en-GB' instead. Error: " + reason);
    return CultureInfo { "en-GB" };
}
} // namespace

std::optional<CultureInfo> CultureInfo::Find(std::string_view name, std::string* reason)
{
    // A language tag: a two- or three-letter language, then optionally a four-letter script and/or a region of
    // two letters or three digits ("de", "de-DE", "zh-Hans", "es-419").
    auto refuse = [&](std::string why) -> std::optional<CultureInfo> {
        // The reason is optional and is written only on refusal; on success the caller's string
        // keeps its old content.
        if (reason) *reason = std::move(why);
        return std::nullopt;
    };
    std::string_view rest = name;
    size_t dash = rest.find('-');
    // Without a dash, substr receives npos and takes the whole name, so "ps" is checked as a
    // language alone and the loop is skipped.
    std::string_view language = rest.substr(0, dash);
    if (language.size() < 2 || language.size() > 3 || !AllOf(language, IsLower))
        return refuse("'" + std::string(name) + "' does not start with a language code.");
    int subtags = 0;
    // Each round cuts off one part. "zh-Hans" yields "Hans", a script; "es-419" yields "419", a
    // region. A trailing dash as in "de-" yields an empty part, which is refused.
    while (dash != std::string_view::npos) {
        rest = rest.substr(dash + 1);
        dash = rest.find('-');
        std::string_view part = rest.substr(0, dash);
        // A script is accepted only as the first part after the language.
        bool script = part.size() == 4 && AllOf(part, IsLetter) && subtags == 0;
        bool region = (part.size() == 2 && AllOf(part, IsUpper)) || (part.size() == 3 && AllOf(part, IsDigit));
        // The count rises only for a part of known shape, and a third such part is refused.
        if (!(script || region) || ++subtags > 2)
            return refuse("'" + std::string(name) + "' has an unknown part '" + std::string(part) + "'.");
    }
    return CultureInfo { std::string(name) };
}

// The fields are const, so everything is settled here. The initialisers follow the declaration
// order in the class, which is the order they run in whatever is written here.
Language::Language(std::string ident_, std::string column_, std::string localizedname_, std::string englishname_,
    std::string apple_, std::string google_, std::string steam_, DeviceLanguage device_language,
    std::string_view culture_name, std::string currency_format, char16_t double_quote_start, char16_t double_quote_end,
    char16_t single_quote_start, char16_t single_quote_end, bool prefers_best_fit_, bool right_to_left)
    : ident(std::move(ident_))
    , column(std::move(column_))
    , localizedname(std::move(localizedname_))
    , currencyFormat(std::move(currency_format))
    , doubleQuoteStart(double_quote_start)
    , doubleQuoteEnd(double_quote_end)
    , singleQuoteStart(single_quote_start)
    , singleQuoteEnd(single_quote_end)
    , englishname(std::move(englishname_))
    , apple(std::move(apple_))
    , google(std::move(google_))
    , steam(std::move(steam_))
    , deviceLanguage(device_language)
    , culture(CultureOrFallback(culture_name))
    , prefers_best_fit(prefers_best_fit_)
    , rightToLeft(right_to_left)
{
}

} // namespace korvun::engine
