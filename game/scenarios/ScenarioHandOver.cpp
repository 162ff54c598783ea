/*
 * Opens a menu screen from a button, looking up the screen and its menu root at click time; if
 * either is gone, the click does nothing.
 */
#include "game/scenarios/ScenarioHandOver.h"

#include "game/menus/MenuScreen.h"

#include "game/menus/DoRUV.h"

#include "eng/core/Entity.h"
#include "eng/ui/Button.h"

namespace korvun::game {

void ScenarioHubButton::Connect(eng::Button& button, MenuScreen& target)
{
    hub = target;
    m_click = button.onClick.Connect([this] {
        MenuScreen* screen = hub.Get();
        if (!screen) return;
        if (DoRUV* root = screen->doRUV.Get()) root->GoForwardWithSound(*screen);
    });
}

} // namespace korvun::game
