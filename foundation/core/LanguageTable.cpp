/*
 * Holds every language of the game in one table and hands out references to its entries. Each
 * accessor goes through Table(), which builds the whole table on the first call and returns the
 * same object afterwards. That single instance matters because languages compare by address.
 * AllLanguages exposes the same entries as a list of pointers, in table order, so a language taken
 * from the list equals the one from its accessor.
 */
#include "foundation/data/Locale.h"

// The language table of the localisation service, built once on first use.

#include <array>

namespace korvun::engine {

namespace {
// The entries are built in place, as Language cannot be copied. That also makes the table
// uncopyable, which keeps the pointers in its list from ever referring to another table's entries.
struct LanguageTable {
    // Declaration order is the table order. Own names are UTF-8; Dari and Pashto are stored in visual order
    // (letters reversed, Pashto already in presentation forms) since the menu shows them unshaped.
    Language EN { "en", "Source Text", "English", "English", "en-US", "en-US", "english", DeviceLanguage::English,
        "en-GB", "${0}", u'\x0022', u'\x0022', u'\x0027', u'\x0027', true, false };
    // Only the single quotes are typographic here, opening low and closing high; the double quotes
    // are the plain ASCII sign.
    Language DE { "de", "German", "Deutsch", "German", "de-DE", "de-DE", "german", DeviceLanguage::German, "de-DE",
        "{0}$", u'\x0022', u'\x0022', u'\x201E', u'\x201C', true, false };
    // The currency format has a space before the sign, so an amount of 5 reads "5 $", where the
    // German format gives "5$". Both quote pairs are the same guillemets.
    Language FR { "fr", "French", "Français", "French", "fr-FR", "fr-FR", "french", DeviceLanguage::French, "fr-FR",
        "{0} $", u'\x00AB', u'\x00BB', u'\x00AB', u'\x00BB', true, false };
    Language ES { "es", "Spanish", "Español", "Spanish", "es-ES", "es-ES", "spanish", DeviceLanguage::Spanish, "es-ES",
        "{0}$", u'\x00AB', u'\x00BB', u'\x00AB', u'\x00BB', true, false };
    // The store codes differ in form: plain "it" for Apple, "it-IT" for Google. Each must be
    // matched against its own field.
    Language IT { "it", "Italian", "Italiano", "Italian", "it", "it-IT", "italian", DeviceLanguage::Italian, "it-IT",
        "{0}$", u'\x0022', u'\x0022', u'\x0027', u'\x0027', true, false };
    // The name and store codes are Brazilian, but the culture is pt-PT, so the culture cannot be
    // used to derive the codes.
    Language PT { "pt", "Portuguese", "Português (BR)", "Portuguese", "pt-BR", "pt-BR", "brazilian",
        DeviceLanguage::Portuguese, "pt-PT", "${0}", u'\x0022', u'\x0022', u'\x0027', u'\x0027', true, false };
    // Corner brackets serve as double quotes and white corner brackets as single ones. This entry,
    // Korean and the two Chinese ones are those that do not prefer best fit.
    Language JA { "ja", "Japanese", "日本語", "Japanese", "ja", "ja-JP", "japanese", DeviceLanguage::Japanese, "ja-JP",
        "${0}", u'\x300C', u'\x300D', u'\x300E', u'\x300F', false, false };
    Language KO { "ko", "Korean", "한국어", "Korean", "ko", "ko-KR", "koreana", DeviceLanguage::Korean, "ko-KR", "${0}",
        u'\x0022', u'\x0022', u'\x0027', u'\x0027', false, false };
    // The script tag "zh-Hans" is the ident and Apple code, while Google and the culture use the
    // region form "zh-CN". The traditional entry is split the same way with "zh-Hant" and "zh-TW".
    Language ZH_HANS { "zh-Hans", "Chinese Simplified", "简体中文", "Chinese Simplified", "zh-Hans", "zh-CN",
        "schinese", DeviceLanguage::ChineseSimplified, "zh-CN", "${0}", u'\x201C', u'\x201D', u'\x0027', u'\x0027',
        false, false };
    Language ZH_HANT { "zh-Hant", "Chinese Traditional", "繁體中文", "Chinese Traditional", "zh-Hant", "zh-TW",
        "tchinese", DeviceLanguage::ChineseTraditional, "zh-TW", "${0}", u'\x0022', u'\x0022', u'\x0027', u'\x0027',
        false, false };
    Language RU { "ru", "Russian", "Русский", "Russian", "ru", "ru-RU", "russian", DeviceLanguage::Russian, "ru-RU",
        "{0}$", u'\x00AB', u'\x00BB', u'\x00AB', u'\x00BB', true, false };
    Language TR { "tr", "Turkish", "Türkçe", "Turkish", "tr", "tr-TR", "turkish", DeviceLanguage::Turkish, "tr-TR",
        "${0}", u'\x0022', u'\x0022', u'\x0027', u'\x0027', true, false };
    // The device language None keeps this entry, and the two after it, from matching a device
    // setting. Its culture is still a well-formed tag, so building it prints no fallback line.
    Language XXX { "xxx", "xxx", "XXX Language Test", "XXX Language Test", "xxx", "xxx", "xxx", DeviceLanguage::None,
        "nl-NL", "${0}", u'\x0022', u'\x0022', u'\x0027', u'\x0027', true, false };
    // In this table "da" means Dari, and the store codes are "prs". The culture is "ps", the same
    // as for Pashto. These two entries are the right-to-left ones.
    Language DA { "da", "da", "\xD9\x89\xD8\xB1\xD8\xAF", "Dari", "prs", "prs", "prs", DeviceLanguage::None, "ps",
        "{0}$", u'\x0022', u'\x0022', u'\x0027', u'\x0027', true, true };
    Language PA { "pa", "pa", "\xEF\xBB\xAE\xEF\xBA\x98\xDA\x9A\xEF\xAD\x98", "Pashto", "ps", "ps", "ps",
        DeviceLanguage::None, "ps", "{0}$", u'\x0022', u'\x0022', u'\x0027', u'\x0027', true, true };
    Language NL { "nl", "Dutch", "Nederlands", "Dutch", "nl-NL", "nl-NL", "dutch", DeviceLanguage::Dutch, "nl-NL",
        "${0}", u'\x0022', u'\x0022', u'\x0027', u'\x0027', true, false };
    // The ident is the word "Ukrainian", not a short code, so a lookup by ident must use that
    // word. Czech and Thai are set up likewise.
    Language UKR { "Ukrainian", "Ukrainian", "українська мова", "Ukrainian", "uk-UA", "uk-UA", "ukrainian",
        DeviceLanguage::Ukrainian, "uk-UA", "${0}", u'\x201C', u'\x201D', u'\x0027', u'\x0027', true, false };
    Language PL { "pl", "Polish", "Polski", "Polish", "pl", "pl", "polish", DeviceLanguage::Polish, "pl", "${0}",
        u'\x0022', u'\x0022', u'\x0027', u'\x0027', true, false };
    Language CS { "Czech", "Czech", "čeština", "Czech", "cs", "cs", "czech", DeviceLanguage::Czech, "cs", "${0}",
        u'\x0022', u'\x0022', u'\x0027', u'\x0027', true, false };
    Language HU { "hu", "Hungarian", "Magyar", "Hungarian", "hu", "hu", "hungarian", DeviceLanguage::Hungarian, "hu",
        "${0}", u'\x0022', u'\x0022', u'\x0027', u'\x0027', true, false };
    Language TH { "Thai", "Thai", "ภาษาไทย", "Thai", "th", "th", "thai", DeviceLanguage::Thai, "th", "${0}", u'\x0022',
        u'\x0022', u'\x0027', u'\x0027', true, false };

    // The list must stay below the entries it points to and name each one. The size is fixed: a
    // new language needs a higher count, and a count above the number of pointers would leave null
    // pointers at the end.
    std::array<const Language*, 21> all { &EN, &DE, &FR, &ES, &IT, &PT, &JA, &KO, &ZH_HANS, &ZH_HANT, &RU, &TR, &XXX,
        &DA, &PA, &NL, &UKR, &PL, &CS, &HU, &TH };
};

const LanguageTable& Table()
{
    // A function-local static is initialised once even when several threads arrive together, and
    // it is ready for callers that run during the start-up of other static objects.
    static const LanguageTable s_table;
    return s_table;
}
} // namespace

// The reference returned here and by the accessors below stays valid until static objects are
// destroyed at exit, so callers may keep its address.
const Language& Locale::EN()
{
    return Table().EN;
}
const Language& Locale::DE()
{
    return Table().DE;
}
const Language& Locale::FR()
{
    return Table().FR;
}
const Language& Locale::ES()
{
    return Table().ES;
}
const Language& Locale::IT()
{
    return Table().IT;
}
const Language& Locale::PT()
{
    return Table().PT;
}
const Language& Locale::JA()
{
    return Table().JA;
}
const Language& Locale::KO()
{
    return Table().KO;
}
const Language& Locale::ZH_HANS()
{
    return Table().ZH_HANS;
}
const Language& Locale::ZH_HANT()
{
    return Table().ZH_HANT;
}
const Language& Locale::RU()
{
    return Table().RU;
}
const Language& Locale::TR()
{
    return Table().TR;
}
const Language& Locale::XXX()
{
    return Table().XXX;
}
const Language& Locale::DA()
{
    return Table().DA;
}
const Language& Locale::PA()
{
    return Table().PA;
}
const Language& Locale::NL()
{
    return Table().NL;
}
const Language& Locale::UKR()
{
    return Table().UKR;
}
const Language& Locale::PL()
{
    return Table().PL;
}
const Language& Locale::CS()
{
    return Table().CS;
}
const Language& Locale::HU()
{
    return Table().HU;
}
const Language& Locale::TH()
{
    return Table().TH;
}

// The span views the table's own array and copies nothing. It includes the entries with device
// language None, so a caller that searches by device language should not search for None: it would
// get XXX, the first of them.
std::span<const Language* const> Locale::AllLanguages()
{
    return Table().all;
}

} // namespace korvun::engine
