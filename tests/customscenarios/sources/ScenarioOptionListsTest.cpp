/*
 * Checks the option lists of the scenario editor, both the fixed ones made from an enumeration and
 * DynamicData, which is filled and sorted at run time. AddOption and AddOptionFirst extend a list,
 * and GetDataOptions exposes the live rows that GetOption searches by ident. An option's
 * OptionIdent carries either a number tied to its list type or a text. The German fixture covers
 * two moments of translation: when the list is made, for the editor modes, and when ToDropdownRow
 * is called, for the other lists it tests.
 */
#include "customscenarios/sources/CoreZoneType.h"
#include "customscenarios/sources/DataOption.h"
#include "customscenarios/sources/Difficulty.h"
#include "customscenarios/sources/DynamicData.h"
#include "customscenarios/sources/Governor.h"
#include "customscenarios/sources/Language.h"
#include "customscenarios/sources/Map.h"
#include "customscenarios/sources/Month.h"
#include "customscenarios/sources/Options.h"
#include "customscenarios/sources/Perk.h"
#include "customscenarios/sources/ScenarioCategory.h"
#include "customscenarios/sources/ScenarioVisibility.h"
#include "customscenarios/sources/VariableLevelDataSource.h"
#include "customscenarios/sources/ZoneControl.h"

#include "customscenarios/Governor.h"
#include "eng/core/Fields.h"
#include "tests/customscenarios/sources/OptionRows.h"
#include "tests/foundation/data/LocaleTestEnvironment.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace com::korvunworks::foundation::sources {
namespace {

using korvun::engine::ILocalizer;
using korvun::engine::Locale;
using korvun::engine::testing::LocaleTestEnvironment;

using testing::ExpectRows;

TEST(ScenarioOptionLists, RowsStandForTheStoredNumbersWithTheirLabelsAndIcons)
{
    // In the rows checked here position and stored number are equal, so a row inserted in the
    // middle shifts the ones behind it and fails the checked row after it.
    ExpectRows(ScenarioCategory(), 8,
        { { 0, 0, "None", "categoryicons/none" }, { 3, 3, "Sci-Fi", "categoryicons/scifi" },
            { 7, 7, "Romance", "categoryicons/romance" } });
    ExpectRows(Language(), 12,
        { { 0, 0, "English", "categoryicons/realworld" }, { 8, 8, "Chinese (Simplified)", "categoryicons/realworld" },
            { 11, 11, "Turkish", "categoryicons/realworld" } });
    ExpectRows(Governor(), 10,
        { { 0, 0, "Any Governor", "icons/governor_any" },
            { 8, 8, "Development Director", "governors/governor_projectmanager" } });
    ExpectRows(
        Map(), 11, { { 0, 0, "Any Region", "icons/map_any" }, { 10, 10, "Devil's Peak", "maps/eruption_preview" } });
    ExpectRows(Difficulty(), 5, { { 4, 4, "Mega Brutal", "difficulty/difficulty_mega_brutal" } });
    // A new scenario's start month is the row at position 3.
    ExpectRows(Month(), 12, { { 3, 3, "April", "icons/calender" }, { 11, 11, "December", "icons/calender" } });
    ExpectRows(Perk(), 3,
        { { 0, 0, "Insurgent Tactic", "icons/rebel_red" }, { 2, 2, "Map Feature", "icons/perk_map_brown" } });
    ExpectRows(ZoneControl(), 3, { { 1, 1, "Government", "icons/government_green" } });
    ExpectRows(ScenarioVisibility(), 3, { { 1, 1, "Friends Only", "icons/bullet" } });
    ExpectRows(CoreZoneType(), 3, { { 2, 2, "Remote", "icons/bullet" } });
}

/// The member name a sheet cell or an ident lookup uses for the value; empty when the value has none.
template <class E> std::string MemberName(E value)
{
    const std::optional<std::string_view> name = EngEnumInfo(eng::EnumTag<E> {}).NameOf(static_cast<int64_t>(value));
    return name ? std::string(*name) : std::string();
}

TEST(ScenarioOptionLists, MemberNamesAreTheIdentsOtherCodeLooksUp)
{
    // Map idents, governor idents and the sheet cells name these members; a renamed member breaks them silently.
    EXPECT_EQ(MemberName(Map::Type::BLACKGOLD), "BLACKGOLD");
    EXPECT_EQ(MemberName(Governor::Type::ProjectManager), "ProjectManager");
    EXPECT_EQ(MemberName(ScenarioVisibility::Type::Friends_Only), "Friends_Only");
    EXPECT_EQ(MemberName(Language::Type::TraditionalChinese), "TraditionalChinese");
    EXPECT_EQ(MemberName(ZoneControl::Type::Gov), "Gov");
}

TEST(ScenarioOptionLists, TheShortNamesOfTheFoundationNamespaceAreTheLists)
{
    // The two assignments compile because the short name and the one in sources are the same type;
    // separate enumerations would not convert to each other and the build would break.
    const com::korvunworks::foundation::Governor::Type banker = Governor::Type::Banker;
    const com::korvunworks::foundation::Map::Type opium = Map::Type::OPIUM;
    EXPECT_EQ(static_cast<int32_t>(banker), 4);
    EXPECT_EQ(static_cast<int32_t>(opium), 8);
    EXPECT_EQ(static_cast<int32_t>(com::korvunworks::foundation::Difficulty::Type::Brutal), 3);
}

TEST(ScenarioOptionLists, MapDataPathsFollowTheValues)
{
    const Map map;
    EXPECT_EQ(map.mapDataPaths[0], "");
    EXPECT_EQ(map.mapDataPaths[static_cast<size_t>(Map::Type::FLOODPLAINS)], "maps/data/Floodplains2d_ScenarioData");
    EXPECT_EQ(map.mapDataPaths[static_cast<size_t>(Map::Type::BLACKGOLD)], "maps/data/BlackGold2d_ScenarioData");
    EXPECT_EQ(map.mapDataPaths[static_cast<size_t>(Map::Type::ERUPTION)], "maps/data/Eruption2d_ScenarioData");
    // Value 0 stands for Any Region and no single map, so the sweep starts at 1. It runs to the
    // table's own size, which puts a path added at the end under the same check.
    for (size_t value = 1; value < map.mapDataPaths.size(); ++value) {
        SCOPED_TRACE(value);
        EXPECT_TRUE(map.mapDataPaths[value].starts_with("maps/data/"));
        EXPECT_TRUE(map.mapDataPaths[value].ends_with("2d_ScenarioData"));
    }
}

TEST(ScenarioOptionLists, GetOptionAnswersTheRowOfAValueOrNothing)
{
    const Governor governors;
    const GenDataOption<Governor::Type>* banker = governors.GetOption(Governor::Type::Banker);
    ASSERT_NE(banker, nullptr);
    EXPECT_EQ(banker->title, "Banker");
    EXPECT_EQ(banker->ident, Governor::Type::Banker);
    // A stored number past the table (a file from a newer or a broken editor) has no row.
    EXPECT_EQ(governors.GetOption(static_cast<Governor::Type>(12)), nullptr);
    // A negative number must be turned down too; used as an index without a check it would reach
    // outside the table.
    EXPECT_EQ(Month().GetOption(static_cast<Month::Type>(-1)), nullptr);
}

TEST(ScenarioOptionLists, IdentsAreEqualOnlyWithinOneListType)
{
    const Map maps;
    const Governor governors;
    // Position 1 in both lists carries the same number, yet the idents differ, so comparing
    // Number() across lists would take a governor for a map.
    const OptionIdent firstMap = maps.GetDataOptions()[1]->GetIdent();
    const OptionIdent firstGovernor = governors.GetDataOptions()[1]->GetIdent();
    EXPECT_EQ(firstMap.Number(), firstGovernor.Number());
    EXPECT_NE(firstMap, firstGovernor);
    EXPECT_EQ(firstMap, OptionIdent::Of(Map::Type::FLOODPLAINS));
    // Two instances of a list answer equal idents, as every dropdown makes its own.
    EXPECT_EQ(firstMap, Map().GetDataOptions()[1]->GetIdent());
    // A text ident never equals a number ident.
    EXPECT_NE(OptionIdent::Of(std::string("1")), firstMap);
}

TEST(ScenarioOptionLists, TextIdentsAreEqualHoweverTheTextWasGiven)
{
    DynamicData names;
    names.AddOption("kabul", "Kabul");
    const OptionIdent stored = names.GetDataOptions().front()->GetIdent();
    EXPECT_EQ(stored, OptionIdent::Of("kabul"));
    EXPECT_EQ(stored, OptionIdent::Of(std::string_view("kabul")));
    EXPECT_NE(stored, OptionIdent::Of("Kabul"));
    EXPECT_EQ(stored.Text(), "kabul");
    // A text ident reports 0, which is also the number of the first row in lists such as Language,
    // so Number() alone does not tell a text ident from a numbered one.
    EXPECT_EQ(stored.Number(), 0);
}

TEST(ScenarioOptionLists, TheOptionsAreTheLiveListItself)
{
    Perk perks;
    // The address is kept to show that AddOption changes this very list: it grows from 3 rows to 4
    // without a new container taking its place.
    const auto* before = &perks.GetDataOptions();
    perks.AddOption(Perk::Type::Map, "Second Map Feature");
    EXPECT_EQ(&perks.GetDataOptions(), before);
    ASSERT_EQ(perks.GetDataOptions().size(), 4U);
    EXPECT_EQ(perks.GetDataOptions().back()->title, "Second Map Feature");
    // The first row of a value wins, so the added duplicate never answers GetOption.
    EXPECT_EQ(perks.GetOption(Perk::Type::Map)->title, "Map Feature");

    // GetOption answers the first match, so a row put in front takes over the lookup of its value,
    // while the one appended above did not.
    perks.AddOptionFirst(Perk::Type::Government, "Leading Entry", "icons/bullet");
    EXPECT_EQ(perks.GetDataOptions().front()->title, "Leading Entry");
    EXPECT_EQ(perks.GetOption(Perk::Type::Government)->title, "Leading Entry");
}

// ---- Texts ----

/// A localiser that knows a few German texts; everything else stays English.
class GermanWords : public ILocalizer {
public:
    std::optional<std::string> Localize(const std::string& text) override
    {
        static const std::map<std::string, std::string> s_words { { "Recommended", "Empfohlen" },
            { "Advanced", "Fortgeschritten" }, { "Banker", "Bankier" }, { "Any Governor", "Beliebiger Gouverneur" } };
        const auto found = s_words.find(text);
        if (found == s_words.end()) return std::nullopt;
        return found->second;
    }
};

class ScenarioOptionTexts : public ::testing::Test {
protected:
    LocaleTestEnvironment env;

    // Runs before the test body because the editor modes take their language while the list is
    // being built; switching later would leave their titles in the earlier one.
    void SetUp() override { testing::SpeakGerman<GermanWords>(env); }
};

TEST_F(ScenarioOptionTexts, MarkedLabelsStayEnglishUntilTheRowIsMade)
{
    const Governor governors;
    const DataOption& banker = *governors.GetOption(Governor::Type::Banker);
    // The stored title is the localisation key, so scenario tags and files never hold a translation.
    EXPECT_EQ(banker.title, "Banker");
    const DropdownRow row = banker.ToDropdownRow();
    EXPECT_EQ(row.text, "Bankier");
    EXPECT_EQ(row.image, "governors/governor_banker");
}

TEST_F(ScenarioOptionTexts, EditorModesAreTranslatedWhenTheListIsMade)
{
    const VariableLevelDataSource levels;
    ASSERT_EQ(levels.GetDataOptions().size(), 2U);
    // The title is already the translated text here, so it cannot serve as the English key the way
    // a governor's title does.
    EXPECT_EQ(levels.GetOption(VariableLevel::Recommended)->title, "Empfohlen");
    EXPECT_EQ(levels.GetOption(VariableLevel::Advanced)->title, "Fortgeschritten");
    EXPECT_EQ(levels.GetOption(VariableLevel::Advanced)->image, "icons/advanced");
}

TEST_F(ScenarioOptionTexts, AnOptionWithoutIconMakesARowWithoutImage)
{
    DynamicData names;
    // A run-time title goes through the same localisation as a fixed label; the ident kabul plays
    // no part in the text shown.
    names.AddOption("kabul", "Any Governor");
    const DropdownRow row = names.GetDataOptions().front()->ToDropdownRow();
    EXPECT_EQ(row.text, "Beliebiger Gouverneur");
    EXPECT_TRUE(row.image.empty());
}

// ---- Run-time lists ----

std::vector<std::string> Titles(const IDataSource& list)
{
    std::vector<std::string> titles;
    for (const auto& option : list.GetDataOptions())
        titles.push_back(option->title);
    return titles;
}

TEST(DynamicDataSort, UntitledOptionsComeFirstThenTitlesInReadingOrder)
{
    struct Case {
        const char* name;
        std::vector<std::string> titles;
        std::vector<std::string> sorted;
    };
    // By character codes Cherry would come before apple, since capital letters precede small ones;
    // expecting it last asks for a comparison that does not let case lead. Zone 1 comes before
    // Zone 10 because it is the beginning of it.
    const Case cases[] = {
        { "one untitled", { "b", "", "a" }, { "", "a", "b" } },
        { "case does not lead", { "banana", "Cherry", "apple" }, { "apple", "banana", "Cherry" } },
        { "prefix before longer", { "Zone 10", "Zone 1" }, { "Zone 1", "Zone 10" } },
        { "all untitled", { "", "" }, { "", "" } },
        { "empty list", {}, {} },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        DynamicData list;
        // Two empty titles give the same ident twice, and both rows must remain, so the list may
        // not merge equal idents.
        for (const std::string& title : test.titles)
            list.AddOption("ident of " + title, title);
        list.SortByTitle();
        EXPECT_EQ(Titles(list), test.sorted);
    }
}

TEST(DynamicDataSort, OptionsKeepTheirIdentsAndEqualTitlesKeepTheirOrder)
{
    // Added as second, untitled-1, third, untitled-2. The sort brings the two empty titles to the
    // front, and within equal titles the order of adding remains, which a sort that is not stable
    // could lose.
    DynamicData list;
    list.AddOption("second", "Same");
    list.AddOption("untitled-1", "");
    list.AddOption("third", "Same");
    list.AddOption("untitled-2", "");
    list.SortByTitle();
    std::vector<std::string> idents;
    for (const auto& option : list.GetDataOptions())
        idents.push_back(option->GetIdent().Text());
    EXPECT_EQ(idents, (std::vector<std::string> { "untitled-1", "untitled-2", "second", "third" }));
    // The lookup still works by ident after the rows have moved, so it must not rest on positions
    // from before the sort.
    ASSERT_NE(list.GetOption("third"), nullptr);
    EXPECT_EQ(list.GetOption("third")->ident, "third");
    EXPECT_EQ(list.GetOption("missing"), nullptr);
}

TEST(PlainOptions, DaysOfTheWeekAreListedInOrder)
{
    const DayOfWeek days;
    // The size is checked before the rows are indexed. Monday can be reached both as the first
    // option and as a member of the list, and both must carry the same name.
    ASSERT_EQ(days.options.size(), 2U);
    EXPECT_EQ(days.options[0].name, "Monday");
    EXPECT_EQ(days.options[1].name, "Tuesday");
    EXPECT_EQ(days.Monday.name, "Monday");
}

} // namespace
} // namespace com::korvunworks::foundation::sources
