#pragma once

// One game of a match in the process, its transport linked over the loopback to a bare peer that stands for the
// other game: what the match sends arrives there by name, and what the peer sends changes the local region.

#include "game/app/shell/LaunchData.h"
#include "game/app/shell/LaunchNeighbours.h"
#include "game/app/tables/Launcher.h"
#include "game/matchrecords/lobby/SteamNetworkManager.h"
#include "game/multiplayer/match/play/MultiplayerMatchDriver.h"
#include "game/session/GameSystems.h"
#include "game/world/OpponentWorldInfo.h"

#include "platform/PeerNetworking.h"
#include "tests/game/matchrecords/lobby/TwoGameLobby.h"
#include "tests/game/world/FixtureWorld.h"

#include "eng/core/Clock.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace korvun::game::test {

using platform::NetAddress;
using platform::PeerNetworking;
using State = SteamNetworkManager::NetworkState;
using Target = KorvunPacket::Target;
using vesko::test::kGuestId;
using vesko::test::kHostId;
using vesko::test::kLobby;
using vesko::test::SharedLobby;
using vesko::test::TestLobby;

/// The other game as far as the test needs it: every message of the names it listens for, kept in arrival order.
struct Peer : IKorvunPacketReceiver {
    explicit Peer(SharedLobby& shared)
        : lobby(shared, kGuestId)
        , networking(PeerNetworking::Open(kGuestId, NetAddress { "127.0.0.1", 0 }))
    {
        Listen("Ping", 1);
        Listen("SendReturnPing", 0);
        Listen("ReceiveMoney", 2);
        Listen("ReceiveActiveAbility", 2);
        Listen("MinimapInitialise", 4);
        Listen("MinimapAddZone", 4);
        Listen("ConfirmAddedMinimapZones", 0);
        Listen("MinimapUpdateZoneData", 1);
        Listen("ClearMinimapTokens", 0);
        Listen("AddStabilityLinePoints", 4);
        Listen("AddRebelLinePoints", 5);
        Listen("UpdateRegionConcerns", 3);
        Listen("ReceiveAuthorityLossReasons", 1);
        Listen("InsurgentSurgeReceiveStart", 0);
        Listen("ReceiveRequest", 1);
        Listen("RequestExclusiveTech", 1);
        Listen("ReceiveEndVSStats", 6);
        Listen("BeInfected", 0);
        Listen("RecieveTechClaimResponse", 2);
        Listen("RecieveTechPurchaseNotification", 2);
        Listen("ReceiveResponse", 3);
        Listen("SyncSpeedTo", 1);
        Listen("SyncResume", 0);
        Listen("OpponentContinueCampaignVoteChanged", 1);
        Listen("ReturnWithParty", 0);
        Listen("RequestCampaignSync", 0);
        Listen("ReceiveCampaignSyncRequest", 5);
        Listen("InsurgentSurgeReceiveEnd", 0);
        Listen("ReceiveReceipt", 1);
        Listen("DebugSpawnRebelInZone", 2);
        Listen("DebugChangeRepRecieve", 1);
        Listen("ChatMessageRecieve", 3);
        Listen("ReceiveIntSoldier", 6);
        Listen("ReceiveNatSoldier", 4);
        for (const char* support : { "ReceiveAirstrike", "ReceiveDrone", "ReceiveFort" })
            Listen(support, 2);
        Listen("CoopChangeAuthRemote", 1);
        Listen("CoopChangeAuthFromPerkTech", 1);
        Listen("TechRepDiscountReset", 0);
        Listen("ReceiveGiftGeneric", 1);
        Listen("UpdateCharges", 2);
        Listen("ReceiveReturnedCave", 0);
        Listen("ReceiveReturnedBuilding", 1);
        Listen("VersusReceiveDefense", 1);
        Listen("ReceiveOpponentVersusRank", 1);
        for (const char* result : { "ForceVersusWinLose", "OpponentLost", "HostVerifyWinnerVersus" })
            Listen(result, 1);
        Listen("VersusReceiveInsurgentFunding", 2);
        Listen("ReceiveRebelMoveFinished", 2);
        Listen("ReceiveRebelMoveAllowed", 1);
        Listen("ReceivePingOnOpponentLocalZone", 1);
        for (const char* ask : { "OpponentRequestedAirstrike", "OpponentRequestedDrone", "OpponentRequestedFort" })
            Listen(ask, 1);
        for (const char* property : { "bothPlayersLoaded", "opponentTurn", "coopOpponentMoney", "opponentGameTurn",
                 "multiplayerHQPlaced", "mapName", "launcherIdent", "versusWonGame", "onlineCoopOpponentWon",
                 "coop_opponent_insurgent_surge_timer", "coop_opponent_insurgent_surge_soldier_disparity",
                 "coop_insurgent_surge_host_endturn", "rebel_max_strength_coop_base",
                 "coop_opponent_fighter_deficit_mod", "coopFinalAuthority", "opponentCheated" })
            members.Field(property, fields[property]);
        transport
            = std::make_unique<SteamNetworkManager>(lobby, *networking, std::vector<IKorvunPacketReceiver*> { this });
    }
    void Listen(const std::string& name, size_t count)
    {
        switch (count) {
        case 0:
            return ListenTo(name, std::make_index_sequence<0> {});
        case 1:
            return ListenTo(name, std::make_index_sequence<1> {});
        case 2:
            return ListenTo(name, std::make_index_sequence<2> {});
        case 3:
            return ListenTo(name, std::make_index_sequence<3> {});
        case 4:
            return ListenTo(name, std::make_index_sequence<4> {});
        case 5:
            return ListenTo(name, std::make_index_sequence<5> {});
        case 6:
            return ListenTo(name, std::make_index_sequence<6> {});
        case 7:
            return ListenTo(name, std::make_index_sequence<7> {});
        default:
            throw std::invalid_argument("no listener of that many values");
        }
    }
    template <size_t> using Value = PacketValue;
    template <size_t... I> void ListenTo(const std::string& name, std::index_sequence<I...>)
    {
        members.Method<Value<I>...>(name, std::function<void(Value<I>...)>([this, name](Value<I>... values) {
            calls[name].push_back(PacketValues { values... });
        }));
    }
    const ReceiverMembers& NetworkMembers() const override { return members; }

    TestLobby lobby;
    std::unique_ptr<PeerNetworking> networking;
    std::unique_ptr<SteamNetworkManager> transport;
    ReceiverMembers members;
    std::map<std::string, PacketValue> fields;
    std::map<std::string, std::vector<PacketValues>> calls;
};

inline std::shared_ptr<LaunchData> MatchLaunch(bool versus)
{
    MultiplayerMetadata match;
    match.versus = versus;
    auto launch = std::make_shared<LaunchData>(Launcher::FloodPlains(), nullptr, match);
    launch->lobbyID = kLobby;
    launch->difficulty = 0;
    return launch;
}

/// How a rig's game differs from the plain one.
struct MatchRigOptions {
    /// The match reads the engine's virtual clock, which the game's frames move, instead of the machine's.
    bool engineClock = false;
    /// An official level instead of the small fixture level, which a region wins within a few turns.
    std::string officialLevel;
};

/// The local game of a match (the host) with its headquarters in Echo, met by the peer, whose headquarters
/// stands too: unless told otherwise.
struct MatchRig {
    /// `beforeStart` prepares the game before the match starts (its network, for one).
    explicit MatchRig(bool versus = false, bool placeHeadquarters = true, bool otherHeadquarters = true,
        const std::function<void(FixtureWorld&)>& beforeStart = {}, const MatchRigOptions& options = {})
        : fixture(MatchLaunch(versus), 10, options.officialLevel.empty() ? "levels/Fixture2d" : options.officialLevel,
            options.officialLevel.empty() ? WorldFixtureFolder() : std::filesystem::path(VESKO_SOURCE_DIR) / "data")
        , networking(PeerNetworking::Open(kHostId, NetAddress { "127.0.0.1", 0 }))
        , lobby(shared, kHostId)
        , transport(lobby, *networking, {})
        , peer(shared)
    {
        networking->SetPeerAddress(kGuestId, { "127.0.0.1", peer.networking->port() });
        peer.networking->SetPeerAddress(kHostId, { "127.0.0.1", networking->port() });
        for (SteamNetworkManager* side : { &transport, peer.transport.get() })
            side->InitializeNetworkManager();
        lobby.onLobbyDataUpdate.Raise(kLobby, kHostId, true);
        peer.lobby.onLobbyDataUpdate.Raise(kLobby, kGuestId, true);
        transport.SetNetworkState(State::InGame);
        peer.transport->SetNetworkState(State::InGame);
        AddGameSystems(*fixture.world);
        if (beforeStart) beforeStart(fixture);
        eng::Clock& matchClock = options.engineClock ? *fixture.harness.GetBackend().GetClock() : clock;
        driver = &MultiplayerMatchDriver::Start(*fixture.world, transport, nullptr, matchClock);
        // The match restores the transport's data for the lobby; the lobby reports its members again.
        lobby.onLobbyDataUpdate.Raise(kLobby, kHostId, true);
        transport.SetNetworkState(State::InGame);
        if (placeHeadquarters) fixture.world->PlaceNexus(fixture.Zone("Echo"));
        // The peer arrives; the host answers that both are in.
        peer.transport->SendMethod(Target::Host, "PlayerArrive", { kGuestId });
        PumpUntil([&] { return driver->bothPlayersLoaded() && peer.fields["bothPlayersLoaded"].Is<bool>(); });
        if (!otherHeadquarters) return;
        peer.transport->SendImmediateProperty(Target::Player, "multiplayerHQPlaced", true);
        PumpUntil([&] { return driver->opponentWorldInfo()->multiplayerHQPlaced; });
    }
    /// Both sides' network, and the driver's frame, until the condition holds (three seconds at most).
    template <class F> bool PumpUntil(F done)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (std::chrono::steady_clock::now() < until) {
            transport.Update(0.01f);
            peer.transport->Update(0.01f);
            driver->Frame(0.01f);
            if (done()) return true;
            networking->RunCallbacks(2);
        }
        return done();
    }
    /// The game's frames, with both sides' network between them; the peer keeps its session open.
    void Frames(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            if (i % 10 == 0) peer.transport->SendImmediateEmpty(Target::Player);
            fixture.harness.Step(1);
            transport.Update(0.01f);
            peer.transport->Update(0.01f);
            networking->RunCallbacks(1);
        }
    }
    void FromPeer(const std::string& name, PacketValues values)
    {
        peer.transport->SendImmediateMethod(Target::Player, name, std::move(values));
        Settle();
    }
    /// Both sides' network for a moment: what was sent on the loopback has arrived.
    void Settle()
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        while (std::chrono::steady_clock::now() < until) {
            peer.transport->Update(0.01f);
            transport.Update(0.01f);
            networking->RunCallbacks(1);
        }
    }
    WorldSimulation& Region() { return fixture.Region(); }
    const OpponentWorldInfo& Seen() { return *driver->opponentWorldInfo(); }

    FixtureWorld fixture;
    SharedLobby shared;
    std::unique_ptr<PeerNetworking> networking;
    TestLobby lobby;
    SteamNetworkManager transport;
    Peer peer;
    eng::SystemClock clock;
    MultiplayerMatchDriver* driver = nullptr;
};

} // namespace korvun::game::test
