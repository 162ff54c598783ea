/*
 * Lets two players tell each other that they have arrived in the lobby: a local arrival announces
 * itself and waits, and the other side's arrival ends the wait. The method name registered in the
 * constructor must equal the one Announce sends.
 */
#include "game/multiplayer/lobby/PersistentLobbyManager.h"

#include "game/multiplayer/lobby/SteamNetworkManager.h"

namespace korvun::game {

PersistentLobbyManager::PersistentLobbyManager(Owner& multiplayer)
    : m_multiplayer(multiplayer)
{
    m_members.Method<bool, bool, int32_t>("PersistentLobbyArrival",
        std::function<void(bool, bool, int32_t)>([this](bool fromLocal, bool wasWin, int32_t difficulty) {
            PersistentLobbyArrival(fromLocal, wasWin, difficulty);
        }));
}

void PersistentLobbyManager::Clear()
{
    m_isPeristentWaiting = false;
    m_persistentOpponentArrival = false;
}

void PersistentLobbyManager::Announce(bool wasWin, int32_t difficulty)
{
    // The receiver's fromLocal is always false: the message is the other side's.
    m_multiplayer.network().SendImmediateMethod(
        KorvunPacket::Target::Player, "PersistentLobbyArrival", { false, wasWin, difficulty });
}

void PersistentLobbyManager::PersistentLobbyArrival(bool fromLocal, bool wasWin, int32_t difficulty)
{
    m_multiplayer.RefreshStats();
    if (fromLocal) {
        m_multiplayer.OnLobbyCreated();
        m_multiplayer.RefreshStats();
        m_isPeristentWaiting = true;
        Announce(wasWin, difficulty);
        return;
    }
    m_isPeristentWaiting = false;
    // Only the first arrival since Clear is answered, which ends the exchange. A announces, B
    // answers, A answers that once, and B, whose flag is now set, stays silent.
    if (!m_persistentOpponentArrival) {
        Announce(wasWin, difficulty);
        m_multiplayer.PersistentLobbyUpdate(wasWin, difficulty);
        onPersistentArrival.Raise();
    }
    m_persistentOpponentArrival = true;
}

} // namespace korvun::game
