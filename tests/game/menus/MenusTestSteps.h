#pragma once

#include "tests/game/menus/MenusRig.h"

#include "game/app/shell/MenuPopup.h"

#include "eng/ui/Button.h"
#include "eng/ui/Label.h"

#include <string>
#include <vector>

namespace korvun::game::test {

/// The popups over the menus and the presses a player makes, for the front end's headless tests.
struct MenusSteps {
    MenusRig& rig;

    /// The popups open over the menus, newest last.
    std::vector<MenuPopup*> Popups() const
    {
        std::vector<MenuPopup*> open;
        for (MenuPopup* popup : rig.harness.GetScenes().FindAllOfType<MenuPopup>())
            if (!popup->IsClosed()) open.push_back(popup);
        return open;
    }
    static std::string Title(const MenuPopup& popup) { return popup.title ? popup.title->Text() : ""; }
    static std::string Text(const MenuPopup& popup) { return popup.description ? popup.description->Text() : ""; }
    void Press(eng::Button& button) const
    {
        button.onClick.Invoke();
        rig.harness.Step();
    }
    /// Closes every open popup with its first button.
    void PressFirstOfEach() const
    {
        for (MenuPopup* popup : Popups())
            if (popup->button1) Press(*popup->button1);
    }
};

} // namespace korvun::game::test
