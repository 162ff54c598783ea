/*
 * Wraps one ENet host so that its owner sends bytes and polls for events without touching ENet
 * packets. A host comes from Create; Connect only starts a connection, whose completion arrives as
 * an event through Poll, and Send refuses the peer until then. Arriving datagrams can be dropped
 * or damaged on purpose: Poll publishes the host in a thread-local pointer, ENet's hook finds it
 * there, and InterceptArrival decides with a seeded generator.
 */
#include "platform/EnetHost.h"

#include <enet/enet.h>

#include <arpa/inet.h>

#include <algorithm>

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <mutex>

namespace platform {

namespace {

/// The host being serviced on this thread: ENet's arrival hook has no place for its own state, and is called only
/// while Poll services the host.
thread_local platform::EnetHost* t_servicing = nullptr;

// Returning 1 tells ENet the datagram is dealt with, so it is never parsed; 0 lets it through. The
// span points at ENet's own receive buffer, so a byte changed by InterceptArrival is what ENet
// goes on to read.
int ENET_CALLBACK InterceptSomeArrivals(ENetHost* host, ENetEvent*)
{
    return t_servicing != nullptr && t_servicing->InterceptArrival({ host->receivedData, host->receivedDataLength })
        ? 1
        : 0;
}
void InitialiseOnce()
{
    static std::once_flag once;
    std::call_once(once, [] {
        if (enet_initialize() == 0) std::atexit(enet_deinitialize);
    });
}

// The host becomes numeric text, so an address parsed from a name such as localhost does not
// compare equal to the one reported for the same peer.
NetAddress FromEnet(const ENetAddress& address)
{
    char text[64] = {};
    enet_address_get_host_ip(&address, text, sizeof(text));
    return NetAddress { text, address.port };
}
} // namespace

std::optional<NetAddress> NetAddress::Parse(const std::string& text, std::string* why, bool anyPort)
{
    // The last colon splits the text: 'localhost:7777' gives host 'localhost' and port 7777, while
    // ':7777' fails for lack of a host.
    const size_t colon = text.rfind(':');
    auto fail = [&](const char* reason) -> std::optional<NetAddress> {
        if (why) *why = "'" + text + "' is not HOST:PORT: " + reason;
        return std::nullopt;
    };
    if (colon == std::string::npos || colon == 0) return fail("no host before a colon");
    const std::string portText = text.substr(colon + 1);
    unsigned port = 0;
    const auto [end, error] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
    // The whole rest must be digits: an empty port or '80x' fails, and so does 70000, which fits
    // the unsigned but not the 16-bit field it is cast to below.
    if (error != std::errc() || end != portText.data() + portText.size() || (port == 0 && !anyPort) || port > 65535)
        return fail(anyPort ? "the port is not a number from 0 to 65535" : "the port is not a number from 1 to 65535");
    NetAddress address { text.substr(0, colon), static_cast<uint16_t>(port) };
    ENetAddress probe {};
    if (enet_address_set_host(&probe, address.host.c_str()) != 0) return fail("the host does not resolve");
    return address;
}

std::string NetAddress::ToString() const
{
    return host + ":" + std::to_string(port);
}

std::unique_ptr<EnetHost> EnetHost::Create(
    const std::optional<NetAddress>& bind, size_t peers, size_t channels, std::string* why)
{
    InitialiseOnce();
    ENetAddress address {};
    if (bind) {
        if (enet_address_set_host(&address, bind->host.c_str()) != 0) {
            if (why) *why = "the host '" + bind->host + "' does not resolve";
            return nullptr;
        }
        address.port = bind->port;
    }
    _ENetHost* host = enet_host_create(bind ? &address : nullptr, peers, channels, 0, 0);
    if (host == nullptr) {
        if (why) *why = bind ? "cannot listen on " + bind->ToString() + " (in use or not this machine's)" : "no socket";
        return nullptr;
    }
    // ENet would take a 32 MB message and hold as much per peer; nothing we exchange comes near these caps.
    host->maximumPacketSize = kMaxPacketBytes;
    host->maximumWaitingData = kMaxWaitingBytes;
    return std::unique_ptr<EnetHost>(new EnetHost(host));
}

EnetHost::EnetHost(_ENetHost* host)
    : m_host(host)
{
}

EnetHost::~EnetHost()
{
    enet_host_destroy(m_host);
}

uint16_t EnetHost::port() const
{
    return m_host->address.port;
}

EnetPeer EnetHost::Connect(const NetAddress& to, uint32_t data)
{
    ENetAddress address {};
    if (enet_address_set_host(&address, to.host.c_str()) != 0) return nullptr;
    address.port = to.port;
    return enet_host_connect(m_host, &address, m_host->channelLimit, data);
}

bool EnetHost::Send(EnetPeer peer, uint8_t channel, std::span<const uint8_t> bytes, bool reliable)
{
    if (peer == nullptr || peer->state != ENET_PEER_STATE_CONNECTED) return false;
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    if (packet == nullptr) return false;
    // Once queued, the packet belongs to ENet, which frees it; after a refusal it is still ours
    // and would leak without the destroy.
    if (enet_peer_send(peer, channel, packet) != 0) {
        enet_packet_destroy(packet);
        return false;
    }
    return true;
}

void EnetHost::Flush()
{
    enet_host_flush(m_host);
}

void EnetHost::SetIncomingDropPercent(int32_t percent, uint32_t seed)
{
    m_dropPercent = std::clamp(percent, 0, 100);
    // Xorshift never leaves a state of zero, so a zero seed becomes 1.
    m_dropState = seed == 0 ? 1 : seed;
    m_host->intercept = m_dropPercent > 0 || m_damagePercent > 0 ? &InterceptSomeArrivals : nullptr;
}

void EnetHost::SetIncomingDamage(int32_t percent, double seconds, size_t overBytes, uint32_t seed)
{
    m_damagePercent = std::clamp(percent, 0, 100);
    m_damageSeconds = std::max(0.0, seconds);
    m_damageOverBytes = overBytes;
    m_damageFrom = -1.0;
    // A running drop test keeps its random sequence; this seed counts only when dropping is off.
    if (m_dropPercent == 0) m_dropState = seed == 0 ? 1 : seed;
    m_host->intercept = m_dropPercent > 0 || m_damagePercent > 0 ? &InterceptSomeArrivals : nullptr;
}

bool EnetHost::Draw(int32_t percent)
{
    // A small generator of the host's own (xorshift), so a faulty run draws nothing from the game's.
    m_dropState ^= m_dropState << 13;
    m_dropState ^= m_dropState >> 17;
    m_dropState ^= m_dropState << 5;
    // The remainder runs from 0 to 99, so 0 percent never hits, 100 always does, and 25 hits on
    // remainders 0 to 24.
    return static_cast<int32_t>(m_dropState % 100) < percent;
}

bool EnetHost::InterceptArrival(std::span<uint8_t> datagram)
{
    if (m_dropPercent > 0 && Draw(m_dropPercent)) return true;
    if (m_damagePercent == 0 || datagram.size() <= m_damageOverBytes) return false;
    const double now = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    if (m_damageFrom < 0.0) m_damageFrom = now;
    // With 2 seconds and a first long datagram at 100.0, one at 101.5 may be hit and one at 102.5
    // passes. Outside the window no number is drawn.
    if (now - m_damageFrom > m_damageSeconds || !Draw(m_damagePercent)) return false;
    datagram.back() ^= 0x5a;
    ++m_damaged;
    return false;
}

void EnetHost::Poll(const std::function<void(Event&)>& handle, uint32_t waitMs)
{
    t_servicing = this;
    ENetEvent event;
    // Only this call waits and reads the socket; the loop then takes the events ENet already
    // holds, so one Poll can hand over several without waiting again.
    int result = enet_host_service(m_host, &event, waitMs);
    while (result > 0) {
        Event out { EventKind::Received, event.peer, event.channelID, {}, FromEnet(event.peer->address),
            ntohl(event.peer->address.host) };
        switch (event.type) {
        case ENET_EVENT_TYPE_CONNECT:
            out.kind = EventKind::Connected;
            break;
        case ENET_EVENT_TYPE_DISCONNECT:
            out.kind = EventKind::Disconnected;
            break;
        case ENET_EVENT_TYPE_RECEIVE:
            // The bytes are copied because the packet is ours to free, and the handler may keep or
            // move the vector.
            out.data.assign(event.packet->data, event.packet->data + event.packet->dataLength);
            enet_packet_destroy(event.packet);
            break;
        case ENET_EVENT_TYPE_NONE:
            break;
        }
        if (event.type != ENET_EVENT_TYPE_NONE) handle(out);
        result = enet_host_check_events(m_host, &event);
    }
    t_servicing = nullptr;
}

// A reset drops the peer without telling the other side, which notices only by its own timeout.
// The graceful way discards what is still queued or unacknowledged, so a message sent just before
// may not arrive.
void EnetHost::Disconnect(EnetPeer peer, bool now)
{
    if (peer == nullptr) return;
    if (now)
        enet_peer_reset(peer);
    else
        enet_peer_disconnect(peer, 0);
}

void EnetHost::SetTimeout(EnetPeer peer, uint32_t minMs, uint32_t maxMs)
{
    enet_peer_timeout(peer, 0, minMs, maxMs);
}

NetAddress EnetHost::AddressOf(EnetPeer peer)
{
    return FromEnet(peer->address);
}

void EnetHost::SetTag(EnetPeer peer, uint64_t tag)
{
    // The number itself is stored in the pointer field; nothing is allocated or dereferenced, and
    // the tag must fit a pointer.
    peer->data = reinterpret_cast<void*>(static_cast<uintptr_t>(tag));
}

uint64_t EnetHost::TagOf(EnetPeer peer)
{
    return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(peer->data));
}

size_t EnetHost::connectedPeers() const
{
    return m_host->connectedPeers;
}

} // namespace platform
