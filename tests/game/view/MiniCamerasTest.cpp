/*
 * Tests the small cameras that draw into pictures inside windows: the flat scene's sweeping
 * camera, the desktop pair that circles the headquarters, and the zone drone on its track. The
 * first fixture builds its scenes by hand at ten frames a second, so ten steps stand for one
 * second in its expectations. The second copies the packaged zone overview over a fixture world
 * and follows the drone from the window's opening to its closing. Both drive the cameras through
 * the windows' or cameras' own methods, step frames, and read the result back from transforms,
 * active flags or the draw list.
 */
#include "game/view/DollyTrack.h"
#include "game/view/GameView.h"
#include "game/view/MiniCamera.h"
#include "game/view/MiniCamera2d.h"
#include "game/view/MiniCamera3d.h"
#include "game/view/MiniView.h"
#include "game/view/Tutorial.h"
#include "game/view/ZoneDroneCameraController.h"
#include "game/view/ZoneOverview.h"

#include "game/map/cameras/DesktopMiniCameras.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/app/shell/VeskoFoundationServices.h"

#include "tests/game/app/ScopedAppState.h"
#include "tests/game/zoneprojects/ProjectsRig.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PersistentTempFolder.h"
#include "tests/support/ScopedFoundationServices.h"
#include "tests/support/ScopedPackagedData.h"
#include "tests/support/SourceDir.h"

#include "game/world/WorldController.h"
#include "game/world/ZoneController.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/render/Camera.h"
#include "eng/render/DrawList.h"
#include "eng/render/RenderState.h"
#include "eng/render/RenderTexture.h"
#include "eng/render/Sprite.h"
#include "eng/render/SpriteRenderer.h"
#include "eng/render/Texture.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"
#include "eng/test/Harness.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Image.h"
#include "eng/ui/UiRect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

namespace korvun::engine {
namespace {

using korvun::game::App;
using korvun::game::Tutorial;

constexpr float kFrame = 0.1f; // the harness runs at 10 frames a second

/// A flat small scene (a 4 x 8 unit ground) under a camera drawing into a 200 x 100 picture, shown by a
/// window's 300 x 150 picture area through a mini view.
class MiniCamerasTest : public testing::Test {
protected:
    // The tests express time as a number of frames, so the rate is set before anything steps:
    // Step(100) is ten seconds.
    MiniCamerasTest()
    {
        eng::FrameSettings settings;
        settings.target_frame_rate = 10;
        harness.GetEngine().ApplyFrameSettings(settings);
    }

    // Builds the ground, its parent scene and the camera, and returns the camera's component. With
    // cameraOn false the camera's entity starts inactive, which lets a test see whether a view
    // switches it on.
    MiniCamera2d& MakeFlatScene(bool cameraOn = true)
    {
        eng::Entity& scene = eng::CreateEntity("Small Scene");
        eng::Entity& floor = eng::CreateEntity("Ground");
        floor.GetTransform().SetParent(&scene.GetTransform(), false);
        auto& ground = floor.Add<eng::SpriteRenderer>();
        // 400 x 800 pixels come out as 4 x 8 units, a hundred pixels to the unit.
        ground.sprite = eng::Sprite::Create(std::make_shared<eng::Texture>(400, 800));
        eng::Entity& eye = eng::CreateEntity("Mini Camera");
        eye.GetTransform().SetLocalPosition({ 0, 0, -10 });
        auto& camera = eye.Add<eng::Camera>();
        // The size is half the visible height, so the camera sees 4 units vertically and, with its
        // 2:1 target, 8 horizontally.
        camera.orthographicSize = 2.0f;
        camera.targetTexture = std::make_shared<eng::RenderTexture>(200, 100);
        eye.SetActive(cameraOn);
        auto& mini = eye.Add<MiniCamera2d>();
        mini.camera = camera;
        // The scene's transform is the one that gets stretched, and the ground below it gives the
        // extent to sweep. The camera is not a child of the scene, so the stretch leaves its own
        // transform alone.
        mini.world = scene.GetTransform();
        mini.ground = ground;
        return mini;
    }

    // Builds a window with a picture inside it and connects them to the camera. The toggle
    // argument says whether the view switches its camera with the window; withView false leaves
    // the picture object unset while the image is still assigned.
    MiniView& MakeView(MiniCamera& camera, bool toggle, bool withView = true)
    {
        eng::Entity& canvas = eng::CreateEntity("Canvas");
        canvas.Add<eng::Canvas>();
        eng::Entity& holder = eng::CreateEntity("Window");
        holder.GetTransform().SetParent(&canvas.GetTransform(), false);
        holder.Add<eng::UiRect>();
        holder.SetActive(false); // the view's values are set before it is created, as a layout sets them
        eng::Entity& picture = eng::CreateEntity("Picture");
        picture.GetTransform().SetParent(&holder.GetTransform(), false);
        picture.Add<eng::UiRect>().SetSizeDelta({ 300, 150 });
        auto& image = picture.Add<eng::Image>();
        auto& view = holder.Add<MiniView>();
        view.camera = camera;
        view.rawImage = image;
        if (withView) view.view = picture;
        view.toggleCamera = toggle;
        // The view starts here. One that toggles switches its picture off at this point, and one
        // that does not switches its camera on even if it was inactive.
        holder.SetActive(true);
        return view;
    }

    test_support::PersistentTempFolder folder;
    test_support::ScopedFoundationServices services { std::make_unique<korvun::game::VeskoFoundationServices>() };
    korvun::game::test::ScopedAppState state;
    eng::test::Harness harness;
};

bool On(const MiniCamera& camera)
{
    return camera.GetEntity().ActiveSelf();
}

TEST_F(MiniCamerasTest, AViewSwitchesItsCameraWithTheWindowAndAnimatesItOutsideATutorial)
{
    struct Case {
        const char* what;
        bool toggle;
        bool tutorial;
        bool onWhenCreated;
        bool onWhenShown;
        bool animatedWhenShown;
        bool onWhenHidden;
        bool animatedWhenHidden;
    };
    const Case cases[] = {
        { "a switched view", true, false, false, true, true, false, false },
        { "a switched view in a tutorial stays still and keeps its stillness", true, true, false, true, false, false,
            false },
        { "a view that does not switch keeps its camera on and untouched", false, false, true, true, false, true,
            false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tutorial* tutorial = nullptr;
        if (c.tutorial) {
            tutorial = &eng::CreateEntity("Tutorial").Add<Tutorial>();
            // Enabled before the view is shown, since a tutorial leaves the camera switched on but
            // not animated.
            tutorial->Enable(Tutorial::Mode::Civilian);
        }
        // The camera starts off in all three cases, so the last one proves that a view which does
        // not switch turns its camera on when created.
        MiniCamera2d& camera = MakeFlatScene(false);
        MiniView& view = MakeView(camera, c.toggle);
        EXPECT_EQ(On(camera), c.onWhenCreated);
        EXPECT_EQ(view.view->ActiveSelf(), c.onWhenCreated);
        view.OnShow();
        EXPECT_EQ(On(camera), c.onWhenShown);
        EXPECT_EQ(view.view->ActiveSelf(), c.onWhenShown);
        EXPECT_EQ(camera.animate, c.animatedWhenShown);
        // A second showing changes nothing, whatever the camera's animation became meanwhile.
        camera.animate = !camera.animate;
        view.OnShow();
        EXPECT_EQ(camera.animate, !c.animatedWhenShown);
        // Puts the flag back to what the first showing left, so that hiding is judged from that
        // state.
        camera.animate = c.animatedWhenShown;
        view.OnHide();
        EXPECT_EQ(On(camera), c.onWhenHidden);
        EXPECT_EQ(view.view->ActiveSelf(), c.onWhenHidden);
        EXPECT_EQ(camera.animate, c.animatedWhenHidden);
        // Ends the tutorial so that it does not reach into the next case, which runs without one.
        if (tutorial != nullptr) tutorial->Disable();
    }
}

TEST_F(MiniCamerasTest, AViewWithoutItsPictureObjectDoesNothing)
{
    MiniCamera2d& camera = MakeFlatScene(false);
    // The camera is off and toggling is on, so OnShow would normally switch it on. That it stays
    // off shows that the missing picture object stops the switching as well as the animation.
    MiniView& view = MakeView(camera, true, false);
    EXPECT_FALSE(On(camera)) << "as the layout left it";
    view.OnShow();
    EXPECT_FALSE(On(camera));
    EXPECT_FALSE(camera.animate);
}

TEST_F(MiniCamerasTest, TheFlatCameraFitsThePictureOnceAndSweepsTheGroundInTwentySeconds)
{
    MiniCamera2d& camera = MakeFlatScene();
    MiniView& view = MakeView(camera, true);
    harness.Step(); // the view calibrates its camera before its first frame
    ASSERT_TRUE(camera.posLerp.has_value());
    // The 300 x 150 picture stretches the scene to twice its height; the 2:1 camera sees 8 x 4 units of it.
    EXPECT_EQ(camera.world->LocalScale(), (eng::Vector3 { 1, 2, 1 }));
    EXPECT_FLOAT_EQ(camera.miniCamSize.x, 8.0f);
    EXPECT_FLOAT_EQ(camera.miniCamSize.y, 4.0f);
    // Half the stretched ground is 8 * 2 / 2 = 8 units. Taking off the camera's half height of 2
    // leaves 6, so at the limits of -6 and 6 the edge of the view meets the edge of the ground.
    EXPECT_FLOAT_EQ(camera.worldSize.y, 8.0f * 2.0f * 0.5f - 2.0f);
    EXPECT_FLOAT_EQ(camera.posLerp->from(), -6.0f);
    EXPECT_FLOAT_EQ(camera.posLerp->to(), 6.0f);

    const auto height = [&] { return camera.GetEntity().GetTransform().LocalPosition().y; };
    view.OnShow();
    // The sweep covers 12 units in 20 s, on average 0.06 a frame, so the tolerance of 0.11 is a
    // little under two frames of travel.
    harness.Step(100);
    EXPECT_NEAR(height(), 0.0f, 0.11f) << "half way after 10 s";
    harness.Step(100);
    EXPECT_NEAR(height(), 6.0f, 1e-4f) << "at the top after 20 s";
    // Four frames are 0.4 s, still inside the wait; the three after them make 0.7 s and take the
    // camera past its end.
    harness.Step(4);
    EXPECT_NEAR(height(), 6.0f, 1e-4f) << "where it waits half a second";
    harness.Step(3);
    EXPECT_LT(height(), 6.0f) << "and turns back";
    // The sweep changes the height alone, so the depth is still the one the scene was built with.
    EXPECT_FLOAT_EQ(camera.GetEntity().GetTransform().LocalPosition().z, -10.0f);

    view.OnHide();
    const float still = height();
    harness.Step(10);
    EXPECT_EQ(height(), still) << "a hidden view's camera does not move";

    test_support::LogCapture log;
    // A 4:1 rectangle differs from the first one, which was 2:1, so an unchanged scale shows that
    // the call was ignored and not merely repeated with the same result.
    camera.SetAspectRatio({ 0, 0, 600, 150 }, 1.0f);
    EXPECT_TRUE(log.Contains("Info", "SetAspectRatio called but camera already moving"));
    EXPECT_EQ(camera.world->LocalScale(), (eng::Vector3 { 1, 2, 1 })) << "the first calibration stays";
}

TEST_F(MiniCamerasTest, AZeroWidthPictureIsRefusedWithAWarning)
{
    MiniCamera2d& camera = MakeFlatScene();
    test_support::LogCapture log;
    // Called directly, with no view and no frame stepped, so nothing else can calibrate the
    // camera. A width of 0 gives no usable aspect ratio; the refusal leaves the sweep unset and
    // the scene's scale at one.
    camera.SetAspectRatio({ 0, 0, 0, 150 }, 1.0f);
    EXPECT_TRUE(log.Contains("Warning", "SetAspectRatio() with a rectangle that has 0 width."));
    EXPECT_FALSE(camera.posLerp.has_value());
    EXPECT_EQ(camera.world->LocalScale(), eng::Vector3::One());
}

TEST_F(MiniCamerasTest, TheDesktopCamerasCircleTheHeadquartersExceptAtTheLowestQuality)
{
    eng::Entity& scene = eng::CreateEntity("Command Centre");
    eng::Entity& hq = eng::CreateEntity("HQ");
    hq.GetTransform().SetLocalPosition({ 5, 0, 0 });
    eng::Entity& drone = eng::CreateEntity("Drone");
    // The drone is offset from the headquarters by (0, -4, -3), which is 5 units, the distance its
    // orbit has to keep.
    drone.GetTransform().SetLocalPosition({ 5, -4, -3 });
    drone.Add<eng::Camera>();
    eng::Entity& overview = eng::CreateEntity("Overview");
    overview.GetTransform().SetLocalPosition({ 5, -10, -10 });
    overview.Add<eng::Camera>();
    for (eng::Entity* part : { &hq, &drone, &overview })
        part->GetTransform().SetParent(&scene.GetTransform(), false);
    // Off while the transforms are assigned, so that the component starts with its references in
    // place. Its start is also what switches both cameras off.
    scene.SetActive(false);
    auto& mini = scene.Add<MiniCamera3d>();
    mini.drone = drone.GetTransform();
    mini.overview = overview.GetTransform();
    mini.hq = hq.GetTransform();
    mini.axisOfRotation = { 0, 0, 1 }; // about the map's up, so the height above the ground stays
    scene.SetActive(true);
    EXPECT_FALSE(drone.ActiveSelf()) << "both cameras start off";
    EXPECT_FALSE(overview.ActiveSelf());

    mini.EnableDroneCamera();
    EXPECT_TRUE(drone.ActiveSelf());
    EXPECT_FALSE(overview.ActiveSelf());
    harness.Step(10);
    // Ten frames of 0.1 s at two degrees a second make 2 degrees. The overview's angle stays at 0
    // because its camera is not the enabled one.
    EXPECT_NEAR(mini.droneAngle(), 10 * kFrame * 2.0f, 1e-4f) << "two degrees a second";
    EXPECT_EQ(mini.overviewAngle(), 0.0f);
    const eng::Vector3 at = drone.GetTransform().Position();
    EXPECT_NEAR(eng::Vector3::Distance(at, hq.GetTransform().Position()), 5.0f, 1e-3f) << "it circles at its distance";
    EXPECT_NEAR(at.z, -3.0f, 1e-4f);
    // (0.5, 0.5) is the middle of the viewport, so the headquarters projecting there means that
    // the camera faces it.
    const eng::Vector3 facing = drone.Get<eng::Camera>()->WorldToViewportPoint(hq.GetTransform().Position());
    EXPECT_NEAR(facing.x, 0.5f, 0.01f) << "and looks at the headquarters";
    EXPECT_NEAR(facing.y, 0.5f, 0.01f);

    // The quality takes effect while the camera is running, without enabling it again.
    App::sharedSettings().video.qualitylevel = 0;
    harness.Step(10);
    EXPECT_NEAR(mini.droneAngle(), 2.0f, 1e-4f) << "the lowest quality stops the orbit and keeps the angle";
    EXPECT_EQ(drone.GetTransform().Position(), at);

    // Raised above the lowest quality again before the overview's turn is measured, since the
    // orbit stands still there.
    App::sharedSettings().video.qualitylevel = 2;
    mini.EnableWorldCamera();
    EXPECT_FALSE(drone.ActiveSelf());
    EXPECT_TRUE(overview.ActiveSelf());
    // The direction multiplies the turn: ten frames at one degree a second give -1 degree. The
    // drone's angle is kept apart from it and remains at 2 while its camera is off.
    mini.overviewDirectionOfRotation = -1;
    harness.Step(10);
    EXPECT_NEAR(mini.overviewAngle(), -1.0f, 1e-4f) << "the overview turns its own way at a degree a second";
    EXPECT_NEAR(mini.droneAngle(), 2.0f, 1e-4f);
}

} // namespace
} // namespace korvun::engine

namespace korvun::game::test {
namespace {

using korvun::game::App;

/// The desktop zone overview over the fixture world with the map scene's zone drone, Alpha selected with full
/// intel.
class ZoneDroneTest : public testing::Test {
protected:
    ZoneDroneTest()
        : data(std::filesystem::path(VESKO_SOURCE_DIR) / "data")
    {
        // DronePictureDrawn() reads the passes of the last frame, so the draw list has to be kept.
        rig.fixture.harness.GetBackend().KeepDrawList(true);
        drone = AddZoneDrone(World());
        view = &eng::CreateEntity("GameView").Add<GameView>();
        view->worldController = World();
        canvas = &eng::CreateEntity("Canvas").Add<eng::Canvas>();
        eng::Entity& copy = eng::Copy(
            *eng::Resources::LoadTemplate(ZoneOverview::kDesktopLayout), &canvas->GetEntity().GetTransform());
        overview = copy.Get<ZoneOverview>();
        // A layout without the component is passed over here, so that the test's own ASSERT_NE
        // reports it instead of the constructor reading through null.
        if (overview != nullptr) overview->gameView = *view;
        World().selected = &rig.Zone("Alpha");
        rig.Zone("Alpha").local().full_intel = true;
    }
    // Opening the window saves the player's settings: the write lands before the data folder goes.
    ~ZoneDroneTest() override { static_cast<void>(App::FlushSharedSettings()); }
    WorldController& World() const { return *rig.fixture.world; }
    void Step(int frames) { rig.fixture.harness.Step(frames); }
    /// Whether a frame's draw list draws the drone's picture.
    bool DronePictureDrawn()
    {
        const eng::DrawList& list = rig.fixture.harness.GetBackend().GetRender().LastDrawList();
        for (const eng::CameraPass& pass : list.passes)
            if (pass.target != nullptr && pass.target == drone->Picture()) return true;
        return false;
    }

    // The sheet gets its column names and an empty list of rows, as these tests need no projects.
    projects::test::ProjectsRig rig { projects::test::Sheet(
        "\"ident\",\"short_name\",\"name\",\"parent_tech\",\"cost_to_build\",\"minimum_time_to_do\",\"priority_type\"",
        {}) };
    test_support::ScopedPackagedData data;
    ZoneDroneCameraController* drone = nullptr;
    GameView* view = nullptr;
    eng::Canvas* canvas = nullptr;
    ZoneOverview* overview = nullptr;
};

TEST_F(ZoneDroneTest, TheDroneFliesOverTheZoneShownOnlyWhileTheOverviewIsOpen)
{
    ASSERT_NE(drone, nullptr) << "the desktop map scene has its drone";
    ASSERT_NE(overview, nullptr);
    ASSERT_NE(drone->Picture(), nullptr) << "the drone draws into a picture of its own";
    EXPECT_FALSE(drone->IsActive()) << "the drone waits on the ground";
    // Two frames without the drone's pass show that it draws nothing before the overview opens;
    // otherwise the check inside the loop could pass for a camera that draws all the time.
    Step(2);
    EXPECT_FALSE(DronePictureDrawn());

    for (const char* ident : { "Alpha", "Delta" }) {
        SCOPED_TRACE(ident);
        ZoneController& zone = rig.Zone(ident);
        World().selected = &zone;
        zone.local().full_intel = true;
        // Alpha opens the window, while Delta arrives with it already open and only reloads it.
        // The drone therefore has to turn from one zone to the other without landing in between.
        if (overview->IsOpen())
            overview->ReloadGui();
        else
            overview->Open();
        Step(20);
        ASSERT_TRUE(overview->IsOpen());
        EXPECT_TRUE(drone->IsActive());
        EXPECT_TRUE(DronePictureDrawn()) << "the drone draws while the overview is open";
        eng::Image* picture = overview->droneView.Get();
        ASSERT_NE(picture, nullptr);
        ASSERT_NE(picture->sprite, nullptr);
        EXPECT_EQ(picture->sprite->texture, drone->Picture()) << "the window shows what the drone sees";
        EXPECT_TRUE(picture->GetEntity().ActiveInHierarchy());
        // The drone looks at the zone's centroid from wherever its track has taken it.
        const eng::Vector2 c = zone.polygon.ComputeCentroid();
        // The centroid lies on the map plane at z = 0. The viewport's z tells front from back,
        // because a point behind the camera can project to the middle as well.
        const eng::Vector3 seen = drone->camera->WorldToViewportPoint({ c.x, c.y, 0.0f });
        EXPECT_NEAR(seen.x, 0.5f, 0.01f);
        EXPECT_NEAR(seen.y, 0.5f, 0.01f);
        EXPECT_GT(seen.z, 0.0f) << "in front of the camera";
    }

    // The track drifts from its start towards position 2, eased.
    const korvun::engine::DollyTrack* track = drone->dolly.Get();
    ASSERT_NE(track, nullptr);
    // The drift has to be short of kTrackEnd at this point, or the ten frames below could not
    // raise it further.
    const float drifted = track->PathPosition();
    EXPECT_GT(drifted, 0.0f);
    EXPECT_LE(drifted, ZoneDroneCameraController::kTrackEnd);
    Step(10);
    EXPECT_GT(track->PathPosition(), drifted);

    overview->Close();
    Step(20);
    EXPECT_FALSE(drone->IsActive()) << "closing the overview lands the drone";
    EXPECT_FALSE(DronePictureDrawn());
}

TEST_F(ZoneDroneTest, TheTrackPlacesItsFollowerBetweenWaypointsAndStopsAtItsEnds)
{
    ASSERT_NE(drone, nullptr);
    korvun::engine::DollyTrack* track = drone->dolly.Get();
    ASSERT_NE(track, nullptr);
    // A path position counts waypoints and not distance: 1.25 is a quarter of the second leg, (10,
    // 5, 0), although that leg is twice as long as the first. Positions outside the path are held
    // at its ends, so 7 gives the last waypoint and -1 the first.
    track->waypoints = { { 0, 0, 0 }, { 10, 0, 0 }, { 10, 20, 0 } };
    const struct {
        float position;
        eng::Vector3 expected;
    } cases[] = { { 0.0f, { 0, 0, 0 } }, { 0.5f, { 5, 0, 0 } }, { 1.0f, { 10, 0, 0 } }, { 1.25f, { 10, 5, 0 } },
        { 2.0f, { 10, 20, 0 } }, { 7.0f, { 10, 20, 0 } }, { -1.0f, { 0, 0, 0 } } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(track->PointAt(c.position), c.expected);
        // PointAt works the point out, while SetPathPosition also moves the follower, here the
        // drone's camera, and does so without a frame being stepped.
        track->SetPathPosition(c.position);
        // Waypoints are local to the track, so the camera's world position is taken back into the
        // track's space before it is compared.
        EXPECT_EQ(track->GetEntity().GetTransform().InverseTransformPoint(
                      drone->camera->GetEntity().GetTransform().Position()),
            c.expected);
    }
}

} // namespace
} // namespace korvun::game::test
