/*
 * Checks which graphic a ray from the pointer hits, and what the interface reports about each
 * pointer from frame to frame. The parameterized cases vary two nested panel groups over a
 * full-screen image and name the entity that should be hit. Other tests cover canvas order,
 * sibling order and resolved group state. The last one uses a script's per-frame callback to show
 * that routing and layout are done before game code runs.
 */
#include "UiFixture.h"

#include "eng/core/Scene.h"
#include "eng/ui/EmptyGraphic.h"
#include "eng/ui/Image.h"
#include "eng/ui/PanelGroup.h"

#include <vector>

namespace eng::test {

namespace {

// The cases below fill the fields by position, so their order matters.
struct GroupCase {
    // Becomes the end of the test's name, so it must be unique and hold no spaces or punctuation.
    const char* name;
    bool outer_blocks;
    bool inner_blocks;
    bool inner_ignores_parents;
    bool outer_interactable;
    bool front_is_target;
    bool front_active;
    const char* expected; ///< Name of the entity hit at the shared point.
};

/// A full-screen back image, and over it a front image inside two nested panel groups.
class NestedGroupHits : public UiFixture, public ::testing::WithParamInterface<GroupCase> {
protected:
    void SetUp() override
    {
        const GroupCase& c = GetParam();
        // Made first, so it lies under Front; it fills the screen, so a point that Front gives up
        // still hits something.
        AddTo<Image>(MakeRect("Back", { 0, 0 }, { 1, 1 }, {}, {}));
        UiRect& outer = MakeRect("Outer", { 0, 0 }, { 1, 1 }, {}, {});
        PanelGroup& outer_group = AddTo<PanelGroup>(outer);
        outer_group.blocksPointer = c.outer_blocks;
        outer_group.interactable = c.outer_interactable;
        UiRect& inner = MakeRect("Inner", { 0, 0 }, { 1, 1 }, {}, {}, { 0.5f, 0.5f }, &outer);
        PanelGroup& inner_group = AddTo<PanelGroup>(inner);
        inner_group.blocksPointer = c.inner_blocks;
        inner_group.ignoreParentGroups = c.inner_ignores_parents;
        UiRect& front = MakeBox("Front", { 400, 300 }, { 100, 100 }, &inner);
        AddTo<Image>(front).raycastTarget = c.front_is_target;
        front.GetEntity().SetActive(c.front_active);
        Layout();
    }
};

TEST_P(NestedGroupHits, HitsTheTopMostGraphicThatTakesThePointer)
{
    Entity* hit = Ui().Raycast({ 400, 300 });
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name, GetParam().expected);
    EXPECT_EQ(Ui().Raycast({ 900, 300 }), nullptr) << "off the screen nothing is hit";
}

// Both groups must block for Front to be hit, unless the inner one ignores its parents and the
// outer setting stops counting. A group that is not interactable still stops the pointer.
INSTANTIATE_TEST_SUITE_P(Groups, NestedGroupHits,
    ::testing::Values(GroupCase { "BothBlock", true, true, false, true, true, true, "Front" },
        GroupCase { "OuterLetsThrough", false, true, false, true, true, true, "Back" },
        GroupCase { "InnerLetsThrough", true, false, false, true, true, true, "Back" },
        GroupCase { "InnerIgnoresOuterThatLetsThrough", false, true, true, true, true, true, "Front" },
        GroupCase { "NotInteractableStillBlocks", true, true, false, false, true, true, "Front" },
        GroupCase { "FrontNotATarget", true, true, false, true, false, true, "Back" },
        GroupCase { "FrontInactive", true, true, false, true, true, false, "Back" }),
    [](const ::testing::TestParamInfo<GroupCase>& param_info) { return std::string(param_info.param.name); });

using PointerRaycast = UiFixture;

TEST_F(PointerRaycast, NestedGroupsMultiplyAlphaAndAndTheirFlags)
{
    UiRect& outer = MakeRect("Outer", { 0, 0 }, { 1, 1 }, {}, {});
    PanelGroup& outer_group = AddTo<PanelGroup>(outer);
    outer_group.alpha = 0.5f;
    outer_group.interactable = false;
    UiRect& inner = MakeRect("Inner", { 0, 0 }, { 1, 1 }, {}, {}, { 0.5f, 0.5f }, &outer);
    PanelGroup& inner_group = AddTo<PanelGroup>(inner);
    inner_group.alpha = 0.5f;
    UiRect& leaf = MakeBox("Leaf", { 10, 10 }, { 5, 5 }, &inner);

    // 0.5 * 0.5 = 0.25, and the outer group's false outweighs the inner default. The leaf has no
    // group itself, so its state comes from its ancestors.
    PanelGroupState state = PanelGroup::Resolve(leaf.GetEntity());
    EXPECT_FLOAT_EQ(state.alpha, 0.25f);
    EXPECT_FALSE(state.interactable);
    // Cuts off the outer group, which leaves the inner alpha of 0.5 and the default interactable
    // flag.
    inner_group.ignoreParentGroups = true;
    state = PanelGroup::Resolve(leaf.GetEntity());
    EXPECT_FLOAT_EQ(state.alpha, 0.5f);
    EXPECT_TRUE(state.interactable);
}

TEST_F(PointerRaycast, HigherSortOrderCanvasIsOnTopWhateverItsCreationOrder)
{
    // Top is created first, so going by creation order would put Bottom above it.
    Canvas& top = MakeCanvas("Top", 5);
    Canvas& bottom = MakeCanvas("Bottom", 1);
    AddTo<Image>(MakeRect("OnTop", { 0, 0 }, { 1, 1 }, {}, {}, { 0.5f, 0.5f }, &top.Rect()));
    AddTo<Image>(MakeRect("Below", { 0, 0 }, { 1, 1 }, {}, {}, { 0.5f, 0.5f }, &bottom.Rect()));
    Layout();
    EXPECT_EQ(Ui().Raycast({ 100, 100 })->name, "OnTop");
    // No Layout call follows: the new order, 0 below 1, counts at the next raycast.
    top.sortOrder = 0;
    EXPECT_EQ(Ui().Raycast({ 100, 100 })->name, "Below");
}

TEST_F(PointerRaycast, LaterSiblingsAreHitFirstAndAnEmptyGraphicTakesItsWholeRectangle)
{
    AddTo<Image>(MakeBox("First", { 400, 300 }, { 200, 200 }));
    AddTo<EmptyGraphic>(MakeBox("Zone", { 400, 300 }, { 100, 100 }));
    Layout();
    EXPECT_EQ(Ui().Raycast({ 400, 300 })->name, "Zone");
    // Zone covers x 350..450 and First 300..500, so 480 misses Zone.
    EXPECT_EQ(Ui().Raycast({ 480, 300 })->name, "First");
}

TEST_F(PointerRaycast, ReportsWhetherEachPointerIsOverTheInterface)
{
    AddTo<Image>(MakeBox("Panel", { 100, 100 }, { 100, 100 }));
    InputScript script;
    script.MouseMove(1, { 100, 100 });
    script.TouchBegan(1, 3, { 110, 90 });
    script.MouseMove(2, { 600, 100 });
    script.TouchEnded(2, 3, { 110, 90 });
    harness.GetBackend().SetInputScript(script);

    harness.Step();
    EXPECT_TRUE(Ui().IsPointerOverUi());
    EXPECT_TRUE(Ui().IsPointerOverUi(3));
    EXPECT_FALSE(Ui().IsPointerOverUi(4)) << "an unknown finger is over nothing";
    harness.Step();
    // Without an argument the call answers for the mouse, now at x 600, while finger 3 is still
    // over the panel.
    EXPECT_FALSE(Ui().IsPointerOverUi());
    EXPECT_TRUE(Ui().IsPointerOverUi(3)) << "the frame a touch ends can still ask where it was";
    harness.Step();
    EXPECT_EQ(Ui().Router().Record(3), nullptr) << "an ended touch is forgotten the frame after";
}

/// Notes, in its OnFrame, what the interface says about finger 0 this frame.
class OverUiProbe final : public Script {
public:
    // Gains one entry per OnFrame call, so entry 0 belongs to the first frame.
    std::vector<bool> seen;

protected:
    void OnFrame() override { seen.push_back(UiSystem::Of(GetEntity().GetScene().GetEngine()).IsPointerOverUi(0)); }
};

using PointerRoutingOrder = UiFixture;

TEST_F(PointerRoutingOrder, GameCodeSeesThisFramesRoutingAndLayout)
{
    UiRect& panel = MakeBox("Panel", { 100, 100 }, { 100, 100 });
    AddTo<Image>(panel);
    OverUiProbe& probe = CreateEntity("Probe").Add<OverUiProbe>();
    InputScript script;
    script.TouchBegan(2, 0, { 100, 100 });
    script.TouchEnded(3, 0, { 100, 100 });
    harness.GetBackend().SetInputScript(script);
    // Runs frames 1 to 4. The touch begins in frame 2 and the probe sees it in that same frame,
    // which holds only if routing comes before OnFrame. Frame 3, where the touch ends, still
    // counts.
    harness.Step(4);
    EXPECT_EQ(probe.seen, (std::vector<bool> { false, true, true, false }));

    // Moved by last frame's code: the next routing tests the pointer against the new place.
    panel.SetAnchoredPosition({ 300, 100 });
    InputScript again;
    // Frame 5 follows the four above. The point is outside the panel's old span of 50..150, so
    // only the new place gives a hit.
    again.TouchBegan(5, 0, { 300, 100 });
    harness.GetBackend().SetInputScript(again);
    harness.Step();
    EXPECT_TRUE(probe.seen.back());
}

} // namespace

} // namespace eng::test
