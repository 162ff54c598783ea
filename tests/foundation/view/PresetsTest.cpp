/*
 * Checks how presets push their settings onto interface components, and how objects that name a
 * preset are found again. The first two tests call ApplyToObject on one entity and read the
 * component back: a text preset on a label, then a layout preset on a row. The last test goes
 * through UsesPreset, the component that ties an entity to a shared preset, and styles the users
 * in one ApplyToAll call. The engine harness is created before the entities in each test, and the
 * log capture must exist before the call whose error it reads.
 */
#include "foundation/view/Presets.h"

#include "tests/support/LogCapture.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/test/Harness.h"
#include "eng/ui/Label.h"
#include "eng/ui/LayoutGroup.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using com::korvunworks::foundation::presets::HorizontalOrVerticalLayoutGroupPreset;
using com::korvunworks::foundation::presets::TextPreset;
using com::korvunworks::foundation::presets::UsesPreset;

TEST(PresetsTest, ATextPresetSetsItsStyleAndItsBestFitRange)
{
    struct Case {
        int fontSize;
        float minScale;
        bool alignment;
        int minimum;
        eng::TextAlignment aligned;
    };
    // The minimum is the font size times the scale, rounded to a whole number: 14 * 0.1 = 1.4
    // gives 1, and 30 * 0.5 gives 15.
    const std::vector<Case> cases {
        { 14, 0.1f, true, 1, eng::TextAlignment::MiddleLeft },
        { 25, 0.1f, true, 2, eng::TextAlignment::MiddleLeft }, // 2.5 rounds to the even 2
        { 30, 0.5f, false, 15, eng::TextAlignment::LowerRight }, // the text's own alignment stays
    };
    eng::test::Harness harness;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fontSize);
        TextPreset preset("Body");
        preset.fontSize = c.fontSize;
        preset.fontSizeMinScale = c.minScale;
        preset.enableTextAlignment = c.alignment;
        preset.color = { 0.2f, 0.3f, 0.4f, 1 };
        eng::Label& text = eng::CreateEntity("Text").Add<eng::Label>();
        // The label starts with values the preset has to overwrite, so a setting that was not
        // applied shows up. With enableTextAlignment off, LowerRight has to survive.
        text.alignment = eng::TextAlignment::LowerRight;
        text.richText = true;
        preset.ApplyToObject(text.GetEntity());
        EXPECT_EQ(text.fontSize, c.fontSize);
        EXPECT_EQ(text.bestFitMaxSize, c.fontSize);
        EXPECT_EQ(text.bestFitMinSize, c.minimum);
        EXPECT_TRUE(text.bestFit);
        EXPECT_FALSE(text.richText);
        EXPECT_EQ(text.verticalOverflow, eng::VerticalOverflow::Truncate);
        EXPECT_EQ(text.color, preset.color);
        EXPECT_EQ(text.alignment, c.aligned);
    }
}

TEST(PresetsTest, LayoutPresetsSetOnlyWhatTheyEnable)
{
    eng::test::Harness harness;
    auto& group = eng::CreateEntity("Row").Add<eng::HorizontalLayoutGroup>();
    group.spacing = 3;
    group.padding = { 1, 1, 1, 1 };
    HorizontalOrVerticalLayoutGroupPreset preset("Rows");
    // The spacing is given a value but not enabled, so the group must keep its own 3; the padding
    // is enabled and must replace the four ones.
    preset.spacing = 12;
    preset.padding = { 4, 5, 6, 7 };
    preset.enablePadding = true;
    preset.ApplyToObject(group.GetEntity());
    EXPECT_EQ(group.spacing, 3.0f);
    EXPECT_EQ(group.padding, (eng::RectOffset { 4, 5, 6, 7 }));
}

TEST(PresetsTest, ApplyingToAllStylesEveryUserAndReportsObjectsWithoutTheKind)
{
    eng::test::Harness harness;
    test_support::LogCapture log;
    auto body = std::make_shared<TextPreset>("Body");
    body->fontSize = 22;
    auto other = std::make_shared<TextPreset>("Title");
    eng::Entity& panel = eng::CreateEntity("Panel");
    eng::Entity& first = eng::CreateEntity("First", &panel.GetTransform());
    eng::Entity& hidden = eng::CreateEntity("Hidden", &panel.GetTransform());
    eng::Entity& elsewhere = eng::CreateEntity("Elsewhere");
    eng::Entity& bare = eng::CreateEntity("Bare", &panel.GetTransform());
    for (eng::Entity* object : { &first, &hidden, &elsewhere })
        object->Add<eng::Label>();
    hidden.SetActive(false);
    // The presets are assigned as plain fields here, so the styling checked below comes from
    // ApplyToAll.
    first.Add<UsesPreset>().preset = body;
    hidden.Add<UsesPreset>().preset = body;
    elsewhere.Add<UsesPreset>().preset = other;
    body->ApplyToAll();
    EXPECT_EQ(first.Get<eng::Label>()->fontSize, 22);
    EXPECT_EQ(hidden.Get<eng::Label>()->fontSize, 22) << "inactive objects too";
    EXPECT_EQ(elsewhere.Get<eng::Label>()->fontSize, 14) << "another preset's user is left alone";
    EXPECT_TRUE(log.At("Error").empty());

    // SetPreset applies the preset at once, with no ApplyToAll after it. Bare has no label to
    // style, so the attempt ends in an error that gives the object's path from its parent down.
    bare.Add<UsesPreset>().SetPreset(body);
    EXPECT_EQ(log.At("Error"),
        (std::vector<std::string> { "Object 'Panel/Bare' uses preset 'Body' but has no 'eng.Label' attached." }));
}

} // namespace
