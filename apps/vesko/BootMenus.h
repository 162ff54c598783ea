#pragma once

#include "VeskoOptions.h"

#include "game/windows/SettingsScreen.h"

#include "eng/core/Handle.h"
#include "eng/core/Script.h"

namespace eng {
class UiRect;
} // namespace eng

namespace korvun::game {
class DoRUV;
class MenuScreen;
class MenuSettings3d;
} // namespace korvun::game

/// What the command line asks of the menus as they start, and the pause menu with no game behind it that the back
/// key opens on the home screen.
class BootMenus final : public eng::Script {
public:
    OpenScreen openAtStart = OpenScreen::None;
    Layout layout = Layout::Phone; ///< Which pause menu the back key opens.
    eng::Handle<korvun::game::DoRUV> root;
    eng::Handle<korvun::game::MenuSettings3d> settings;
    eng::Handle<korvun::game::MenuScreen> records; ///< The layout's way to the player's records.
    eng::Handle<korvun::game::MenuScreen> debugScreen; ///< With the debug tools only.
    eng::Handle<eng::UiRect> pauseRoot; ///< Where the pause menu is copied.

    BootMenus() = default;
    /// A copy opens its own screens when it is created.
    BootMenus(const BootMenus& other);

    /// The settings screen shown at once, on its keys card when asked.
    void OpenSettings(bool keysCard);
    void OpenPauseMenu();

protected:
    void OnCreated() override;
    void OnFirstFrame() override;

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

    NoGame m_no_game { *this };
    eng::Handle<korvun::game::SettingsScreen> m_pause;
};
