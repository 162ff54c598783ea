#pragma once

#include "game/menus/MenuScreen2d.h"

namespace eng {
class Transform;
class UiRect;
} // namespace eng

namespace korvun::game {

/// The phone's last screen before a game starts: once it has shown, it starts the game with the root's launch
/// description.
class MenuPreloader : public MenuScreen2d {
    ENG_SCRIPT(MenuPreloader, 0)

public:
    static MenuPreloader& Build(eng::Transform& canvas);
    /// The preloaders' common look under the canvas: the caption over a backdrop.
    static eng::UiRect& BuildLayout(eng::Transform& canvas);
    /// A preloader on its layout: it cannot be left by going back, and stands hidden until it is shown.
    static void Prepare(MenuScreen& screen, eng::UiRect& rect);

    void OnDidBecomeVisible(MenuScreen* previous, bool forward) override;
};

} // namespace korvun::game
