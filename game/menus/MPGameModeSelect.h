#pragma once

#include "game/menus/MenuScreen3d.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"

#include <cstdint>
#include <vector>

namespace eng {
class Button;
class Image;
class Label;
class Transform;
} // namespace eng

namespace korvun::game {

class MPGameSetup;
class MultiplayerMenuGamesInProgress;
class MultiplayerMenuSession;

/// The desktop's screen of the chosen multiplayer mode: the player's name and rank, and the two ways into a
/// lobby, a quick match or a game with a friend.
class MPSelectedMode : public MenuScreen3d {
    ENG_SCRIPT(MPSelectedMode, 0)

public:
    static MPSelectedMode& Build(eng::Transform& canvas);

    void ConfigureForCoop();
    void ConfigureForVersus();
    void OnQuickMatchPressed();
    void OnPlayWithFriendPressed();
    void ConfigurePlayerDetails();
    void OnWillBecomeVisible(MenuScreen* previous, bool forward) override;
    void OnDidBecomeVisible(MenuScreen* previous, bool forward) override;

    eng::Handle<MPGameSetup> gameSetup;
    eng::Handle<MultiplayerMenuSession> lobbySession;
    eng::Handle<MultiplayerMenuGamesInProgress> gamesInProgressBar;
    eng::Handle<eng::Label> gameModeText;
    eng::Handle<eng::Label> playerName;
    eng::Handle<eng::Label> playerRank;
    eng::Handle<eng::Image> steamAvatar;
    eng::Handle<eng::Button> quickMatchButton;
    eng::Handle<eng::Button> playWithFriendButton;
    eng::Handle<eng::Button> coopManualButton;
    eng::Handle<eng::Button> versusManualButton;

private:
    void Configure(bool coop);
    /// Logs in at the lobby service when the menus are not yet; false when it cannot be reached.
    bool EnsureLobby();
    std::vector<eng::Connection> m_connections;
};

/// The desktop's choice between the two multiplayer modes.
class MPGameModeSelect : public MenuScreen3d {
    ENG_SCRIPT(MPGameModeSelect, 0)

public:
    enum class MultiType : int32_t { COOP = 0, VS = 1 };

    static MPGameModeSelect& Build(eng::Transform& canvas);

    void GoCoop();
    void GoVersus();
    void ShowOfflinePopup();
    void ShowFirstTimePopup(MultiType type);

    eng::Handle<MPSelectedMode> selectedMode;
    eng::Handle<MultiplayerMenuSession> lobbySession;
    eng::Handle<eng::Button> coopButton;
    eng::Handle<eng::Button> versusButton;

private:
    std::vector<eng::Connection> m_connections;
};

} // namespace korvun::game
