#include "game/hud/EndStatsCard3d.h"

#include "game/hud/GameOverWindow.h"
#include "game/hud/SocialShareCard.h"

#include "game/app/shell/App.h"
#include "game/app/shell/ExitData.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Partner.h"
#include "game/app/tables/Staff.h"
#include "game/campaign/ScoreCard.h"
#include "game/multiplayer/match/MultiplayerController.h"
#include "game/view/ToolTip.h"
#include "game/world/GlobalState.h"
#include "game/world/WorldController.h"

#include "customscenarios/Scenario.h"
#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"
#include "foundation/view/StateSprite.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Transform.h"
#include "eng/res/Resources.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::SoundController;
using Reason = ScoreCard::CustomReason;

void EndStatsCard3d::StaffIcon::Reflect(eng::Fields& f)
{
    f.Add("image", image);
    f.Add("toolTip", toolTip);
}

std::string EndStatsCard3d::ResultState(const ScoreCard& card, const LaunchData* game)
{
    const bool challenge = game != nullptr && game->isChallenge();
    const std::string challengeState = card.difficulty == 2 ? "brutal_challenge" : "standard_challenge";
    if (card.gameWin) return challenge ? challengeState : "win";
    switch (card.reason) {
    case Reason::DamDestroyedDidStart:
    case Reason::DamDestroyedNotStarted:
    case Reason::LipDestroyedDidStart:
    case Reason::LipDestroyedNotStarted:
        return "lose dam";
    case Reason::VipDestroyed:
        return "lose VIP";
    default:
        return challenge ? challengeState : "lose";
    }
}

void EndStatsCard3d::InitWithScoreCard(const ScoreCard& card)
{
    EndStatsCard::InitWithScoreCard(card);
    const LaunchData* game = Launch();
    const bool campaign = game != nullptr && game->isCampaign();
    const bool challenge = game != nullptr && game->isChallenge();
    const bool speedrun = game != nullptr && game->isSpeedrun;
    const bool scenario = game != nullptr && game->isScenario();
    if (SocialShareCard* panel = social.Get()) {
        panel->GetEntity().SetActive(!campaign);
        if (!campaign) panel->InitWithScoreCard(card);
    }
    if (auto* title = operation.Get()) {
        std::string name = Locale::Text("{operation_noquote}");
        std::transform(
            name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        title->SetText(name);
    }
    if (auto* container = starContainer.Get()) container->SetActive(!challenge);
    const std::string state = ResultState(card, game);
    if (auto* next = nextButton.Get()) next->SetActive(card.gameWin ? !campaign && !challenge && !speedrun : scenario);
    if (auto* icon = rightIcon.Get()) icon->SwitchState(state);
    if (auto* icon = leftIcon.Get()) icon->SwitchState(state);
    for (const auto& bar : blackBars)
        if (auto* shown = bar.Get()) shown->SwitchState(challenge ? "challenge" : "normal");
    if (auto* look = background.Get())
        look->SwitchState(challenge ? "challenge" : (state == "lose dam" || state == "lose VIP") ? "lose" : state);
    for (const StaffIcon& slot : staffIcons)
        if (auto* image = slot.image.Get())
            if (eng::Transform* holder = image->GetEntity().GetTransform().Parent())
                holder->GetEntity().SetActive(false);
    if (game != nullptr)
        for (const Staff* advisor : Staff::All()) {
            if (!game->staff.Contains(advisor->ordinal)) continue;
            const StaffCategory* category = Staff::FindCategory(advisor);
            if (category == nullptr || category->visualIndex < 0
                || static_cast<size_t>(category->visualIndex) >= staffIcons.size())
                continue;
            const StaffIcon& slot = staffIcons[static_cast<size_t>(category->visualIndex)];
            eng::Image* image = slot.image.Get();
            if (image == nullptr) continue;
            image->sprite = eng::Resources::LoadSprite(advisor->image);
            image->color = Staff::GetColor(*advisor);
            if (korvun::ui::ToolTip* tip = slot.toolTip.Get()) tip->SetText(Locale::Text(advisor->description));
            if (eng::Transform* holder = image->GetEntity().GetTransform().Parent())
                holder->GetEntity().SetActive(true);
        }
    if (auto* portrait = governor.Get(); portrait != nullptr && game != nullptr && game->partner != nullptr)
        portrait->SwitchState(game->partner->ident);
    if (auto* label = onwardButtonText.Get())
        label->SetText(scenario ? Locale::Text("Scenario Menu") : Locale::Text("Next Level"));
    RefreshCampaignVotes();
}

namespace {

/// The running co-op match's votes to go on as a campaign; none outside one.
std::optional<MultiplayerController::ContinueCampaignVotes> CampaignVotes(GameOverWindow* window)
{
    const WorldController* running = window != nullptr ? window->world() : nullptr;
    const MultiplayerController* match = running != nullptr ? MultiplayerController::Of(*running) : nullptr;
    return match != nullptr ? match->continueCampaignVotes() : std::nullopt;
}

} // namespace

void EndStatsCard3d::ToggleContinueCampaign()
{
    GameOverWindow* window = parent();
    WorldController* running = window != nullptr ? window->world() : nullptr;
    MultiplayerController* match = running != nullptr ? MultiplayerController::Of(*running) : nullptr;
    if (match == nullptr || !match->ToggleContinueCampaignVote()) return;
    SoundController::Click();
    RefreshCampaignVotes();
}

void EndStatsCard3d::RefreshCampaignVotes()
{
    const auto votes = CampaignVotes(parent());
    if (eng::Entity* buttons = multiplayerButtons.Get()) buttons->SetActive(votes.has_value());
    if (!votes) return;
    if (auto* label = returnToLobbyWithPartnerButtonText.Get())
        label->SetText(Locale::Text(votes->mine ? "Waiting for your partner..." : "Continue Campaign Together"));
    if (eng::Entity* pin = playerMPPin.Get()) pin->SetActive(votes->mine);
    if (eng::Entity* pin = opponentMPPin.Get()) pin->SetActive(votes->partner);
}

void EndStatsCard3d::OnFrame()
{
    // The partner's vote arrives at any time while the card is up.
    if (eng::Entity* buttons = multiplayerButtons.Get(); buttons != nullptr && buttons->ActiveSelf())
        RefreshCampaignVotes();
}

void EndStatsCard3d::SetExplanation(const std::string& text)
{
    if (auto* label = explanation.Get()) label->SetText(text);
}

void EndStatsCard3d::GoOnwards()
{
    SoundController::Click();
    GlobalState::ForcedPause().Release();
    GameOverWindow* window = parent();
    WorldController* running = window != nullptr ? window->world() : nullptr;
    LaunchData* game = running != nullptr && running->launchdata != nullptr ? running->launchdata.get() : nullptr;
    if (game != nullptr && game->isScenario()) {
        const auto& played = *game->scenario;
        ExitData record(ExitData::Command::ShowScenarioBrowser, false);
        record.officialScenario = played.meta.officialScenario;
        record.scenarioTitle = played.meta.title;
        App::LoadMenu(std::move(record));
        return;
    }
    // A plain single game is summed up in the menus first; the summary's Next Level opens the map select.
    const bool plain = game != nullptr && !game->isChallengeCampaign() && !game->isMultiplayer()
        && game->tutorialMode == TutorialMode::None;
    if (plain && window->scoreCard() != nullptr) {
        App::LoadMenu(ExitData(running->launchdata, std::make_shared<ScoreCard>(*window->scoreCard()),
            ExitData::Command::ShowEndGameScreen));
        return;
    }
    App::LoadMenu(ExitData(ExitData::Command::ShowMapSelectScreen, false));
}

void EndStatsCard3d::OnWillShow(korvun::engine::ICard<GameOverWindow>* previous)
{
    EndStatsCard::OnWillShow(previous);
    if (SocialShareCard* panel = social.Get()) panel->OnWillShow(previous);
}
void EndStatsCard3d::OnWillHide(korvun::engine::ICard<GameOverWindow>* next)
{
    EndStatsCard::OnWillHide(next);
    if (SocialShareCard* panel = social.Get()) panel->OnWillHide(next);
}
void EndStatsCard3d::OnDidShow(korvun::engine::ICard<GameOverWindow>* previous)
{
    EndStatsCard::OnDidShow(previous);
    if (SocialShareCard* panel = social.Get()) panel->OnDidShow(previous);
}
void EndStatsCard3d::OnDidHide(korvun::engine::ICard<GameOverWindow>* next)
{
    EndStatsCard::OnDidHide(next);
    if (SocialShareCard* panel = social.Get()) panel->OnDidHide(next);
}
void EndStatsCard3d::OnReload()
{
    EndStatsCard::OnReload();
    if (SocialShareCard* panel = social.Get()) panel->OnReload();
}
void EndStatsCard3d::OnAddedToLayout(korvun::engine::CardLayout<GameOverWindow>& added)
{
    EndStatsCard::OnAddedToLayout(added);
    if (SocialShareCard* panel = social.Get()) panel->OnAddedToLayout(added);
}

void EndStatsCard3d::Reflect(eng::Fields& f)
{
    EndStatsCard::Reflect(f);
    f.Add("social", social);
    f.Add("starContainer", starContainer);
    f.Add("staffIcons", staffIcons);
    f.Add("governor", governor);
    f.Add("background", background);
    f.Add("leftIcon", leftIcon);
    f.Add("rightIcon", rightIcon);
    f.Add("blackBars", blackBars);
    f.Add("explanation", explanation);
    f.Add("nextButton", nextButton);
    f.Add("operation", operation);
    f.Add("onwardButtonText", onwardButtonText);
    f.Add("multiplayerButtons", multiplayerButtons);
    f.Add("continueCampaignButton", continueCampaignButton);
    f.Add("returnToLobbyWithPartnerButtonText", returnToLobbyWithPartnerButtonText);
    f.Add("playerMPPin", playerMPPin);
    f.Add("opponentMPPin", opponentMPPin);
}

} // namespace korvun::game
