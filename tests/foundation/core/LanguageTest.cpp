/*
 * Checks the fixed table of languages, the culture lookup behind it and the localizer that changes
 * nothing. Languages are single objects handed out by reference from Locale, so tests compare
 * addresses and walk AllLanguages() in table order. Constructing a Language resolves its culture
 * name through the same kind of lookup as CultureInfo::Find and falls back when that fails.
 */
#include "foundation/core/Language.h"
#include "foundation/data/Locale.h"

#include "eng/core/Console.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace korvun::engine {
namespace {

TEST(LanguageTable, HoldsTwentyOneLanguagesInTableOrder)
{
    std::vector<std::string> idents;
    for (const Language* language : Locale::AllLanguages())
        idents.push_back(language->ident);
    // The irregular idents, such as "Ukrainian" and "Czech", are expected exactly as written:
    // replacing them with two-letter codes would fail here.
    EXPECT_EQ(idents,
        (std::vector<std::string> { "en", "de", "fr", "es", "it", "pt", "ja", "ko", "zh-Hans", "zh-Hant", "ru", "tr",
            "xxx", "da", "pa", "nl", "Ukrainian", "pl", "Czech", "hu", "Thai" }));
    // Comparing addresses shows that the list points at the Locale objects themselves and not at
    // copies.
    EXPECT_EQ(&Locale::EN(), Locale::AllLanguages().front());
    EXPECT_EQ(&Locale::TH(), Locale::AllLanguages().back());
}

TEST(LanguageTable, LanguagesAreComparedByIdentity)
{
    EXPECT_EQ(Locale::DA(), Locale::DA());
    // Dari and Pashto share every formatting value but are different languages.
    EXPECT_FALSE(Locale::DA() == Locale::PA());
}

TEST(LanguageTable, OnlyDariAndPashtoAreRightToLeftAndOnlyEastAsianScriptsRefuseBestFit)
{
    // Gathering idents into sorted sets makes the check independent of table order, and it also
    // fails if a further language gains either property.
    std::set<std::string> right_to_left;
    std::set<std::string> no_best_fit;
    for (const Language* language : Locale::AllLanguages()) {
        if (language->rightToLeft) right_to_left.insert(language->ident);
        if (!language->prefers_best_fit) no_best_fit.insert(language->ident);
    }
    EXPECT_EQ(right_to_left, (std::set<std::string> { "da", "pa" }));
    EXPECT_EQ(no_best_fit, (std::set<std::string> { "ja", "ko", "zh-Hans", "zh-Hant" }));
}

TEST(LanguageTable, KeepsTheIrregularIdentsCodesAndMarks)
{
    EXPECT_EQ(Locale::UKR().ident, "Ukrainian");
    EXPECT_EQ(Locale::CS().ident, "Czech");
    EXPECT_EQ(Locale::TH().ident, "Thai");
    // English reads its texts from a column named "Source Text" and not from one named after the
    // language.
    EXPECT_EQ(Locale::EN().column, "Source Text");
    EXPECT_EQ(Locale::PT().localizedname, "Português (BR)");
    EXPECT_EQ(Locale::PT().steam, "brazilian");
    EXPECT_EQ(Locale::KO().steam, "koreana");
    EXPECT_EQ(Locale::DA().apple, "prs");
    EXPECT_EQ(Locale::DA().localizedname, "\xD9\x89\xD8\xB1\xD8\xAF");
    EXPECT_EQ(Locale::PA().localizedname, "\xEF\xBB\xAE\xEF\xBA\x98\xDA\x9A\xEF\xAD\x98");
    EXPECT_EQ(Locale::FR().currencyFormat, "{0} $");
    EXPECT_EQ(Locale::DE().singleQuoteStart, u'\x201E');
    EXPECT_EQ(Locale::JA().doubleQuoteEnd, u'\x300D');
    EXPECT_EQ(Locale::ZH_HANS().google, "zh-CN");
    EXPECT_EQ(Locale::EN().culture.name, "en-GB");
    EXPECT_EQ(Locale::PT().culture.name, "pt-PT");
    // Dari uses the culture "ps" although its apple code is "prs", so one code cannot be derived
    // from the other.
    EXPECT_EQ(Locale::DA().culture.name, "ps");
    // These three have no device language, so a device setting cannot be matched to them.
    for (const Language* never_from_device : { &Locale::XXX(), &Locale::DA(), &Locale::PA() })
        EXPECT_EQ(never_from_device->deviceLanguage, DeviceLanguage::None) << never_from_device->ident;
    EXPECT_EQ(Locale::ZH_HANT().deviceLanguage, DeviceLanguage::ChineseTraditional);
}

TEST(LanguageTable, AnUnusableCultureFallsBackToBritishEnglishWithAConsoleLine)
{
    eng::ConsoleCapture console;
    // Built by hand, because the fallback happens while a Language is constructed; the culture
    // name is the argument after DeviceLanguage::None.
    Language odd { "zz", "Zz", "Zz", "Zz", "zz", "zz", "zz", DeviceLanguage::None, "not a culture", "${0}", u'"', u'"',
        u'\'', u'\'', true, false };
    EXPECT_EQ(odd.culture.name, "en-GB");
    ASSERT_EQ(console.Texts().size(), 1u);
    // Only the refused name and its replacement are looked for, which leaves the rest of the
    // wording free to change.
    EXPECT_NE(console.Texts()[0].find("not a culture"), std::string::npos);
    EXPECT_NE(console.Texts()[0].find("en-GB"), std::string::npos);
}

TEST(CultureInfo, AcceptsLanguageTagsOnly)
{
    // A language may stand alone or be followed by a script, a region or both, and a region may be
    // digits, as in "es-419".
    for (const char* good : { "en-GB", "ps", "zh-Hans", "es-419", "zh-Hant-TW" })
        EXPECT_TRUE(CultureInfo::Find(good).has_value()) << good;
    // Case and separator count: "en-gb" and "en_GB" are refused although "en-GB" is accepted. So
    // are an empty text, a dangling hyphen and a single letter.
    for (const char* bad : { "", "EN", "en_GB", "en-gb", "english", "en-", "x" })
        EXPECT_FALSE(CultureInfo::Find(bad).has_value()) << bad;
}

TEST(DefaultLocalizer, AnswersEveryTextUnchanged)
{
    DefaultLocalizer localizer(Locale::DE());
    // Even the empty text comes back as a present value and not as nullopt, and the placeholder
    // {0} is left unfilled.
    for (const char* text : { "", "Stability", "{0} soldiers", "\xD9\x89" })
        EXPECT_EQ(localizer.Localize(text), std::optional<std::string>(text));
}

} // namespace
} // namespace korvun::engine
