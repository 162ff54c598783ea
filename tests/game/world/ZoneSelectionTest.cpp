/*
 * Checks what selecting a zone puts on screen. The first test compares a zone's five anchors with
 * the middles of its outline box, before and after a main camera exists. The second switches the
 * world's debug mode, selects zones and counts the gizmos that end up in the shared drawer. Three
 * small readers look shapes up by string key, so the tests see the drawer's contents and not the
 * calls that filled it. Expected counts are worked out from the zones' own links and roads.
 */
#include "game/world/DebugRenderMode.h"
#include "game/world/Road.h"

#include "tests/game/world/FixtureWorld.h"
#include "tests/support/LogCapture.h"

#include "foundation/core/DebugGizmos.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/render/Camera.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

using korvun::engine::DebugGizmos;
using korvun::engine::UIAnchors;

// The result points into the drawer's own storage, so it must be read before that entry is redrawn
// or removed. A missing drawer and an unknown key both give null.
const std::vector<std::unique_ptr<DebugGizmos::IGizmo>>* ShapesUnder(const std::string& key)
{
    const DebugGizmos* drawer = DebugGizmos::sharedInstance();
    if (drawer == nullptr) return nullptr;
    for (const auto& [tag, data] : drawer->gizmos)
        if (tag == key) return &data.gizmos;
    return nullptr;
}

// An absent key counts as 0, the same as a key with an empty list.
size_t CountUnder(const std::string& key)
{
    const auto* shapes = ShapesUnder(key);
    return shapes == nullptr ? 0 : shapes->size();
}

// Keeps the stored order and skips shapes that are not text, which lets callers compare by
// position.
std::vector<std::string> TextsUnder(const std::string& key)
{
    std::vector<std::string> texts;
    if (const auto* shapes = ShapesUnder(key))
        for (const auto& shape : *shapes)
            if (const auto* text = dynamic_cast<const DebugGizmos::GizmoText*>(shape.get()))
                texts.push_back(text->text);
    return texts;
}

TEST(ZoneAnchors, TheOutlinesBoxMiddlesAreWorldPointsWithoutACameraAndScreenPixelsThroughTheMainOne)
{
    FixtureWorld fixture;
    // Alpha's outline runs from (-200, 8) to (-80, 176).
    const ZoneController& alpha = fixture.Zone("Alpha");
    // The order is top, right, bottom, left, centre: x middle (-200 - 80) / 2 = -140, y middle (8
    // + 176) / 2 = 92.
    EXPECT_EQ(alpha.GetAnchors(),
        (UIAnchors { { -140.0f, 176.0f, 0.0f }, { -80.0f, 92.0f, 0.0f }, { -140.0f, 8.0f, 0.0f },
            { -200.0f, 92.0f, 0.0f }, { -140.0f, 92.0f, 0.0f } }));

    // A camera over (-100, 50), 10 units back, 100 units up from its centre to the top of the screen.
    eng::Entity& holder = eng::CreateEntity("Main Camera");
    holder.tag = "MainCamera";
    holder.GetTransform().SetPosition({ -100.0f, 50.0f, -10.0f });
    eng::Camera& camera = holder.Add<eng::Camera>();
    camera.orthographicSize = 100.0f;
    fixture.harness.Step(1);
    ASSERT_EQ(eng::Camera::Main(), &camera);
    const float w = static_cast<float>(camera.PixelWidth());
    const float h = static_cast<float>(camera.PixelHeight());
    ASSERT_GT(h, 0.0f);
    // The view is 2 x 100 units high, so a unit covers h / 200 pixels in both directions.
    const float perUnit = h / 200.0f;
    const auto screen = [&](float x, float y) {
        // Offsets are taken from the camera's centre: x = -140 lies 40 units left of -100, giving
        // w / 2 - 40 x perUnit. The depth is 10 because the camera stands at z = -10 and the
        // anchors at 0.
        return eng::Vector3 { w / 2.0f + (x + 100.0f) * perUnit, h / 2.0f + (y - 50.0f) * perUnit, 10.0f };
    };
    const UIAnchors expected { screen(-140.0f, 176.0f), screen(-80.0f, 92.0f), screen(-140.0f, 8.0f),
        screen(-200.0f, 92.0f), screen(-140.0f, 92.0f) };
    const UIAnchors anchors = alpha.GetAnchors();
    const std::vector<std::pair<eng::Vector3, eng::Vector3>> pairs { { anchors.top, expected.top },
        { anchors.right, expected.right }, { anchors.bottom, expected.bottom }, { anchors.left, expected.left },
        { anchors.center, expected.center } };
    for (const auto& [got, want] : pairs) {
        EXPECT_NEAR(got.x, want.x, 1e-2f);
        EXPECT_NEAR(got.y, want.y, 1e-2f);
        EXPECT_NEAR(got.z, want.z, 1e-3f);
    }
}

TEST(ZoneSelectionDebug, SelectingAZoneDrawsTheViewOfTheDebugModeForThatZone)
{
    FixtureWorld fixture;
    WorldController& world = *fixture.world;
    ZoneController& alpha = fixture.Zone("Alpha");
    ZoneController& bravo = fixture.Zone("Bravo");

    world.SetDebugRenderMode(DebugRenderMode::Tokens);
    alpha.OnSelect(nullptr, FailReason::None);
    EXPECT_EQ(CountUnder("debugrendermode"), 0u);
    EXPECT_EQ(CountUnder("zone-debug-neighbours-key"), 0u);
    alpha.OnDeselect(nullptr);

    world.SetDebugRenderMode(DebugRenderMode::Steps);
    alpha.OnSelect(nullptr, FailReason::None);
    std::vector<std::string> steps;
    // The texts must follow the order of world.zones, and the front one must read "0 steps", so
    // the first zone in that list has to be zero steps from Alpha.
    for (const ZoneController* zone : world.zones)
        steps.push_back(std::to_string(alpha.StepsTo(*zone)) + " steps");
    EXPECT_EQ(TextsUnder("debugrendermode"), steps) << "one count at every zone";
    EXPECT_EQ(TextsUnder("debugrendermode").front(), "0 steps");
    alpha.OnDeselect(nullptr);

    world.SetDebugRenderMode(DebugRenderMode::Neighbours);
    // The capture stays alive to the end of the test and its count adds up: none after Alpha, one
    // after Bravo's emptied link.
    test_support::LogCapture log;
    alpha.OnSelect(nullptr, FailReason::None);
    size_t expectedShapes = 0;
    std::vector<std::string> expectedTexts;
    for (const Neighbour& link : alpha.neighbours) {
        expectedShapes += 3 + 5 + link.edges.size(); // the arrow, its five lines of text, the border
        expectedTexts.push_back(link.Zone()->ident());
    }
    EXPECT_EQ(CountUnder("zone-debug-neighbours-key"), expectedShapes);
    const std::vector<std::string> texts = TextsUnder("zone-debug-neighbours-key");
    ASSERT_EQ(texts.size(), alpha.neighbours.size() * 5);
    EXPECT_EQ(texts[0], alpha.neighbours[0].Zone()->ident());
    // rfind with start 0 can match at the beginning alone, which makes it a prefix check.
    EXPECT_EQ(texts[1].rfind("road: ", 0), 0u) << texts[1];
    EXPECT_EQ(texts[2].rfind("terrain: ", 0), 0u) << texts[2];
    EXPECT_EQ(texts[3], korvun::engine::Format("computed: {0:0.00}", alpha.neighbours[0].computedWeight));
    EXPECT_EQ(texts[4], korvun::engine::Format("weight: {0:0.00}", alpha.neighbours[0].weight()));
    EXPECT_EQ(log.CountContaining("Warning", "Neighbour edges are null."), 0);

    // Alpha is still selected here. A total equal to Bravo's links alone shows that Alpha's shapes
    // were replaced.
    bravo.OnSelect(nullptr, FailReason::None);
    size_t bravoShapes = 0;
    for (const Neighbour& link : bravo.neighbours)
        bravoShapes += 8 + link.edges.size();
    EXPECT_EQ(CountUnder("zone-debug-neighbours-key"), bravoShapes) << "the view is drawn anew, not added to";

    bravo.neighbours.front().edges.clear();
    bravo.OnSelect(nullptr, FailReason::None);
    EXPECT_EQ(log.CountContaining("Warning", "Neighbour edges are null."), 1);

    world.SetDebugRenderMode(DebugRenderMode::RoadNeighbours);
    // Taken after the mode change and before a new selection, as the larger count to which Bravo's
    // share is compared.
    const size_t everyRoad = CountUnder("road-debug-neighbours-key");
    ASSERT_GT(everyRoad, 0u);
    bravo.OnSelect(nullptr, FailReason::None);
    size_t bravoRoads = 0;
    for (const Road* road : bravo.roads)
        if (!road->coordinates.empty()) {
            // Each circle is 24 shapes, so a road with three connections that lead to another road
            // adds 48 + 3 = 51.
            bravoRoads += 2 * 24; // a circle at each end
            for (const RoadNeighbour& junction : road->connections)
                if (junction.Other(road) != nullptr) ++bravoRoads;
        }
    ASSERT_GT(bravoRoads, 0u);
    EXPECT_EQ(CountUnder("road-debug-neighbours-key"), bravoRoads) << "only the selected zone's roads";
    EXPECT_LT(bravoRoads, everyRoad);
}

} // namespace
} // namespace korvun::game::test
