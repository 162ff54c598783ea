#pragma once

#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <cstdint>

namespace eng {
class Button;
class UiRect;
} // namespace eng

namespace korvun::game {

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
    /// A custom scenario started from its editor to try it out.
    virtual bool IsScenarioTestLaunch() const = 0;
    virtual bool IsHeadquartersPlaced() const = 0;
    /// Whether the weekly challenge being played can still be played.
    virtual bool CanPlayChallenge() const = 0;
    virtual bool HasScoreCard() const = 0;
    /// Whether the game was written during the current game turn.
    virtual bool SavedThisTurn() const = 0;
    /// The quick save, written with the quitting flag; whether it was written.
    virtual bool SaveQuickSave() = 0;
    /// A named save of the world with the quitting flag; whether it was written.
    virtual bool SaveWithMeta() = 0;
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

/// The pause menu common to both layouts: a window over a running game that pauses it while open, with the
/// restart and forfeit questions; each layout leaves the game its own way.
class SettingsScreen : public eng::Script {
public:
    static constexpr const char* kQuickSave = "quicksave.vesko.save";

    /// The game this menu pauses; none leaves every game action unusable.
    IPauseMenuGame* game = nullptr;
    eng::Handle<eng::UiRect> window; ///< What opening shows and closing hides.

    virtual void Open();
    virtual void Close();
    bool IsOpen() const { return m_open; }
    virtual bool GetOptionsOpen() const { return true; }
    virtual void DoQuitAndSave() = 0;

    void GoForfeit();

protected:
    /// Asks before starting the same game again; the phone shows "OK" first, the desktop "Cancel".
    void AskRestart(bool okFirst);
    virtual void OnWillShow() { }
    virtual void OnDidHide() { }
    /// Whether the open window's back key was pressed this frame: not the key that opened it, not one a key
    /// capture swallows, and not while a popup of the window takes the back key itself.
    bool BackPressedThisFrame() const;
    /// A button the window offers (usable) and shows.
    static void SetUsable(eng::Button* button, bool usable, bool shown);

private:
    bool m_open = false;
    int64_t m_opened_frame = -1;
};

} // namespace korvun::game
