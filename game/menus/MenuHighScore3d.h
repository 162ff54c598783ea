#pragma once

#include "game/app/settings/ButtonEvents.h"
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
#include <string>
#include <vector>

namespace eng {
class Button;
class Dropdown;
class Entity;
class Label;
class Transform;
class UiRect;
} // namespace eng

namespace korvun::game {

class ListHighScoreItem3d;
class MenuHighScoreStats3d;
class MultiplayerMenuSession;
class SteamLeaderboard;

/// The desktop high-score screen: the player's lifetime statistics panel, and the leaderboards panel, whose
/// tabs and filters choose one of the desktop store's boards and show its rows a page at a time.
class MenuHighScore3d final : public MenuScreen3d, public eng::IRecyclingListSource {
    ENG_SCRIPT(MenuHighScore3d, 0)

public:
    enum class Mode : int32_t { Leaderboards = 0, Stats = 1 };
    static constexpr int32_t scoresPerPage = 25;

    MenuHighScore3d();
    ~MenuHighScore3d() override;

    eng::Handle<eng::RecyclingScrollList> list;
    eng::Handle<ListHighScoreItem3d> listItem;
    eng::Handle<eng::Dropdown> mapDropdown;
    eng::Handle<eng::Dropdown> rankingTypeDropdown;
    eng::Handle<eng::Dropdown> multiplayerModeDropdown;
    eng::Handle<eng::Entity> multiplayerModeDropdownRoot;
    eng::Handle<eng::Label> results;
    eng::Handle<eng::Entity> downloadingWheel;
    eng::Handle<eng::Label> scoreColumnHeader;
    int32_t mapIndex = 0;
    int32_t pageIndex = 0;
    eng::Handle<eng::Button> mainTab;
    eng::Handle<eng::Button> speedrunTab;
    eng::Handle<eng::Label> governorHeader;
    Mode currentPanel = Mode::Stats;
    eng::Handle<eng::Entity> headerTabGroup;
    eng::Handle<eng::Button> leaderboardTab;
    eng::Handle<eng::Button> statTab;
    eng::Handle<eng::Button> campaignTab;
    eng::Handle<eng::Button> multiplayerTab;
    eng::Handle<eng::Entity> leaderboardsParent;
    eng::Handle<eng::Entity> statsParent;
    eng::Handle<eng::Label> mapHeader;
    eng::Handle<eng::Entity> mapDropFilterParent;
    eng::Handle<MenuHighScoreStats3d> stats;

    int32_t GetNumberOfCells(eng::RecyclingScrollList& shown) override;
    float GetCellViewSize(eng::RecyclingScrollList& shown, int32_t dataIndex) override;
    eng::CellView* GetCellView(eng::RecyclingScrollList& shown, int32_t dataIndex, int32_t cellIndex) override;

    void SwapToLeaderBoards();
    void SwapToStats();
    void RefreshPanel();
    bool OnNextButton(const ButtonEvents::Key& key);
    bool OnPreviousButton(const ButtonEvents::Key& key);
    void OnNextPage();
    void OnPreviousPage();
    void OnBack();
    void ShowMainTab();
    void ShowSpeedrunTab();
    void ShowChallengeTab();
    void ShowCampaignTab();
    void ShowMultiplayerTab(bool isCoop);
    void OnRankingChange(int32_t index);
    void OnMapChange(int32_t index);
    void OnMultiplayerModeChange(int32_t newMode);
    void ReIndex();
    void UpdateMapIndexToBest();
    void InitalizeLeaderboards();
    void DownloadLeaderboards(bool justCurrent);
    void ReloadGui();

    void OnWillBecomeVisible(MenuScreen* previous, bool forward) override;

    static MenuHighScore3d& Build(eng::Transform& canvas);

    /// The tab whose board the list shows.
    enum class Tab : int32_t { Main, Speedrun, Challenge, Campaign, Multiplayer };
    Tab currentTab() const { return m_tab; }
    /// The board shown, none when the tab has no board on the store.
    const SteamLeaderboard* shownBoard() const { return m_board.get(); }
    /// The lobby's session the competitive board is read through: the lobby service keeps the ranks' board. None,
    /// or not logged in, reads the store's.
    eng::Handle<MultiplayerMenuSession> lobbySession;
    /// The rows of the lobby service's ranks' board shown; none while the store's board is shown.
    const std::optional<platform::lobbywire::Scores>& serviceBoard() const { return m_serviceBoard; }

protected:
    void OnDestroyed() override;

private:
    void RegisterKeys();
    void ShowTab(Tab tab);
    /// The store's name of the board the tab and filters choose; empty when that board does not exist.
    std::string ChosenBoard() const;
    std::string ScorerName(uint64_t user) const;
    Tab m_tab = Tab::Main;
    bool m_coop = true;
    int32_t m_challengeClass = 0; ///< 0 normal, 1 brutal.
    bool m_boardsOpened = false;
    std::unique_ptr<SteamLeaderboard> m_board;
    /// Asks the lobby service for the page of the competitive board; false when there is no service to ask.
    bool AskServiceBoard(const std::string& board, bool friends);
    std::optional<platform::lobbywire::Scores> m_serviceBoard;
    LobbySubscription m_serviceBoardHeard;
    bool m_keysRegistered = false;
    std::vector<eng::Connection> m_clicks;
};

} // namespace korvun::game
