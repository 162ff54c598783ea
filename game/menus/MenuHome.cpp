#include "game/menus/MenuHome.h"

#include "game/menus/DoRUV2d.h"
#include "game/menus/MenuWidgets.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/windows/MenuPopup.h"

#include "foundation/data/FileStrategy.h"

#include "eng/core/Console.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/ui/Button.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

namespace korvun::game {

MenuHome& MenuHome::Build(eng::Transform& canvas)
{
    const Layout layout = BuildLayout(canvas);
    MenuHome& home = layout.rect->GetEntity().Add<MenuHome>();
    home.rectTransform = layout.rect;
    home.playButton = layout.play;
    home.settingsButton = layout.settings;
    home.m_play = layout.play->onClick.Connect([&home] { home.GoPlay(); });
    home.m_settings = layout.settings->onClick.Connect([&home] { home.GoSettings(); });
    return home;
}

MenuHome::Layout MenuHome::BuildLayout(eng::Transform& canvas)
{
    eng::UiRect& rect = AddRect(canvas, "Home Screen", { 0, 0 }, { 1, 1 });
    // The title sits in the upper third, the ways on just below it.
    eng::Label& title
        = AddLabel(rect.GetTransform(), "Title", "<b>Vesko</b>", 96, { 0.1f, 0.6f }, { 0.9f, 0.8f }, MenuLook::kTitle);
    title.bestFitMinSize = 12;
    Layout layout;
    layout.rect = &rect;
    layout.play = &AddButton(rect.GetTransform(), "Play", "Play", { 0.5f, 0.57f }, { 260, 64 });
    // A fixed step below Play, so the two never touch on a low window.
    layout.settings = &AddButton(rect.GetTransform(), "Settings", "Settings", { 0.5f, 0.57f }, { 260, 64 });
    layout.settings->GetEntity().Get<eng::UiRect>()->SetAnchoredPosition({ 0, -MenuLook::kButtonStep });
    return layout;
}

void MenuHome::GoPlay()
{
    if (DoRUV* root = doRUV.Get(); root != nullptr && playScreen) root->GoForwardWithSound(*playScreen);
}

void MenuHome::GoSettings()
{
    if (DoRUV* root = doRUV.Get(); root != nullptr && settingsScreen) root->GoForwardWithSound(*settingsScreen);
}

void MenuHome::OnWillBecomeVisible(MenuScreen*, bool)
{
    SetRootBackground(DoRUV2d::DEFAULT_BACKGROUND_INDEX);
}

void MenuHome::WillShowFirstTime()
{
    OfferToPlayWithUnreadableSettings(*this);
}

void MenuHome::OfferToPlayWithUnreadableSettings(const MenuScreen& home)
{
    const GameSettings& current = settings();
    if (!current.UnreadableFile()) return;
    eng::Console::PrintError("vesko: " + *current.UnreadableFile());
    // The settings are refused every save whatever the answer; the player only chooses whether to play on.
    MenuPopup::Show(home.doRUV ? &home.doRUV->GetTransform() : nullptr, "Your settings cannot be read",
        current.fileStrategy->FullPath() + " cannot be read, so it is kept as it is.\n\nPlay without saving settings?",
        "Play without saving", "Quit", {}, [](MenuPopup&) { eng::Engine::Current().RequestQuit(); });
}

} // namespace korvun::game
