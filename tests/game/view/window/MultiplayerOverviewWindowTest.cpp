/*
 * Stages a versus match by hand, filling the launch data, a match component and the simulation,
 * then compares one rendered frame of the window with a stored picture. The match values are all
 * in place before the window is created, and the picture is taken once the fade is over. The
 * simulation only borrows the address of the opponent data inside the match component, so the test
 * ends by closing the window and then clearing that pointer.
 */
#include "game/view/MultiplayerOverviewWindow.h"
#include "game/view/GameView.h"

#include "game/app/shell/LaunchData.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"

#include "tests/apps/vesko/ScreenshotComparison.h"
#include "tests/game/view/UplinkStandIns.h"
#include "tests/game/view/window/FixtureLevelWindowTest.h"
#include "tests/support/ScopedPackagedData.h"

#include "eng/backends/sdlgl/SdlGlBackend.h"
#include "eng/core/Engine.h"

#include <gtest/gtest.h>

namespace korvun::game::test {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

/// The desktop uplink window of a versus match opened over the fixture level in a real window.
class MultiplayerOverviewWindowWindowTest : public FixtureLevelWindowTest<kWidth, kHeight> { };

TEST_F(MultiplayerOverviewWindowWindowTest, AVersusMatchShowsTheOtherRegionTheFundsAndTheInsurgentReserve)
{
    eng::Engine engine(*backend);
    WorldController* world = OpenFixtureLevel(engine);
    ASSERT_NE(world, nullptr);
    world->launchdata->lobbyID = 7;
    // The lambda is called on the spot, so everything except the versus flag keeps its default.
    world->launchdata->multiplayerMetadata = [&] {
        MultiplayerMetadata made;
        made.versus = true;
        return made;
    }();
    world->PlaceNexus(*world->FindZone("Echo"));
    // The match with the other player's region as it last arrived.
    UplinkTestMatch& match = world->GetEntity().Add<UplinkTestMatch>();
    match.transport.other = SteamNetworkManager::Player { "Tomas" };
    match.ping = 96;
    OpponentWorldInfo& received = match.other;
    received.coop_opponent_gov_supporter_perc = 0.42f;
    received.coop_opponent_total_rebels = 11;
    received.opponentRebelsNeeded = 5;
    received.opponent_rebel_graveyard = 3.0f;
    received.coopOpponentTotalZones = 6;
    received.coopOpponentRebelZones = 2;
    received.coopOpponentRebelContestingZones = 1;
    world->simulation->opponentWorld = &received;
    // It needs a name to live until the end of the body; an unnamed temporary would be gone before
    // the first tick.
    const ScopedMatchFlag inMatch;
    world->simulation->dollar_currency = 64.4f;

    GameView& view = AddGameView(*world);
    MultiplayerOverviewWindow* window
        = CopyLayout<MultiplayerOverviewWindow>(MultiplayerOverviewWindow::kDesktopLayout, view);
    ASSERT_NE(window, nullptr);
    {
        test_support::ScopedPackagedData game_data { kSource / "data" };
        engine.Tick();
        window->Open();
        // The limit of 120 ticks keeps a fade that never ends from hanging the test.
        for (int frame = 0; frame < 120 && window->IsFading(); ++frame)
            engine.Tick();
        ASSERT_TRUE(window->IsOpen());
    }
    engine.Tick();
    ExpectNextFrame(engine, "multiplayer-overview", "multiplayer_overview_versus_1280x720.png");
    window->Close();
    engine.Tick();
    // Cleared only after the closing tick, so every tick of the test still finds the opponent
    // data.
    world->simulation->opponentWorld = nullptr;
}

} // namespace
} // namespace korvun::game::test
