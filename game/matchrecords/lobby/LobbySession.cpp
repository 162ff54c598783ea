/*
 * Opens one game's socket, store login, lobby manager and transport in that order, and hands back
 * nothing when the socket or the login cannot be had. Later parts are given pointers or references
 * to earlier ones, so both the order of creation and the order of teardown matter. Once open, Tick
 * advances the lobby before the transport, and lobby updates feed the optional friends' list.
 */
#include "game/matchrecords/lobby/LobbySession.h"

#include "foundation/core/Log.h"
#include "game/matchrecords/lobby/SteamLobbyManager.h"
#include "game/matchrecords/lobby/SteamNetworkManager.h"
#include "platform/LobbyClient.h"
#include "platform/PeerNetworking.h"
#include "platform/StoreFriends.h"

namespace korvun::game {

std::unique_ptr<LobbySession> LobbySession::Open(
    const Options& options, std::vector<IKorvunPacketReceiver*> receivers, std::string* why)
{
    std::unique_ptr<LobbySession> session(new LobbySession());
    session->m_peers = platform::PeerNetworking::Open(options.user, platform::NetAddress { options.peerHost, 0 }, why);
    if (!session->m_peers) return nullptr;
    session->m_store = platform::LobbyClient::Connect(options.service,
        platform::LobbyClient::Identity { options.user, options.name, options.versusRank, options.coopRank },
        session->m_peers.get(), why, options.peerHost);
    if (!session->m_store) return nullptr;
    session->m_lobby = std::make_unique<VeskoLobbyManager>(session->m_store.get(), options.engine, options.mapSeeds);
    session->m_transport
        = std::make_unique<SteamNetworkManager>(*session->m_lobby, *session->m_peers, std::move(receivers));
    // The transport is built from the lobby, so the lobby can only be told of it afterwards.
    session->m_lobby->SetNetworkManager(session->m_transport.get());
    if (!options.friendsFile.empty()) {
        session->m_friends = std::make_unique<platform::StoreFriends>(options.friendsFile);
        // A damaged list is kept as it is: the game plays on without adding to it.
        if (const eng::IoResult read = session->m_friends->Load(); read.HasError())
            korvun::engine::Log::Warning("{0}", read.ErrorText());
        // The session stays at one heap address, so the handler may keep a plain pointer to it.
        LobbySession* self = session.get();
        session->m_befriend
            = session->m_lobby->onLobbyDataUpdate.Listen([self](uint64_t, uint64_t, bool) { self->BefriendMembers(); });
    }
    return session;
}

LobbySession::~LobbySession()
{
    // The manager and the transport let go of the store before it closes.
    m_transport.reset();
    // The transport refers to the lobby and so goes before it. The remaining members fall in
    // reverse order of declaration, the store ahead of the socket it points to.
    m_lobby.reset();
}

void LobbySession::BefriendMembers()
{
    for (uint64_t member : m_lobby->connectedPlayers()) {
        const platform::StoreFriends::Friend* known = m_friends->FriendOf(member);
        // A friend who is listed but not yet met is still passed to Add, which marks the meeting.
        if (member == m_lobby->localUserID() || (known != nullptr && known->met)) continue;
        const std::string name = m_lobby->PersonaName(member);
        if (const eng::IoResult added = m_friends->Add(member, name, true); added.HasError())
            korvun::engine::Log::Warning("{0} was not added to the friends: {1}", name, added.ErrorText());
    }
}

void LobbySession::Tick(float gameSeconds, float realSeconds)
{
    m_lobby->Update(gameSeconds, realSeconds);
    // Asked again on each tick until the transport reports itself initialized, since the store may
    // become ready many frames after Open.
    if (!m_transport->initialized() && m_store->initialized()) m_transport->InitializeNetworkManager();
    m_transport->Update(realSeconds);
}

} // namespace korvun::game
