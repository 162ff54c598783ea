/*
 * Builds the desktop's debug screen on a given canvas: the frame comes first, the component joins
 * the frame's entity, the shared base fills it, and the entity is left inactive until something
 * shows it.
 */
#include "game/debug/MenuDebug3d.h"

#include "game/menus/DoRUV3d.h"
#include "game/menus/MenuWidgets.h"

#include "eng/core/Entity.h"
#include "eng/ui/UiRect.h"

namespace korvun::menu {

korvun::game::DoRUV3d* MenuDebug3d::mainMenu3d() const
{
    return dynamic_cast<korvun::game::DoRUV3d*>(mainMenu.Get());
}

MenuDebug3d& MenuDebug3d::Build(eng::Transform& canvas)
{
    eng::UiRect& rect = korvun::game::AddScreenFrame(canvas, "Debug", "Debug", true);
    MenuDebug3d& screen = rect.GetEntity().Add<MenuDebug3d>();
    screen.rectTransform = &rect;
    BuildInto(screen, true);
    rect.GetEntity().SetActive(false);
    return screen;
}

} // namespace korvun::menu
