/*
 * Checks the desktop map's screen grab camera: the layers its masks draw, how it frames the whole
 * map or one zone, and the pictures it returns or writes to disk. The fixture opens a world, adds
 * the camera and hands each test the grab together with its eng::Camera. A view leaves its
 * projection and pose on the camera after the grab has switched itself off, so most tests run one
 * view and then read that state back. LookedAt turns the state into a point on the map, which the
 * framing tests compare with the expected middle.
 */
#include "game/map/cameras/ScreenGrabCamera.h"
#include "game/map/cameras/DesktopMiniCameras.h"

#include "tests/game/world/FixtureWorld.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedPackagedData.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TempFolder.h"

#include "game/world/WorldController.h"
#include "game/world/ZoneController.h"

#include "eng/core/Entity.h"
#include "eng/core/Layers.h"
#include "eng/core/Transform.h"
#include "eng/io/Png.h"
#include "eng/render/Camera.h"
#include "eng/render/Mesh.h"
#include "eng/render/MeshFilter.h"
#include "eng/render/Ray.h"
#include "eng/render/RenderTexture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace korvun::game::test {
namespace {

using korvun::engine::ScreenGrabCamera;

/// The desktop map scene's screen grab over the fixture world, framed to the whole map.
class ScreenGrabCameraTest : public testing::Test {
protected:
    ScreenGrabCameraTest()
        : data(std::filesystem::path(VESKO_SOURCE_DIR) / "data")
    {
        // Members are built in the order they are declared, so the world and the packaged data
        // both exist by the time the body adds the camera.
        grab = AddScreenGrabCamera(*fixture.world);
    }
    eng::Camera& Cam() const { return *grab->cam.Get(); }
    /// Where the middle of the camera's view meets the map plane.
    eng::Vector3 LookedAt() const
    {
        const eng::Ray ray = Cam().ViewportPointToRay({ 0.5f, 0.5f, 0.0f });
        // Solves origin.z + t * direction.z = plane z, the plane being the grab entity's own z.
        // With the plane at 0, the camera at -10 and a direction z of 1, t is 10. The view must
        // not run parallel to the map, or the divisor is zero.
        const float t = (grab->GetEntity().GetTransform().Position().z - ray.origin.z) / ray.direction.z;
        return ray.origin + ray.direction * t;
    }

    FixtureWorld fixture;
    test_support::ScopedPackagedData data;
    ScreenGrabCamera* grab = nullptr;
};

TEST_F(ScreenGrabCameraTest, MasksDrawTheirNamedLayersAndTheMinimapLeavesOutTheSky)
{
    ASSERT_NE(grab, nullptr);
    const int sky = eng::Layers::NameToLayer("Sky");
    ASSERT_GE(sky, 0) << "the desktop map has a sky layer";
    grab->def.Apply(Cam());
    // The whole mask is compared, so a layer too many fails as surely as a missing one.
    EXPECT_EQ(Cam().cullingMask,
        eng::Layers::MaskOf(eng::Layers::kDefault) | eng::Layers::MaskOf(eng::Layers::kUI) | eng::Layers::MaskOf(sky)
            | eng::Layers::GetMask(
                { "TransparentFX", "Ignore Raycast", "NonInteractive", "PostProcessing", "OverviewHQ", "Shadow" }));
    // The mask applied before had the sky bit set, so its absence here also shows that Apply
    // replaces the camera's mask and does not add to it.
    grab->minimap.Apply(Cam());
    EXPECT_FALSE(Cam().SeesLayer(sky));
    EXPECT_TRUE(Cam().SeesLayer(eng::Layers::kDefault));
    const ScreenGrabCamera::CullingMask unknown { "NoSuchLayer" };
    unknown.Apply(Cam());
    EXPECT_EQ(Cam().cullingMask, 0u) << "a name the scene lacks is no layer";
}

TEST_F(ScreenGrabCameraTest, ATopViewDrawsOnceAndLeavesTheCameraOffOnItsOwnTarget)
{
    ASSERT_NE(grab, nullptr);
    EXPECT_FALSE(grab->IsActive()) << "off between pictures";
    EXPECT_EQ(Cam().targetTexture, grab->zoneOverviewRT);
    // View sizes are given in the grab entity's own units. At a scale of 2 the minimap's 9 has to
    // reach the camera as 18.
    const float scale = grab->GetEntity().GetTransform().LossyScale().y;
    const struct {
        const char* what;
        // A pointer to member lets the three views share one set of checks, as they all take just
        // the texture to draw into.
        void (ScreenGrabCamera::*view)(const std::shared_ptr<eng::RenderTexture>&);
        float size;
    } cases[] = { { "the minimap", &ScreenGrabCamera::FocusOnMiniMap, 9.0f },
        { "the multiplayer map", &ScreenGrabCamera::FocusOnMultiplayer, 6.0f },
        { "the greyed minimap", &ScreenGrabCamera::FocusOnMiniMapGrey, 9.0f } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A target of its own for each view, distinct from zoneOverviewRT, so a view that left its
        // texture on the camera would be noticed.
        auto texture = std::make_shared<eng::RenderTexture>(64, 32);
        (grab->*c.view)(texture);
        EXPECT_FALSE(grab->IsActive());
        EXPECT_EQ(Cam().targetTexture, grab->zoneOverviewRT) << "the target is what it was";
        EXPECT_TRUE(Cam().orthographic);
        EXPECT_FLOAT_EQ(Cam().orthographicSize, c.size * scale);
        const eng::Vector3 middle = LookedAt();
        const eng::Vector3 centre = grab->GetEntity().GetTransform().Position();
        EXPECT_NEAR(middle.x, centre.x, 0.01f * scale) << "from above the map's middle";
        EXPECT_NEAR(middle.y, centre.y, 0.01f * scale);
    }
}

TEST_F(ScreenGrabCameraTest, TheWorldPictureIsASavedGamesPictureAsPng)
{
    ASSERT_NE(grab, nullptr);
    const eng::IoValue<std::vector<uint8_t>> png = grab->GrabWorld();
    ASSERT_FALSE(png.HasError()) << png.ErrorText();
    const eng::IoValue<eng::PngImage> image = eng::DecodePng(png.Value());
    ASSERT_FALSE(image.HasError()) << image.ErrorText();
    EXPECT_EQ(image.Value().width, 256);
    EXPECT_EQ(image.Value().height, 175);
    EXPECT_FALSE(grab->IsActive());
    // The world picture is taken in perspective, unlike the top views, and that projection stays
    // on the camera afterwards.
    EXPECT_FALSE(Cam().orthographic);
    EXPECT_EQ(Cam().targetTexture, grab->zoneOverviewRT);
}

TEST_F(ScreenGrabCameraTest, TheZoneViewsSizeIsItsTexturesAndNothingWithoutOne)
{
    ASSERT_NE(grab, nullptr);
    EXPECT_EQ(grab->zoneOverviewSize(),
        (eng::Vector2 {
            static_cast<float>(grab->zoneOverviewRT->Width()), static_cast<float>(grab->zoneOverviewRT->Height()) }));
    // The size is worked out from the texture at each call, so dropping the texture shows at once
    // as a zero size.
    grab->zoneOverviewRT = nullptr;
    EXPECT_EQ(grab->zoneOverviewSize(), (eng::Vector2 { 0, 0 }));
}

TEST_F(ScreenGrabCameraTest, AZoneAtTheMapsEdgeIsFramedWithThePanMovedInwards)
{
    ASSERT_NE(grab, nullptr);
    const eng::Transform& self = grab->GetEntity().GetTransform();
    const float scale = self.LossyScale().y;
    // Picks the zone whose centroid lies furthest east, the one most likely to push the view past
    // the map's side. The list must hold at least one zone, since the result is dereferenced
    // directly.
    ZoneController* east = *std::max_element(
        fixture.world->zones.begin(), fixture.world->zones.end(), [](const ZoneController* a, const ZoneController* b) {
            return a->polygon.ComputeCentroid().x < b->polygon.ComputeCentroid().x;
        });
    const eng::Vector2 c = east->polygon.ComputeCentroid();
    // The pan is compared in the grab entity's local units, so the centroid is brought from world
    // space into them first.
    const eng::Vector3 centroid = self.InverseTransformPoint({ c.x, c.y, 0 });
    // Without a terrain nothing bounds the view: the zone is framed at its centroid.
    grab->FocusOnZone(*east);
    EXPECT_FALSE(Cam().orthographic);
    EXPECT_FLOAT_EQ(Cam().fieldOfView, 10.0f);
    eng::Vector3 pan = self.InverseTransformPoint(LookedAt());
    EXPECT_NEAR(pan.x, centroid.x, 1e-3f);
    EXPECT_NEAR(pan.y, centroid.y, 1e-3f);

    // A terrain whose one and a half extents end one unit short of that view's eastern edge.
    const float distance = std::abs(Cam().GetEntity().GetTransform().Position().z - self.Position().z);
    // The z given to ViewportToWorldPoint is the distance from the camera, so these two corners
    // lie on the map plane and span what the view shows there.
    const eng::Vector3 topRight = self.InverseTransformPoint(Cam().ViewportToWorldPoint({ 1, 1, distance }));
    const eng::Vector3 bottomLeft = self.InverseTransformPoint(Cam().ViewportToWorldPoint({ 0, 0, distance }));
    const float reach = topRight.x - 1.0f;
    // If the western edge passed the reach as well, the shift expected below would no longer come
    // from the east side alone.
    ASSERT_GT(bottomLeft.x, -reach) << "the western edge stays inside";
    eng::Entity& ground = eng::CreateEntity("Terrain");
    // Centred on the grab entity, so the reach is the same distance to the east and to the west.
    ground.GetTransform().SetLocalPosition(self.Position());
    auto mesh = std::make_shared<eng::Mesh>();
    // One and a half times ex, in local units, equals the reach. With the view's edge at 31 the
    // reach is 30 and ex is 20 times the scale. The height is made far larger, so only the sides
    // can bind.
    const float ex = reach / 1.5f * scale;
    mesh->SetVertices({ { -ex, -1000.0f * scale, 0 }, { ex, 1000.0f * scale, 0 } });
    ground.Add<eng::MeshFilter>().mesh = mesh;
    grab->terrain = ground.Get<eng::MeshFilter>();
    // The view passes the reach by 31 - 30 = 1, so a centroid at x 25 should now be framed at 24,
    // with y left alone.
    grab->FocusOnZone(*east);
    pan = self.InverseTransformPoint(LookedAt());
    EXPECT_NEAR(pan.x, centroid.x - 1.0f, 1e-2f) << "moved inwards by what the last view passed the reach";
    EXPECT_NEAR(pan.y, centroid.y, 1e-2f);
}

TEST_F(ScreenGrabCameraTest, TheBackgroundFileIsNamedAfterTheRegionAndHoldsAFullHdPictureWithoutAlpha)
{
    ASSERT_NE(grab, nullptr);
    test_support::TempFolder folder;
    // Two nested folders that do not exist yet in the temporary one, so the save has to make both.
    const std::filesystem::path into = folder.Path() / "PC" / "minimap_backgrounds";
    test_support::LogCapture log;
    const eng::IoValue<std::filesystem::path> written = grab->SaveMultiplayerMinimapScreenshot(into, "Azure Dam");
    ASSERT_FALSE(written.HasError()) << written.ErrorText();
    // The region's name is put in lower case with its space turned into an underscore.
    EXPECT_EQ(written.Value(), into / "azure_dam.png") << "the folder is made when missing";
    EXPECT_TRUE(log.Contains("Info", "Screenshot saved to " + into.string()));
    const eng::IoValue<eng::PngImage> file = eng::ReadPng(written.Value());
    ASSERT_FALSE(file.HasError()) << file.ErrorText();
    EXPECT_EQ(file.Value().width, 1920);
    EXPECT_EQ(file.Value().height, 1080);
    // The fourth byte of the first pixel is its alpha.
    EXPECT_EQ(file.Value().rgba[3], 255) << "an opaque picture";
    EXPECT_FALSE(grab->IsActive());
    EXPECT_EQ(ScreenGrabCamera::MinimapBackgroundsFolder().filename(), "minimap_backgrounds");
}

} // namespace
} // namespace korvun::game::test
