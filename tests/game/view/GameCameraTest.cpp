/*
 * Checks the map camera's zoom limits, panning, gestures, waypoints, listeners and stretching, and
 * the letterbox camera's drawing rectangle, all on a headless screen. Most tests make a camera
 * over a world of known size and call its touch methods directly, stepping frames between moves
 * because momentum depends on time. A second fixture sends scripted pointer input through the
 * game's dispatch instead, so that interface panels can claim it first. Zoom runs from 0, fully
 * in, to 1, fully out, where there is no room to pan; tests about movement therefore zoom in
 * first.
 */
#include "game/view/GameCamera2d.h"
#include "game/view/LetterboxCamera.h"

#include "foundation/geometry/InputEvents.h"

#include "tests/eng/ui/UiFixture.h"
#include "tests/support/LogCapture.h"

#include "eng/core/Entity.h"
#include "eng/core/Screen.h"
#include "eng/core/Transform.h"
#include "eng/render/Camera.h"
#include "eng/test/Harness.h"
#include "eng/ui/Image.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace korvun::game {
namespace {

using korvun::engine::TouchEvent;

/// A map camera on a headless screen of the given size, looking at a world of the given size.
class MapCamera : public testing::Test {
protected:
    // Sets the screen size before the camera exists and steps one frame before returning it, so
    // the stretch and limits a test reads belong to this screen and world. The default screen of
    // 540 x 960 has an aspect of 0.5625 and stretches the map 1.2 times upwards.
    GameCamera2d& MakeCamera(eng::Vector2 world, int width = 540, int height = 960)
    {
        harness.GetBackend().SetScreenSize(width, height);
        eng::Entity& entity = eng::CreateEntity("Map Camera");
        entity.tag = "MainCamera";
        entity.GetTransform().SetLocalPosition({ 0, 0, -10 });
        entity.Add<eng::Camera>().orthographic = true;
        GameCamera2d& camera = entity.Add<GameCamera2d>();
        camera.SetWorldSize(world);
        harness.Step(); // the camera computes its limits again when it starts
        return camera;
    }

    // Builds a touch at a screen point. The second vector is the movement since the previous event
    // and stays zero for a finger just put down.
    static TouchEvent Touch(int finger, eng::Vector2 at, eng::Vector2 moved = {})
    {
        TouchEvent touch;
        touch.raw.finger_id = finger;
        touch.raw.position = { at.x, at.y };
        touch.raw.delta_position = { moved.x, moved.y };
        return touch;
    }

    /// A one-finger drag from a screen point by a number of equal steps, one frame apart.
    void Drag(GameCamera2d& camera, eng::Vector2 from, eng::Vector2 step, int steps)
    {
        TouchEvent touch = Touch(1, from);
        camera.TouchBegin(touch);
        for (int i = 0; i < steps; ++i) {
            // A frame passes before each move, so the camera sees a finger travelling at a steady
            // speed.
            harness.Step();
            from = from + step;
            touch = Touch(1, from, step);
            camera.TouchMove(touch);
        }
        // Lifted in the same frame as the last move, which is what leaves a fling behind. The held
        // finger test below waits before lifting and gets none.
        camera.TouchEnd(touch);
    }

    static eng::Vector2 Position(const GameCamera2d& camera)
    {
        const eng::Vector3 p = camera.GetTransform().LocalPosition();
        return { p.x, p.y };
    }

    eng::test::Harness harness;
};

TEST_F(MapCamera, TheScreensAspectChoosesTheMapsStretch)
{
    struct Case {
        int width;
        int height;
        eng::Vector2 stretch;
    };
    // The cases close in on the limits: 1.3 is stretched upwards and 1.4 is not, 2.0 is left alone
    // and 2.1 is widened, and by 2.4 the wider factor applies.
    const std::vector<Case> cases {
        { 2400, 1000, { 1.25f, 1.0f } },
        { 2100, 1000, { 1.15f, 1.0f } },
        { 1300, 1000, { 1.0f, 1.2f } },
        { 1400, 1000, { 1.0f, 1.0f } },
        { 2000, 1000, { 1.0f, 1.0f } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const GameCamera2d& camera = MakeCamera({ 400, 300 }, c.width, c.height);
        EXPECT_EQ(camera.stretch, c.stretch);
    }
}

TEST_F(MapCamera, FullyZoomedOutTheStretchedWorldJustFitsTheScreen)
{
    struct Case {
        const char* name;
        eng::Vector2 world;
        bool mirrored;
        float maxZoom;
    };
    // A 540 x 960 phone stretches the map 1.2 times upwards.
    const std::vector<Case> cases {
        { "a wide world fits by its width", { 432, 340 }, false, 384.0f },
        { "a mirrored wide world zooms alike", { 432, 340 }, true, 384.0f },
        { "a tall world fits by its stretched height", { 100, 1000 }, false, 600.0f },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameCamera2d& camera = MakeCamera(c.world);
        if (c.mirrored) {
            // The stretch is changed directly, so the limits have to be computed again by hand. A
            // negative factor must count by its size, or the mirrored world would come out with
            // another limit.
            camera.stretch.x = -camera.stretch.x;
            camera.ComputeZoomLimits();
        }
        // The limit is half the visible height, the larger of two needs. For 432 x 340 the width
        // needs 216 / 0.5625 = 384 and the stretched height 340 * 1.2 / 2 = 204, so 384 wins. For
        // 100 x 1000 the height needs 600 and the width about 89.
        EXPECT_NEAR(camera.maxZoom, c.maxZoom, 0.01f);
        // The closest zoom is a fixed share of the widest: 384 * 0.4334 is about 166.4.
        EXPECT_NEAR(camera.minZoom, c.maxZoom * 0.4334f, 0.01f);
        EXPECT_FLOAT_EQ(camera.GetZoom(), 1.0f) << "limits are computed fully zoomed out";
        EXPECT_EQ(camera.GetHinterlandBounds(), eng::Vector2 {}) << "fully zoomed out there is nowhere to pan";
        EXPECT_EQ(Position(camera), camera.center);
    }
}

TEST_F(MapCamera, TranslateStopsAtTheBoundsAndTellsWhetherItMoved)
{
    GameCamera2d& camera = MakeCamera({ 432, 340 });
    camera.SetZoom(0.0f);
    const eng::Vector2 bounds = camera.GetHinterlandBounds();
    ASSERT_GT(bounds.x, 0.0f);
    ASSERT_GT(bounds.y, 0.0f);
    // Half the fully-out view is left to roam on either side once zoomed all the way in.
    EXPECT_NEAR(bounds.y, 384.0f - camera.minZoom, 0.01f);

    // With false the vector is added to the position, with true it is the position itself. A step
    // beyond the bound is cut short and still counts as a move.
    EXPECT_TRUE(camera.Translate({ 10000, 0 }, false));
    EXPECT_FLOAT_EQ(Position(camera).x, camera.center.x + bounds.x);
    EXPECT_FALSE(camera.Translate({ 5, 0 }, false)) << "already at the bound";
    // Only one axis has to change for the result to be true; here both do, x leaving its bound and
    // y running into the other one.
    EXPECT_TRUE(camera.Translate({ -5, -10000 }, false));
    EXPECT_FLOAT_EQ(Position(camera).y, camera.center.y - bounds.y);
    EXPECT_FALSE(camera.Translate(Position(camera), true)) << "setting the same position moves nothing";
}

TEST_F(MapCamera, AWaypointQueueArrivesBeginsAndArrivesInOrderAndEndsAtTheLastPose)
{
    GameCamera2d& camera = MakeCamera({ 432, 340 });
    std::vector<std::string> calls;
    std::deque<GameCamera::Waypoint> queue;
    // A waypoint takes a position, a zoom and a speed. The second one ends fully zoomed in, where
    // its position lies within the pan bounds and is not cut short.
    queue.emplace_back(eng::Vector2 { 20, 10 }, 0.5f, 4.0f);
    queue.emplace_back(eng::Vector2 { -30, 5 }, 0.0f, 4.0f);
    for (int i = 0; i < 2; ++i) {
        const std::string which = i == 0 ? "first" : "second";
        // The name is captured by value because it ends with each round of the loop, while the
        // list of calls is shared by reference and outlives the animation.
        queue[static_cast<size_t>(i)].begin
            = [&calls, which](GameCamera::Waypoint&) { calls.push_back(which + " begins"); };
        queue[static_cast<size_t>(i)].arrive
            = [&calls, which](GameCamera::Waypoint&) { calls.push_back(which + " arrives"); };
    }
    int changes = 0;
    camera.AddChangeListener([&changes](GameCamera&) { ++changes; });
    camera.Animate(std::move(queue));
    harness.RunUntil([&camera] { return !camera.IsAnimating(); }, 200);
    // The first waypoint's begin callback is not heard: it is called when the queue moves on to a
    // waypoint, not when the animation starts with one.
    EXPECT_EQ(calls, (std::vector<std::string> { "first arrives", "second begins", "second arrives" }));
    EXPECT_NEAR(Position(camera).x, -30.0f, 1e-3f);
    EXPECT_NEAR(Position(camera).y, 5.0f, 1e-3f);
    EXPECT_NEAR(camera.GetZoom(), 0.0f, 1e-5f);
    // More than two calls means that listeners hear the frames in between and not just the two
    // arrivals.
    EXPECT_GT(changes, 2) << "listeners hear every step of the move";
}

TEST_F(MapCamera, ADragPansUnderTheFingerAndAFlingGlidesOnAndDies)
{
    GameCamera2d& camera = MakeCamera({ 432, 340 });
    // Fully zoomed out the camera could not move at all, so the drag needs the room that zooming
    // in gives.
    camera.SetZoom(0.0f);
    const eng::Vector2 start = Position(camera);
    const eng::Vector2 under_finger = camera.ScreenToWorld({ 270, 480 });
    // Five steps of 4 pixels bring the finger to x 290. Zoomed in, a pixel is about 0.35 units, so
    // the camera moves some 7 units to the left, far from its bound of about 122.
    Drag(camera, { 270, 480 }, { 4, 0 }, 5);
    EXPECT_NEAR(camera.ScreenToWorld({ 290, 480 }).x, under_finger.x, 1e-3f) << "the map point stays under the finger";
    EXPECT_LT(Position(camera).x, start.x);
    ASSERT_LT(camera.panMomentum.x, 0.0f) << "the camera glides on the way the map was pulled";
    const float after_drag = Position(camera).x;
    harness.Step();
    EXPECT_LT(Position(camera).x, after_drag);
    harness.Step(200);
    // Momentum fades towards a floor rather than to exactly zero. At or under the floor it no
    // longer moves the camera, which the exact comparison below proves.
    EXPECT_LE(std::abs(camera.panMomentum.x), GameCamera2d::kMomentumFloor);
    const float stopped = Position(camera).x;
    harness.Step();
    EXPECT_EQ(Position(camera).x, stopped) << "a spent fling stops";
}

TEST_F(MapCamera, AFingerHeldStillBeforeLiftingLeavesNoFling)
{
    GameCamera2d& camera = MakeCamera({ 432, 340 });
    camera.SetZoom(0.0f);
    TouchEvent touch = Touch(1, { 270, 480 });
    camera.TouchBegin(touch);
    harness.Step();
    touch = Touch(1, { 280, 480 }, { 10, 0 });
    camera.TouchMove(touch);
    harness.Step(30); // half a second without a move
    // The lifted touch still carries its old movement of 10 pixels, so the fling must depend on
    // how recent the last move was and not on that value.
    camera.TouchEnd(touch);
    EXPECT_EQ(camera.panMomentum, eng::Vector2 {});
}

TEST_F(MapCamera, LocksKeepTheDragAndThePinchFromMovingOrZooming)
{
    GameCamera2d& camera = MakeCamera({ 432, 340 });
    // Without this the position would stay the same even with panning allowed, and the check would
    // prove nothing.
    camera.SetZoom(0.0f);
    camera.enableMapPan = false;
    const eng::Vector2 start = Position(camera);
    Drag(camera, { 270, 480 }, { 6, 3 }, 5);
    EXPECT_EQ(Position(camera), start);
    EXPECT_EQ(camera.panMomentum, eng::Vector2 {}) << "a locked pan leaves no momentum";

    camera.enableMapPan = true;
    camera.enableMapZoom = false;
    TouchEvent one = Touch(1, { 200, 480 });
    TouchEvent two = Touch(2, { 340, 480 });
    camera.TouchBegin(one);
    camera.TouchBegin(two);
    const float size = camera.cam->orthographicSize;
    two = Touch(2, { 300, 500 }, { -40, 20 }); // pinched together, the midpoint moves by (-20, 10)
    // Taken after both fingers are down and before either moves, at their starting midpoint: (200
    // + 340) / 2 = 270. After the move the midpoint is (250, 490), and the same map point must lie
    // there.
    const eng::Vector2 under_midpoint = camera.ScreenToWorld({ 270, 480 });
    camera.TouchMove(two);
    EXPECT_EQ(camera.cam->orthographicSize, size);
    EXPECT_NEAR(camera.ScreenToWorld({ 250, 490 }).x, under_midpoint.x, 1e-3f) << "it only pans with the midpoint";
    EXPECT_NEAR(camera.ScreenToWorld({ 250, 490 }).y, under_midpoint.y, 1e-3f);
}

TEST_F(MapCamera, APinchZoomsAboutTheFingersAndLiftingOneHandsTheGestureToTheOther)
{
    GameCamera2d& camera = MakeCamera({ 432, 340 });
    // Starting halfway leaves room in both directions, so a wrong zoom direction would show up
    // instead of being stopped at a limit.
    camera.SetZoom(0.5f);
    TouchEvent one = Touch(1, { 200, 480 });
    TouchEvent two = Touch(2, { 340, 480 });
    camera.TouchBegin(one);
    camera.TouchBegin(two);
    const uint32_t generation = camera.interactionGeneration;
    // The fingers start 140 pixels apart, are 200 apart after the first move and 260 after the
    // second.
    two = Touch(2, { 400, 480 }, { 60, 0 });
    one = Touch(1, { 140, 480 }, { -60, 0 });
    camera.TouchMove(two);
    camera.TouchMove(one);
    EXPECT_LT(camera.GetZoom(), 0.5f) << "fingers spread apart zoom in";
    EXPECT_GT(camera.interactionGeneration, generation);

    // The first finger is the one lifted, so the second has to move from the second slot into the
    // leading one, leaving its old slot empty.
    camera.TouchEnd(one);
    ASSERT_TRUE(camera.a.has_value());
    EXPECT_FALSE(camera.b.has_value());
    EXPECT_EQ(camera.a->raw.finger_id, 2) << "the remaining finger leads";
    const eng::Vector2 before = Position(camera);
    // The touch still carries a movement of 60 pixels, which shows that panning follows the change
    // of position from the anchor and not the reported movement.
    camera.TouchMove(two); // the same spot again: the anchor jumped to it, so nothing pans
    EXPECT_EQ(Position(camera), before);
    camera.TouchEnd(two);
}

TEST_F(MapCamera, ChangeListenersAreCalledInOrderAndMayLeaveWhileCalled)
{
    GameCamera2d& camera = MakeCamera({ 432, 340 });
    std::vector<int> heard;
    // Declared ahead and captured by reference, because the listener's own id is known only once
    // it has been added, which is before it is first called.
    GameCamera::ListenerId second = 0;
    camera.AddChangeListener([&](GameCamera&) { heard.push_back(1); });
    second = camera.AddChangeListener([&](GameCamera& c) {
        heard.push_back(2);
        c.RemoveChangeListener(second);
    });
    camera.AddChangeListener([&](GameCamera&) { heard.push_back(3); });
    camera.InvokeChangeListeners();
    camera.InvokeChangeListeners();
    // In the first round the third listener is still called although the second removes itself
    // just before, so a removal during the calls must not skip the next one.
    EXPECT_EQ(heard, (std::vector<int> { 1, 2, 3, 1, 3 }));
    EXPECT_FALSE(camera.HasChangeListener(second));
    EXPECT_FALSE(camera.RemoveChangeListener(second)) << "a second removal finds nothing";
}

/// Records the factors it was stretched by.
class StretchRecorder : public korvun::engine::Stretchable {
public:
    // Keeps one entry for each call, so a test can tell how often an object was stretched and not
    // just by how much.
    void Stretch(eng::Vector2 factor) override { factors.push_back(factor); }
    std::vector<eng::Vector2> factors;
};

TEST_F(MapCamera, StretchingTwiceIsAnErrorAndALateObjectIsStretchedAtOnce)
{
    GameCamera2d& camera = MakeCamera({ 432, 340 });
    test_support::LogCapture log;
    auto early = std::make_shared<StretchRecorder>();
    eng::Entity& level = eng::CreateEntity("Level");
    // The depth of 3 shows that stretching multiplies x and y and leaves z as it was.
    level.GetTransform().SetLocalScale({ 1, 1, 3 });
    camera.RegisterStretchable(early);
    camera.RegisterStretchable(level.GetTransform());
    camera.DoStretch();
    EXPECT_EQ(early->factors, (std::vector<eng::Vector2> { { 1.0f, 1.2f } }));
    EXPECT_EQ(level.GetTransform().LocalScale(), (eng::Vector3 { 1.0f, 1.2f, 3.0f }));

    auto late = std::make_shared<StretchRecorder>();
    // Nothing calls DoStretch between this registration and the check, so the registration itself
    // has to apply the factor.
    camera.RegisterStretchable(late);
    EXPECT_EQ(late->factors.size(), 1u);
    EXPECT_TRUE(
        log.Contains("Warning", "RegisterStretchable when stretching already took place. Applying stretch anyway."));
    camera.DoStretch();
    EXPECT_TRUE(log.Contains("Error", "Already called DoStretch() - calling it again. Things may double stretch now."));
    // The second call is reported but still carried out: the recorder has two entries, and a
    // transform would by then be scaled by 1.2 twice.
    EXPECT_EQ(early->factors.size(), 2u);
}

TEST_F(MapCamera, LockingTheZoomMovesFullyOutOverTheMapAndHoldsTheCamera)
{
    GameCamera2d& camera = MakeCamera({ 432, 340 });
    camera.SetZoom(0.0f);
    // An absolute position within the bounds, off centre on both axes, so the return to the centre
    // is visible.
    camera.Translate({ 60, -40 }, true);
    camera.LockZoom(true);
    EXPECT_FALSE(camera.enableMapPan);
    EXPECT_FALSE(camera.enableMapZoom);
    // The flags hold back the player's gestures only. The camera's own waypoint still runs to its
    // end while both are off.
    ASSERT_EQ(camera.waypoints.size(), 1u);
    EXPECT_FLOAT_EQ(camera.waypoints.front().speed, 5.0f);
    harness.RunUntil([&camera] { return !camera.IsAnimating(); }, 60);
    EXPECT_FLOAT_EQ(camera.GetZoom(), 1.0f);
    EXPECT_EQ(Position(camera), camera.center);
    camera.LockZoom(false);
    EXPECT_TRUE(camera.enableMapPan);
    EXPECT_TRUE(camera.enableMapZoom);
    EXPECT_FALSE(camera.IsAnimating()) << "unlocking moves nothing";
}

/// The map camera in an 800 x 600 window under a panel along the left edge, hearing the pointer through the
/// game's input dispatch, half zoomed in so the wheel and a drag both have room.
class MapCameraUnderInterface : public eng::test::UiFixture {
protected:
    // The base fixture is built first, so its harness already exists when the input entity is made
    // in the initializer list.
    MapCameraUnderInterface()
        : input(eng::CreateEntity("Input").Add<korvun::engine::InputEvents>())
    {
        harness.GetBackend().SetScreenSize(800, 600);
        // The panel covers x from 0 to 200, so the pointer at x 100 is over it and the one at x
        // 500 is well clear.
        AddTo<eng::Image>(MakeBox("Panel", { 100, 300 }, { 200, 600 }));
        eng::Entity& entity = eng::CreateEntity("Map Camera");
        entity.tag = "MainCamera";
        entity.GetTransform().SetLocalPosition({ 0, 0, -10 });
        entity.Add<eng::Camera>().orthographic = true;
        camera = &entity.Add<GameCamera2d>();
        camera->SetWorldSize({ 432, 340 });
        harness.Step();
        input.Subscribe(*camera);
        camera->SetZoom(0.5f);
    }

    /// Plays the pointer script from the next frame on, for as many frames.
    void Play(const std::function<void(eng::InputScript&, int64_t)>& write, int frames)
    {
        eng::InputScript script;
        // The script is given the number of the next frame, so events placed at that number are
        // played by the first step below. The frame count passed in has to cover the last event.
        write(script, harness.GetEngine().GetTime().frame_count + 1);
        harness.GetBackend().SetInputScript(script);
        harness.Step(frames);
    }
    eng::Vector2 Position() const
    {
        const eng::Vector3 p = camera->GetTransform().LocalPosition();
        return { p.x, p.y };
    }

    korvun::engine::InputEvents& input;
    GameCamera2d* camera = nullptr;
};

TEST_F(MapCameraUnderInterface, TheWheelAndADragOverAPanelAreThePanelsAndBesideItTheMaps)
{
    struct Case {
        const char* where;
        eng::Vector2 at;
        bool mapMoves;
    };
    const Case cases[] = { { "over the panel", { 100, 300 }, false }, { "beside the panel", { 500, 300 }, true } };
    for (const Case& c : cases) {
        const float zoom = camera->GetZoom();
        Play(
            [&c](eng::InputScript& script, int64_t at) {
                script.MouseMove(at, { c.at.x, c.at.y });
                // The wheel turns one frame after the pointer arrives, when the position under it
                // is already known.
                script.Wheel(at + 1, { 0, 1 });
            },
            3);
        EXPECT_EQ(camera->GetZoom() != zoom, c.mapMoves) << "the wheel " << c.where;

        const eng::Vector2 before = Position();
        Play(
            [&c](eng::InputScript& script, int64_t at) {
                // Pressed at the start point, moved 20 pixels a frame for five frames and released
                // in the seventh; the eight frames leave one spare. What decides who owns the drag
                // is where it was pressed.
                script.MouseButton(at, 0, true, { c.at.x, c.at.y });
                for (int step = 1; step <= 5; ++step)
                    script.MouseMove(at + step, { c.at.x + 20.0f * static_cast<float>(step), c.at.y });
                script.MouseButton(at + 6, 0, false, { c.at.x + 100.0f, c.at.y });
            },
            8);
        EXPECT_EQ(Position() != before, c.mapMoves) << "a drag begun " << c.where;
    }
}

TEST(LetterboxCamera, TheDrawingRectangleKeepsTheNearestSupportedAspect)
{
    struct Case {
        const char* name;
        float screen;
        std::vector<float> supported;
        eng::Rect rect;
        float chosen;
    };
    // The share of the screen is the ratio of the two aspects, and the rest is split evenly into
    // bars. On 16:9 a square takes 1 / 1.7778 = 0.5625 of the width, leaving 0.21875 on each side.
    // For 1.5 the nearest aspect is 1.6, so the height is 1.5 / 1.6 = 0.9375 with bars of 0.03125.
    const std::vector<Case> cases {
        { "a square picture on 16:9 gets bars at the sides", 16.0f / 9.0f, { 1.0f }, { 0.21875f, 0, 0.5625f, 1 },
            1.0f },
        { "a tall screen gets bars above and below", 0.5f, { 1.0f }, { 0, 0.25f, 1, 0.5f }, 1.0f },
        { "within the tolerance the whole screen", 1.004f, { 1.0f }, { 0, 0, 1, 1 }, 1.0f },
        { "the nearest of several, the first of equals", 1.5f, { 1.0f, 2.0f, 1.6f }, { 0, 0.03125f, 1, 0.9375f },
            1.6f },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Filled in by the call with the supported aspect it settled on, which stays the supported
        // value even when the whole screen is used.
        float chosen = 0.0f;
        const eng::Rect rect = LetterboxCamera::LetterboxRect(c.screen, c.supported, chosen);
        EXPECT_FLOAT_EQ(chosen, c.chosen);
        EXPECT_NEAR(rect.x, c.rect.x, 1e-6f);
        EXPECT_NEAR(rect.y, c.rect.y, 1e-6f);
        EXPECT_NEAR(rect.width, c.rect.width, 1e-6f);
        EXPECT_NEAR(rect.height, c.rect.height, 1e-6f);
    }
}

TEST(LetterboxCamera, TheCameraIsFittedWhenMadeAndAgainWhenTheScreenChangesSize)
{
    eng::test::Harness harness;
    harness.GetBackend().SetScreenSize(1600, 900);
    eng::Entity& entity = eng::CreateEntity("Interface Camera");
    eng::Camera& camera = entity.Add<eng::Camera>();
    // The camera is added first, since the letterbox looks for one on its own entity. No frame is
    // stepped before the checks, so the fitting happens while the component is being added.
    const LetterboxCamera& letterbox = entity.Add<LetterboxCamera>();
    EXPECT_EQ(letterbox.targetCamera.Get(), &camera) << "its own camera when none is set";
    EXPECT_NEAR(camera.rect.x, 0.21875f, 1e-6f);
    EXPECT_NEAR(camera.rect.width, 0.5625f, 1e-6f);
    harness.GetBackend().SetScreenSize(900, 1600);
    // A new screen size is noticed only when a frame runs. The screen is now 0.5625 wide for its
    // height, so the bars move from the sides to above and below.
    harness.Step(1);
    EXPECT_EQ(letterbox.lastScreenWidth, 900);
    EXPECT_NEAR(camera.rect.x, 0.0f, 1e-6f);
    EXPECT_NEAR(camera.rect.y, 0.21875f, 1e-6f);
    EXPECT_NEAR(camera.rect.height, 0.5625f, 1e-6f);
    // This is the aspect of the picture that was chosen, not that of the screen, so turning the
    // screen leaves it at 1.
    EXPECT_FLOAT_EQ(letterbox.currentAspect, 1.0f);
}

} // namespace
} // namespace korvun::game
