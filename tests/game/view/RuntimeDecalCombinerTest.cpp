/*
 * Checks that decals are merged into one mesh object for each atlas, and that decals which cannot
 * be merged stay as they are. The fixture builds atlases and decal entities by hand, and the tests
 * pass them to the combiner and inspect the objects, meshes and active flags that result. A decal
 * takes part when it draws from its atlas and has a projector; its own object is switched off once
 * its quad is in the combined mesh.
 */
#include "game/view/RuntimeDecalCombiner.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/render/Decal.h"
#include "eng/render/Material.h"
#include "eng/render/Mesh.h"
#include "eng/render/MeshFilter.h"
#include "eng/render/MeshRenderer.h"
#include "eng/test/Harness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace korvun::engine {
namespace {

class RuntimeDecalCombinerTest : public ::testing::Test {
protected:
    // The material takes its name first, because the name is moved into the atlas on the next line
    // and must not be read after that.
    std::shared_ptr<eng::DecalAtlas> MakeAtlas(std::string name)
    {
        auto material = std::make_shared<eng::Material>(nullptr, name);
        return std::make_shared<eng::DecalAtlas>(eng::DecalAtlas { std::move(name), std::move(material) });
    }
    // Passing false for projector makes a decal that the combiner has to pass over.
    eng::Decal* MakeDecal(const std::shared_ptr<eng::DecalAtlas>& atlas, eng::Vector3 at, bool projector = true)
    {
        eng::Entity& object = eng::CreateEntity("Decal");
        object.GetTransform().SetPosition(at);
        auto& decal = object.Add<eng::Decal>();
        decal.SetAtlas(atlas);
        if (projector) object.Add<eng::DecalProjector>();
        return &decal;
    }

    // Declared before the combiner, so the engine is up before the combiner is built and goes down
    // after it.
    eng::test::Harness harness;
    RuntimeDecalCombiner combiner;
};

TEST_F(RuntimeDecalCombinerTest, DecalsOfTwoAtlasesBecomeTwoCombinedObjectsInTheOrderTheAtlasesAreMet)
{
    auto ground = MakeAtlas("Ground");
    auto road = MakeAtlas("Road");
    eng::Decal* craterA = MakeDecal(ground, { 0.0f, 0.0f, 0.0f });
    eng::Decal* track = MakeDecal(road, { 5.0f, 0.0f, 0.0f });
    eng::Decal* craterB = MakeDecal(ground, { 2.0f, 3.0f, 0.0f });
    eng::Decal* painted = MakeDecal(ground, { 9.0f, 9.0f, 0.0f });
    painted->SetMaterial(std::make_shared<eng::Material>(nullptr, "Paint"));
    eng::Decal* unprojected = MakeDecal(ground, { 7.0f, 7.0f, 0.0f }, false);

    // Road comes between the two ground craters, so the grouping has to go by atlas and not by
    // neighbours in the list. Ground is met first and gives the first object.
    std::vector<eng::Entity*> made = combiner.Combine({ craterA, track, painted, craterB, unprojected });
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0]->name, "Combined Decals Root [Ground]");
    EXPECT_EQ(made[1]->name, "Combined Decals Root [Road]");
    for (eng::Decal* combined : { craterA, track, craterB })
        EXPECT_FALSE(combined->GetEntity().ActiveSelf()) << "a combined decal's object is deactivated";
    EXPECT_TRUE(painted->GetEntity().ActiveSelf()) << "a material decal is left alone";
    EXPECT_TRUE(unprojected->GetEntity().ActiveSelf()) << "a decal without a projector is left alone";

    const eng::MeshRenderer* groundRenderer = made[0]->Get<eng::MeshRenderer>();
    const eng::MeshFilter* groundFilter = made[0]->Get<eng::MeshFilter>();
    const eng::MeshFilter* roadFilter = made[1]->Get<eng::MeshFilter>();
    ASSERT_TRUE(groundRenderer && groundFilter && roadFilter) << "each made object draws a mesh";
    EXPECT_EQ(groundRenderer->SharedMaterial(), ground->material);
    const eng::Mesh* mesh = groundFilter->mesh.get();
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->VertexCount(), 8) << "two quads, one from each ground decal";
    // Vertices 0 to 3 belong to craterA, so index 4 is the first corner of craterB: its centre (2,
    // 3) less half a unit each way is (1.5, 2.5). Two quads of two triangles give 2 x 2 x 3 = 12
    // indices.
    EXPECT_EQ(mesh->Vertices()[4], (eng::Vector3 { 1.5f, 2.5f, 0.0f })) << "the second quad at its decal's place";
    EXPECT_EQ(mesh->Triangles().size(), 12u);
    ASSERT_NE(roadFilter->mesh, nullptr);
    EXPECT_EQ(roadFilter->mesh->VertexCount(), 4);

    harness.Step();
    EXPECT_TRUE(eng::DecalRoot::Shared().GetAllInChildren<eng::DynamicDecalMesh>(true).empty())
        << "the working meshes are let go";
}

TEST_F(RuntimeDecalCombinerTest, NothingToCombineMakesNothing)
{
    auto ground = MakeAtlas("Ground");
    // The vector type is spelled out because bare braces would fit both the decal and the atlas
    // group overload.
    EXPECT_TRUE(combiner.Combine(std::vector<eng::Decal*> {}).empty());
    EXPECT_EQ(combiner.Combine(std::vector<eng::Decal*> {}, ground), nullptr);
    eng::Decal* unprojected = MakeDecal(ground, {}, false);
    EXPECT_TRUE(combiner.Combine({ unprojected }).empty()) << "no group forms without a combinable decal";
    EXPECT_TRUE(combiner.Combine(std::vector<RuntimeDecalCombiner::AtlasGroup> { { ground, {} } }).empty());
}

} // namespace
} // namespace korvun::engine
