// The two headquarters of a match: each game's clock waits until both stand, the info box tells the player who
// is awaited, and a player who leaves the other waiting has the headquarters placed for them when time runs out.

#include "game/matchrecords/lobby/SteamNetworkManager.h"
#include "game/multiplayer/match/play/MultiplayerMatchDriver.h"
#include "game/view/GameView.h"
#include "game/world/OpponentWorldInfo.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"

#include "tests/game/multiplayer/match/play/MatchRig.h"

#include <gtest/gtest.h>

#include <string>

namespace korvun::game {
namespace {

using test::MatchRig;

/// The whole seconds the info box gives to place the headquarters; -1 when it asks nothing of the kind.
int SecondsToPlace(const std::string& info)
{
    const std::string ask = "Select a location for your HQ - ";
    if (info.rfind(ask, 0) != 0) return -1;
    return std::stoi(info.substr(ask.size()));
}

TEST(MatchHeadquarters, AGameWhoseHeadquartersStandsFirstWaitsForTheOtherAndRunsOnceItIsReported)
{
    MatchRig rig(false, true, false);
    WorldController& world = *rig.fixture.world;
    world.simulator->SetSpeedInterval(Simulator::GameSpeed::Uber);
    ASSERT_TRUE(rig.PumpUntil([&] { return rig.peer.fields["multiplayerHQPlaced"].Is<bool>(); }))
        << "the own headquarters is told of as soon as both games are in";
    EXPECT_EQ(rig.peer.fields["multiplayerHQPlaced"], PacketValue(true));
    const int32_t waitingAt = Simulator::gameturn();
    rig.Frames(60);
    EXPECT_FALSE(world.AreAllHQsPlaced());
    EXPECT_EQ(Simulator::gameturn(), waitingAt) << "no turn passes while the other headquarters is awaited";
    EXPECT_EQ(GameView::MatchNoticeLine(rig.driver->notice()), "Waiting for the other player...");

    rig.peer.transport->SendImmediateProperty(KorvunPacket::Target::Player, "multiplayerHQPlaced", true);
    ASSERT_TRUE(rig.PumpUntil([&] { return rig.Seen().multiplayerHQPlaced; }));
    rig.Frames(60);
    EXPECT_TRUE(world.AreAllHQsPlaced());
    EXPECT_GT(Simulator::gameturn(), waitingAt);
    EXPECT_EQ(GameView::MatchNoticeLine(rig.driver->notice()), "");
}

TEST(MatchHeadquarters, APlayerAwaitedByTheOtherHasAMinuteAndThenTheHeadquartersIsPlacedForThem)
{
    MatchRig rig(false, false, false);
    WorldController& world = *rig.fixture.world;
    rig.peer.transport->SendImmediateProperty(KorvunPacket::Target::Player, "multiplayerHQPlaced", true);
    ASSERT_TRUE(rig.PumpUntil([&] { return rig.Seen().multiplayerHQPlaced; }));
    rig.Frames(1);
    // The whole seconds left, counted down from a minute.
    const int atStart = SecondsToPlace(GameView::MatchNoticeLine(rig.driver->notice()));
    EXPECT_TRUE(atStart == 59 || atStart == 60) << GameView::MatchNoticeLine(rig.driver->notice());
    EXPECT_FALSE(world.AreAllHQsPlaced());
    // Ten seconds of the game's frames (ten a second).
    rig.Frames(100);
    const int left = SecondsToPlace(GameView::MatchNoticeLine(rig.driver->notice()));
    EXPECT_TRUE(left == 49 || left == 50) << GameView::MatchNoticeLine(rig.driver->notice());
    EXPECT_FALSE(world.nexusPlaced);

    rig.Frames(520);
    EXPECT_TRUE(world.nexusPlaced) << "the headquarters stands once the minute is over";
    EXPECT_TRUE(world.AreAllHQsPlaced());
    EXPECT_EQ(GameView::MatchNoticeLine(rig.driver->notice()), "");
    ASSERT_TRUE(rig.PumpUntil([&] { return rig.peer.fields["multiplayerHQPlaced"].Is<bool>(); }))
        << "the other game hears of the placed headquarters";
    EXPECT_EQ(rig.peer.fields["multiplayerHQPlaced"], PacketValue(true));
}

TEST(MatchHeadquarters, WhatTheOtherGameMayHaveMissedAtTheStartGoesAgainUntilItShowsItHeard)
{
    // A line that damages what it carries loses a message for good: the line took it as whole.
    MatchRig rig(false, true, false);
    ASSERT_TRUE(rig.PumpUntil([&] { return rig.peer.fields["multiplayerHQPlaced"].Is<bool>(); }));
    // The guest announces itself until it hears that both are in: each announcement is answered again.
    rig.peer.fields["bothPlayersLoaded"] = PacketValue {};
    rig.peer.transport->SendMethod(KorvunPacket::Target::Host, "PlayerArrive", { test::kGuestId });
    EXPECT_TRUE(rig.PumpUntil([&] { return rig.peer.fields["bothPlayersLoaded"] == PacketValue(true); }));
    // The headquarters is announced again every second while the other's clock has not run a turn.
    rig.peer.fields["multiplayerHQPlaced"] = PacketValue {};
    EXPECT_TRUE(rig.PumpUntil([&] { return rig.peer.fields["multiplayerHQPlaced"] == PacketValue(true); }));
    EXPECT_GE(rig.driver->tally().headquartersResent, 1);
    // Once its turns come, it heard: nothing more goes.
    rig.peer.transport->SendProperty(KorvunPacket::Target::Player, "opponentTurn", 1);
    ASSERT_TRUE(rig.PumpUntil([&] { return rig.driver->opponentTurn() == 1; }));
    rig.peer.fields["multiplayerHQPlaced"] = PacketValue {};
    const int32_t resent = rig.driver->tally().headquartersResent;
    for (int i = 0; i < 300; ++i)
        rig.driver->Frame(0.01f);
    rig.Settle();
    EXPECT_FALSE(rig.peer.fields["multiplayerHQPlaced"].Is<bool>());
    EXPECT_EQ(rig.driver->tally().headquartersResent, resent);
}

} // namespace
} // namespace korvun::game
