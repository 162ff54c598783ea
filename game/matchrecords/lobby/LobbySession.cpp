#include "game/matchrecords/lobby/LobbySession.h"

#include "game/matchrecords/lobby/SteamLobbyManager.h"
#include "game/matchrecords/lobby/SteamNetworkManager.h"
#include "platform/LobbyClient.h"
#include "platform/PeerNetworking.h"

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
    session->m_lobby->SetNetworkManager(session->m_transport.get());
    return session;
}

LobbySession::~LobbySession()
{
    // The manager and the transport let go of the store before it closes.
    m_transport.reset();
    m_lobby.reset();
}

void LobbySession::Tick(float gameSeconds, float realSeconds)
{
    m_lobby->Update(gameSeconds, realSeconds);
    if (!m_transport->initialized() && m_store->initialized()) m_transport->InitializeNetworkManager();
    m_transport->Update(realSeconds);
}

} // namespace korvun::game
