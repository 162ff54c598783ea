#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Methods.h"
#include "eng/core/Script.h"
#include "game/windows/SettingsScreen.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {
class Button;
class Label;
class UiRect;
} // namespace eng

namespace korvun::game {

class MenuSettingsPanel3d;

/// The desktop pause menu: the window over a running game with the cards "mainmenu", "manual", "settings"
/// (the desktop settings panel) and "save"; its layout is "PC/prefabs/hud/PauseMenu".
class SettingsScreen3d : public SettingsScreen {
    ENG_SCRIPT(SettingsScreen3d, 0)
    ENG_METHODS(GoRestart, GoForfeit, DoQuitAndSave, GoSettings, GoMainMenu, GoSave, GoLoad, GoManual, CloseWithPopup,
        KillMultilplayer, Close)
public:
    static constexpr const char* kLayout = "PC/prefabs/hud/PauseMenu";

    eng::Handle<eng::UiRect> mainMenu;
    eng::Handle<MenuSettingsPanel3d> settingsPanel;
    eng::Handle<eng::UiRect> settingsSlot; ///< Where the settings panel's layout is copied when none is given.
    eng::Handle<eng::UiRect> loadSavePanel;
    eng::Handle<eng::UiRect> manualPanel;
    eng::Handle<eng::Button> saveGameButton;
    eng::Handle<eng::Button> loadGameButton;
    eng::Handle<eng::Button> restartGameButton;
    eng::Handle<eng::Button> quitButton;
    eng::Handle<eng::Button> forfeitButton;
    eng::Handle<eng::Button> helpButton;
    eng::Handle<eng::Label> quitButtonText;
    eng::Handle<eng::Label> forfeitButtonText;
    eng::Handle<eng::Label> saveGameTooltip;
    /// "Paused" over a game that stands still behind the window; a match runs on behind it.
    eng::Handle<eng::Label> titleText;
    bool wasWorldShown = false;
    /// The load and save panel of the card "save", which the menus place in `loadSavePanel`: prepared to save the
    /// running game (true) or to load a saved one (false), and its own back step.
    std::function<void(bool saving)> prepareSavePanel;
    std::function<void()> savePanelBack;

    /// The card shown: "mainmenu", "manual", "settings" or "save".
    const std::string& CurrentCard() const { return m_card; }
    bool GetOptionsOpen() const override;
    /// The back key: the settings panel's or the load and save panel's own back step when one is shown, else
    /// closing the window.
    void CloseActions();

    void GoRestart() { AskRestart(false); }
    void DoQuitAndSave() override;
    void GoSettings();
    void GoMainMenu();
    void GoSave();
    void GoLoad();
    void GoManual();
    void CloseWithPopup();
    void KillMultilplayer() { }

    void Reflect(eng::Fields& f) override;

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    void Switch(const std::string& card);
    /// A save asked for on leaving failed: the player is told and the menu stays open.
    void ShowSaveFailed();
    void OnWillShow() override;
    void OnDidHide() override;

    std::string m_card = "mainmenu";
};

} // namespace korvun::game
