#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Methods.h"
#include "eng/core/Script.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng {
class Button;
class Label;
class UiRect;
} // namespace eng

namespace korvun::game {

class MenuSettingsPanel3d;

/// What the pause menu asks of the game it pauses; the world implements it, a screen without a game answers
/// "nothing to save".
class IPauseMenuGame {
public:
    virtual ~IPauseMenuGame() = default;
    virtual bool IsSavingAllowed() const = 0;
    virtual bool IsCampaign() const = 0;
    virtual bool IsChallenge() const = 0;
    virtual bool IsMultiplayer() const = 0;
    virtual bool IsVersus() const = 0;
    virtual bool IsTutorial() const = 0;
    virtual bool HasScoreCard() const = 0;
    /// Whether the game was written during the current game turn.
    virtual bool SavedThisTurn() const = 0;
    /// The quick save, written with the quitting flag; whether it was written.
    virtual bool SaveQuickSave() = 0;
    /// A named save of the world with the quitting flag.
    virtual void SaveWithMeta() = 0;
    virtual void SaveCampaign() = 0;
    /// Queues the exit record that shows the campaign's load screen at the menus.
    virtual void QueueCampaignLoad() = 0;
    /// The player's score card becomes a lost game ended by forfeiting the campaign.
    virtual void ForfeitCampaign() = 0;
    /// Leaves for the menus; with the launch description when the same game is to start again.
    virtual void LoadMenu(bool restartThisGame) = 0;
    virtual void SetPaused(bool paused) = 0;
    /// Whether the region's root object is shown, and showing or hiding it.
    virtual bool IsWorldShown() const = 0;
    virtual void ShowWorld(bool shown) = 0;
};

/// The desktop pause menu: the window over a running game with the cards "mainmenu", "manual", "settings"
/// (the desktop settings panel) and "save"; its layout is "PC/prefabs/hud/PauseMenu".
class SettingsScreen3d : public eng::Script {
    ENG_SCRIPT(SettingsScreen3d, 0)
    ENG_METHODS(GoRestart, GoForfeit, DoQuitAndSave, GoSettings, GoMainMenu, GoSave, GoLoad, GoManual, CloseWithPopup,
        KillMultilplayer, Close)
public:
    static constexpr const char* kLayout = "PC/prefabs/hud/PauseMenu";
    static constexpr const char* kQuickSave = "quicksave.vesko.save";

    eng::Handle<eng::UiRect> window; ///< What opening shows and closing hides.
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
    bool wasWorldShown = false;

    /// The game this menu pauses; none leaves every game action unusable.
    IPauseMenuGame* game = nullptr;

    void Open();
    void Close();
    bool IsOpen() const;
    /// The card shown: "mainmenu", "manual", "settings" or "save".
    const std::string& CurrentCard() const { return m_card; }
    bool GetOptionsOpen() const;
    /// The back key or the close button: the shown panel's own back step, else closing the window.
    void CloseActions();

    void GoRestart();
    void GoForfeit();
    void DoQuitAndSave();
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
    void OnWillShow();
    void OnDidHide();
    static void SetUsable(eng::Button* button, bool usable, bool shown);

    std::string m_card = "mainmenu";
    bool m_open = false;
    int64_t m_opened_frame = -1;
};

} // namespace korvun::game
