#pragma once

// The other game of a match in the same process: a real match driver on a world, its transport linked over the
// loopback to the receiving side of the local game, whose record of the other region is what the local
// screens show. Only the loopback address and ports of the system's choosing are used.

#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"
#include "game/matchrecords/lobby/SteamNetworkManager.h"
#include "game/multiplayer/match/play/MultiplayerMatchDriver.h"
#include "game/multiplayer/match/play/OpponentRegionRecord.h"
#include "game/session/GameSystems.h"
#include "game/world/WorldController.h"

#include "platform/PeerNetworking.h"
#include "tests/game/matchrecords/lobby/TwoGameLobby.h"

#include "eng/core/Clock.h"

#include <chrono>
#include <memory>
#include <vector>

namespace korvun::game::test {

/// The launch of a match on the fixture map, under the rules of an official map.
inline std::shared_ptr<LaunchData> MatchOnFixtureMap(bool versus, const Launcher& map = Launcher::FloodPlains())
{
    MultiplayerMetadata match;
    match.versus = versus;
    auto launch = std::make_shared<LaunchData>(map, nullptr, match);
    launch->lobbyID = vesko::test::kLobby;
    launch->difficulty = 0;
    return launch;
}

/// The local game's receiving side: what the other game sends about its region lands in the record.
struct ReceivingSide final : IKorvunPacketReceiver {
    explicit ReceivingSide(vesko::test::SharedLobby& shared)
        : lobby(shared, vesko::test::kGuestId)
        , networking(platform::PeerNetworking::Open(vesko::test::kGuestId, platform::NetAddress { "127.0.0.1", 0 }))
        , region([this](ReceiptName receipt) { transport->SendReceipt(KorvunPacket::Target::Player, receipt); })
    {
        transport
            = std::make_unique<SteamNetworkManager>(lobby, *networking, std::vector<IKorvunPacketReceiver*> { this });
    }
    const ReceiverMembers& NetworkMembers() const override { return members; }
    std::vector<IKorvunSubPacketReceiver*> NonMonoReceivers() override { return { &region }; }

    vesko::test::TestLobby lobby;
    std::unique_ptr<platform::PeerNetworking> networking;
    std::unique_ptr<SteamNetworkManager> transport;
    ReceiverMembers members;
    OpponentRegionRecord region;
};

/// The other game: the world's match driver, met by the receiving side, its opening data received.
struct OtherGameOverLoopback {
    explicit OtherGameOverLoopback(WorldController& world)
        : networking(platform::PeerNetworking::Open(vesko::test::kHostId, platform::NetAddress { "127.0.0.1", 0 }))
        , lobby(shared, vesko::test::kHostId)
        , transport(lobby, *networking, {})
        , receiving(shared)
    {
        using LinkState = SteamNetworkManager::NetworkState;
        networking->SetPeerAddress(vesko::test::kGuestId, { "127.0.0.1", receiving.networking->port() });
        receiving.networking->SetPeerAddress(vesko::test::kHostId, { "127.0.0.1", networking->port() });
        for (SteamNetworkManager* side : { &transport, receiving.transport.get() })
            side->InitializeNetworkManager();
        lobby.onLobbyDataUpdate.Raise(vesko::test::kLobby, vesko::test::kHostId, true);
        receiving.lobby.onLobbyDataUpdate.Raise(vesko::test::kLobby, vesko::test::kGuestId, true);
        transport.SetNetworkState(LinkState::InGame);
        receiving.transport->SetNetworkState(LinkState::InGame);
        AddGameSystems(world);
        driver = &MultiplayerMatchDriver::Start(world, transport, nullptr, clock);
        lobby.onLobbyDataUpdate.Raise(vesko::test::kLobby, vesko::test::kHostId, true);
        transport.SetNetworkState(LinkState::InGame);
        receiving.transport->SendMethod(KorvunPacket::Target::Host, "PlayerArrive", { vesko::test::kGuestId });
        PumpUntil([&] { return driver->bothPlayersLoaded() && receiving.region.zonesConfirmed; });
    }
    /// Both sides' network and the driver's frame until the condition holds (three seconds at most).
    template <class F> bool PumpUntil(F done, std::chrono::milliseconds limit = std::chrono::seconds(3))
    {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            transport.Update(0.01f);
            receiving.transport->Update(0.01f);
            driver->Frame(0.01f);
            if (done()) return true;
            networking->RunCallbacks(2);
        }
        return done();
    }
    /// One quarter update of the other region, received whole with every one sent before it (each ends its
    /// batch of zone records).
    bool Quarter(WorldSimulation& global, WorldController& world)
    {
        driver->PerformQuarterUpdate(global, world);
        return PumpUntil([&] { return receiving.region.zoneBatches == driver->tally().quarterUpdates; });
    }

    vesko::test::SharedLobby shared;
    std::unique_ptr<platform::PeerNetworking> networking;
    vesko::test::TestLobby lobby;
    SteamNetworkManager transport;
    ReceivingSide receiving;
    eng::SystemClock clock;
    MultiplayerMatchDriver* driver = nullptr;
};

} // namespace korvun::game::test
