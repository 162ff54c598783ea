/*
 * Tests how transforms combine local and world places through a hierarchy, how children are
 * ordered and found, and how the rotation and matrix maths behaves. The fixture's parent is moved,
 * turned and scaled at once, so a missing or misordered operation changes the expected numbers.
 * Results are compared within a small tolerance where rounding is expected. One test recomputes
 * world matrices from local values alone and uses them as the reference for what the transforms
 * report after each change.
 */
#include "Probe.h"

#include "eng/core/Scenes.h"
#include "eng/core/Transform.h"
#include "eng/test/Harness.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace eng {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class TransformTest : public ::testing::Test {
protected:
    // A child's local point is scaled by 2, then turned a quarter about z, then moved by 10 along
    // x. The expected numbers in the tests below follow from that order.
    TransformTest()
    {
        parent.SetLocalPosition({ 10, 0, 0 });
        parent.SetLocalRotation(Quaternion::Euler({ 0, 0, 90 }));
        parent.SetLocalScale({ 2, 2, 2 });
    }

    test::Harness harness;
    Transform& parent = CreateEntity("Parent").GetTransform();
};

TEST_F(TransformTest, ChildWorldPlaceFollowsItsParent)
{
    Transform& child = CreateEntity("Child", &parent).GetTransform();
    child.SetLocalPosition({ 1, 0, 0 });
    // Local (1, 0, 0) becomes (2, 0, 0) by the scale and (0, 2, 0) by the turn, then (10, 2, 0) by
    // the move. A direction takes the turn alone, so it keeps its length of 1.
    ExpectNear(child.Position(), { 10, 2, 0 });
    ExpectNear(child.LossyScale(), { 2, 2, 2 });
    ExpectNear(child.TransformDirection({ 1, 0, 0 }), { 0, 1, 0 });
    ExpectNear(child.InverseTransformPoint(child.Position()), { 0, 0, 0 });
    // Setting a world place runs the steps backwards: (10, 4, 0) less the parent's position is (0,
    // 4, 0), turned back it is (4, 0, 0), and halved it is (2, 0, 0).
    child.SetPosition({ 10, 4, 0 });
    ExpectNear(child.LocalPosition(), { 2, 0, 0 });
    // To face the world's way under a parent turned by 90 degrees the child needs -90, which the
    // Euler angles report as 270.
    child.SetRotation(Quaternion::Identity());
    ExpectNear(child.LocalEulerAngles(), { 0, 0, 270 });

    Matrix4x4 round_trip = child.LocalToWorldMatrix() * child.WorldToLocalMatrix();
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_NEAR(round_trip.Get(row, column), row == column ? 1.0f : 0.0f, 1e-5f);
}

/// The world matrix worked out afresh from the local places up the hierarchy.
Matrix4x4 WorldFromScratch(const Transform& transform)
{
    Matrix4x4 local = Matrix4x4::TRS(transform.LocalPosition(), transform.LocalRotation(), transform.LocalScale());
    return transform.Parent() ? WorldFromScratch(*transform.Parent()) * local : local;
}

TEST_F(TransformTest, AWorldPlaceOnceReadFollowsEveryLaterChangeUpItsHierarchy)
{
    Transform& child = CreateEntity("Child", &parent).GetTransform();
    Transform& grandchild = CreateEntity("Grandchild", &child).GetTransform();
    Transform& other = CreateEntity("Other").GetTransform();
    grandchild.SetLocalPosition({ 0, 3, 0 });
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    // The steps build on each other and must stay in this order: each starts from the hierarchy
    // that the one before it left. In the last one the grandchild is already a root, so moving the
    // old parent must change the child's matrix but leave the grandchild's alone.
    const std::vector<Step> steps {
        { "the parent moves",
            [&] {
                parent.SetLocalPosition({ -4, 1, 2 });
            } },
        { "the parent turns",
            [&] {
                parent.SetLocalEulerAngles({ 0, 30, 45 });
            } },
        { "the parent grows",
            [&] {
                parent.SetLocalScale({ 1, 3, 1 });
            } },
        { "the child moves in world space",
            [&] {
                child.SetPosition({ 7, 7, 7 });
            } },
        { "the child turns in world space",
            [&] {
                child.SetRotation(Quaternion::Euler({ 10, 0, 0 }));
            } },
        { "the child goes under another parent", [&] { child.SetParent(&other); } },
        { "the new parent moves",
            [&] {
                other.SetLocalPosition({ 0, -5, 0 });
            } },
        { "the child goes back, keeping its local place", [&] { child.SetParent(&parent, false); } },
        { "the grandchild goes to the root", [&] { grandchild.SetParent(nullptr); } },
        { "the old parent moves again",
            [&] {
                parent.SetLocalPosition({ 1, 1, 1 });
            } },
    };
    for (const Step& step : steps) {
        // Read before the change, so what was kept must be let go.
        static_cast<void>(grandchild.LocalToWorldMatrix());
        static_cast<void>(grandchild.WorldToLocalMatrix());
        step.change();
        EXPECT_EQ(grandchild.LocalToWorldMatrix(), WorldFromScratch(grandchild)) << step.what;
        EXPECT_EQ(child.LocalToWorldMatrix(), WorldFromScratch(child)) << step.what;
        EXPECT_EQ(grandchild.WorldToLocalMatrix(), WorldFromScratch(grandchild).Inverse()) << step.what;
        ExpectNear(grandchild.InverseTransformPoint(grandchild.Position()), { 0, 0, 0 });
    }
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalPlaceAsAsked)
{
    struct Case {
        const char* name;
        bool world_position_stays;
        Vector3 position;
        Vector3 local_position;
    };
    // World kept: (12, 3, 0) less (10, 0, 0) is (2, 3, 0), turned back (3, -2, 0), halved (1.5,
    // -1, 0). Local kept: (12, 3, 0) doubled is (24, 6, 0), turned (-6, 24, 0), moved (4, 24, 0).
    const Case cases[] = {
        { "world place stays", true, { 12, 3, 0 }, { 1.5f, -1, 0 } },
        { "local place stays", false, { 4, 24, 0 }, { 12, 3, 0 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& moved = CreateEntity("Moved").GetTransform();
        moved.SetLocalPosition({ 12, 3, 0 });
        moved.SetParent(&parent, c.world_position_stays);
        ExpectNear(moved.Position(), c.position);
        ExpectNear(moved.LocalPosition(), c.local_position);
        EXPECT_EQ(moved.Parent(), &parent);
        // Detaching with the world place kept must not move it, and it also leaves the shared
        // parent without children for the next case.
        moved.SetParent(nullptr, true);
        ExpectNear(moved.Position(), c.position);
    }
}

TEST_F(TransformTest, SiblingOrderCanBeChanged)
{
    auto names = [&] {
        std::string joined;
        for (Transform* child : parent.Children())
            joined += child->GetEntity().name;
        return joined;
    };
    Transform& a = CreateEntity("a", &parent).GetTransform();
    Transform& b = CreateEntity("b", &parent).GetTransform();
    Transform& c = CreateEntity("c", &parent).GetTransform();
    EXPECT_EQ(names(), "abc");
    EXPECT_EQ(c.GetSiblingIndex(), 2);
    c.SetAsFirstSibling();
    EXPECT_EQ(names(), "cab");
    // The index is the place after the move: with c taken out "ab" remains, and inserting at 1
    // gives "acb".
    c.SetSiblingIndex(1);
    EXPECT_EQ(names(), "acb");
    a.SetAsLastSibling();
    EXPECT_EQ(names(), "cba");
    // An index past the end is clamped to the last place when setting, while GetChild below throws
    // for one.
    b.SetSiblingIndex(99);
    EXPECT_EQ(names(), "cab");
    EXPECT_EQ(&parent.GetChild(0), &c);
    EXPECT_THROW(parent.GetChild(3), std::out_of_range);
}

TEST_F(TransformTest, FindFollowsAPathOfChildNames)
{
    Transform& panel = CreateEntity("Panel", &parent).GetTransform();
    Transform& title = CreateEntity("Title", &panel).GetTransform();
    EXPECT_EQ(parent.Find("Panel/Title"), &title);
    EXPECT_EQ(parent.Find("Panel"), &panel);
    // Each name in the path is looked up among direct children, so a grandchild is not found by
    // its bare name.
    EXPECT_EQ(parent.Find("Title"), nullptr);
    EXPECT_EQ(parent.Find("Panel/Missing"), nullptr);
    EXPECT_EQ(parent.Find(""), nullptr);
}

TEST_F(TransformTest, ParentingUnderItselfOrADescendantIsRefused)
{
    Transform& child = CreateEntity("Child", &parent).GetTransform();
    // Either call would close a loop in the hierarchy, and walks up the parents, such as
    // WorldFromScratch, would then not end. The refusal leaves both links as they were.
    EXPECT_THROW(parent.SetParent(&child), std::logic_error);
    EXPECT_THROW(parent.SetParent(&parent), std::logic_error);
    EXPECT_EQ(child.Parent(), &parent);
    EXPECT_EQ(parent.Parent(), nullptr);
}

TEST_F(TransformTest, MovingUnderAnInactiveParentDisablesTheScripts)
{
    probe::Journal journal;
    Entity& closed = CreateEntity("Closed");
    closed.SetActive(false);
    Entity& token = CreateEntity("Token");
    token.Add<probe::Probe>(journal, "token");
    token.GetTransform().SetParent(&closed.GetTransform());
    // The token's own flag stays set while the closed parent makes it inactive, so moving it back
    // to the root enables it again without a second OnCreated.
    EXPECT_FALSE(token.ActiveInHierarchy());
    EXPECT_TRUE(token.ActiveSelf());
    token.GetTransform().SetParent(nullptr);
    EXPECT_EQ(
        journal, (probe::Journal { "token.OnCreated", "token.OnEnabled", "token.OnDisabled", "token.OnEnabled" }));
}

TEST(MathTest, EulerAnglesRoundTripAndRotationsCompose)
{
    // Different Euler angles can describe the same rotation, so the check compares what the
    // rotations do to a vector and not the angles. The vector has a different non-zero value on
    // each axis, so a turn about any of them shows.
    const Vector3 angles[] = { { 0, 0, 0 }, { 30, 45, 60 }, { 10, 200, 350 }, { 0, 0, 90 } };
    for (Vector3 degrees : angles) {
        Quaternion q = Quaternion::Euler(degrees);
        Quaternion again = Quaternion::Euler(q.EulerAngles());
        Vector3 probe_vector { 0.3f, -0.7f, 1.1f };
        ExpectNear(again * probe_vector, q * probe_vector);
    }
    Quaternion quarter = Quaternion::AngleAxis(90, { 0, 0, 1 });
    ExpectNear((quarter * quarter) * Vector3 { 1, 0, 0 }, { -1, 0, 0 });
    ExpectNear(Quaternion::Inverse(quarter) * Vector3 { 0, 1, 0 }, { 1, 0, 0 });
    // A zero in the first diagonal element leaves this matrix without an inverse, and the identity
    // is the agreed answer.
    Matrix4x4 singular;
    singular.Set(0, 0, 0.0f);
    EXPECT_EQ(singular.Inverse(), Matrix4x4::Identity());
}

} // namespace
} // namespace eng
