/*
 * Checks that interface objects are placed over points of the map and stay there when the camera,
 * their anchor or the screen size changes. The fixture wires a ScreenSpace service to a camera and
 * to a canvas with named layer roots, and small templates written as JSON are spawned through it.
 * Spawned objects are listed in the service, which places them again when the camera's change
 * listeners are called. The service is also reached through a shared instance. A last test builds
 * the service through Create instead of by hand.
 */
#include "game/view/ScreenSpace.h"

#include "game/view/ScreenSpaceObject.h"
#include "game/view/UIArrow.h"
#include "game/view/UIArrowHandle.h"

#include "tests/support/LogCapture.h"

#include "game/view/GameCamera.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/render/Camera.h"
#include "eng/res/Template.h"
#include "eng/test/Harness.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/UiRect.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

using korvun::engine::ScreenSpace;
using korvun::engine::ScreenSpaceObject;
using korvun::engine::UIArrowHandle;

// Throws on a template that does not parse, with the parser's text, so a mistake in the JSON is
// reported as such and not as a failed spawn later.
std::shared_ptr<const eng::Template> Parsed(std::string_view json)
{
    auto parsed = eng::Template::Parse(json, "tests/badge");
    if (parsed.HasError()) throw std::runtime_error(parsed.ErrorText());
    return parsed.Value();
}

/// A map camera that moves only when the test moves it.
class StillCamera : public korvun::game::GameCamera {
public:
    float GetZoom() const override { return 1.0f; }
    // Does nothing, so the view changes just when a test moves the transform and calls the change
    // listeners itself.
    void InterpolateAnimation(const Waypoint&, const Waypoint&, float) override { }
    Waypoint MakeWaypoint(float speed) const override { return Waypoint({}, 1.0f, speed); }
    Outcome TouchBegin(korvun::engine::TouchEvent&) override { return Outcome::Ignored; }
};

/// An 800 x 600 screen; a map camera 10 units before the map showing 200 units of height around the origin;
/// the service under an overlay canvas with the layer roots "Middle", "Bottom" (twice) and "Arrows".
class ScreenSpaceTest : public testing::Test {
protected:
    ScreenSpaceTest()
    {
        // Fixed before anything is placed: the expected pixel positions in the tests rest on a
        // centre of (400, 300).
        harness.GetBackend().GetRender().SetScreenSize(800, 600);
        eng::Entity& camera_entity = eng::CreateEntity("Map Camera");
        camera_entity.GetTransform().SetLocalPosition({ 0, 0, -10 });
        camera = &camera_entity.Add<eng::Camera>();
        // Half the visible height, so 200 map units fill the 600 pixels.
        camera->orthographicSize = 100.0f;
        map_camera = &camera_entity.Add<StillCamera>();
        map_camera->cam = eng::Handle<eng::Camera>(*camera);
        eng::Canvas& canvas = eng::CreateEntity("Interface").Add<eng::Canvas>();
        eng::Entity& root = eng::CreateEntity("Anchored", &canvas.GetEntity().GetTransform());
        // The children get the indices 0 Middle, 1 and 2 Bottom, 3 Arrows, which the layer test
        // looks up by number. The doubled name shows which of two equal names is chosen.
        for (const char* name : { "Middle", "Bottom", "Bottom", "Arrows" })
            eng::CreateEntity(name, &root.GetTransform());
        eng::Entity& service_entity = eng::CreateEntity("Screen Space");
        // The entity stays inactive until the camera and the root are set, so whatever the service
        // does on becoming active finds both references.
        service_entity.SetActive(false);
        service = &service_entity.Add<ScreenSpace>();
        service->gameCamera = eng::Handle<korvun::game::GameCamera>(*map_camera);
        service->root = eng::Handle<eng::Transform>(root.GetTransform());
        service_entity.SetActive(true);
        harness.Step();
    }

    eng::Transform& Root() const { return *service->root.Get(); }
    eng::Vector3 Placed(const ScreenSpaceObject& item) const { return item.GetEntity().GetTransform().Position(); }

    // Declared first, so the engine is running before the templates below are parsed and the
    // constructor body creates entities.
    eng::test::Harness harness;
    eng::Camera* camera = nullptr;
    StillCamera* map_camera = nullptr;
    ScreenSpace* service = nullptr;
    // The pivot sits in a bottom corner and not in the middle, which the pivot test at the end of
    // the fixture's tests needs.
    std::shared_ptr<const eng::Template> badge = Parsed(R"({ "name": "Badge", "components": [
        { "type": "eng.UiRect", "fields": { "sizeDelta": { "x": 40, "y": 20 }, "pivot": { "x": 1, "y": 0 } } },
        { "type": "korvun.engine.ScreenSpaceObject" } ] })");
    // The arrow field names the child and the component type, so the handle of each copy refers to
    // its own Band.
    std::shared_ptr<const eng::Template> arrow = Parsed(R"({ "name": "Arrow", "components": [
        { "type": "eng.UiRect" }, { "type": "korvun.engine.UIArrowHandle", "fields": { "arrow": "Band#korvun.ui.UIArrow" } } ],
        "children": [ { "name": "Band", "components": [ { "type": "eng.UiRect" }, { "type": "korvun.ui.UIArrow" } ] } ] })");
};

TEST_F(ScreenSpaceTest, TheMapViewsCentreIsTheInterfacesCentreAndEveryObjectSitsAtDepthZero)
{
    // For the point (10, -20) that gives 400 + 3 x 10 = 430 and 300 - 3 x 20 = 240. The offset is
    // added in pixels after that, so (3, -2) moves the centre to (403, 298). A point's depth on
    // the map changes nothing.
    struct Case {
        eng::Vector3 world;
        eng::Vector2 offset;
        eng::Vector3 expected;
    };
    // 200 map units of height fill 600 pixels: three pixels a unit.
    const Case cases[] = {
        { { 0, 0, 0 }, { 0, 0 }, { 400, 300, 0 } },
        { { 0, 0, 55 }, { 0, 0 }, { 400, 300, 0 } },
        { { 10, -20, 0 }, { 0, 0 }, { 430, 240, 0 } },
        { { 0, 0, 0 }, { 3, -2 }, { 403, 298, 0 } },
    };
    EXPECT_NEAR(service->WorldToScreenSpace({ 0, 0, 0 }).z, 10.0f, 1e-4f) << "the distance before the camera stays";
    for (const Case& c : cases) {
        ScreenSpaceObject* item = service->Spawn<ScreenSpaceObject>(*badge, c.world, "Middle");
        ASSERT_NE(item, nullptr);
        // The offset is set after Spawn has already placed the object, so the position has to be
        // worked out again by hand.
        item->offset = c.offset;
        item->UpdatePosition();
        const eng::Vector3 at = Placed(*item);
        EXPECT_NEAR(at.x, c.expected.x, 1e-3f) << c.world.x << "," << c.world.y << "," << c.world.z;
        EXPECT_NEAR(at.y, c.expected.y, 1e-3f);
        EXPECT_EQ(at.z, 0.0f);
    }
}

TEST_F(ScreenSpaceTest, LayerRootsAreFoundByNameAndAMissingNameFallsBack)
{
    const eng::Transform& second_bottom = Root().GetChild(2);
    EXPECT_EQ(service->GetRoot("Bottom"), &second_bottom) << "the later child of a name is its layer root";
    EXPECT_EQ(service->GetRoot("Arrows"), &Root().GetChild(3));
    EXPECT_EQ(service->GetRoot("Overhead"), &Root().GetChild(0)) << "an unknown name answers the Middle root";

    // Spawn treats an unknown name differently from GetRoot: the object goes directly under the
    // root and not under Middle.
    ScreenSpaceObject* unknown = service->Spawn<ScreenSpaceObject>(*badge, { 0, 0, 0 }, "Overhead");
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->GetEntity().GetTransform().Parent(), &Root()) << "spawned under the root itself";
    ScreenSpaceObject* below = service->Spawn<ScreenSpaceObject>(*badge, { 0, 0, 0 }, "Bottom");
    ASSERT_NE(below, nullptr);
    EXPECT_EQ(below->GetEntity().GetTransform().Parent(), &second_bottom);
    EXPECT_EQ(below->screenspace.Get(), service);
    EXPECT_EQ(below->rectangle.Get(), below->GetEntity().Get<eng::UiRect>()) << "the rectangle is found at creation";
}

TEST_F(ScreenSpaceTest, ACameraChangeReplacesEveryObjectAndReaimsEveryArrow)
{
    ScreenSpaceObject* first = service->Spawn<ScreenSpaceObject>(*badge, { 10, 0, 0 }, "Middle");
    // The failed arrow must leave no entry behind: the list is expected to hold exactly the two
    // objects that were spawned.
    UIArrowHandle* pointer = service->SpawnArrow(
        { 0, 0, 0 }, { 0, 50, 0 }, { 3, -2 }, { 1, 1 }, "prefabs/ui/NoSuchArrow", nullptr, "Arrows");
    EXPECT_EQ(pointer, nullptr) << "a template path that yields no handle spawns none";
    auto* handle = service->Spawn<UIArrowHandle>(*arrow, { 0, 0, 0 }, "Arrows");
    ASSERT_NE(handle, nullptr);
    // Set after the spawn, so these values take effect at the camera change below, where the start
    // offset is added and the target offset taken away.
    handle->offset = { -3, 2 };
    handle->targetWorldPosition = { 0, 50, 0 };
    handle->targetOffset = { 1, 1 };
    ASSERT_EQ(service->items.size(), 2u);
    EXPECT_EQ(service->items.front().Get(), first);
    EXPECT_EQ(service->items.back().Get(), handle);

    camera->GetEntity().GetTransform().SetLocalPosition({ 10, 0, -10 }); // pans ten units right
    // Moving the transform tells nobody, so the listeners are called by hand. The first object's
    // point is now the view's centre, hence 400. The arrow's start is at 400 - 3 x 10 - 3 = 367
    // and its tip at 370 - 1 = 369 across and 300 + 3 x 50 - 1 = 449 up.
    map_camera->InvokeChangeListeners();
    EXPECT_NEAR(Placed(*first).x, 400.0f, 1e-3f);
    EXPECT_NEAR(Placed(*handle).x, 367.0f, 1e-3f) << "370 from the map, 3 left by the start offset";
    EXPECT_NEAR(Placed(*handle).y, 302.0f, 1e-3f);
    const korvun::ui::UIArrow* band = handle->arrow.Get();
    ASSERT_NE(band, nullptr);
    EXPECT_FALSE(band->pointInWorldSpace);
    EXPECT_NEAR(band->absolutePosition.x, 369.0f, 1e-3f) << "the tip takes the target offset away";
    EXPECT_NEAR(band->absolutePosition.y, 449.0f, 1e-3f);
}

TEST_F(ScreenSpaceTest, AnObjectFollowsItsAnchorUntilTheAnchorIsGone)
{
    eng::Entity& token = eng::CreateEntity("Token");
    token.GetTransform().SetLocalPosition({ 20, 0, 0 });
    token.GetTransform().SetLocalScale({ 2, 2, 1 });
    ScreenSpaceObject* item = service->Spawn<ScreenSpaceObject>(*badge, token.GetTransform(), "Middle");
    ASSERT_NE(item, nullptr);
    // 400 + 3 x 20 = 460. After the token moves to 30 it is 490, and once the token is gone the
    // object returns to 460, the point where it was spawned.
    EXPECT_NEAR(Placed(*item).x, 460.0f, 1e-3f);
    EXPECT_EQ(item->GetEntity().GetTransform().LocalScale().x, 2.0f) << "the anchor's scale is copied";

    token.GetTransform().SetLocalPosition({ 30, 0, 0 });
    item->UpdatePosition();
    EXPECT_NEAR(Placed(*item).x, 490.0f, 1e-3f);

    eng::Destroy(token);
    // A step is run before the position is asked for again, so that the destruction has been
    // carried out.
    harness.Step();
    item->UpdatePosition();
    EXPECT_NEAR(Placed(*item).x, 460.0f, 1e-3f) << "back at the point it was spawned at";
}

TEST_F(ScreenSpaceTest, AnObjectLeavesTheServiceWhenDestroyedAndAHandPlacedOneWarns)
{
    ScreenSpaceObject* item = service->Spawn<ScreenSpaceObject>(*badge, { 0, 0, 0 }, "Middle");
    ASSERT_NE(item, nullptr);
    item->Destroy();
    harness.Step();
    EXPECT_TRUE(service->items.empty());

    test_support::LogCapture log;
    eng::Entity& by_hand = eng::CreateEntity("Loose");
    // Added directly and not through Spawn, so no service was ever assigned to it and its end is
    // met with a warning.
    by_hand.Add<ScreenSpaceObject>();
    eng::Destroy(by_hand);
    harness.Step();
    EXPECT_TRUE(log.Contains("Warning",
        "ScreenSpaceObject Loose destroyed but its screenspace reference is null. Possibly the object was never "
        "setup?"));
}

TEST_F(ScreenSpaceTest, ASecondServiceTakesOverAndDestroyingEitherClearsTheSharedOne)
{
    EXPECT_EQ(ScreenSpace::sharedInstance(), service);
    test_support::LogCapture log;
    // The newer service replaces the shared instance as soon as it is added, and the log gets an
    // error but the older service keeps running.
    ScreenSpace& newer = eng::CreateEntity("Second Screen Space").Add<ScreenSpace>();
    EXPECT_TRUE(log.Contains("Error", "ScreenSpace sharedInstance already assigned. Overriding with new instance."));
    EXPECT_EQ(ScreenSpace::sharedInstance(), &newer);
    // The older service is no longer the shared one, yet its destruction leaves the shared
    // instance null. Code that uses sharedInstance has to expect null even while a service exists.
    eng::Destroy(service->GetEntity());
    harness.Step();
    EXPECT_EQ(ScreenSpace::sharedInstance(), nullptr);
    map_camera->InvokeChangeListeners(); // the destroyed service no longer listens
}

TEST_F(ScreenSpaceTest, TheVisualCentreOfAnOffCentrePivot)
{
    ScreenSpaceObject* item = service->Spawn<ScreenSpaceObject>(*badge, { 0, 0, 0 }, "Middle");
    ASSERT_NE(item, nullptr);
    harness.Step();
    // The shift points from the centre towards the pivot: positive across because the pivot is at
    // the right edge, negative in height because it is at the bottom.
    const eng::Vector2 shift = item->TryGetPivotOffset();
    EXPECT_FLOAT_EQ(shift.x, 10.0f); // (1 - 0.5) x 40 x 0.5
    EXPECT_FLOAT_EQ(shift.y, -5.0f); // (0 - 0.5) x 20 x 0.5
}

TEST(ScreenSpaceCreation, AMadeServiceHoldsTheLayerRootsInDrawingOrderAndTheLayoutLeavesItsObjectsWhereItPutThem)
{
    // This test has no fixture, so it needs its own engine, declared before any entity is made.
    eng::test::Harness harness;
    harness.GetBackend().GetRender().SetScreenSize(800, 600);
    eng::Entity& camera_entity = eng::CreateEntity("Map Camera");
    camera_entity.GetTransform().SetLocalPosition({ 0, 0, -10 });
    eng::Camera& camera = camera_entity.Add<eng::Camera>();
    camera.orthographicSize = 100.0f;
    auto& map_camera = camera_entity.Add<StillCamera>();
    map_camera.cam = eng::Handle<eng::Camera>(camera);
    eng::Canvas& canvas = eng::CreateEntity("Interface").Add<eng::Canvas>();
    // Create makes the root and its three layers itself, unlike the fixture, and finds the canvas
    // from the transform it is given.
    ScreenSpace& service = ScreenSpace::Create(canvas.Rect().GetTransform(), &map_camera);
    EXPECT_EQ(ScreenSpace::sharedInstance(), &service);
    EXPECT_EQ(service.canvas.Get(), &canvas);
    eng::Transform& root = *service.root.Get();
    // Stops the test unless there are exactly three children, as the loop below reads them by
    // index.
    ASSERT_EQ(root.Children().size(), 3u);
    const char* order[] = { "Bottom", "Middle", "Arrows" };
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(order[i]);
        EXPECT_EQ(root.GetChild(i).GetEntity().name, order[i]);
        EXPECT_EQ(service.GetRoot(order[i]), &root.GetChild(i));
        EXPECT_EQ(root.GetChild(i).GetEntity().Get<eng::UiRect>(), nullptr)
            << "a root with a rectangle would have the layout move its objects";
    }

    auto badge = Parsed(R"({ "name": "Badge", "components": [
        { "type": "eng.UiRect", "fields": { "sizeDelta": { "x": 24, "y": 24 } } },
        { "type": "korvun.engine.ScreenSpaceObject" } ] })");
    ScreenSpaceObject* item = service.Spawn<ScreenSpaceObject>(*badge, { 10, -20, 0 }, "Middle");
    ASSERT_NE(item, nullptr);
    // The canvas is laid out over the screen after the object was placed: it is placed again under it.
    harness.Step(2);
    const eng::Vector3 at = item->GetEntity().GetTransform().Position();
    EXPECT_NEAR(at.x, 430.0f, 1e-3f) << "three pixels a unit from the middle of the screen";
    EXPECT_NEAR(at.y, 240.0f, 1e-3f);
    // The height stays 600, so a unit is still three pixels. Only the centre moves, to 500, and
    // the object goes to 500 + 3 x 10 = 530 without a call to the listeners.
    harness.GetBackend().GetRender().SetScreenSize(1000, 600);
    harness.Step(2);
    EXPECT_NEAR(item->GetEntity().GetTransform().Position().x, 530.0f, 1e-3f) << "a wider screen, the same map point";
    EXPECT_NEAR(item->GetEntity().GetTransform().Position().y, 240.0f, 1e-3f);
    // The camera now looks at x = 10, the object's own point, so it lands on the centre of the
    // wider screen at 500.
    map_camera.GetTransform().SetLocalPosition({ 10, 0, -10 });
    map_camera.InvokeChangeListeners();
    harness.Step(1);
    EXPECT_NEAR(item->GetEntity().GetTransform().Position().x, 500.0f, 1e-3f) << "the camera's change moved it";
}

} // namespace
