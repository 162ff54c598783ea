#include "game/world/WorldPauseMenu.h"

#include "game/app/shell/App.h"
#include "game/app/shell/ExitData.h"
#include "game/campaign/ScoreCard.h"
#include "game/world/GlobalState.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldMeta.h"

#include "foundation/core/Log.h"
#include "foundation/data/SaveMeta.h"

#include "eng/core/Entity.h"

#include <memory>

namespace korvun::game {

namespace {

/// The pause menu holds the menu switch as every in-game window does, under a window's key; whether that stops
/// time is the global state's answer (the player's "pause in menus", a tutorial, a match).
constexpr std::string_view kPauseMenuHold = "window.cs-PauseMenu";

} // namespace

WorldPauseMenuGame::~WorldPauseMenuGame()
{
    // A menu that goes away with its world still open lets game time run again.
    SetPaused(false);
}

bool WorldPauseMenuGame::IsSavingAllowed() const
{
    return m_world.IsSavingAllowed();
}

bool WorldPauseMenuGame::IsCampaign() const
{
    return m_world.launchdata && m_world.launchdata->isCampaign();
}

bool WorldPauseMenuGame::IsChallenge() const
{
    return m_world.launchdata && m_world.launchdata->isChallenge();
}

bool WorldPauseMenuGame::IsMultiplayer() const
{
    return m_world.launchdata && m_world.launchdata->isMultiplayer();
}

bool WorldPauseMenuGame::IsVersus() const
{
    return IsMultiplayer() && m_world.launchdata->multiplayerMetadata
        && m_world.launchdata->multiplayerMetadata->isVersus();
}

bool WorldPauseMenuGame::IsTutorial() const
{
    return m_world.IsTutorialActive();
}

bool WorldPauseMenuGame::IsScenarioTestLaunch() const
{
    return m_world.launchdata && m_world.launchdata->isTest;
}

bool WorldPauseMenuGame::IsHeadquartersPlaced() const
{
    return m_world.AreAllHQsPlaced();
}

bool WorldPauseMenuGame::CanPlayChallenge() const
{
    return IsChallenge() && !m_world.launchdata->challenge->isCompleted;
}

bool WorldPauseMenuGame::HasScoreCard() const
{
    return m_world.playerScoreCard != nullptr;
}

bool WorldPauseMenuGame::SavedThisTurn() const
{
    return m_world.lastTurnGameSaved == Simulator::gameturn();
}

bool WorldPauseMenuGame::SaveQuickSave()
{
    return App::SaveGame(m_world, m_world.GetQuickSaveFile(), true);
}

bool WorldPauseMenuGame::SaveWithMeta()
{
    korvun::engine::SaveMeta meta(m_world.GetSaveSummary(), false);
    return App::SaveGameWithMeta(meta, m_world, true);
}

void WorldPauseMenuGame::SaveCampaign()
{
    // The running map's state is in the quick save; the campaign's own file holds the run between maps.
    if (m_world.launchdata && m_world.launchdata->campaign) m_world.launchdata->campaign->Save();
}

void WorldPauseMenuGame::QueueCampaignLoad()
{
    App::EnqueueExitData(ExitData(ExitData::Command::ShowCampaignLoad, true));
}

void WorldPauseMenuGame::ForfeitCampaign()
{
    if (m_world.simulation == nullptr) return;
    m_world.playerScoreCard = std::make_unique<ScoreCard>(
        false, m_world.ScoreCardValues(*m_world.simulation), 0, ScoreCard::CustomReason::CampaignForfeit);
}

void WorldPauseMenuGame::LoadMenu(bool restartThisGame)
{
    SetPaused(false);
    if (restartThisGame && m_world.launchdata)
        App::LoadMenu(ExitData(m_world.launchdata));
    else
        App::LoadMenu();
}

void WorldPauseMenuGame::SetPaused(bool paused)
{
    if (paused == m_paused) return;
    m_paused = paused;
    if (paused)
        GlobalState::IsMenuShown().Retain(kPauseMenuHold);
    else
        GlobalState::IsMenuShown().Release(kPauseMenuHold);
}

bool WorldPauseMenuGame::IsWorldShown() const
{
    return m_world.meta != nullptr && m_world.meta->GetEntity().ActiveInHierarchy();
}

void WorldPauseMenuGame::ShowWorld(bool shown)
{
    if (m_world.meta != nullptr) m_world.meta->GetEntity().SetActive(shown);
}

} // namespace korvun::game
