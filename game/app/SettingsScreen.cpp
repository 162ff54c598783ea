/*
 * Opens and closes a settings window, pausing the game meanwhile, and asks for confirmation before
 * a restart or forfeit. The m_open flag makes a repeated Open or Close do nothing. The confirmed
 * actions run from popup callbacks, not from the methods that ask.
 */
#include "game/app/SettingsScreen.h"

#include "game/app/MenuPopup.h"

#include "eng/core/Entity.h"
#include "eng/core/Time.h"
#include "eng/ui/UiRect.h"
#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::SoundController;

void SettingsScreen::Open()
{
    if (m_open) return;
    // The hook runs while the screen still counts as closed and before this method pauses the
    // game.
    OnWillShow();
    m_open = true;
    m_opened_frame = eng::Time::frameCount();
    // The window holds the game paused while it is open.
    if (game) game->SetPaused(true);
    if (window) window->GetEntity().SetActive(true);
}

void SettingsScreen::Close()
{
    if (!m_open) return;
    if (window) window->GetEntity().SetActive(false);
    m_open = false;
    if (game) game->SetPaused(false);
    OnDidHide();
}

bool SettingsScreen::OpenedThisFrame() const
{
    // Stays true for the rest of that frame even if the screen is closed again.
    return eng::Time::frameCount() == m_opened_frame;
}

void SettingsScreen::AskRestart(bool okFirst)
{
    SoundController::Click();
    if (!game || game->IsTutorial()) return;
    // Copied so that the callback captures the game pointer and not this screen.
    IPauseMenuGame* running = game;
    const MenuPopup::Action restart = [running](MenuPopup&) {
        SoundController::Click();
        running->LoadMenu(true);
    };
    // Labels and actions swap together: okFirst puts OK with the restart first, otherwise Cancel
    // comes first with no action.
    MenuPopup::Show(&GetEntity().GetTransform(), "Warning", Locale::Text("All Progress will be lost, are you sure?"),
        okFirst ? "OK" : "Cancel", okFirst ? "Cancel" : "OK", okFirst ? restart : nullptr, okFirst ? nullptr : restart);
}

void SettingsScreen::GoForfeit()
{
    if (!game || !game->IsCampaign()) return;
    IPauseMenuGame* running = game;
    // The callback also captures this screen for Close, so the screen must still exist when
    // Forfeit is pressed.
    MenuPopup::Show(&GetEntity().GetTransform(), "Warning",
        Locale::Text("Forfeiting this map will cause you to lose your current campaign"), "Cancel", "Forfeit", nullptr,
        [this, running](MenuPopup&) {
            SoundController::Click();
            running->ForfeitCampaign();
            Close();
        });
}

} // namespace korvun::game
