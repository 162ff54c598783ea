/*
 * Checks layer names and masks, and which 2D colliders a point query finds. Tests place entities
 * in a headless engine, add box, circle or polygon colliders and compare the names of the entities
 * found. The largest test compares the query with a plain loop over the colliders while the scene
 * is moved, reshaped, switched off and thinned out. This catches a query that still answers from
 * an earlier state of the scene.
 */
#include "eng/core/Entity.h"
#include "eng/core/Layers.h"
#include "eng/physics/Collider2D.h"
#include "eng/physics/Physics.h"
#include "eng/test/Harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eng {
namespace {

TEST(LayersTest, BuiltInAndRegisteredNames)
{
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Layers::NameToLayer("UI"), 5);
    EXPECT_EQ(Layers::NameToLayer("Tokens"), Layers::kTokens);
    // -1 is no layer number and must not be used as a shift when building a mask.
    EXPECT_EQ(Layers::NameToLayer("Nowhere"), -1);
    // The first layer named in a run once took the tokens' own, and cameras leaving it out hid every token.
    int minimap = Layers::Register("Minimap");
    EXPECT_GT(minimap, Layers::kTokens);
    // Registering a name again gives back its number and uses up no further layer.
    EXPECT_EQ(Layers::Register("Minimap"), minimap);
    EXPECT_EQ(Layers::LayerToName(minimap), "Minimap");
    // The unknown name adds no bit, so the mask holds just the two known layers.
    EXPECT_EQ(Layers::GetMask({ "UI", "Minimap", "Nowhere" }), (1u << 5) | (1u << minimap));
    EXPECT_EQ(Layers::Register(""), -1);
}

class Physics2DTest : public ::testing::Test {
protected:
    // Position is in world space, roll is in degrees about the z axis, and scale is local.
    // Entities made here have no parent.
    Entity& Place(std::string name, Vector3 position, float roll = 0.0f, Vector3 scale = Vector3::One())
    {
        Entity& entity = CreateEntity(std::move(name));
        entity.GetTransform().SetPosition(position);
        entity.GetTransform().SetEulerAngles({ 0.0f, 0.0f, roll });
        entity.GetTransform().SetLocalScale(scale);
        return entity;
    }
    // An empty string stands for no hit, so entities in these tests need a name.
    static std::string NameAt(Vector2 point, uint32_t mask = Layers::kAllLayers)
    {
        Collider2D* found = Physics2D::OverlapPoint(point, mask);
        return found ? found->GetEntity().name : "";
    }

    test::Harness harness;
};

TEST_F(Physics2DTest, ShapesHonourTheirTransforms)
{
    // A 2 x 1 box turned a quarter: it now stands 1 wide and 2 tall around (10, 0).
    Place("box", { 10.0f, 0.0f, 0.0f }, 90.0f).Add<BoxCollider2D>().SetSize({ 2.0f, 1.0f });
    // A circle of radius 1 scaled by 2, offset by one local unit: centre (0, 12), radius 2.
    auto& circle = Place("circle", { 0.0f, 10.0f, 0.0f }, 0.0f, { 2.0f, 2.0f, 1.0f }).Add<CircleCollider2D>();
    circle.SetRadius(1.0f);
    circle.SetOffset({ 0.0f, 1.0f });
    // An L-shaped polygon under a parent that moves it to (-10, 0).
    Entity& parent = Place("parent", { -10.0f, 0.0f, 0.0f });
    Entity& zone = CreateEntity("zone", &parent.GetTransform());
    // The points are local, so the parent's move shifts them by -10 in x. World point (-8.5, 1.5)
    // is local (1.5, 1.5), which lies in the notch between the two arms.
    zone.Add<PolygonCollider2D>().SetPoints({ { 0, 0 }, { 2, 0 }, { 2, 1 }, { 1, 1 }, { 1, 2 }, { 0, 2 } });

    // The circle's points are judged from its centre (0, 12): (0, 13.9) is 1.9 away and inside,
    // (0, 9.5) is 2.5 away and outside although it is close to the entity's own position.
    struct Case {
        Vector2 point;
        const char* expected;
    } cases[] = {
        { { 10.4f, 0.9f }, "box" }, { { 10.0f, -0.99f }, "box" },
        { { 10.9f, 0.0f }, "" }, // outside once turned, inside before
        { { 0.0f, 13.9f }, "circle" }, { { 1.9f, 12.0f }, "circle" }, { { 0.0f, 9.5f }, "" },
        { { -9.5f, 1.5f }, "zone" }, { { -8.5f, 0.5f }, "zone" }, { { -8.5f, 1.5f }, "" }, // the L's notch
        { { -10.0f, 1.0f }, "zone" }, // on an edge
    };
    for (const Case& c : cases)
        EXPECT_EQ(NameAt(c.point), c.expected) << c.point.x << ", " << c.point.y;
}

TEST_F(Physics2DTest, PolygonPathsCutHoles)
{
    auto& ring = Place("ring", {}).Add<PolygonCollider2D>();
    ring.SetPath(0, { { -2, -2 }, { 2, -2 }, { 2, 2 }, { -2, 2 } });
    // Both squares run the same way round, so the hole does not depend on opposite winding. The
    // origin lies inside both paths and counts as outside; (1.5, 0) lies inside the outer one
    // alone.
    ring.SetPath(1, { { -1, -1 }, { 1, -1 }, { 1, 1 }, { -1, 1 } });
    EXPECT_EQ(NameAt({ 1.5f, 0.0f }), "ring");
    EXPECT_EQ(NameAt({ 0.0f, 0.0f }), "");
}

TEST_F(Physics2DTest, AllHitsNearestViewerFirstWithinTheMask)
{
    int minimap = Layers::Register("Minimap");
    Place("back", { 0.0f, 0.0f, 5.0f }).Add<BoxCollider2D>();
    Place("front", { 0.0f, 0.0f, -1.0f }).Add<CircleCollider2D>();
    Entity& button = Place("button", { 0.0f, 0.0f, 2.0f });
    button.layer = Layers::kUI;
    button.Add<BoxCollider2D>();
    Entity& map = Place("minimap zone", { 0.0f, 0.0f, 0.0f });
    map.layer = minimap;
    map.Add<BoxCollider2D>();
    // This one and the next cover the queried point as well, but being switched off they must not
    // appear in the answer.
    Place("disabled", {}).Add<BoxCollider2D>().enabled = false;
    Place("inactive", {}).Add<BoxCollider2D>().GetEntity().SetActive(false);

    std::vector<std::string> names;
    for (Collider2D* found : Physics2D::OverlapPointAll({ 0.1f, 0.1f }))
        names.push_back(found->GetEntity().name);
    // Ordered by rising z, -1, 0, 2, 5, and not by the order of creation.
    EXPECT_EQ(names, (std::vector<std::string> { "front", "minimap zone", "button", "back" }));
    EXPECT_EQ(NameAt({ 0.1f, 0.1f }, Layers::MaskOf(minimap)), "minimap zone");
    // Leaves out UI, Minimap and layer 0, which together hold the colliders placed here, so
    // nothing remains to be found.
    EXPECT_EQ(NameAt({ 0.1f, 0.1f }, ~Layers::GetMask({ "UI", "Minimap" }) & ~Layers::MaskOf(0)), "");
}

/// Every collider asked in turn, the way a query without any bounds would answer.
std::vector<std::string> EveryColliderUnder(const std::vector<Collider2D*>& colliders, Vector2 point)
{
    // Names come out in the order of the list, so the list has to follow scene order for the
    // comparison to hold.
    std::vector<std::string> names;
    for (Collider2D* collider : colliders)
        if (collider->IsActive() && collider->OverlapPoint(point)) names.push_back(collider->GetEntity().name);
    return names;
}

std::vector<std::string> NamesUnder(Vector2 point)
{
    std::vector<std::string> names;
    for (Collider2D* found : Physics2D::OverlapPointAll(point))
        names.push_back(found->GetEntity().name);
    return names;
}

TEST_F(Physics2DTest, QueriesFindWhatTestingEveryColliderFindsAsTheSceneChanges)
{
    // Shapes of every kind, large and small, turned, scaled, nested, tilted and flattened, all at one depth
    // so the answer keeps scene order.
    std::vector<Collider2D*> colliders;
    // Five rows of eight, 1.5 apart, with differing turns and widths. Token 10, for example,
    // stands at (3, 1.5), turned by 170 % 90 = 80 degrees, 1.5 wide, and is a box.
    for (int i = 0; i < 40; ++i) {
        Entity& token = Place("token " + std::to_string(i),
            { static_cast<float>(i % 8) * 1.5f, static_cast<float>(i / 8) * 1.5f, 0.0f },
            static_cast<float>(i * 17 % 90), { 1.0f + static_cast<float>(i % 3) * 0.5f, 1.0f, 1.0f });
        // The kind follows from the index: remainder 0 is a circle, 1 a box, 2 a polygon. The
        // static_casts further down rely on this.
        if (i % 3 == 0)
            colliders.push_back(&token.Add<CircleCollider2D>());
        else if (i % 3 == 1)
            colliders.push_back(&token.Add<BoxCollider2D>());
        else {
            auto& polygon = token.Add<PolygonCollider2D>();
            polygon.SetPoints({ { 0, 0 }, { 1, 0 }, { 0, 1 } });
            colliders.push_back(&polygon);
        }
    }
    Entity& field = Place("field", { 5.0f, 3.0f, 0.0f });
    colliders.push_back(&field.Add<BoxCollider2D>());
    // Reaches from -10 to 20 in x and from -7 to 13 in y, beyond the sampled grid, so at first
    // each sampled point has at least one hit and no comparison is between two empty lists.
    static_cast<BoxCollider2D*>(colliders.back())->SetSize({ 30.0f, 20.0f });
    // Has no collider itself; its turn and uneven scale have to reach the child's box.
    Entity& parent = Place("parent", { 2.0f, 2.0f, 0.0f }, 30.0f, { 2.0f, 0.5f, 1.0f });
    Entity& child = CreateEntity("child", &parent.GetTransform());
    child.GetTransform().SetLocalPosition({ 1.0f, 1.0f, 0.0f });
    colliders.push_back(&child.Add<BoxCollider2D>());
    // Turned edge-on about its x axis: every point of the map on its line lies on it.
    Entity& edge_on = Place("edge on", { 3.0f, 3.0f, 0.0f });
    edge_on.GetTransform().SetEulerAngles({ 90.0f, 0.0f, 0.0f });
    colliders.push_back(&edge_on.Add<BoxCollider2D>());
    // Flattened to nothing: the inverse place is taken as it stands.
    Entity& flat = Place("flat", { 4.0f, 1.0f, 0.0f }, 0.0f, { 0.0f, 1.0f, 1.0f });
    colliders.push_back(&flat.Add<CircleCollider2D>());

    // The steps 0.37 and 0.41 do not divide the spacing of 1.5, so the samples meet the tokens at
    // varied places. A failed ASSERT leaves just this lambda, and the test carries on with the
    // next change.
    auto compare_everywhere = [&](const std::string& when) {
        for (float x = -4.0f; x <= 16.0f; x += 0.37f)
            for (float y = -4.0f; y <= 12.0f; y += 0.41f)
                ASSERT_EQ(NamesUnder({ x, y }), EveryColliderUnder(colliders, { x, y }))
                    << when << " at " << x << ", " << y;
    };
    compare_everywhere("as built");

    // Each change is asked about right after it, in the same frame.
    parent.GetTransform().SetLocalPosition({ 9.0f, 8.0f, 0.0f });
    compare_everywhere("after the parent moved");
    static_cast<BoxCollider2D*>(colliders[1])->SetSize({ 6.0f, 0.5f });
    static_cast<CircleCollider2D*>(colliders[3])->SetRadius(3.0f);
    // Token 6 is a circle; the offset is set through the base class and must be noticed like a
    // change of size.
    colliders[6]->SetOffset({ -2.0f, 4.0f });
    static_cast<PolygonCollider2D*>(colliders[2])->SetPoints({ { -3, -3 }, { 3, -3 }, { 0, 4 } });
    compare_everywhere("after shapes changed");
    colliders[0]->GetTransform().SetLocalScale({ 4.0f, 4.0f, 1.0f });
    colliders[4]->GetTransform().SetLocalRotation(Quaternion::Euler({ 0.0f, 0.0f, 45.0f }));
    // Tokens 5 and 7 stay in the list; the reference loop skips them through IsActive.
    colliders[5]->GetEntity().SetActive(false);
    colliders[7]->enabled = false;
    compare_everywhere("after scaling, turning and switching off");
    Entity& late = Place("late", { 12.0f, 9.0f, 0.0f });
    // Appended at the end, which matches its place in the scene and leaves the lower indices
    // unchanged.
    colliders.push_back(&late.Add<CircleCollider2D>());
    Destroy(colliders[8]->GetEntity());
    harness.Step();
    // The step has carried out the destruction, so this pointer must not be used again and leaves
    // the list before the next comparison.
    colliders.erase(colliders.begin() + 8);
    compare_everywhere("after one came and one went");
}

TEST_F(Physics2DTest, AColliderIsFoundAtItsEdgeWhereverItStands)
{
    // Far from the origin and at odd sizes, rounding on the way into local space must not lose the edge.
    struct Case {
        Vector3 position;
        float roll;
        Vector2 size;
    } cases[] = {
        { { 0.0f, 0.0f, 0.0f }, 0.0f, { 1.0f, 1.0f } },
        { { 1000.25f, -2000.5f, 3.0f }, 0.0f, { 0.8f, 0.8f } },
        { { -123.456f, 78.9f, 0.0f }, 90.0f, { 2.0f, 0.1f } },
        { { 5.0e4f, 5.0e4f, 0.0f }, 0.0f, { 10.0f, 3.0f } },
    };
    for (const Case& c : cases) {
        Entity& box = Place("box", c.position, c.roll);
        box.Add<BoxCollider2D>().SetSize(c.size);
        // The upper right corner in local space, half the size each way: a 10 by 3 box gives (5,
        // 1.5), which the transform takes to the world.
        Vector3 corner = box.GetTransform().TransformPoint({ c.size.x * 0.5f, c.size.y * 0.5f, 0.0f });
        Vector2 at { corner.x, corner.y };
        // Rounding may put the corner on either side of the edge, so the query is held to the
        // collider's own answer and not to a fixed hit. An early rejection by bounds that are too
        // tight would show here.
        EXPECT_EQ(NamesUnder(at),
            box.Get<BoxCollider2D>()->OverlapPoint(at) ? std::vector<std::string> { "box" }
                                                       : std::vector<std::string> {})
            << c.position.x << ", " << c.position.y;
        EXPECT_EQ(NameAt({ c.position.x, c.position.y }), "box");
        // The boxes share one name, so the old one has to be gone before the next case is placed.
        Destroy(box);
        harness.Step();
    }
}

} // namespace
} // namespace eng
