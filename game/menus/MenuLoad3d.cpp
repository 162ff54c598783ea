#include "game/menus/MenuLoad3d.h"

#include "game/menus/DoRUV3d.h"
#include "game/menus/LoadSavePanel3d.h"
#include "game/menus/MenuWidgets.h"

#include "eng/core/Entity.h"
#include "eng/ui/UiRect.h"

namespace korvun::game {

MenuLoad3d& MenuLoad3d::Build(eng::Transform& canvas)
{
    eng::UiRect& rect = AddRect(canvas, "Load 3d", { 0, 0 }, { 1, 1 });
    MenuLoad3d& screen = rect.GetEntity().Add<MenuLoad3d>();
    screen.rectTransform = &rect;
    LoadSavePanel3d& panel = LoadSavePanel3d::Build(rect.GetTransform());
    panel.GetEntity().SetActive(true);
    screen.loadSavePanel = &panel;
    rect.GetEntity().SetActive(false);
    return screen;
}

void MenuLoad3d::ReloadGUI()
{
    LoadSavePanel3d* panel = loadSavePanel.Get();
    if (panel == nullptr) return;
    if (DoRUV3d* menu = mainMenu.Get())
        panel->OnWillShowToLoad(*menu);
    else
        panel->OnWillShowToLoad();
}

void MenuLoad3d::OnWillBecomeVisible(MenuScreen* previous, bool forward)
{
    MenuScreen3d::OnWillBecomeVisible(previous, forward);
    if (LoadSavePanel3d* panel = loadSavePanel.Get())
        panel->backaction = [root = doRUV] {
            if (DoRUV* menu = root.Get()) menu->GoBackward();
        };
    ReloadGUI();
}

void MenuLoad3d::OnDidBecomeHidden(MenuScreen* next, bool forward)
{
    MenuScreen3d::OnDidBecomeHidden(next, forward);
    // The rows are made again from the folder on the next visit.
    if (LoadSavePanel3d* panel = loadSavePanel.Get()) panel->ClearEntries();
}

} // namespace korvun::game
