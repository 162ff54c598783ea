/*
 * Lays out and fills the phone's form of the window. RegisterCards runs from the base's OnCreated,
 * and InitWithScoreCard whenever the window is filled: it stores the score card, passes it to the
 * end, statistics and share cards, and leaves the tutorial and the quick saves to CommonEndSteps.
 * The two social handlers decide by InCampaign whether the share card is part of the way through
 * the cards.
 */
#include "game/hud/GameOverWindow2d.h"

#include "game/hud/EndGameCard.h"
#include "game/hud/EndGameCardTutorial.h"
#include "game/hud/EndStatsCard.h"
#include "game/hud/RegionWindowCard.h"
#include "game/hud/SocialShareCard.h"

#include "game/app/shell/LaunchData.h"
#include "game/campaign/ScoreCard.h"
#include "game/view/PerkBox.h"

#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"

#include "eng/anim/ParticleSystem.h"
#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/ui/Label.h"

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::SoundController;

void GameOverWindow2d::RegisterCards()
{
    Log::Debug("GameOverWindow2d is created.");
    if (auto* card = endGameCard.Get()) layout->Add("end", *card);
    if (auto* card = endStatsCard.Get()) layout->Add("stats", *card);
    if (auto* card = socialShareCard.Get()) layout->Add("social", *card);
    if (auto* card = regionWindowCard.Get()) layout->Add("region", *card);
    // Hidden and left out of the layout for now; the base's OnWillShow activates and adds it when
    // a tutorial runs.
    if (auto* card = endGameTutorial.Get()) card->GetEntity().SetActive(false);
}

EndGameCardTutorial* GameOverWindow2d::TutorialCard() const
{
    return endGameTutorial.Get();
}

bool GameOverWindow2d::InCampaign() const
{
    const LaunchData* game = launch();
    return game != nullptr && game->isCampaign();
}

void GameOverWindow2d::InitWithScoreCard(const ScoreCard& card)
{
    StoreScoreCard(card);
    if (auto* name = mapname.Get()) name->SetText(Locale::Text("{region}"));
    const LaunchData* game = launch();
    if (eng::ParticleSystem* particles = challengeParticles.Get()) {
        const bool wonChallenge = game != nullptr && game->isChallenge() && card.gameWin;
        if (wonChallenge) {
            // Clear drops the particles of an earlier showing, and the tint is set before stepping
            // so that it can reach the particles made there. Stepping by the full duration puts
            // the effect one cycle ahead when Play starts.
            particles->Clear();
            if (game->difficulty == Difficulty::Brutal)
                particles->startColor = { kBrutalTint[0], kBrutalTint[1], kBrutalTint[2], kBrutalTint[3] };
            particles->GetEntity().SetActive(true);
            particles->StepAnimation(particles->duration);
            particles->Play();
        } else {
            particles->GetEntity().SetActive(false);
        }
    }
    if (auto* card_ = endGameCard.Get()) card_->InitWithScoreCard(card);
    if (auto* card_ = endStatsCard.Get()) card_->InitWithScoreCard(card);
    if (auto* card_ = socialShareCard.Get()) card_->InitWithScoreCard(card);
    // This sets only whether the box is seen; SetupPerkBox is called in the other modes too.
    if (PerkBox* box = perkBox.Get())
        box->GetEntity().SetActive(game != nullptr && (game->isCampaign() || game->isScenario()));
    SetupPerkBox();
    CommonEndSteps(card, endGameTutorial.Get());
}

void GameOverWindow2d::GoSocialClick()
{
    SoundController::Click();
    // The share card lies between the result and the statistics. A campaign skips it in both
    // directions, so Click goes on to "stats" and Clack back to "end".
    layout->Switch(InCampaign() ? "stats" : "social");
}

void GameOverWindow2d::GoSocialClack()
{
    SoundController::Clack();
    layout->Switch(InCampaign() ? "end" : "social");
}

void GameOverWindow2d::Reflect(eng::Fields& f)
{
    GameOverWindow::Reflect(f);
    f.Add("mapname", mapname);
    f.Add("endGameCard", endGameCard);
    f.Add("endStatsCard", endStatsCard);
    f.Add("socialShareCard", socialShareCard);
    f.Add("regionWindowCard", regionWindowCard);
    f.Add("endGameTutorial", endGameTutorial);
    f.Add("challengeParticles", challengeParticles);
}

} // namespace korvun::game
