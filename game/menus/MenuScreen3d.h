#pragma once

#include "game/menus/MenuScreen.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"

namespace korvun::game {

class DoRUV3d;

/// A screen of the desktop's front end: it reaches the desktop root's own operations (overlays, going back to a
/// named screen, moves without animation) through `mainMenu`.
class MenuScreen3d : public MenuScreen {
    ENG_SCRIPT(MenuScreen3d, 0)

public:
    /// The desktop root above the screen; none while the screen stands under another layout's root.
    eng::Handle<DoRUV3d> mainMenu;

protected:
    /// The desktop root among the screen's parents, when it was not given.
    void OnCreated() override;
};

} // namespace korvun::game
