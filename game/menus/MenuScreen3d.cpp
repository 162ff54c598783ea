/*
 * Looks up the desktop root after the base has filled its own handles.
 */
#include "game/menus/MenuScreen3d.h"

#include "game/menus/DoRUV3d.h"

#include "eng/core/Entity.h"

namespace korvun::game {

void MenuScreen3d::OnCreated()
{
    MenuScreen::OnCreated();
    if (!mainMenu) mainMenu = GetEntity().GetInParents<DoRUV3d>();
}

} // namespace korvun::game
