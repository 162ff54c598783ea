/*
 * Tests two components that adjust lists: one records a dropdown's option texts on the first
 * refresh that finds options, the other colours the toggles below it in turn. Each test builds its
 * entities under an inactive object, adds the component and only then activates the object, so
 * everything the component looks at is in place by then.
 */
#include "foundation/view/ListAdjustments.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/render/Sprite.h"
#include "eng/test/Harness.h"
#include "eng/ui/Dropdown.h"
#include "eng/ui/Label.h"
#include "eng/ui/Toggle.h"
#include "eng/ui/UiRect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ListAdjustmentsTest, ADropdownKeepsItsEnglishTextsFromItsFirstRefresh)
{
    eng::test::Harness harness;
    eng::Entity& object = eng::CreateEntity("Difficulty");
    object.SetActive(false);
    eng::Dropdown& list = object.Add<eng::Dropdown>();
    list.captionText = eng::CreateEntity("Caption", &object.GetTransform()).Add<eng::Label>();
    auto& localised = object.Add<korvun::ui::KorvunDropdown>();
    object.SetActive(true);
    localised.Refresh();
    // A refresh that finds no options must not count as the first one, or "Easy" and "Normal"
    // would not be recorded below.
    EXPECT_TRUE(localised.locale.empty()) << "a list without options keeps nothing";
    list.options = { { "Easy", nullptr }, { "Normal", nullptr } };
    list.SetValueWithoutNotify(1);
    localised.Refresh();
    EXPECT_EQ(localised.locale, (std::vector<std::string> { "Easy", "Normal" }));
    EXPECT_EQ(list.captionText.Get()->Text(), "Normal");
    list.options.push_back({ "Hard", nullptr });
    localised.Refresh();
    EXPECT_EQ(localised.locale.size(), 2u) << "options added later are not taken";
    EXPECT_EQ(list.options[2].text, "Hard");
}

TEST(ListAdjustmentsTest, DropdownItemsAreStripedEvenAndOdd)
{
    eng::test::Harness harness;
    eng::Entity& content = eng::CreateEntity("Content");
    content.SetActive(false);
    std::vector<eng::Toggle*> items;
    for (int i = 0; i < 3; ++i)
        items.push_back(&eng::CreateEntity("Item" + std::to_string(i), &content.GetTransform()).Add<eng::Toggle>());
    // Set before the stripes are applied, to show that striping writes normalColor and leaves the
    // toggle's other colours alone.
    items[1]->colors.pressedColor = { 0.5f, 0.5f, 0.5f, 1 };
    auto& stripes = content.Add<korvun::engine::AlternateDropdownColor>();
    content.SetActive(true);
    harness.Step(1);
    // Indexes count from zero, so items 0 and 2 are even and item 1 is odd.
    EXPECT_EQ(items[0]->colors.normalColor, stripes.evenColor);
    EXPECT_EQ(items[1]->colors.normalColor, stripes.oddColor);
    EXPECT_EQ(items[2]->colors.normalColor, stripes.evenColor);
    EXPECT_EQ(items[1]->colors.pressedColor, (eng::Color { 0.5f, 0.5f, 0.5f, 1 })) << "other states keep theirs";
}

} // namespace
