#include "game/menus/HomeScreen.h"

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

HomeScreen& HomeScreen::Build(eng::Transform& canvas)
{
    eng::UiRect& rect = AddRect(canvas, "Home Screen", { 0, 0 }, { 1, 1 });
    // The title sits in the upper third, the ways on just below it.
    eng::Label& title
        = AddLabel(rect.GetTransform(), "Title", "<b>Vesko</b>", 96, { 0.1f, 0.6f }, { 0.9f, 0.8f }, MenuLook::kTitle);
    title.bestFitMinSize = 12;
    HomeScreen& home = rect.GetEntity().Add<HomeScreen>();
    home.rectTransform = &rect;
    home.playButton = &AddButton(rect.GetTransform(), "Play", "Play", { 0.5f, 0.57f }, { 260, 64 });
    // A fixed step below Play, so the two never touch on a low window.
    home.settingsButton = &AddButton(rect.GetTransform(), "Settings", "Settings", { 0.5f, 0.57f }, { 260, 64 });
    home.settingsButton->GetEntity().Get<eng::UiRect>()->SetAnchoredPosition({ 0, -MenuLook::kButtonStep });
    home.m_play = home.playButton->onClick.Connect([&home] { home.GoPlay(); });
    home.m_settings = home.settingsButton->onClick.Connect([&home] { home.GoSettings(); });
    return home;
}

void HomeScreen::GoPlay()
{
    if (DoRUV* root = doRUV.Get(); root != nullptr && playScreen) root->GoForwardWithSound(*playScreen);
}

void HomeScreen::GoSettings()
{
    if (DoRUV* root = doRUV.Get(); root != nullptr && settingsScreen) root->GoForwardWithSound(*settingsScreen);
}

void HomeScreen::OnWillBecomeVisible(MenuScreen*, bool)
{
    SetRootBackground(DoRUV2d::DEFAULT_BACKGROUND_INDEX);
}

void HomeScreen::WillShowFirstTime()
{
    const GameSettings& current = settings();
    if (!current.UnreadableFile()) return;
    eng::Console::PrintError("vesko: " + *current.UnreadableFile());
    // The settings are refused every save whatever the answer; the player only chooses whether to play on.
    MenuPopup::Show(doRUV ? &doRUV->GetTransform() : nullptr, "Your settings cannot be read",
        current.fileStrategy->FullPath() + " cannot be read, so it is kept as it is.\n\nPlay without saving settings?",
        "Play without saving", "Quit", {}, [](MenuPopup&) { eng::Engine::Current().RequestQuit(); });
}

} // namespace korvun::game
