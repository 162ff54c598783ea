#pragma once

#include "game/menus/MenuScreen3d.h"

#include "eng/core/Event.h"
#include "eng/core/Handle.h"

namespace eng {
class Button;
class Transform;
} // namespace eng

namespace korvun::game {

/// The desktop's home screen at the bottom of the stack: the game's title, the way to a single-player game and
/// the settings, with the phone home's care for a settings file that cannot be read.
class MenuHome3d : public MenuScreen3d {
    ENG_SCRIPT(MenuHome3d, 0)

public:
    eng::Handle<eng::Button> playButton;
    eng::Handle<eng::Button> settingsButton;
    /// Where a single-player game is set up.
    eng::Handle<MenuScreen> playScreen;
    eng::Handle<MenuScreen> settingsScreen;
    eng::Handle<eng::Button> multiplayerButton;
    eng::Handle<MenuScreen> multiplayerScreen;

    static MenuHome3d& Build(eng::Transform& canvas);

    void GoSinglePlayer();
    void GoSettings();
    /// Multiplayer, for a player the ban list does not name.
    void GoMultiplayer();

    void WillShowFirstTime() override;

private:
    eng::Connection m_play;
    eng::Connection m_settings;
    eng::Connection m_multiplayer;
};

} // namespace korvun::game
