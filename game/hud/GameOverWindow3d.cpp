/*
 * Lays out and fills the desktop's form of the window, and handles the votes on a published
 * scenario. InitWithScoreCard stores the card, fills the end and statistics cards and then copies
 * the end card's message into the statistics. The base calls AfterWillShow once it has switched to
 * the first card, which settles the play-again button and closes other windows. Votes pass through
 * VoteScenario to SetupScenarioVote, which only changes how the two buttons look.
 */
#include "game/hud/GameOverWindow3d.h"

#include "game/hud/EndGameCard.h"
#include "game/hud/EndGameCardTutorial.h"
#include "game/hud/EndStatsCard3d.h"
#include "game/hud/RegionWindowCard.h"

#include "game/app/shell/LaunchData.h"
#include "game/campaign/ScoreCard.h"
#include "game/view/EventPopup.h"
#include "game/view/GameView.h"
#include "game/view/NewsPage.h"
#include "game/view/PerkBox.h"
#include "game/view/PerkVisualContainer.h"
#include "game/windows/SettingsScreen.h"

#include "customscenarios/Scenario.h"
#include "foundation/core/Log.h"
#include "foundation/view/StateSprite.h"

#include "eng/anim/ParticleSystem.h"
#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Transform.h"

#include <optional>
#include <string>

namespace korvun::game {

using korvun::engine::Log;

void GameOverWindow3d::RegisterCards()
{
    Log::Debug("GameOverWindow3d is created.");
    if (auto* hidden = regionButton.Get()) hidden->SetActive(false);
    if (auto* hidden = commandButton.Get()) hidden->SetActive(false);
    if (auto* card = endGameCard.Get()) layout->Add("end", *card);
    if (auto* card = endStatsCard.Get()) layout->Add("stats", *card);
    if (auto* card = regionWindowCard.Get()) layout->Add("region", *card);
    if (auto* card = endGameTutorial.Get()) card->GetEntity().SetActive(false);
}

EndGameCardTutorial* GameOverWindow3d::TutorialCard() const
{
    return endGameTutorial.Get();
}

void GameOverWindow3d::InitWithScoreCard(const ScoreCard& card)
{
    StoreScoreCard(card);
    const LaunchData* game = launch();
    if (auto* card_ = endGameCard.Get()) card_->InitWithScoreCard(card);
    if (auto* card_ = endStatsCard.Get()) card_->InitWithScoreCard(card);
    const bool framed = game != nullptr && (game->isCampaign() || game->isChallenge() || game->isScenario());
    // The frame is the box's grandparent, and hiding it takes the whole surround away with the
    // box. If either parent is missing, the visibility stays as it was.
    if (PerkBox* box = perkBox.Get())
        if (eng::Transform* container = box->GetEntity().GetTransform().Parent())
            if (eng::Transform* frame = container->Parent()) frame->GetEntity().SetActive(framed);
    SetupPerkBox();
    if (auto* stats = endStatsCard.Get(); stats != nullptr && endGameCard.Get() != nullptr)
        stats->SetExplanation(endGameCard.Get()->GetEndCardInfo(card).message);
    // The difficulty is read from the score card here: 2 takes the brutal effect, any other value
    // the standard one.
    if (game != nullptr && game->isChallenge() && card.gameWin) {
        if (auto* particles = (card.difficulty == 2 ? brutalWinParticle : standardWinParticle).Get()) {
            particles->GetEntity().SetActive(true);
            particles->Play();
        }
    }
    CommonEndSteps(card, endGameTutorial.Get());
    const bool published = game != nullptr && game->scenario != nullptr && game->scenario->ingameIsPublished();
    // The holder above each button is switched, not the button itself, so whatever else it
    // contains goes too. Without a world, a scenario or a publication, the holders are hidden.
    for (auto* button : { voteUpButton.Get(), voteDownButton.Get() })
        if (button != nullptr)
            if (eng::Transform* holder = button->GetEntity().GetTransform().Parent())
                holder->GetEntity().SetActive(published);
    // Zero puts both buttons to "off", so a vote shown at an earlier fill does not carry over.
    SetupScenarioVote(0);
}

void GameOverWindow3d::AfterWillShow()
{
    const LaunchData* game = launch();
    // With no world the button is shown as well; only a running campaign hides it. The tutorial
    // path of OnWillShow does not come here.
    if (auto* again = playAgainButton.Get()) again->SetActive(game == nullptr || !game->isCampaign());
    CloseAllOtherWindows();
}

void GameOverWindow3d::OnContinue()
{
    // Unlike GoStatsClick, this plays no sound of its own.
    layout->Switch("stats");
}

void GameOverWindow3d::GoVoteUpScenario()
{
    VoteScenario(1);
}

void GameOverWindow3d::GoVoteDownScenario()
{
    VoteScenario(-1);
}

void GameOverWindow3d::SetupScenarioVote(int32_t vote)
{
    // The buttons exclude each other: 1 gives up "on" and down "off", -1 the reverse, and 0 leaves
    // both "off".
    if (auto* up = voteUpButton.Get()) up->SwitchState(vote > 0 ? "on" : "off");
    if (auto* down = voteDownButton.Get()) down->SwitchState(vote < 0 ? "on" : "off");
}

void GameOverWindow3d::VoteScenario(int32_t vote)
{
    const LaunchData* game = launch();
    const std::optional<uint64_t> publishId = game != nullptr ? ScenarioPublishId(*game) : std::nullopt;
    // Without a readable id nothing changes, so the buttons keep the look they had.
    if (!publishId) return;
    SetupScenarioVote(vote);
    Log::Info("Scenario {0} voted {1}; the store's workshop is not available to take the vote.",
        std::to_string(*publishId), vote);
}

void GameOverWindow3d::CloseAllOtherWindows()
{
    GameView* view = gameView.Get();
    if (view == nullptr) return;
    if (SettingsScreen* settings = view->settings.Get(); settings != nullptr && settings->IsOpen()) settings->Close();
    Window* others[] = { view->regionWindow.Get(), view->newsPage.Get(), view->commandWindow.Get(),
        view->zoneOverview.Get(), view->decisionWindow.Get(), view->eventPopup.Get(), view->multiplayerOverview.Get() };
    // The list may hold empty handles, and the check against this keeps the window from closing
    // itself.
    for (Window* other : others)
        if (other != nullptr && other != this && other->IsOpen()) other->Close();
}

void GameOverWindow3d::Reflect(eng::Fields& f)
{
    GameOverWindow::Reflect(f);
    f.Add("endGameCard", endGameCard);
    f.Add("endStatsCard", endStatsCard);
    f.Add("regionWindowCard", regionWindowCard);
    f.Add("endGameTutorial", endGameTutorial);
    f.Add("commandButton", commandButton);
    f.Add("regionButton", regionButton);
    f.Add("standardWinParticle", standardWinParticle);
    f.Add("brutalWinParticle", brutalWinParticle);
    f.Add("playAgainButton", playAgainButton);
    f.Add("voteUpButton", voteUpButton);
    f.Add("voteDownButton", voteDownButton);
}

} // namespace korvun::game
