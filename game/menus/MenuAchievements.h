#pragma once

#include "game/menus/MenuScreen2d.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/ui/RecyclingScrollList.h"

#include <string>
#include <vector>

namespace eng {
class Entity;
class Image;
class Label;
class Transform;
class UiRect;
} // namespace eng

namespace korvun::engine {
class StateSprite;
}

namespace korvun::game {

class Achievement;

/// A row of the achievements list: the achievement's name and description on alternating backgrounds.
class ListAchievementItem final : public eng::CellView {
    ENG_SCRIPT(ListAchievementItem, 0)

public:
    static constexpr float kRowHeight = 84.0f;

    eng::Handle<eng::UiRect> rectArea;
    eng::Handle<eng::Label> ident;
    eng::Handle<eng::Label> description;
    eng::Handle<eng::Image> background;
    eng::Color onColor { 0.16f, 0.18f, 0.21f, 1.0f };
    eng::Color offColor { 0.11f, 0.12f, 0.15f, 1.0f };

    void InitWith(const std::string& name, const std::string& text, bool on);

    static ListAchievementItem& Build(eng::Transform& parent, float width);
};

/// The phone's achievements: the single-player achievements in two tabs, completed and not yet, read from the
/// player's settings each visit, and the platform's own achievements view on request.
class MenuAchievements final : public MenuScreen2d, public eng::IRecyclingListSource {
    ENG_SCRIPT(MenuAchievements, 0)

public:
    std::vector<const Achievement*> unlockedAchievements;
    std::vector<const Achievement*> lockedAchievements;
    eng::Handle<eng::RecyclingScrollList> list;
    eng::Handle<ListAchievementItem> listItem;
    bool completed = true;
    eng::Handle<korvun::engine::StateSprite> gamePlatformIcon;
    eng::Handle<eng::Entity> nothingToShowText;

    void OnWillBecomeVisible(MenuScreen* previous, bool forward) override;
    int32_t GetNumberOfCells(eng::RecyclingScrollList& shown) override;
    float GetCellViewSize(eng::RecyclingScrollList& shown, int32_t dataIndex) override;
    eng::CellView* GetCellView(eng::RecyclingScrollList& shown, int32_t dataIndex, int32_t cellIndex) override;

    void OnComplete();
    void OnIncomplete();
    void GoGameCenterAchievements();

    static MenuAchievements& Build(eng::Transform& canvas);

private:
    void OpenTab(bool completedTab);
    const std::vector<const Achievement*>& Shown() const;
    std::vector<eng::Connection> m_clicks;
};

/// The phone's progress screen: the way to the high scores and to the achievements.
class MenuProgress final : public MenuScreen2d {
    ENG_SCRIPT(MenuProgress, 0)

public:
    eng::Handle<MenuScreen> highScores;
    eng::Handle<MenuScreen> achievements;

    void GoHighScores();
    void GoAchievements();

    static MenuProgress& Build(eng::Transform& canvas);

private:
    std::vector<eng::Connection> m_clicks;
};

} // namespace korvun::game
