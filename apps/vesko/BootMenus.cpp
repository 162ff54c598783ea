/*
 * Opens the requested menu screen on the first frame and keeps a pause menu that has no game
 * behind it. OnCreated copies that menu from a template before OnFirstFrame may be asked to open
 * it. The screens are reached through handles, and a request whose handle is empty shows nothing.
 */
#include "BootMenus.h"

#include "game/app/platform/StoreCallbackPump.h"
#include "game/menus/DoRUV.h"
#include "game/menus/MenuSettings3d.h"
#include "game/windows/MenuSettingsPanel3d.h"
#include "game/windows/SettingsScreen2d.h"
#include "game/windows/SettingsScreen3d.h"

#include "eng/core/Entity.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"
#include "eng/ui/UiRect.h"

using korvun::game::SettingsScreen2d;
using korvun::game::SettingsScreen3d;

// m_no_game and m_pause are left out on purpose: the copy's m_no_game binds to the copy itself,
// and its m_pause stays empty until OnCreated makes a menu of its own.
BootMenus::BootMenus(const BootMenus& other)
    : Script(other)
    , openAtStart(other.openAtStart)
    , layout(other.layout)
    , root(other.root)
    , settings(other.settings)
    , records(other.records)
    , debugScreen(other.debugScreen)
    , pauseRoot(other.pauseRoot)
{
}

void BootMenus::NoGame::LoadMenu(bool)
{
    if (korvun::game::SettingsScreen* pause = m_owner.m_pause.Get()) pause->Close();
}

void BootMenus::OnCreated()
{
    korvun::game::StoreCallbackPump::EnsureRunning();
    // Without a root no menu is copied, m_pause stays empty and OpenPauseMenu does nothing.
    if (!pauseRoot) return;
    const char* pause_layout = layout == Layout::Desktop ? SettingsScreen3d::kLayout : SettingsScreen2d::kLayout;
    eng::Entity& pause = eng::Copy(*eng::Resources::LoadTemplate(pause_layout), &pauseRoot->GetTransform());
    m_pause = pause.Get<korvun::game::SettingsScreen>();
    // The menu gets the address of a member, so this script must outlive the menu's use of it.
    if (m_pause) m_pause->game = &m_no_game;
}

void BootMenus::OnFirstFrame()
{
    switch (openAtStart) {
    case OpenScreen::Settings:
        OpenSettings(false);
        break;
    case OpenScreen::SettingsKeys:
        OpenSettings(true);
        break;
    case OpenScreen::PauseMenu:
        OpenPauseMenu();
        break;
    case OpenScreen::Records:
        if (korvun::game::DoRUV* menu = root.Get(); menu != nullptr && records) menu->GoForwardImmediate(*records);
        break;
    case OpenScreen::Debug:
        if (korvun::game::DoRUV* menu = root.Get(); menu != nullptr && debugScreen)
            menu->GoForwardImmediate(*debugScreen);
        break;
    case OpenScreen::None:
        break;
    }
}

void BootMenus::OpenSettings(bool keysCard)
{
    korvun::game::DoRUV* menu = root.Get();
    korvun::game::MenuSettings3d* screen = settings.Get();
    if (menu == nullptr || screen == nullptr) return;
    menu->GoForwardImmediate(*screen);
    if (keysCard && screen->panel) screen->panel->OnTabChange(true, 3, false);
}

void BootMenus::OpenPauseMenu()
{
    // A menu already open is left as it is.
    if (korvun::game::SettingsScreen* pause = m_pause.Get(); pause != nullptr && !pause->IsOpen()) pause->Open();
}
