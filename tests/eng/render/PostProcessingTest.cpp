/*
 * Checks the dark rim that ambient occlusion adds to a camera's pass. The one test sets up four
 * cameras and a volume, steps a frame and reads from the kept draw list which passes got a rim
 * mesh and where its corners lie. It then turns the effect off in three ways, stepping a new frame
 * after each change.
 */
#include "eng/render/PostProcessing.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/render/Camera.h"
#include "eng/render/DrawList.h"
#include "eng/render/Mesh.h"
#include "eng/render/RenderState.h"
#include "eng/render/RenderTexture.h"
#include "eng/test/Harness.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

class PostProcessingTest : public ::testing::Test {
protected:
    PostProcessingTest() { harness.GetBackend().KeepDrawList(true); }

    // Puts each camera at the same place away from the origin, so a rim built around the origin
    // would not line up with the view.
    Camera& MakeCamera(const char* name, bool perspective)
    {
        Entity& entity = CreateEntity(name);
        entity.GetTransform().SetPosition({ 3.0f, 1.0f, -10.0f });
        Camera& camera = entity.Add<Camera>();
        camera.orthographic = !perspective;
        return camera;
    }
    // Runs one frame and returns its draw list. Changes to the settings show only in a list
    // fetched after them, so the test calls this again each time.
    const DrawList& Frame()
    {
        harness.Step();
        return harness.GetBackend().GetRender().LastDrawList();
    }

    test::Harness harness;
};

TEST_F(PostProcessingTest, AmbientOcclusionDarkensTheRimOfEveryScreenCameraThatSeesTheVolume)
{
    Camera& flat = MakeCamera("Flat", false);
    Camera& tilted = MakeCamera("Tilted", true);
    // The depths fix the order of the passes checked below: the render texture camera is pass 0,
    // then come Flat, Tilted at 1 and Blind at 2.
    tilted.depth = 1.0f;
    Camera& offscreen = MakeCamera("Offscreen", false);
    offscreen.targetTexture = std::make_shared<RenderTexture>(64, 64);
    Camera& blind = MakeCamera("Blind", false);
    blind.depth = 2.0f;
    // This camera sees layer 5 alone, and the volume's entity is left on its default layer.
    blind.cullingMask = 1u << 5;
    Entity& post = CreateEntity("Post");
    auto& volume = post.Add<PostProcessVolume>();
    AmbientOcclusion& occlusion = volume.profile->AddSettings<AmbientOcclusion>();
    // Adding the same kind again returns the settings already there, so the reference taken above
    // stays the one in use.
    EXPECT_EQ(&volume.profile->AddSettings<AmbientOcclusion>(), &occlusion) << "one of each kind";

    const DrawList& list = Frame();
    ASSERT_EQ(list.passes.size(), 4u);
    EXPECT_TRUE(list.passes[0].items.empty()) << "a render texture is left alone";
    for (size_t pass : { 1u, 2u }) {
        ASSERT_EQ(list.passes[pass].items.size(), 1u) << pass;
        const DrawItem& rim = list.passes[pass].items[0];
        // Four outer and four inner corners make a frame of four sides. Two triangles a side give
        // 8 triangles, or 24 indices.
        ASSERT_EQ(rim.mesh->VertexCount(), 8);
        EXPECT_FLOAT_EQ(rim.mesh->Colors()[0].a, occlusion.intensity) << "dark at the edge";
        EXPECT_FLOAT_EQ(rim.mesh->Colors()[4].a, 0.0f) << "clear inside";
        EXPECT_EQ(rim.mesh->Triangles().size(), 24u);
        const Camera& seen = pass == 1 ? flat : tilted;
        // The rim's outer corners lie on the view's corners, in front of everything the camera draws.
        Vector3 corner = seen.WorldToViewportPoint(rim.mesh->Vertices()[2]);
        // Viewport (1, 1) is the upper right corner of the view. The z is the distance from the
        // camera, and a rim nearer than the near plane would be clipped away.
        EXPECT_NEAR(corner.x, 1.0f, 1e-3);
        EXPECT_NEAR(corner.y, 1.0f, 1e-3);
        EXPECT_GT(corner.z, seen.nearClipPlane);
    }
    EXPECT_TRUE(list.passes[3].items.empty()) << "a camera that does not see the volume's layer";

    occlusion.enabled.value = false;
    EXPECT_TRUE(Frame().passes[1].items.empty());
    // The first switch is put back before the second is tried, so each is shown to stop the effect
    // by itself.
    occlusion.enabled.value = true;
    occlusion.active = false;
    EXPECT_TRUE(Frame().passes[1].items.empty());
    occlusion.active = true;
    EXPECT_EQ(Frame().passes[1].items.size(), 1u);
    post.SetActive(false);
    EXPECT_TRUE(Frame().passes[1].items.empty()) << "an inactive volume applies nothing";
}

} // namespace
} // namespace eng
