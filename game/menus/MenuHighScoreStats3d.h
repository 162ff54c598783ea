#pragma once

#include "game/menus/StatBundle.h"
#include "game/view/PerkIconProcessor.h"
#include "game/view/SpriteGenerator.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"
#include "eng/ui/RecyclingScrollList.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Transform;
class UiRect;
} // namespace eng

namespace korvun::game {

class Launcher;
class ListStatItem;
class ListStatItemMap;
class MenuHighScore3d;

/// The desktop high-score screen's statistics panel: the player's lifetime records in three views (all games,
/// campaigns, one opening row per official map), each value read from the settings when its row is drawn.
class MenuHighScoreStats3d final : public eng::Script, public eng::IRecyclingListSource {
    ENG_SCRIPT(MenuHighScoreStats3d, 0)

public:
    enum class DisplayMode : int32_t { All = 0, Map = 1, Campaign = 2 };
    using StatList = std::vector<std::shared_ptr<StatBundle>>;

    eng::Handle<ListStatItem> listStatItem;
    eng::Handle<ListStatItemMap> listStatItemMap;
    eng::Handle<eng::RecyclingScrollList> list;
    eng::Handle<eng::UiRect> tooltipParent;
    DisplayMode currentDisplayMode = DisplayMode::All;
    StatList mainStats;
    StatList campaignStats;
    StatList mapStats;
    std::map<DisplayMode, StatList> statDictionary;
    std::optional<PerkIconProcessor> iconProcessor;
    eng::Handle<MenuHighScore3d> parentMenu;
    eng::Handle<eng::UiRect> listRect;
    int32_t columnCount = 1;
    float valueOffset = 0.0f;
    std::string localizedLanguage;
    bool generated = false;
    /// The rows' pictures, made once for the panel's life.
    korvun::engine::SpriteGenerator sprites;

    void ShowMain();
    void ShowMap();
    void ShowCampaign();

    int32_t GetNumberOfCells(eng::RecyclingScrollList& shown) override;
    float GetCellViewSize(eng::RecyclingScrollList& shown, int32_t dataIndex) override;
    eng::CellView* GetCellView(eng::RecyclingScrollList& shown, int32_t dataIndex, int32_t cellIndex) override;

    void InitStats();
    void AddMapStats(const Launcher& launcher);
    int32_t GetColumnCount() const;
    float GetValueIndent() const;
    void RefreshOffsets();

    /// The panel with its view tabs, list and row templates under the parent, between the anchors.
    static MenuHighScoreStats3d& Build(eng::Transform& parent, eng::Vector2 anchorMin, eng::Vector2 anchorMax);

protected:
    void OnCreated() override;
    void OnEnabled() override;

private:
    void Show(DisplayMode mode);
    /// A row's title as wide as the template's and the indent that lines values up with the grid.
    void WidenTitle(ListStatItem& cell) const;
    StatList* CurrentList();
    /// The width the layout gives the list (its rectangle's width, or the reference width before layout).
    float ListWidth() const;

    std::vector<eng::Connection> m_clicks;
};

} // namespace korvun::game
