#pragma once

#include "game/menus/MenuScreen2d.h"

#include "eng/core/Event.h"
#include "eng/core/Handle.h"

#include <vector>

namespace eng {
class Button;
class Toggle;
class Transform;
} // namespace eng

namespace korvun::game {

class StateSelector;

/// The phone's settings: music, sound, how many gameplay tips show, restoring the player's data from the cloud,
/// and the ways to the advanced settings and to the full settings cards.
class MenuSettings : public MenuScreen2d {
    ENG_SCRIPT(MenuSettings, 0)

public:
    eng::Handle<eng::Toggle> music;
    eng::Handle<eng::Toggle> sound;
    eng::Handle<StateSelector> tipSelect;
    eng::Handle<eng::Button> advancedButton;
    eng::Handle<eng::Button> restoreButton;
    eng::Handle<eng::Button> cardsButton;
    eng::Handle<eng::Button> backButton;
    eng::Handle<MenuScreen> advancedScreen;
    eng::Handle<MenuScreen> cardsScreen; ///< Every settings card, the phone's upright panel.
    bool dontSave = false; ///< Set while the screen fills its controls, so that filling them writes nothing.

    static MenuSettings& Build(eng::Transform& canvas);

    void GoAdvanced();
    void GoCards();
    /// Restores the player's data from the platform's cloud, with its popups.
    void GoRestore();
    void OnSettingsChanged();
    void OnWillBecomeVisible(MenuScreen* previous, bool forward) override;

private:
    std::vector<eng::Connection> m_connections;
};

} // namespace korvun::game
