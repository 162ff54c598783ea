#pragma once

#include "game/menus/MenuScreen2d.h"

#include "game/app/settings/GameSettings.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/ui/RecyclingScrollList.h"

#include <memory>
#include <vector>

namespace eng {
class Button;
class Entity;
class Label;
class Transform;
class UiRect;
} // namespace eng

namespace korvun::engine {
class StateSprite;
}

namespace korvun::game {

class ListHighScoreItem;
class ScoreBoardSync;

/// The phone's high-score screen: the player's own best games from the settings, and the top scores of every
/// official map downloaded from the platform's leaderboards, one board after another.
class MenuHighScore final : public MenuScreen2d, public eng::IRecyclingListSource {
    ENG_SCRIPT(MenuHighScore, 0)

public:
    eng::Handle<eng::Label> operationHeader;
    eng::Handle<eng::RecyclingScrollList> scroller;
    eng::Handle<ListHighScoreItem> listItem;
    std::vector<HighScoreEntry> scores;
    std::vector<HighScoreEntry> globalScores;
    bool globalTab = false;
    bool loadingScores = false;
    /// The boards of the last download; an answer that comes after the screen is gone does nothing.
    std::vector<std::shared_ptr<ScoreBoardSync>> scoreBoards;
    eng::Handle<eng::Button> reloadButton;
    eng::Handle<eng::Button> globalButton;
    eng::Handle<eng::Entity> nothingToShowText;
    eng::Handle<eng::UiRect> loadingWheel;
    eng::Handle<korvun::engine::StateSprite> gamePlatformIcon;

    int32_t GetNumberOfCells(eng::RecyclingScrollList& shown) override;
    float GetCellViewSize(eng::RecyclingScrollList& shown, int32_t dataIndex) override;
    eng::CellView* GetCellView(eng::RecyclingScrollList& shown, int32_t dataIndex, int32_t cellIndex) override;

    void OnLocal();
    void OnGlobal();
    void LoadGlobalScores();
    void GoGameCenterLeaderBoard();
    void AuthenticatedLoadGlobalScores();
    void LoadBoard(size_t index);
    void ConfigureEmptyTableText();
    void ReloadGUI();

    void WillShowFirstTime() override;
    void OnWillBecomeVisible(MenuScreen* previous, bool forward) override;

    static MenuHighScore& Build(eng::Transform& canvas);

protected:
    void OnFrame() override;

private:
    void ShowWheel(bool shown);
    void FinishDownload();
    float m_wheelTime = 0.0f;
    float m_wheelAngle = 0.0f;
    std::vector<eng::Connection> m_clicks;
};

} // namespace korvun::game
