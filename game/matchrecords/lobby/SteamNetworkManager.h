#pragma once

#include "game/matchrecords/lobby/DroppedPacketWarning.h"
#include "game/matchrecords/lobby/KorvunPacket.h"
#include "game/matchrecords/lobby/KorvunPacketManager.h"
#include "game/matchrecords/lobby/LobbyEvent.h"
#include "game/matchrecords/lobby/MessageDispatch.h"
#include "game/matchrecords/lobby/SteamNetworkEncryptor.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class PeerNetworking;
enum class P2PSend;
} // namespace platform

namespace korvun::game {

class ITransportLobby;

/// A failed send or session, logged through Log.Exception; never thrown.
class KorvunNetworkException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One connected player of the lobby.
struct SteamPlayerData {
    std::string playerDisplayName;
    uint64_t steamID = 0;
    float ping = 0.0f;
};

/// The peer-to-peer transport of the current two-player lobby: the connected players (the host first), the
/// network state, the lobby's cipher and the registered receivers. It sends packets to a target, reads every
/// waiting packet, deciphers and checks it, reports a modified packet once, and delivers queued packets in
/// bounded batches to the receiver member of the same name. Without a lobby and a store it has not joined.
class SteamNetworkManager {
public:
    using Player = SteamPlayerData;
    enum class NetworkState : int32_t {
        Disconnected = 0,
        InLobby = 1,
        InGame = 2,
        CreatingLobby = 3,
        CreatingFailed = 4,
        SearchingForLobby = 5,
        JoiningLobby = 6,
        JoinFailed = 7,
        WaitingForReconnect = 8,
        WaitingForPlayers = 9,
        WaitingForPlayersTimeout = 10,
    };
    /// Packets that were not delivered, by cause; the first of each cause is logged, the rest counted in the log
    /// at most once a while.
    struct DropCounters {
        int64_t undecipherable = 0;
        int64_t malformed = 0; ///< Could not be decoded: too long, truncated, impossible counts.
        int64_t modified = 0; ///< The check value failed.
        int64_t unaddressed = 0; ///< Named no receiver, or no receiver took it.
        int64_t strangers = 0; ///< From someone who is not a player of the lobby.
        int64_t empty = 0; ///< No bytes at all.
        int64_t overflow = 0; ///< Arrived while the receive queue was full.
    };

    /// A transport that never joins (the in-game screens' stand-ins).
    SteamNetworkManager();
    SteamNetworkManager(ITransportLobby& lobbyManager, platform::PeerNetworking& networking,
        std::vector<IKorvunPacketReceiver*> receivers, KorvunPacketManager packetManager = KorvunPacketManager());
    virtual ~SteamNetworkManager();
    SteamNetworkManager(const SteamNetworkManager&) = delete;
    SteamNetworkManager& operator=(const SteamNetworkManager&) = delete;

    void InitializeNetworkManager();
    void PopulateInGameNetworkData(uint64_t lobbyID);
    void ResetAndWipeNetwork(bool reinitialize);
    void CloseP2PSessions();

    void SendMethod(KorvunPacket::Target target, const std::string& method, PacketValues parameters);
    void SendImmediateMethod(KorvunPacket::Target target, const std::string& method, PacketValues parameters);
    void SendProperty(KorvunPacket::Target target, const std::string& variableName, PacketValue variableValue);
    void SendImmediateProperty(KorvunPacket::Target target, const std::string& variableName, PacketValue variableValue);
    void SendEmpty(KorvunPacket::Target target);
    void SendImmediateEmpty(KorvunPacket::Target target);
    void SendReceipt(KorvunPacket::Target target, ReceiptName receipt);

    /// The receive loop: true when a packet read in this call came from someone else.
    bool PollSteamNetwork();
    /// The per-frame driver: services the store's sockets, runs the receive loop while initialised, keeps the
    /// time since the other player was last heard and the received-byte samples.
    void Update(float deltaSeconds);

    /// A receiver that joins after the transport was made (the match driver of a loaded level), searched after
    /// those before it; removing it forgets every resolved name.
    void AddReceiver(IKorvunPacketReceiver& receiver);
    void RemoveReceiver(IKorvunPacketReceiver& receiver);

    bool HandleMethodPacket(const KorvunPacket& packet) { return m_dispatch.HandleMethodPacket(packet); }
    bool HandlePropertyPacket(const KorvunPacket& packet) { return m_dispatch.HandlePropertyPacket(packet); }

    virtual bool initialized() const { return m_initialized; }
    std::optional<SteamPlayerData> GetLocalPlayer() const;
    virtual std::optional<SteamPlayerData> GetOtherPlayer() const;
    bool IsUserConnected(uint64_t id) const;
    bool isHosting() const;
    bool isTransitionState() const { return false; }
    const std::vector<SteamPlayerData>& connectedPlayers() const { return m_connectedPlayers; }
    /// The lobby this transport serves; none for a transport that never joins.
    const ITransportLobby* lobbyManager() const { return m_lobbyManager; }
    ITransportLobby* lobbyManager() { return m_lobbyManager; }
    /// The match's measured round trip to a player, kept in that player's entry.
    void SetPlayerPing(size_t entry, float milliseconds)
    {
        if (entry < m_connectedPlayers.size()) m_connectedPlayers[entry].ping = milliseconds;
    }
    int32_t channel() const { return m_channel; }
    float messageLastReceivedTime() const { return m_messageLastReceivedTime; }
    const std::deque<float>& bytesReceived() const { return m_bytesReceived; }
    bool hasDetectedModifiedPacket() const { return m_hasDetectedModifiedPacket; }
    void SetDetectedModifiedPacket() { m_hasDetectedModifiedPacket = true; }
    NetworkState networkState() const { return m_networkState; }
    void SetNetworkState(NetworkState state) { m_networkState = state; }
    const SteamNetworkEncryptor& encryptor() const { return m_encryptor; }
    const DropCounters& dropped() const { return m_dropped; }
    KorvunPacketManager& packetManager() { return m_packetManager; }
    const MessageDispatch& dispatch() const { return m_dispatch; }

    /// Raised when the other player is lost: it left the lobby or its session broke.
    LobbyEvent<> onDisconnect;

    void OnLobbyMessage(uint64_t lobbyID, uint64_t userID);
    void OnLobbyData(uint64_t lobbyID, uint64_t userID, bool recountPlayers);
    void OnLobbyClosed();

private:
    static constexpr size_t kByteSamples = 30;
    void Send(const std::optional<KorvunPacket>& packet, platform::P2PSend mode);
    void SendP2PPacket(const KorvunPacket& packet, platform::P2PSend mode);
    void SendTo(
        uint64_t user, const std::vector<uint8_t>& enciphered, platform::P2PSend mode, const KorvunPacket& packet);
    void RecountLocalPlayers();
    void Deliver(const KorvunPacket& packet);
    void CleanUp();
    void NoteOtherPlayer();
    bool Suspended() const;

    ITransportLobby* m_lobbyManager = nullptr;
    platform::PeerNetworking* m_networking = nullptr;
    KorvunPacketManager m_packetManager;
    std::deque<float> m_bytesReceived;
    std::vector<SteamPlayerData> m_connectedPlayers;
    int32_t m_channel = 0;
    bool m_initialized = false;
    bool m_hasDetectedModifiedPacket = false;
    SteamNetworkEncryptor m_encryptor { 0, 0 };
    float m_messageLastReceivedTime = 0.0f;
    NetworkState m_networkState = NetworkState::Disconnected;
    MessageDispatch m_dispatch;
    std::vector<int32_t> m_subscriptions;
    uint64_t m_otherPlayer = 0; ///< The other player while one is connected, to notice losing them.
    int64_t m_bytesThisFrame = 0;
    DropCounters m_dropped;
    // Each packet the other game (or a stranger) can send without end is told once and then counted.
    DroppedPacketWarning m_strangerWarning { "packets from strangers" };
    DroppedPacketWarning m_undecipherableWarning { "packets that do not decipher" };
    DroppedPacketWarning m_modifiedWarning { "modified packets" };
    DroppedPacketWarning m_unaddressedWarning { "packets no receiver took" };
};

/// A received receiver name as the log may show it: printable ASCII only (anything else as '?'), cut short.
std::string ReceiverNameForLog(std::string_view name);

} // namespace korvun::game
