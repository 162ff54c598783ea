/*
 * Fills the statistics card from a score card and runs its buttons. RowsOf and StarStates turn the
 * score into texts and star states without touching the view, so a game without a window can call
 * them too; InitWithScoreCard puts the results on the labels and picks what to show for the
 * launch's mode. The launch and the world are reached through the parent window, and each step
 * copes with their absence. GoQuit queues its exit records first and loads the menus last.
 */
#include "game/hud/EndStatsCard.h"

#include "game/hud/EndGameCard.h"
#include "game/hud/GameOverWindow.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/app/shell/ExitData.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Constants.h"
#include "game/campaign/ScoreCard.h"
#include "game/world/GlobalState.h"
#include "game/world/WorldController.h"

#include "customscenarios/Scenario.h"
#include "foundation/core/Difficulty.h"
#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"
#include "foundation/view/StateSprite.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Scene.h"
#include "eng/core/Transform.h"
#include "eng/ui/Label.h"

#include <algorithm>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::SoundController;
using Command = ExitData::Command;

namespace {

// The cast drops the fraction instead of rounding: 12.9 turns are shown as 12.
std::string Whole(float value)
{
    return Locale::Number(static_cast<int32_t>(value), false);
}

/// The rating's record of a scenario game, with the scenario's ids; the scenario is then left behind and its
/// texts with it, so the next game starts without them.
void QueueScenarioRecord(LaunchData& game, Command command)
{
    // This is a reference into `game.scenario`, so the ids have to be copied into the record
    // before the pointer is cleared below. The caller must have checked that the game has a
    // scenario, since the pointer is dereferenced untested.
    const auto& scenario = *game.scenario;
    ExitData record(command, false);
    record.officialScenario = scenario.meta.officialScenario;
    record.scenarioTitle = scenario.meta.title;
    record.scenarioPublishID = GameOverWindow::ScenarioPublishId(game).value_or(0);
    App::EnqueueExitData(std::move(record));
    game.scenario = nullptr;
    Locale::RemoveStringOverrides();
}

} // namespace

// With a null `game` the mode tests all fail, which leaves the plain "Difficulty" row and a total
// without the arcade mark. A speed run is tested before a challenge, so a launch that is both is
// labelled as a speed run.
EndStatsCard::Rows EndStatsCard::RowsOf(const ScoreCard& card, const LaunchData* game)
{
    Rows rows;
    rows.victory = card.gameWin ? Locale::Text("VICTORY") : Locale::Text("DEFEAT");
    rows.peace = Locale::Percent(card.negotiation_peace_perc, 0, false);
    rows.supporters = Locale::Percent(card.gov_supporter_perc, 0, false);
    rows.stability = Locale::Percent(card.stability_perc, 0, false);
    rows.turns = Whole(card.gameturn);
    rows.reputation = Whole(card.authority);
    if (game != nullptr && game->isSpeedrun) {
        rows.difficultyTitle = Locale::Text("Game Mode");
        rows.difficulty = Locale::Text("Speed Run");
    } else if (game != nullptr && game->isChallenge()) {
        rows.difficultyTitle = Locale::Text("Challenge Type");
        rows.difficulty = card.difficulty == 2 ? Locale::Text("Brutal") : Locale::Text("Standard");
    } else {
        rows.difficultyTitle = Locale::Text("Difficulty");
        rows.difficulty
            = card.cheats ? Locale::Text("Cheats active") : korvun::engine::Difficulty::ByName(card.difficulty);
    }
    const bool arcade = game != nullptr && game->GetGameMode(true) == LaunchData::GameMode::STANDARD_ARCADE;
    std::string total = Locale::Text(
        "Total Points: {0} <size=20>{1}</size>", Whole(card.score), arcade ? Locale::Text("(Arcade)") : std::string());
    // The tag is enlarged after the lookup, so the text handed to Locale::Text keeps its 20. Old
    // and new tags are both 9 characters long, and the search resumes at the replaced spot, which
    // no longer matches, so the loop ends.
    for (size_t at = total.find("<size=20>"); at != std::string::npos; at = total.find("<size=20>", at))
        total.replace(at, 9, "<size=40>");
    rows.score = total;
    return rows;
}

std::array<std::string, 5> EndStatsCard::StarStates(const ScoreCard& card)
{
    // A negative difficulty counts as 0 and one past the table uses its last entry: with four
    // entries, 7 becomes 3.
    size_t bound = static_cast<size_t>(std::max(card.difficulty, 0));
    if (bound >= Constants::maxBounds.size()) {
        Log::Debug("difficulty index is highter than maxBounds, capping to max");
        bound = Constants::maxBounds.size() - 1;
    }
    std::array<std::string, 5> states;
    // A star's threshold is the difficulty's maximum times the star's fraction. If those were 1000
    // and 0.4, a score of 400 would fill the star and 399 would leave it "winEmpty". A lost game
    // gives "loseEmpty" whatever the score.
    for (size_t star = 0; star < states.size(); ++star) {
        if (!card.gameWin)
            states[star] = "loseEmpty";
        else
            states[star]
                = card.score >= Constants::maxBounds[bound] * Constants::scoreBounds[star] ? "full" : "winEmpty";
    }
    return states;
}

// Null when the card has no parent window; callers treat that as a game with no special mode.
const LaunchData* EndStatsCard::Launch() const
{
    const GameOverWindow* window = parent();
    return window != nullptr ? window->launch() : nullptr;
}

void EndStatsCard::OnCreated()
{
    // The label sits inside its row, so the parent is switched off to take the whole row away, not
    // just the value.
    if (auto* interest = dollarScoreInterest.Get())
        if (eng::Transform* row = interest->GetEntity().GetTransform().Parent()) row->GetEntity().SetActive(false);
    if (auto* resume = resumeButton.Get()) resume->SetActive(false);
}

void EndStatsCard::InitWithScoreCard(const ScoreCard& card)
{
    const LaunchData* game = Launch();
    const bool campaign = game != nullptr && game->isCampaign();
    const bool challenge = game != nullptr && game->isChallenge();
    const bool speedrun = game != nullptr && game->isSpeedrun;
    const bool scenario = game != nullptr && game->isScenario();
    if (auto* folder = perkPopupFolder.Get()) folder->SetActive(campaign);
    if (auto* title = scoreTitle.Get()) title->SetText(Locale::Text("Operation {operation}"));
    if (auto* exit = exitButtonText.Get(); exit != nullptr && campaign) exit->SetText(Locale::Text("Continue"));
    if (auto* best = newBestRunParent.Get()) best->SetActive(card.new_best_speed);
    // The first match wins, so a speed run of a scenario gets the "speedrun" badge.
    if (auto* badge = gameModeIcon.Get())
        badge->SwitchState(speedrun ? "speedrun" : challenge ? "challenge" : scenario ? "scenario" : "none");
    const Rows rows = RowsOf(card, game);
    if (auto* text = victoryText.Get()) text->SetText(rows.victory);
    for (const auto& star : stars)
        if (auto* shown = star.Get()) shown->GetEntity().SetActive(!challenge);
    // The row speed runs are about comes fourth.
    if (eng::Label* moved = speedrun ? turns.Get() : negotiationPeacePerc.Get())
        if (eng::Transform* row = moved->GetEntity().GetTransform().Parent()) row->SetSiblingIndex(3);
    // A competitive game's main rows are the other player's; its own values go to the two-player column.
    if (game != nullptr && game->GetGameMode(false) == LaunchData::GameMode::MULTIPLAYER_VERSUS) {
        // A virtual call: this class's version is empty, while EndStatsCard3d fills the local
        // player's column. The main rows are left unwritten here because they belong to the
        // opponent.
        PopulateVersusLocalStats(card);
    } else {
        if (auto* text = negotiationPeacePerc.Get()) text->SetText(rows.peace);
        if (auto* text = govSupporterPerc.Get()) text->SetText(rows.supporters);
        if (auto* text = stabilityPerc.Get()) text->SetText(rows.stability);
        if (auto* text = turns.Get()) text->SetText(rows.turns);
        if (auto* text = authority.Get()) text->SetText(rows.reputation);
        if (auto* text = difficultyTitle.Get()) text->SetText(rows.difficultyTitle);
        if (auto* text = difficulty.Get()) text->SetText(rows.difficulty);
    }
    // A match cannot be played again alone: a pair goes on together from the card's own vote.
    const bool match = game != nullptr && game->isMultiplayer();
    // Replay is offered after a loss in a single-player game outside the campaign; a win hides it.
    if (auto* replay = replayButton.Get()) replay->SetActive(!campaign && !match && !card.gameWin);
    if (auto* text = score.Get()) text->SetText(rows.score);
    const std::array<std::string, 5> states = StarStates(card);
    // The handles are a vector and the states a fixed array of five, so the loop stops at the
    // shorter of the two.
    for (size_t star = 0; star < stars.size() && star < states.size(); ++star)
        if (auto* shown = stars[star].Get()) shown->SwitchState(states[star]);
    for (size_t index = 0; index < winLossToggle.size(); ++index) {
        auto* marker = winLossToggle[index].Get();
        if (marker == nullptr) {
            Log::Error("winLossToggle at index {0} is null.", static_cast<int32_t>(index));
            continue;
        }
        // The choice goes by the marker's place among its siblings in the scene, not by its place
        // in the vector: siblings 0, 2 and 4 show the result, 1 and 3 are off.
        const bool odd = marker->GetEntity().GetTransform().GetSiblingIndex() % 2 == 1;
        marker->SwitchState(odd ? "off" : card.gameWin ? "win" : "lose");
    }
}

// Empty on purpose for a card without the two-player layout; EndStatsCard3d overrides all three.
void EndStatsCard::ToggleVersusUI(bool) { }
void EndStatsCard::PopulateVersusStats(float, float, float, int32_t, float, float, int32_t) { }
void EndStatsCard::PopulateVersusLocalStats(const ScoreCard&) { }

void EndStatsCard::GoQuit()
{
    SoundController::Click();
    GameOverWindow* window = parent();
    WorldController* running = window != nullptr ? window->world() : nullptr;
    LaunchData* game = running != nullptr && running->launchdata != nullptr ? running->launchdata.get() : nullptr;
    // When the campaign's handler returns true it has taken over the exit, so the forced pause is
    // not released here, no record is queued and the menus are not loaded. `window` is not null at
    // this point, since `game` was reached through it.
    if (game != nullptr && game->isCampaign() && window->campaignContinue && window->campaignContinue(*window)) return;
    GlobalState::ForcedPause().Release();
    // This clears the launch's scenario, so nothing after it in this method may read the
    // scenario's data.
    if (game != nullptr && game->isScenario()) QueueScenarioRecord(*game, Command::ShowScenarioRating);
    if (game != nullptr && game->isCampaign()) {
        App::EnqueueExitData(ExitData(Command::ShowCampaignOverview, true));
    } else if (game != nullptr && game->isChallenge()) {
        App::EnqueueExitData(ExitData(Command::ShowChallengeSelect, false));
        const GameSettings* settings = window->readSettings();
        // Unreadable settings count as not dismissed, so the popup is queued, after the challenge
        // selection.
        const bool dismissed
            = settings != nullptr && settings->challengeSettings.hasDismissedChallengeNotificationsPopup;
        if (!dismissed) App::EnqueueExitData(ExitData(Command::ShowChallengeNotificationPopup, false));
    }
    App::LoadMenu();
}

void EndStatsCard::GoReplay()
{
    SoundController::Click();
    const GameOverWindow* window = parent();
    const WorldController* running = window != nullptr ? window->world() : nullptr;
    if (running == nullptr || running->launchdata == nullptr) {
        App::LoadMenu();
        return;
    }
    // The world's own launch data goes into the exit record, which is how the same game is started
    // again. Without a world or launch there is nothing to repeat, and the branch above goes to
    // the plain menus.
    App::LoadMenu(ExitData(running->launchdata));
}

void EndStatsCard::ShowPerkPopup()
{
    GameOverWindow* window = parent();
    // The handler reports by its return value whether it showed the popup; an unset handler, a
    // missing window and a refusal all end in the warning.
    if (window != nullptr && window->campaignPerkPopup && window->campaignPerkPopup(*window)) return;
    Log::Warning("The campaign's perk popup is not available in this game.");
}

bool EndStatsCard::OnBackButton(const ButtonEvents::Key&)
{
    const LaunchData* game = Launch();
    if (layout != nullptr) {
        const bool campaign = game != nullptr && game->isCampaign();
        // A campaign, or a layout without a "social" card, goes back to "end"; other games go to
        // "social". The method returns true even when there is no layout to switch.
        layout->Switch(campaign || !layout->ContainsCard("social") ? "end" : "social");
    }
    return true;
}

void EndStatsCard::OnDidShow(korvun::engine::ICard<GameOverWindow>*)
{
    if (GameOverWindow* window = parent()) window->PotentiallyShowRateLanguagePopup();
}

void EndStatsCard::OnEnabled()
{
    // Registration and removal build the callback from the same object and method, so a change to
    // one must be made in the other as well.
    ListenForBack(GetEntity().GetScene().GetEngine(), buttonEvents,
        ButtonEvents::ButtonCallback::Of(*this, &EndStatsCard::OnBackButton), true);
}

void EndStatsCard::OnDisabled()
{
    ListenForBack(GetEntity().GetScene().GetEngine(), buttonEvents,
        ButtonEvents::ButtonCallback::Of(*this, &EndStatsCard::OnBackButton), false);
}

// EndStatsCard3d calls this before adding its own fields, so these names belong to both cards.
void EndStatsCard::Reflect(eng::Fields& f)
{
    f.Add("stars", stars);
    f.Add("scoreTitle", scoreTitle);
    f.Add("exitButtonText", exitButtonText);
    f.Add("replayButton", replayButton);
    f.Add("gameModeIcon", gameModeIcon);
    f.Add("winLossToggle", winLossToggle);
    f.Add("negotiationPeacePerc", negotiationPeacePerc);
    f.Add("turns", turns);
    f.Add("govSupporterPerc", govSupporterPerc);
    f.Add("stabilityPerc", stabilityPerc);
    f.Add("difficultyTitle", difficultyTitle);
    f.Add("difficulty", difficulty);
    f.Add("authority", authority);
    f.Add("score", score);
    f.Add("perkPopupFolder", perkPopupFolder);
    f.Add("newBestRunParent", newBestRunParent);
    f.Add("victoryText", victoryText);
    f.Add("dollarScoreInterest", dollarScoreInterest);
    f.Add("resumeButton", resumeButton);
}

} // namespace korvun::game
