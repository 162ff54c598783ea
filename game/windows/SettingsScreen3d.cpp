/*
 * Runs the desktop pause menu: it sets up the buttons for the kind of game, switches between the
 * main, manual, settings and save cards, and handles leaving with or without a save. Each opening
 * records whether the world was shown, shows it, and rebuilds the button states; closing puts the
 * world back. The settings panel and the save panel work through callbacks: the first returns here
 * through onBack, the second is prepared and left through prepareSavePanel and savePanelBack. Back
 * presses go through CloseActions, which depends on the card shown.
 */
#include "game/windows/SettingsScreen3d.h"

#include "game/app/shell/App.h"
#include "game/windows/MenuPopup.h"
#include "game/windows/MenuSettingsPanel3d.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Time.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"
#include "eng/ui/Button.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"
#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::SoundController;

void SettingsScreen3d::Reflect(eng::Fields& f)
{
    f.Add("window", window);
    f.Add("mainMenu", mainMenu);
    f.Add("settingsPanel", settingsPanel);
    f.Add("settingsSlot", settingsSlot);
    f.Add("loadSavePanel", loadSavePanel);
    f.Add("manualPanel", manualPanel);
    f.Add("saveGameButton", saveGameButton);
    f.Add("loadGameButton", loadGameButton);
    f.Add("restartGameButton", restartGameButton);
    f.Add("quitButton", quitButton);
    f.Add("forfeitButton", forfeitButton);
    f.Add("helpButton", helpButton);
    f.Add("quitButtonText", quitButtonText);
    f.Add("forfeitButtonText", forfeitButtonText);
    f.Add("saveGameTooltip", saveGameTooltip);
    f.Add("titleText", titleText);
}

void SettingsScreen3d::OnCreated()
{
    // A panel already wired in the layout is used as it is; otherwise one is created from its
    // template under the slot. This has to come before Switch, which would otherwise leave the new
    // panel out.
    if (!settingsPanel && settingsSlot)
        settingsPanel
            = eng::Copy(*eng::Resources::LoadTemplate(MenuSettingsPanel3d::kLayout), &settingsSlot->GetTransform())
                  .Get<MenuSettingsPanel3d>();
    Switch("mainmenu");
    if (MenuSettingsPanel3d* panel = settingsPanel.Get()) {
        panel->WillShowFirstTime();
        // Back from the settings: the running world would take the new settings here; then the main card.
        panel->onBack = [this] { GoMainMenu(); };
    }
    if (saveGameTooltip) saveGameTooltip->GetEntity().SetActive(false);
    if (window) window->GetEntity().SetActive(false);
}

bool SettingsScreen3d::GetOptionsOpen() const
{
    return m_card == "settings";
}

// The settings and save cards leave through their own back step, so the panels can finish their
// work. The main and manual cards both close the whole menu.
void SettingsScreen3d::CloseActions()
{
    if (m_card == "settings") {
        if (MenuSettingsPanel3d* panel = settingsPanel.Get()) panel->OnBack();
        return;
    }
    if (m_card == "save") {
        // The panel's back step returns to the main card.
        if (savePanelBack)
            savePanelBack();
        else
            GoMainMenu();
        return;
    }
    SoundController::Clack();
    Close();
}

void SettingsScreen3d::OnFrame()
{
    if (!BackPressedThisFrame()) return;
    // A running key capture takes the key itself.
    if (MenuSettingsPanel3d* panel = settingsPanel.Get(); panel && panel->keyCodeMap) return;
    CloseActions();
}

void SettingsScreen3d::Switch(const std::string& card)
{
    // The name is stored as well as shown, because GetOptionsOpen and CloseActions decide by it.
    m_card = card;
    const auto show = [&](eng::Component* panel, const char* name) {
        if (panel) panel->GetEntity().SetActive(card == name);
    };
    show(mainMenu.Get(), "mainmenu");
    show(manualPanel.Get(), "manual");
    show(settingsPanel.Get(), "settings");
    show(loadSavePanel.Get(), "save");
}

void SettingsScreen3d::OnWillShow()
{
    const bool saving = game && game->IsSavingAllowed();
    const bool campaign = game && game->IsCampaign();
    const bool challenge = game && game->IsChallenge();
    const bool multiplayer = game && game->IsMultiplayer();
    const bool tutorial = game && game->IsTutorial();
    if (game) {
        // Must be read before ShowWorld(true), or it would always come out true and OnDidHide
        // would never hide the world again.
        wasWorldShown = wasWorldShown || game->IsWorldShown();
        game->ShowWorld(true);
    }
    // These are the defaults for an ordinary game. The blocks below override them for each mode,
    // and the last call for a button wins, so the order matters.
    SetUsable(saveGameButton.Get(), saving, true);
    SetUsable(loadGameButton.Get(), game && App::HasSavedGame(kQuickSave), true);
    SetUsable(restartGameButton.Get(), game && !tutorial, true);
    SetUsable(quitButton.Get(), true, true);
    SetUsable(helpButton.Get(), true, true);
    if (saveGameTooltip) saveGameTooltip->GetEntity().SetActive(false);
    // Both modes hide loading. A challenge keeps the save button visible but unusable, with a
    // tooltip giving the reason, while a campaign hides it.
    if (campaign || challenge) {
        SetUsable(loadGameButton.Get(), false, false);
        SetUsable(saveGameButton.Get(), false, challenge);
        if (challenge && saveGameTooltip) {
            saveGameTooltip->GetEntity().SetActive(true);
            saveGameTooltip->SetText(Locale::Text("This game mode cannot be saved"));
        }
    }
    if (campaign) {
        SetUsable(restartGameButton.Get(), false, false);
        // Before the headquarters stands there is nothing to save: leaving only leaves.
        if (quitButtonText)
            quitButtonText->SetText(Locale::Text(game->IsHeadquartersPlaced() ? "Save and Quit" : "Quit"));
    }
    // Comes after the other modes so that it overrides them: a match hides all five buttons,
    // including quit, and leaves forfeit as the way out.
    if (multiplayer) {
        for (eng::Button* button :
            { saveGameButton.Get(), loadGameButton.Get(), restartGameButton.Get(), quitButton.Get(), helpButton.Get() })
            SetUsable(button, false, false);
    }
    if (forfeitButtonText) forfeitButtonText->SetText(Locale::Text(game && game->IsVersus() ? "Concede" : "Forfeit"));
    if (titleText) titleText->SetText(Locale::Text(multiplayer ? "Match Running" : "Paused"));
    // Usable and shown are separate here: in a campaign or match where saving is not allowed at
    // the moment, the button stays visible but cannot be pressed. A tutorial hides it.
    SetUsable(forfeitButton.Get(), (campaign || multiplayer) && saving, (campaign || multiplayer) && !tutorial);
    Switch("mainmenu");
}

void SettingsScreen3d::OnDidHide()
{
    // A world that was already visible before opening stays visible. The flag is then cleared, so
    // the next opening records afresh.
    if (game && !wasWorldShown) game->ShowWorld(false);
    wasWorldShown = false;
}

// Works down from the cases that need no save to those that do. Each case returns, so a later one
// can rely on the earlier ones not applying.
void SettingsScreen3d::DoQuitAndSave()
{
    SoundController::Click();
    if (!game) {
        Close();
        return;
    }
    IPauseMenuGame* running = game;
    eng::Transform* root = &GetEntity().GetTransform();
    if (running->IsTutorial()) {
        MenuPopup::Show(root, "Save Notice",
            Locale::Text("Tutorial games cannot be saved. Do you still want to exit the game?"), "Cancel", "Exit",
            nullptr, [running](MenuPopup&) { running->LoadMenu(false); });
        return;
    }
    if (!running->IsSavingAllowed()) {
        running->LoadMenu(false);
        return;
    }
    const bool campaign = running->IsCampaign();
    // The record stays queued whatever the player answers below.
    if (campaign) running->QueueCampaignLoad();
    // A game already saved this turn has nothing to lose and leaves without a question. For a
    // campaign the load has been queued by then.
    if (running->SavedThisTurn()) {
        running->LoadMenu(false);
        return;
    }
    // The first button leaves unsaved, the second saves and leaves only if both saves succeed.
    // With a score card the quick save is skipped and counts as done, so SaveWithMeta alone
    // decides.
    if (!campaign && !running->IsMultiplayer()) {
        MenuPopup::Show(
            root, "Unsaved Progress", Locale::Text("Would you like to save the game before exiting?"), "Quit",
            "Save and Quit", [running](MenuPopup&) { running->LoadMenu(false); },
            [this, running](MenuPopup&) {
                // The quick save is what the play screen resumes; the named save is the load panel's row.
                const bool quick = running->HasScoreCard() || running->SaveQuickSave();
                if (quick && running->SaveWithMeta())
                    running->LoadMenu(false);
                else
                    ShowSaveFailed();
            });
        return;
    }
    if (running->IsMultiplayer()) {
        MenuPopup::Show(root, "<PH> leaving match!", Locale::Text("<PH> Are you sure?"), "Cancel", "<PH> YES LEAVE",
            nullptr, [running](MenuPopup&) { running->LoadMenu(false); });
        return;
    }
    // Only a campaign that is not a match gets this far. Cancel has no action, so the menu simply
    // stays.
    MenuPopup::Show(root, "Unsaved Progress", Locale::Text("Would you like to save and quit?"), "Cancel",
        "Save and Quit", nullptr, [this, running](MenuPopup&) {
            // The quick save comes first, and if it fails, neither SaveCampaign nor LoadMenu runs.
            // A game with a score card skips the quick save and goes straight to both.
            if (!running->HasScoreCard() && !running->SaveQuickSave()) {
                ShowSaveFailed();
                return;
            }
            running->SaveCampaign();
            running->LoadMenu(false);
        });
}

void SettingsScreen3d::ShowSaveFailed()
{
    // The game stays open: leaving now would lose it, and the previous save is still as it was.
    MenuPopup::Show(&GetEntity().GetTransform(), "Save failed",
        Locale::Text("The game could not be saved. Your previous save is kept. Please try again."), "OK", "", nullptr,
        nullptr);
}

void SettingsScreen3d::GoSettings()
{
    SoundController::Click();
    // The panel gets its OnWillShow before it becomes visible.
    if (MenuSettingsPanel3d* panel = settingsPanel.Get()) panel->OnWillShow();
    Switch("settings");
}

void SettingsScreen3d::GoMainMenu()
{
    // A save may have been made on the save card, so the load button is checked again. Only its
    // usability changes: where OnWillShow hid it, it stays hidden.
    if (loadGameButton) loadGameButton->interactable = game && App::HasSavedGame(kQuickSave);
    Switch("mainmenu");
}

void SettingsScreen3d::GoSave()
{
    SoundController::Click();
    // The click sounds either way, but the card opens only while saving is allowed.
    if (!game || !game->IsSavingAllowed()) return;
    if (prepareSavePanel) prepareSavePanel(true);
    Switch("save");
}

// Shares the "save" card with GoSave; the flag given to prepareSavePanel, false here and true
// there, tells the panel which of the two it is for.
void SettingsScreen3d::GoLoad()
{
    SoundController::Click();
    if (prepareSavePanel) prepareSavePanel(false);
    Switch("save");
}

void SettingsScreen3d::GoManual()
{
    SoundController::Click();
    Switch("manual");
}

// Runs the settings panel's back step whatever card is shown, and does nothing when there is no
// panel.
void SettingsScreen3d::CloseWithPopup()
{
    if (MenuSettingsPanel3d* panel = settingsPanel.Get()) panel->OnBack();
}

} // namespace korvun::game
