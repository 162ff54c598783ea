#pragma once

#include "platform/EnetHost.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

/// How a packet is sent: both are reliable and ordered; a buffered send may wait for the next poll to be
/// joined with others, an immediate one leaves at once.
enum class P2PSend { Reliable, ReliableWithBuffering };

/// The desktop store's peer-to-peer packets between two games, over ENet. Each game listens on a port of its own;
/// the lobby service tells it where each member of its lobby listens (SetPeerAddress). A peer that connects names
/// its store id, and is believed only when it connects from the address the lobby gave for that id and the game
/// accepts its session. Packets to the local user go through the same receive path. All of it runs on the
/// caller's thread at RunCallbacks.
class PeerNetworking {
public:
    struct SessionRequest {
        uint64_t remoteId;
    };
    struct SessionFail {
        uint64_t remoteId;
        std::string error;
    };
    /// What was refused or dropped, for the logs and the summaries.
    struct Counters {
        int64_t packetsSent = 0;
        int64_t packetsReceived = 0;
        int64_t refusedPeers = 0; ///< Unknown id, wrong address, not accepted, or a malformed greeting.
        int64_t droppedPackets = 0; ///< Oversized, over the queue's cap, or from a session not accepted.
        int64_t damagedDatagrams = 0; ///< Damaged on arrival by a test run's faulty link.
    };

    static constexpr size_t kChannels = 4; ///< Store channels 0 to 3.
    static constexpr size_t kMaxPacketBytes = 8192;
    static constexpr size_t kMaxQueuedPerChannel = 4096;
    static constexpr size_t kMaxPeers = 8;

    /// Listens on the host (port 0: a free one); none with the cause.
    static std::unique_ptr<PeerNetworking> Open(uint64_t localUser, const NetAddress& bind, std::string* why = nullptr);
    ~PeerNetworking();

    uint64_t localUser() const { return m_localUser; }
    uint16_t port() const { return m_host->port(); }
    /// Where a store user listens, as the lobby reported it; forgetting it closes the session.
    void SetPeerAddress(uint64_t user, const NetAddress& address);
    void ForgetPeerAddress(uint64_t user);

    bool SendP2PPacket(uint64_t to, std::span<const uint8_t> bytes, P2PSend mode, int channel);
    bool IsP2PPacketAvailable(uint32_t& size, int channel) const;
    bool ReadP2PPacket(std::vector<uint8_t>& bytes, uint64_t& from, int channel);
    bool AcceptP2PSessionWithUser(uint64_t user);
    bool CloseP2PSessionWithUser(uint64_t user);
    /// Our packets always go straight from game to game; the call is kept for the callers that ask for relays.
    void AllowP2PPacketRelay(bool allow) { m_relayAllowed = allow; }

    std::function<void(const SessionRequest&)> onSessionRequest;
    std::function<void(const SessionFail&)> onSessionFail;

    /// Services the socket: connections, greetings and packets; buffered sends leave here.
    void RunCallbacks(uint32_t waitMs = 0);
    /// A faulty link for test runs: a share of the arriving datagrams is lost (ENet resends what was reliable)
    /// and every arriving packet waits this long before it can be read; for a while from the first datagram that
    /// carries a message, a share of those datagrams arrives damaged (ENet takes them as whole, and nothing sends
    /// them again).
    struct LinkFaults {
        int32_t dropPercent = 0;
        int32_t delayMs = 0;
        uint32_t seed = 1;
        int32_t damagePercent = 0;
        double damageSeconds = 0.0;
        /// Datagrams longer than this carry a message: the connection's own are shorter.
        size_t damageOverBytes = 64;
    };
    void SetLinkFaults(const LinkFaults& faults);
    Counters counters() const;

private:
    struct Link {
        EnetPeer outgoing = nullptr; ///< The connection this side opened.
        EnetPeer incoming = nullptr; ///< The connection the other side opened.
        EnetPeer sending = nullptr; ///< Sticks to one connection so reliable packets keep their order.
        bool outgoingGreeted = false; ///< The other side named itself on the outgoing connection.
        bool accepted = false; ///< This side accepted the incoming session.
        std::vector<std::pair<uint8_t, std::vector<uint8_t>>> waiting; ///< Sends before the greeting came back.
    };
    PeerNetworking(uint64_t localUser, std::unique_ptr<EnetHost> host);
    void OnEvent(EnetHost::Event& event);
    void OnGreeting(EnetHost::Event& event);
    void Deliver(uint64_t from, uint8_t channel, std::vector<uint8_t> bytes);
    void Refuse(EnetPeer peer, uint64_t claimed, const std::string& why);
    void Greet(EnetPeer peer);

    uint64_t m_localUser;
    std::unique_ptr<EnetHost> m_host;
    std::map<uint64_t, NetAddress> m_addresses;
    std::map<uint64_t, Link> m_links;
    struct Received {
        uint64_t from;
        std::vector<uint8_t> bytes;
    };
    std::deque<Received> m_queues[kChannels];
    struct Held {
        std::chrono::steady_clock::time_point readableAt;
        uint64_t from;
        uint8_t channel;
        std::vector<uint8_t> bytes;
    };
    std::deque<Held> m_held; ///< Arrived packets a faulty link still delays, in arrival order.
    LinkFaults m_faults;
    void Queue(uint64_t from, uint8_t channel, std::vector<uint8_t> bytes);
    bool m_relayAllowed = false;
    Counters m_counters;
};

} // namespace platform
