/*
 * Runs two games in one process, a host and a guest, that share a test lobby but each own a
 * socket, a transport and a message counter. The host sends bursts of 60 messages, and the same
 * thread then drives both ends until the guest's counter has caught up. Each side must know the
 * other's address and be in the lobby state before the first send.
 */
#include "game/matchrecords/lobby/SteamNetworkManager.h"
#include "platform/PeerNetworking.h"
#include "tests/game/matchrecords/lobby/TwoGameLobby.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

using korvun::game::KorvunPacket;
using korvun::game::PacketBytes;
using korvun::game::SteamNetworkManager;
using vesko::test::kGuestId;
using vesko::test::kHostId;

/// Counts the messages that reach it.
struct Counter : korvun::game::IKorvunPacketReceiver {
    Counter()
    {
        // The handler captures this, so a Counter must stay where it was built. The name has to
        // match the one given to SendMethod, or nothing is counted.
        members.Method<PacketBytes>("Payload", std::function<void(PacketBytes)>([this](PacketBytes) { ++received; }));
    }
    const korvun::game::ReceiverMembers& NetworkMembers() const override { return members; }
    korvun::game::ReceiverMembers members;
    int64_t received = 0;
};

struct Game {
    Game(vesko::test::SharedLobby& shared, uint64_t self)
        : lobby(shared, self)
        , networking(platform::PeerNetworking::Open(self, { "127.0.0.1", 0 }))
        , transport(lobby, *networking, { &counter })
    {
    }
    // Members are built in this order and destroyed in reverse: the transport is handed the other
    // three, so it comes last.
    vesko::test::TestLobby lobby;
    std::unique_ptr<platform::PeerNetworking> networking;
    Counter counter;
    SteamNetworkManager transport;
};

/// Messages a second from one game to the other through ENet on the loopback, enciphered, checked and delivered
/// by name, for packets of the given size.
void BM_TransportMessagesOnLoopback(benchmark::State& state)
{
    vesko::test::SharedLobby shared;
    Game host(shared, kHostId);
    Game guest(shared, kGuestId);
    // Both games open on port 0, which lets the system pick a free port, so the addresses can be
    // exchanged only once both exist.
    host.networking->SetPeerAddress(kGuestId, { "127.0.0.1", guest.networking->port() });
    guest.networking->SetPeerAddress(kHostId, { "127.0.0.1", host.networking->port() });
    for (Game* game : { &host, &guest }) {
        game->transport.InitializeNetworkManager();
        game->lobby.onLobbyDataUpdate.Raise(vesko::test::kLobby, game->lobby.localUserID(), true);
        game->transport.SetNetworkState(SteamNetworkManager::NetworkState::InLobby);
    }
    // The packet's total size: the payload less the name, the counts and the check value.
    const auto packetBytes = static_cast<size_t>(state.range(0));
    // A 1024-byte packet carries 997 bytes of payload. The subtraction is unsigned, so sizes must
    // be at least 27.
    const PacketBytes payload(packetBytes - 27, 0x5A);
    constexpr int64_t kBurst = 60;
    int64_t sent = 0;
    for (auto _ : state) {
        for (int64_t i = 0; i < kBurst; ++i)
            host.transport.SendMethod(KorvunPacket::Target::Player, "Payload", { payload });
        sent += kBurst;
        // Both counts run on across iterations: after the third burst the loop waits for 180, not
        // 60.
        while (guest.counter.received < sent) {
            host.transport.Update(0.0f);
            guest.networking->RunCallbacks(1);
            guest.transport.PollSteamNetwork();
        }
    }
    state.SetItemsProcessed(sent);
    state.SetBytesProcessed(sent * static_cast<int64_t>(packetBytes));
}
// Rates are taken over wall-clock time, so waiting on the socket counts too.
BENCHMARK(BM_TransportMessagesOnLoopback)->Arg(64)->Arg(1024)->UseRealTime();

} // namespace
