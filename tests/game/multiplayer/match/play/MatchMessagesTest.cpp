// The match's messages, each by the name it travels under, between the local game and a bare peer.

#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/shell/VersusDifficultyTier.h"
#include "game/campaign/ScoreCard.h"
#include "game/matchrecords/lobby/MultiplayerDebugValues.h"
#include "game/matchrecords/lobby/SteamNetworkManager.h"
#include "game/missions/MissionController.h"
#include "game/multiplayer/match/play/MultiplayerDebugTools.h"
#include "game/multiplayer/match/play/MultiplayerInteractor.h"
#include "game/multiplayer/match/play/MultiplayerMatchDriver.h"
#include "game/multiplayer/match/play/MultiplayerPacketReceiptManager.h"
#include "game/multiplayer/match/play/OpponentRegionRecord.h"
#include "game/session/GameSystems.h"
#include "game/tokens/GiftToken.h"
#include "game/world/OpponentWorldInfo.h"

#include "platform/PeerNetworking.h"
#include "tests/game/matchrecords/lobby/TwoGameLobby.h"
#include "tests/game/multiplayer/match/play/MatchRig.h"

#include "eng/core/Clock.h"
#include "eng/core/Entity.h"
#include "eng/ui/Label.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace korvun::game {
namespace {

using test::MatchRig;
using Target = KorvunPacket::Target;

// Table-driven: each row sends one message from the peer into a match of its own and then asks the
// row's effect whether the local state is as expected. Rows with wrong values expect the message
// to be received and counted as ignored, or to leave the named state alone.
TEST(MatchMessages, EachMessageTheOtherGameSendsIsReceivedByNameAndChangesOnlyWhatItsReceiverChanges)
{
    struct Case {
        const char* name;
        PacketValues values;
        // Runs once the message is in. It reads the rig and returns true when the expected state
        // holds, so a row for a refused message has to test for the refusal itself.
        std::function<bool(MatchRig&)> effect;
    };
    const int32_t charlie = 2; // the fixture's zones are indexed in their order
    // A name may have several rows, one per kind of value. UpdateCharges, for instance, leaves the
    // pool at 2 when sent 2, but at 6 when sent 20.
    const Case cases[] = {
        { "opponentTurn", {}, [](MatchRig&) { return true; } },
        { "OpponentLosingConnection", {}, [](MatchRig& r) { return r.driver->connectionWindowOpen(); } },
        { "OtherPlayerDetectedModifiedPacket", {},
            [](MatchRig& r) { return r.Seen().opponentCheated && r.transport.hasDetectedModifiedPacket(); } },
        { "SendReturnPing", {}, [](MatchRig& r) { return r.peer.calls["Ping"].size() == 1; } },
        { "UpdateCharges", { 1, 2 }, [](MatchRig& r) { return r.Region().airstrikeChargePool == 2; } },
        { "UpdateCharges", { 1, 20 }, [](MatchRig& r) { return r.Region().airstrikeChargePool == 6; } },
        { "ReceiveCoopRebel", { 0.6f }, [](MatchRig& r) { return r.Region().coop_rebel_auth_mod == 0.6f; } },
        { "ReceiveCoopRep", { 0.6f }, [](MatchRig& r) { return r.Region().coop_no_progress_auth_mod == 0.6f; } },
        { "ReceiveCoopTrain", { 0.6f }, [](MatchRig& r) { return r.Region().coop_train_time_mod == 0.6f; } },
        { "CoopChangeAuthRemote", { 3.0f }, [](MatchRig& r) { return r.Region().auth_change_other == 3.0f; } },
        { "ReceiveMoney", { 10.0f, false },
            [](MatchRig& r) {
                // The first gift box in Echo decides the row. The amount travels as the float 10.0
                // and is held in the box as the count 10.
                for (Token* token : r.fixture.Zone("Echo").tokens)
                    if (auto* box = dynamic_cast<GiftToken*>(token))
                        return box->giftType == GiftCard::Type::Money && box->count == 10 && !box->isReturn;
                return false;
            } },
        { "ReceiveActiveAbility", { static_cast<int32_t>(GiftCard::Type::RebelAttackMission), charlie },
            [](MatchRig& r) { return r.driver->interactor()->received().abilities == 1; } },
        // A zone index that matches no zone, and a kind that is none, change nothing.
        { "ReceiveActiveAbility", { static_cast<int32_t>(GiftCard::Type::RebelAttackMission), 999 },
            [](MatchRig& r) {
                // Both counters are needed: the first shows that the ability was not taken, the
                // second that the message did arrive and was turned away.
                return r.driver->interactor()->received().abilities == 0
                    && r.driver->interactor()->received().ignored == 1;
            } },
        { "ReceiveActiveAbility", { 99, charlie },
            [](MatchRig& r) { return r.driver->interactor()->received().ignored == 1; } },
        { "ReceiveZoneNotification", { 999, std::string("Cave!"), std::string("icon"), 1.0f, 0.0f, 0.0f, 1.0f },
            [](MatchRig& r) { return r.driver->interactor()->received().ignored == 1; } },
        { "ReceiveReceipt", { 7 },
            [](MatchRig& r) {
                // MinimapInitialise is receipt number 0, so a receipt numbered 7 must not mark it
                // as received.
                return !r.driver->receiptManager().HasReceivedReceipt(ReceiptName::MinimapInitialise);
            } },
        // The developers' commands, in a match both games play with the developer tools: insurgents join the zone of
        // that ident, and the authority change moves.
        { "DebugSpawnRebelInZone", { std::string("Charlie"), 2 },
            [](MatchRig& r) {
                // The region's own count may add to the two insurgents sent, so the strength is
                // compared with at least 2 and not for equality.
                const ZoneSimulate& zone = r.fixture.Zone("Charlie").local();
                return zone.rebel_visual_spawn_activity && zone.r2rr >= 2.0f;
            } },
        { "DebugChangeRepRecieve", { -5 }, [](MatchRig& r) { return r.Region().auth_change_other == -5.0f; } },
        { "ForceGameEndRemote", { false },
            [](MatchRig& r) {
                // The score card is absent until the game ends, so the pointer is tested before
                // the result is read through it.
                return r.fixture.world->playerScoreCard != nullptr && !r.fixture.world->playerScoreCard->gameWin;
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new rig for each row, since the effects compare exact counts such as one Ping or one
        // ignored message, which an earlier row would have raised.
        MatchRig rig;
        ASSERT_TRUE(rig.driver->bothPlayersLoaded());
        // The turn is a property and not a method call, so it is sent with SendProperty and
        // awaited by pumping. The row's values and effect are not used. The name is made a string
        // because comparing two char pointers would compare addresses.
        if (std::string(c.name) == "opponentTurn") {
            rig.peer.transport->SendProperty(Target::Player, "opponentTurn", 7);
            EXPECT_TRUE(rig.PumpUntil([&] { return rig.driver->opponentTurn() == 7; }));
            continue;
        }
        // The commands need the consent of both sides: the local driver allows them and the peer
        // announces its own. ForceGameEndRemote does not begin with Debug, so its row runs without
        // either.
        if (std::string(c.name).starts_with("Debug")) {
            rig.driver->AllowDebugCommands();
            rig.FromPeer("DebugCommandsOn", {});
        }
        rig.FromPeer(c.name, c.values);
        // Nothing is pumped between the two calls, so this relies on FromPeer having delivered the
        // message by the time it returns.
        EXPECT_TRUE(c.effect(rig));
        // Without this, a row that expects nothing to change would also pass for a misspelt name
        // that reached no receiver.
        EXPECT_EQ(rig.transport.dropped().unaddressed, 0);
    }
}

TEST(MatchMessages, AnAmountThatIsNoNumberOrACountPastWhatARegionHoldsChangesNothing)
{
    // NaN compares false with every number, so a check that only rejects values below one bound or
    // above another would let it through.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const int32_t most = std::numeric_limits<int32_t>::max();
    struct Case {
        const char* name;
        PacketValues values;
    };
    // The amounts 5.0e6 and 2.0e9 both still fit an int32_t, whose largest value is 2147483647, so
    // they must be refused by a limit on the amount and not by a failed conversion.
    const Case cases[] = {
        { "ReceiveMoney", { nan, false } },
        { "ReceiveMoney", { 5.0e6f, false } },
        { "ReceiveMoney", { 2.0e9f, false } },
        { "ReceiveMoney", { -20.0f, false } },
        { "CoopChangeAuthRemote", { inf } },
        { "CoopChangeAuthFromPerkTech", { -inf } },
        { "ReceiveCoopTrain", { nan } },
        { "ReceiveNatSoldier", { 0, 1000000, 0.0f, false } },
        { "ReceiveIntSoldier", { 1, most, -1, 0, 0, false } },
        { "ReceiveExpert", { -3 } },
        { "ReceiveAirstrike", { most, false } },
        { "ReceiveRebelInZone", { 2, most } },
        { "ReceiveRebelInZone", { 2, -5 } },
    };
    // Counts the gift boxes in Echo, the zone where an accepted money gift appears. The cast gives
    // null for other tokens, and the comparison adds 0 or 1.
    const auto boxes = [](MatchRig& r) {
        size_t count = 0;
        for (Token* token : r.fixture.Zone("Echo").tokens)
            count += dynamic_cast<GiftToken*>(token) != nullptr;
        return count;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MatchRig rig;
        // Kept from before the message, so that the test does not depend on the modifier's
        // starting value.
        const float train = rig.Region().coop_train_time_mod;
        rig.FromPeer(c.name, c.values);
        // The same checks follow every row, whichever message it sent, so a value that ends up in
        // another message's field is noticed too. A stored NaN also fails them, as it equals
        // nothing.
        EXPECT_EQ(boxes(rig), 0u) << "no gift arrives";
        EXPECT_EQ(rig.driver->interactor()->received().giftedMoney, 0.0f);
        EXPECT_EQ(rig.Region().auth_change_other, 0.0f);
        EXPECT_EQ(rig.Region().auth_change_perk_tech_purchases, 0.0f);
        EXPECT_EQ(rig.Region().coop_train_time_mod, train);
        // Zone 2 is the one the ReceiveRebelInZone rows address.
        EXPECT_EQ(rig.fixture.world->zones[2]->local().r2rr, 0.0f) << "no insurgents join";
    }
}

TEST(MatchMessages, AZoneNoticeShowsOnlyOnAZoneThePlayerSeesAndWaitsForTheClockToRun)
{
    MatchRig rig;
    rig.fixture.Zone("Charlie").local().full_intel = true;
    rig.fixture.Zone("Delta").local().full_intel = false;
    // Held as the match holds its clock for the other game (its speed is locked above the players' pause).
    rig.fixture.Clock().SetSpeedIntervalPastLock(Simulator::GameSpeed::Pause);
    // Both zones get the same notice and differ only in full_intel, so that alone can explain why
    // one is shown and the other is not.
    for (const char* zone : { "Charlie", "Delta" })
        rig.FromPeer("ReceiveZoneNotification",
            { rig.fixture.Zone(zone).index, std::string("Cave!"), std::string("icons/cave"), 0.627f, 0.322f, 0.176f,
                1.0f });
    MultiplayerInteractor& interactor = *rig.driver->interactor();
    // Called by hand, as no frames are run in this test.
    interactor.ProcessWorldMapNotifications();
    EXPECT_TRUE(interactor.worldMapNotificationHelper.shown().empty()); // paused: the notice waits
    rig.fixture.Clock().SetSpeedInterval(Simulator::GameSpeed::Play);
    // Nothing is sent again in between, so what appears now was kept through the paused call and
    // not dropped by it.
    interactor.ProcessWorldMapNotifications();
    ASSERT_EQ(interactor.worldMapNotificationHelper.shown().size(), 1u);
    EXPECT_EQ(interactor.worldMapNotificationHelper.shown()[0].targetZone, &rig.fixture.Zone("Charlie"));
    EXPECT_EQ(interactor.worldMapNotificationHelper.shown()[0].text, "Cave!");
}

TEST(MatchMessages, TheMatchSendsItsRegionEachQuarterAndItsGiftsAndAbilitiesByName)
{
    MatchRig rig;
    // The opening data: the minimap's set-up and every zone's outline, answered by the peer's receipts.
    EXPECT_TRUE(rig.PumpUntil([&] { return !rig.peer.calls["ConfirmAddedMinimapZones"].empty(); }));
    // Only the closing confirmation was awaited. The counts hold because the messages sent before
    // it have arrived by then.
    EXPECT_EQ(rig.peer.calls["MinimapAddZone"].size(), rig.fixture.world->zones.size());
    EXPECT_EQ(rig.peer.calls["MinimapInitialise"].size(), 1u);
    rig.Region().dollar_currency = 42.0f;
    // Called directly, so the update goes out at once with the 42 just set, without waiting for
    // the clock to reach a quarter.
    rig.driver->PerformQuarterUpdate(rig.Region(), *rig.fixture.world);
    EXPECT_TRUE(rig.PumpUntil([&] { return !rig.peer.calls["ClearMinimapTokens"].empty(); }));
    EXPECT_EQ(rig.peer.calls["MinimapUpdateZoneData"].size(), rig.fixture.world->zones.size());
    EXPECT_EQ(rig.peer.fields["coopOpponentMoney"], PacketValue(42.0f));
    EXPECT_TRUE(rig.peer.fields["opponentTurn"].Is<int32_t>());
    // A gift of money leaves the funds and arrives as "ReceiveMoney".
    rig.driver->interactor()->SendMoney(10.0f);
    // The funds fall as the gift is sent, before anything is pumped: 42 - 10 = 32.
    EXPECT_EQ(rig.Region().dollar_currency, 32.0f);
    rig.driver->interactor()->SendActiveAbility(GiftCard::Type::Ping, 4);
    // The ability was sent after the money, so waiting for it covers both.
    EXPECT_TRUE(rig.PumpUntil([&] { return !rig.peer.calls["ReceiveActiveAbility"].empty(); }));
    ASSERT_EQ(rig.peer.calls["ReceiveMoney"].size(), 1u);
    EXPECT_EQ(rig.peer.calls["ReceiveMoney"][0], (PacketValues { 10.0f, false }));
    // The kind travels as its number, 7 for Ping, followed by the zone index.
    EXPECT_EQ(rig.peer.calls["ReceiveActiveAbility"][0], (PacketValues { 7, 4 }));
    EXPECT_EQ(rig.peer.calls["AddStabilityLinePoints"].size(), 2u); // with the opening data's summary
}

TEST(MatchMessages, TheDebugCommandsGoToTheOtherGameAndLeaveTheSendersOwn)
{
    MatchRig rig;
    // Taken before the commands, to be compared once the peer has received them.
    const float authority = rig.Region().auth_change_other;
    const float insurgents = rig.fixture.Zone("Charlie").local().r2rr;
    rig.driver->debugTools()->SpawnRebelsInAllZones(2);
    rig.driver->debugTools()->DebugChangeRep(-5);
    const size_t zones = rig.fixture.world->zones.size();
    EXPECT_TRUE(rig.PumpUntil([&] {
        return rig.peer.calls["DebugSpawnRebelInZone"].size() == zones
            && !rig.peer.calls["DebugChangeRepRecieve"].empty();
    }));
    // The wait above does not end the test when it fails, so the size is asserted before an
    // element is read.
    ASSERT_EQ(rig.peer.calls["DebugSpawnRebelInZone"].size(), zones) << "one message per zone";
    // This command names its zone by ident, where ReceiveRebelInZone and ReceiveActiveAbility use
    // the index.
    EXPECT_EQ(rig.peer.calls["DebugSpawnRebelInZone"][2], (PacketValues { rig.fixture.world->zones[2]->ident(), 2 }));
    EXPECT_EQ(rig.peer.calls["DebugChangeRepRecieve"][0], (PacketValues { -5 }));
    EXPECT_EQ(rig.Region().auth_change_other, authority) << "the sender's own game is unchanged";
    EXPECT_EQ(rig.fixture.Zone("Charlie").local().r2rr, insurgents);
}

TEST(MatchMessages, TheDebugOverlayShowsTheMatchsValuesAndTheCompetitiveTiersHandicap)
{
    MatchRig rig(true);
    // The handicap the lobby launched the match with: Casual, tier E.
    LaunchData& launch = *rig.fixture.world->launchdata;
    launch.multiplayerMetadata->difficultyTier = VersusDifficultyTier::CreateDifficultyTier(0, 0);
    // 0.125 is exact in binary and so a true tie at two decimals. The overlay is expected to round
    // it up to 0.13, where rounding to even would give 0.12.
    rig.Region().temp_negotiation_mod = 0.125f;
    MultiplayerDebugValues& overlay = MultiplayerDebugValues::Build(rig.fixture.world->GetEntity().GetTransform());
    rig.driver->debugTools()->SetupDebugValues(overlay);
    // Refreshes the overlay and copies its rows as header and value text, so an earlier result
    // stays as it was when the overlay changes.
    const auto shown = [&] {
        overlay.UpdateValues();
        std::vector<std::pair<std::string, std::string>> rows;
        for (const auto& row : overlay.rows)
            rows.emplace_back(row->header->Text(), row->valueText->Text());
        return rows;
    };
    using Rows = std::vector<std::pair<std::string, std::string>>;
    // Read from the driver, because the test does not set the other game's turn itself.
    const std::string turn = std::to_string(rig.driver->opponentTurn());
    // The comparison also fixes the order of the rows, which the indices further down rely on.
    EXPECT_EQ(shown(),
        (Rows { { "Local temp_neg_mod", "0.13" }, { "Op temp_neg_mod", "0.00" }, { "Op turn", turn }, { "Diff", "0" },
            { "Diff Tier", "0" }, { "starting_auth_mod", "4.00" }, { "invasion_shock_mod", "4.00" },
            { "starting_rebel_mod", "0.00" } }));
    // The rows read the launch again: a Normal game at the same tier shows Normal's handicap.
    launch.difficulty = 1;
    // The tier object is replaced and SetupDebugValues is not called again, so a row that held on
    // to the first tier would still show 4.00.
    launch.multiplayerMetadata->difficultyTier = VersusDifficultyTier::CreateDifficultyTier(1, 0);
    const Rows normal = shown();
    EXPECT_EQ(normal[3].second, "1");
    EXPECT_EQ(normal[5].second, "7.00");
    EXPECT_EQ(normal[6].second, "7.00");
    EXPECT_EQ(normal[7].second, "-0.40");
}

} // namespace
} // namespace korvun::game
