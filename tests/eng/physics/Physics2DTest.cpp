#include "eng/core/Entity.h"
#include "eng/physics/Collider2D.h"
#include "eng/physics/Layers.h"
#include "eng/physics/Physics.h"
#include "eng/test/Harness.h"

#include <gtest/gtest.h>

#include <string>

namespace eng {
namespace {

TEST(LayersTest, BuiltInAndRegisteredNames)
{
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Layers::NameToLayer("UI"), 5);
    EXPECT_EQ(Layers::NameToLayer("Nowhere"), -1);
    int minimap = Layers::Register("Minimap");
    EXPECT_GE(minimap, 8);
    EXPECT_EQ(Layers::Register("Minimap"), minimap);
    EXPECT_EQ(Layers::LayerToName(minimap), "Minimap");
    EXPECT_EQ(Layers::GetMask({ "UI", "Minimap", "Nowhere" }), (1u << 5) | (1u << minimap));
    EXPECT_EQ(Layers::Register(""), -1);
}

class Physics2DTest : public ::testing::Test {
protected:
    Entity& Place(std::string name, Vector3 position, float roll = 0.0f, Vector3 scale = Vector3::One())
    {
        Entity& entity = CreateEntity(std::move(name));
        entity.GetTransform().SetPosition(position);
        entity.GetTransform().SetEulerAngles({ 0.0f, 0.0f, roll });
        entity.GetTransform().SetLocalScale(scale);
        return entity;
    }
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
    Place("box", { 10.0f, 0.0f, 0.0f }, 90.0f).Add<BoxCollider2D>().size = { 2.0f, 1.0f };
    // A circle of radius 1 scaled by 2, offset by one local unit: centre (0, 12), radius 2.
    auto& circle = Place("circle", { 0.0f, 10.0f, 0.0f }, 0.0f, { 2.0f, 2.0f, 1.0f }).Add<CircleCollider2D>();
    circle.radius = 1.0f;
    circle.offset = { 0.0f, 1.0f };
    // An L-shaped polygon under a parent that moves it to (-10, 0).
    Entity& parent = Place("parent", { -10.0f, 0.0f, 0.0f });
    Entity& zone = CreateEntity("zone", &parent.GetTransform());
    zone.Add<PolygonCollider2D>().SetPoints({ { 0, 0 }, { 2, 0 }, { 2, 1 }, { 1, 1 }, { 1, 2 }, { 0, 2 } });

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
    Place("disabled", {}).Add<BoxCollider2D>().enabled = false;
    Place("inactive", {}).Add<BoxCollider2D>().GetEntity().SetActive(false);

    std::vector<std::string> names;
    for (Collider2D* found : Physics2D::OverlapPointAll({ 0.1f, 0.1f }))
        names.push_back(found->GetEntity().name);
    EXPECT_EQ(names, (std::vector<std::string> { "front", "minimap zone", "button", "back" }));
    EXPECT_EQ(NameAt({ 0.1f, 0.1f }, Layers::MaskOf(minimap)), "minimap zone");
    EXPECT_EQ(NameAt({ 0.1f, 0.1f }, ~Layers::GetMask({ "UI", "Minimap" }) & ~Layers::MaskOf(0)), "");
}

} // namespace
} // namespace eng
