#pragma once

#include "game/app/settings/ButtonEvents.h"
#include "game/view/PerkIconProcessor.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"
#include "eng/ui/RecyclingScrollList.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace eng {
class Button;
class Transform;
class UiRect;
} // namespace eng

namespace korvun::game {

class Campaign;
class ListBuffItem;
class MenuScreen;
class Perk;

/// The scrolling popup of everything in force in a campaign: the player's tactics picked so far (majors first),
/// the insurgents' tactics added so far and, when asked, the current map's features (majors first), each group
/// under its header. The campaign screens open it over the menus; its close button or the back key closes it.
class PerkPopup final : public eng::Script, public eng::IRecyclingListSource {
    ENG_SCRIPT(PerkPopup, 0)

public:
    static constexpr const char* kTemplate = "CampaignPerkPopup";
    static constexpr int32_t kDefaultMaxRows = 6;
    static constexpr float kWidth = 480;

    /// Under the front canvas ("master canvas" of the menus).
    static PerkPopup* Show(std::shared_ptr<Campaign> campaign, MenuScreen* menuScreen, bool showMapPerks);
    /// None, with a warning, without a campaign.
    static PerkPopup* Show(
        std::shared_ptr<Campaign> campaign, eng::Transform* root, MenuScreen* menuScreen, bool showMapPerks);
    /// The popup's layout under the root, not yet filled.
    static PerkPopup& Build(eng::Transform& root);

    /// Rebuilds the rows from the campaign; also refreshes an open popup.
    void ReloadGUI();
    /// Closes the popup for good, with the clack sound.
    void Minimize();
    /// The back key: closes the popup and is not passed on.
    bool OnBackButton(const ButtonEvents::Key& key);

    int32_t GetNumberOfCells(eng::RecyclingScrollList& list) override;
    float GetCellViewSize(eng::RecyclingScrollList& list, int32_t dataIndex) override;
    eng::CellView* GetCellView(eng::RecyclingScrollList& list, int32_t dataIndex, int32_t cellIndex) override;

    std::vector<const Perk*> enabledRebelPerks;
    std::vector<const Perk*> enabledPlayerPerks;
    std::vector<const Perk*> enabledMapPerks;
    std::vector<const Perk*> allEnabledPerks; ///< Null entries are header rows.
    std::shared_ptr<Campaign> campaign;
    bool showMapPerks = true;
    eng::Handle<MenuScreen> menuScreen;
    eng::Handle<ListBuffItem> rowTemplate;
    eng::Handle<eng::RecyclingScrollList> scroller;
    eng::Handle<eng::UiRect> parentRectArea;
    eng::Handle<eng::Button> closeButton;
    bool expandable = true;
    int32_t maxRows = kDefaultMaxRows;
    int32_t playerHeaderIndex = -1;
    int32_t rebelHeaderIndex = -1;
    eng::Handle<ButtonEvents> buttonEvents;
    std::optional<PerkIconProcessor> iconProcessor; ///< Made on first use.

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void ResizePanel();
    eng::Connection m_close;
};

} // namespace korvun::game
