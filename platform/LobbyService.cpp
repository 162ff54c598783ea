/*
 * Runs the lobby service over an ENet host. Poll turns network events into changes to
 * m_connections and calls into m_directory, whose answers come back through SendTo. A connection
 * starts with user 0 and becomes a player's only once the directory accepts its login, which is
 * also when m_peersByUser gets its entry. badMessages counts up until a close begins and then
 * becomes -1; the connection's entry itself stays until the Disconnected event.
 */
#include "platform/LobbyService.h"

#include <algorithm>

namespace platform {

using namespace lobbywire;
using Clock = std::chrono::steady_clock;

std::unique_ptr<LobbyService> LobbyService::Listen(const NetAddress& address, Caps caps, LogLine log, std::string* why)
{
    std::unique_ptr<EnetHost> host = EnetHost::Create(address, caps.maxConnections, kChannels, why);
    if (!host) return nullptr;
    return std::unique_ptr<LobbyService>(new LobbyService(std::move(host), caps, std::move(log)));
}

// The send function captures this, so the service must stay at one address; Listen hands it out by
// pointer. Users are capped at the number of connections, as a connection holds one login at most.
LobbyService::LobbyService(std::unique_ptr<EnetHost> host, Caps caps, LogLine log)
    : m_host(std::move(host))
    , m_caps(caps)
    , m_log(std::move(log))
    , m_directory([this](uint64_t user, const Message& message) { SendTo(user, message); },
          LobbyDirectory::Limits { caps.maxConnections, caps.maxLobbies })
{
}

void LobbyService::Poll(uint32_t waitMs)
{
    m_host->Poll([this](EnetHost::Event& event) { OnEvent(event); }, waitMs);
    CloseSilentStrangers();
    // Flushing last sends the answers and closes queued in this round now, not in the next one.
    m_host->Flush();
}

void LobbyService::Run(const std::atomic<bool>& stop)
{
    while (!stop.load())
        Poll(50);
}

void LobbyService::SendTo(uint64_t user, const Message& message)
{
    auto peer = m_peersByUser.find(user);
    if (peer == m_peersByUser.end()) return;
    m_host->Send(peer->second, 0, Encode(message));
}

void LobbyService::CloseSilentStrangers()
{
    const auto now = Clock::now();
    // Connections already closing are passed over through badMessages, or each round would
    // disconnect them again until their event arrives.
    for (auto& [peer, connection] : m_connections)
        if (connection.user == 0 && connection.badMessages >= 0 && now - connection.opened > m_caps.loginWithin) {
            connection.badMessages = -1; // closing: counted once
            m_host->Disconnect(peer);
        }
}

void LobbyService::OnEvent(EnetHost::Event& event)
{
    switch (event.kind) {
    case EnetHost::EventKind::Connected: {
        ++m_counters.connections;
        const auto now = Clock::now();
        // A connection starts with its full burst of tokens, so a game can log in and send its
        // first requests at once.
        m_connections[event.peer] = Connection { 0, m_caps.messageBurst, now, now, 0, event.from.host, event.fromIpv4 };
        EnetHost::SetTimeout(event.peer, 2000, 5000);
        return;
    }
    case EnetHost::EventKind::Disconnected: {
        auto found = m_connections.find(event.peer);
        if (found == m_connections.end()) return;
        if (found->second.user != 0) {
            if (m_log) m_log("the game of " + std::to_string(found->second.user) + " went away");
            // The peer is forgotten first, so nothing the directory sends during Logout is
            // addressed to it.
            m_peersByUser.erase(found->second.user);
            m_directory.Logout(found->second.user);
        }
        m_connections.erase(found);
        return;
    }
    case EnetHost::EventKind::Received: {
        auto found = m_connections.find(event.peer);
        // Messages that still arrive after a close was decided are dropped unread.
        if (found == m_connections.end() || found->second.badMessages < 0) return;
        OnMessage(event, found->second);
        return;
    }
    }
}

void LobbyService::Bad(EnetHost::Event& event, Connection& connection, int64_t& counter, const std::string& why)
{
    ++counter;
    ++connection.badMessages;
    // With a logging limit of 3, the first two are logged plainly, the third adds the note, and
    // later ones are only counted.
    if (connection.badMessages <= m_caps.loggedBadMessagesPerConnection && m_log) {
        std::string line
            = "dropped a message from " + connection.host + ":" + std::to_string(event.from.port) + ": " + why;
        if (connection.badMessages == m_caps.loggedBadMessagesPerConnection)
            line += " (further ones from this connection are counted only)";
        m_log(line);
    }
    if (connection.badMessages >= m_caps.badMessagesBeforeClosing) {
        ++m_counters.closedForAbuse;
        if (m_log) m_log("closed the connection from " + connection.host + " for sending bad messages");
        connection.badMessages = -1;
        m_host->Disconnect(event.peer);
    }
}

void LobbyService::OnMessage(EnetHost::Event& event, Connection& connection)
{
    const auto now = Clock::now();
    // Tokens come back with time: with a burst of 20 and 10 messages a second, half a second
    // returns 5, and the total stops at 20. This runs before decoding, so a message over the rate
    // costs no parsing.
    const double seconds = std::chrono::duration<double>(now - connection.lastRefill).count();
    connection.tokens = std::min(m_caps.messageBurst, connection.tokens + seconds * m_caps.messagesPerSecond);
    connection.lastRefill = now;
    ++m_counters.messages;
    if (connection.tokens < 1.0) {
        // Over its rate: counted, not logged, so a flood cannot flood the log as well. The sender learns it once a
        // wait, with how long to wait for half its burst to come back, so that what it sends again is taken.
        ++m_counters.rateLimited;
        // The answer carries the message's first byte, so an empty message gets none.
        if (now >= connection.toldToWaitUntil && !event.data.empty()) {
            // With a burst of 20, 10 messages a second and 0.4 tokens left, (10 - 0.4) / 10 is
            // 0.96 seconds, so the sender is told to wait about 960 ms. The clamp keeps the wait
            // between 100 ms and 10 seconds.
            const double wait = (m_caps.messageBurst / 2.0 - connection.tokens) / m_caps.messagesPerSecond;
            const auto waitMs = static_cast<uint32_t>(std::clamp(wait * 1000.0, 100.0, 10000.0));
            connection.toldToWaitUntil = now + std::chrono::milliseconds(waitMs);
            ++m_counters.throttleAnswers;
            m_host->Send(event.peer, 0, Encode(Throttled { event.data[0], waitMs }));
        }
        return;
    }
    connection.tokens -= 1.0;
    if (event.data.size() > kMaxMessageBytes) {
        Bad(event, connection, m_counters.oversized,
            "it has " + std::to_string(event.data.size()) + " bytes, more than " + std::to_string(kMaxMessageBytes));
        return;
    }
    std::string why;
    const std::optional<Message> message = Decode(event.data, &why);
    if (!message) {
        Bad(event, connection, m_counters.malformed, why);
        return;
    }
    if (const Login* login = std::get_if<Login>(&*message)) {
        if (connection.user != 0) {
            Bad(event, connection, m_counters.malformed, "a second login on one connection");
            return;
        }
        const std::optional<std::string> refused = m_directory.Login(*login, connection.host, connection.ipv4);
        if (refused) {
            ++m_counters.refusedLogins;
            if (m_log)
                m_log("refused the login of " + std::to_string(login->user) + " from " + connection.host + ": "
                    + *refused);
            m_host->Send(event.peer, 0, Encode(LoginResult { false, *refused }));
            // Marked as closing so that nothing more from this peer is handled, then flushed
            // before the disconnect so that the reason goes out ahead of the close.
            connection.badMessages = -1;
            m_host->Flush();
            m_host->Disconnect(event.peer);
            return;
        }
        ++m_counters.logins;
        connection.user = login->user;
        m_peersByUser[login->user] = event.peer;
        m_host->Send(event.peer, 0, Encode(LoginResult { true, {} }));
        return;
    }
    if (connection.user == 0) {
        Bad(event, connection, m_counters.malformed, "a request before logging in");
        return;
    }
    // The user is the one this connection logged in as, not an id taken from the message, so a
    // game acts only for its own player.
    m_directory.Handle(connection.user, *message);
}

} // namespace platform
