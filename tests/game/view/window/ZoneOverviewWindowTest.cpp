/*
 * Opens the desktop zone overview over the fixture level in a 1280 by 720 window and compares the
 * drawn frame with a stored picture. The test replaces the project catalogue with three rows of
 * its own, sets the figures of zone Alpha by hand and selects that zone before the overview is
 * copied into the game view. Engine ticks then carry the window to its open state, after which the
 * rows are counted and the frame is checked.
 */
#include "game/view/GameView.h"
#include "game/view/ZoneOverview.h"

#include "game/zoneprojects/LocalActions.h"
#include "game/zoneprojects/ZoneActions.h"

#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"
#include "game/map/ZoneLooks.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/data/CSVContainer.h"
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
#include "eng/ui/PanelGroup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace korvun::game::test {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// The idents in the first column are the keys the test hands to Lookup, so a row renamed here must
// be renamed there too.
const char* const kProjects
    = "\"ident\",\"short_name\",\"name\",\"parent_tech\",\"cost_to_build\",\"minimum_time_to_do\",\"priority_type\"\n"
      "\"well\",\"Well\",\"Village Well\",\"water_1\",\"10\",\"4\",\"Water\"\n"
      "\"school\",\"School\",\"Primary School\",\"water_1\",\"20\",\"2\",\"Education\"\n"
      "\"clinic\",\"Clinic\",\"Health Clinic\",\"water_1\",\"20\",\"2\",\"Health\"\n";

/// The desktop zone overview opened over the fixture level in a real window.
class ZoneOverviewWindowTest : public FixtureLevelWindowTest<kWidth, kHeight> { };

TEST_F(ZoneOverviewWindowTest, TheOverviewOfAZoneWithProjectsOpensOverTheLevel)
{
    eng::Engine engine(*backend);
    WorldController* world = OpenFixtureLevel(engine);
    ASSERT_NE(world, nullptr);

    projects::ZoneActions* catalogue = projects::ZoneActions::AddTo(*world);
    ASSERT_NE(catalogue, nullptr);
    // Emptied first, so that no project already in the catalogue stands beside the three from
    // kProjects.
    catalogue->actions.clear();
    korvun::engine::CSVContainer csv(kProjects, "window projects", true, 0);
    catalogue->InitWithCSV(csv);
    ZoneController* alpha = world->FindZone("Alpha");
    ASSERT_NE(alpha, nullptr);
    ZoneSimulate& z = alpha->local();
    z.full_intel = true;
    z.stability = 0.62f;
    z.security_level_perc = 0.8f;
    z.priority_modifer = 0.12f;
    z.rebel_rebel = 0;
    z.net_population_target = 46.0f;
    z.net_population_needed = 14;
    projects::LocalActions& local = catalogue->Of(*alpha);
    local.active_priority = &local.priority_water;
    const int32_t now = Simulator::gameturn();
    local.active.emplace_back(*catalogue->Lookup("well"), now - 1, projects::LocalZoneAction::State::Active,
        projects::Builder::Rural, ZoneController::Hammer {}, 10.0f);
    // The two finished projects carry opposite flags, so the picture holds both sorts of entry.
    local.history.push_back({ now, catalogue->Lookup("school"), true, false });
    local.history.push_back({ now, catalogue->Lookup("clinic"), false, true });
    world->selected = alpha;

    GameView& view = AddGameView(*world);
    ZoneOverview* overview = CopyLayout<ZoneOverview>(ZoneOverview::kDesktopLayout, view);
    ASSERT_NE(overview, nullptr);
    engine.Tick();
    overview->Open();
    // Opening may take several ticks. The loop ends as soon as the window reports itself open and
    // gives up after 120 ticks, so the assertion below is what tells a timeout from success.
    for (int frame = 0; frame < 120 && !overview->IsOpen(); ++frame)
        engine.Tick();
    ASSERT_TRUE(overview->IsOpen());
    ASSERT_EQ(overview->Rows().size(), 4u) << "the concern, the well under construction and two finished projects";
    engine.Tick();

    // The picture's file name carries the window size and has to follow kWidth and kHeight if
    // those change.
    ExpectNextFrame(engine, "zone-overview", "zone_overview_desktop_1280x720.png");
    overview->Close();
    engine.Tick();
}

} // namespace
} // namespace korvun::game::test
