/*
 * Checks what Instantiate copies, what it redirects and when the copy's hooks run. The fixture
 * builds one template row with a label child under an owner, with handles pointing both inside and
 * outside the row. Tests copy that row or a prefab of their own, then compare the copy with the
 * original. Those about hooks read a journal that probes write to, clearing it first where the
 * original has already written its own entries.
 */
#include "Probe.h"

#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Scenes.h"
#include "eng/test/Harness.h"

#include <gtest/gtest.h>

#include <memory>

namespace eng {
namespace {

/// A row template's script: references into its own hierarchy and outside of it.
class Row : public Script {
public:
    Handle<Entity> label; ///< A child of the row.
    Handle<Entity> owner; ///< Outside the row.
    std::vector<Handle<Transform>> cells;
    int value = 0;
};

/// Listens to an event and raises one of its own: a copy starts with neither listener nor subscription.
class Subscriber : public Script {
public:
    Connection subscription;
    Event<int> changed;
    int heard = 0;
};

// The unique_ptr member deletes the implicit copy constructor. Adding the script still works;
// copying it is what fails, at run time with a logic_error.
class SoleOwner : public Script {
public:
    std::unique_ptr<int> owned; ///< Not copyable.
};

class InstantiateTest : public ::testing::Test {
protected:
    // The body runs after the members below are initialised, so row_template and row already exist
    // here.
    InstantiateTest()
    {
        Entity& label = CreateEntity("Label", &row_template.GetTransform());
        row.label = label;
        row.owner = owner;
        // One handle to the child's transform and one to the row's own, so redirection is checked
        // for the root as well as for its descendants, and inside a vector.
        row.cells = { label.GetTransform(), row_template.GetTransform() };
        row.value = 7;
        row_template.GetTransform().SetLocalPosition({ 1, 2, 3 });
        row_template.layer = 5;
        row_template.tag = "Row";
    }

    // Must stay the first member: the initialisers below call CreateEntity, which needs a running
    // engine, and members are initialised in declaration order.
    test::Harness harness;
    Entity& owner = CreateEntity("Owner");
    Entity& row_template = CreateEntity("RowTemplate", &owner.GetTransform());
    Row& row = row_template.Add<Row>();
};

TEST_F(InstantiateTest, CopyPointsItsHandlesIntoItsOwnHierarchy)
{
    Entity& copy = Instantiate(row_template, &owner.GetTransform());
    Row* copied = copy.Get<Row>();
    ASSERT_NE(copied, nullptr);
    ASSERT_EQ(copy.GetTransform().ChildCount(), 1u);
    Entity& copied_label = copy.GetTransform().GetChild(0).GetEntity();
    EXPECT_NE(&copied_label, row.label.Get());
    EXPECT_EQ(copied->label.Get(), &copied_label);
    EXPECT_EQ(copied->owner.Get(), &owner) << "references outside the copied hierarchy stay";
    ASSERT_EQ(copied->cells.size(), 2u);
    EXPECT_EQ(copied->cells[0].Get(), &copied_label.GetTransform());
    EXPECT_EQ(copied->cells[1].Get(), &copy.GetTransform());
    EXPECT_EQ(copied->value, 7);
    EXPECT_EQ(row.label.Get(), &row_template.GetTransform().GetChild(0).GetEntity()) << "the original is unchanged";

    EXPECT_EQ(copy.name, "RowTemplate");
    EXPECT_EQ(copy.layer, 5);
    EXPECT_EQ(copy.tag, "Row");
    EXPECT_EQ(copy.GetTransform().LocalPosition(), (Vector3 { 1, 2, 3 }));
    // The template is child 0 of the owner, so the copy is appended as child 1.
    EXPECT_EQ(copy.GetTransform().GetSiblingIndex(), 1);
}

TEST_F(InstantiateTest, CopyWithoutAParentTakesTheOriginalsWorldPlace)
{
    owner.GetTransform().SetLocalPosition({ 10, 0, 0 });
    Entity& copy = Instantiate(row_template);
    EXPECT_EQ(copy.GetTransform().Parent(), nullptr);
    // The owner's offset (10, 0, 0) plus the template's local (1, 2, 3) gives (11, 2, 3). With no
    // parent, the copy carries that sum as its own position.
    EXPECT_EQ(copy.GetTransform().Position(), (Vector3 { 11, 2, 3 }));
    EXPECT_EQ(&copy.GetScene(), &harness.GetScenes().ActiveScene());
}

TEST_F(InstantiateTest, CopyingAnEntityUnderItselfCopiesItOnce)
{
    Entity& copy = Instantiate(row_template, &row_template.GetTransform());
    // Label plus the new copy. The copy itself has just a Label, so the copy must not pick itself
    // up as a child while it is being made.
    EXPECT_EQ(row_template.GetTransform().ChildCount(), 2u);
    EXPECT_EQ(copy.GetTransform().ChildCount(), 1u);
}

TEST_F(InstantiateTest, AScriptHoldingConnectionsCopiesWithItsConnectionsEmptyAndTheOriginalStillListening)
{
    Event<int> ticks;
    Subscriber& original = row_template.Add<Subscriber>();
    original.subscription = ticks.Connect([&original](int value) { original.heard += value; });
    int original_listener_calls = 0;
    // The Connection is kept in a local so the listener stays subscribed while both events are
    // raised below.
    Connection listener = original.changed.Connect([&](int) { ++original_listener_calls; });

    Entity& copy = Instantiate(row_template);
    Subscriber* copied = copy.Get<Subscriber>();
    ASSERT_NE(copied, nullptr);
    EXPECT_FALSE(copied->subscription.Connected()) << "the copy subscribes for itself";
    EXPECT_EQ(copied->changed.ListenerCount(), 0u) << "listeners stay with the original's event";
    EXPECT_TRUE(original.subscription.Connected());
    ticks.Invoke(2);
    EXPECT_EQ(original.heard, 2);
    EXPECT_EQ(copied->heard, 0);
    // Raising the copy's event must not reach the listener of the original, so the counter is
    // still 0 here and becomes 1 only after the original raises its own.
    copied->changed.Invoke(1);
    EXPECT_EQ(original_listener_calls, 0);
    original.changed.Invoke(1);
    EXPECT_EQ(original_listener_calls, 1);
}

TEST_F(InstantiateTest, UncopyableComponentFailsTheCopyAndLeavesNothingBehind)
{
    // The script sits on the child, so the failure comes from below the root and the whole copy
    // has to be undone, not just one entity.
    row_template.GetTransform().GetChild(0).GetEntity().Add<SoleOwner>();
    // Counted after the script is added and before the copy, so an entity left over from the
    // failed copy would raise it.
    size_t before = harness.GetScenes().ActiveScene().EntityCount();
    EXPECT_THROW(Instantiate(row_template), std::logic_error);
    EXPECT_EQ(harness.GetScenes().ActiveScene().EntityCount(), before);
    EXPECT_EQ(owner.GetTransform().ChildCount(), 1u);
}

TEST_F(InstantiateTest, HeldHooksWaitUntilTheOutermostBuildEnds)
{
    probe::Journal journal;
    std::string seen_label;
    // Without the outer hold, Add would run OnCreated at once, while the journal pointer is still
    // null and the label empty.
    harness.GetEngine().HoldHooksWhile([&] {
        Entity& token = CreateEntity("Token");
        probe::Probe& script = token.Add<probe::Probe>();
        script.journal = &journal;
        script.on_created = [&](probe::Probe& self) { seen_label = self.label; };
        harness.GetEngine().HoldHooksWhile(
            [&] { CreateEntity("Flag", &token.GetTransform()).Add<probe::Probe>(journal, "flag"); });
        EXPECT_TRUE(journal.empty()) << "an inner hold does not wake anything";
        script.label = "token"; // filled after adding, as a template reader does
    });
    EXPECT_EQ(seen_label, "token");
    // Hooks go entity by entity: the token gets both of its hooks before the flag gets its first.
    EXPECT_EQ(journal, (probe::Journal { "token.OnCreated", "token.OnEnabled", "flag.OnCreated", "flag.OnEnabled" }));
}

TEST_F(InstantiateTest, ActiveCopyWakesWholeBeforeItsHooksRun)
{
    probe::Journal journal;
    Entity& prefab = CreateEntity("Prefab");
    probe::Probe& top = prefab.Add<probe::Probe>(journal, "top");
    CreateEntity("Child", &prefab.GetTransform()).Add<probe::Probe>(journal, "child");
    size_t children_seen = 0;
    // Set after Add, so the original's OnCreated has already run without it. The callback is
    // copied along with the probe, and self is then the copy, which makes children_seen a reading
    // of the copy's hierarchy.
    top.on_created = [&](probe::Probe& self) { children_seen = self.GetTransform().ChildCount(); };
    // Drops the entries the originals wrote, so what follows belongs to the copies.
    journal.clear();
    Instantiate(prefab);
    EXPECT_EQ(journal, (probe::Journal { "top.OnCreated", "top.OnEnabled", "child.OnCreated", "child.OnEnabled" }));
    EXPECT_EQ(children_seen, 1u) << "the copy's hierarchy is complete when its first hook runs";
}

TEST_F(InstantiateTest, InactiveCopyWaitsForActivationBeforeItsHooks)
{
    probe::Journal journal;
    Entity& prefab = CreateEntity("Prefab");
    prefab.Add<probe::Probe>(journal, "prefab");
    // The copy takes over this inactive state, which is why its hooks wait for SetActive(true).
    prefab.SetActive(false);
    journal.clear();
    Entity& copy = Instantiate(prefab);
    EXPECT_TRUE(journal.empty());
    copy.SetActive(true);
    EXPECT_EQ(journal, (probe::Journal { "prefab.OnCreated", "prefab.OnEnabled" }));
}

} // namespace
} // namespace eng
