/*
 * Checks when the oil-flow achievement unlocks, when it keeps waiting and when its window ends.
 * Each test fills the fixture's building list and sets zone stability, then runs the watcher's
 * check by hand and reads two results: the watcher's own finished flag and the completed flag in
 * the shared settings. The last test also moves the game turn, which it finds by searching the
 * calendar for a date.
 */
#include "game/world/OilFlowWatcher.h"
#include "game/app/progress/Achievement.h"
#include "game/world/Simulator.h"

#include "tests/game/world/FixtureWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace korvun::game::test {
namespace {

/// The oil-flow watcher on the fixture level, with the generic buildings standing where each test says.
class OilFlowWatcherTest : public ::testing::Test {
protected:
    OilFlowWatcherTest()
        : watcher(*fixture.world)
    {
        fixture.world->PlaceNexus(fixture.Zone("Echo"));
        // The lambda reads the member at each call, so a test can fill the list after construction
        // and still have it seen by the first check.
        fixture.world->events.genericBuildingZones = [this] { return buildings; };
    }

    bool Unlocked() const
    {
        return App::sharedSettings().progress.completedAchievements.Get(Achievement::the_oil_must_flow().ordinalValue);
    }
    /// The first turn whose date passes the test.
    int32_t FirstTurn(const std::function<bool(const korvun::engine::VeskoDate&)>& test) const
    {
        // The turn itself is set by the caller. With no match within the limit the result is
        // 10000, which is not marked as a failure.
        int32_t turn = 0;
        while (turn < 10000 && !test(fixture.Clock().GetDate(turn)))
            ++turn;
        return turn;
    }

    // Declared before the watcher, whose constructor takes this fixture's world; members are built
    // in this order.
    FixtureWorld fixture;
    BlackGoldOilFlowAchievementController watcher;
    std::vector<ZoneController*> buildings;
};

TEST_F(OilFlowWatcherTest, UnlocksOnlyWhenEveryBuildingStandsInAStableZone)
{
    ZoneController& alpha = fixture.Zone("Alpha");
    ZoneController& bravo = fixture.Zone("Bravo");
    buildings = { &alpha, &bravo };
    // The map's tokens answer the hook once they join the world; the test's buildings answer it from here on.
    fixture.world->events.genericBuildingZones = [this] { return buildings; };
    alpha.simulation->stability = 1.0f;
    bravo.simulation->stability = 0.99f;
    watcher.CheckForAchievementUnlock();
    EXPECT_FALSE(Unlocked());
    EXPECT_FALSE(watcher.hasUnlockedOrExpired) << "an unstable zone only waits for the next turn";

    bravo.simulation->stability = 1.0f;
    watcher.CheckForAchievementUnlock();
    EXPECT_TRUE(Unlocked());
    EXPECT_TRUE(watcher.hasUnlockedOrExpired);
}

TEST_F(OilFlowWatcherTest, TheBuildingsAreFetchedOnceEvenWhenThereWereNone)
{
    watcher.CheckForAchievementUnlock();
    EXPECT_FALSE(watcher.hasUnlockedOrExpired);
    ZoneController& alpha = fixture.Zone("Alpha");
    alpha.simulation->stability = 1.0f;
    buildings = { &alpha };
    watcher.CheckForAchievementUnlock();
    EXPECT_FALSE(Unlocked()) << "the list of the first check is kept";
}

TEST_F(OilFlowWatcherTest, TheWindowClosesAtTheStartMonthFiveYearsOn)
{
    const korvun::engine::VeskoDate start = fixture.Clock().visualStartDate;
    ZoneController& alpha = fixture.Zone("Alpha");
    alpha.simulation->stability = 1.0f;
    buildings = { &alpha };

    // Early in the sixth year's calendar, but before the start month: still inside the window.
    Simulator::SetGameturn(FirstTurn([&](const korvun::engine::VeskoDate& date) {
        return date.year == start.year + 6 && date.month < start.month;
    }));
    // A second watcher unlocks here, so the fixture's own stays unfinished and its flag can still
    // show the expiry below.
    BlackGoldOilFlowAchievementController resumed(*fixture.world);
    resumed.CheckForAchievementUnlock();
    EXPECT_TRUE(Unlocked());

    // The flag lives in the shared settings, so it has to be cleared for the last expectation to
    // mean anything.
    App::sharedSettings().progress.completedAchievements.Set(Achievement::the_oil_must_flow().ordinalValue, false);
    Simulator::SetGameturn(FirstTurn([&](const korvun::engine::VeskoDate& date) {
        return date.year >= start.year + BlackGoldOilFlowAchievementController::MAX_YEAR && date.month >= start.month;
    }));
    watcher.CheckForAchievementUnlock();
    EXPECT_TRUE(watcher.hasUnlockedOrExpired);
    EXPECT_FALSE(Unlocked()) << "the window is over";
}

} // namespace
} // namespace korvun::game::test
