#pragma once

#include "game/menus/MenuScreen3d.h"

#include "eng/core/Handle.h"

namespace eng {
class Transform;
} // namespace eng

namespace korvun::game {

class LoadSavePanel3d;

/// The desktop menu's saved games: the load and save panel opened to load, left by its Back.
class MenuLoad3d : public MenuScreen3d {
    ENG_SCRIPT(MenuLoad3d, 0)

public:
    eng::Handle<LoadSavePanel3d> loadSavePanel;

    static MenuLoad3d& Build(eng::Transform& canvas);

    /// Lists the saves again.
    void ReloadGUI();

    void OnWillBecomeVisible(MenuScreen* previous, bool forward) override;
    void OnDidBecomeHidden(MenuScreen* next, bool forward) override;
};

} // namespace korvun::game
