/*
 * Lets two players returning from a match tell each other that they are back in the lobby.
 * ReturnFromMatch announces the local arrival, and Update repeats the announcement until the other
 * side is heard or the limit is reached. The other side's message comes in through
 * PersistentLobbyArrival with fromLocal false.
 */
#include "game/matchrecords/lobby/PersistentLobbyManager.h"

#include "game/matchrecords/lobby/SteamNetworkManager.h"

#include "foundation/core/Log.h"

namespace korvun::game {

PersistentLobbyManager::PersistentLobbyManager(Owner& multiplayer)
    : m_multiplayer(multiplayer)
{
    // The name, parameter count and order must match what Announce sends, or the dispatch refuses
    // the packet.
    m_members.Method<bool, bool, int32_t>("PersistentLobbyArrival",
        std::function<void(bool, bool, int32_t)>([this](bool fromLocal, bool wasWin, int32_t difficulty) {
            PersistentLobbyArrival(fromLocal, wasWin, difficulty);
        }));
}

// A leftover arrival flag would make the next ReturnFromMatch do nothing, so this has to run
// before another round.
void PersistentLobbyManager::Clear()
{
    m_isPeristentWaiting = false;
    m_persistentOpponentArrival = false;
    m_announcements = 0;
    m_sinceAnnouncement = 0.0f;
}

void PersistentLobbyManager::ReturnFromMatch(bool wasWin, int32_t difficulty)
{
    // Announcing after the other's arrival was answered would wait for an answer that never comes.
    if (m_persistentOpponentArrival) return;
    PersistentLobbyArrival(true, wasWin, difficulty);
}

void PersistentLobbyManager::Update(float realSeconds)
{
    if (!m_isPeristentWaiting || m_persistentOpponentArrival) return;
    m_sinceAnnouncement += realSeconds;
    if (m_sinceAnnouncement < kArrivalResendSeconds) return;
    // The first announcement counts too. From a cleared state, a limit of 3 would mean one
    // announcement, two repeats, and giving up one interval after the last.
    if (m_announcements >= kMaxArrivalAnnouncements) {
        // The lobby goes on without the other's word: its data are no longer held back.
        korvun::engine::Log::Warning(
            "The other player did not come back to the lobby after {0} announcements", m_announcements);
        m_isPeristentWaiting = false;
        m_multiplayer.OnArrivalWaitGivenUp();
        return;
    }
    Announce(m_announcedWin, m_announcedDifficulty);
}

void PersistentLobbyManager::Announce(bool wasWin, int32_t difficulty)
{
    // Kept so that Update can repeat the same result.
    m_announcedWin = wasWin;
    m_announcedDifficulty = difficulty;
    ++m_announcements;
    m_sinceAnnouncement = 0.0f;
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
    // Only the first message is answered, which ends the exchange: A announces, B answers, A
    // answers once more, and B, whose flag is already set, stays silent.
    if (!m_persistentOpponentArrival) {
        Announce(wasWin, difficulty);
        m_multiplayer.PersistentLobbyUpdate(wasWin, difficulty);
        onPersistentArrival.Raise();
    }
    m_persistentOpponentArrival = true;
}

} // namespace korvun::game
