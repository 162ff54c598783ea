// The other player's insurgent moves arriving in this region: through a tunnel at once, else as a march whose
// end the ordering game hears of, with the origin freed once no march from it still runs.

#include "game/insurgents/Journey.h"
#include "game/multiplayer/match/play/MultiplayerInteractor.h"
#include "game/multiplayer/match/play/MultiplayerMatchDriver.h"
#include "game/multiplayer/match/play/RebelMoveAbilityJourneyManager.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "tests/game/multiplayer/match/play/MatchRig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

// Reads the zone's current count from the world at every call, so calls before and after an order
// can be compared.
int32_t Fighters(MatchRig& rig, const char* zone)
{
    return rig.fixture.Zone(zone).local().rebel_rebel;
}

// Covers an origin below the range, a target one past the last zone, both ends outside it, and a
// valid origin with an invalid target. The refused orders are not even counted as received, and no
// finish is reported to the peer.
TEST(RebelMoveJourneys, AnOrderBetweenZonesTheRegionLacksChangesNothing)
{
    MatchRig rig(true);
    // Alpha needs fighters for the last order to mean something: its origin is valid, so an order
    // checked only at the origin would take five of these six away.
    rig.fixture.Zone("Alpha").local().rebel_rebel = 6;
    const int32_t zones = static_cast<int32_t>(rig.fixture.world->zones.size());
    const std::vector<std::pair<int32_t, int32_t>> orders
        = { { -1, 0 }, { 0, zones }, { zones + 5, -3 }, { rig.fixture.Zone("Alpha").index, zones } };
    for (const auto& [from, to] : orders)
        rig.FromPeer("ReceiveRebelMoveAbility", { from, to, false, 5 });
    EXPECT_EQ(rig.driver->rebelMoves()->movesReceived(), 0);
    EXPECT_TRUE(rig.driver->rebelMoves()->activeJourneys().empty());
    EXPECT_EQ(Fighters(rig, "Alpha"), 6);
    EXPECT_TRUE(rig.peer.calls["ReceiveRebelMoveFinished"].empty());
}

// The number moved is the smaller of the order and the fighters present. With five ordered and
// three there, Charlie drops to 0 and Foxtrot gains 3.
TEST(RebelMoveJourneys, ThroughATunnelTheInsurgentsArriveAtOnceCappedAtTheOriginsFighters)
{
    struct Case {
        const char* what;
        int32_t present;
        int32_t ordered;
        int32_t moved;
    };
    const Case cases[] = {
        { "five of seven", 7, 5, 5 },
        { "five ordered, three there", 3, 5, 3 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new rig per case keeps the peer's recorded calls and the shown notices from adding up;
        // the checks on the first call and on exactly one notice depend on that.
        MatchRig rig(true);
        ZoneController& origin = rig.fixture.Zone("Charlie");
        ZoneController& target = rig.fixture.Zone("Foxtrot");
        origin.local().rebel_rebel = c.present;
        target.local().full_intel = true;
        target.local().zone_rebel_control = false;
        // Foxtrot's own fighters are not set by the test, so the arrival is measured against
        // whatever the world placed there.
        const int32_t before = Fighters(rig, "Foxtrot");
        rig.FromPeer("ReceiveRebelMoveAbility", { origin.index, target.index, true, c.ordered });
        EXPECT_EQ(Fighters(rig, "Charlie"), c.present - c.moved);
        EXPECT_EQ(Fighters(rig, "Foxtrot"), before + c.moved);
        // The fighters have moved by now, but the report still has to cross the transport, so it
        // is waited for. Looking up a name with no calls yet gives an empty list.
        ASSERT_TRUE(rig.PumpUntil([&] { return !rig.peer.calls["ReceiveRebelMoveFinished"].empty(); }));
        EXPECT_EQ(rig.peer.calls["ReceiveRebelMoveFinished"].front(), (PacketValues { origin.index, target.index }));
        // The player sees the attack coming on a zone in view that the insurgents do not hold.
        MultiplayerInteractor& interactor = *rig.driver->interactor();
        interactor.ProcessWorldMapNotifications();
        ASSERT_EQ(interactor.worldMapNotificationHelper.shown().size(), 1u);
        EXPECT_EQ(interactor.worldMapNotificationHelper.shown()[0].targetZone, &target);
        EXPECT_EQ(interactor.worldMapNotificationHelper.shown()[0].text, "Attack!");
    }
}

// The order asks for five but Alpha has four, so the march takes four and leaves none. Unlike a
// tunnel move it stays among the active journeys until it ends, after which the peer gets the
// finish with both zones and then the release of the origin alone.
TEST(RebelMoveJourneys, AnAttackMarchesAndItsEndFreesTheOriginForTheOrderingGame)
{
    MatchRig rig(true);
    ZoneController& origin = rig.fixture.Zone("Alpha");
    ZoneController& target = rig.fixture.Zone("Bravo");
    origin.local().rebel_rebel = 4;
    target.local().full_intel = false; // out of view: no notice
    rig.FromPeer("ReceiveRebelMoveAbility", { origin.index, target.index, false, 5 });
    RebelMoveAbilityJourneyManager& moves = *rig.driver->rebelMoves();
    EXPECT_EQ(moves.movesReceived(), 1);
    EXPECT_EQ(moves.tunnelMoves(), 0);
    EXPECT_EQ(moves.activeJourneys().size(), 1u);
    EXPECT_EQ(Fighters(rig, "Alpha"), 0) << "all four are on the march";
    rig.driver->interactor()->ProcessWorldMapNotifications();
    EXPECT_TRUE(rig.driver->interactor()->worldMapNotificationHelper.shown().empty());
    // The march runs with the game's frames until it has ended and been reported.
    for (int frame = 0; frame < 600 && rig.peer.calls["ReceiveRebelMoveAllowed"].empty(); ++frame)
        rig.Frames(1);
    EXPECT_TRUE(moves.activeJourneys().empty());
    // The loop stopped at the release message, so finding the finish here, exactly once, shows
    // that it had arrived by then and was not repeated.
    ASSERT_EQ(rig.peer.calls["ReceiveRebelMoveFinished"].size(), 1u);
    EXPECT_EQ(rig.peer.calls["ReceiveRebelMoveFinished"].front(), (PacketValues { origin.index, target.index }));
    ASSERT_EQ(rig.peer.calls["ReceiveRebelMoveAllowed"].size(), 1u);
    EXPECT_EQ(rig.peer.calls["ReceiveRebelMoveAllowed"].front(), (PacketValues { origin.index }));
}

} // namespace
} // namespace korvun::game::test
