/*
 * Checks how a camera converts between screen, viewport and world space, and which camera counts
 * as the main one. The conversion tests fix the screen at 540 x 960 and compare points, rays and
 * matrices with hand-worked values or with each other. The main camera tests change tags, activity
 * and lifetime between calls to Camera::Main and expect the next call to reflect the change.
 * Destruction is deferred, so they step the harness where the object really has to be gone.
 */
#include "eng/render/Camera.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/render/RenderTexture.h"
#include "eng/test/Harness.h"

#include <gtest/gtest.h>

#include <string>

namespace eng {
namespace {

// Compares each component separately and without ending the test, so one call can report up to
// three differences. Callers with a table of cases add a trace, since a failure is reported at
// these lines.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public ::testing::Test {
protected:
    // The fixed size gives an aspect of 540 / 960 = 0.5625, on which the expected numbers below
    // depend.
    CameraTest() { harness.GetBackend().SetScreenSize(540, 960); }

    Camera& MakeCamera(Vector3 position, Vector3 euler = {})
    {
        Entity& entity = CreateEntity("Camera");
        entity.GetTransform().SetPosition(position);
        entity.GetTransform().SetEulerAngles(euler);
        return entity.Add<Camera>();
    }

    test::Harness harness;
};

TEST_F(CameraTest, OrthographicScreenCornersMapToTheViewEdges)
{
    Camera& camera = MakeCamera({ 2.0f, 3.0f, -10.0f });
    // The size is half the view's height, so the view spans y from 3 - 5 = -2 to 3 + 5 = 8. Half
    // the width is 5 * 0.5625 = 2.8125.
    camera.orthographicSize = 5.0f;
    float half_width = 5.0f * 540.0f / 960.0f;
    // The z of a screen point is its distance in front of the camera: from z = -10, a depth of 10
    // lands on world z = 0 and a depth of 4 on -6.
    struct Case {
        Vector3 screen;
        Vector3 world;
    } cases[] = {
        { { 270.0f, 480.0f, 10.0f }, { 2.0f, 3.0f, 0.0f } },
        { { 0.0f, 0.0f, 10.0f }, { 2.0f - half_width, -2.0f, 0.0f } },
        { { 540.0f, 960.0f, 10.0f }, { 2.0f + half_width, 8.0f, 0.0f } },
        { { 540.0f, 0.0f, 4.0f }, { 2.0f + half_width, -2.0f, -6.0f } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.x) + "," + std::to_string(c.screen.y));
        ExpectNear(camera.ScreenToWorldPoint(c.screen), c.world);
        ExpectNear(camera.WorldToScreenPoint(c.world), c.screen);
    }
}

TEST_F(CameraTest, ViewportRectShiftsAndNarrowsThePixelRect)
{
    Camera& camera = MakeCamera({ 0.0f, 0.0f, -10.0f });
    // The rect is in fractions of the screen: 0.5 * 540 = 270 and 0.25 * 960 = 240 for the corner,
    // 270 x 480 for the size. Its centre is therefore at pixel (405, 480).
    camera.rect = { 0.5f, 0.25f, 0.5f, 0.5f };
    EXPECT_EQ(camera.PixelRect(), (Rect { 270.0f, 240.0f, 270.0f, 480.0f }));
    EXPECT_FLOAT_EQ(camera.Aspect(), 270.0f / 480.0f);
    // The centre of the viewport, not of the screen, looks at the camera's axis.
    ExpectNear(camera.ScreenToWorldPoint({ 405.0f, 480.0f, 10.0f }), { 0.0f, 0.0f, 0.0f });
    // No size is set here, so this relies on the default half height of 5: y = 5 is the top edge,
    // viewport y = 1.
    ExpectNear(camera.WorldToViewportPoint({ 0.0f, 5.0f, 0.0f }), { 0.5f, 1.0f, 10.0f });
    // An aspect set by hand replaces the one from the pixel rect. Half the width becomes 5 * 2 =
    // 10, where the right edge is then expected.
    camera.SetAspect(2.0f);
    ExpectNear(camera.ViewportToWorldPoint({ 1.0f, 0.5f, 10.0f }), { 10.0f, 0.0f, 0.0f });
}

TEST_F(CameraTest, RoundTripsThroughTransformedCameras)
{
    struct Case {
        const char* name;
        bool orthographic;
        Vector3 position;
        Vector3 euler;
        Rect viewport;
    } cases[] = {
        { "ortho plain", true, { 0, 0, -10 }, { 0, 0, 0 }, { 0, 0, 1, 1 } },
        { "ortho rolled", true, { 4, -2, -5 }, { 0, 0, 30 }, { 0, 0, 1, 1 } },
        { "ortho viewport", true, { 1, 1, -3 }, { 0, 0, 0 }, { 0.1f, 0.2f, 0.6f, 0.5f } },
        { "perspective plain", false, { 0, 0, -10 }, { 0, 0, 0 }, { 0, 0, 1, 1 } },
        { "perspective tilted", false, { 0, 12, -8 }, { 55, 10, 0 }, { 0, 0, 1, 1 } },
        { "perspective viewport", false, { 3, 4, -6 }, { 20, -15, 5 }, { 0.25f, 0.0f, 0.5f, 1.0f } },
    };
    // Some of these points lie outside the narrowed viewports, such as (400, 800) for "ortho
    // viewport", so the conversions must also hold beyond the edges.
    Vector3 screens[] = { { 100, 200, 7 }, { 400, 800, 3 }, { 270, 480, 12 }, { 10, 950, 0.5f } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Camera& camera = MakeCamera(c.position, c.euler);
        camera.orthographic = c.orthographic;
        camera.rect = c.viewport;
        for (Vector3 screen : screens) {
            Vector3 world = camera.ScreenToWorldPoint(screen);
            // The tolerance is wider because x and y are in pixels here, where small world errors
            // are magnified.
            ExpectNear(camera.WorldToScreenPoint(world), screen, 2e-2f);
            // The ray through the screen point passes through the world point at that depth.
            Ray ray = camera.ScreenPointToRay(screen);
            Vector3 to_world = world - ray.origin;
            // Taking away the part along the ray leaves the perpendicular offset, which is the
            // point's distance from the ray. This holds only for a direction of unit length.
            Vector3 off_ray = to_world - ray.direction * Vector3::Dot(to_world, ray.direction);
            EXPECT_LT(off_ray.Magnitude(), 1e-3f);
            // The GPU's matrices put the point at the same place in the viewport.
            Vector3 in_camera = camera.WorldToCameraMatrix().MultiplyPoint3x4(world);
            // Dividing by w gives -1..1 across the view, and * 0.5 + 0.5 brings that to the
            // viewport's 0..1.
            Vector4 clip = camera.ProjectionMatrix() * Vector4 { in_camera.x, in_camera.y, in_camera.z, 1.0f };
            Vector3 viewport = camera.ScreenToViewportPoint(screen);
            EXPECT_NEAR(clip.x / clip.w * 0.5f + 0.5f, viewport.x, 1e-3f);
            EXPECT_NEAR(clip.y / clip.w * 0.5f + 0.5f, viewport.y, 1e-3f);
        }
    }
}

TEST_F(CameraTest, PerspectiveProjectionMatchesTheFieldOfView)
{
    Camera& camera = MakeCamera({ 0.0f, 0.0f, 0.0f });
    camera.orthographic = false;
    camera.fieldOfView = 90.0f;
    // With a square aspect the horizontal field is 90 degrees as well, so the ray through the
    // right edge leans equally along x and z.
    camera.SetAspect(1.0f);
    // With 90 degrees the top edge at distance d lies d above the axis.
    ExpectNear(camera.ViewportToWorldPoint({ 0.5f, 1.0f, 4.0f }), { 0.0f, 4.0f, 4.0f });
    Ray ray = camera.ViewportPointToRay({ 1.0f, 0.5f, 0.0f });
    ExpectNear(ray.direction, Vector3 { 1.0f, 0.0f, 1.0f }.Normalized());
    // Camera space looks along +z here, so the near plane lies at positive z. It must land on
    // depth -1, the near end of a -1..1 clip range.
    Vector4 clip = camera.ProjectionMatrix() * Vector4 { 0.0f, 0.0f, camera.nearClipPlane, 1.0f };
    EXPECT_NEAR(clip.z / clip.w, -1.0f, 1e-4f);
}

TEST_F(CameraTest, MainCameraIsTheTaggedOne)
{
    MakeCamera({});
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& tagged = MakeCamera({});
    tagged.GetEntity().tag = "MainCamera";
    EXPECT_EQ(Camera::Main(), &tagged);
}

TEST_F(CameraTest, MainCameraFollowsCamerasComingGoingAndSwitching)
{
    Camera& first = MakeCamera({});
    first.GetEntity().tag = "MainCamera";
    ASSERT_EQ(Camera::Main(), &first);
    // Between two asks, with nothing added or removed: each change is seen at once.
    first.enabled = false;
    EXPECT_EQ(Camera::Main(), nullptr) << "a disabled camera";
    first.enabled = true;
    first.GetEntity().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr) << "a camera on an inactive entity";
    first.GetEntity().SetActive(true);
    first.GetEntity().tag = "Untagged";
    EXPECT_EQ(Camera::Main(), nullptr) << "a camera no longer tagged";

    Camera& second = MakeCamera({});
    second.GetEntity().tag = "MainCamera";
    EXPECT_EQ(Camera::Main(), &second) << "a camera added after the last ask";
    first.GetEntity().tag = "MainCamera";
    EXPECT_EQ(Camera::Main(), &first) << "the first tagged, in the order they were added";
    // The entity is only queued for destruction here. Main has to pass over it at once, before the
    // step carries the destruction out.
    Destroy(first.GetEntity());
    EXPECT_EQ(Camera::Main(), &second) << "a camera waiting for destruction";
    harness.Step();
    EXPECT_EQ(Camera::Main(), &second) << "after the destruction";
    // This destroys the camera component itself, where the call above destroyed a whole entity.
    Destroy(second);
    harness.Step();
    EXPECT_EQ(Camera::Main(), nullptr) << "every camera gone";
}

TEST_F(CameraTest, MainCameraSeesACameraReplacedWhileTheCountStays)
{
    Camera& first = MakeCamera({});
    first.GetEntity().tag = "MainCamera";
    ASSERT_EQ(Camera::Main(), &first);
    // Moving the camera changes the index's count without changing its cameras.
    first.GetTransform().SetPosition({ 3.0f, 0.0f, 0.0f });
    (void)first.GetTransform().Position();
    EXPECT_EQ(Camera::Main(), &first) << "after a move";

    // Main has already answered with the first camera. An answer remembered by the number of
    // cameras alone would look current here and refer to a destroyed one.
    Destroy(first.GetEntity());
    harness.Step();
    Camera& second = MakeCamera({ 1.0f, 0.0f, 0.0f });
    second.GetEntity().tag = "MainCamera";
    EXPECT_EQ(Camera::Main(), &second) << "one camera gone and another come: as many as before";
}

TEST_F(CameraTest, RenderTextureTargetSetsThePixelSize)
{
    Camera& camera = MakeCamera({});
    // The target's size takes the place of the 540 x 960 screen, giving an aspect of 128 / 64 = 2.
    camera.targetTexture = std::make_shared<RenderTexture>(128, 64);
    EXPECT_EQ(camera.PixelRect(), (Rect { 0.0f, 0.0f, 128.0f, 64.0f }));
    EXPECT_FLOAT_EQ(camera.Aspect(), 2.0f);
}

} // namespace
} // namespace eng
