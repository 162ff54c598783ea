#pragma once

#include "game/menus/MenuScreen2d.h"

#include "eng/core/Event.h"
#include "eng/core/Handle.h"

namespace eng {
class Button;
class Transform;
class UiRect;
} // namespace eng

namespace korvun::game {

/// The phone's home screen at the bottom of the stack: the game's title, the way to play and the settings. A
/// settings file that exists but cannot be read is kept as it is: the player is told so on the first showing and
/// chooses between playing on without saving settings and quitting.
class MenuHome : public MenuScreen2d {
    ENG_SCRIPT(MenuHome, 0)

public:
    /// The home screens' common look under the canvas: the title, and Play with Settings below it.
    struct Layout {
        eng::UiRect* rect = nullptr;
        eng::Button* play = nullptr;
        eng::Button* settings = nullptr;
    };

    eng::Handle<eng::Button> playButton;
    eng::Handle<eng::Button> settingsButton;
    eng::Handle<MenuScreen> playScreen;
    eng::Handle<MenuScreen> settingsScreen;

    /// The screen's objects and script under the menu canvas.
    static MenuHome& Build(eng::Transform& canvas);
    static Layout BuildLayout(eng::Transform& canvas);
    /// A home's first showing with a settings file that exists but cannot be read: the player chooses between
    /// playing on without saving settings and quitting.
    static void OfferToPlayWithUnreadableSettings(const MenuScreen& home);

    void GoPlay();
    void GoSettings();

    void WillShowFirstTime() override;
    void OnWillBecomeVisible(MenuScreen* previous, bool forward) override;

private:
    eng::Connection m_play;
    eng::Connection m_settings;
};

} // namespace korvun::game
