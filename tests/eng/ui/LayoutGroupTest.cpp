/*
 * Checks where row, column and grid layout groups put their children and what sizes they give
 * them, against numbers worked out by hand. A test adds a layout component and children to the
 * fixture's group, lets the layout run, then reads positions back as offsets from the top-left
 * corner. The group is made on first use and remembered, and a new child goes under whichever
 * group is remembered at that moment.
 */
#include "eng/ui/LayoutGroup.h"

#include "tests/eng/ui/UiFixture.h"

#include <functional>

namespace eng::test {
namespace {

/// A 300 x 100 group near the screen's corner with children pinned at their top-left (pivot 0, 1), so their
/// anchored positions read as offsets from the group's top-left corner.
class LayoutGroupTest : public UiFixture {
protected:
    UiRect& Group()
    {
        return m_group ? *m_group : *(m_group = &MakeRect("Group", { 0, 0 }, { 0, 0 }, { 200, 200 }, { 300, 100 }));
    }
    UiRect& Child(
        const char* name, float preferred_width, float preferred_height, float flexible = -1.0f, float min = -1.0f)
    {
        UiRect& child = MakeRect(name, { 0, 0 }, { 0, 0 }, {}, { 10, 10 }, { 0.0f, 1.0f }, &Group());
        auto& element = AddTo<LayoutElement>(child);
        element.preferredWidth = preferred_width;
        element.preferredHeight = preferred_height;
        element.flexibleWidth = flexible;
        element.minWidth = min;
        return child;
    }
    // Anchored y grows upward, so it is negated to count down from the top edge: a child at y -45
    // reads as 45.
    static Vector2 TopLeft(UiRect& child) { return { child.AnchoredPosition().x, -child.AnchoredPosition().y }; }

    // Forgets the pointer but leaves the old group in the scene, which is why the row test
    // deactivates it first.
    void ResetGroup() { m_group = nullptr; }

private:
    UiRect* m_group = nullptr;
};

TEST_F(LayoutGroupTest, RowsPlaceAndSizeTheirChildren)
{
    struct Case {
        const char* what;
        std::function<void(HorizontalLayoutGroup&, std::vector<LayoutElement*>&)> setup;
        std::vector<float> xs;
        std::vector<float> widths;
    };
    // The row is 300 wide. Padding takes 20 and the two gaps take 10, which leaves 270 for the
    // children; at 50 each they use 150, so 120 is spare. Aligned right, that 120 moves the first
    // child from 10 to 130.
    const std::vector<Case> cases = {
        { "preferred widths from the left",
            [](HorizontalLayoutGroup& row, auto&) { row.childForceExpandWidth = false; }, { 10, 65, 120 },
            { 50, 50, 50 } },
        { "aligned right",
            [](HorizontalLayoutGroup& row, auto&) {
                row.childForceExpandWidth = false;
                row.childAlignment = TextAlignment::UpperRight;
            },
            { 130, 185, 240 }, { 50, 50, 50 } },
        { "reversed for right-to-left",
            [](HorizontalLayoutGroup& row, auto&) {
                row.childForceExpandWidth = false;
                row.reverseArrangement = true;
            },
            { 120, 65, 10 }, { 50, 50, 50 } },
        { "spare room shared out", [](HorizontalLayoutGroup&, auto&) {}, { 10, 105, 200 }, { 90, 90, 90 } },
        { "spare room to the flexible child",
            [](HorizontalLayoutGroup& row, std::vector<LayoutElement*>& elements) {
                // The whole spare 120 goes to B, so it becomes 50 + 120 = 170 wide and C starts at
                // 10 + 50 + 5 + 170 + 5 = 240.
                row.childForceExpandWidth = false;
                elements[1]->flexibleWidth = 1.0f;
            },
            { 10, 65, 240 }, { 50, 170, 50 } },
        { "short of room: towards the minimum",
            [](HorizontalLayoutGroup& row, std::vector<LayoutElement*>& elements) {
                row.childForceExpandWidth = false;
                // Three preferred widths of 150 do not fit in 270. Each child keeps its minimum of
                // 50, and the remaining 120 is split evenly, 40 each, which gives 90.
                for (LayoutElement* element : elements) {
                    element->preferredWidth = 150.0f;
                    element->minWidth = 50.0f;
                }
            },
            { 10, 105, 200 }, { 90, 90, 90 } },
    };
    for (const Case& c : cases) {
        // On the first pass this creates a group merely to switch it off; later passes retire the
        // previous case's group, so one row is active at a time.
        Group().GetEntity().SetActive(false);
        ResetGroup();
        UiRect& group = Group();
        auto& row = AddTo<HorizontalLayoutGroup>(group);
        row.padding = { 10, 10, 10, 10 };
        row.spacing = 5.0f;
        std::vector<UiRect*> children { &Child("A", 50, 30), &Child("B", 50, 30), &Child("C", 50, 30) };
        std::vector<LayoutElement*> elements;
        for (UiRect* child : children)
            elements.push_back(child->GetEntity().Get<LayoutElement>());
        c.setup(row, elements);
        Layout();
        row.Arrange();
        for (std::size_t i = 0; i < children.size(); ++i) {
            EXPECT_NEAR(TopLeft(*children[i]).x, c.xs[i], 1e-3) << c.what << " child " << i;
            EXPECT_NEAR(children[i]->Size().x, c.widths[i], 1e-3) << c.what << " child " << i;
            EXPECT_NEAR(TopLeft(*children[i]).y, 10.0f, 1e-3) << c.what;
            EXPECT_NEAR(children[i]->Size().y, 80.0f, 1e-3) << c.what << ": the height is expanded to the row";
        }
    }
}

TEST_F(LayoutGroupTest, ColumnsStackFromTheTopAndFittersSizeTheirContent)
{
    UiRect& group = Group();
    auto& column = AddTo<VerticalLayoutGroup>(group);
    column.spacing = 5.0f;
    column.childForceExpandHeight = false;
    column.childForceExpandWidth = false;
    column.childAlignment = TextAlignment::UpperCenter;
    UiRect& a = Child("A", 100, 40);
    UiRect& b = Child("B", 60, 30);
    auto& fitter = AddTo<ContentSizeFitter>(group);
    fitter.verticalFit = FitMode::PreferredSize;
    harness.Step(2);
    EXPECT_NEAR(group.Size().y, 75.0f, 1e-3) << "40 + 5 + 30";
    EXPECT_NEAR(group.Size().x, 300.0f, 1e-3) << "the width is not fitted";
    // Centred in 300: (300 - 100) / 2 = 100 and (300 - 60) / 2 = 120. B starts below A's 40 and
    // the gap of 5.
    EXPECT_EQ(TopLeft(a), (Vector2 { 100, 0 }));
    EXPECT_EQ(TopLeft(b), (Vector2 { 120, 45 }));
    b.GetEntity().SetActive(false);
    harness.Step(2);
    EXPECT_NEAR(group.Size().y, 40.0f, 1e-3) << "inactive children take no room";
    LayoutElement* ignored = Child("Ignored", 10, 500).GetEntity().Get<LayoutElement>();
    ASSERT_NE(ignored, nullptr);
    // If it were counted, this child would raise the height to 40 + 5 + 500 = 545.
    ignored->ignoreLayout = true;
    harness.Step(2);
    EXPECT_NEAR(group.Size().y, 40.0f, 1e-3);
}

TEST_F(LayoutGroupTest, GridsFillRowsOfCells)
{
    UiRect& group = Group();
    auto& grid = AddTo<GridLayoutGroup>(group);
    grid.cellSize = { 80, 40 };
    grid.spacing = { 10, 5 };
    std::vector<UiRect*> cells;
    for (const char* name : { "A", "B", "C", "D", "E" })
        cells.push_back(&MakeRect(name, { 0, 0 }, { 0, 0 }, {}, { 1, 1 }, { 0, 1 }, &group));
    Layout();
    grid.Arrange();
    EXPECT_EQ(grid.Columns(5), 3) << "three 80-unit cells fit in 300 units";
    // Columns are 80 + 10 = 90 apart and rows 40 + 5 = 45. A fourth column would need 350 units,
    // so D starts the second row.
    const Vector2 expected[] = { { 0, 0 }, { 90, 0 }, { 180, 0 }, { 0, 45 }, { 90, 45 } };
    for (std::size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(TopLeft(*cells[i]), expected[i]) << i;
        EXPECT_EQ(cells[i]->Size(), (Vector2 { 80, 40 })) << i;
    }
    grid.reverseArrangement = true;
    grid.constraint = GridConstraint::FixedColumnCount;
    grid.constraintCount = 2;
    grid.Arrange();
    // Reversal mirrors the columns and keeps the row order: index 4 is row 2, column 0, which
    // lands at x 90 and y 2 * 45 = 90.
    EXPECT_EQ(TopLeft(*cells[0]), (Vector2 { 90, 0 })) << "right to left, two columns";
    EXPECT_EQ(TopLeft(*cells[4]), (Vector2 { 90, 90 }));
    // 3 * 40 + 2 * 5; the group's own height of 100 does not limit it.
    EXPECT_NEAR(grid.Sizes(RectAxis::Vertical).preferred, 130.0f, 1e-3) << "three rows";
}

} // namespace
} // namespace eng::test
