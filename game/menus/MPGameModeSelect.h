#pragma once

#include "game/matchrecords/lobby/LobbyEvent.h"
#include "game/menus/MenuScreen3d.h"
#include "platform/LobbyWire.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/ui/RecyclingScrollList.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace eng {
class Button;
class Image;
class Label;
class Transform;
} // namespace eng

namespace korvun::game {

class MenuHighScore3d;
class MPGameSetup;
class SteamLeaderboard;
class MultiplayerMenuGamesInProgress;
class MultiplayerMenuSession;
class MultiplayerModeSelectPanel;

/// One row of the mode screen's top ten: the place, who scored and the score.
class MPSelectedLeaderboardEntry final : public eng::CellView {
    ENG_SCRIPT(MPSelectedLeaderboardEntry, 0)

public:
    static constexpr float kRowHeight = 26.0f;

    eng::Handle<eng::Label> rank;
    eng::Handle<eng::Label> playerName;
    eng::Handle<eng::Label> score;
    eng::Handle<eng::UiRect> rect;

    static MPSelectedLeaderboardEntry& Build(eng::Transform& parent, float width);
};

/// The desktop's screen of the chosen multiplayer mode: the player's name and rank, the mode's top ten, and the
/// two ways into a lobby, a quick match or a game with a friend.
class MPSelectedMode : public MenuScreen3d, public eng::IRecyclingListSource {
    ENG_SCRIPT(MPSelectedMode, 0)

public:
    /// The most rows the top ten shows.
    static constexpr int32_t kLeaderboardRows = 10;

    static MPSelectedMode& Build(eng::Transform& canvas);
    MPSelectedMode();
    ~MPSelectedMode() override;

    void ConfigureForCoop();
    void ConfigureForVersus();
    void OnQuickMatchPressed();
    void OnPlayWithFriendPressed();
    void OnFullLeaderboardsPressed();
    void ConfigurePlayerDetails();
    /// The mode's board of the store, asked for its top ten once found.
    void ReinitialiseLeaderboard();
    void OnLeaderboardInitialised();
    void OnLeaderboardDownloaded();
    void OnWillBecomeVisible(MenuScreen* previous, bool forward) override;
    void OnDidBecomeVisible(MenuScreen* previous, bool forward) override;
    void OnWillBecomeHidden(MenuScreen* next, bool forward) override;

    int32_t GetNumberOfCells(eng::RecyclingScrollList& list) override;
    float GetCellViewSize(eng::RecyclingScrollList& list, int32_t dataIndex) override;
    eng::CellView* GetCellView(eng::RecyclingScrollList& list, int32_t dataIndex, int32_t cellIndex) override;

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
    eng::Handle<eng::Label> leaderboardLoadingSpinner;
    eng::Handle<MPSelectedLeaderboardEntry> leaderboardRowTemplate;
    eng::Handle<eng::RecyclingScrollList> scrollList;
    eng::Handle<eng::Label> leaderboardDescription;
    eng::Handle<eng::Label> leaderboardScoreTitle;
    eng::Handle<eng::Button> fullLeaderboardsButton;
    /// Where the full leaderboards are.
    eng::Handle<MenuHighScore3d> highScoreScreen;
    /// The mode's board; none until the screen is shown.
    std::unique_ptr<SteamLeaderboard> leaderboard;
    /// The competitive ranks' top ten as the lobby service holds them, which the list shows in place of the
    /// store's board once it came; none before.
    std::optional<platform::lobbywire::Scores> serviceBoard;

protected:
    void OnFrame() override;

private:
    void Configure(bool coop);
    bool IsCoop() const;
    /// The telemetry hears the player's competitive rank the first time the screen shows it.
    bool m_rankTold = false;
    /// Logs in at the lobby service when the menus are not yet; false when it cannot be reached.
    bool EnsureLobby();
    /// Asks the lobby service for the ranks' top ten once its login is taken, while the competitive screen shows.
    void AskServiceBoard();
    std::vector<eng::Connection> m_connections;
    bool m_serviceBoardAsked = false;
    LobbySubscription m_serviceBoardHeard;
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
    /// Each choice lit while the pointer is over it.
    eng::Handle<MultiplayerModeSelectPanel> coopPanel;
    eng::Handle<MultiplayerModeSelectPanel> versusPanel;

private:
    std::vector<eng::Connection> m_connections;
};

} // namespace korvun::game
