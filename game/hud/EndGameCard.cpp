/*
 * Turns a finished game's score card into the title, message and icon of the result card, and
 * writes them to the card's widgets. InitWithScoreCard asks GetEndCardInfo, which starts from win
 * or loss and kind of game, lets TwoPlayerMessage replace the message in a multiplayer game, and
 * finally lets ForReason replace all three texts. Later steps overwrite earlier ones, so their
 * order is the priority of the messages. World, launch data and widgets may be absent, and the
 * code then falls back to a plainer result or skips the widget. Enabling and disabling the card
 * add and remove its back key answer.
 */
#include "game/hud/EndGameCard.h"

#include "game/matchrecords/lobby/SteamNetworkManager.h"
#include "game/matchrecords/seams/MultiplayerController.h"
#include "game/world/OpponentWorldInfo.h"

#include "game/hud/GameOverWindow.h"

#include "game/app/settings/ButtonEvent.h"
#include "game/app/shell/Campaign.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Partner.h"
#include "game/campaign/ScoreCard.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"

#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"
#include "foundation/view/StateSprite.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Scene.h"
#include "eng/core/Scenes.h"
#include "eng/ui/Label.h"

#include <algorithm>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;
using Reason = ScoreCard::CustomReason;

void ListenForBack(
    eng::Engine& engine, eng::Handle<ButtonEvents>& keys, const ButtonEvents::ButtonCallback& answer, bool listen)
{
    // Removal goes through the stored handle instead of a new search, so the answer is taken off
    // the listener it was registered with. If that listener no longer resolves, only the handle is
    // cleared.
    if (!listen) {
        if (ButtonEvents* listener = keys.Get()) listener->Remove(answer);
        keys = {};
        return;
    }
    ButtonEvents* listener = engine.GetScenes().FindOfType<ButtonEvents>();
    if (listener == nullptr) {
        Log::Warning("No ButtonEvents instance found. MenuPopup will not close on back button pressed.");
        return;
    }
    // Kept for the later call with listen false, which has no other way to reach this listener.
    keys = *listener;
    listener->RegisterKeyDown(ButtonEvent::Get(ButtonEvent::Ident::back_button), answer);
}

namespace {

// A world without a nexus counts as a lost headquarters. With a nexus but no health callback set,
// health is taken as 1, so the headquarters counts as standing; exactly 0 counts as fallen.
bool HeadquartersStands(const WorldController& world)
{
    if (world.nexus == nullptr) return false;
    const float health = world.events.headquartersHealth ? world.events.headquartersHealth() : 1.0f;
    return health > 0.0f;
}

/// The title, message and icon an end reason sets in place of the result's; none for a reason that keeps it.
std::optional<EndGameCard::Info> ForReason(Reason reason, const std::string& icon)
{
    // The reason alone decides here, without a look at gameWin. The DidStart and NotStarted
    // variants share title and icon and differ only in the message.
    switch (reason) {
    case Reason::DamDestroyedDidStart:
        return EndGameCard::Info { Locale::Text("Dam Destroyed"),
            Locale::Text("Operation {operation} failed to repair the dam in time. In {year} the dam collapsed and the "
                         "region was catastrophically flooded."),
            "lose dam" };
    case Reason::DamDestroyedNotStarted:
        return EndGameCard::Info { Locale::Text("Dam Destroyed"),
            Locale::Text("Operation {operation} failed to start repairs on the dam. In {year} the dam collapsed and "
                         "the region was catastrophically flooded."),
            "lose dam" };
    case Reason::VipDestroyed:
        return EndGameCard::Info { Locale::Text("Embassy Destroyed"),
            Locale::Text("Operation {operation} failed when the embassy was destroyed by insurgents. The region "
                         "destabilised too far to be recovered."),
            "lose VIP" };
    case Reason::CampaignForfeit:
        // The one reason that hands back the caller's icon, so a lost region keeps the "lose"
        // state while its title and message change.
        return EndGameCard::Info { Locale::Text("Region Lost"),
            Locale::Text("Operation {operation} lost the region due to forfeiting the map."), icon };
    case Reason::LipDestroyedDidStart:
        return EndGameCard::Info { Locale::Text("{lip_name} Destroyed"),
            Locale::Text("Operation {operation} failed to complete the {lip_name} in time. In {year} the {lip_name} "
                         "collapsed and the region's economy collapsed."),
            "lose dam" };
    case Reason::LipDestroyedNotStarted:
        return EndGameCard::Info { Locale::Text("{lip_name} Destroyed"),
            Locale::Text("Operation {operation} failed to start work on the {lip_name}. In {year} the {lip_name} "
                         "collapsed and the region's economy collapsed."),
            "lose dam" };
    // Reasons such as OpponentForfeit and PlayerDisconnect end up here: they change at most the
    // message, and TwoPlayerMessage has dealt with that already.
    default:
        return std::nullopt;
    }
}

} // namespace

EndGameCard::Info EndGameCard::GetEndCardInfo(const ScoreCard& card, const WorldController* world)
{
    // Borrowed from the world, not owned. A non-null game also proves that world is non-null,
    // which the campaign branch of a defeat relies on when it reads world->simulation unchecked.
    const LaunchData* game = world != nullptr && world->launchdata != nullptr ? world->launchdata.get() : nullptr;
    const bool campaign = game != nullptr && game->isCampaign();
    const bool challenge = game != nullptr && game->isChallenge();
    const bool brutal = game != nullptr && game->difficulty == Difficulty::Brutal;
    Info info;
    if (card.gameWin) {
        info.title = Locale::Text("Victory");
        info.icon = "win";
        if (campaign) {
            // Reads game->campaign without a check, so a game that reports itself as a campaign
            // must carry one. With 5 gauntlets, 4 completed gives the "onto the next" text and 5
            // completed gives the text for the whole region.
            info.message = game->campaign->GetNumCompleted() < static_cast<int32_t>(game->campaign->gauntlets.size())
                ? Locale::Text("Operation {operation} has successfully stabilised this region. Now onto the next!")
                : Locale::Text("Operation {operation} successfully stabilised the whole region in {year} and defeated "
                               "insurgents across all the regions.");
        } else if (challenge) {
            info.message
                = Locale::Text("Congratulations! You have successfully completed this week's {challenge_type}!");
            // Difficulty matters only for challenges, where it picks the icon; the wording is the
            // same for both.
            info.icon = brutal ? "brutal_challenge_win" : "standard_challenge_win";
        } else if (world != nullptr && world->simulation != nullptr && world->simulation->peace_complete) {
            info.message = Locale::Text("Operation {operation} successfully stabilised the whole region in {year} by "
                                        "signing a peace deal with the Insurgents. People have hope for the future.");
        } else {
            info.message = Locale::Text("Operation {operation} successfully stabilised the whole region in {year} and "
                                        "defeated the Insurgents. People have hope for the future.");
        }
    } else {
        info.title = Locale::Text("Defeat");
        info.icon = "lose";
        // Stays as the message when none of the branches below applies, for example without a
        // world, or when the headquarters stands and authority is still above zero.
        info.message = Locale::Text("You have unfortunately lost the region.");
        if (campaign) {
            const bool extraLife = world->simulation != nullptr && world->simulation->campaign_extra_life;
            info.message = extraLife ? Locale::Text("You have lost this region! But your campaign is not over...")
                                     : Locale::Text("You have lost the region! Your campaign is now over.");
        } else if (challenge) {
            info.message = Locale::Text(
                "Commiserations! You have failed this week's {challenge_type}. Better luck next time...");
            // The headquarters is tested before authority, so a game that lost both reports the
            // destroyed headquarters.
            info.icon = brutal ? "brutal_challenge_lose" : "standard_challenge_lose";
        } else if (world != nullptr && !HeadquartersStands(*world)) {
            const WorldSimulation* region = world->simulation.get();
            // Without a simulation the eruption cannot be established, and the text blames the
            // insurgents.
            const bool eruption = region != nullptr && region->eruption_enabled && region->eruption_hq_gamble == 1;
            info.message = eruption ? Locale::Text("An eruption destroyed {operation} headquarters in {year}. The "
                                                   "region collapses into chaos.")
                                    : Locale::Text("Insurgents destroyed {operation} headquarters in {year}. The "
                                                   "region collapses into chaos.");
        } else if (world != nullptr && world->simulation != nullptr && card.authority <= 0.0f) {
            // One tip supplies both arguments, so the cause named in {0} and the sentence in {1}
            // belong together.
            const LoseReason tip = world->simulation->GetLoseTip();
            info.message = Locale::Text("Operation {operation} ran out of Reputation in {year}, primarily due to {0}. "
                                        "{1}.",
                tip.lose_reason, tip.lose_tip);
        }
    }
    // Must run before the reason is applied: a reason with its own text replaces whatever message
    // the two-player step chose, along with title and icon.
    if (game != nullptr && game->isMultiplayer() && world != nullptr) TwoPlayerMessage(card, *world, *game, info);
    if (std::optional<Info> reason = ForReason(card.reason, info.icon)) info = std::move(*reason);
    return info;
}

// Changes only info.message; title and icon stay as the result set them. The checks run from
// weakest to strongest, each overwriting the one before.
void EndGameCard::TwoPlayerMessage(
    const ScoreCard& card, const WorldController& world, const LaunchData& game, Info& info)
{
    const MultiplayerController* match = MultiplayerController::Of(world);
    const SteamNetworkManager* network = match != nullptr ? match->network() : nullptr;
    const OpponentWorldInfo* other = match != nullptr ? match->opponentWorldInfo() : nullptr;
    // The match's own record of the opponent comes first; the simulation's is used when there is
    // no match or the match has none. Both may be null, so each later use checks.
    if (other == nullptr && world.simulation != nullptr) other = world.simulation->opponentWorld;
    // A co-op region lost because the partner's game went says so, as a competitive card does.
    const bool partnerLeft = card.reason == Reason::PlayerDisconnect || (match != nullptr && match->otherPlayerLeft());
    if (game.GetGameMode(false) != LaunchData::GameMode::MULTIPLAYER_VERSUS && partnerLeft)
        info.message = Locale::Text("The other player has disconnected.");
    if (game.GetGameMode(false) == LaunchData::GameMode::MULTIPLAYER_VERSUS) {
        const WorldSimulation* region = world.simulation.get();
        // Connection is checked before forfeit, so with one player left, or no network at all, the
        // text speaks of a disconnection even if the reason is OpponentForfeit.
        if (network == nullptr || network->connectedPlayers().size() < 2) {
            info.message = Locale::Text("The other player has disconnected.");
        } else if (card.gameWin && card.reason == ScoreCard::CustomReason::OpponentForfeit) {
            // From here a competitive defeat with both players connected matches nothing and keeps
            // the message chosen by the caller. So does a win with stability at or above the
            // target: at 60 of 100 the other side must have fallen, at 100 of 100 the region was
            // stabilised.
            info.message = Locale::Text("{other_player} conceded the match.");
        } else if (card.gameWin && region != nullptr && region->stability() < region->stability_target) {
            // Won without stabilising the own region: the other side fell.
            info.message = other != nullptr && other->coopOpponentReputation <= 0.0f
                ? Locale::Text("{other_player} lost all their Reputation and has been defeated.")
                : Locale::Text("{other_player} lost their HQ and has been defeated.");
        }
    }
    // Comes after the partnerLeft check so that a co-op loss by forfeit is reported as a forfeit
    // even when the partner has also gone.
    if (game.GetGameMode(false) == LaunchData::GameMode::MULTIPLAYER_COOP && !card.gameWin
        && card.reason == ScoreCard::CustomReason::OpponentForfeit)
        info.message = Locale::Text("{other_player} forfeited the match, and the region is lost with it.");
    const bool modified = network != nullptr && network->hasDetectedModifiedPacket();
    const bool cheated
        = (match != nullptr && match->anyCheatDetected()) || (other != nullptr && other->opponentCheated);
    // Last on purpose of order: a modified packet or a detected cheat on either path outranks
    // every other two-player message.
    if (modified || cheated) info.message = Locale::Text("Game versions do not match");
}

std::string EndGameCard::SpeedrunLine(const ScoreCard& card, const WorldController* world)
{
    if (card.new_best_speed)
        return Locale::Text("New Record - {0} turns", Locale::Number(static_cast<int32_t>(card.gameturn), false));
    // Below 1 means no record to show. Both the -1 left when the lookup is impossible and a
    // returned 0 print as "-", while a record of 12000 turns is capped and prints as 9999.
    int32_t best = -1;
    if (world != nullptr && world->partner != nullptr && world->launchdata != nullptr
        && world->launchdata->meta != nullptr)
        best = world->partner->GetBestSpeedrunForLevel(*world->launchdata->meta);
    const std::string shown = best < 1 ? Locale::Text("-") : Locale::Number(std::min(best, 9999), false);
    return Locale::Text("You failed to beat your record of {0} turns", shown);
}

EndGameCard::Info EndGameCard::GetEndCardInfo(const ScoreCard& card) const
{
    // Without a parent window the world is null, and the result is worded as for an ordinary
    // single-player game.
    const GameOverWindow* window = parent();
    return GetEndCardInfo(card, window != nullptr ? window->world() : nullptr);
}

// Each widget is resolved and skipped on its own, so a layout lacking one still gets the others
// filled.
void EndGameCard::InitWithScoreCard(const ScoreCard& card)
{
    const Info info = GetEndCardInfo(card);
    if (auto* icon = endGameIcon.Get()) icon->SwitchState(info.icon);
    if (auto* title = result.Get()) title->SetText(info.title);
    if (auto* message = resultMessage.Get()) message->SetText(info.message);
    const GameOverWindow* window = parent();
    const LaunchData* game = window != nullptr ? window->launch() : nullptr;
    const bool speedrun = game != nullptr && game->isSpeedrun;
    const bool scenario = game != nullptr && game->isScenario();
    if (auto* badge = gamemodeIcon.Get()) {
        // The badge's parent is switched, not the badge, so whatever else sits under that holder
        // appears and disappears with it.
        if (eng::Transform* holder = badge->GetEntity().GetTransform().Parent())
            holder->GetEntity().SetActive(speedrun || scenario);
        // A speed run wins over a scenario when a game is both. When it is neither, the badge
        // keeps its last state inside the hidden holder.
        if (speedrun)
            badge->SwitchState("speedrun");
        else if (scenario)
            badge->SwitchState("scenario");
    }
    if (auto* line = speedrunText.Get()) {
        line->GetEntity().SetActive(speedrun);
        if (speedrun) line->SetText(SpeedrunLine(card, window != nullptr ? window->world() : nullptr));
    }
}

// Reads the score card from the window, not from InitWithScoreCard, so the window must hold its
// card before this one is shown; otherwise the background is left as it was.
void EndGameCard::OnWillShow(korvun::engine::ICard<GameOverWindow>*)
{
    GameOverWindow* window = parent();
    if (window == nullptr || window->scoreCard() == nullptr) return;
    if (auto* look = window->background.Get()) look->SwitchState(window->scoreCard()->gameWin ? "win" : "lose");
}

bool EndGameCard::OnBackButton(const ButtonEvents::Key&)
{
    return true;
}

void EndGameCard::OnEnabled()
{
    ListenForBack(GetEntity().GetScene().GetEngine(), buttonEvents,
        ButtonEvents::ButtonCallback::Of(*this, &EndGameCard::OnBackButton), true);
}

void EndGameCard::OnDisabled()
{
    // The callback is built anew, so it must name the same object and method as in OnEnabled for
    // the removal to match the registration.
    ListenForBack(GetEntity().GetScene().GetEngine(), buttonEvents,
        ButtonEvents::ButtonCallback::Of(*this, &EndGameCard::OnBackButton), false);
}

// buttonEvents is left out because ListenForBack fills and clears it at run time.
void EndGameCard::Reflect(eng::Fields& f)
{
    f.Add("endGameIcon", endGameIcon);
    f.Add("result", result);
    f.Add("resultMessage", resultMessage);
    f.Add("endGameIconRight", endGameIconRight);
    f.Add("endGameBackground", endGameBackground);
    f.Add("gamemodeIcon", gamemodeIcon);
    f.Add("speedrunText", speedrunText);
}

} // namespace korvun::game
