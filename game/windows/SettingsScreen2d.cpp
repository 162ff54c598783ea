/*
 * Runs the phone pause menu as a set of cards of which one is visible at a time, and stores its
 * sound and tip settings as soon as they change. Switch is the single place that changes the card,
 * and each opening starts again at "main". The toggles report to OnSettingsChanged, which writes
 * through StoreSoundSwitches, while dontSave mutes that path during filling. The tip selector
 * saves by its own handler. Leaving goes through DoQuitAndSave, which decides whether to save, ask
 * or simply load the menu.
 */
#include "game/windows/SettingsScreen2d.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/windows/MenuPopup.h"
#include "game/windows/SettingsPanelControls.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/ui/Button.h"
#include "eng/ui/Label.h"
#include "eng/ui/Toggle.h"
#include "eng/ui/UiRect.h"
#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::SoundController;

void SettingsScreen2d::Reflect(eng::Fields& f)
{
    f.Add("window", window);
    f.Add("mainLayout", mainLayout);
    f.Add("settingsLayout", settingsLayout);
    f.Add("quitLayout", quitLayout);
    f.Add("backgroundMusic", backgroundMusic);
    f.Add("soundEffectMusic", soundEffectMusic);
    f.Add("debug", debug);
    f.Add("tipSelect", tipSelect);
    f.Add("saveQuitButtonText", saveQuitButtonText);
    f.Add("restartGameButton", restartGameButton);
    f.Add("forfeitButton", forfeitButton);
}

void SettingsScreen2d::OnCreated()
{
    // The tip handler needs no dontSave check: ConfigureToggles sets the selector by index, which
    // raises no OnChange.
    if (StateSelector* tips = tipSelect.Get())
        m_tips = tips->OnChange.Connect([](StateSelector& selector) {
            if (auto started = App::sharedSettings().ChangeTipTier(selector.CurrentIndex()); started.HasError())
                Log::Error("The tip level could not be saved: {0}", started.ErrorText());
        });
    if (eng::Toggle* music = backgroundMusic.Get())
        m_music = music->onValueChanged.Connect([this](bool) { OnSettingsChanged(); });
    if (eng::Toggle* effects = soundEffectMusic.Get())
        m_effects = effects->onValueChanged.Connect([this](bool) { OnSettingsChanged(); });
    Switch("main");
    ShowQuitLabel();
    // Hides the window directly, since Close would return early for a menu that was never opened.
    if (window) window->GetEntity().SetActive(false);
}

// The back key goes up one level: from "settings" or "quit" to "main", and from "main" out of the
// menu.
void SettingsScreen2d::OnFrame()
{
    if (!BackPressedThisFrame()) return;
    if (m_card == "main")
        CancelQuit();
    else
        OpenMain();
}

// Each panel is active exactly when its name matches, so a name outside these three would hide
// them all.
void SettingsScreen2d::Switch(const std::string& card)
{
    m_card = card;
    const auto show = [&](eng::Component* panel, const char* name) {
        if (panel) panel->GetEntity().SetActive(card == name);
    };
    show(mainLayout.Get(), "main");
    show(settingsLayout.Get(), "settings");
    show(quitLayout.Get(), "quit");
}

void SettingsScreen2d::ShowQuitLabel()
{
    // Leaving saves nothing in a scenario's test, nor before the headquarters stands: the button says so.
    const bool saves = game && !game->IsScenarioTestLaunch() && game->IsHeadquartersPlaced();
    if (saveQuitButtonText) saveQuitButtonText->SetText(Locale::Text(saves ? "Save and Quit" : "Quit"));
}

void SettingsScreen2d::OnWillShow()
{
    Switch("main");
    ShowQuitLabel();
    const bool campaign = game && game->IsCampaign();
    const bool tutorial = game && game->IsTutorial();
    // Restart is for games that are neither campaign nor tutorial, and a challenge must also still
    // be playable. A campaign offers forfeit in its place. Here a button that cannot be used is
    // hidden too, not greyed out.
    bool restartOffered = game && !campaign && !tutorial;
    if (game && game->IsChallenge()) restartOffered = restartOffered && game->CanPlayChallenge();
    SetUsable(restartGameButton.Get(), restartOffered, restartOffered);
    SetUsable(forfeitButton.Get(), campaign && !tutorial, campaign && !tutorial);
}

void SettingsScreen2d::OpenMain()
{
    SoundController::Click();
    Switch("main");
}

void SettingsScreen2d::OpenSettings()
{
    SoundController::Click();
    // The toggles are filled before the card shows, so it never appears with old values.
    ConfigureToggles();
    Switch("settings");
}

void SettingsScreen2d::OpenSaveQuit()
{
    SoundController::Click();
    Switch("quit");
}

// Closes the whole menu and not just the "quit" card; OnFrame uses it for the back key on "main"
// as well.
void SettingsScreen2d::CancelQuit()
{
    SoundController::Clack();
    Close();
}

void SettingsScreen2d::ConfigureToggles()
{
    // Without this flag, a change raised by filling the first toggle would store the second one's
    // old state over the real setting.
    dontSave = true;
    const GameSettings::Audio& audio = App::sharedSettings().audio;
    if (eng::Toggle* music = backgroundMusic.Get()) music->SetIsOn(audio.MusicVol);
    if (eng::Toggle* effects = soundEffectMusic.Get()) effects->SetIsOn(audio.SFXVol);
    if (StateSelector* tips = tipSelect.Get()) tips->SetCurrentIndex(App::sharedSettings().tipTier);
    if (eng::Toggle* toggle = debug.Get()) toggle->SetIsOn(false);
    dontSave = false;
}

void SettingsScreen2d::OnSettingsChanged()
{
    if (dontSave) return;
    const GameSettings::Audio& audio = App::sharedSettings().audio;
    const eng::Toggle* music = backgroundMusic.Get();
    const eng::Toggle* effects = soundEffectMusic.Get();
    // A toggle the layout lacks keeps its stored value, so saving one switch does not reset the
    // other.
    StoreSoundSwitches(music ? music->IsOn() : audio.MusicVol, effects ? effects->IsOn() : audio.SFXVol);
}

// With music on and sound off, MusicVol is true while SFXVol and UIVol are both false. A failed
// save is only logged; the new values still apply to the running sound.
void SettingsScreen2d::StoreSoundSwitches(bool music, bool sound)
{
    GameSettings& settings = App::sharedSettings();
    settings.audio.MusicVol = music;
    settings.audio.SFXVol = sound;
    settings.audio.UIVol = sound;
    if (auto started = settings.Save(); started.HasError())
        Log::Error("The sound settings could not be saved: {0}", started.ErrorText());
    SoundController::sharedInstance().ApplySettings(settings.audio);
}

// The cases are tried in order: no game closes the menu, a test or tutorial asks first because it
// cannot be saved, a game without headquarters leaves at once, and the rest try to save.
void SettingsScreen2d::DoQuitAndSave()
{
    SoundController::Click();
    if (!game) {
        Close();
        return;
    }
    IPauseMenuGame* running = game;
    eng::Transform* root = &GetEntity().GetTransform();
    if (running->IsScenarioTestLaunch() || running->IsTutorial()) {
        const char* text = running->IsScenarioTestLaunch()
            ? "You cannot save your game in a Custom Scenario test. Do you still want to exit the game?"
            : "Tutorial games cannot be saved. Do you still want to exit the game?";
        MenuPopup::Show(
            root, "Save Notice", Locale::Text(text), "Exit", "Cancel",
            [running](MenuPopup&) { running->LoadMenu(false); }, nullptr);
        return;
    }
    if (!running->IsHeadquartersPlaced()) {
        running->LoadMenu(false);
        return;
    }
    // A game with a score card skips this save and leaves saved false; the later check for the
    // score card still lets it leave without the failure popup.
    bool saved = !running->HasScoreCard() && running->SaveQuickSave();
    if (running->IsCampaign()) running->QueueCampaignLoad();
    // A weekly challenge is saved again, and that save decides, also once the game has ended.
    if (running->IsChallenge()) saved = running->SaveQuickSave();
    // For a challenge without a score card, a first save that works and a second that fails ends
    // in the popup below.
    if (saved || running->HasScoreCard()) {
        running->LoadMenu(false);
        return;
    }
    MenuPopup::Show(
        root, "Save failed",
        Locale::Text("Unable to save the current game for an unknown reason. Do you still want to exit the game?"),
        "Exit", "Cancel", [running](MenuPopup&) { running->LoadMenu(false); }, nullptr);
}

} // namespace korvun::game
