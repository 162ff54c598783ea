/*
 * Opens a dropdown with scripted clicks and checks the list it shows, the value it keeps and the
 * caption it displays. SetUp() builds the box, the caption and an inactive list template by hand,
 * and ClickAt() plays one click over three frames. Changes of value arrive through onValueChanged
 * and pile up in changes, so a test can check the order of reports as well as the final state.
 */
#include "eng/ui/Dropdown.h"

#include "eng/ui/EmptyGraphic.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "tests/eng/ui/UiFixture.h"

namespace eng::test {
namespace {

/// A 200 x 40 dropdown at (400, 500) whose list template hangs below it with one 30-unit row.
class DropdownTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiRect& box = MakeBox("Difficulty", { 400, 500 }, { 200, 40 });
        AddTo<Image>(box);
        dropdown = &AddTo<Dropdown>(box);
        UiRect& caption = MakeRect("Caption", { 0, 0 }, { 1, 1 }, {}, {}, { 0.5f, 0.5f }, &box);
        dropdown->captionText = AddTo<Label>(caption);
        UiRect& list = MakeRect("Template", { 0, 0 }, { 1, 0 }, {}, { 0, 120 }, { 0.5f, 1.0f }, &box);
        AddTo<Image>(list);
        UiRect& row = MakeRect("Item", { 0, 1 }, { 1, 1 }, {}, { 0, 30 }, { 0.5f, 1.0f }, &list);
        AddTo<EmptyGraphic>(row);
        UiRect& row_text = MakeRect("Text", { 0, 0 }, { 1, 1 }, {}, {}, { 0.5f, 0.5f }, &row);
        dropdown->itemText = AddTo<Label>(row_text);
        dropdown->listTemplate = list;
        dropdown->itemTemplate = row;
        // The template serves only as a pattern for the list, so it is switched off before the
        // first frame.
        list.GetEntity().SetActive(false);
        // Options go in before the listener is connected, so filling the dropdown cannot add
        // entries to changes.
        dropdown->AddOptions({ "Easy", "Normal", "Hard", "\xd8\xb5\xd8\xb9\xd8\xa8" });
        m_changed = dropdown->onValueChanged.Connect([this](int32_t value) { changes.push_back(value); });
        harness.Step();
    }
    void ClickAt(Vector2 point)
    {
        int64_t next = harness.GetEngine().GetTime().frame_count + 1;
        harness.GetBackend().SetInputScript(Click(next, point, point));
        harness.Step(3);
    }
    static Vector2 Centre(UiRect& rect)
    {
        // Corners 0 and 2 are diagonally opposite, so their mean is the middle of the rectangle.
        auto corners = rect.GetWorldCorners();
        return { (corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2 };
    }
    std::string Caption() { return dropdown->captionText.Get()->Text(); }

    Dropdown* dropdown = nullptr;
    std::vector<int32_t> changes;

private:
    Connection m_changed;
};

TEST_F(DropdownTest, AClickOpensTheListAndChoosingAnItemSetsTheValue)
{
    EXPECT_EQ(Caption(), "Easy");
    ClickAt({ 400, 500 });
    ASSERT_TRUE(dropdown->IsExpanded());
    std::vector<UiRect*> items = dropdown->ShownItems();
    ASSERT_EQ(items.size(), 4u);
    const char* texts[] = { "Easy", "Normal", "Hard", "\xd8\xb5\xd8\xb9\xd8\xa8" };
    for (std::size_t i = 0; i < items.size(); ++i) {
        Vector2 centre = Centre(*items[i]);
        EXPECT_NEAR(centre.x, 400.0f, 1e-3) << i;
        // The box ends at y 480 and rows are 30 high, so the centres are 465, 435, 405 and 375.
        EXPECT_NEAR(centre.y, 480.0f - 15.0f - 30.0f * static_cast<float>(i), 1e-3) << "rows stack down from the box";
        Label* text = items[i]->GetEntity().GetInChildren<Label>();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->Text(), texts[i]);
    }
    ClickAt(Centre(*items[2]));
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(changes, (std::vector<int32_t> { 2 }));
    EXPECT_EQ(Caption(), "Hard");
}

TEST_F(DropdownTest, AClickBesideTheListClosesItWithoutAChange)
{
    ClickAt({ 400, 500 });
    ASSERT_TRUE(dropdown->IsExpanded());
    ClickAt({ 50, 50 });
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_TRUE(changes.empty());
    // The blocker is looked for one frame after closing, among the children of the dropdown's
    // parent.
    harness.Step();
    EXPECT_EQ(dropdown->GetEntity().GetTransform().Parent()->Find("Blocker"), nullptr);
}

TEST_F(DropdownTest, ValuesAreClampedToTheOptionsAndRefreshTheCaption)
{
    struct Case {
        int32_t set;
        int32_t value;
        const char* caption;
    };
    // Four options make 0 to 3 the valid range: 9 is clamped to 3 and -4 to 0. The clamped value
    // is what listeners receive.
    for (Case c : { Case { 1, 1, "Normal" }, Case { 9, 3, "\xd8\xb5\xd8\xb9\xd8\xa8" }, Case { -4, 0, "Easy" } }) {
        dropdown->SetValue(c.set);
        EXPECT_EQ(dropdown->value(), c.value) << c.set;
        EXPECT_EQ(Caption(), c.caption) << c.set;
    }
    EXPECT_EQ(changes, (std::vector<int32_t> { 1, 3, 0 }));
    // Editing an option in place goes past SetValue(), so RefreshShownValue() is called to bring
    // the new text into the caption. The value is 0 after the last case, which makes options[0]
    // the shown one.
    dropdown->options[0].text = "Recruit";
    dropdown->RefreshShownValue();
    EXPECT_EQ(Caption(), "Recruit");
    dropdown->ClearOptions();
    EXPECT_EQ(Caption(), "");
    dropdown->interactable = false;
    dropdown->Show();
    EXPECT_FALSE(dropdown->IsExpanded());
}

} // namespace
} // namespace eng::test
