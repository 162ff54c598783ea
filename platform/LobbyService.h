#pragma once

#include "platform/EnetHost.h"
#include "platform/LobbyDirectory.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

/// The lobby service the games meet at, over ENet: it keeps nothing on disk and trusts nothing a game sends. A
/// message that is malformed, oversized or over the sender's rate is dropped, counted and logged (a few lines
/// per connection, then counted only); the sender of one over its rate is told (once a wait), so that it can send
/// it again. A connection that keeps sending bad messages, or does not log in, is closed. The rules of the lobbies
/// themselves are the LobbyDirectory's.
class LobbyService {
public:
    struct Caps {
        size_t maxConnections = 512;
        size_t maxLobbies = 4096;
        double messagesPerSecond = 50.0;
        double messageBurst = 100.0;
        int32_t badMessagesBeforeClosing = 200;
        int32_t loggedBadMessagesPerConnection = 3;
        std::chrono::milliseconds loginWithin { 5000 };
    };
    struct Counters {
        int64_t connections = 0;
        int64_t logins = 0;
        int64_t refusedLogins = 0;
        int64_t malformed = 0;
        int64_t oversized = 0;
        int64_t rateLimited = 0;
        int64_t throttleAnswers = 0; ///< Senders told that a message went over their rate.
        int64_t closedForAbuse = 0;
        int64_t messages = 0; ///< Every message that arrived, taken or not.
    };
    using LogLine = std::function<void(std::string_view line)>;

    static constexpr uint16_t kDefaultPort = 47316;
    static constexpr size_t kChannels = 1;

    /// Listens on the address; none with the cause.
    static std::unique_ptr<LobbyService> Listen(
        const NetAddress& address, Caps caps, LogLine log, std::string* why = nullptr);

    /// Serves what arrived, waiting up to the time for the first event.
    void Poll(uint32_t waitMs);
    /// Serves until the flag is set.
    void Run(const std::atomic<bool>& stop);

    uint16_t port() const { return m_host->port(); }
    const Counters& counters() const { return m_counters; }
    const LobbyDirectory& directory() const { return m_directory; }
    size_t connectionCount() const { return m_connections.size(); }
    const Caps& caps() const { return m_caps; }

private:
    struct Connection {
        uint64_t user = 0;
        double tokens = 0.0;
        std::chrono::steady_clock::time_point lastRefill;
        std::chrono::steady_clock::time_point opened;
        int32_t badMessages = 0;
        std::string host;
        uint32_t ipv4 = 0;
        /// Until then the sender was told to wait; what it sends over its rate meanwhile is not answered again.
        std::chrono::steady_clock::time_point toldToWaitUntil {};
    };
    LobbyService(std::unique_ptr<EnetHost> host, Caps caps, LogLine log);
    void OnEvent(EnetHost::Event& event);
    void OnMessage(EnetHost::Event& event, Connection& connection);
    void Bad(EnetHost::Event& event, Connection& connection, int64_t& counter, const std::string& why);
    void SendTo(uint64_t user, const lobbywire::Message& message);
    void CloseSilentStrangers();

    std::unique_ptr<EnetHost> m_host;
    Caps m_caps;
    LogLine m_log;
    LobbyDirectory m_directory;
    std::map<EnetPeer, Connection> m_connections;
    std::map<uint64_t, EnetPeer> m_peersByUser;
    Counters m_counters;
};

} // namespace platform
