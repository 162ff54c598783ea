/*
 * Drives LerpCamera3d over loaded level scenes and over a bare entity, checking that what it shows
 * stays inside the map. One parameterised test pushes the pan far out at stepped zooms and
 * measures the corners seen on the map; another checks the blend and the pan clamp against fixed
 * numbers; the last records poses and restores the defaults. They share one order: set the zoom,
 * clamp the pan for that zoom, then apply the pose before reading where the camera stands.
 */
#include "game/map/cameras/LerpCamera3d.h"
#include "game/world/WorldController.h"
#include "game/world/WorldMeta.h"

#include "tests/game/world/FixtureWorld.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SourceDir.h"

#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/render/Camera.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

namespace korvun::game::test {
namespace {

/// Whether every corner the camera sees lies inside the bounds (a hair of rounding allowed).
::testing::AssertionResult SeesOnlyInside(const LerpCamera3d& camera, const eng::Rect& bounds)
{
    // An empty footprint counts as a failure here, not as a view with nothing to check.
    const std::optional<std::array<eng::Vector2, 4>> seen = camera.Footprint(camera.zoom, camera.pan);
    if (!seen) return ::testing::AssertionFailure() << "the view sees past the horizon";
    // The slack follows the longer side, so bounds of 2000 by 1000 let a corner lie 2 units past
    // an edge.
    const float slack = 1e-3f * std::max(bounds.width, bounds.height);
    for (const eng::Vector2& corner : *seen)
        if (corner.x < bounds.x - slack || corner.x > bounds.x + bounds.width + slack || corner.y < bounds.y - slack
            || corner.y > bounds.y + bounds.height + slack)
            return ::testing::AssertionFailure()
                << "a corner at (" << corner.x << ", " << corner.y << ") at zoom " << camera.zoom << " and pan ("
                << camera.pan.x << ", " << camera.pan.y << ")";
    return ::testing::AssertionSuccess();
}

class DesktopScenes : public ::testing::TestWithParam<const Launcher*> { };

TEST_P(DesktopScenes, PanningAndZoomingToEveryEdgeNeverShowsPastTheScenesBounds)
{
    const Launcher& map = *GetParam();
    FixtureWorld fixture(FixtureLaunch(1, nullptr, map), 10, "levels/" + std::string(LevelSceneName(map.level_scene3d)),
        std::filesystem::path(VESKO_SOURCE_DIR) / "data");
    fixture.world->desktopLayout = true;
    // Asked for only after the fixture has loaded the level, since the scene itself must supply
    // the camera.
    eng::Camera* scene_camera = eng::Camera::Main();
    ASSERT_NE(scene_camera, nullptr) << "a desktop scene brings its camera";
    LerpCamera3d& camera = AddDesktopMapCamera(*fixture.world, *scene_camera, 1.08f);
    ASSERT_TRUE(camera.cameraBounds.has_value());
    const eng::Rect bounds = *camera.cameraBounds;
    // The bounds hold the whole map: every zone's middle is inside them.
    for (const ZoneController* zone : fixture.world->zones) {
        const eng::Vector2 at = zone->position();
        EXPECT_TRUE(
            at.x >= bounds.x && at.x <= bounds.x + bounds.width && at.y >= bounds.y && at.y <= bounds.y + bounds.height)
            << zone->ident();
    }
    // A hundred times the longer side lies far beyond the map, so these pushes end on the clamp's
    // own limits.
    const float far = 100.0f * std::max(bounds.width, bounds.height);
    const eng::Vector2 pushes[] = { { far, 0 }, { -far, 0 }, { 0, far }, { 0, -far }, { far, far }, { -far, -far },
        { far, -far }, { -far, far }, { 0, 0 } };
    // Adding 0.05 over and over gathers rounding error; the 1e-4 keeps the step at the overview
    // limit from being lost to it.
    for (float z = camera.zoomDetailLimit; z <= camera.zoomOverviewLimit + 1e-4f; z += 0.05f) {
        camera.zoom = z;
        for (const eng::Vector2 push : pushes) {
            // ClampPan works from the zoom set just before, so a pan clamped at one zoom does not
            // hold for the next.
            camera.pan = camera.ClampPan(push.x, push.y);
            camera.ApplyPose();
            ASSERT_TRUE(SeesOnlyInside(camera, bounds));
        }
    }
    // Close in the view reaches the map's edges: panned to the left it sees the bounds' left strip.
    camera.zoom = 0.0f;
    camera.pan = camera.ClampPan(-far, 0.0f);
    const std::optional<std::array<eng::Vector2, 4>> left = camera.Footprint(0.0f, camera.pan);
    ASSERT_TRUE(left.has_value());
    // The further out of the two left corners must come within 1% of the width of the left bound,
    // 20 units on a map 2000 wide. Without this, a clamp that held the pan too tightly would still
    // pass the loop above.
    EXPECT_NEAR(std::min((*left)[0].x, (*left)[1].x), bounds.x, 1e-2f * bounds.width);
    // At the overview the camera cannot pan at all.
    camera.zoom = 1.0f;
    EXPECT_EQ(camera.ClampPan(far, far), (eng::Vector2 { 0.0f, 0.0f }));
}

INSTANTIATE_TEST_SUITE_P(OfficialMaps, DesktopScenes,
    ::testing::ValuesIn(Launcher::All().begin(), Launcher::All().end()),
    [](const ::testing::TestParamInfo<const Launcher*>& scene) {
        // GoogleTest wants unique names of letters, digits and underscores, so two launchers
        // cannot share a scene name here.
        return std::string(LevelSceneName(scene.param->level_scene3d));
    });

TEST(DesktopCamera, TheBlendSwoopsAndThePanBoundsShrinkToNothingAtTheOverview)
{
    eng::test::Harness harness;
    eng::Entity& entity = eng::CreateEntity("camera");
    entity.Add<eng::Camera>().orthographic = false;
    LerpCamera3d& camera = entity.Add<LerpCamera3d>();
    const LerpCamera3d::Preset half = camera.Interpolate(camera.detail, camera.overview, 0.5f);
    EXPECT_FLOAT_EQ(half.fov, (27.39f + 20.0f) / 2);
    const LerpCamera3d::Preset over = camera.Interpolate(camera.detail, camera.overview, 1.25f);
    EXPECT_LT(over.position.z, LerpCamera3d::defaultOverview().position.z) << "an overshoot carries past the pose";
    // The field of view stops at the overview's value while the position overshoots: carried on in
    // a straight line it would be 27.39 - 1.25 * 7.39, about 18.15, not 20.
    EXPECT_FLOAT_EQ(over.fov, 20.0f);
    // The pan range shrinks with 1 - zoom: at 0 it is -7 to 7 across and -3.5 to 5 up, and at 0.5
    // a push of (100, -100) keeps half, (3.5, -1.75). Past the overview, at 1.2, the range stays
    // empty instead of turning negative.
    const struct {
        float zoom;
        eng::Vector2 push, kept;
    } cases[] = { { 0.0f, { -100, -100 }, { -7, -3.5f } }, { 0.0f, { 100, 100 }, { 7, 5 } },
        { 0.5f, { 100, -100 }, { 3.5f, -1.75f } }, { 1.0f, { 100, 100 }, { 0, 0 } }, { 1.2f, { 1, 1 }, { 0, 0 } },
        { -0.05f, { 2, 1 }, { 2, 1 } } };
    for (const auto& c : cases) {
        camera.zoom = c.zoom;
        const eng::Vector2 kept = camera.ClampPan(c.push.x, c.push.y);
        EXPECT_NEAR(kept.x, c.kept.x, 1e-4f) << c.zoom;
        EXPECT_NEAR(kept.y, c.kept.y, 1e-4f) << c.zoom;
    }
    camera.zoom = 0.0f;
    // Each axis is handled on its own: the NaN becomes 0, while the valid 1 on the other axis is
    // kept.
    EXPECT_EQ(camera.ClampPan(std::nanf(""), 1.0f), (eng::Vector2 { 0.0f, 1.0f }));
}

TEST(DesktopCamera, TheAuthoringToolsTakeThePoseWhereTheCameraStandsAndPutTheMapsDefaultsBack)
{
    FixtureWorld fixture(FixtureLaunch(1, nullptr, *Launcher::All().front()), 10,
        "levels/" + std::string(LevelSceneName(Launcher::All().front()->level_scene3d)),
        std::filesystem::path(VESKO_SOURCE_DIR) / "data");
    fixture.world->desktopLayout = true;
    eng::Camera* scene_camera = eng::Camera::Main();
    ASSERT_NE(scene_camera, nullptr);
    LerpCamera3d& camera = AddDesktopMapCamera(*fixture.world, *scene_camera, 1.08f);
    const auto stands = [&] { return scene_camera->GetEntity().GetTransform().LocalPosition(); };
    // The tolerance grows with the expected vector: at a length of 999 it is 1 unit, near the
    // origin a thousandth.
    const auto near = [](eng::Vector3 a, eng::Vector3 b) { return (a - b).Magnitude() < 1e-3f * (1 + b.Magnitude()); };
    // Brought part of the way in, off the middle.
    camera.zoom = camera.zoomTarget = 0.4f;
    camera.pan = camera.ClampPan(0.3f * camera.sceneScale, -0.2f * camera.sceneScale);
    camera.ApplyPose();
    // Were the camera already at the fitted detail pose, recording could not be told from
    // restoring the default.
    ASSERT_FALSE(near(stands(), camera.fittedDetail.position));

    struct Case {
        const char* tool;
        void (LerpCamera3d::*use)();
        float zoom;
        const LerpCamera3d::Preset* fitted; ///< the default pose it puts back; none: the pose where the camera stands
        const char* said; ///< the editor line, or none
    };
    // The order matters, as each tool starts where the one before left the camera: the overview is
    // recorded from the default detail pose.
    const Case cases[] = {
        { "record the detail", &LerpCamera3d::RecordDetail, 0.0f, nullptr, "RecordDetail camera position recorded" },
        { "the default detail", &LerpCamera3d::SwitchToDefaultDetail, 0.0f, &camera.fittedDetail, nullptr },
        { "record the overview from there", &LerpCamera3d::RecordOverview, 1.0f, nullptr,
            "RecordOverview camera position recorded" },
        { "the default overview", &LerpCamera3d::SwitchToDefaultOverview, 1.0f, &camera.fittedOverview, nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        // Copied before the tool runs, because the tool changes the zoom and a recorded pose must
        // equal the one held beforehand.
        const LerpCamera3d::Preset before { stands(), camera.lookat, scene_camera->fieldOfView };
        const LerpCamera3d::Preset expected = c.fitted != nullptr ? *c.fitted : before;
        // Made anew for each case, so the count below holds only this tool's lines.
        test_support::LogCapture log;
        (camera.*c.use)();
        EXPECT_EQ(camera.zoom, c.zoom);
        EXPECT_TRUE(near(stands(), expected.position)) << "the camera takes the pose";
        EXPECT_TRUE(near(camera.lookat, expected.lookat));
        EXPECT_NEAR(scene_camera->fieldOfView, expected.fov, 1e-3f);
        // A reference, so the checks after the three frames see a pose that a later update has
        // overwritten.
        const LerpCamera3d::Preset& kept = c.zoom == 0.0f ? camera.detail : camera.overview;
        fixture.harness.Step(3);
        EXPECT_TRUE(near(kept.position, expected.position)) << "and keeps it as its pose";
        EXPECT_TRUE(near(kept.lookat, expected.lookat));
        EXPECT_EQ(log.At("Editor").size(), c.said != nullptr ? 1u : 0u);
        if (c.said != nullptr) {
            EXPECT_TRUE(log.Contains("Editor", c.said));
        }
    }
}

} // namespace
} // namespace korvun::game::test
