/*
 * Connects a menu screen to the lobby phase, which it looks up through the menu root on each use
 * instead of caching. The send methods pass their arguments to the transport and do nothing when
 * there is none. Showing the screen registers it for messages and subscribes RefreshUI to lobby
 * updates; hiding it ends the subscription, and destruction ends both.
 */
#include "game/menus/PacketReceivingMenuScreen.h"

#include "game/matchrecords/lobby/DoruvMultiplayerController.h"
#include "game/matchrecords/lobby/SteamLobbyManager.h"
#include "game/matchrecords/lobby/SteamNetworkManager.h"
#include "game/menus/DoRUV3d.h"

namespace korvun::game {

// Null when the root is gone or holds no lobby phase; network() and lobby() pass that null on, so
// callers must check.
DoruvMultiplayerController* PacketReceivingMenuScreen::multiplayer() const
{
    const DoRUV3d* root = mainMenu.Get();
    return root ? root->multiplayer : nullptr;
}

SteamNetworkManager* PacketReceivingMenuScreen::network() const
{
    DoruvMultiplayerController* phase = multiplayer();
    return phase ? &phase->network() : nullptr;
}

SteamLobbyManager* PacketReceivingMenuScreen::lobby() const
{
    DoruvMultiplayerController* phase = multiplayer();
    return phase ? &phase->lobby() : nullptr;
}

const std::vector<SteamPlayerData>& PacketReceivingMenuScreen::players() const
{
    // An empty list that outlives the call, so a reference can be returned without a transport and
    // callers can loop without a check.
    static const std::vector<SteamPlayerData> kNobody;
    const SteamNetworkManager* transport = network();
    return transport ? transport->connectedPlayers() : kNobody;
}

void PacketReceivingMenuScreen::SendImmediateEmpty(KorvunPacket::Target target)
{
    if (SteamNetworkManager* transport = network()) transport->SendImmediateEmpty(target);
}

void PacketReceivingMenuScreen::SendEmpty(KorvunPacket::Target target)
{
    if (SteamNetworkManager* transport = network()) transport->SendEmpty(target);
}

void PacketReceivingMenuScreen::SendImmediateMethod(
    KorvunPacket::Target target, const std::string& method, PacketValues parameters)
{
    if (SteamNetworkManager* transport = network())
        transport->SendImmediateMethod(target, method, std::move(parameters));
}

void PacketReceivingMenuScreen::SendMethod(
    KorvunPacket::Target target, const std::string& method, PacketValues parameters)
{
    if (SteamNetworkManager* transport = network()) transport->SendMethod(target, method, std::move(parameters));
}

void PacketReceivingMenuScreen::SendImmediateProperty(
    KorvunPacket::Target target, const std::string& name, PacketValue value)
{
    if (SteamNetworkManager* transport = network()) transport->SendImmediateProperty(target, name, std::move(value));
}

void PacketReceivingMenuScreen::SendProperty(KorvunPacket::Target target, const std::string& name, PacketValue value)
{
    if (SteamNetworkManager* transport = network()) transport->SendProperty(target, name, std::move(value));
}

void PacketReceivingMenuScreen::OnWillBecomeVisible(MenuScreen* previous, bool forward)
{
    MenuScreen3d::OnWillBecomeVisible(previous, forward);
    // Its messages may arrive from now on; the transport keeps each receiver once.
    if (SteamNetworkManager* transport = network()) transport->AddReceiver(*this);
    // Showing the screen twice without hiding it would otherwise leave two handlers, with the
    // first one's id lost.
    Unsubscribe();
    if (SteamLobbyManager* manager = lobby()) {
        // Kept so that the id is later removed from the lobby that issued it, even if lobby() by
        // then returns another one or null.
        m_subscribedLobby = manager;
        m_refresh = manager->onLobbyUIUpdate.Add([this] { RefreshUI(); });
    }
}

// The receiver registration stays, so messages can still arrive while the screen is hidden; only
// the refresh stops.
void PacketReceivingMenuScreen::OnWillBecomeHidden(MenuScreen* next, bool forward)
{
    MenuScreen3d::OnWillBecomeHidden(next, forward);
    Unsubscribe();
}

// Can be called repeatedly: after the first call both members are empty and nothing is removed.
// The lobby is held by raw pointer, so it must still exist while a subscription is open.
void PacketReceivingMenuScreen::Unsubscribe()
{
    if (m_refresh && m_subscribedLobby) m_subscribedLobby->onLobbyUIUpdate.Remove(*m_refresh);
    m_refresh.reset();
    m_subscribedLobby = nullptr;
}

void PacketReceivingMenuScreen::OnDestroyed()
{
    // The handler captures this, so it has to be removed before the screen goes away.
    Unsubscribe();
    if (SteamNetworkManager* transport = network()) transport->RemoveReceiver(*this);
    MenuScreen3d::OnDestroyed();
}

} // namespace korvun::game
