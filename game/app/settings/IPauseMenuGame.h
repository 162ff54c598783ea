#pragma once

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

} // namespace korvun::game
