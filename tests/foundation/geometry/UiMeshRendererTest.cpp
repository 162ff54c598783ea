/*
 * Checks how a renderer under a canvas turns a shared, editable mesh into the mesh it draws. The
 * renderer keeps a built copy, so a change to the shared arrays shows only after the mesh is set
 * again. Colours come from the mesh if it has them and from the renderer otherwise.
 */
#include "foundation/geometry/UiMeshRenderer.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/render/Mesh.h"
#include "eng/test/Harness.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/UiRect.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace korvun::engine {
namespace {

// The harness is declared before the canvas because members are initialised in declaration order,
// and the canvas entity is created in the initialiser list.
class UiMeshRendererTest : public ::testing::Test {
protected:
    UiMeshRendererTest()
        : canvas(eng::CreateEntity("Canvas").Add<eng::Canvas>())
    {
        eng::Entity& entity = eng::CreateEntity("Minimap zone", &canvas.Rect().GetTransform());
        entity.Add<eng::UiRect>();
        renderer = &entity.Add<UiMeshRenderer>();
    }

    static std::shared_ptr<MutableMesh> ZoneTriangle()
    {
        auto mesh = std::make_shared<MutableMesh>();
        mesh->vertices = { { 0, 0, 0 }, { 10, 0, 0 }, { 0, 10, 0 } };
        mesh->triangles = { 0, 1, 2 };
        return mesh;
    }

    eng::test::Harness harness;
    eng::Canvas& canvas;
    UiMeshRenderer* renderer = nullptr;
};

TEST_F(UiMeshRendererTest, DrawsNothingUntilAMeshIsSet)
{
    // GetMesh gives an empty mesh rather than null before anything is set, so it can be
    // dereferenced here.
    EXPECT_EQ(renderer->GetMesh()->VertexCount(), 0);
    std::vector<eng::DrawItem> items;
    renderer->AppendDrawItems(items);
    EXPECT_TRUE(items.empty());
}

TEST_F(UiMeshRendererTest, SettingTheSameMeshAgainShowsItsCurrentArrays)
{
    std::shared_ptr<MutableMesh> mesh = ZoneTriangle();
    renderer->SetSharedMesh(mesh);
    EXPECT_EQ(renderer->sharedMesh(), mesh);
    EXPECT_EQ(renderer->GetMesh()->Vertices()[1], (eng::Vector3 { 10, 0, 0 }));

    // An edit alone waits for the next rebuild...
    mesh->vertices[1] = { 20, 0, 0 };
    EXPECT_EQ(renderer->GetMesh()->Vertices()[1], (eng::Vector3 { 10, 0, 0 }));
    // ...which handing the same mesh over again asks for.
    renderer->SetSharedMesh(mesh);
    EXPECT_EQ(renderer->GetMesh()->Vertices()[1], (eng::Vector3 { 20, 0, 0 }));
    EXPECT_EQ(renderer->GetMesh()->Triangles(), (std::vector<int32_t> { 0, 1, 2 }));

    // Setting null is allowed and brings back the empty mesh.
    renderer->SetSharedMesh(nullptr);
    EXPECT_EQ(renderer->GetMesh()->VertexCount(), 0);
}

TEST_F(UiMeshRendererTest, PlainMeshesTakeTheGraphicsColourColouredOnesKeepTheirOwn)
{
    const eng::Color zoneColour { 0.0f, 1.0f, 0.0f, 1.0f };
    renderer->color = zoneColour;
    std::shared_ptr<MutableMesh> mesh = ZoneTriangle();
    renderer->SetSharedMesh(mesh);
    // The triangle has no colours of its own, so each of its three vertices gets the renderer's
    // colour.
    EXPECT_EQ(renderer->GetMesh()->Colors(), std::vector<eng::Color>(3, zoneColour));

    // The renderer's colour is still green here, so red and blue vertices show that it neither
    // replaces nor tints the mesh's own colours.
    mesh->colors = { { 1, 0, 0, 1 }, { 1, 0, 0, 1 }, { 0, 0, 1, 1 } };
    renderer->SetSharedMesh(mesh);
    EXPECT_EQ(renderer->GetMesh()->Colors()[2], (eng::Color { 0, 0, 1, 1 }));
    EXPECT_EQ(renderer->GetMesh()->Colors()[0], (eng::Color { 1, 0, 0, 1 }));
}

} // namespace
} // namespace korvun::engine
