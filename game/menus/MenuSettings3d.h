#pragma once

#include "game/menus/MenuScreen3d.h"

#include "eng/core/Handle.h"

namespace eng {
class Transform;
}

namespace korvun::game {

class MenuSettingsPanel3d;

/// The settings as a screen of the stack: the layout's settings panel, shown as the screen comes in and left by
/// the panel's own back step, which may ask to keep or drop unapplied changes first.
class MenuSettings3d : public MenuScreen3d {
    ENG_SCRIPT(MenuSettings3d, 0)

public:
    eng::Handle<MenuSettingsPanel3d> panel;

    /// The screen with the layout's panel (the phone's upright one or the desktop's) under the canvas, hidden.
    static MenuSettings3d& Build(eng::Transform& canvas, bool phone);

    void WillShowFirstTime() override;
    void OnWillBecomeVisible(MenuScreen* previous, bool forward) override;
    bool OnBackKey() override;
};

} // namespace korvun::game
