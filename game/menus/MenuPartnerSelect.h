#pragma once

#include "game/menus/MenuPartnerBase.h"

#include "eng/core/Handle.h"

#include <vector>

namespace eng {
class Button;
class Transform;
} // namespace eng

namespace korvun::game {

class MenuPopup;
class Partner;
class PartnerSelectButton;

/// The phone's governor screen: the five standard governors in two rows and the way to the special ones, which
/// Brutal wins unlock (each announced once, with a popup leading to them).
class MenuPartnerSelect : public MenuPartnerBase {
    ENG_SCRIPT(MenuPartnerSelect, 0)

public:
    eng::Handle<eng::Transform> topRow;
    eng::Handle<eng::Transform> bottomRow;
    std::vector<eng::Handle<PartnerSelectButton>> buttons; ///< The standard governors in table order.
    eng::Handle<eng::Button> specialPartners;
    eng::Handle<MenuScreen> specialPartnersScreen;
    eng::Handle<MenuPopup> unlockPopup; ///< The last unlock announced, while it is open.

    static MenuPartnerSelect& Build(eng::Transform& canvas);

    void GoSpecialPartners();
    void AddButton(const Partner& partner);
    PartnerSelectButton* ButtonFor(const Partner& partner) const;
    void ReloadGui() override;
    void WillShowFirstTime() override;

private:
    void Announce(const std::string& title, const std::string& text);
};

/// The phone's special governors: four fixed buttons, each refused with its own popup until Brutal wins unlock it.
class MenuPartnerSpecial : public MenuPartnerBase {
    ENG_SCRIPT(MenuPartnerSpecial, 0)

public:
    eng::Handle<PartnerSelectButton> warlord;
    eng::Handle<PartnerSelectButton> tankCommander;
    eng::Handle<PartnerSelectButton> projectManager;
    eng::Handle<PartnerSelectButton> billionaire;
    eng::Handle<MenuScreen> standardPartners; ///< Going back goes where the standard screen would.

    static MenuPartnerSpecial& Build(eng::Transform& canvas);

    void GoWarlord();
    void GoTankCommander();
    void GoProjectManager();
    void GoBillionaire();
    void ConfigureAsNotAvailable(PartnerSelectButton& button);
    void GoComingSoon();
    void ReloadGui() override;
    MenuScreen* GetRedirect(bool isGoingForward, MenuScreen* current) override;
};

} // namespace korvun::game
