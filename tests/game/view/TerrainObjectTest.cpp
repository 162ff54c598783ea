/*
 * Places a TerrainObject and its mesh groups on box colliders in a running engine scene and reads
 * their world positions back. The fixture builds two grounds and a city with two child groups,
 * then steps one frame; the placement tests move groups about, call TryPlaceAt and compare heights
 * and axes. Height falls towards the viewer, so a box centred at z 10 and 2 thick has its face at
 * z 9, the number that recurs below. The last test leaves placement aside and follows the show,
 * hide and upgrade switches.
 */
#include "game/view/TerrainObject.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/physics/Collider.h"
#include "eng/render/MeshRenderer.h"
#include "eng/test/Harness.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using korvun::engine::TerrainObject;

/// Flat ground whose face is at height 9 over x -50..50, and a slope over x 150..250 that climbs with y.
class TerrainObjectTest : public testing::Test {
protected:
    TerrainObjectTest()
    {
        eng::Entity& flat = eng::CreateEntity("Flat");
        flat.GetTransform().SetLocalPosition({ 0, 0, 10 });
        flat.Add<eng::BoxCollider>().size = { 100, 100, 2 };
        eng::Entity& slope = eng::CreateEntity("Slope");
        slope.GetTransform().SetLocalPosition({ 200, 0, 10 });
        slope.GetTransform().SetLocalEulerAngles({ 30, 0, 0 });
        slope.Add<eng::BoxCollider>().size = { 100, 100, 2 };
        eng::Entity& city = eng::CreateEntity("City");
        object = &city.Add<TerrainObject>();
        // The order of the names fixes the indices used by the tests: 0 is Houses, 1 is Tower.
        // Both are children of the city, so they move and turn with it.
        for (const char* name : { "Houses", "Tower" }) {
            eng::Entity& group = eng::CreateEntity(name, &city.GetTransform());
            group.Add<eng::MeshRenderer>();
            object->meshGroups.emplace_back(group);
        }
        harness.Step();
    }

    eng::Transform& Group(size_t i) const { return object->meshGroups[i].Get()->GetTransform(); }

    // Built before the constructor body runs, so the entities created there have an engine to live
    // in.
    eng::test::Harness harness;
    TerrainObject* object = nullptr;
};

TEST_F(TerrainObjectTest, TheObjectAndEachGroupStandOnTheGroundUnderThem)
{
    // The city goes to x 10, so the tower ends at 210, inside the slope's 150..250. The y of 5
    // matters as well: at y 0 the slope's face lies near 8.85, too close to 9 to tell from the
    // flat, while 5 along a 30 degree tilt shifts it by about 2.9, well past the 0.5 asked for
    // below.
    Group(1).SetLocalPosition({ 200, 0, 0 }); // the tower stands over the slope
    eng::Entity* ground = object->TryPlaceAt(eng::Vector2 { 10, 5 }, false, false);
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->name, "Flat");
    const eng::Vector3 at = object->GetEntity().GetTransform().Position();
    EXPECT_NEAR(at.x, 10.0f, 1e-4f);
    EXPECT_NEAR(at.z, 9.0f, 1e-4f);
    EXPECT_NEAR(Group(0).Position().z, 9.0f, 1e-4f);
    EXPECT_NEAR(Group(1).Position().x, 210.0f, 1e-4f) << "x and y stay";
    EXPECT_LT(std::abs(Group(1).Position().z - 9.0f), 20.0f);
    EXPECT_GT(std::abs(Group(1).Position().z - 9.0f), 0.5f) << "dropped onto the slope, not the flat";
}

TEST_F(TerrainObjectTest, NothingMovesWithoutGroundOrWithoutLeave)
{
    Group(1).SetLocalPosition({ 1000, 0, 0 });
    ASSERT_NE(object->TryPlaceAt(eng::Vector2 { 0, 0 }, true, true), nullptr);
    // Its local z is still 0, so it is carried to 9 by the city and not by any ground of its own.
    EXPECT_NEAR(Group(1).Position().z, 9.0f, 1e-4f) << "a group off the terrain keeps its place";

    object->GetEntity().GetTransform().SetPosition({ 500, 500, 0 });
    EXPECT_EQ(object->TryPlaceAt(eng::Vector2 { 500, 500 }, false, false), nullptr);
    object->allowHeightAdjust = false;
    EXPECT_EQ(object->TryPlaceAt(eng::Vector2 { 0, 0 }, false, false), nullptr);
    // One check covers both refusals: neither the missing ground nor the forbidden height change
    // may leave a partial move behind.
    EXPECT_EQ(object->GetEntity().GetTransform().Position(), (eng::Vector3 { 500, 500, 0 }));
}

TEST_F(TerrainObjectTest, GroupsOnDifferentSlopesTiltDifferently)
{
    // On flat ground the forward axis points out of the ground, towards the viewer: the object turns half
    // round, and the tower's local -200 lands over the slope.
    Group(1).SetLocalPosition({ -200, 0, 0 });
    ASSERT_NE(object->TryPlaceAt(eng::Vector2 { 0, 0 }, false, true), nullptr);
    const eng::Vector3 own_forward = object->GetEntity().GetTransform().TransformDirection({ 0, 0, 1 });
    EXPECT_NEAR(own_forward.z, -1.0f, 1e-4f);
    EXPECT_NEAR(Group(1).Position().x, 200.0f, 1e-3f);
    const eng::Vector3 flat_forward = Group(0).TransformDirection({ 0, 0, 1 });
    const eng::Vector3 slope_forward = Group(1).TransformDirection({ 0, 0, 1 });
    EXPECT_NEAR(std::abs(flat_forward.z), 1.0f, 1e-4f) << "on flat ground the forward axis is the ground's normal";
    // The slope is tilted by 30 degrees, so its normal has z cos 30 = 0.866 and y sin 30 = 0.5.
    EXPECT_NEAR(std::abs(slope_forward.z), std::cos(30.0f * 3.14159265f / 180.0f), 1e-3f);
    EXPECT_NEAR(std::abs(slope_forward.y), 0.5f, 1e-3f);

    // Near the ground's edge one slope sample falls off it: the object and its group keep their turn but still
    // drop onto the ground.
    object->GetEntity().GetTransform().SetRotation({});
    Group(0).SetLocalPosition({ 0, 0, 0 });
    Group(0).SetLocalRotation({});
    object->TryPlaceAt(eng::Vector2 { 49.95f, 0 }, false, true);
    EXPECT_EQ(object->GetEntity().GetTransform().Rotation(), eng::Quaternion {});
    EXPECT_EQ(Group(0).Rotation(), eng::Quaternion {});
    EXPECT_NEAR(Group(0).Position().z, 9.0f, 1e-4f);
}

TEST_F(TerrainObjectTest, AnUpgradeShowsAtTheNextShow)
{
    eng::Entity& plain = eng::CreateEntity("Huts", &object->GetEntity().GetTransform());
    eng::Entity& better = eng::CreateEntity("Blocks", &object->GetEntity().GetTransform());
    object->toDisableOnUpgrade.emplace_back(plain);
    object->toEnableOnUpgrade.emplace_back(better);
    object->ShowMeshes();
    EXPECT_TRUE(plain.ActiveSelf());
    EXPECT_FALSE(better.ActiveSelf());
    object->Upgrade(true);
    EXPECT_TRUE(plain.ActiveSelf()) << "nothing visible changes yet";
    object->ShowMeshes();
    EXPECT_FALSE(plain.ActiveSelf());
    EXPECT_TRUE(better.ActiveSelf());
    object->HideMeshes();
    EXPECT_FALSE(better.ActiveSelf());
    EXPECT_FALSE(object->meshGroups[0].Get()->ActiveSelf());
    EXPECT_TRUE(object->HasMeshes());
    // Houses and Tower carry one renderer each; Huts and Blocks were given none.
    EXPECT_EQ(object->meshDrawers().size(), 2u);
}

} // namespace
