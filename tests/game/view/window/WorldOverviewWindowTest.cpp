/*
 * Opens the region window over the fixture level, switches its world overview to the road mode and
 * checks what the map tells of the zone under a given point. The zone and region values are set
 * first, then the window is copied, set up and opened, and only then is the overview's map asked
 * for a zone. The hover is made by calling the map directly rather than by a pointer event, and
 * the result is also compared with a reference picture.
 */
#include "game/view/GameView.h"
#include "game/view/MinimapGraphic.h"
#include "game/view/RegionWindow.h"
#include "game/view/WorldOverview.h"

#include "game/zoneprojects/ZoneActions.h"

#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"
#include "game/map/ZoneLooks.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "tests/apps/vesko/ScreenshotComparison.h"
#include "tests/game/view/window/FixtureLevelWindowTest.h"
#include "tests/support/ScopedPackagedData.h"

#include "eng/backends/sdlgl/SdlGlBackend.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scenes.h"
#include "eng/core/Transform.h"
#include "eng/render/Camera.h"
#include "eng/res/Resources.h"
#include "eng/res/SceneFile.h"
#include "eng/res/Template.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/UiRect.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace korvun::game::test {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

/// The desktop world overview opened on the region window's region card over the fixture level in a real window.
class WorldOverviewWindowTest : public FixtureLevelWindowTest<kWidth, kHeight> { };

TEST_F(WorldOverviewWindowTest, TheRoadModeShadesTheZonesAndAZoneUnderThePointerTellsItsState)
{
    eng::Engine engine(*backend);
    WorldController* world = OpenFixtureLevel(engine);
    ASSERT_NE(world, nullptr);
    ASSERT_NE(projects::ZoneActions::AddTo(*world), nullptr);
    // Every zone known but Foxtrot; a spread of roads, terrain and stability.
    for (ZoneController* zone : world->zones) {
        ZoneSimulate& z = zone->local();
        z.full_intel = zone->simulation->real_zone_name != "Foxtrot";
        z.ever_intel = z.full_intel; // the hover box tells only of a zone seen
        z.stability = 0.3f;
        z.rebel_rebel = 0;
    }
    ZoneController* alpha = world->FindZone("Alpha");
    ASSERT_NE(alpha, nullptr);
    // Alpha is the zone hovered below, where the text is expected to contain "Highways".
    alpha->tags = { "tarmac" };
    alpha->local().times_overrun_by_rebels = 2;
    WorldSimulation& region = *world->simulation;
    // Set straight on the region instead of being worked out from the zones, so the average of
    // 0.42 stands beside zones that each have a stability of 0.3.
    region.average_zone_stability_progress = 0.42f;
    region.gov_supporter = 1200;
    region.hostile_supporter = 300;
    region.neutral_supporter = 2500;

    GameView& view = AddGameView(*world);
    // The overview as the game shows it: on the region card of the region window.
    RegionWindow* window = CopyLayout<RegionWindow>(RegionWindow::kDesktopLayout, view);
    ASSERT_NE(window, nullptr);
    WorldOverview* overview = window->worldOverview.Get();
    ASSERT_NE(overview, nullptr);
    window->Setup(region, *world, LoadPhase::SpawningPrimary);
    {
        // The level came from the fixture's data, while the window's opening and the change of
        // mode run with the game's. The scope also ends properly when one of the assertions inside
        // returns from the test.
        test_support::ScopedPackagedData game_data { kSource / "data" };
        engine.Tick();
        window->OpenWithDefault();
        for (int frame = 0; frame < 120 && !overview->IsOpen(); ++frame)
            engine.Tick();
        ASSERT_TRUE(overview->IsOpen());
        ASSERT_TRUE(overview->SelectMode("road"));
    }
    MinimapGraphic* map = overview->minimap.Get();
    ASSERT_NE(map, nullptr);
    engine.Tick();
    // The pointer over Alpha's middle, in screen pixels.
    const eng::Rect box = alpha->polygon.absBounds();
    const eng::Vector2 local = map->ScalePosition(alpha->polygon.ComputeCentroid(), {});
    const std::array<eng::Vector3, 4> corners = map->Rect()->GetWorldCorners();
    const eng::Rect own = map->Rect()->GetRect();
    // Turns a point of the map's own rectangle into a screen point: the distance from the
    // rectangle's lower left is added to that corner on screen. With own.x at -200, local.x at -50
    // and the corner at 300, the result is 450. This holds while one unit of the rectangle is one
    // screen pixel.
    const eng::Vector2 screen { corners[0].x + (local.x - own.x), corners[0].y + (local.y - own.y) };
    // Checks the conversion before the hover relies on it: the map must find Alpha again at the
    // point made from Alpha's centroid.
    ASSERT_EQ(map->ZoneAt(screen), alpha) << box.x;
    map->HoverAt(screen);
    EXPECT_NE(map->HoverText().find("Highways"), std::string::npos) << map->HoverText();
    engine.Tick();

    ExpectNextFrame(engine, "world-overview", "world_overview_desktop_1280x720.png");
    window->Close();
    engine.Tick();
}

} // namespace
} // namespace korvun::game::test
