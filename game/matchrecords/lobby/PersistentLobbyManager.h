#pragma once

#include "game/matchrecords/lobby/LobbyEvent.h"
#include "game/matchrecords/lobby/NetworkReceiver.h"

#include <cstdint>

namespace korvun::game {

class SteamNetworkManager;

/// The handshake by which two players who finished a co-operative game learn that the other is back in the same
/// lobby: one message, "PersistentLobbyArrival", carrying the result and difficulty of the game just played; each
/// side records it in the pair's co-op campaign exactly once and then lets the lobby phase prepare the next game.
class PersistentLobbyManager : public IKorvunSubPacketReceiver {
public:
    /// What the manager asks of the lobby-phase controller that owns it.
    class Owner {
    public:
        virtual ~Owner() = default;
        virtual void RefreshStats() = 0;
        /// The controller's lobby-created handler (it resets and fills this side's choices when hosting).
        virtual void OnLobbyCreated() = 0;
        /// Records a finished co-operative game in the pair's campaign progress.
        virtual void PersistentLobbyUpdate(bool won, int32_t difficulty) = 0;
        virtual SteamNetworkManager& network() = 0;
        /// The other player never answered: the lobby goes on alone.
        virtual void OnArrivalWaitGivenUp() { }
    };

    /// How often an announcement nobody answered goes again, in real seconds, and how many times at most: the
    /// other game may still be leaving its match, where the lobby's message has no receiver.
    static constexpr float kArrivalResendSeconds = 1.0f;
    static constexpr int32_t kMaxArrivalAnnouncements = 20;

    explicit PersistentLobbyManager(Owner& multiplayer);

    void Clear();
    /// The local announcement (fromLocal) or the other player's message.
    void PersistentLobbyArrival(bool fromLocal, bool wasWin, int32_t difficulty);
    /// This game is back in its lobby from a finished match with the other player: it announces the match's
    /// result, unless the other's arrival came first and was answered, and repeats it until answered.
    void ReturnFromMatch(bool wasWin, int32_t difficulty);
    /// The repeats of an unanswered announcement, on real time; past the last the wait is given up.
    void Update(float realSeconds);
    /// How many times this side sent its arrival (its own and answers) since the last clear.
    int32_t announcements() const { return m_announcements; }

    const ReceiverMembers& NetworkMembers() const override { return m_members; }
    bool isPeristentWaiting() const { return m_isPeristentWaiting; }
    bool persistentOpponentArrival() const { return m_persistentOpponentArrival; }

    /// Raised once when the other player's arrival has been accepted.
    LobbyEvent<> onPersistentArrival;

private:
    void Announce(bool wasWin, int32_t difficulty);

    Owner& m_multiplayer;
    bool m_isPeristentWaiting = false;
    /// What the waiting announcement carries, for its repeats.
    bool m_announcedWin = false;
    int32_t m_announcedDifficulty = 0;
    int32_t m_announcements = 0;
    float m_sinceAnnouncement = 0.0f;
    bool m_persistentOpponentArrival = false;
    ReceiverMembers m_members;
};

} // namespace korvun::game
