/*
 * Feeds a region window 41 turns of made-up figures, then walks it through its statistics, region,
 * reputation and security cards and compares a picture of each. The history is written straight
 * into the simulation's fields and passed to the window turn by turn, with no engine tick in
 * between. One window and one region serve all four pictures, so each stage inherits what the
 * earlier ones set, and reordering them would change what is shown.
 */
#include "game/view/GameView.h"
#include "game/view/RegionWindow.h"
#include "game/view/StatsCard.h"
#include "game/view/WorldOverview.h"

#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"
#include "game/map/ZoneLooks.h"
#include "game/world/Simulator.h"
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

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

namespace korvun::game::test {
namespace {

constexpr int kRegionWindowWidth = 1280;
constexpr int kRegionWindowHeight = 720;

/// The desktop region window over the fixture level in a real window, after forty turns of a region whose money
/// rose past its graph's range and whose insurgents cost it reputation.
class RegionWindowWindowTest : public FixtureLevelWindowTest<kRegionWindowWidth, kRegionWindowHeight> {
protected:
    // Keeps the four pictures under one group name. It captures the next frame, so changes to the
    // window or region must be made before the call.
    void Shoot(eng::Engine& engine, const std::string& name) { ExpectNextFrame(engine, "region-window", name); }
};

TEST_F(RegionWindowWindowTest, TheStatisticsAndTheRegionCardShowTheRegionsHistory)
{
    eng::Engine engine(*backend);
    WorldController* world = OpenFixtureLevel(engine);
    ASSERT_NE(world, nullptr);
    world->desktopLayout = true;

    GameView& view = AddGameView(*world);
    // The game's own data from here on: the cards load their bars' shader when they first show.
    test_support::ScopedPackagedData game_data { kSource / "data" };
    RegionWindow* window = CopyLayout<RegionWindow>(RegionWindow::kDesktopLayout, view);
    ASSERT_NE(window, nullptr);
    WorldSimulation& region = *world->simulation;
    // Setup runs once for each of these two load phases, in this order, before any turn is
    // simulated.
    window->Setup(region, *world, LoadPhase::SpawningPrimary);
    window->Setup(region, *world, LoadPhase::Finished);
    region.max_authority = 80.0f;
    world->dialogs.clear(); // the welcome would cover the window
    ZoneController* alpha = world->FindZone("Alpha");
    ASSERT_NE(alpha, nullptr);
    alpha->local().zone_gov_control = true;
    // Both ends are included, so turn 0 gives the starting values and turn 40 the final ones.
    for (int32_t turn = 0; turn <= 40; ++turn) {
        const float t = static_cast<float>(turn);
        Simulator::SetGameturn(turn);
        // Money climbs from 20 to 84: turn 25 gives 60 and turn 26 gives 61.6, the first value
        // above the 60 checked further down.
        region.dollar_currency = 20.0f + 1.6f * t;
        region.pot_turn_increase = 0.3f + 0.004f * t;
        region.civ_temp_inflation = 0.5f + 0.1f * std::sin(t * 0.3f);
        // Corruption stays under its maximum throughout, ending at 0.21 against 0.32.
        region.corruption = 0.05f + 0.004f * t;
        region.corruption_max = 0.2f + 0.003f * t;
        region.rebel_activity_authority = -0.4f * t;
        region.total_corruption_authority = -0.1f * t;
        // The cap meets the slope only at the last turn, where 0.015 * 40 is 0.6; a longer run
        // would stay flat from there.
        region.stability_perc = std::min(0.6f, 0.015f * t);
        region.average_zone_stability_progress = 0.2f + 0.012f * t;
        region.visual_pro_gov = 5.0f + 0.5f * t;
        // The accounts take in this turn's values before the window simulates the same turn;
        // swapped, the window would run against accounts one turn old.
        region.reputationAccounts.Update(region);
        window->SimulateQ0(region, *world);
    }
    engine.Tick();
    window->OpenWithStatsCard();
    // Opening takes several frames, so the engine ticks until the window reports itself open,
    // giving up after 120.
    for (int frame = 0; frame < 120 && !window->IsOpen(); ++frame)
        engine.Tick();
    ASSERT_TRUE(window->IsOpen());
    EXPECT_EQ(window->CurrentCard(), "stats");
    StatsCard* stats = window->stats.Get();
    ASSERT_NE(stats, nullptr);
    stats->OnMoney();
    EXPECT_GT(window->statistics().money.max, 60.0f) << "the money outgrew its first range";
    engine.Tick();
    Shoot(engine, "region_window_stats_money_1280x720.png");

    // Each later card follows the same order: switch, reload, tick, then picture.
    window->SwitchRegion();
    window->ReloadGUI();
    // The region card holds the world overview, which fades in with its card.
    WorldOverview* overview = window->worldOverview.Get();
    ASSERT_NE(overview, nullptr);
    for (int frame = 0; frame < 120 && !overview->IsOpen(); ++frame)
        engine.Tick();
    ASSERT_TRUE(overview->IsOpen());
    engine.Tick();
    Shoot(engine, "region_window_region_1280x720.png");

    window->SwitchAuthority();
    window->ReloadGUI();
    engine.Tick();
    Shoot(engine, "region_window_reputation_1280x720.png");

    // These fields are set only now, so the three pictures above show the region before the
    // insurgency and the negotiation are switched on.
    region.insurgency_started = true;
    region.rebel_rebel = 12;
    region.total_rebels_killed = 7;
    region.taliban_negotiation_started = true;
    region.negotiation_peace_perc = 0.35f;
    region.negotiation_progress = 0.6f;
    region.new_negotiation_speed = 0.6f;
    region.peace_deal_succeed_perc = 0.4f;
    region.total_negotiation_points = 35.0f;
    window->SwitchSecurity();
    window->ReloadGUI();
    engine.Tick();
    Shoot(engine, "region_window_security_1280x720.png");
    window->Close();
    engine.Tick();
}

} // namespace
} // namespace korvun::game::test
