#pragma once

#include "game/windows/SettingsScreen.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Methods.h"

#include <string>

namespace eng {
class Button;
class Label;
class Toggle;
class UiRect;
} // namespace eng

namespace korvun::game {

class StateSelector;

/// The phone pause menu: the cards "main", "settings" (music and effects switches, the tip level) and "quit";
/// its layout is "prefabs/hud/PauseMenu".
class SettingsScreen2d : public SettingsScreen {
    ENG_SCRIPT(SettingsScreen2d, 0)
    ENG_METHODS(GoRestart, GoForfeit, OpenMain, OpenSettings, OpenSaveQuit, CancelQuit, DoQuitAndSave, Close)
public:
    static constexpr const char* kLayout = "prefabs/hud/PauseMenu";

    eng::Handle<eng::UiRect> mainLayout;
    eng::Handle<eng::UiRect> settingsLayout;
    eng::Handle<eng::UiRect> quitLayout;
    eng::Handle<eng::Toggle> backgroundMusic;
    eng::Handle<eng::Toggle> soundEffectMusic;
    eng::Handle<eng::Toggle> debug;
    eng::Handle<StateSelector> tipSelect;
    eng::Handle<eng::Label> saveQuitButtonText;
    eng::Handle<eng::Button> restartGameButton;
    eng::Handle<eng::Button> forfeitButton;
    bool dontSave = false; ///< Set while the toggles are filled, so filling them saves nothing.

    /// The card shown: "main", "settings" or "quit".
    const std::string& CurrentCard() const { return m_card; }

    void GoRestart() { AskRestart(true); }
    void OpenMain();
    void OpenSettings();
    void OpenSaveQuit();
    void CancelQuit();
    void DoQuitAndSave() override;
    /// Fills the switches and the tip level from the settings without saving.
    void ConfigureToggles();
    /// The switches changed: the settings take them, are saved, and the sound follows.
    void OnSettingsChanged();
    /// The phone's two sound switches into the settings (one drives both the effects and the interface channel),
    /// saved at once, and the sound follows.
    static void StoreSoundSwitches(bool music, bool sound);

    void Reflect(eng::Fields& f) override;

protected:
    void OnCreated() override;
    void OnFrame() override;
    void OnWillShow() override;

private:
    void Switch(const std::string& card);
    /// "Save and Quit" where leaving saves the game, else "Quit".
    void ShowQuitLabel();

    std::string m_card = "main";
    eng::Connection m_music;
    eng::Connection m_effects;
    eng::Connection m_tips;
};

} // namespace korvun::game
