#pragma once

#include "game/menus/MenuScreen2d.h"

#include "eng/core/Event.h"
#include "eng/core/Handle.h"

#include <vector>

namespace eng {
class Button;
class Transform;
} // namespace eng

namespace korvun::game {

/// The phone's way to learn the game, reached from its home: the tutorials and the manual.
class MenuHowToPlay final : public MenuScreen2d {
    ENG_SCRIPT(MenuHowToPlay, 0)

public:
    eng::Handle<eng::Button> tutorialButton;
    eng::Handle<eng::Button> manualButton;
    eng::Handle<eng::Button> backButton;
    eng::Handle<MenuScreen> tutorialScreen;
    eng::Handle<MenuScreen> manualScreen;

    static MenuHowToPlay& Build(eng::Transform& canvas);

    /// To the tutorial selection.
    void GoTutorial();
    /// To the manual.
    void GoManual();

private:
    std::vector<eng::Connection> m_connections;
};

} // namespace korvun::game
