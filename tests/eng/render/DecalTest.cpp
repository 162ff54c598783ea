/*
 * Checks the two ways decals become meshes. A projector turns a decal's size and atlas region into
 * a quad, which reaches the draw list with the material of the decal's current source. A dynamic
 * mesh instead gathers several meshes into one, moving each into a common target space. The first
 * test steps whole frames and reads the kept draw list, while the second works on the meshes
 * directly.
 */
#include "eng/render/Decal.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/render/Camera.h"
#include "eng/render/DrawList.h"
#include "eng/render/Material.h"
#include "eng/render/Mesh.h"
#include "eng/render/RenderState.h"
#include "eng/test/Harness.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(DecalTest, AProjectedDecalIsAQuadOfItsSizeWithItsRegionDrawnWithItsSourcesMaterial)
{
    test::Harness harness;
    // The test reads the last frame's draw list, which the backend has to be told to keep.
    harness.GetBackend().KeepDrawList(true);
    Entity& camera = CreateEntity("Camera");
    camera.GetTransform().SetPosition({ 0.0f, 0.0f, -10.0f });
    camera.Add<Camera>();
    Entity& object = CreateEntity("Crater");
    auto& decal = object.Add<Decal>();
    auto atlas = std::make_shared<DecalAtlas>(DecalAtlas { "Ground", std::make_shared<Material>(nullptr, "Ground") });
    decal.SetAtlas(atlas);
    decal.uvRect = { 0.5f, 0.0f, 0.25f, 0.5f };
    harness.Step();
    EXPECT_TRUE(harness.GetBackend().GetRender().LastDrawList().passes.front().items.empty())
        << "without a projector a decal draws nothing";

    auto& projector = object.Add<DecalProjector>();
    // The quad is centred on the entity, so 2 x 4 puts opposite corners at (-1, -2) and (1, 2).
    // The region starts at u = 0.5 and is 0.25 wide, hence 0.75 at the far corner.
    projector.size = { 2.0f, 4.0f };
    // Holding the old mesh keeps its address in use, so the later inequality cannot fail because a
    // new mesh happened to reuse it.
    std::shared_ptr<const Mesh> mesh = projector.GetMesh();
    ASSERT_EQ(mesh->VertexCount(), 4);
    EXPECT_EQ(mesh->Vertices()[0], (Vector3 { -1.0f, -2.0f, 0.0f }));
    EXPECT_EQ(mesh->Vertices()[2], (Vector3 { 1.0f, 2.0f, 0.0f }));
    EXPECT_EQ(mesh->UVs(0)[0], (Vector2 { 0.5f, 0.0f }));
    EXPECT_EQ(mesh->UVs(0)[2], (Vector2 { 0.75f, 0.5f }));
    EXPECT_EQ(projector.GetMesh(), mesh) << "kept while nothing changed";
    decal.uvRect = { 0.0f, 0.0f, 1.0f, 1.0f };
    EXPECT_NE(projector.GetMesh(), mesh) << "made again for a new region";

    harness.Step();
    const CameraPass& pass = harness.GetBackend().GetRender().LastDrawList().passes.front();
    ASSERT_EQ(pass.items.size(), 1u);
    EXPECT_EQ(pass.items[0].material, atlas->material);

    auto own = std::make_shared<Material>(nullptr, "Blood");
    // Giving the decal its own material also switches its source, so the atlas that is still set
    // no longer decides what is drawn.
    decal.SetMaterial(own);
    EXPECT_EQ(decal.textureSource, DecalTextureSource::Material);
    EXPECT_EQ(decal.SourceMaterial(), own);
    harness.Step();
    EXPECT_EQ(harness.GetBackend().GetRender().LastDrawList().passes.front().items[0].material, own);
}

TEST(DecalTest, TheDynamicMeshCarriesEachMeshIntoTheTargetSpace)
{
    test::Harness harness;
    Entity& root = DecalRoot::Shared();
    EXPECT_EQ(root.name, "Decals Root");
    EXPECT_EQ(&DecalRoot::Shared(), &root) << "one shared root";

    DynamicDecalMesh& dynamic = DynamicDecalMesh::Create(root);
    EXPECT_EQ(dynamic.GetEntity().GetTransform().Parent(), &root.GetTransform());
    Mesh quad;
    quad.SetVertices({ { 0, 0, 0 }, { 1, 0, 0 }, { 1, 1, 0 } });
    quad.SetUVs(0, { { 0, 0 }, { 1, 0 }, { 1, 1 } });
    quad.SetTriangles({ 0, 1, 2 });
    Matrix4x4 moved = Matrix4x4::TRS({ 10.0f, 0.0f, 0.0f }, Quaternion::Identity(), { 2.0f, 2.0f, 2.0f });
    // Inverted because the last argument of Add leads from world space into the target's space. A
    // target raised by 5 lowers what is added by 5.
    Matrix4x4 target = Matrix4x4::TRS({ 0.0f, 5.0f, 0.0f }, Quaternion::Identity(), { 1.0f, 1.0f, 1.0f }).Inverse();
    dynamic.Add(quad, Matrix4x4::Identity(), Matrix4x4::Identity());
    dynamic.Add(quad, moved, target);

    std::shared_ptr<Mesh> mesh = dynamic.ConvertToMesh();
    ASSERT_EQ(mesh->VertexCount(), 6);
    // Vertex 4 is the second copy's (1, 0, 0): scaled by 2 and moved by 10 it is at x = 12, and
    // the target's space puts it at y = -5.
    EXPECT_EQ(mesh->Vertices()[4], (Vector3 { 12.0f, -5.0f, 0.0f }));
    // The second copy's indices are shifted by the 3 vertices already there.
    EXPECT_EQ(mesh->Triangles(), (std::vector<int32_t> { 0, 1, 2, 3, 4, 5 }));
    EXPECT_EQ(mesh->UVs(0)[5], (Vector2 { 1.0f, 1.0f }));
    ASSERT_EQ(mesh->Colors().size(), 6u) << "meshes without colours are white";
    EXPECT_EQ(mesh->Colors()[3], Color::White());
}

} // namespace
} // namespace eng
