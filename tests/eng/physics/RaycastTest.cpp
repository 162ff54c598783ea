/*
 * Casts rays at box and mesh colliders placed in a scene and compares the hits with values worked
 * out by hand. Each test puts named entities into the scene through the fixture, casts with the
 * static Physics functions, and recognises what was struck by the entity's name. The expected
 * distances follow from position, rotation, scale and collider offset together, so a mistake in
 * any of these shows up as a shifted hit.
 */
#include "eng/core/Entity.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Physics.h"
#include "eng/render/Mesh.h"
#include "eng/render/MeshFilter.h"
#include "eng/render/Ray.h"
#include "eng/test/Harness.h"

#include <gtest/gtest.h>

#include <string>

namespace eng {
namespace {

class RaycastTest : public ::testing::Test {
protected:
    // Returns the entity by reference so that a caller can chain a collider onto it or change its
    // layer afterwards.
    Entity& Place(std::string name, Vector3 position, Vector3 euler = {}, Vector3 scale = Vector3::One())
    {
        Entity& entity = CreateEntity(std::move(name));
        entity.GetTransform().SetPosition(position);
        entity.GetTransform().SetEulerAngles(euler);
        entity.GetTransform().SetLocalScale(scale);
        return entity;
    }

    test::Harness harness;
};

TEST_F(RaycastTest, BoxesHitAtTheirTransformedFaces)
{
    // A unit box reaches 0.5 around its centre, so the face towards the ray is at 10 - 0.5 = 9.5.
    // Stretched by 4 in z, the next box reaches 2, which gives 8.
    Place("plain", { 0.0f, 0.0f, 10.0f }).Add<BoxCollider>();
    Place("stretched", { 5.0f, 0.0f, 10.0f }, {}, { 1.0f, 1.0f, 4.0f }).Add<BoxCollider>();
    // Turned by 45 degrees, the box points an edge at the ray's start, sqrt(0.5) before its
    // centre. A ray 0.1 to the left meets the slanted face 0.1 farther on: 10 + 0.1 - 0.707 =
    // 9.393.
    Place("turned", { -5.0f, 0.0f, 10.0f }, { 0.0f, 45.0f, 0.0f }).Add<BoxCollider>();
    auto& offset = Place("offset", { 0.0f, 5.0f, 10.0f }).Add<BoxCollider>();
    // The box now centres on z = 8 while its entity stays at 10, so the front face is at 7.5.
    offset.center = { 0.0f, 0.0f, -2.0f };

    struct Case {
        Vector3 origin;
        const char* expected;
        float distance;
        Vector3 normal;
    } cases[] = {
        { { 0.0f, 0.0f, 0.0f }, "plain", 9.5f, { 0, 0, -1 } },
        { { 5.0f, 0.0f, 0.0f }, "stretched", 8.0f, { 0, 0, -1 } },
        // Just left of the turned box's front edge: its -z face, now facing left and forward.
        { { -5.1f, 0.0f, 0.0f }, "turned", 10.1f - std::sqrt(0.5f), { -std::sqrt(0.5f), 0, -std::sqrt(0.5f) } },
        { { 0.0f, 5.0f, 0.0f }, "offset", 7.5f, { 0, 0, -1 } },
        { { 0.0f, 2.5f, 0.0f }, "", 0.0f, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        std::optional<RaycastHit> hit = Physics::Raycast(Ray(c.origin, { 0.0f, 0.0f, 1.0f }));
        // A mismatch here ends the test, so the hit is not dereferenced below unless there is one.
        ASSERT_EQ(hit.has_value(), std::string(c.expected) != "");
        if (!hit) continue;
        EXPECT_EQ(hit->entity->name, c.expected);
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
        EXPECT_NEAR(hit->point.z, c.origin.z + c.distance, 1e-4f);
        EXPECT_NEAR(hit->normal.x, c.normal.x, 1e-4f);
        EXPECT_NEAR(hit->normal.z, c.normal.z, 1e-4f);
    }
}

TEST_F(RaycastTest, AllHitsSortedByDistanceWithinRangeAndMask)
{
    Place("far", { 0.0f, 0.0f, 30.0f }).Add<BoxCollider>();
    Place("near", { 0.0f, 0.0f, 10.0f }).Add<BoxCollider>();
    Entity& middle = Place("middle", { 0.0f, 0.0f, 20.0f });
    middle.layer = 9;
    middle.Add<BoxCollider>();
    Place("behind", { 0.0f, 0.0f, -10.0f }).Add<BoxCollider>();
    // At z = 15 this box would show up between near and middle if inactive entities could be hit.
    Place("inactive", { 0.0f, 0.0f, 15.0f }).Add<BoxCollider>().GetEntity().SetActive(false);

    Ray ray({ 0.0f, 0.0f, 0.0f }, { 0.0f, 0.0f, 1.0f });
    std::vector<std::string> names;
    for (const RaycastHit& hit : Physics::RaycastAll(ray))
        names.push_back(hit.entity->name);
    EXPECT_EQ(names, (std::vector<std::string> { "near", "middle", "far" }));
    // The front faces are at 9.5, 19.5 and 29.5, so a range of 25 takes in two of them.
    EXPECT_EQ(Physics::RaycastAll(ray, 25.0f).size(), 2u);
    EXPECT_EQ(Physics::Raycast(ray, Physics::kInfinity, Layers::MaskOf(9))->entity->name, "middle");
    EXPECT_EQ(Physics::Raycast(ray, Physics::kInfinity, ~Layers::MaskOf(0) & ~Layers::MaskOf(9)), std::nullopt);
}

TEST_F(RaycastTest, MeshCollidersHitTheirNearestTriangle)
{
    // The desktop map: a ground quad in the x-y plane at z = 0, seen from a camera above it.
    auto ground = std::make_shared<Mesh>();
    ground->SetVertices({ { -1, -1, 0 }, { 1, -1, 0 }, { 1, 1, 0 }, { -1, 1, 0 } });
    ground->SetTriangles({ 0, 1, 2, 0, 2, 3 });
    // The scale turns the quad's -1..1 into -10..10 in x and y.
    Entity& map = Place("map", { 0.0f, 0.0f, 0.0f }, {}, { 10.0f, 10.0f, 1.0f });
    map.Add<MeshFilter>().mesh = ground;
    map.Add<MeshCollider>();
    // The hill is given its mesh directly and has no MeshFilter, unlike the map. Unscaled, it
    // covers only -1..1.
    auto& hill = Place("hill", { 0.0f, 0.0f, -2.0f }).Add<MeshCollider>();
    hill.sharedMesh = ground;

    // The slanted ray moves as far in x as in z: it crosses the hill's plane at x = 8, outside the
    // hill, and meets the map on its edge at x = 10.
    struct Case {
        Vector3 origin;
        Vector3 direction;
        const char* expected;
        Vector3 point;
    } cases[] = {
        { { 0.5f, 0.5f, -10.0f }, { 0, 0, 1 }, "hill", { 0.5f, 0.5f, -2.0f } },
        { { 7.0f, -3.0f, -10.0f }, { 0, 0, 1 }, "map", { 7.0f, -3.0f, 0.0f } },
        { { 0.0f, 0.0f, -10.0f }, Vector3 { 1, 0, 1 }.Normalized(), "map", { 10.0f, 0.0f, 0.0f } },
        { { 0.5f, 0.5f, 5.0f }, { 0, 0, -1 }, "map", { 0.5f, 0.5f, 0.0f } }, // from below: both faces count
        { { 11.0f, 0.0f, -10.0f }, { 0, 0, 1 }, "", {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        std::optional<RaycastHit> hit = Physics::Raycast(Ray(c.origin, c.direction));
        ASSERT_EQ(hit.has_value(), std::string(c.expected) != "");
        if (!hit) continue;
        EXPECT_EQ(hit->entity->name, c.expected);
        EXPECT_NEAR(hit->point.x, c.point.x, 1e-3f);
        EXPECT_NEAR(hit->point.y, c.point.y, 1e-3f);
        EXPECT_NEAR(hit->point.z, c.point.z, 1e-3f);
        EXPECT_NEAR(hit->distance, Vector3::Distance(c.origin, c.point), 1e-3f);
    }
}

} // namespace
} // namespace eng
