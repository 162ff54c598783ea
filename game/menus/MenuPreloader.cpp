/*
 * Builds the waiting screen hidden and, when it has become visible, asks the root to start the
 * game, so the root's launch description must be in place before this screen is opened.
 */
#include "game/menus/MenuPreloader.h"

#include "game/menus/DoRUV.h"
#include "game/menus/MenuWidgets.h"

#include "eng/core/Entity.h"
#include "eng/ui/UiRect.h"

namespace korvun::game {

MenuPreloader& MenuPreloader::Build(eng::Transform& canvas)
{
    eng::UiRect& rect = BuildLayout(canvas);
    MenuPreloader& screen = rect.GetEntity().Add<MenuPreloader>();
    Prepare(screen, rect);
    return screen;
}

eng::UiRect& MenuPreloader::BuildLayout(eng::Transform& canvas)
{
    eng::UiRect& rect = AddRect(canvas, "Preloader", { 0, 0 }, { 1, 1 });
    AddBackdrop(rect.GetTransform());
    AddLabel(rect.GetTransform(), "Caption", "Preparing the operation...", 32, { 0.1f, 0.45f }, { 0.9f, 0.55f });
    return rect;
}

// Takes the base type so that the desktop's preloader can use it too. The screen component must
// already be on the entity of `rect`.
void MenuPreloader::Prepare(MenuScreen& screen, eng::UiRect& rect)
{
    screen.rectTransform = &rect;
    // Once the game is on its way there is nothing to go back to.
    screen.allowBack = false;
    rect.GetEntity().SetActive(false);
}

void MenuPreloader::OnDidBecomeVisible(MenuScreen*, bool)
{
    if (DoRUV* root = doRUV.Get()) root->StartGameWithLauncher();
}

} // namespace korvun::game
