/*
 * Carries packets between games over ENet and decides whose packets count. RunCallbacks polls the
 * host and hands its events to OnEvent, which passes greetings to OnGreeting and packets from a
 * believed peer through Deliver and Queue to the queue that ReadP2PPacket empties. A user can have
 * two connections, one opened from each side; both sit in one Link, found by the user id tagged on
 * the peer. SendP2PPacket picks one of them and holds packets back until the greeting on an
 * outgoing connection is answered. A user's address must be set before a connection to or from
 * that user can be made.
 */
#include "platform/PeerNetworking.h"

#include <cstring>

namespace platform {

namespace {
// Greetings have ENet channel 0 to themselves, so store channels travel one higher: store channel
// 2 is ENet channel 3.
constexpr uint8_t kControlChannel = 0;
constexpr uint8_t kGreeting[4] = { 'K', 'V', 'P', '1' };
constexpr size_t kGreetingSize = sizeof(kGreeting) + 8;
// A lossy line now and then loses one packet several times running, and ENet's resends back off each time: the
// link is kept through the silence a match tolerates (15 seconds) before it counts as lost. A game that leaves
// or dies is seen sooner, through the lobby service.
constexpr uint32_t kTimeoutMinMs = 5000;
constexpr uint32_t kTimeoutMaxMs = 15000;

// The id follows the four marker bytes, lowest byte first: 01 02 and six zeros read as 0x0201,
// which is 513. A wrong length or marker gives nothing.
std::optional<uint64_t> ReadGreeting(const std::vector<uint8_t>& data)
{
    if (data.size() != kGreetingSize || std::memcmp(data.data(), kGreeting, sizeof(kGreeting)) != 0)
        return std::nullopt;
    uint64_t id = 0;
    for (size_t i = 0; i < 8; ++i)
        id |= static_cast<uint64_t>(data[sizeof(kGreeting) + i]) << (8 * i);
    return id;
}
} // namespace

std::unique_ptr<PeerNetworking> PeerNetworking::Open(uint64_t localUser, const NetAddress& bind, std::string* why)
{
    std::unique_ptr<EnetHost> host = EnetHost::Create(bind, kMaxPeers, kChannels + 1, why);
    if (!host) return nullptr;
    return std::unique_ptr<PeerNetworking>(new PeerNetworking(localUser, std::move(host)));
}

PeerNetworking::PeerNetworking(uint64_t localUser, std::unique_ptr<EnetHost> host)
    : m_localUser(localUser)
    , m_host(std::move(host))
{
}

PeerNetworking::~PeerNetworking()
{
    for (auto& [user, link] : m_links) {
        m_host->Disconnect(link.outgoing);
        m_host->Disconnect(link.incoming);
    }
    // The disconnects are flushed while the host still exists; it is destroyed right after this
    // body.
    m_host->Flush();
}

void PeerNetworking::SetPeerAddress(uint64_t user, const NetAddress& address)
{
    m_addresses[user] = address;
}

// With the address gone, a later greeting from this user is refused and a send to them fails until
// an address is set again.
void PeerNetworking::ForgetPeerAddress(uint64_t user)
{
    m_addresses.erase(user);
    CloseP2PSessionWithUser(user);
}

void PeerNetworking::Greet(EnetPeer peer)
{
    std::vector<uint8_t> greeting(kGreeting, kGreeting + sizeof(kGreeting));
    // Shifting writes the lowest byte first on every machine, the order ReadGreeting expects.
    for (size_t i = 0; i < 8; ++i)
        greeting.push_back(static_cast<uint8_t>(m_localUser >> (8 * i)));
    m_host->Send(peer, kControlChannel, greeting);
    m_host->Flush();
}

// True means the packet was queued or handed to the host, not that it arrived. The first send to a
// user with a known address also opens the connection if no accepted one is there.
bool PeerNetworking::SendP2PPacket(uint64_t to, std::span<const uint8_t> bytes, P2PSend mode, int channel)
{
    if (channel < 0 || static_cast<size_t>(channel) >= kChannels || bytes.size() > kMaxPacketBytes) return false;
    const auto enetChannel = static_cast<uint8_t>(channel + 1);
    if (to == m_localUser) {
        ++m_counters.packetsSent;
        Deliver(to, static_cast<uint8_t>(channel), std::vector<uint8_t>(bytes.begin(), bytes.end()));
        return true;
    }
    Link& link = m_links[to];
    if (link.sending == nullptr) {
        // An accepted incoming connection is preferred to opening a second one. The choice then
        // stands until that connection ends, as ENet keeps order only within one connection.
        if (link.incoming != nullptr && link.accepted) {
            link.sending = link.incoming;
        } else {
            auto address = m_addresses.find(to);
            if (address == m_addresses.end()) {
                // The lookup above may have just made this entry; without an address there is
                // nothing to connect it to.
                m_links.erase(to);
                return false;
            }
            if (link.outgoing == nullptr) {
                link.outgoing = m_host->Connect(address->second);
                if (link.outgoing == nullptr) return false;
                // The tag is how OnEvent later tells this connection from one the other side
                // opened, whose tag is 0 until its greeting is accepted.
                EnetHost::SetTag(link.outgoing, to);
                EnetHost::SetTimeout(link.outgoing, kTimeoutMinMs, kTimeoutMaxMs);
            }
            link.sending = link.outgoing;
        }
    }
    ++m_counters.packetsSent;
    // Until the other side has named itself, packets wait here with their ENet channel, at most
    // 4096 for the whole link; OnGreeting sends them in this order.
    if (link.sending == link.outgoing && !link.outgoingGreeted) {
        if (link.waiting.size() >= kMaxQueuedPerChannel) return false;
        link.waiting.emplace_back(enetChannel, std::vector<uint8_t>(bytes.begin(), bytes.end()));
        return true;
    }
    if (!m_host->Send(link.sending, enetChannel, bytes)) return false;
    // A buffered packet stays with the host until a later flush, at the latest the one in
    // RunCallbacks.
    if (mode == P2PSend::Reliable) m_host->Flush();
    return true;
}

bool PeerNetworking::IsP2PPacketAvailable(uint32_t& size, int channel) const
{
    if (channel < 0 || static_cast<size_t>(channel) >= kChannels || m_queues[channel].empty()) return false;
    size = static_cast<uint32_t>(m_queues[channel].front().bytes.size());
    return true;
}

// Takes the oldest packet of the channel; when there is none, `bytes` and `from` are left as they
// were.
bool PeerNetworking::ReadP2PPacket(std::vector<uint8_t>& bytes, uint64_t& from, int channel)
{
    if (channel < 0 || static_cast<size_t>(channel) >= kChannels || m_queues[channel].empty()) return false;
    Received& front = m_queues[channel].front();
    bytes = std::move(front.bytes);
    from = front.from;
    m_queues[channel].pop_front();
    return true;
}

// Needs an incoming connection, so it is of use from within onSessionRequest. The greeting sent
// back is what lets the other side release its waiting packets; accepting again sends no second
// one.
bool PeerNetworking::AcceptP2PSessionWithUser(uint64_t user)
{
    auto link = m_links.find(user);
    if (link == m_links.end() || link->second.incoming == nullptr) return false;
    if (!link->second.accepted) {
        link->second.accepted = true;
        Greet(link->second.incoming);
    }
    return true;
}

bool PeerNetworking::CloseP2PSessionWithUser(uint64_t user)
{
    auto link = m_links.find(user);
    if (link == m_links.end()) return false;
    m_host->Disconnect(link->second.outgoing);
    m_host->Disconnect(link->second.incoming);
    m_host->Flush();
    // With the link erased, a disconnect event for these peers finds nothing in OnEvent, so
    // closing a session here does not raise onSessionFail.
    m_links.erase(link);
    return true;
}

void PeerNetworking::RunCallbacks(uint32_t waitMs)
{
    m_host->Poll([this](EnetHost::Event& event) { OnEvent(event); }, waitMs);
    m_host->Flush();
    const auto now = std::chrono::steady_clock::now();
    // Stops at the first packet not yet due, so arrival order holds even if the delay was
    // shortened meanwhile: one held for 50 ms still waits behind one held for 200.
    while (!m_held.empty() && m_held.front().readableAt <= now) {
        Held& held = m_held.front();
        Queue(held.from, held.channel, std::move(held.bytes));
        m_held.pop_front();
    }
}

void PeerNetworking::SetLinkFaults(const LinkFaults& faults)
{
    m_faults = faults;
    // Loss and damage are left to the host, which sees datagrams; the delay is applied to whole
    // packets in Deliver.
    m_host->SetIncomingDropPercent(faults.dropPercent, faults.seed);
    m_host->SetIncomingDamage(faults.damagePercent, faults.damageSeconds, faults.damageOverBytes, faults.seed);
}

PeerNetworking::Counters PeerNetworking::counters() const
{
    Counters now = m_counters;
    now.damagedDatagrams = m_host->damagedDatagrams();
    return now;
}

// Local packets skip the delay. `channel` is a store channel, 0 to 3, already checked by the
// callers because Queue indexes with it.
void PeerNetworking::Deliver(uint64_t from, uint8_t channel, std::vector<uint8_t> bytes)
{
    if (m_faults.delayMs > 0 && from != m_localUser) {
        m_held.push_back({ std::chrono::steady_clock::now() + std::chrono::milliseconds(m_faults.delayMs), from,
            channel, std::move(bytes) });
        return;
    }
    Queue(from, channel, std::move(bytes));
}

void PeerNetworking::Queue(uint64_t from, uint8_t channel, std::vector<uint8_t> bytes)
{
    auto& queue = m_queues[channel];
    // A full queue drops the newcomer and keeps what is already waiting.
    if (queue.size() >= kMaxQueuedPerChannel || bytes.size() > kMaxPacketBytes) {
        ++m_counters.droppedPackets;
        return;
    }
    ++m_counters.packetsReceived;
    queue.push_back({ from, std::move(bytes) });
}

void PeerNetworking::Refuse(EnetPeer peer, uint64_t claimed, const std::string& why)
{
    ++m_counters.refusedPeers;
    m_host->Disconnect(peer);
    if (onSessionFail) onSessionFail({ claimed, why });
}

void PeerNetworking::OnEvent(EnetHost::Event& event)
{
    switch (event.kind) {
    case EnetHost::EventKind::Connected: {
        const uint64_t user = EnetHost::TagOf(event.peer);
        auto link = m_links.find(user);
        if (user != 0 && link != m_links.end() && link->second.outgoing == event.peer) {
            Greet(event.peer);
        } else {
            // An incoming connection names itself in its greeting; until then it is nobody.
            EnetHost::SetTag(event.peer, 0);
            EnetHost::SetTimeout(event.peer, kTimeoutMinMs, kTimeoutMaxMs);
        }
        return;
    }
    case EnetHost::EventKind::Disconnected: {
        const uint64_t user = EnetHost::TagOf(event.peer);
        auto link = m_links.find(user);
        if (user == 0 || link == m_links.end()) return;
        Link& l = link->second;
        const bool known = l.outgoing == event.peer || l.incoming == event.peer;
        if (!known) return;
        // Worked out before the fields below are cleared: an outgoing connection that was never
        // greeted is reported as unreachable, all else as lost.
        const bool everConnected = l.outgoing != event.peer || l.outgoingGreeted;
        if (l.outgoing == event.peer) {
            l.outgoing = nullptr;
            l.outgoingGreeted = false;
            l.waiting.clear();
        }
        if (l.incoming == event.peer) {
            l.incoming = nullptr;
            l.accepted = false;
        }
        // The next SendP2PPacket chooses a connection afresh.
        if (l.sending == event.peer) l.sending = nullptr;
        if (l.outgoing != nullptr || l.incoming != nullptr) return; // the other connection still carries the session
        // Erased before the handler runs, so the handler may send to the same user and start a new
        // link.
        m_links.erase(link);
        if (onSessionFail)
            onSessionFail({ user,
                everConnected ? "the connection to the other game was lost" : "the other game could not be reached" });
        return;
    }
    case EnetHost::EventKind::Received:
        break;
    }
    // Greetings are taken before the check below, since a peer becomes believed only through one.
    if (event.channel == kControlChannel) {
        OnGreeting(event);
        return;
    }
    const uint64_t user = EnetHost::TagOf(event.peer);
    auto link = m_links.find(user);
    // An outgoing peer must have greeted back and an incoming one must have been accepted; a tag
    // alone is not enough.
    const bool believed = user != 0 && link != m_links.end()
        && ((link->second.outgoing == event.peer && link->second.outgoingGreeted)
            || (link->second.incoming == event.peer && link->second.accepted));
    // ENet channels 1 to 4 map to queues 0 to 3; a 5 would index past the last queue.
    if (!believed || event.channel > kChannels) {
        ++m_counters.droppedPackets;
        return;
    }
    Deliver(user, static_cast<uint8_t>(event.channel - 1), std::move(event.data));
}

void PeerNetworking::OnGreeting(EnetHost::Event& event)
{
    const std::optional<uint64_t> claimed = ReadGreeting(event.data);
    const uint64_t tag = EnetHost::TagOf(event.peer);
    if (!claimed) {
        Refuse(event.peer, tag, "a malformed greeting");
        return;
    }
    auto link = m_links.find(tag);
    if (tag != 0 && link != m_links.end() && link->second.outgoing == event.peer) {
        // The answer on a connection this side opened: it must come from the one it was opened to.
        if (*claimed != tag) {
            Refuse(event.peer, tag, "the game at that address is another player");
            return;
        }
        Link& l = link->second;
        if (l.outgoingGreeted) return;
        // The waiting packets go out before any new send can use the connection directly, which
        // keeps their order.
        l.outgoingGreeted = true;
        for (auto& [channel, bytes] : l.waiting)
            m_host->Send(event.peer, channel, bytes);
        l.waiting.clear();
        m_host->Flush();
        return;
    }
    if (tag != 0) return; // a second greeting on an incoming connection says nothing new
    auto address = m_addresses.find(*claimed);
    // Anyone can claim an id, so it counts only when the lobby gave an address for it and the
    // connection comes from there.
    if (*claimed == m_localUser || address == m_addresses.end() || !(address->second == event.from)) {
        Refuse(event.peer, *claimed, "a game that is not where the lobby says that player is");
        return;
    }
    Link& l = m_links[*claimed];
    if (l.incoming != nullptr && l.incoming != event.peer) m_host->Disconnect(l.incoming);
    l.incoming = event.peer;
    l.accepted = false;
    EnetHost::SetTag(event.peer, *claimed);
    // The handler has to call AcceptP2PSessionWithUser before it returns; without a handler, or
    // without that call, the peer is turned away below.
    if (onSessionRequest) onSessionRequest({ *claimed });
    // Looked up again because the handler may have closed the session, which erases the link and
    // leaves `l` dangling.
    auto after = m_links.find(*claimed);
    if (after == m_links.end() || !after->second.accepted) {
        if (after != m_links.end()) {
            after->second.incoming = nullptr;
            // A link with an outgoing connection stays: refusing the incoming one does not end it.
            if (after->second.outgoing == nullptr) m_links.erase(after);
        }
        ++m_counters.refusedPeers;
        m_host->Disconnect(event.peer);
    }
}

} // namespace platform
