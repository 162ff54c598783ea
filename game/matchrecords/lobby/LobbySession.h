#pragma once

#include "game/matchrecords/lobby/LobbyEvent.h"
#include "game/matchrecords/lobby/NetworkReceiver.h"
#include "platform/EnetHost.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Engine;
}

namespace platform {
class LobbyClient;
class PeerNetworking;
class StoreFriends;
} // namespace platform

namespace korvun::game {

class SteamNetworkManager;
class VeskoLobbyManager;

/// The store and the lobby as one game assembles them: its peer-to-peer socket, its login at the lobby service,
/// the lobby manager and the transport beside it. Tick drives all of them once a frame.
class LobbySession {
public:
    struct Options {
        platform::NetAddress service;
        uint64_t user = 0;
        std::string name;
        int32_t versusRank = 0;
        int32_t coopRank = 0;
        /// Where this game takes the other game's packets; its socket to the lobby service listens there too.
        std::string peerHost = "127.0.0.1";
        /// The seed of the map seeds this game hosts with: given, they replay; none draws a fresh one.
        std::optional<int32_t> mapSeeds;
        /// What runs the lobby's requests and sounds across frames; none for a lobby stepped only by Tick.
        eng::Engine* engine = nullptr;
        /// The store's friends' list, which every player met in a lobby joins; none keeps no list.
        std::filesystem::path friendsFile;
    };

    /// Opens the socket and starts the login; none with the cause.
    static std::unique_ptr<LobbySession> Open(
        const Options& options, std::vector<IKorvunPacketReceiver*> receivers, std::string* why = nullptr);
    ~LobbySession();

    /// Store callbacks, the lobby's waits and the transport's receive loop; the transport is set up once the
    /// store is.
    void Tick(float gameSeconds, float realSeconds);

    platform::LobbyClient& store() { return *m_store; }
    platform::PeerNetworking& peers() { return *m_peers; }
    VeskoLobbyManager& lobby() { return *m_lobby; }
    SteamNetworkManager& transport() { return *m_transport; }
    /// The friends the store knows; none when the session keeps no list.
    platform::StoreFriends* friends() { return m_friends.get(); }

private:
    LobbySession() = default;
    void BefriendMembers();
    std::unique_ptr<platform::PeerNetworking> m_peers;
    std::unique_ptr<platform::LobbyClient> m_store;
    std::unique_ptr<VeskoLobbyManager> m_lobby;
    std::unique_ptr<SteamNetworkManager> m_transport;
    std::unique_ptr<platform::StoreFriends> m_friends;
    LobbySubscription m_befriend;
};

} // namespace korvun::game
