#include "game/menus/MenuSettings3d.h"

#include "game/menus/DoRUV.h"
#include "game/menus/MenuWidgets.h"

#include "game/windows/MenuPopup.h"
#include "game/windows/MenuSettingsPanel3d.h"

#include "eng/core/Entity.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"
#include "eng/ui/UiRect.h"

namespace korvun::game {

MenuSettings3d& MenuSettings3d::Build(eng::Transform& canvas, bool phone)
{
    eng::UiRect& rect = AddRect(canvas, "Settings Screen", { 0, 0 }, { 1, 1 });
    MenuSettings3d& screen = rect.GetEntity().Add<MenuSettings3d>();
    screen.rectTransform = &rect;
    // The phone's panel is laid out for the upright screen: the desktop panel shrunk to it is unreadable.
    if (const auto layout
        = eng::Resources::LoadTemplate(phone ? MenuSettingsPanel3d::kPhoneLayout : MenuSettingsPanel3d::kLayout))
        screen.panel = eng::Copy(*layout, &rect.GetTransform()).Get<MenuSettingsPanel3d>();
    rect.GetEntity().SetActive(false);
    return screen;
}

void MenuSettings3d::WillShowFirstTime()
{
    MenuSettingsPanel3d* shown = panel.Get();
    if (shown == nullptr) return;
    shown->onBack = [root = doRUV] {
        if (DoRUV* menu = root.Get()) menu->GoBackward();
    };
    shown->WillShowFirstTime();
}

void MenuSettings3d::OnWillBecomeVisible(MenuScreen*, bool)
{
    if (MenuSettingsPanel3d* shown = panel.Get()) shown->OnWillShow();
}

bool MenuSettings3d::OnBackKey()
{
    MenuSettingsPanel3d* shown = panel.Get();
    if (shown == nullptr) return false;
    // While a key is being captured the back key is the key captured; a popup of the panel answers it itself.
    if (!shown->keyCodeMap && !shown->GetEntity().GetInChildren<MenuPopup>()) shown->OnBack();
    return true;
}

} // namespace korvun::game
