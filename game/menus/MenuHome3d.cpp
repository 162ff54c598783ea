#include "game/menus/MenuHome3d.h"

#include "game/menus/DoRUV.h"
#include "game/menus/MenuHome.h"
#include "game/menus/MenuWidgets.h"

#include "eng/core/Entity.h"
#include "eng/ui/Button.h"
#include "eng/ui/UiRect.h"

namespace korvun::game {

MenuHome3d& MenuHome3d::Build(eng::Transform& canvas)
{
    const MenuHome::Layout layout = MenuHome::BuildLayout(canvas);
    MenuHome3d& home = layout.rect->GetEntity().Add<MenuHome3d>();
    home.rectTransform = layout.rect;
    home.playButton = layout.play;
    home.settingsButton = layout.settings;
    home.m_play = layout.play->onClick.Connect([&home] { home.GoSinglePlayer(); });
    home.m_settings = layout.settings->onClick.Connect([&home] { home.GoSettings(); });
    home.multiplayerButton
        = &AddButton(layout.rect->GetTransform(), "Multiplayer", "Multiplayer", { 0.5f, 0.57f }, { 260, 64 });
    home.multiplayerButton->GetEntity().Get<eng::UiRect>()->SetAnchoredPosition({ 0, -3 * MenuLook::kButtonStep });
    home.m_multiplayer = home.multiplayerButton->onClick.Connect([&home] { home.GoMultiplayer(); });
    return home;
}

void MenuHome3d::GoSinglePlayer()
{
    if (DoRUV* root = doRUV.Get(); root != nullptr && playScreen) root->GoForwardWithSound(*playScreen);
}

void MenuHome3d::GoSettings()
{
    if (DoRUV* root = doRUV.Get(); root != nullptr && settingsScreen) root->GoForwardWithSound(*settingsScreen);
}

void MenuHome3d::GoMultiplayer()
{
    if (DoRUV* root = doRUV.Get(); root != nullptr && multiplayerScreen) root->GoForwardWithSound(*multiplayerScreen);
}

void MenuHome3d::WillShowFirstTime()
{
    MenuHome::OfferToPlayWithUnreadableSettings(*this);
}

} // namespace korvun::game
