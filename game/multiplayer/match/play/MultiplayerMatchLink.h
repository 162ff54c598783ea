#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <memory>
#include <optional>

namespace eng {
class Scenes;
}

namespace korvun::game {

class LaunchData;
class LobbySession;
class MultiplayerMatchDriver;
class WorldController;

/// Carries the lobby session two games met in from the menus into their match: kept across the loads that
/// bring the match's level up, it drives the session every frame, starts the match driver on the world of the
/// launch once that world stands, and leaves the lobby when the match's world is gone (or never came).
class MultiplayerMatchLink final : public eng::Script {
    ENG_SCRIPT(MultiplayerMatchLink, -40)

public:
    /// Real seconds a match's level may take to come up before the link gives the match up.
    static constexpr double kLevelWaitSeconds = 120.0;
    /// Real seconds the session still runs after leaving the lobby, so the leave reaches the service.
    static constexpr double kLeaveSeconds = 0.25;

    /// Keeps the session for the match the launch describes (its lobby id set).
    static MultiplayerMatchLink& Keep(
        eng::Scenes& scenes, std::shared_ptr<LobbySession> session, std::shared_ptr<LaunchData> launch);

    MultiplayerMatchLink();
    ~MultiplayerMatchLink() override;

    LobbySession* session() const { return m_session.get(); }
    /// What the game carries back once both players voted to go on together and the match went back to the
    /// menus; none otherwise. The session then waits for the menus to take it.
    struct PartyReturn {
        bool wasWin = false;
        int32_t difficulty = 0;
    };
    const std::optional<PartyReturn>& partyReturn() const { return m_partyReturn; }
    /// The menus take the session back into their lobby; the link goes. None unless the party returns.
    std::shared_ptr<LobbySession> TakeBack();
    const std::shared_ptr<LaunchData>& launch() const { return m_launch; }
    /// The driver of the match once its world stands; none before and after.
    MultiplayerMatchDriver* driver() const;
    bool matchStarted() const { return m_started; }

protected:
    void OnFrame() override;
    void OnDestroyed() override;

private:
    /// The world of this link's launch when it stands in the loaded scenes.
    WorldController* FindMatchWorld() const;
    void StartMatch(WorldController& world);
    void Leave(const char* why);
    /// Both voted to go on together: the match leaves for the menus, and the session stays for them.
    void ReturnToLobby(MultiplayerMatchDriver& match);

    std::shared_ptr<LobbySession> m_session; ///< Shared with the menus until they go.
    std::shared_ptr<LaunchData> m_launch;
    eng::Handle<WorldController> m_world;
    bool m_started = false;
    double m_lastFrameAt = -1.0;
    double m_keptAt = -1.0;
    /// Set once the lobby is left: when the session stops.
    double m_leaveUntil = -1.0;
    std::optional<PartyReturn> m_partyReturn;
    /// When the match went back to the menus; the menus take the session within the level wait.
    double m_returnedAt = -1.0;
};

} // namespace korvun::game
