/*
 * Runs the region's turn step and decides when a game is won or lost. Once the simulation has
 * stepped, CheckGameEnd judges its state, puts a ScoreCard on the world and starts endGameTimer.
 * Play goes on while the timer runs, and a plain loss can still be taken back. When it elapses,
 * the game is paused, unlocks and campaign or challenge progress are booked, and the result is
 * announced. A card without gameEnded is thus a pending result.
 */
#include "game/world/WorldGameEnd.h"

#include "game/world/WorldController.h"
#include "game/world/WorldUnlocks.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/settings/PlayerSettings.h"
#include "game/app/shell/App.h"
#include "game/app/shell/ExitData.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Partner.h"
#include "game/campaign/ScoreCard.h"
#include "game/world/GameDifficulty.h"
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

// Only a loss without a custom reason can be withdrawn, and only until the game has ended. Wins
// and losses with a reason of their own stand as soon as their card exists.
bool ResultMayBeWithdrawn(const WorldController& world)
{
    const ScoreCard* card = world.playerScoreCard.get();
    return card != nullptr && !card->gameWin && card->reason == ScoreCard::CustomReason::None && !world.gameEnded;
}

// Not the plain opposite of ResultMayBeWithdrawn: without a card both answer false.
bool ResultStands(const WorldController& world)
{
    return world.playerScoreCard != nullptr && !ResultMayBeWithdrawn(world);
}

// When several routes hold at once, peace comes before control points, and stability is what
// remains.
const char* WinRoute(const WorldSimulation& region)
{
    if (region.peace_complete) return "peace_deal";
    if (region.control_point_victory) return "control_points";
    return "stability";
}

// The order matters: the achievement and the end of the game are judged on the state this turn's
// simulation step has just produced.
void WorldGameEnd::TurnStep(WorldSimulation& global_state)
{
    WarnOfLowFrameRate();
    m_world.simulation->SimulateQ0(global_state, m_world);
    if (m_world.oilFlowAchievementController) m_world.oilFlowAchievementController->CheckForAchievementUnlock();
    CheckGameEnd();
}

void WorldGameEnd::WarnOfLowFrameRate()
{
    // The warning is the player's setting: a game without loaded settings (a headless run) never shows it.
    if (m_world.IsTutorialActive() || !m_world.playerSettings().IsRead()) return;
    GameSettings& settings = m_world.playerSettings().Get();
    if (settings.performanceWarning || settings.potato) return;
    // Waits for a full history, so a few slow frames at the start do not count. A reading of
    // exactly 25 still warns.
    if (m_world.fps.Count() < m_world.fps.historySize() || m_world.fps.Get() > 25.0f) return;
    // The game screen pauses through its speed controls; a game without one pauses its clock alone.
    m_world.events.performanceWarning.Invoke();
    if (m_world.simulator != nullptr) m_world.simulator->Pause();
    // Set and saved so that the warning comes once. If saving fails, the flag still holds in the
    // loaded settings.
    settings.performanceWarning = true;
    const auto saved = settings.Save();
    if (saved.HasError()) korvun::engine::Log::Error("The settings could not be saved: {0}", saved.ErrorText());
}

// Reaching the target exactly wins. With debug set, a winning card already on the world is enough
// by itself.
bool WorldGameEnd::CheckWin(bool debug)
{
    if (debug && m_world.playerScoreCard != nullptr && m_world.playerScoreCard->gameWin) return true;
    return m_world.simulation->_stability >= m_world.simulation->stability_target;
}

// Stability of exactly 0 is not yet a loss, but authority of 0 is. With debug set, a losing card
// counts as lost by itself, so a withdrawal has to ask without it, or the card would keep
// confirming itself.
bool WorldGameEnd::CheckLose(bool debug)
{
    if (debug && m_world.playerScoreCard != nullptr && !m_world.playerScoreCard->gameWin) return true;
    if (m_world.simulation->_stability < 0.0f || m_world.simulation->authority() <= 0.0f) return true;
    if (!m_world.nexusPlaced || m_world.nexusZone == nullptr) return true;
    // Without a system that answers for the headquarters, full health is assumed and this test
    // cannot lose the game.
    const float health = m_world.events.headquartersHealth ? m_world.events.headquartersHealth() : 1.0f;
    return health <= 0.0f;
}

ScoreCard::EndValues WorldGameEnd::ScoreCardValues(const WorldSimulation& global) const
{
    // Read when the card is made, so the values are those of the turn the result was decided, not
    // of the turn the wait ends.
    ScoreCard::EndValues values;
    values.negotiation_peace_perc = global.negotiation_peace_perc;
    values.gov_supporter_perc = global.gov_supporter_perc;
    values.stability_perc = global.stability_perc;
    values.authority = global.authority();
    values.gameturn = static_cast<float>(WorldSimulation::gameturn());
    values.difficulty = RulesDifficulty(global);
    values.dollar_currency = global.dollar_currency;
    const LaunchData& game = m_world.launch();
    values.cheats = game.cheats.FirstTrueBit() >= 0;
    values.arcade = global.isArcade();
    if (game.challenge != nullptr) values.challengeSeed = game.challenge->seed;
    // The pair's record and the other side's difficulty come with the match; until it reports them the pair
    // has no bonus and both sides count at this game's difficulty.
    if (game.isMultiplayer()) values.match = ScoreCard::Match { 1.0f, RulesDifficulty(global) };
    values.speedrun = game.isSpeedrun;
    if (game.isSpeedrun && m_world.partner != nullptr && game.meta != nullptr)
        values.bestSpeedrun = m_world.partner->GetBestSpeedrunForLevel(*game.meta);
    return values;
}

void WorldGameEnd::CheckGameEnd()
{
    if (WorldSimulation::gameturn() < 2 || m_world.gameEnded) return;
    using Reason = ScoreCard::CustomReason;
    // A region that has recovered during the wait loses its card and timer. The block below then
    // judges the same turn afresh, so a win can start at once.
    if (m_world.endGameTimer.IsRunning() && ResultMayBeWithdrawn(m_world) && !m_world.CheckLose(false)) {
        m_world.playerScoreCard.reset();
        m_world.endGameTimer.Stop();
    }
    // debug_resume keeps a new countdown from starting but does not stop one that is already
    // running.
    if (!m_world.simulation->debug_resume && !m_world.endGameTimer.IsRunning()) {
        const bool win = m_world.CheckWin(true);
        const bool lose = m_world.CheckLose(true);
        // A card already placed on the world comes first and brings its own wait. Otherwise a win
        // is tested before a loss, so a turn that meets both counts as won; a win waits 5 and a
        // loss 2.
        if (m_world.playerScoreCard != nullptr) {
            m_world.endGameTimer.Start(m_world.playerScoreCard->turns_to_wait);
        } else if (win) {
            m_world.playerScoreCard
                = std::make_unique<ScoreCard>(true, ScoreCardValues(*m_world.simulation), 5, Reason::None);
            m_world.endGameTimer.Start(5);
        } else if (lose) {
            m_world.playerScoreCard
                = std::make_unique<ScoreCard>(false, ScoreCardValues(*m_world.simulation), 2, Reason::None);
            m_world.endGameTimer.Start(2);
        }
    }
    if (!m_world.endGameTimer.HasElapsed()) return;

    // The steps below read the card without testing it, so an elapsed timer with no card is booked
    // as a loss with no wait.
    if (m_world.playerScoreCard == nullptr) {
        korvun::engine::Log::Warning("endGameTimer expired, but there's no score card.");
        m_world.playerScoreCard
            = std::make_unique<ScoreCard>(false, ScoreCardValues(*m_world.simulation), 0, Reason::None);
    }
    // From here on the end runs once: gameEnded turns later calls away at the top, so the pause is
    // retained a single time.
    GlobalState::ForcedPause().Retain();
    if (static_cast<int32_t>(m_world.simulation->lock_to_speed()) > static_cast<int32_t>(Simulator::GameSpeed::Pause)
        && m_world.simulator != nullptr) {
        m_world.simulator->Pause();
    }
    m_world.endGameTimer.Stop();
    m_world.DoUnlocks(*m_world.playerScoreCard);
    // A campaign is updated after wins and losses alike, a challenge only after a win.
    if (m_world.launchdata->campaign != nullptr) m_unlocks.UpdateCampaignAtGameEnd(*m_world.playerScoreCard);
    if (m_world.launchdata->challenge != nullptr && m_world.playerScoreCard->gameWin)
        m_unlocks.UpdateChallengeAtGameEnd(*m_world.playerScoreCard);
    // The menus show the result once they open again, after the unlocks the game end announced.
    App::EnqueueExitData(ExitData(std::make_shared<ScoreCard>(*m_world.playerScoreCard)));
    // Set before the events, so a listener that asks finds the result standing, and a nested check
    // returns at once. The results are announced as recorded before the game-over event, whose
    // listeners may rely on that.
    m_world.gameEnded = true;
    m_world.events.resultsRecorded.Invoke(*m_world.playerScoreCard);
    m_world.events.gameOver.Invoke(*m_world.playerScoreCard);
}

} // namespace korvun::game
