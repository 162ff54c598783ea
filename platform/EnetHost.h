#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct _ENetHost;
struct _ENetPeer;

namespace platform {

/// An address of the loopback or the network, as "HOST:PORT" texts name it.
struct NetAddress {
    std::string host = "127.0.0.1";
    uint16_t port = 0;

    /// "HOST:PORT" with a port from 1 to 65535 (0 too, "any free one", where a listener allows it); none with
    /// the reason otherwise.
    static std::optional<NetAddress> Parse(const std::string& text, std::string* why = nullptr, bool anyPort = false);
    std::string ToString() const;
    bool operator==(const NetAddress&) const = default;
};

/// One connection of an EnetHost; valid while connected.
using EnetPeer = _ENetPeer*;

/// One ENet endpoint: a UDP socket with its peers. Serviced only when the owner polls it, on the caller's thread.
class EnetHost {
public:
    enum class EventKind { Connected, Disconnected, Received };
    struct Event {
        EventKind kind;
        EnetPeer peer;
        uint8_t channel = 0;
        std::vector<uint8_t> data;
        NetAddress from;
        uint32_t fromIpv4 = 0; ///< The sender's IPv4 address as a number, most significant octet first.
    };

    /// Larger messages are dropped by ENet before anyone reads them; a peer's unread data is held up to the cap.
    static constexpr size_t kMaxPacketBytes = 64 * 1024;
    static constexpr size_t kMaxWaitingBytes = 256 * 1024;

    /// Binds to the address (port 0 takes a free one), with room for that many peers and channels; none with the
    /// cause when the socket cannot be made.
    static std::unique_ptr<EnetHost> Create(
        const std::optional<NetAddress>& bind, size_t peers, size_t channels, std::string* why = nullptr);
    ~EnetHost();
    EnetHost(const EnetHost&) = delete;
    EnetHost& operator=(const EnetHost&) = delete;

    uint16_t port() const;
    /// Starts a connection; none when the host has no free peer or the address does not resolve.
    EnetPeer Connect(const NetAddress& to, uint32_t data = 0);
    /// Queues a packet; reliable packets are resent until acknowledged. False when ENet refuses it.
    bool Send(EnetPeer peer, uint8_t channel, std::span<const uint8_t> bytes, bool reliable = true);
    /// Sends what is queued now rather than at the next poll.
    void Flush();
    /// Waits up to the time for events and hands each to the function; a handler may send and disconnect.
    void Poll(const std::function<void(Event&)>& handle, uint32_t waitMs = 0);
    /// Ends a connection gracefully (a Disconnected event follows) or at once (none follows).
    void Disconnect(EnetPeer peer, bool now = false);
    /// How long a silent peer is kept: the connection is lost after at most maxMs without an answer.
    static void SetTimeout(EnetPeer peer, uint32_t minMs, uint32_t maxMs);
    static NetAddress AddressOf(EnetPeer peer);
    static void SetTag(EnetPeer peer, uint64_t tag);
    static uint64_t TagOf(EnetPeer peer);
    size_t connectedPeers() const;
    /// A test run's faulty link: that share of the datagrams arriving at this host is thrown away before ENet
    /// reads them, as a lossy network would (reliable packets are then resent by ENet). 0 for none.
    void SetIncomingDropPercent(int32_t percent, uint32_t seed);
    /// A test run's damaging link: for `seconds` from the first arriving datagram longer than `overBytes`, that
    /// share of such datagrams has its last byte changed (the end of a message, never ENet's own header) before
    /// ENet reads it, as a line that corrupts what it carries would; ENet acknowledges them as whole. 0 for none.
    void SetIncomingDamage(int32_t percent, double seconds, size_t overBytes, uint32_t seed);
    /// What happens to the datagram that just arrived: true to throw it away; it may be damaged in place.
    /// Draws from the host's own generator.
    bool InterceptArrival(std::span<uint8_t> datagram);
    int64_t damagedDatagrams() const { return m_damaged; }

private:
    explicit EnetHost(_ENetHost* host);
    bool Draw(int32_t percent);
    _ENetHost* m_host;
    int32_t m_dropPercent = 0;
    uint32_t m_dropState = 1;
    int32_t m_damagePercent = 0;
    double m_damageSeconds = 0.0;
    size_t m_damageOverBytes = 0;
    double m_damageFrom = -1.0; ///< Seconds of the steady clock at the first datagram long enough; -1 before.
    int64_t m_damaged = 0;
};

} // namespace platform
