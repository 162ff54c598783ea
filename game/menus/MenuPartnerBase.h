#pragma once

#include "game/menus/MenuScreen2d.h"

#include "eng/core/Event.h"
#include "eng/core/Handle.h"

#include <string>
#include <vector>

namespace eng {
class Button;
class Transform;
class UiRect;
} // namespace eng

namespace korvun::game {

class LaunchData;
class Launcher;
class MenuPopup;
class Partner;
class PartnerSelectButton;

/// What the phone's governor screens share: the rule of a governor's choice (a locked one is explained, a map that
/// needs its own governor suggests them) and the way on to the next set-up screen.
class MenuPartnerBase : public MenuScreen2d {
    ENG_SCRIPT(MenuPartnerBase, 0)

public:
    eng::Handle<eng::Button> perkButton; ///< Shown in a campaign only.
    eng::Handle<eng::Button> infoButton; ///< Shown outside a campaign only.
    eng::Handle<MenuPopup> popup; ///< The last popup this screen opened, while it is open.

    /// Chooses the governor, or tells why it cannot be chosen.
    void SelectPartner(const Partner& partner);
    /// Whether the player may not take this governor now.
    bool IsLocked(const Partner& partner) const;
    /// The locked popup's title and text for a governor.
    static std::pair<std::string, std::string> LockedTexts(const Partner& partner);
    /// Whether the chosen map must be won with its own governor before the next map opens.
    static bool MapNeedsRequiredGovernor(const Launcher& map);
    /// The screen after the governor for this launch: the difficulty, or what a scenario leaves open.
    MenuScreen* NextScreen() const;
    virtual void ReloadGui() { }

    void OnWillBecomeVisible(MenuScreen* previous, bool forward) override;

protected:
    /// The map whose governors are shown: the chosen one, else the first.
    const Launcher& ChosenMap() const;
    /// Builds the title, the back button and the screen's rectangle under the canvas.
    static eng::UiRect& BuildFrame(eng::Transform& canvas, const std::string& name, const std::string& title);
    void BindBack(eng::Transform& frame);
    /// Fills a button for a governor as the launch shows it (campaign form in a campaign).
    void InitButton(PartnerSelectButton& button, const Partner& governor, bool available, bool notification) const;
    std::vector<eng::Connection> m_clicks;

private:
    void GoOn(bool withSound);
};

} // namespace korvun::game
