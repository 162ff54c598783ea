#pragma once

#include "game/app/settings/IPauseMenuGame.h"

namespace korvun::game {

class WorldController;

/// The running world as its pause menu sees it: what kind of game it is, whether and where it may be saved, and
/// leaving it for the menus, started again or given up.
class WorldPauseMenuGame final : public IPauseMenuGame {
public:
    explicit WorldPauseMenuGame(WorldController& world)
        : m_world(world)
    {
    }
    WorldPauseMenuGame(const WorldPauseMenuGame&) = delete;
    WorldPauseMenuGame& operator=(const WorldPauseMenuGame&) = delete;
    ~WorldPauseMenuGame() override;

    bool IsSavingAllowed() const override;
    bool IsCampaign() const override;
    bool IsChallenge() const override;
    bool IsMultiplayer() const override;
    bool IsVersus() const override;
    bool IsTutorial() const override;
    bool IsScenarioTestLaunch() const override;
    bool IsHeadquartersPlaced() const override;
    /// A weekly challenge stays playable until it is completed.
    bool CanPlayChallenge() const override;
    bool HasScoreCard() const override;
    bool SavedThisTurn() const override;
    bool SaveQuickSave() override;
    bool SaveWithMeta() override;
    void SaveCampaign() override;
    void QueueCampaignLoad() override;
    void ForfeitCampaign() override;
    /// Restarting hands the menus this game's launch description, from which they start it again.
    void LoadMenu(bool restartThisGame) override;
    /// Holds the menu switch while the menu is open, which stops game time as the global state decides.
    void SetPaused(bool paused) override;
    bool IsWorldShown() const override;
    void ShowWorld(bool shown) override;

private:
    WorldController& m_world;
    bool m_paused = false;
};

} // namespace korvun::game
