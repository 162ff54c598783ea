#pragma once

#include "game/menus/PerkRows.h"
#include "game/view/PerkIconProcessor.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"
#include "eng/ui/RecyclingScrollList.h"

#include <memory>
#include <optional>
#include <vector>

namespace eng {
class ScrollRect;
class Transform;
} // namespace eng

namespace korvun::game {

class DoRUV;
class Gauntlet;
class ListBuffItem;
class Perk;

/// The map perks of one campaign map in a list that does not scroll, rows shaded alternately: shown where the next
/// campaign map is chosen or looked at.
class CampaignMapPerkList final : public eng::Script, public eng::IRecyclingListSource {
    ENG_SCRIPT(CampaignMapPerkList, 0)

public:
    std::vector<const Perk*> enabledPerks;
    eng::Handle<eng::RecyclingScrollList> list;
    eng::Handle<ListBuffItem> listItem;
    eng::Handle<eng::ScrollRect> rect;
    eng::Handle<DoRUV> mainMenu;
    std::optional<PerkIconProcessor> iconProcessor;
    float rowHeight = PerkRows::kRowHeight; ///< A perk row's height; lower rows run the perk's name and text together.

    void Show();
    void Hide();
    void UpdateGauntlet(const Gauntlet& gauntlet, DoRUV* menus);

    int32_t GetNumberOfCells(eng::RecyclingScrollList& list) override;
    float GetCellViewSize(eng::RecyclingScrollList& list, int32_t dataIndex) override;
    eng::CellView* GetCellView(eng::RecyclingScrollList& list, int32_t dataIndex, int32_t cellIndex) override;

    /// The list between the anchors, hidden. Rows lower than the menus' perk rows hold the name and the text in
    /// one text beside a smaller icon, so that four perks fit where the screen has little room.
    static CampaignMapPerkList& Build(
        eng::Transform& parent, eng::Vector2 anchorMin, eng::Vector2 anchorMax, float rowHeight = PerkRows::kRowHeight);

protected:
    void OnCreated() override;
};

} // namespace korvun::game
