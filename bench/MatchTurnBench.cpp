// A game turn of a two-player match on FloodPlains next to a single-player turn: the four quarters of the region
// alone; the same with the match driver's quarter updates (sending the region's summary, its 25 zone records and
// units, dots and support lines through the transport); and the other game's side of one quarter update (receiving,
// decoding and applying every message into its summary of the region). The peer-to-peer link runs over the
// loopback.
#include "bench/FloodPlainsWorld.h"

#include "game/matchrecords/lobby/SteamNetworkManager.h"
#include "game/multiplayer/match/play/MultiplayerMatchDriver.h"
#include "game/multiplayer/match/play/OpponentRegionRecord.h"
#include "game/multiplayer/match/play/OpponentWorldReceiver.h"
#include "game/session/GameSystems.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"

#include "platform/PeerNetworking.h"
#include "tests/game/matchrecords/lobby/TwoGameLobby.h"

#include "eng/core/Clock.h"
#include "eng/test/Harness.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using korvun::game::Simulator;
using korvun::game::SteamNetworkManager;
using platform::PeerNetworking;
using State = SteamNetworkManager::NetworkState;

/// The other game as the benchmark needs it: a transport whose receivers keep the region it is sent.
struct OtherGame : korvun::game::IKorvunPacketReceiver {
    explicit OtherGame(vesko::test::SharedLobby& shared)
        : lobby(shared, vesko::test::kGuestId)
        , networking(PeerNetworking::Open(vesko::test::kGuestId, { "127.0.0.1", 0 }))
        , region([](korvun::game::ReceiptName) {})
        , summary(info)
        , transport(lobby, *networking, { this })
    {
    }
    const korvun::game::ReceiverMembers& NetworkMembers() const override { return none; }
    std::vector<korvun::game::IKorvunSubPacketReceiver*> NonMonoReceivers() override { return { &summary, &region }; }

    vesko::test::TestLobby lobby;
    std::unique_ptr<PeerNetworking> networking;
    korvun::game::OpponentWorldInfo info;
    korvun::game::OpponentRegionRecord region;
    korvun::game::OpponentWorldReceiver summary;
    korvun::game::ReceiverMembers none;
    SteamNetworkManager transport;
};

/// FloodPlains with its headquarters placed, as a single-player game or as the host of a match.
struct Turns {
    explicit Turns(bool match)
        : networking(PeerNetworking::Open(vesko::test::kHostId, { "127.0.0.1", 0 }))
        , lobby(shared, vesko::test::kHostId)
        , transport(lobby, *networking, {})
        , other(shared)
    {
        world = vesko_bench::LoadFloodPlainsWorld(harness);
        if (world == nullptr) return;
        korvun::game::AddGameSystems(*world);
        if (match) {
            world->launchdata->lobbyID = vesko::test::kLobby;
            world->launchdata->multiplayerMetadata = korvun::game::MultiplayerMetadata {};
            networking->SetPeerAddress(vesko::test::kGuestId, { "127.0.0.1", other.networking->port() });
            other.networking->SetPeerAddress(vesko::test::kHostId, { "127.0.0.1", networking->port() });
            transport.InitializeNetworkManager();
            other.transport.InitializeNetworkManager();
            driver = &korvun::game::MultiplayerMatchDriver::Start(*world, transport, nullptr, clock);
            lobby.onLobbyDataUpdate.Raise(vesko::test::kLobby, vesko::test::kHostId, true);
            other.lobby.onLobbyDataUpdate.Raise(vesko::test::kLobby, vesko::test::kGuestId, true);
            transport.SetNetworkState(State::InGame);
            other.transport.SetNetworkState(State::InGame);
            other.transport.SendMethod(
                korvun::game::KorvunPacket::Target::Host, "PlayerArrive", { vesko::test::kGuestId });
            for (int frame = 0; frame < 500 && !driver->bothPlayersLoaded(); ++frame)
                Exchange();
        }
        world->PlaceNexus(*world->FindZone(world->launchdata->meta->nexus));
    }
    ~Turns() { Simulator::SetGameturn(0); }
    /// One frame of both games' network.
    void Exchange()
    {
        transport.Update(0.01f);
        networking->RunCallbacks(0);
        other.transport.Update(0.01f);
    }
    void Turn()
    {
        Simulator::SetGameturn(++turn);
        for (auto& quarter : world->simulator->quarters)
            quarter.Simulate(*world->simulation, *world);
    }

    eng::test::Harness harness;
    vesko::test::SharedLobby shared;
    std::unique_ptr<PeerNetworking> networking;
    vesko::test::TestLobby lobby;
    SteamNetworkManager transport;
    OtherGame other;
    eng::SystemClock clock;
    korvun::game::WorldController* world = nullptr;
    korvun::game::MultiplayerMatchDriver* driver = nullptr;
    int32_t turn = 0;
};

void Rates(benchmark::State& state)
{
    state.counters["turns_per_second"]
        = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_SinglePlayerTurnFloodPlains(benchmark::State& state)
{
    Turns game(false);
    if (game.world == nullptr) return state.SkipWithError("FloodPlains built no world");
    for (auto _ : state)
        game.Turn();
    Rates(state);
}

void BM_MatchTurnSendingFloodPlains(benchmark::State& state)
{
    Turns game(true);
    if (game.driver == nullptr || !game.driver->bothPlayersLoaded())
        return state.SkipWithError("the games did not meet");
    for (auto _ : state) {
        game.Turn();
        game.transport.Update(0.01f);
        game.networking->RunCallbacks(0);
        state.PauseTiming();
        // The other game keeps up and reports its turn, so the driver never pauses for it.
        for (int frame = 0; frame < 50 && game.other.transport.packetManager().receiveCount() >= 0; ++frame) {
            game.other.transport.Update(0.01f);
            if (game.other.transport.packetManager().receiveCount() == 0 && frame > 2) break;
        }
        game.other.transport.SendProperty(korvun::game::KorvunPacket::Target::Player, "opponentTurn", game.turn);
        state.ResumeTiming();
    }
    Rates(state);
}

void BM_MatchTurnReceivingFloodPlains(benchmark::State& state)
{
    Turns game(true);
    if (game.driver == nullptr || !game.driver->bothPlayersLoaded())
        return state.SkipWithError("the games did not meet");
    int64_t batches = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game.Turn();
        game.transport.Update(0.01f);
        game.networking->RunCallbacks(0);
        game.other.transport.SendProperty(korvun::game::KorvunPacket::Target::Player, "opponentTurn", game.turn);
        state.ResumeTiming();
        const int32_t before = game.other.region.zoneBatches;
        for (int frame = 0; frame < 50 && game.other.region.zoneBatches == before; ++frame)
            game.other.transport.Update(0.01f);
        batches += game.other.region.zoneBatches - before;
    }
    state.counters["batches_per_turn"] = static_cast<double>(batches) / static_cast<double>(state.iterations());
    Rates(state);
}

} // namespace

BENCHMARK(BM_SinglePlayerTurnFloodPlains)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MatchTurnSendingFloodPlains)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MatchTurnReceivingFloodPlains)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
