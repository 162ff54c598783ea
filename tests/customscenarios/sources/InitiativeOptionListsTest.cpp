/*
 * Checks the option lists offered for initiatives: their rows, the values they leave out, the
 * member names behind the values and the language of the labels. ExpectRows compares chosen rows
 * by position, stored number, title and icon, while Values collects the numbers of a whole list
 * for the sweep over an enumeration. Lookups by value go through GetOption, which answers null for
 * a value with no row. The text tests share a LocaleTestEnvironment, and the German one must
 * switch language before it makes its lists, because some labels are translated as the list is
 * built.
 */
#include "customscenarios/sources/ActiveAbility.h"
#include "customscenarios/sources/Attachment.h"
#include "customscenarios/sources/CustomCommand.h"
#include "customscenarios/sources/EnableDisableBool.h"
#include "customscenarios/sources/HexBackground.h"
#include "customscenarios/sources/SpecialOutcome.h"
#include "customscenarios/sources/ZoneActionPriority.h"

#include "customscenarios/HexBackground.h"
#include "eng/core/Fields.h"
#include "tests/customscenarios/sources/OptionRows.h"
#include "tests/foundation/data/LocaleTestEnvironment.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace com::korvunworks::foundation::sources {
namespace {

using korvun::engine::ILocalizer;
using korvun::engine::Locale;
using korvun::engine::testing::LocaleTestEnvironment;

using testing::ExpectRows;

/// The stored numbers of a list's rows, in row order.
std::vector<int64_t> Values(const IDataSource& list)
{
    std::vector<int64_t> values;
    for (const auto& option : list.GetDataOptions())
        values.push_back(option->GetIdent().Number());
    return values;
}

TEST(InitiativeOptionLists, RowsWhosePositionIsNotTheirValue)
{
    // Position and stored number part ways in these lists: 14 sits at position 7 and 7 follows at
    // position 8. Code that kept the row position instead of the ident's number would select
    // another colour.
    ExpectRows(HexBackground(), 14,
        { { 0, 0, "Green", "hexpreviews/hex_on3d" }, { 6, 6, "Red", "hexpreviews/hex_rebel_on3d" },
            { 7, 14, "Dark Blue", "hexpreviews/hex_ultramarine_on3d" }, { 8, 7, "Brown", "hexpreviews/hex_brown_on3d" },
            { 13, 13, "Yellow", "hexpreviews/hex_yellow_on3d" } });
    // The 101 values from 0 to 100 less the 14 listed as missing in the next test give 87 rows, so
    // the last position is 86 while its value is 87.
    ExpectRows(EnableDisableBool(), 87,
        { { 0, 0, "None", "categoryicons/none" }, { 5, 5, "Disable Peace", "icons/bullet" },
            { 6, 42, "Reset Reputation loss due to low Stability", "icons/bullet" },
            { 86, 87, "Billionaire: Invest", "icons/bullet" } });
    ExpectRows(ActiveAbility(), 4,
        { { 0, 0, "None", "categoryicons/none" }, { 1, 5, "Airstrike", "icons/airstrike" },
            { 3, 7, "Drone", "icons/military" } });
    ExpectRows(Attachment(), 5, { { 1, 4, "Urban Specialist", "icons/icon_urban3d" }, { 4, 1, "Tank", "icons/tank" } });
    ExpectRows(CustomCommand(), 13,
        { { 0, 0, "None", "categoryicons/none" }, { 2, 58, "Neighbourhood Development 1", "icons/expert" },
            { 7, 2, "Opium Crackdown", "icons/opium" }, { 12, 67, "Private Military Contractors", "icons/bullet" } });
    // All 11 values from 0 to 10 have a row, in an order of their own: 9 comes before 8, and 1 is
    // last.
    ExpectRows(ZoneActionPriority(), 11,
        { { 0, 0, "None", "categoryicons/none" }, { 4, 9, "Highway", "icons/highway" },
            { 6, 8, "Main Roads", "icons/main_roads" }, { 10, 1, "Water", "icons/water" } });
}

TEST(InitiativeOptionLists, EveryRowIsOfferedOnceAndOnlyOfferedValuesHaveRows)
{
    struct Case {
        const char* name;
        std::unique_ptr<IDataSource> list;
        std::set<int64_t> missing; ///< Values of the enumeration the list leaves out.
        int64_t last; ///< The enumeration's highest value.
    };
    // Adding a value to an enumeration means raising last and, if it gets no row, listing it in
    // missing; values above last are not compared here.
    Case cases[] = {
        { "HexBackground", std::make_unique<HexBackground>(), { 9, 15 }, 15 },
        { "EnableDisableBool", std::make_unique<EnableDisableBool>(),
            { 19, 22, 23, 79, 84, 85, 86, 92, 93, 94, 95, 96, 97, 98 }, 100 },
        { "SpecialOutcome", std::make_unique<SpecialOutcome>(), { 11, 14, 19 }, 19 },
        { "ActiveAbility", std::make_unique<ActiveAbility>(), { 1, 2, 3, 4, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17 },
            17 },
        { "Attachment", std::make_unique<Attachment>(), { 5, 6 }, 6 },
        { "ZoneActionPriority", std::make_unique<ZoneActionPriority>(), {}, 10 },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const std::vector<int64_t> values = Values(*test.list);
        const std::set<int64_t> offered(values.begin(), values.end());
        EXPECT_EQ(offered.size(), values.size()) << "a value is offered twice";
        // Both directions are checked: a value fails if it lost its row, and also if it gained one
        // while still listed as missing.
        for (int64_t value = 0; value <= test.last; ++value)
            EXPECT_EQ(offered.contains(value), !test.missing.contains(value)) << value;
    }
}

TEST(InitiativeOptionLists, ValuesWithoutARowAnswerNoOption)
{
    const HexBackground backgrounds;
    EXPECT_EQ(backgrounds.GetOption(HexBackground::Type::HazardHex), nullptr);
    EXPECT_EQ(backgrounds.GetOption(HexBackground::Type::governor_hex_blue), nullptr);
    ASSERT_NE(backgrounds.GetOption(HexBackground::Type::UltramarineHex), nullptr);
    EXPECT_EQ(backgrounds.GetOption(HexBackground::Type::UltramarineHex)->title, "Dark Blue");

    const EnableDisableBool rules;
    EXPECT_EQ(rules.GetOption(EnableDisableBool::Type::drone_passive), nullptr);
    EXPECT_EQ(rules.GetOption(EnableDisableBool::Type::reset_tech_cost), nullptr);
    // The enumeration ends at 100, so 101 is one past it; the lookup has to answer null and not
    // reach beyond a table.
    EXPECT_EQ(rules.GetOption(static_cast<EnableDisableBool::Type>(101)), nullptr);

    // A stored command the editor does not offer has no row for the dropdown to select.
    const CustomCommand commands;
    EXPECT_EQ(commands.GetOption(TechVariables::CustomCommandType::versus_recruitdrive), nullptr);
    EXPECT_EQ(commands.GetOption(TechVariables::CustomCommandType::reset_tech_cost), nullptr);
    ASSERT_NE(commands.GetOption(TechVariables::CustomCommandType::coalition_surge), nullptr);
    EXPECT_EQ(commands.GetOption(TechVariables::CustomCommandType::coalition_surge)->title, "Coalition Surge");

    const Attachment attachments;
    EXPECT_EQ(attachments.GetOption(TechVariables::AttachmentType::FieldOperative), nullptr);
}

TEST(InitiativeOptionLists, RuleNamesAreTheRegionsBooleanRules)
{
    // Applying an initiative looks its rule up by member name, so a renamed member silently stops working.
    const eng::EnumInfo& names = EngEnumInfo(eng::EnumTag<EnableDisableBool::Type> {});
    // The names cover the whole enumeration, 0 to 100, including the 14 values the list offers no
    // row for.
    EXPECT_EQ(names.values.size(), 101U);
    EXPECT_EQ(names.NameOf(42), "reset_expectations");
    EXPECT_EQ(names.NameOf(100), "enable_rebel_graveyard");
    // Name and number must agree in both directions: 87 is also the number stored in the row
    // "Billionaire: Invest".
    EXPECT_EQ(names.ValueOf("billionaire_excess_fund_investment", false), 87);
    const eng::EnumInfo& hexes = EngEnumInfo(eng::EnumTag<HexBackground::Type> {});
    EXPECT_EQ(hexes.NameOf(4), "governor_hex_blue_half");
    // The name is compared letter by letter, and 11 is a value the list leaves out, so its name is
    // kept though no row shows it.
    EXPECT_EQ(EngEnumInfo(eng::EnumTag<SpecialOutcome::Type> {}).NameOf(11), "InsuructorSmugglerConditionRemove");
}

TEST(InitiativeOptionLists, TheHexArtKeepsItsShortName)
{
    // This compiles because both spellings name one type: C++ does not convert one enumeration to
    // another by itself. If the short name became a separate enumeration, the build would fail
    // here.
    const com::korvunworks::foundation::HexBackground::Type red = HexBackground::Type::Red;
    EXPECT_EQ(static_cast<int32_t>(red), 6);
    EXPECT_EQ(static_cast<int32_t>(com::korvunworks::foundation::HexBackground::Type::governor_hex_blue), 15);
}

// ---- Texts ----

constexpr std::string_view kZoneActionLabel
    = "Special Mechanic: Initiative rollout is linked to this Initiative, will always rollout to Zones.";

/// A localiser that knows one mechanic and one rule in German.
class GermanWords : public ILocalizer {
public:
    std::optional<std::string> Localize(const std::string& text) override
    {
        if (text == kZoneActionLabel) return "Sondermechanik: immer in Zonen ausgerollt.";
        if (text == "Martial Law") return "Kriegsrecht";
        return std::nullopt;
    }
};

class InitiativeOptionTexts : public ::testing::Test {
protected:
    LocaleTestEnvironment env;

    // Called by a test and not from SetUp, so the English test can build its lists in the
    // environment's starting language.
    void UseGerman() { testing::SpeakGerman<GermanWords>(env); }
};

TEST_F(InitiativeOptionTexts, MechanicsAreTranslatedWhenMadeAndRulesOnlyInTheirRow)
{
    UseGerman();
    const SpecialOutcome mechanics;
    ASSERT_EQ(mechanics.GetDataOptions().size(), 17U);
    const auto* zoneAction = mechanics.GetOption(SpecialOutcome::Type::ZoneAction);
    ASSERT_NE(zoneAction, nullptr);
    EXPECT_EQ(zoneAction->title, "Sondermechanik: immer in Zonen ausgerollt.");
    EXPECT_EQ(zoneAction->image, "icons/bullet");

    const EnableDisableBool rules;
    const auto* martialLaw = rules.GetOption(EnableDisableBool::Type::martial_law_activated);
    ASSERT_NE(martialLaw, nullptr);
    // The rule's title stays the English key even in German; the translation appears when
    // ToDropdownRow makes the row, unlike the mechanic above, whose title is already German.
    EXPECT_EQ(martialLaw->title, "Martial Law");
    EXPECT_EQ(martialLaw->ToDropdownRow().text, "Kriegsrecht");
}

TEST_F(InitiativeOptionTexts, MechanicsInEnglishKeepTheirPlaceAndDollarSigns)
{
    const SpecialOutcome mechanics;
    const auto& options = mechanics.GetDataOptions();
    // Checked first because the lines below index up to 16, the last row.
    ASSERT_EQ(options.size(), 17U);
    EXPECT_EQ(options[11]->GetIdent(), OptionIdent::Of(SpecialOutcome::Type::InstructorConditionRemove));
    EXPECT_EQ(options[16]->title, kZoneActionLabel);
    // Made through the localiser, a label must still come back whole: "$6" is not a placeholder.
    EXPECT_EQ(mechanics.GetOption(SpecialOutcome::Type::TCCostSet6)->title,
        "Special Mechanic: Cost set to $6 when playing as the Tank Commander.");
    EXPECT_EQ(mechanics.GetOption(SpecialOutcome::Type::CheatEvolve)->title,
        "Special Mechanic: Unlocked for free when using 'Shock & Awe' Cheat.");
}

} // namespace
} // namespace com::korvunworks::foundation::sources
