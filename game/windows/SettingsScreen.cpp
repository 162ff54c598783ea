/*
 * Opens and closes the pause window, holds the game paused in between, and asks before a restart
 * or a forfeit. Derived layouts hook in through OnWillShow, which runs before the window appears,
 * and OnDidHide, which runs after the game is running again. The open flag makes repeated calls
 * harmless, and the frame stored on opening keeps one key press from both opening and closing the
 * menu.
 */
#include "game/windows/SettingsScreen.h"

#include "game/app/settings/ButtonEvent.h"
#include "game/app/settings/ButtonEvents.h"
#include "game/windows/MenuPopup.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/core/Time.h"
#include "eng/input/Input.h"
#include "eng/ui/Button.h"
#include "eng/ui/UiRect.h"
#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::SoundController;

void SettingsScreen::Open()
{
    if (m_open) return;
    OnWillShow();
    m_open = true;
    m_opened_frame = eng::Time::frameCount();
    // The window holds the game paused while it is open.
    if (game) game->SetPaused(true);
    if (window) window->GetEntity().SetActive(true);
}

// A call while closed does nothing, so OnDidHide runs once for each opening.
void SettingsScreen::Close()
{
    if (!m_open) return;
    if (window) window->GetEntity().SetActive(false);
    m_open = false;
    if (game) game->SetPaused(false);
    OnDidHide();
}

bool SettingsScreen::BackPressedThisFrame() const
{
    if (!IsOpen()) return false;
    const eng::Input& input = GetEntity().GetScene().GetEngine().GetInput();
    if (!input.AnyKeyDown()) return false;
    // The key pressed to capture a new binding is the capture's, and the key that opened the menu is not
    // also the one that closes it.
    if (ButtonEvents::SwallowsPressThisFrame(input) || eng::Time::frameCount() == m_opened_frame) return false;
    if (GetEntity().GetInChildren<MenuPopup>()) return false;
    // A key code of 0 counts as no binding.
    const int32_t back = ButtonEvent::Get(ButtonEvent::Ident::back_button).key;
    return back != 0 && input.KeyDown(eng::KeyFromCode(back));
}

void SettingsScreen::SetUsable(eng::Button* button, bool usable, bool shown)
{
    if (!button) return;
    button->interactable = usable;
    button->GetEntity().SetActive(shown);
}

void SettingsScreen::AskRestart(bool okFirst)
{
    SoundController::Click();
    if (!game || game->IsTutorial()) return;
    IPauseMenuGame* running = game;
    // The action captures the game and not this screen, so it does not depend on the menu still
    // being there.
    const MenuPopup::Action restart = [running](MenuPopup&) {
        SoundController::Click();
        running->LoadMenu(true);
    };
    // Labels and actions swap together: whichever side reads "OK" must carry the restart, and the
    // other side gets no action.
    MenuPopup::Show(&GetEntity().GetTransform(), "Warning", Locale::Text("All Progress will be lost, are you sure?"),
        okFirst ? "OK" : "Cancel", okFirst ? "Cancel" : "OK", okFirst ? restart : nullptr, okFirst ? nullptr : restart);
}

// Only a campaign or a match without a score card can be given up, and never a tutorial. The
// warning has three forms: campaign, versus match and match with a partner.
void SettingsScreen::GoForfeit()
{
    if (!game || game->IsTutorial()) return;
    // A match is given up as a campaign's map is: the region ends lost, which the match tells the other player.
    const bool match = game->IsMultiplayer();
    if (!game->IsCampaign() && !match) return;
    if (match && game->HasScoreCard()) return;
    const bool versus = match && game->IsVersus();
    const std::string text = !match ? Locale::Text("Forfeiting this map will cause you to lose your current campaign")
        : versus                    ? Locale::Text("Conceding this map gives the match to the other player")
                                    : Locale::Text("Forfeiting this map loses the match for you and your partner");
    IPauseMenuGame* running = game;
    MenuPopup::Show(&GetEntity().GetTransform(), "Warning", text, "Cancel", versus ? "Concede" : "Forfeit", nullptr,
        [this, running](MenuPopup&) {
            SoundController::Click();
            running->ForfeitCampaign();
            Close();
        });
}

} // namespace korvun::game
