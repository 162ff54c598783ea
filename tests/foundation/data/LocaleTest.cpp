/*
 * Checks how Locale picks a language, translates texts and fills in arguments and symbols, and how
 * it formats numbers, money and dates. A text passes through a chain of localizers; symbols in
 * braces come from stacked tables, and numbered placeholders from the call's arguments. The
 * fixture's environment supplies the stored preference, the device language and the offered
 * languages, and it records log lines. Some tests choose the language up front, while others call
 * Locale without doing so to watch it decide by itself.
 */
#include "foundation/data/Locale.h"

#include "foundation/core/BuildInfo.h"

#include "LocaleTestEnvironment.h"
#include "foundation/core/VeskoDate.h"
#include "foundation/data/CSVContainer.h"
#include "foundation/data/LocaleSymbolWrites.h"
#include "foundation/data/OverrideLocalizer.h"
#include "foundation/data/SpreadsheetLocalizer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <filesystem>

namespace korvun::engine {
namespace {

using ::testing::ElementsAre;
using testing::FixtureFolder;
using testing::LocaleTestEnvironment;

class LocaleTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object per test, so each test starts with its own
    // environment.
    LocaleTestEnvironment env { FixtureFolder("locale") };

    // The preference has to be stored first, because SetupLocalizers builds the chain for the
    // language it finds there.
    void Use(const Language& language)
    {
        env.state().preferred = language.ident;
        Locale::SetupLocalizers();
    }
};

// ---- Texts ----

TEST_F(LocaleTest, NoTextAnswersNull)
{
    const char* none = nullptr;
    // A null pointer needs its own handling: building a std::string or string_view from it is
    // undefined behaviour.
    EXPECT_EQ(Locale::Text(none), "(null)");
    EXPECT_EQ(Locale::Text(std::optional<std::string> {}), "(null)");
}

TEST_F(LocaleTest, UnknownTextStaysEnglishWithSymbolsAndArguments)
{
    Use(Locale::DE());
    Locale::AddSymbol("{zone}", "Kandahar");
    // One text goes through the string, string_view and optional overloads, with a different
    // number for each so that a mix-up would show.
    const std::string owned = "Budget: {0}";
    EXPECT_EQ(Locale::Text(owned, 7), "Budget: 7");
    EXPECT_EQ(Locale::Text(std::string_view(owned), 8), "Budget: 8");
    EXPECT_EQ(Locale::Text(std::optional<std::string>(owned), 9), "Budget: 9");
    // No German entry matches, so the English stays. Symbols and arguments are filled in together,
    // and F2 rounds 3.14159 to 3.14.
    EXPECT_EQ(Locale::Text("Move {0} troops to {zone}, {1:F2} km", 12, 3.14159), "Move 12 troops to Kandahar, 3.14 km");
}

TEST_F(LocaleTest, FailedFillingAnswersTheEnglishFormatUnchanged)
{
    Use(Locale::DE());
    Locale::AddSymbol("{zone}", "Kandahar");
    // No argument was given for {0}, so the format comes back whole instead of half filled or
    // throwing.
    EXPECT_EQ(Locale::Text("{0}"), "{0}");
    // Not translated and not symbol-replaced either.
    EXPECT_EQ(Locale::Text("Hold {zone} for {0} turns."), "Hold {zone} for {0} turns.");
    // A translation that broke its placeholder falls back to the English too.
    EXPECT_EQ(Locale::Text("Broken {0}", 1), "Broken {0}");
    // A symbol name ending in a digit is taken for a numbered placeholder.
    EXPECT_EQ(Locale::Text("Hello {player2}", "x"), "Hello {player2}");
}

TEST_F(LocaleTest, TranslatesForLeftToRightAndRightToLeftLanguages)
{
    Locale::AddSymbol("{zone}", "Kandahar");
    struct Case {
        const Language* language;
        std::string text;
    };
    // Word order differs between languages, so {zone} and {0} have to be placed by name and not by
    // position.
    const std::vector<Case> cases {
        { &Locale::EN(), "Hold Kandahar for 3 turns." }, { &Locale::DE(), "Halte Kandahar 3 Runden lang." },
        { &Locale::FR(), "Tenez Kandahar pendant 3 tours." }, { &Locale::DA(), "Kandahar را برای 3 نوبت نگه دارید." },
        { &Locale::ES(), "Hold Kandahar for 3 turns." }, // no translation yet: English
    };
    for (const Case& c : cases) {
        Use(*c.language);
        EXPECT_EQ(Locale::Text("Hold {zone} for {0} turns.", 3), c.text) << c.language->ident;
    }
    Use(Locale::DA());
    EXPECT_TRUE(Locale::CurrentLanguage().rightToLeft);
    // Money is formatted for the current language before it is passed in, which is why the sign
    // follows the amount here.
    EXPECT_EQ(Locale::Text("Budget: {0}", Locale::Money(1500)), "بودجه: 1,500$");
}

TEST_F(LocaleTest, SymbolTablesStackAndUnstack)
{
    Use(Locale::EN());
    Locale::AddSymbol("{zone}", "North");
    EXPECT_EQ(Locale::Text("Hold {zone}"), "Hold North");
    {
        // The handle owns the table: leaving the scope removes it, and the value it covered shows
        // again. In between, the newest table wins.
        SymbolSet set = Locale::AddSymbolSet({ { "{zone}", "South" } });
        EXPECT_EQ(Locale::Text("Hold {zone} and {zone}"), "Hold South and South");
    }
    EXPECT_EQ(Locale::Text("Hold {zone}"), "Hold North");

    int calls = 0;
    // A function as value is called for each text and its result is not kept, so a symbol like
    // this can follow the running game.
    Locale::AddSymbol("{date}", [&calls]() { return "day " + std::to_string(++calls); });
    EXPECT_EQ(Locale::Text("{date}"), "day 1");
    EXPECT_EQ(Locale::Text("{date}"), "day 2");
}

TEST_F(LocaleTest, WritesToTheBaseSymbolsAreCountedAndReadingCountsNone)
{
    Use(Locale::EN());
    // Compared below for being different and not for a certain step, so one call may count as
    // several writes.
    const uint32_t before = BaseSymbolWrites();
    Locale::AddSymbol("{zone}", "Kandahar");
    const uint32_t written = BaseSymbolWrites();
    EXPECT_NE(written, before);
    EXPECT_EQ(Locale::Text("Hold {zone}."), "Hold Kandahar.");
    EXPECT_EQ(Locale::Text("Hold the line."), "Hold the line.");
    EXPECT_EQ(BaseSymbolWrites(), written) << "texts only read the symbols";
    // Replaces the fixed text under the same key with a function, which must count as a write too.
    Locale::AddSymbol("{zone}", std::function<std::string()>([] { return std::string("Herat"); }));
    EXPECT_NE(BaseSymbolWrites(), written);
    const uint32_t computed = BaseSymbolWrites();
    Locale::SetupLocalizers();
    EXPECT_NE(BaseSymbolWrites(), computed) << "set-up writes the markup symbols";
    // Setting up again writes the built-in symbols but keeps those added by the caller.
    EXPECT_EQ(Locale::Text("Hold {zone}."), "Hold Herat.");
}

TEST_F(LocaleTest, MissingSymbolIsNeutralisedWithOneInfoLine)
{
    Use(Locale::EN());
    // Each brace of an unknown symbol turns into a space, hence the two spaces after "in". The
    // symbol occurs twice but is logged once.
    EXPECT_EQ(Locale::Text("Earn {0:N0} in {bogus}, {bogus}", 1234567), "Earn 1,234,567 in  bogus ,  bogus ");
    EXPECT_EQ(env.Count("Info",
                  "Symbol '{bogus}' could not be formatted in string 'Earn {0:N0} in {bogus}, {bogus}'. Symbol is "
                  "not in lookup table."),
        1);
    // The 5 is a minimum width with the text set to the right: four spaces and then 7.
    EXPECT_EQ(Locale::Text("{0,5}|{1}", 7, "x"), "    7|x");
}

TEST_F(LocaleTest, SymbolKeysAreBracedOnce)
{
    Use(Locale::EN());
    Locale::AddSymbol("zone", "A");
    EXPECT_EQ(Locale::Text("{zone}"), "A");
    // Only the missing brace is added. The key becomes {zone} as before, so B replaces A instead
    // of standing beside it.
    Locale::AddSymbol("zone}", "B");
    EXPECT_EQ(Locale::Text("{zone}"), "B");
    Locale::AddSymbol("{{region}}", "C");
    EXPECT_EQ(env.Count("Warning",
                  "Localisation translation symbol 'zone' does not start or end with a curly parentheses. Please "
                  "add them."),
        1);
    // The two warnings belong to "zone" and "zone}"; the doubly braced key causes none.
    EXPECT_EQ(env.At("Warning").size(), 2u);
}

TEST_F(LocaleTest, SymbolSetHandles)
{
    Use(Locale::EN());
    SymbolSet set = Locale::AddSymbolSet({ { "{a}", "1" } });
    set.Dispose();
    // The first call removed the set, so the second finds nothing to remove and logs an error.
    set.Dispose();
    EXPECT_EQ(env.Count("Error", "Failed to remove symbol set"), 1);

    std::vector<SymbolSet> sets;
    // The vector moves its elements as it grows. A handle that was moved from must not remove its
    // set, or the error count checked below would rise.
    for (int i = 0; i < 5; ++i)
        sets.push_back(Locale::AddSymbolSet({ { "{n}", std::to_string(i) } }));
    // All five sets define {n}; the last one added holds 4 and lies on top.
    EXPECT_EQ(Locale::Text("{n}"), "4");
    // The base table counts as well, so the fifth set makes six. That is the first time the limit
    // of 5 is passed, hence one warning.
    EXPECT_THAT(env.At("Warning"),
        ElementsAre("More than 5 symbol sets initialised! currently 6 symbol sets are initialised!"));
    sets.clear();
    // Still the one error from the double Dispose above: clearing the vector removed all five sets
    // properly.
    EXPECT_EQ(env.Count("Error", "Failed to remove symbol set"), 1);

    // A map passed to AddSymbol goes into the table with no handle to hold, unlike a set.
    Locale::AddSymbol(std::map<std::string, std::string> { { "{kept}", "yes" } });
    EXPECT_EQ(Locale::Text("{kept}"), "yes");
}

TEST_F(LocaleTest, BuiltInMarkupSymbols)
{
    Use(Locale::EN());
    EXPECT_EQ(Locale::Text("{emph}Win{/emph} {green}+{/color}{red}-{/color}"),
        "<b>Win</b> <color=#00FF00>+</color><color=#FF0000>-</color>");
    // The project's version from the build, never an unstamped placeholder.
    EXPECT_EQ(Locale::Text("{app_version}"), BuildInfo::Version());
    EXPECT_NE(Locale::Text("{app_version}"), "0.0.0-dev");
}

/// A text category of the extraction tool.
class ButtonTag : public LocalisationTag { };

TEST_F(LocaleTest, MarkersAnswerTheirText)
{
    Use(Locale::DE());
    // T marks a text and returns the English even in German, while Text with the same tag
    // translates it.
    EXPECT_EQ(Locale::T<ButtonTag>("Mar"), "Mar");
    EXPECT_EQ(Locale::Text<ButtonTag>("Mar"), "Mär");
    EXPECT_EQ(Locale::Text<ButtonTag>("Budget: {0}", 4), "Budget: 4");
    EXPECT_EQ(Locale::T("Budget: {0}"), "Budget: {0}");
    // The two title functions also give the English back here, whereas News translates. Given
    // arguments, OptionTitle fills them in.
    EXPECT_EQ(Locale::EventTitle("Mar"), "Mar");
    EXPECT_EQ(Locale::OptionTitle("Mar"), "Mar");
    EXPECT_EQ(Locale::OptionTitle("Budget: {0}", 5), "Budget: 5");
    EXPECT_EQ(Locale::News("Mar"), "Mär");
    EXPECT_EQ(Locale::Tutorial("Budget: {0}", 3), "Budget: 3");
}

TEST_F(LocaleTest, QuotationMarksOfTheLanguage)
{
    Use(Locale::FR());
    EXPECT_EQ(Locale::DoubleQuoteStart(), "«");
    EXPECT_EQ(Locale::DoubleQuoteEnd(), "»");
    Use(Locale::DE());
    EXPECT_EQ(Locale::SingleQuoteStart(), "„");
    EXPECT_EQ(Locale::SingleQuoteEnd(), "“");
    Use(Locale::EN());
    EXPECT_EQ(Locale::DoubleQuoteStart(), "\"");
}

// ---- Numbers and dates ----

TEST_F(LocaleTest, Numbers)
{
    Use(Locale::EN());
    // With the sign asked for, a zero float gets none, but the integer zero further down becomes
    // "+0".
    EXPECT_EQ(Locale::Number(0.0f, 1, true), "0.0");
    EXPECT_EQ(Locale::Number(2.5f, 1, true), "+2.5");
    EXPECT_EQ(Locale::Number(-1234.5f, 2, true), "-1,234.50");
    EXPECT_EQ(Locale::Number(1234567.0f, 0, false), "1,234,567");
    // Rounds to zero, and the minus sign has to go with it.
    EXPECT_EQ(Locale::Number(-0.04f, 1, false), "0.0");
    EXPECT_EQ(Locale::Number(0, true), "+0");
    // A signed integer is written without group separators; the same overload without the sign
    // groups its digits.
    EXPECT_EQ(Locale::Number(1234, true), "+1234");
    EXPECT_EQ(Locale::Number(-1234, true), "-1234");
    EXPECT_EQ(Locale::Number(1234567, false), "1,234,567");
    // Too large for 32 bits, so it shows that the 64-bit overload does not cut the value.
    EXPECT_EQ(Locale::Number(int64_t { -9876543210 }, false), "-9,876,543,210");
}

TEST_F(LocaleTest, Percentages)
{
    Use(Locale::EN());
    // The input is a ratio: 0.256 is multiplied by 100 and shown with one decimal.
    EXPECT_EQ(Locale::Percent(0.256f, 1, false), "25.6%");
    EXPECT_EQ(Locale::Percent(-0.03f, 0, false), "-3%");
    EXPECT_EQ(Locale::Percent(0.5f, 0, true), "+50%");
    EXPECT_EQ(Locale::Percent(0.0f, 0, true), "+0%");
    EXPECT_EQ(Locale::Percent(12.345f, 1, false), "1,234.5%");
    // The number of decimals is limited to the range 0 to 10, so 15 gives ten places and -3 gives
    // none.
    EXPECT_EQ(Locale::Percent(0.5f, 15, false), "50.0000000000%");
    EXPECT_EQ(Locale::Percent(0.5f, -3, false), "50%");
}

TEST_F(LocaleTest, MoneyInTheLanguagesCurrencyPattern)
{
    struct Case {
        const Language* language;
        std::string whole;
        std::string decimals;
    };
    // Languages differ in where the dollar sign stands and whether a space precedes it; the digits
    // keep the English separators throughout. 1234.567 with two decimals rounds to 1,234.57.
    const std::vector<Case> cases {
        { &Locale::EN(), "$1,234", "$1,234.57" },
        { &Locale::DE(), "1,234$", "1,234.57$" },
        { &Locale::FR(), "1,234 $", "1,234.57 $" },
        { &Locale::JA(), "$1,234", "$1,234.57" },
        { &Locale::PA(), "1,234$", "1,234.57$" },
    };
    for (const Case& c : cases) {
        Use(*c.language);
        EXPECT_EQ(Locale::Money(1234), c.whole) << c.language->ident;
        EXPECT_EQ(Locale::Money(1234.567f, 2), c.decimals) << c.language->ident;
    }
}

TEST_F(LocaleTest, MonthsAndGameDates)
{
    // Months count from 0, so 2 is March.
    const VeskoDate march2019(2019, 2, 0);
    struct Case {
        const Language* language;
        std::string month;
        std::string date;
    };
    const std::vector<Case> cases {
        { &Locale::EN(), "Mar", "Mar 2019" },
        { &Locale::DE(), "Mär", "Mär 2019" },
        { &Locale::DA(), "مارچ", "مارچ 2019" },
        { &Locale::JA(), "3月", "2019年3月" },
    };
    for (const Case& c : cases) {
        Use(*c.language);
        EXPECT_EQ(Locale::Month(march2019), c.month) << c.language->ident;
        EXPECT_EQ(Locale::Date(march2019), c.date) << c.language->ident;
    }
    Use(Locale::EN());
    // Valid months run from 0 to 11. Both neighbours of that range are tried, and they give a
    // fixed text instead of reading outside the month names.
    EXPECT_EQ(Locale::Month(VeskoDate(2019, 12, 0)), "Unk");
    EXPECT_EQ(Locale::Month(VeskoDate(2019, -1, 0)), "Unk");
    EXPECT_EQ(Locale::Date(VeskoDate(2002, 3, 0)), "Apr 2002");
}

// ---- Choosing the language ----

TEST_F(LocaleTest, StoredPreferenceWins)
{
    env.state().preferred = "fr";
    env.state().device = &Locale::DE();
    // Nothing was set up beforehand: asking for the current language makes Locale choose one.
    EXPECT_EQ(&Locale::CurrentLanguage(), &Locale::FR());
    EXPECT_TRUE(env.Contains("Verbose", "Game settings suggest to use: 'fr'"));
    // The stored choice was used as it stands, so there is no reason to write it again.
    EXPECT_EQ(env.state().preferenceWrites, 0);
    ASSERT_EQ(Locale::Localizers().size(), 2u);
}

TEST_F(LocaleTest, UnofferedPreferenceFallsBackToTheDeviceAndIsOverwritten)
{
    env.state().preferred = "xxx";
    env.state().device = &Locale::DE();
    EXPECT_EQ(&Locale::CurrentLanguage(), &Locale::DE());
    // The language found on the device replaces the unusable preference, so the next start finds a
    // valid one.
    EXPECT_EQ(env.state().preferred, "de");
    EXPECT_TRUE(env.Contains("Info", "Game language hasn't been set, or was unknown. Determined it to be: 'de'."));
}

TEST_F(LocaleTest, UnknownDeviceUsesTheDefaultUntilTheDeviceIsKnown)
{
    env.state().device = nullptr;
    // French stands first and becomes the default, although English is on offer too.
    env.state().available = { &Locale::FR(), &Locale::EN(), &Locale::DE() };
    EXPECT_EQ(&Locale::CurrentLanguage(), &Locale::FR());
    EXPECT_TRUE(
        env.Contains("Info", "Unable to determine system language. Will try again later. Using 'fr-FR' until then."));
    // The stopgap must not be stored, or it would count as the player's choice and the device
    // would not be asked again.
    EXPECT_FALSE(env.state().preferred.has_value());

    env.state().device = &Locale::DE();
    // Asking for a text is enough to try the device again; the switch happens before this text is
    // translated.
    EXPECT_EQ(Locale::Text("Mar"), "Mär");
    EXPECT_TRUE(env.Contains("Info", "Device language detected. Switching to 'de-DE'."));
    EXPECT_EQ(env.state().preferred, "de");
}

// Services that cannot keep the player's choice (the base services, a settings file that cannot be written)
// made every text set the localisation up again: the region's lose tip did so every turn.
TEST_F(LocaleTest, TheLanguageIsSetUpOnceEvenWhereTheChoiceCannotBeKept)
{
    env.state().keepsPreference = false;
    env.state().device = &Locale::DE();
    int chains = 0;
    // Called for every set-up, so the counter tells how often the chain was built.
    env.state().chain = [&chains](const Language& language) {
        ++chains;
        std::vector<std::unique_ptr<ILocalizer>> chain;
        chain.push_back(std::make_unique<DefaultLocalizer>(language));
        return chain;
    };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Locale::Text("Hold {0} turns", i), "Hold " + std::to_string(i) + " turns");
    EXPECT_EQ(&Locale::CurrentLanguage(), &Locale::DE());
    EXPECT_EQ(chains, 1);
    // One attempt to store the choice, though it did not last. The later texts must not try again.
    EXPECT_EQ(env.state().preferenceWrites, 1);
    EXPECT_EQ(env.Count("Info", "Device language detected. Switching to 'de-DE'."), 0);
}

TEST_F(LocaleTest, SwitchingRebuildsTheChainAndAsksTextsToRelocalise)
{
    Use(Locale::DE());
    int relocalised = 0;
    eng::Connection connection = Locale::LanguageSwitched().Connect([&relocalised] { ++relocalised; });
    Locale::PrependStringOverride("whatever/file.csv", "de");
    ASSERT_EQ(Locale::Localizers().size(), 3u);
    // Switching to the language already in use still rebuilds the chain and notifies the
    // listeners.
    Locale::SwitchLanguage(Locale::DE());
    EXPECT_EQ(relocalised, 1);
    EXPECT_EQ(Locale::Localizers().size(), 2u); // the override is gone
    Locale::SwitchLanguage(Locale::JA());
    EXPECT_EQ(relocalised, 2);
    EXPECT_EQ(env.state().preferred, "ja");
    EXPECT_EQ(Locale::Text("Year"), "年");
}

TEST_F(LocaleTest, LanguageLookups)
{
    // The lookup goes by the language's ident as given here; the short code "cs" is not accepted
    // for Czech.
    EXPECT_EQ(Locale::FindLanguageByIdent("Czech"), &Locale::CS());
    EXPECT_EQ(Locale::FindLanguageByIdent("cs"), nullptr);
    EXPECT_EQ(Locale::FindLanguageByIdent("xxx"), nullptr);
    EXPECT_EQ(Locale::GetLanguageIndex(Locale::DA()), 12);
    // An unknown language is answered with 0, which is a valid index as well, so the warning is
    // what tells the two apart.
    EXPECT_EQ(Locale::GetLanguageIndex(Locale::XXX()), 0);
    EXPECT_TRUE(env.Contains("Warning", "Could not determine the index of language 'xxx'."));
    EXPECT_EQ(&Locale::DefaultLanguage(), &Locale::EN());
}

// ---- Known texts and overrides ----

TEST_F(LocaleTest, KnownSourceTexts)
{
    Use(Locale::DE());
    EXPECT_TRUE(Locale::IsEnglish("Budget: {0}", false));
    EXPECT_TRUE(Locale::IsEnglish("Hello\r\nworld", false));
    EXPECT_FALSE(Locale::IsEnglish("Build 5 roads in Herat.", false));
    // The text has its values filled in already. With true it is also compared with known texts
    // that contain placeholders, a costlier search that logs a line.
    EXPECT_TRUE(Locale::IsEnglish("Build 5 roads in Herat.", true));
    EXPECT_TRUE(env.Contains("Info",
        "Checking localization dictionary for dynamics. Build 5 roads in Herat. text being searched for. This "
        "message should not appear frequently."));
    // The wider search still needs a pattern that fits; it does not accept just any sentence.
    EXPECT_FALSE(Locale::IsEnglish("Destroy 5 bridges somewhere", true));
}

TEST_F(LocaleTest, ScenarioOverridesComeFirstAndGoAway)
{
    std::filesystem::copy_file(FixtureFolder("locale") / "localization - Quellmark overrides - fr.csv",
        env.folder() / "localization - Quellmark overrides - fr.csv");
    Use(Locale::FR());
    Locale::AddSymbol("{zone}", "Herat");
    // The file copied above ends in " - fr.csv", while the path given here leaves that out and
    // names the language separately.
    Locale::PrependStringOverride("scenarios/Test/localization - Quellmark overrides.csv", "fr");
    EXPECT_EQ(Locale::Text("Yes"), "Oui");
    // Lookups respect upper and lower case, so "yes" finds no entry.
    EXPECT_EQ(Locale::Text("yes"), "yes");
    // The override replaces the text before the sheet sees it, so the sheet's translation is not used.
    EXPECT_EQ(Locale::Text("Hold {zone} for {0} turns.", 2), "Gardez Herat 2 tours !");
    Locale::AppendStringOverride("scenarios/Test/localization - Quellmark overrides.csv", "fr");
    // Two from the set-up, one put in front and one added at the end.
    EXPECT_EQ(Locale::Localizers().size(), 4u);
    // Takes out overrides from both ends of the chain and leaves the regular localizers, so the
    // sheet's own translation returns.
    Locale::RemoveStringOverrides();
    EXPECT_EQ(Locale::Localizers().size(), 2u);
    EXPECT_EQ(Locale::Text("Yes"), "Yes");
    EXPECT_EQ(Locale::Text("Hold {zone} for {0} turns.", 2), "Tenez Herat pendant 2 tours.");
}

TEST_F(LocaleTest, ShippedSheetHasEveryLanguageColumnAndEnglishFallsThrough)
{
    // This test reads the data shipped with the project instead of the small fixture sheet.
    eng::SetPackagedDataFolder(std::filesystem::path(VESKO_SOURCE_DIR) / "data");
    std::optional<CSVContainer> sheet
        = CSVContainer::CreateFromAsset("generated/Crowdin localization - Quellmark. - default", true, 0);
    ASSERT_TRUE(sheet.has_value());
    for (const Language* language : Locale::AllLanguages())
        EXPECT_TRUE(sheet->HasColumn(language->column)) << language->column;
    // An exact count, so a column added or lost in the sheet fails here even when every language
    // is still found.
    EXPECT_EQ(sheet->colIds.size(), 21u);
    Use(Locale::TH());
    // No Thai entry is found, so the English is used, with its argument still filled in and no
    // error logged.
    EXPECT_EQ(Locale::Text("Hold {0}", 1), "Hold 1");
    EXPECT_TRUE(env.At("Error").empty());
}

} // namespace
} // namespace korvun::engine
