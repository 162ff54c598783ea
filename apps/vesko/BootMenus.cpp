#include "BootMenus.h"

#include "game/app/platform/StoreCallbackPump.h"
#include "game/app/settings/ButtonEvent.h"
#include "game/app/settings/ButtonEvents.h"
#include "game/app/settings/MenuSettingsPanel3d.h"
#include "game/app/settings/SettingsScreen2d.h"
#include "game/app/settings/SettingsScreen3d.h"
#include "game/app/shell/App.h"
#include "game/app/shell/MenuPopup.h"

#include "foundation/data/FileStrategy.h"

#include "eng/core/Console.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/input/Input.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"
#include "eng/ui/Button.h"
#include "eng/ui/UiRect.h"
#include "foundation/geometry/SoundController.h"

using korvun::game::ButtonEvent;
using korvun::game::ButtonEvents;
using korvun::game::MenuSettingsPanel3d;
using korvun::game::SettingsScreen2d;
using korvun::game::SettingsScreen3d;

BootMenus::BootMenus(const BootMenus& other)
    : Script(other)
    , openAtStart(other.openAtStart)
    , layout(other.layout)
    , root(other.root)
    , pauseRoot(other.pauseRoot)
    , settingsButton(other.settingsButton)
{
}

void BootMenus::NoGame::LoadMenu(bool)
{
    if (korvun::game::SettingsScreen* pause = m_owner.m_pause.Get()) pause->Close();
}

void BootMenus::OnCreated()
{
    korvun::game::StoreCallbackPump::EnsureRunning();
    if (!root) return;
    eng::Transform& parent = root->GetTransform();
    // The phone's panel sits on the phone's own canvas: the desktop panel shrunk to an upright screen is
    // unreadable there.
    const bool phone = layout == Layout::Phone && pauseRoot;
    eng::Entity& settings = eng::Copy(
        *eng::Resources::LoadTemplate(phone ? MenuSettingsPanel3d::kPhoneLayout : MenuSettingsPanel3d::kLayout),
        phone ? &pauseRoot->GetTransform() : &parent);
    m_settings = settings.Get<MenuSettingsPanel3d>();
    settings.SetActive(false);
    const char* pause_layout = layout == Layout::Desktop ? SettingsScreen3d::kLayout : SettingsScreen2d::kLayout;
    eng::Entity& pause
        = eng::Copy(*eng::Resources::LoadTemplate(pause_layout), pauseRoot ? &pauseRoot->GetTransform() : &parent);
    m_pause = pause.Get<korvun::game::SettingsScreen>();
    if (m_pause) m_pause->game = &m_no_game;
    if (settingsButton)
        m_settings_click = settingsButton->onClick.Connect([this] {
            korvun::engine::SoundController::Click();
            OpenSettings(false);
        });
}

void BootMenus::OnFirstFrame()
{
    AskAboutUnreadableSettings();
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
    case OpenScreen::None:
        break;
    }
}

void BootMenus::OpenSettings(bool keysCard)
{
    MenuSettingsPanel3d* panel = m_settings.Get();
    if (!panel) return;
    panel->GetEntity().SetActive(true);
    if (!m_settings_shown_before) {
        m_settings_shown_before = true;
        panel->onBack = [this] { CloseSettings(); };
        panel->WillShowFirstTime();
    }
    panel->OnWillShow();
    if (keysCard) panel->OnTabChange(true, 3, false);
}

void BootMenus::AskAboutUnreadableSettings()
{
    const korvun::game::GameSettings& settings = korvun::game::App::sharedSettings();
    if (!settings.UnreadableFile()) return;
    eng::Console::PrintError("vesko: " + *settings.UnreadableFile());
    // The settings are refused every save whatever the answer; the player only chooses whether to play on.
    korvun::game::MenuPopup::Show(root ? &root->GetTransform() : nullptr, "Your settings cannot be read",
        settings.fileStrategy->FullPath() + " cannot be read, so it is kept as it is.\n\nPlay without saving settings?",
        "Play without saving", "Quit", {}, [](korvun::game::MenuPopup&) { eng::Engine::Current().RequestQuit(); });
}

void BootMenus::CloseSettings()
{
    if (MenuSettingsPanel3d* panel = m_settings.Get()) panel->GetEntity().SetActive(false);
}

void BootMenus::OpenPauseMenu()
{
    if (korvun::game::SettingsScreen* pause = m_pause.Get()) pause->Open();
}

void BootMenus::OnFrame()
{
    const eng::Input& input = eng::Engine::Current().GetInput();
    if (!input.AnyKeyDown() || ButtonEvents::SwallowsPressThisFrame()) return;
    const int32_t back = ButtonEvent::Get(ButtonEvent::Ident::back_button).key;
    if (back == 0 || !input.KeyDown(eng::KeyFromCode(back))) return;
    MenuSettingsPanel3d* panel = m_settings.Get();
    if (panel && panel->GetEntity().ActiveSelf()) {
        // The settings screen's close is the panel's own back step, which may ask first.
        if (!panel->keyCodeMap && !panel->GetEntity().GetInChildren<korvun::game::MenuPopup>()) panel->OnBack();
        return;
    }
    korvun::game::SettingsScreen* pause = m_pause.Get();
    if (pause && !pause->IsOpen()) pause->Open();
}
