#pragma once

#include "game/menus/MenuScreen.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"

namespace korvun::game {

class DoRUV2d;

/// A screen of the phone's front end: it reaches the phone root's own screens and operations (its backgrounds
/// among them) through `mainMenu`.
class MenuScreen2d : public MenuScreen {
    ENG_SCRIPT(MenuScreen2d, 0)

public:
    /// The phone root above the screen; none while the screen stands under another layout's root.
    eng::Handle<DoRUV2d> mainMenu;

    /// Cross-fades the phone root's background to that index (the part of the game the player is in).
    void SetRootBackground(int index) const;

protected:
    /// The phone root among the screen's parents, when it was not given.
    void OnCreated() override;
};

} // namespace korvun::game
