/*
 * Finds the phone root above a screen once the base has taken its own handles; without one,
 * background changes are skipped.
 */
#include "game/menus/MenuScreen2d.h"

#include "game/menus/DoRUV2d.h"

#include "eng/core/Entity.h"

namespace korvun::game {

void MenuScreen2d::SetRootBackground(int index) const
{
    if (DoRUV2d* phone = mainMenu.Get()) phone->SetBackground(index);
}

void MenuScreen2d::OnCreated()
{
    MenuScreen::OnCreated();
    if (!mainMenu) mainMenu = GetEntity().GetInParents<DoRUV2d>();
}

} // namespace korvun::game
