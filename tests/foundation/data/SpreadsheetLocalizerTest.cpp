/*
 * Exercises four localizers that answer a text with its translation or with nothing: one reads a
 * sheet column, one an override file, one puts markers in place of the wording, and one returns
 * its input. The sheet and override tests run on a fixture whose environment supplies the locale
 * folder, writes extra files and collects the log. Sheet lookups go through a normalised key,
 * while override lookups compare the exact text.
 */
#include "foundation/data/SpreadsheetLocalizer.h"

#include "LocaleTestEnvironment.h"
#include "foundation/data/OverrideLocalizer.h"
#include "foundation/data/XXXLocalizer.h"

#include <gtest/gtest.h>

namespace korvun::engine {
namespace {

using testing::FixtureFolder;
using testing::LocaleTestEnvironment;

// Given without an extension, just as "small" further down stands for the file small.csv.
constexpr const char* SHEET = "generated/Crowdin localization - Quellmark. - default";

class SpreadsheetLocalizerTest : public ::testing::Test {
protected:
    LocaleTestEnvironment env { FixtureFolder("locale") };
};

TEST(NormalizedStringTest, LineBreaksAndTabsDoNotCountButSpacesDo)
{
    const NormalizedString key("Hello\nworld");
    EXPECT_EQ(key.Normalized(), "Helloworld");
    EXPECT_TRUE(key.Equals(NormalizedString("Hello\r\n\tworld")));
    EXPECT_TRUE(key.Equals(std::string_view("Helloworld")));
    EXPECT_FALSE(key.Equals(NormalizedString("Hello world")));
    // Keys that compare equal must also hash equal, or a hashed lookup would miss them.
    EXPECT_EQ(key.GetHashCode(), NormalizedString("Helloworld").GetHashCode());
    EXPECT_EQ(key.ToString(), "Helloworld");
    // Normalising does not lose the source: stringValue still has the line break that ToString
    // drops.
    EXPECT_EQ(key.stringValue, "Hello\nworld");
}

TEST_F(SpreadsheetLocalizerTest, LooksUpTranslationsByNormalisedSource)
{
    SpreadsheetLocalizer german(SHEET, Locale::DE());
    EXPECT_EQ(german.Localize("Hello\nworld"), "Hallo\nWelt");
    // Both spellings reduce to the key "Helloworld", and the translation comes back with its own
    // line break intact.
    EXPECT_EQ(german.Localize("Helloworld"), "Hallo\nWelt");
    EXPECT_EQ(german.Localize("Hello\r\nworld"), "Hallo\nWelt");
    EXPECT_EQ(german.Localize("Hello world"), std::nullopt);
    EXPECT_EQ(german.Localize("Not in the sheet"), std::nullopt);
    EXPECT_EQ(german.Localize("Say \"{operation}\" now"), "Sag „{operation}“ jetzt");
}

TEST_F(SpreadsheetLocalizerTest, EmptyCellsAreUntranslatedAndLaterRowsWin)
{
    SpreadsheetLocalizer german(SHEET, Locale::DE());
    EXPECT_EQ(german.Localize("Untranslated"), std::nullopt);
    EXPECT_EQ(german.Localize("Duplicate"), "Zweite");
    SpreadsheetLocalizer spanish(SHEET, Locale::ES());
    EXPECT_EQ(spanish.Localize("Hold {zone} for {0} turns."), std::nullopt);
    // An empty cell is an ordinary miss and logs nothing, unlike a missing column, which warns.
    EXPECT_TRUE(env.At("Warning").empty());
}

TEST_F(SpreadsheetLocalizerTest, EnglishReadsNothing)
{
    // The sheet does not exist, so the empty error log shows that English never tries to open it;
    // German with a missing sheet logs an error.
    SpreadsheetLocalizer english("no such sheet", Locale::EN());
    EXPECT_EQ(english.Count(), 0u);
    EXPECT_EQ(english.Localize("Hold {zone} for {0} turns."), std::nullopt);
    EXPECT_TRUE(env.At("Error").empty());
}

TEST_F(SpreadsheetLocalizerTest, MissingSheetLeavesAnEmptyTable)
{
    SpreadsheetLocalizer german("generated/missing", Locale::DE());
    EXPECT_EQ(german.Count(), 0u);
    EXPECT_EQ(german.Localize("Mar"), std::nullopt);
    EXPECT_TRUE(env.Contains("Error", "Could not load localization sheet 'generated/missing'."));
}

TEST_F(SpreadsheetLocalizerTest, LanguageWithoutAColumnReadsTheFirstColumn)
{
    env.WriteFile("small.csv", "\"Source Text\",\"German\"\n\"Mar\",\"Mär\"\n");
    eng::SetPackagedDataFolder(env.folder());
    SpreadsheetLocalizer thai("small", Locale::TH());
    // The first column holds the source text, so Thai gets "Mar" back, neither "Mär" nor a miss.
    EXPECT_EQ(thai.Localize("Mar"), "Mar");
    EXPECT_TRUE(env.Contains("Warning", "Attempt to locate column 'Thai' was unsuccesful"));
}

TEST_F(SpreadsheetLocalizerTest, OverrideFileMatchesExactTexts)
{
    env.WriteFile("overrides - fr.csv", "\"original\",\"fr\"\n\"Yes\",\"Oui\"\n\"No\",\"\"\n");
    // The name after '$' selects the sheet: overrides.csv$fr is read here from "overrides -
    // fr.csv".
    OverrideLocalizer french("scenarios/Mine/overrides.csv$fr", "fr");
    EXPECT_EQ(french.Localize("Yes"), "Oui");
    EXPECT_EQ(french.Localize("yes"), std::nullopt);
    EXPECT_EQ(french.Localize("Yes\n"), std::nullopt);
    EXPECT_EQ(french.Localize("No"), std::nullopt);

    OverrideLocalizer missing("scenarios/Mine/absent.csv$fr", "fr");
    EXPECT_TRUE(missing.strings.empty());
    EXPECT_TRUE(env.Contains("Error", "Could not load localization sheet 'scenarios/Mine/absent.csv$fr'."));
}

TEST(XXXLocalizerTest, LiteralRunsBecomeMarkersAndPlaceholdersStay)
{
    XXXLocalizer pseudo;
    // Each run of text outside braces turns into one marker: "Build ", " roads in " and "." give
    // three. Adjacent placeholders have no run between them and get none, yet an empty text still
    // yields a marker.
    const std::vector<std::pair<std::string, std::string>> cases {
        { "Hello", " ANN " },
        { "", " ANN " },
        { "{0}", "{0}" },
        { "Score: {0}", " ANN {0}" },
        { "{0} left", "{0} ANN " },
        { "Build {0} roads in {zone}.", " ANN {0} ANN {zone} ANN " },
        { "{a}{b}", "{a}{b}" },
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(pseudo.Localize(text), expected) << text;
}

TEST(XXXLocalizerTest, ReplaceFirstOccurrence)
{
    EXPECT_EQ(XXXLocalizer::ReplaceFirstOccurrence("a-b-a", "a", "X"), "X-b-a");
    EXPECT_EQ(XXXLocalizer::ReplaceFirstOccurrence("abc", "z", "X"), "abc");
    // A piece that also occurs earlier is replaced at the earlier place.
    EXPECT_EQ(XXXLocalizer().Localize("{ab}b"), "{a ANN }b");
}

TEST(DefaultLocalizerTest, AnswersEveryTextUnchanged)
{
    DefaultLocalizer passthrough;
    // An empty text stays empty here, where the marker localizer would answer " ANN ".
    EXPECT_EQ(passthrough.Localize(""), "");
    EXPECT_EQ(passthrough.Localize("Hold {zone}"), "Hold {zone}");
}

} // namespace
} // namespace korvun::engine
