#pragma once

#include "VeskoOptions.h"

#include "game/app/settings/SettingsScreen.h"

#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

namespace eng {
class Button;
class UiRect;
} // namespace eng

namespace korvun::game {
class MenuSettingsPanel3d;
}

/// The title screen's two screens until the menus exist: its Settings button opens the desktop settings panel
/// (as the menus' settings screen will), and the back key opens the layout's pause menu with no game behind it.
class BootMenus final : public eng::Script {
public:
    OpenScreen openAtStart = OpenScreen::None;
    Layout layout = Layout::Phone; ///< Which pause menu the back key opens.
    eng::Handle<eng::UiRect> root; ///< Where the settings are copied.
    eng::Handle<eng::UiRect> pauseRoot; ///< Where the pause menu is copied (the settings' place when none).
    eng::Handle<eng::Button> settingsButton;

    BootMenus() = default;
    /// A copy opens its own screens when it is created.
    BootMenus(const BootMenus& other);

    void OpenSettings(bool keysCard);
    void OpenPauseMenu();

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    /// The menu stands for a game that has not started: nothing to save, load, restart or forfeit, and leaving
    /// closes it.
    class NoGame final : public korvun::game::IPauseMenuGame {
    public:
        explicit NoGame(BootMenus& owner)
            : m_owner(owner)
        {
        }
        bool IsSavingAllowed() const override { return false; }
        bool IsCampaign() const override { return false; }
        bool IsChallenge() const override { return false; }
        bool IsMultiplayer() const override { return false; }
        bool IsVersus() const override { return false; }
        bool IsTutorial() const override { return false; }
        bool IsScenarioTestLaunch() const override { return false; }
        bool IsHeadquartersPlaced() const override { return false; }
        bool CanPlayChallenge() const override { return false; }
        bool HasScoreCard() const override { return false; }
        bool SavedThisTurn() const override { return false; }
        bool SaveQuickSave() override { return false; }
        bool SaveWithMeta() override { return false; }
        void SaveCampaign() override { }
        void QueueCampaignLoad() override { }
        void ForfeitCampaign() override { }
        void LoadMenu(bool restartThisGame) override;
        void SetPaused(bool) override { }
        bool IsWorldShown() const override { return false; }
        void ShowWorld(bool) override { }

    private:
        BootMenus& m_owner;
    };

    void CloseSettings();
    /// A settings file that exists but cannot be read is kept as it is: the player is told so and chooses
    /// between playing on without saving settings and quitting.
    void AskAboutUnreadableSettings();

    NoGame m_no_game { *this };
    eng::Handle<korvun::game::MenuSettingsPanel3d> m_settings;
    eng::Handle<korvun::game::SettingsScreen> m_pause;
    eng::Connection m_settings_click;
    bool m_settings_shown_before = false;
};
