#pragma once

#include "game/menus/MenuScreen.h"
#include "game/view/PerkIconProcessor.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"

#include <optional>
#include <vector>

namespace eng {
class Button;
class Entity;
class Label;
class ToggleGroup;
class Transform;
} // namespace eng

namespace korvun::game {

class Campaign;
class MenuPerkButton;
class Perk;
class PerkIcon;
class PerkPopup;

/// Between the maps of a campaign: the insurgents' new tactic is drawn at the first show, then the player picks a
/// tactic from the campaign's offer, a minor one first and then a major one when both are due, and goes on to the
/// choice of the next map. The offer lives in the campaign, so leaving and coming back shows the same tactics.
class MenuPerkScreen : public MenuScreen {
    ENG_SCRIPT(MenuPerkScreen, 0)

public:
    /// The perk whose pick takes the last insurgent tactic away for good.
    static constexpr int32_t kRemoveRebelPerk = 151;

    eng::Handle<eng::Label> title;
    eng::Handle<eng::ToggleGroup> playerPerkToggleGroup;
    std::vector<eng::Handle<MenuPerkButton>> playerPerkButtons;
    const Perk* selectedPlayerPerk = nullptr;
    int selectedIndex = -1;
    bool isMajor = false;
    /// The insurgents' tactic drawn at the first show; none when none was due.
    const Perk* selectedRebelPerk = nullptr;
    eng::Handle<eng::Entity> rebelPerkBoxParent;
    eng::Handle<eng::Label> rebelPerkTitle;
    eng::Handle<eng::Label> rebelPerkDescription;
    eng::Handle<PerkIcon> rebelPerkIcon;
    /// Where the next map is chosen.
    eng::Handle<MenuScreen> mapSelect;

    void WillShowFirstTime() override;
    void OnWillBecomeVisible(MenuScreen* previous, bool forward) override;
    void OnWillBecomeHidden(MenuScreen* next, bool forward) override;

    void GenerateRebelPerk();
    void GeneratePlayerPerks();
    virtual void OnReloadToMajorPerk();
    virtual void OnProgressScreen();
    virtual void OnNext();
    virtual void AnimateButtons(int index);
    virtual void Reload();
    virtual void SelectPlayerPerk(int index);

protected:
    Campaign* ActiveCampaign() const;
    /// The campaign's icon renderer, made on first use.
    PerkIconProcessor& Icons();
    /// Shows the insurgents' tactic on the panel.
    void ShowRebelPerk(const Perk& perk);
    /// The base rule of the next button, once the layout's own checks are past.
    void TakeSelectedPerk();

    std::vector<eng::Connection> m_connections;

private:
    std::optional<PerkIconProcessor> m_icons;
};

/// The phone's perk screen: Select is usable once a tactic is chosen; the perk list opens over the screen.
class MenuPerkScreen2d final : public MenuPerkScreen {
    ENG_SCRIPT(MenuPerkScreen2d, 0)

public:
    eng::Handle<eng::Button> selectButton;
    eng::Handle<eng::Entity> perkPopupButton;
    eng::Handle<PerkPopup> perkPopup;

    static MenuPerkScreen2d& Build(eng::Transform& canvas);

    void OnWillBecomeVisible(MenuScreen* previous, bool forward) override;
    void SelectPlayerPerk(int index) override;
    void OnProgressScreen() override;
    void ToggleSelectButton();
    void ShowPerkPopup();
};

} // namespace korvun::game
