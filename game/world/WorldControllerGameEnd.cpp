/*
 * Advances the world by one step and decides when the game is won or lost. The ending check comes
 * after the simulation, so the verdict rests on the state just simulated. An ending opens with a
 * score card and a countdown; once that elapses, the result goes to the unlocks, the campaign or
 * challenge, the exit data and the listeners. playerScoreCard, endGameTimer and gameEnded carry
 * this progress from one step to the next.
 */
#include "game/world/WorldController.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/settings/PlayerSettings.h"
#include "game/app/shell/App.h"
#include "game/app/shell/ExitData.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Partner.h"
#include "game/campaign/ScoreCard.h"
#include "game/world/GlobalState.h"
#include "game/world/OilFlowWatcher.h"
#include "game/world/Simulator.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"

#include "foundation/core/Log.h"
#include "foundation/core/Rand.h"
#include "foundation/data/Context.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <vector>

namespace korvun::game {

void WorldController::WorldStepQ0(WorldSimulation& global_state)
{
    WarnOfLowFrameRate();
    simulation->SimulateQ0(global_state, *this);
    if (oilFlowAchievementController) oilFlowAchievementController->CheckForAchievementUnlock();
    CheckGameEnd();
}

void WorldController::WarnOfLowFrameRate()
{
    // The warning is the player's setting: a game without loaded settings (a headless run) never shows it.
    if (IsTutorialActive() || !playerSettings().IsRead()) return;
    GameSettings& settings = playerSettings().Get();
    if (settings.performanceWarning || settings.potato) return;
    // Judges only a full history, so a slow start with few samples cannot trigger the warning; a
    // reading of exactly 25 still does.
    if (fps.Count() < fps.historySize() || fps.Get() > 25.0f) return;
    // The game screen pauses through its speed controls; a game without one pauses its clock alone.
    events.performanceWarning.Invoke();
    if (simulator != nullptr) simulator->Pause();
    // The flag stops the check above from warning again, and saving it carries that over to later
    // games. It is set before the save, so a failed save still silences the rest of this run.
    settings.performanceWarning = true;
    const auto saved = settings.Save();
    if (saved.HasError()) korvun::engine::Log::Error("The settings could not be saved: {0}", saved.ErrorText());
}

bool WorldController::CheckWin(bool debug)
{
    if (debug && playerScoreCard != nullptr && playerScoreCard->gameWin) return true;
    return simulation->_stability >= simulation->stability_target;
}

// The limits differ: stability of exactly 0 survives, authority of exactly 0 loses. With no
// headquartersHealth handler the health counts as 1, so it cannot cause a loss. With debug set, an
// existing losing card is enough.
bool WorldController::CheckLose(bool debug)
{
    if (debug && playerScoreCard != nullptr && !playerScoreCard->gameWin) return true;
    if (simulation->_stability < 0.0f || simulation->authority() <= 0.0f) return true;
    if (!nexusPlaced || nexusZone == nullptr) return true;
    const float health = events.headquartersHealth ? events.headquartersHealth() : 1.0f;
    return health <= 0.0f;
}

ScoreCard::EndValues WorldController::ScoreCardValues(const WorldSimulation& global) const
{
    ScoreCard::EndValues values;
    values.negotiation_peace_perc = global.negotiation_peace_perc;
    values.gov_supporter_perc = global.gov_supporter_perc;
    values.stability_perc = global.stability_perc;
    values.authority = global.authority();
    values.gameturn = static_cast<float>(WorldSimulation::gameturn());
    values.difficulty = global.difficulty;
    values.dollar_currency = global.dollar_currency;
    const LaunchData& game = launch();
    // A first set bit at index 0 already counts as cheating, hence >= 0.
    values.cheats = game.cheats.FirstTrueBit() >= 0;
    values.arcade = global.isArcade();
    if (game.challenge != nullptr) values.challengeSeed = game.challenge->seed;
    // The pair's record and the other side's difficulty come with the match; until it reports them the pair
    // has no bonus and both sides count at this game's difficulty.
    if (game.isMultiplayer()) values.match = ScoreCard::Match { 1.0f, global.difficulty };
    values.speedrun = game.isSpeedrun;
    if (game.isSpeedrun && partner != nullptr && game.meta != nullptr)
        values.bestSpeedrun = partner->GetBestSpeedrunForLevel(*game.meta);
    return values;
}

int32_t WorldController::StepsToHeadquarters(const ZoneController& zone) const
{
    // Without a headquarters there is nothing to measure to, so each zone counts as 10 steps away.
    if (!nexusPlaced || nexusZone == nullptr) return 10;
    return zone.StepsTo(*nexusZone);
}

void WorldController::CheckGameEnd()
{
    // A headquarters not yet placed counts as a loss in CheckLose, so nothing is judged before
    // turn 2.
    if (WorldSimulation::gameturn() < 2 || gameEnded) return;
    using Reason = ScoreCard::CustomReason;
    // A defeat can be averted during its countdown: if authority fell to 0 and is positive again
    // before the timer elapses, card and timer are dropped. Wins and cards with a custom reason
    // stay. CheckLose gets false because with true the losing card itself would confirm the loss.
    if (endGameTimer.IsRunning() && playerScoreCard != nullptr && !playerScoreCard->gameWin
        && playerScoreCard->reason == Reason::None && !CheckLose(false)) {
        playerScoreCard.reset();
        endGameTimer.Stop();
    }
    // A card that already exists brings its own wait. Otherwise a win takes precedence over a loss
    // in the same step, waiting 5 against 2. The card's values are taken here, when the countdown
    // starts, not when it elapses.
    if (!simulation->debug_resume && !endGameTimer.IsRunning()) {
        const bool win = CheckWin(true);
        const bool lose = CheckLose(true);
        if (playerScoreCard != nullptr) {
            endGameTimer.Start(playerScoreCard->turns_to_wait);
        } else if (win) {
            playerScoreCard = std::make_unique<ScoreCard>(true, ScoreCardValues(*simulation), 5, Reason::None);
            endGameTimer.Start(5);
        } else if (lose) {
            playerScoreCard = std::make_unique<ScoreCard>(false, ScoreCardValues(*simulation), 2, Reason::None);
            endGameTimer.Start(2);
        }
    }
    if (!endGameTimer.HasElapsed()) return;

    if (playerScoreCard == nullptr) {
        korvun::engine::Log::Warning("endGameTimer expired, but there's no score card.");
        playerScoreCard = std::make_unique<ScoreCard>(false, ScoreCardValues(*simulation), 0, Reason::None);
    }
    GlobalState::ForcedPause().Retain();
    if (static_cast<int32_t>(simulation->lock_to_speed()) > static_cast<int32_t>(Simulator::GameSpeed::Pause)
        && simulator != nullptr) {
        simulator->Pause();
    }
    endGameTimer.Stop();
    DoUnlocks(*playerScoreCard);
    if (launchdata->campaign != nullptr) UpdateCampaignAtGameEnd(*playerScoreCard);
    if (launchdata->challenge != nullptr && playerScoreCard->gameWin) UpdateChallengeAtGameEnd(*playerScoreCard);
    // The menus show the result once they open again, after the unlocks the game end announced.
    App::EnqueueExitData(ExitData(std::make_shared<ScoreCard>(*playerScoreCard)));
    // Set before the events, so a handler that leads back into CheckGameEnd returns at the top.
    gameEnded = true;
    events.resultsRecorded.Invoke(*playerScoreCard);
    events.gameOver.Invoke(*playerScoreCard);
}

} // namespace korvun::game
