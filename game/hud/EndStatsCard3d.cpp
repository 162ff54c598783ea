/*
 * Extends the statistics card with a share panel, portraits, partner votes and a side-by-side view
 * of competitive games. InitWithScoreCard runs the base card first, then sets the mode's look, and
 * OnFrame follows what changes while the card is up: votes, the booked rank change and the
 * opponent's end values. In a competitive game the inherited main rows hold the opponent's values
 * and the versus labels hold the local player's. Until the opponent's end statistics arrive, the
 * last known values are shown; `versusStatsPopulated` marks the switch and keeps the final values
 * from being overwritten.
 */
#include "game/hud/EndStatsCard3d.h"

#include "game/hud/GameOverWindow.h"
#include "game/hud/InGameMultiplayerPin.h"
#include "game/hud/SocialShareCard.h"
#include "game/hud/VersusSkillChangePanel.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/app/shell/ExitData.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Partner.h"
#include "game/app/tables/Staff.h"
#include "game/campaign/ScoreCard.h"
#include "game/matchrecords/lobby/Animal.h"
#include "game/matchrecords/lobby/VersusManager.h"
#include "game/matchrecords/seams/MultiplayerController.h"
#include "game/view/ToolTip.h"
#include "game/world/GlobalState.h"
#include "game/world/OpponentWorldInfo.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"

#include "customscenarios/Scenario.h"
#include "foundation/core/ImageLoader.h"
#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"
#include "foundation/view/StateSprite.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Transform.h"
#include "eng/res/Resources.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <tuple>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::SoundController;
using Reason = ScoreCard::CustomReason;

void EndStatsCard3d::StaffIcon::Reflect(eng::Fields& f)
{
    f.Add("image", image);
    f.Add("toolTip", toolTip);
}

// The returned name is a sprite state for the side icons and, after some merging, the background.
// A destroyed dam or VIP outranks the challenge look on a loss: a brutal challenge lost through
// VipDestroyed gives "lose VIP", while the same challenge lost for another reason gives
// "brutal_challenge", as does winning it.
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
    // The base must run first, because the lines below refine what it has set. In a competitive
    // game it also calls PopulateVersusLocalStats, which lands in this class's override.
    EndStatsCard::InitWithScoreCard(card);
    const LaunchData* game = Launch();
    const bool campaign = game != nullptr && game->isCampaign();
    const bool challenge = game != nullptr && game->isChallenge();
    const bool speedrun = game != nullptr && game->isSpeedrun;
    const bool scenario = game != nullptr && game->isScenario();
    if (SocialShareCard* panel = social.Get()) {
        // A campaign has no share panel, so it is hidden and left without a score card.
        panel->GetEntity().SetActive(!campaign);
        if (!campaign) panel->InitWithScoreCard(card);
    }
    const bool versus = IsVersus();
    if (versus) {
        // IsVersus is false without a launch, so `game` is not null in this branch and is read
        // without a further test.
        if (auto* name = leftOperationName.Get()) name->SetText(game->operationName);
        if (auto* name = rightOperationName.Get())
            name->SetText(game->opponentData ? game->opponentData->operationName : std::string());
        if (auto* title = operation.Get()) {
            title->SetText(Locale::Text(card.gameWin ? "VICTORY" : "DEFEAT"));
            if (auto* rect = title->GetEntity().Get<eng::UiRect>()) rect->SetSizeDelta({ rect->SizeDelta().x, 72.0f });
            title->alignment = eng::TextAlignment::MiddleCenter;
            // This lowers the size limit but does not raise it: 80 becomes 56, while 40 stays 40.
            // Running it again changes nothing more.
            title->bestFitMaxSize = std::min(title->bestFitMaxSize, 56);
        }
    } else if (auto* title = operation.Get()) {
        std::string name = Locale::Text("{operation_noquote}");
        // The characters go through `unsigned char` because std::toupper is undefined for negative
        // values other than EOF, which a plain char above 127 can be.
        std::transform(
            name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        title->SetText(name);
    }
    if (auto* container = starContainer.Get()) container->SetActive(!challenge && !versus);
    const std::string state = ResultState(card, game);
    // After a win the button shows outside campaigns, challenges and speed runs; after a loss it
    // shows just for scenarios. A lost scenario therefore keeps its way to the scenario menu,
    // while a lost plain game does not offer the next level.
    if (auto* next = nextButton.Get()) next->SetActive(card.gameWin ? !campaign && !challenge && !speedrun : scenario);
    if (auto* icon = rightIcon.Get()) icon->SwitchState(state);
    if (auto* icon = leftIcon.Get()) icon->SwitchState(state);
    // Competitive games are left out because ToggleVersusUI sets their own light and dark bars.
    if (!versus)
        for (const auto& bar : blackBars)
            if (auto* shown = bar.Get()) shown->SwitchState(challenge ? "challenge" : "normal");
    // The background draws no difference between kinds of loss, so "lose dam" and "lose VIP"
    // become "lose". The challenge test comes first, so a challenge keeps its own background even
    // when the icons show a lost VIP.
    if (auto* look = background.Get())
        look->SwitchState(challenge ? "challenge" : (state == "lose dam" || state == "lose VIP") ? "lose" : state);
    // All holders are switched off first, so a slot without an advisor stays hidden and nobody
    // from an earlier call is left showing.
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
            // The category's visual index picks the slot, not the order of the loop: index 2 goes
            // to the third icon even if it is the only advisor. Two advisors of one category would
            // share a slot, and the later one would be seen. A missing category or an index
            // outside the list was skipped above.
            const StaffIcon& slot = staffIcons[static_cast<size_t>(category->visualIndex)];
            eng::Image* image = slot.image.Get();
            if (image == nullptr) continue;
            image->sprite = eng::Resources::LoadSprite(advisor->image);
            image->color = Staff::GetColor(*advisor);
            if (korvun::ui::ToolTip* tip = slot.toolTip.Get()) tip->SetText(Locale::Text(advisor->description));
            if (eng::Transform* holder = image->GetEntity().GetTransform().Parent())
                holder->GetEntity().SetActive(true);
        }
    if (auto* portrait = governor.Get(); portrait != nullptr && game != nullptr) {
        // A scenario that sets its own governor shows that governor's picture from its images folder.
        const auto* played = game->scenario.get();
        // Stays empty when the scenario leaves the governor open, names no icon or the picture
        // yields nothing; the portrait then falls back to the partner's own state.
        std::shared_ptr<eng::Sprite> custom;
        if (played != nullptr
            && played->overview.scenario_governor_selection != com::korvunworks::foundation::Governor::Type::Any
            && !played->overview.custom_gov_icon.empty())
            custom = com::korvunworks::foundation::ImageLoader::Load(
                played->overview.custom_gov_icon, played->GetImagesDirectory());
        if (custom) {
            // The state is added under its name before the switch, since the picture comes from
            // the scenario and is not one of the portrait's prepared states.
            portrait->AddState(korvun::engine::StateSprite::Bundle("scenario_custom", custom));
            portrait->SwitchState("scenario_custom");
        } else if (game->partner != nullptr) {
            portrait->SwitchState(game->partner->ident);
        }
    }
    if (auto* label = onwardButtonText.Get())
        label->SetText(scenario ? Locale::Text("Scenario Menu") : Locale::Text("Next Level"));
    // OnFrame refreshes the votes just while the buttons are active, so this call is what brings
    // them up in the first place. Without it a match would start with whatever visibility the
    // scene gave them.
    RefreshCampaignVotes();
    // A competitive game shows both players side by side, the other's values as they last came, until its end
    // statistics arrive.
    ToggleVersusUI(versus);
    // Forgetting the last shown values makes the next refresh fill the panel again even if the
    // numbers are the same as before.
    m_skillShown.reset();
    RefreshSkillChange();
    // If the opponent's statistics are already here, this puts them on the card at once, without
    // showing the last known values for a frame.
    if (versus && !versusStatsPopulated) OnFrame();
}

// Runs each frame of a competitive game, so it compares the current values with those last shown
// and leaves the panel alone when they match. The rank change can be booked after the card opened;
// when `skillChange` goes from 0 to 15, the comparison fails and the panel is shown anew.
void EndStatsCard3d::RefreshSkillChange()
{
    VersusSkillChangePanel* panel = skillChangePanel.Get();
    if (panel == nullptr) return;
    const GameOverWindow* window = parent();
    const WorldController* running = window != nullptr ? window->world() : nullptr;
    // The world's own card: the match books the rank on it once the result is settled, after the window took its
    // copy.
    const ScoreCard* card = running != nullptr && running->playerScoreCard != nullptr ? running->playerScoreCard.get()
        : window != nullptr                                                           ? window->scoreCard()
                                                                                      : nullptr;
    const GameSettings* settings = window != nullptr ? window->readSettings() : nullptr;
    if (!IsVersus() || card == nullptr || settings == nullptr) {
        // Hides the panel just when it is up, so repeated calls do not hide it over and over.
        if (panel->GetEntity().ActiveSelf()) panel->Hide();
        m_skillShown.reset();
        return;
    }
    const ShownSkill now { card->gameWin, card->skillChange, settings->versus_win_streak, settings->versus_rank };
    if (m_skillShown == now) return;
    m_skillShown = now;
    const LaunchData* game = Launch();
    // Without lobby details the opponent's rank counts as 0, and the tier difference is worked out
    // from that.
    const int32_t opponentRank = game != nullptr && game->opponentData ? game->opponentData->versusRank : 0;
    // The tiers the match was played between: the booked change is already in the stored rank.
    const int32_t startRank = settings->versus_rank - card->skillChange;
    const int32_t apart = VersusManager::TierBundle::GetTierDifference(
        VersusManager::GetTierForRank(startRank), VersusManager::GetTierForRank(opponentRank));
    panel->Show(*card, settings->versus_win_streak, apart);
}

namespace {

/// The running match's votes to go back to the lobby together; none outside one.
std::optional<MultiplayerController::ContinueCampaignVotes> CampaignVotes(GameOverWindow* window)
{
    // An empty result covers a missing window, world or match as well as a match that holds no
    // such vote, so the caller needs a single test.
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
    // The click sounds and the labels change after the match has accepted the toggle; a refused
    // vote leaves the card as it was.
    if (match == nullptr || !match->ToggleContinueCampaignVote()) return;
    SoundController::Click();
    RefreshCampaignVotes();
}

void EndStatsCard3d::RefreshCampaignVotes()
{
    const auto votes = CampaignVotes(parent());
    // Hiding the buttons also stops OnFrame from refreshing them, so once the votes are gone they
    // stay hidden until InitWithScoreCard or ToggleContinueCampaign asks again.
    if (eng::Entity* buttons = multiplayerButtons.Get()) buttons->SetActive(votes.has_value());
    if (!votes) return;
    // The label follows the local vote alone: before it the text is an offer, after it a wait for
    // the other player. The partner's vote shows on the pins below.
    if (auto* label = returnToLobbyWithPartnerButtonText.Get())
        label->SetText(IsVersus()
                ? Locale::Text(votes->mine ? "Waiting for your opponent..." : "Return to Lobby Together")
                : Locale::Text(votes->mine ? "Waiting for your partner..." : "Continue Campaign Together"));
    // Each player's vote is marked by their animal.
    GameOverWindow* window = parent();
    WorldController* running = window != nullptr ? window->world() : nullptr;
    for (const auto& [pin, local, voted] : { std::tuple { playerMPPin.Get(), true, votes->mine },
             std::tuple { opponentMPPin.Get(), false, votes->partner } }) {
        if (pin == nullptr) continue;
        // Show needs the world, so a vote without one hides the pin, as does a vote that was taken
        // back.
        if (voted && running != nullptr)
            pin->Show(local, *running);
        else
            pin->Hide();
    }
}

void EndStatsCard3d::ShowAnimals()
{
    // Each player's avatar animal: the local pick from the settings, the other's from the lobby's details.
    const LaunchData* game = Launch();
    const GameOverWindow* window = parent();
    const GameSettings* settings = window != nullptr ? window->readSettings() : nullptr;
    // -1 means that no pick is known. It still goes through Animal::FindByIdent, whose result is
    // used without a test, so that lookup has to answer for unknown idents too.
    const int32_t mine = settings != nullptr ? settings->multiplayerAnimal : -1;
    const int32_t theirs = game != nullptr && game->opponentData ? game->opponentData->animalIndex : -1;
    for (const auto& [image, ident] :
        { std::pair { localAnimal.Get(), mine }, std::pair { opponentAnimal.Get(), theirs } })
        if (image != nullptr) image->sprite = Animal::FindByIdent(ident).LoadEndGameSprite();
}

// The one test for the two-player layout in this class; true also implies that there is a launch.
bool EndStatsCard3d::IsVersus() const
{
    const LaunchData* game = Launch();
    return game != nullptr && game->GetGameMode(false) == LaunchData::GameMode::MULTIPLAYER_VERSUS;
}

// Reads the pointer through window, world and simulation and gives null when a link is missing.
// The card does not own it and fetches it anew for each use instead of keeping it.
const OpponentWorldInfo* EndStatsCard3d::Opponent() const
{
    const GameOverWindow* window = parent();
    const WorldController* running = window != nullptr ? window->world() : nullptr;
    return running != nullptr && running->simulation != nullptr ? running->simulation->opponentWorld : nullptr;
}

// The tier comes from the lobby's details in the launch, so it can be named before the opponent's
// end statistics arrive, and is empty when there are no details.
std::string EndStatsCard3d::OpponentTierName() const
{
    const LaunchData* game = Launch();
    if (game == nullptr || !game->opponentData) return std::string();
    return VersusManager::TierOf(*game->opponentData).GetIdent();
}

void EndStatsCard3d::OnFrame()
{
    // The partner's vote arrives at any time while the card is up.
    if (eng::Entity* buttons = multiplayerButtons.Get(); buttons != nullptr && buttons->ActiveSelf())
        RefreshCampaignVotes();
    if (!IsVersus()) return;
    // Stands before the test below because the rank change may still be booked after the
    // opponent's statistics have been shown.
    RefreshSkillChange();
    if (versusStatsPopulated) return;
    const OpponentWorldInfo* other = Opponent();
    // Until the statistics have come, the card keeps the last known values and looks again in the
    // next frame.
    if (other == nullptr || !other->versusEndStats) return;
    const OpponentWorldInfo::VersusEndStats& sent = *other->versusEndStats;
    PopulateVersusStats(
        sent.turns, sent.support, sent.stability, sent.difficulty, sent.reputation, sent.score, sent.opponentRank);
}

// Shows one layout and hides the other, then, for a competitive game, fills the main rows with the
// opponent's latest known values. Both directions are set in full, so it can be called again with
// either value.
void EndStatsCard3d::ToggleVersusUI(bool isVersus)
{
    for (const eng::Handle<eng::Label>* text :
        { &versusTurnsText, &versusSupportText, &versusStabilityText, &versusDifficultyText, &versusReputationText })
        if (eng::Label* shown = text->Get()) shown->GetEntity().SetActive(isVersus);
    if (eng::Image* avatar = localAnimal.Get()) avatar->GetEntity().SetActive(isVersus);
    if (eng::Image* avatar = opponentAnimal.Get()) avatar->GetEntity().SetActive(isVersus);
    if (isVersus) ShowAnimals();
    for (const eng::Handle<eng::Entity>* part : { &versusParent, &versusPointsParent, &operationNamesParent,
             &versusBackground, &versusBackgroundGrad, &versusDivider })
        if (eng::Entity* shown = part->Get()) shown->SetActive(isVersus);
    for (const eng::Handle<eng::Entity>* part :
        { &peaceParent, &scoreTotalParent, &governorParent, &starContainer, &nonVersusOperationTitle })
        if (eng::Entity* shown = part->Get()) shown->SetActive(!isVersus);
    if (auto* icon = leftIcon.Get()) icon->GetEntity().SetActive(!isVersus);
    if (auto* icon = rightIcon.Get()) icon->GetEntity().SetActive(!isVersus);
    const eng::TextAlignment titles = isVersus ? eng::TextAlignment::MiddleCenter : eng::TextAlignment::MiddleLeft;
    for (const eng::Handle<eng::Label>* title :
        { &difficultyTitle, &stabilityTitle, &reputationTitle, &supportTitle, &turnsTitle })
        if (eng::Label* shown = title->Get()) shown->alignment = titles;
    // Outside competitive games the base card has already written the main rows, and the lines
    // below would replace them with an opponent's.
    if (!isVersus) return;
    for (const auto& bar : versusBlackBarsLight)
        if (auto* shown = bar.Get()) shown->SwitchState("none");
    for (const auto& bar : versusBlackBarsDark)
        if (auto* shown = bar.Get()) shown->SwitchState("normal");
    // The final values are already in the main rows, and the opponent's running values must not
    // replace them; the tier name is the one text written again.
    if (versusStatsPopulated) {
        if (eng::Label* text = difficulty.Get()) text->SetText(OpponentTierName());
        return;
    }
    const OpponentWorldInfo* other = Opponent();
    // Set before the null test, so the points read "NA" even when there is no opponent world.
    // PopulateVersusStats puts the number in later.
    if (eng::Label* text = versusOpponentPointsText.Get()) text->SetText("NA");
    if (other == nullptr) return;
    if (eng::Label* text = turns.Get()) text->SetText(Locale::Number(other->opponentGameTurn, false));
    if (eng::Label* text = govSupporterPerc.Get())
        text->SetText(Locale::Percent(other->coop_opponent_gov_supporter_perc, 0, false));
    if (eng::Label* text = stabilityPerc.Get())
        text->SetText(Locale::Percent(other->versus_average_zone_stability_progress, 0, false));
    if (eng::Label* text = difficulty.Get()) text->SetText(OpponentTierName());
    if (eng::Label* text = authority.Get())
        text->SetText(Locale::Number(static_cast<int32_t>(other->coopOpponentReputation), false));
}

// Writes the opponent's final values to the main rows. The difficulty and rank that were sent are
// left unnamed and unused: the tier name is taken from the lobby's details instead.
void EndStatsCard3d::PopulateVersusStats(
    float turnsPlayed, float support, float stability, int32_t, float reputation, float points, int32_t)
{
    // Ends the polling in OnFrame and tells ToggleVersusUI to leave these rows as they are.
    versusStatsPopulated = true;
    if (eng::Label* text = turns.Get()) text->SetText(Locale::Number(static_cast<int32_t>(turnsPlayed), false));
    if (eng::Label* text = govSupporterPerc.Get()) text->SetText(Locale::Percent(support, 0, false));
    if (eng::Label* text = stabilityPerc.Get()) text->SetText(Locale::Percent(stability, 0, false));
    if (eng::Label* text = difficulty.Get(); text != nullptr && parent() != nullptr) text->SetText(OpponentTierName());
    if (eng::Label* text = authority.Get()) text->SetText(Locale::Number(static_cast<int32_t>(reputation), false));
    if (eng::Label* text = versusOpponentPointsText.Get())
        text->SetText(Locale::Number(static_cast<int32_t>(points), false));
}

// Turns and points come from the score card, while support, stability and reputation are read from
// the running simulation. Without a simulation those three labels keep their text.
void EndStatsCard3d::PopulateVersusLocalStats(const ScoreCard& card)
{
    const GameOverWindow* window = parent();
    const WorldController* running = window != nullptr ? window->world() : nullptr;
    const WorldSimulation* region = running != nullptr ? running->simulation.get() : nullptr;
    if (eng::Label* text = versusTurnsText.Get())
        text->SetText(Locale::Number(static_cast<int32_t>(card.gameturn), false));
    if (region != nullptr) {
        if (eng::Label* text = versusSupportText.Get())
            text->SetText(Locale::Percent(region->gov_supporter_perc, 0, false));
        if (eng::Label* text = versusStabilityText.Get())
            text->SetText(Locale::Percent(region->average_zone_stability_progress, 0, false));
        if (eng::Label* text = versusReputationText.Get())
            text->SetText(Locale::Number(static_cast<int32_t>(region->authority()), false));
    }
    // The launch keeps no tier of the local player: the tier of the player's own competitive rank stands in.
    const GameSettings* settings = window != nullptr ? window->readSettings() : nullptr;
    if (eng::Label* text = versusDifficultyText.Get())
        text->SetText(
            settings != nullptr ? VersusManager::GetTierForRank(settings->versus_rank).GetIdent() : std::string());
    if (eng::Label* text = versusLocalPointsText.Get())
        text->SetText(Locale::Number(static_cast<int32_t>(card.score), false));
}

void EndStatsCard3d::SetExplanation(const std::string& text)
{
    if (auto* label = explanation.Get()) label->SetText(text);
}

// Leads on from the finished game: a scenario returns to the scenario browser, a plain single game
// goes to its summary, and the rest go to the map select. The first two return early, so exactly
// one menu load is made.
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
    // `plain` is false without a launch, and a launch implies a window, so `window` can be
    // dereferenced here. The score card is copied into a shared pointer, which leaves the exit
    // record independent of the window's own card.
    if (plain && window->scoreCard() != nullptr) {
        App::LoadMenu(ExitData(running->launchdata, std::make_shared<ScoreCard>(*window->scoreCard()),
            ExitData::Command::ShowEndGameScreen));
        return;
    }
    // Also the way out when the launch is missing or the window holds no score card to sum up.
    App::LoadMenu(ExitData(ExitData::Command::ShowMapSelectScreen, false));
}

// The share panel is a card held inside this one, so this and the following hooks pass each notice
// on to it after the base has handled it. They do not look at whether the panel is active, so a
// campaign's hidden panel is notified too. A new hook that the panel depends on needs the same
// forwarding.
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
// Hands the panel the same layout as this card, so both work with one set of cards.
void EndStatsCard3d::OnAddedToLayout(korvun::engine::CardLayout<GameOverWindow>& added)
{
    EndStatsCard::OnAddedToLayout(added);
    if (SocialShareCard* panel = social.Get()) panel->OnAddedToLayout(added);
}

// The base adds its fields first; leaving that call out would drop the stars, score rows and
// buttons that this card inherits.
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
    f.Add("versusTurnsText", versusTurnsText);
    f.Add("versusSupportText", versusSupportText);
    f.Add("versusStabilityText", versusStabilityText);
    f.Add("versusDifficultyText", versusDifficultyText);
    f.Add("versusReputationText", versusReputationText);
    f.Add("versusLocalPointsText", versusLocalPointsText);
    f.Add("versusOpponentPointsText", versusOpponentPointsText);
    f.Add("versusPointsParent", versusPointsParent);
    f.Add("skillChangePanel", skillChangePanel);
    f.Add("versusParent", versusParent);
    f.Add("localAnimal", localAnimal);
    f.Add("opponentAnimal", opponentAnimal);
    f.Add("peaceParent", peaceParent);
    f.Add("scoreTotalParent", scoreTotalParent);
    f.Add("governorParent", governorParent);
    f.Add("stabilityTitle", stabilityTitle);
    f.Add("reputationTitle", reputationTitle);
    f.Add("turnsTitle", turnsTitle);
    f.Add("supportTitle", supportTitle);
    f.Add("operationNamesParent", operationNamesParent);
    f.Add("leftOperationName", leftOperationName);
    f.Add("rightOperationName", rightOperationName);
    f.Add("nonVersusOperationTitle", nonVersusOperationTitle);
    f.Add("versusBackground", versusBackground);
    f.Add("versusBackgroundGrad", versusBackgroundGrad);
    f.Add("versusDivider", versusDivider);
    f.Add("versusBlackBarsDark", versusBlackBarsDark);
    f.Add("versusBlackBarsLight", versusBlackBarsLight);
}

} // namespace korvun::game
