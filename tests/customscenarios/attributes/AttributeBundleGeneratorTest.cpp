/*
 * Exercises the path from a record's attribute table to the bundles an editor shows, plus the
 * contexts and widget attributes around it. GarrisonVariables supplies fields and a table that
 * deliberately do not match one to one. The generator pairs the two by field name, puts headings
 * and notes before the input widget, and folds help text, level and warning into that widget's
 * bundle. It also writes initial values and sanitises current ones. The remaining tests build
 * bundles, contexts and widgets directly, without the generator.
 */
#include "customscenarios/attributes/AttributeBundleGenerator.h"

#include "customscenarios/ScenarioVariables.h"
#include "customscenarios/attributes/WidgetAttributes.h"
#include "eng/core/Fields.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace com::korvunworks::foundation {
namespace {

/// A record whose table declares each field's attributes in an order of its own.
class GarrisonVariables : public ScenarioVariables {
public:
    // This order decides the order of extracted bundles. The field "untouched" has no row in the
    // table, while the table's "not_reflected" row has no field here; tests rely on both gaps.
    void Reflect(eng::Fields& fields) override
    {
        fields.Add("soldiers", soldiers);
        fields.Add("untouched", untouched);
        fields.Add("commander", commander);
        fields.Add("reinforced", reinforced);
    }
    const AttributeTable& Attributes() const override
    {
        // Built once and shared by all instances, so references into it stay valid after a
        // garrison is destroyed. The positions in the soldiers list matter, because the index
        // tests count them: heading 0, integer 1, note 2, level mark 3, help text 4, warning 5,
        // second help text 6.
        static const AttributeTable s_table {
            // Declared with the widget between the heading and the note: the heading and note still lead.
            { "soldiers",
                { std::make_shared<SectionHeaderAttribute>("Garrison"),
                    std::make_shared<IntegerAttribute>("Soldiers", 10, 0, 100, 0, 50),
                    std::make_shared<CopyAttribute>("Soldiers guard the zone."), std::make_shared<AdvancedAttribute>(),
                    std::make_shared<DescriptionAttribute>("Number of soldiers at the start."),
                    std::make_shared<WarningAttribute>("Changing this resets the zone."),
                    std::make_shared<DescriptionAttribute>("A second help text nobody reads.") } },
            { "commander",
                { std::make_shared<StringAttribute>("Commander", "Mira", 1, StringAttribute::defaultMaxLenth),
                    std::make_shared<DescriptionAttribute>("Who leads the garrison.") } },
            { "reinforced", { std::make_shared<BooleanAttribute>("Reinforced", true) } },
            { "not_reflected", { std::make_shared<DividerAttribute>() } },
        };
        return s_table;
    }

    // The defaults of soldiers, commander and reinforced differ from the initial values in the
    // table, so an assignment is visible. The 3 in "untouched" has to survive, as nothing in the
    // table describes it.
    int32_t soldiers = 0;
    int32_t untouched = 3;
    std::string commander;
    bool reinforced = false;
};

// Reduces bundles to their widget kinds, so that order and count can be compared in one step. Each
// bundle must have a non-null meta.
std::vector<WidgetType> WidgetsOf(const std::vector<AttributeBundle>& bundles)
{
    std::vector<WidgetType> widgets;
    for (const AttributeBundle& bundle : bundles)
        widgets.push_back(bundle.meta->widgetType);
    return widgets;
}

TEST(AttributeBundleGeneratorTest, AFieldsHeadingsAndNotesComeBeforeItsWidget)
{
    GarrisonVariables garrison;
    eng::Fields fields = eng::Fields::Of(garrison);
    // The first table row belongs to soldiers, so it fits the field looked up here. Reordering the
    // table would pair the field with another row's attributes.
    const std::vector<AttributeBundle> bundles
        = AttributeBundleGenerator().GetBundles(fields.Find("soldiers"), garrison.Attributes().front().attributes);

    // Seven attributes give three bundles: the level mark, the warning and the two help texts get
    // no bundle of their own.
    ASSERT_EQ(
        WidgetsOf(bundles), (std::vector<WidgetType> { WidgetType::Header, WidgetType::Copy, WidgetType::Integer }));
    // A heading or note edits nothing, so it has no field; the integer bundle below points to the
    // very entry that Find returns.
    EXPECT_EQ(bundles[0].info, nullptr);
    EXPECT_EQ(bundles[1].info, nullptr);
    const AttributeBundle& soldiers = bundles[2];
    EXPECT_EQ(soldiers.info, fields.Find("soldiers"));
    EXPECT_EQ(soldiers.description, "Number of soldiers at the start.") << "the first help text";
    EXPECT_EQ(soldiers.variableLevel, VariableLevel::Advanced);
    EXPECT_EQ(soldiers.warning, "Changing this resets the zone.");
    EXPECT_TRUE(soldiers.visuallyEnabled);
    EXPECT_FALSE(soldiers.selected);
}

TEST(AttributeBundleGeneratorTest, ExtractGoesFieldByFieldInDeclarationOrder)
{
    GarrisonVariables garrison;
    eng::Fields fields = eng::Fields::Of(garrison);
    // Must exist before Extract runs, since the warning checked below is logged during extraction.
    test_support::LogCapture log;
    const std::vector<AttributeBundle> bundles = AttributeBundleGenerator().Extract(fields, garrison.Attributes());

    // Soldiers gives three bundles, commander and reinforced one each. The field without a row
    // adds nothing, and neither does the divider in the row without a field.
    EXPECT_EQ(WidgetsOf(bundles),
        (std::vector<WidgetType> {
            WidgetType::Header, WidgetType::Copy, WidgetType::Integer, WidgetType::TextInput, WidgetType::Toggle }));
    const AttributeBundle& reinforced = bundles.back();
    EXPECT_EQ(reinforced.description, std::nullopt);
    EXPECT_EQ(reinforced.variableLevel, VariableLevel::Recommended) << "no level mark";
    EXPECT_TRUE(log.Contains("Warning",
        "Wrong constructor used for attribute with title 'Reinforced' - or maybe a [Description] attribute is "
        "missing?"));
    // Exactly one, because reinforced is the only input among the reflected fields that lacks a
    // help text.
    EXPECT_EQ(log.CountContaining("Warning", "Wrong constructor used"), 1);
}

TEST(AttributeBundleGeneratorTest, InitialValuesAndSanitisingUseEachFieldsFirstInputAttribute)
{
    GarrisonVariables garrison;
    const AttributeBundleGenerator generator;
    generator.AssignInitialValues(garrison);
    EXPECT_EQ(garrison.soldiers, 10);
    EXPECT_EQ(garrison.commander, "Mira");
    EXPECT_TRUE(garrison.reinforced);
    EXPECT_EQ(garrison.untouched, 3);

    // The two values break different rules. 500 exceeds the maximum of 100 and is clamped to it;
    // the empty name is below the minimum of one character and goes back to the initial text.
    garrison.soldiers = 500;
    garrison.commander = "";
    generator.SanitiseCurrentValues(garrison);
    EXPECT_EQ(garrison.soldiers, 100);
    EXPECT_EQ(garrison.commander, "Mira");
}

TEST(AttributeBundleGeneratorTest, FindsAttributesOfAKindFromAStart)
{
    // The garrison is a temporary, but the list belongs to the static table and outlives it.
    const AttributeList& soldiers = GarrisonVariables().Attributes().front().attributes;
    EXPECT_EQ(AttributeBundleGenerator::GetAttributeIndex<DescriptionAttribute>(soldiers), 4);
    // The start is inclusive and the result counts from the front of the whole list: searching
    // from 5 gives 6, not 1.
    EXPECT_EQ(AttributeBundleGenerator::GetAttributeIndex<DescriptionAttribute>(soldiers, 5), 6);
    const auto second = AttributeBundleGenerator::GetAttribute<DescriptionAttribute>(soldiers, 5);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->description, "A second help text nobody reads.");
    // Asking for a base kind also finds its derived kinds. Starting at 1 skips the heading, passes
    // over the integer at 1 and stops at the note at 2.
    EXPECT_EQ(AttributeBundleGenerator::GetAttributeIndex<NonInputPropertyAttribute>(soldiers, 1), 2);
    EXPECT_EQ(AttributeBundleGenerator::GetAttributeIndex<ButtonAttribute>(soldiers), -1);
    EXPECT_EQ(AttributeBundleGenerator::GetAttribute<ButtonAttribute>(soldiers), nullptr);
    // A start beyond the seven entries counts as not found instead of reading outside the list.
    EXPECT_EQ(AttributeBundleGenerator::GetAttribute<DescriptionAttribute>(soldiers, 99), nullptr);
}

TEST(AttributesContextTest, TheTrivialUseCaseKeepsTheFieldsItsBundlesPointInto)
{
    GarrisonVariables garrison;
    // The test holds no Fields object here, so the context has to keep the entries alive that its
    // bundles point to.
    const std::vector<AttributesContext> contexts = AttributesContext::CreateTrivialWithTrivialUseCase(garrison);
    ASSERT_EQ(contexts.size(), 1u);
    // Taken as a copy on purpose: the field pointers must still work in a copied context.
    const AttributesContext copy = contexts.front();
    EXPECT_EQ(copy.context, &garrison);
    ASSERT_EQ(copy.attributes.size(), 5u);
    // Index 2 is the integer widget, after the heading and the note of the same field.
    const eng::FieldEntry* soldiers = copy.attributes[2].info;
    ASSERT_NE(soldiers, nullptr);
    soldiers->Value<int32_t>() = 42;
    EXPECT_EQ(garrison.soldiers, 42) << "the bundle edits the instance it came from";
}

TEST(AttributesContextTest, ContextsOfWidgetsAlone)
{
    // A context made from a single widget has no record behind it, hence the null context pointer.
    const AttributesContext one(AttributeBundle::CreateDivider());
    EXPECT_EQ(one.context, nullptr);
    EXPECT_EQ(one.attributes.size(), 1u);
    GarrisonVariables garrison;
    const AttributesContext two(&garrison, { AttributeBundle::CreateHeader("A"), AttributeBundle::CreateCopy("B") });
    // The copy gets its own bundle list but still points to the same garrison, so changing one
    // list leaves the other alone while both refer to one record.
    AttributesContext copy(two);
    copy.attributes.pop_back();
    EXPECT_EQ(two.attributes.size(), 2u) << "a copy has a list of its own";
    EXPECT_EQ(copy.context, &garrison);
}

// One factory result with the widget kind and icon expected of it.
struct FactoryCase {
    const char* name;
    AttributeBundle bundle;
    WidgetType widget;
    std::string image; ///< For notes with an icon.
};

TEST(AttributeBundleTest, FactoriesMakeRecommendedLocalisedWidgets)
{
    bool clicked = false;
    // The order matters below, where the button is fetched as element 5. Its handler captures
    // "clicked" by reference, so that flag has to be declared before this list.
    const std::vector<FactoryCase> cases {
        { "copy", AttributeBundle::CreateCopy("Note"), WidgetType::Copy, {} },
        { "header", AttributeBundle::CreateHeader("Heading"), WidgetType::Header, {} },
        { "sub-header", AttributeBundle::CreateSubHeader("Sub", WidgetType::SubHeader), WidgetType::SubHeader, {} },
        { "divider", AttributeBundle::CreateDivider(), WidgetType::Divider, {} },
        { "light divider", AttributeBundle::CreateDividerLight(), WidgetType::DividerLight, {} },
        { "button", AttributeBundle::CreateButton("Go", "icons/go", [&] { clicked = true; }), WidgetType::Button, {} },
        { "special rule", AttributeBundle::CreateSpecialRule("Rule"), WidgetType::Contextual, "icons/exclamation" },
        { "help box", AttributeBundle::CreateHelpBox("Help"), WidgetType::Contextual, "icons/help" },
    };
    for (const FactoryCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.bundle.meta, nullptr);
        EXPECT_EQ(c.bundle.meta->widgetType, c.widget);
        EXPECT_TRUE(c.bundle.meta->doLocalise);
        EXPECT_EQ(c.bundle.variableLevel, VariableLevel::Recommended);
        EXPECT_EQ(c.bundle.info, nullptr);
        // Only the special rule and the help box are expected to be contextual; for the others the
        // cast gives null and the image column is not compared.
        if (const auto* note = dynamic_cast<const ContextualAttribute*>(c.bundle.meta.get())) {
            EXPECT_EQ(note->image, c.image);
        }
    }
    const auto* button = dynamic_cast<const ButtonAttribute*>(cases[5].bundle.meta.get());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->icon, "icons/go");
    // Calling the stored handler shows that the factory kept the function it was given, even after
    // the bundle was copied into the list.
    button->onClick();
    EXPECT_TRUE(clicked);
}

TEST(AttributeBundleTest, ANonInputBundleTakesHelpTextAndLevelFromItsAttribute)
{
    // Both values come from the attribute's own arguments; nothing else is passed to the bundle.
    const AttributeBundle section(std::make_shared<SecondarySectionAttribute>(
        "Insurgents", "How the insurgents start.", VariableLevel::Advanced));
    EXPECT_EQ(section.description, "How the insurgents start.");
    EXPECT_EQ(section.variableLevel, VariableLevel::Advanced);
    EXPECT_EQ(section.meta->widgetType, WidgetType::SecondarySection);
}

TEST(AttributeBundleTest, AnInputBundleWithoutHelpTextOrFieldWarnsAndKeepsWhatItWasGiven)
{
    test_support::LogCapture log;
    // Help text and field are both left out. That is reported in the log but not treated as fatal:
    // the bundle is still built with the level and warning passed to it.
    const AttributeBundle bundle(std::make_shared<BooleanAttribute>("Fog", false), std::nullopt,
        VariableLevel::Advanced, nullptr, std::string("Sure?"));
    EXPECT_TRUE(log.Contains("Warning",
        "Wrong constructor used for attribute with title 'Fog' - or maybe a [Description] attribute is missing?"));
    EXPECT_EQ(bundle.variableLevel, VariableLevel::Advanced);
    EXPECT_EQ(bundle.warning, "Sure?");
}

// ---- The other widgets ----

TEST(WidgetAttributeTest, EachWidgetHasItsKind)
{
    GridAttribute grid;
    // The null image is accepted; the cell still gets its label and opacity.
    grid.AddImageLabel(nullptr, "Farms", 0.5f);
    EXPECT_EQ(grid.widgetType, WidgetType::Grid);
    ASSERT_EQ(grid.cells.size(), 1u);
    EXPECT_EQ(grid.cells[0].label, "Farms");
    EXPECT_EQ(grid.cells[0].alpha, 0.5f);

    EXPECT_EQ(SpinnerAttribute().widgetType, WidgetType::Spinner);
    EXPECT_EQ(SingleImageAttribute(nullptr, VariableLevel::Advanced).variableLevel, VariableLevel::Advanced);
    const VideoAttribute video("Tutorial", "Watch this first.", "https://example.invalid/v");
    EXPECT_EQ(video.widgetType, WidgetType::Video);
    EXPECT_EQ(video.url, "https://example.invalid/v");
    EXPECT_EQ(video.description, "Watch this first.");

    int picked = -1;
    // The three null arguments leave just the selection handler, which is enough to build the
    // widget and call it.
    const MinimapAttribute minimap(nullptr, nullptr, nullptr, [&](int32_t zone) { picked = zone; });
    EXPECT_EQ(minimap.widgetType, WidgetType::Minimap);
    EXPECT_FALSE(minimap.hasLoaded);
    minimap.onZoneSelected(4);
    EXPECT_EQ(picked, 4);
}

TEST(WidgetAttributeTest, HexGridCallsOnlyTheCallbacksItWasGiven)
{
    HexGridAttribute hexes;
    EXPECT_EQ(hexes.widgetType, WidgetType::HexGrid);
    EXPECT_EQ(hexes.variableLevel, VariableLevel::Recommended);
    EXPECT_EQ(hexes.selected, -1);
    // No callback is set yet, so these calls must pass quietly, and a request for a technology
    // answers with no value.
    hexes.OnSelected(1);
    hexes.OnDelete(1, { HexGridAttribute::ButtonType::Delete });
    EXPECT_EQ(hexes.OnTechRequested(0), std::nullopt);

    std::vector<HexGridAttribute::ButtonType> deleted;
    // The callbacks are plain members that can be set after construction. From here on OnDelete
    // forwards its button list and OnTechRequested returns what the callback gives.
    hexes.onDelete = [&](int32_t, const std::vector<HexGridAttribute::ButtonType>& buttons) { deleted = buttons; };
    hexes.onTechRequested = [](int32_t) { return std::optional<TechVariables>(TechVariables {}); };
    hexes.OnDelete(2, { HexGridAttribute::ButtonType::Duplicate });
    EXPECT_EQ(deleted, (std::vector<HexGridAttribute::ButtonType> { HexGridAttribute::ButtonType::Duplicate }));
    EXPECT_TRUE(hexes.OnTechRequested(0).has_value());
}

} // namespace
} // namespace com::korvunworks::foundation
