#pragma once

#include "game/menus/StatBundle.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/ui/RecyclingScrollList.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {
class Button;
class Entity;
class GridLayoutGroup;
class Image;
class Label;
class Transform;
class UiRect;
} // namespace eng

namespace korvun::engine {
class SpriteGenerator;
class StateSprite;
} // namespace korvun::engine

namespace korvun::game {

class ImageStatElementGov;
class ImageStatElementPerk;
class ImageStatElementStaff;

/// A row of a statistics list: a title with one value, or a title beside a grid of picture tiles. Filled from a
/// description when it comes into view; a row filled again with the same kind and title keeps its tiles.
class ListStatItem : public eng::CellView {
    ENG_SCRIPT(ListStatItem, 0)

public:
    /// Sizes of the row built in code.
    static constexpr float kRowHeight = 44.0f;
    static constexpr float kTitleWidth = 330.0f;
    static constexpr float kCellSize = 58.0f;
    static constexpr float kCellSpacing = 6.0f;

    eng::Handle<eng::Label> statTitle;
    eng::Handle<eng::Label> statValue;
    eng::Handle<eng::UiRect> rectArea;
    eng::Handle<eng::GridLayoutGroup> grid;
    eng::Handle<eng::UiRect> gridRectArea;
    eng::Handle<eng::UiRect> screenspaceRectArea;
    eng::Handle<eng::Entity> divider;
    eng::Handle<eng::Entity> gridParent;
    eng::Handle<eng::Entity> textParent;
    eng::Handle<ImageStatElementGov> imageTemplateGov;
    eng::Handle<ImageStatElementStaff> imageTemplateStaff;
    eng::Handle<ImageStatElementPerk> imageTemplatePerk;
    eng::Handle<eng::UiRect> gridSpace;
    StatBundle::Type cachedType = StatBundle::Type::Standard;
    std::string cachedStatTitle;

    virtual void InitWith(
        StatBundle& stat, eng::UiRect* screenspace, korvun::engine::SpriteGenerator& spriteGen, bool showDivider);
    void ClearGridEntries();
    void InitGridWithGovs(const GovernorStatBundle& stat);
    void InitGridWithStaff(const StaffStatBundle& stat);
    void InitGridWithPerk(const PerkStatBundle& stat);
    /// Holds the row's height, for rows not laid out by a list (the rows inside a map row).
    void SetHeight(float height);
    /// The tiles in the grid now.
    std::vector<eng::Entity*> GridEntries() const;

    /// A value-and-grid row template of that width under the parent, hidden.
    static ListStatItem& Build(eng::Transform& parent, float width);

protected:
    /// The row's parts (texts, divider, grid, tile templates), for this kind of row or one built on it.
    static void AddParts(ListStatItem& row, float width);
};

/// An official map's row: its name and difficulty shields, opening to show the map's own rows.
class ListStatItemMap final : public ListStatItem {
    ENG_SCRIPT(ListStatItemMap, 0)

public:
    static constexpr float kClosedHeight = 56.0f;
    static constexpr int32_t kInnerColumns = 9;

    bool expanded = false;
    eng::Handle<ListStatItem> statItemTemplate;
    eng::Handle<eng::UiRect> statRowParent;
    eng::Handle<eng::Image> backgroundImage;
    eng::Handle<eng::Image> expandedBackgroundImage;
    std::vector<eng::Handle<korvun::engine::StateSprite>> shields;
    eng::Handle<eng::Entity> closedParent;
    eng::Handle<eng::Entity> expandedParent;
    std::vector<eng::Handle<korvun::engine::StateSprite>> shieldsExpanded;
    eng::Handle<eng::Label> expandedTitleText;
    eng::Handle<eng::Button> toggleButton;
    MapStatBundle* stat = nullptr; ///< The description shown; owned by the screen's lists.
    /// (expanded, manual), set by the screen.
    std::function<void(bool, bool)> onExpand;
    std::function<void(float)> onFinish;

    void InitWith(StatBundle& shown, eng::UiRect* screenspace, korvun::engine::SpriteGenerator& spriteGen,
        bool showDivider) override;
    bool isExpanded() const { return expanded; }
    void Toggle();
    void Expand();
    void Close();
    void Refresh();
    /// The rows inside, in order.
    std::vector<ListStatItem*> InnerRows() const;

    static ListStatItemMap& Build(eng::Transform& parent, float width);

protected:
    void OnCreated() override;

private:
    std::vector<eng::Connection> m_clicks;
};

} // namespace korvun::game
