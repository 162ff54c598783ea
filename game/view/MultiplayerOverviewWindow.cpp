/*
 * Drives the uplink window by pulling state from the world and the match controller and writing it
 * into labels and into the match's parts found in the window's frames. Open sets what holds for
 * one showing: the mode's texts, the bar that shows, the other player's name and the map details.
 * Refresh, run in the late frame, renews the figures that move. The key handlers come from
 * ListenTo and must be taken off by ForgetKeys before the window is gone. World, match and parts
 * may each be absent, so they are looked up at each use and tested before it.
 */
#include "game/view/MultiplayerOverviewWindow.h"

#include "game/view/ChatBox.h"
#include "game/view/GameView.h"
#include "game/view/Tutorial.h"

#include "game/app/settings/ButtonEvent.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"
#include "game/matchrecords/lobby/SteamNetworkManager.h"
#include "game/matchrecords/seams/MultiplayerController.h"
#include "game/matchrecords/seams/UplinkParts.h"
#include "game/world/GlobalState.h"
#include "game/world/OpponentWorldInfo.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"

#include "foundation/data/Locale.h"
#include "foundation/view/ProgressIndicator.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Scene.h"
#include "eng/input/Input.h"
#include "eng/ui/Label.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace korvun::game {

namespace {

using korvun::engine::Locale;
using Key = ButtonEvents::Key;

// A handle that resolves to no label is skipped, so the callers need no check of their own.
void Put(eng::Handle<eng::Label>& label, const std::string& text)
{
    if (eng::Label* l = label.Get()) l->SetText(text);
}

/// The secondary (right) mouse button.
constexpr int kSecondaryMouseButton = 1;

/// The match's part of that kind in its frame (or below it, shown or not).
template <class Part> Part* PartIn(const eng::Handle<eng::Entity>& frame)
{
    // Searched anew at each call, so a part placed in the frame later is found, and no pointer to
    // one is kept here.
    const eng::Entity* entity = frame.Get();
    return entity != nullptr ? entity->GetInChildren<Part>(true) : nullptr;
}

} // namespace

MultiplayerOverviewWindow::ModeTexts MultiplayerOverviewWindow::TextsFor(bool coop)
{
    // The five strings fill ModeTexts in its declared order, here and in the versus list below.
    // They share one type, so a swapped pair would still compile and show under the wrong heading.
    if (coop)
        return { Locale::Text("Live view of the other player's region, Units/Aid can be transferred via this screen."),
            Locale::Text("Co-op Uplink Live"),
            Locale::Text("The Uplink screen lets you see how the other player is doing and support them by sending "
                         "Units and Funds. You can also ping zones to request help.\n\nOccasionally, the Insurgents "
                         "will launch a joint assault on the weaker player. To combat this, you will need to reinforce "
                         "their region by sending additional Units.\n\nThe game never pauses - even when you are on a "
                         "different screen. So don't leave Decisions for too long or they will be automatically "
                         "resolved."),
            Locale::Text("Operational Transfer"),
            Locale::Text("Click and drag items onto the Region Map to transfer them to the other player.") };
    return { Locale::Text(
                 "Live view of the other player's region, Insurgent actions can be performed via this screen."),
        Locale::Text("Versus Uplink Live"),
        Locale::Text("The Uplink screen lets you sponsor and control Insurgents in the other player's Region. Capture "
                     "Zones with Insurgents to slow the other player's Stabilisation efforts and reduce their "
                     "Reputation.\n\nOnce funded, Insurgent commands and structures are stored in 'Insurgent Reserve' "
                     "until you are ready to use them. Don't forget to plan ahead; Insurgents must be present in a "
                     "Zone to build a structure.\n\nThe game never pauses - even when you are on a different screen. "
                     "So don't leave Decisions for too long or they will be automatically resolved."),
        Locale::Text("Insurgent Reserve"),
        Locale::Text("Click and drag Insurgent commands or structures onto the Region Map to use them.") };
}

std::string MultiplayerOverviewWindow::InsurgentStatus(const OpponentWorldInfo& other)
{
    // The arguments are tied to {0}, {1} and {2} by position: opponentRebelsNeeded is what reads
    // as ready to deploy, and opponent_rebel_graveyard as training.
    return Locale::Text("Insurgent Status\n\nActive: {0}\nReady to Deploy: {1}\nTraining: {2}",
        Locale::Number(other.coop_opponent_total_rebels, false), Locale::Number(other.opponentRebelsNeeded, false),
        other.opponent_rebel_graveyard);
}

std::string MultiplayerOverviewWindow::PingLine(int32_t milliseconds, bool regularlyHigh)
{
    // In the untranslated text, -5 without the flag gives "0ms Delay" and 180 with it gives "180ms
    // Delay!". The mark is added after localisation, so it ends the line in any language.
    std::string line = Locale::Text("{0}ms Delay", std::max(0, milliseconds));
    if (regularlyHigh) line += "!";
    return line;
}

std::string MultiplayerOverviewWindow::RegionOf(const std::string& otherPlayer)
{
    return otherPlayer.empty() ? std::string("-") : Locale::Text("{0}'s Region", otherPlayer);
}

void MultiplayerOverviewWindow::OnCreated()
{
    Window::OnCreated();
    // The match never pauses: time goes on under the uplink, while the map and its interface are hidden.
    SetOptions(false, true, true, true, true, true);
}

void MultiplayerOverviewWindow::OnDestroyed()
{
    // The registered callbacks point at this object, so they come off first, while it is still
    // whole.
    ForgetKeys();
    Window::OnDestroyed();
}

MultiplayerController* MultiplayerOverviewWindow::Match() const
{
    const WorldController* w = world();
    return w != nullptr ? MultiplayerController::Of(*w) : nullptr;
}

const OpponentWorldInfo* MultiplayerOverviewWindow::OtherRegion() const
{
    const WorldController* w = world();
    // A borrowed pointer, null without a world or simulation. UpdatePopulationDetails gets its
    // figures through the match controller instead.
    return w != nullptr && w->simulation != nullptr ? w->simulation->opponentWorld : nullptr;
}

MultiplayerMinimap* MultiplayerOverviewWindow::Minimap() const
{
    return PartIn<MultiplayerMinimap>(minimap);
}

MinimapDeployment* MultiplayerOverviewWindow::Deployment() const
{
    return PartIn<MinimapDeployment>(deployment);
}

IMultiplayerOverviewBottomBar* MultiplayerOverviewWindow::ActiveBottomBar() const
{
    // The mode picks the frame, so when the mode is not known this is the versus bar, just as Open
    // shows the versus frame.
    return PartIn<IMultiplayerOverviewBottomBar>(IsCoop() ? bottomBarCoop : bottomBarVersus);
}

bool MultiplayerOverviewWindow::IsCoop() const
{
    const WorldController* w = world();
    // False means versus or not known: without a world, launch data or multiplayer metadata the
    // window falls back on the versus texts and bar. The launch data is tested before launch() is
    // called.
    if (w == nullptr || !w->launchdata || !w->launch().multiplayerMetadata) return false;
    return w->launch().multiplayerMetadata->isCoop();
}

void MultiplayerOverviewWindow::Open()
{
    Window::Open();
    // Paired with GiveFocusBack in Close; an opening without its closing would leave the focus
    // with the chat.
    if (korvun::ui::ChatBox* chat = GetEntity().GetInChildren<korvun::ui::ChatBox>(true)) chat->TakeFocus();
    if (MultiplayerMinimap* map = Minimap()) map->OnOpen();
    if (MinimapDeployment* cards = Deployment()) cards->Refresh();
    const bool coop = IsCoop();
    // Both frames are set at each opening, not just the wanted one, so the other mode's bar is
    // hidden even if it was showing before.
    if (eng::Entity* bar = bottomBarCoop.Get()) bar->SetActive(coop);
    if (eng::Entity* bar = bottomBarVersus.Get()) bar->SetActive(!coop);
    ShowMapDetails();
    const MultiplayerController* match = Match();
    const SteamNetworkManager* network = match != nullptr ? match->network() : nullptr;
    const std::optional<SteamNetworkManager::Player> other
        = network != nullptr ? network->GetOtherPlayer() : std::nullopt;
    // With no match, no network or no other player, the name is empty and RegionOf turns it into
    // the dash.
    Put(otherPlayerNameText, RegionOf(other ? other->playerDisplayName : std::string()));
    // Hidden at each opening in both modes. UpdatePopulationDetails writes the text inside it
    // without changing whether the box shows.
    if (eng::Entity* box = insurgentVersusBox.Get()) box->SetActive(false);
    ConfigureModeText();
}

void MultiplayerOverviewWindow::ShowMapDetails()
{
    const OpponentWorldInfo* other = OtherRegion();
    IMultiplayerOverviewBottomBar* bar = ActiveBottomBar();
    // With either one absent the bar keeps what it last showed. Open is the one caller, so the
    // details are not renewed each frame.
    if (other == nullptr || bar == nullptr) return;
    // The description is the official map's; a map the game does not know (a scenario's) has neither.
    const Launcher* map = Launcher::GetByIdent(other->launcherIdent);
    if (map == nullptr)
        bar->UpdateMapDetails("-", "-");
    else
        bar->UpdateMapDetails(Locale::Text(other->mapName), Locale::Text(map->description));
}

void MultiplayerOverviewWindow::Close()
{
    // The counterpart of Open: the base closes, then the chat hands the focus back and the minimap
    // is told.
    Window::Close();
    if (korvun::ui::ChatBox* chat = GetEntity().GetInChildren<korvun::ui::ChatBox>(true)) chat->GiveFocusBack();
    if (MultiplayerMinimap* map = Minimap()) map->OnClose();
}

void MultiplayerOverviewWindow::ConfigureModeText()
{
    const ModeTexts texts = TextsFor(IsCoop());
    Put(overviewDescription, texts.overviewDescription);
    Put(uplinkHeader, texts.uplinkHeader);
    Put(uplinkDescription, texts.uplinkDescription);
    Put(transferHeader, texts.transfer);
    // The line under the heading names the card pointed at; the heading alone names the hand.
    Put(transferSubHeader, std::string());
    Put(transferDescription, texts.transferDescription);
}

void MultiplayerOverviewWindow::RefreshMoney()
{
    const WorldController* w = world();
    if (w == nullptr || w->simulation == nullptr) return;
    // A NaN or infinite sum reads as 0. Casting it to int32_t below would be undefined, and NaN
    // never equals prevMoney, so the label would be rewritten at each frame.
    const float held = std::isfinite(w->simulation->dollar_currency) ? w->simulation->dollar_currency : 0.0f;
    const float n = std::floor(held);
    // Label and bar are touched only when the whole sum changes: going from 12.3 to 12.9 does
    // nothing, as both floor to 12, while 13.0 writes again. prevMoney starts at -1, so a first
    // balance of 0 is still shown.
    if (n == prevMoney) return;
    Put(money, Locale::Money(static_cast<int32_t>(n)));
    if (korvun::ui::ProgressIndicator* bar = moneyProgress.Get()) bar->SetValue(held, held, 0.0f, 100.0f);
    prevMoney = n;
}

void MultiplayerOverviewWindow::UpdatePopulationDetails()
{
    // The text belongs to the versus box alone, so co-op leaves it untouched. When the other
    // region's data is absent, the last text stays.
    if (IsCoop()) return;
    const MultiplayerController* match = Match();
    const OpponentWorldInfo* other = match != nullptr ? match->opponentWorldInfo() : nullptr;
    if (other != nullptr) Put(insurgentVersusText, InsurgentStatus(*other));
}

void MultiplayerOverviewWindow::Refresh()
{
    RefreshMoney();
    UpdatePopulationDetails();
    // Runs each frame, since the zones a dragged card may target can change under it while the
    // match goes on.
    if (MinimapDeployment* cards = Deployment()) cards->UpdateTargettedDeployableZones();
    WorldController* w = world();
    if (IMultiplayerOverviewBottomBar* bar = ActiveBottomBar(); bar != nullptr && w != nullptr) bar->UpdateBar(*w);
    // Without the other region's data the last summary stays on screen rather than turning to
    // zeros.
    if (const OpponentWorldInfo* other = OtherRegion())
        Put(partnerSummary,
            Locale::Text("Supporters: {0}\nInsurgents: {1}\nZones held by Insurgents: {2} of {3}\nZones contested: {4}",
                Locale::Percent(other->coop_opponent_gov_supporter_perc, 0, false),
                Locale::Number(other->coop_opponent_total_rebels, false),
                Locale::Number(other->coopOpponentRebelZones, false),
                Locale::Number(other->coopOpponentTotalZones, false),
                Locale::Number(other->coopOpponentRebelContestingZones, false)));
    const MultiplayerController* match = Match();
    // Without a match the delay reads as 0 and carries no mark.
    Put(pingText,
        PingLine(
            match != nullptr ? match->GetOpponentPing() : 0, match != nullptr && match->detectedRegularHighPing()));
    // The right button is polled here, not heard through ButtonEvents. CheckMouseCancel tests
    // IsOpen itself, so a click while the window is closed cancels nothing.
    if (GetEntity().GetScene().GetEngine().GetInput().MouseButtonDown(kSecondaryMouseButton)) CheckMouseCancel();
}

void MultiplayerOverviewWindow::OnLateFrame()
{
    Refresh();
}

void MultiplayerOverviewWindow::CheckMouseCancel()
{
    if (!IsOpen()) return;
    // Takes back both kinds at once, unlike the cancel key, which stops at the first that had
    // something to cancel.
    if (MultiplayerMinimap* map = Minimap()) map->CancelAADeployments();
    if (MinimapDeployment* cards = Deployment()) cards->CancelDeployments();
}

bool MultiplayerOverviewWindow::OnCancelPressed(const Key&)
{
    if (!IsOpen()) return false;
    // One thing per press: with an ability aimed and a card dragged, the first press drops the
    // ability and the second the card. Returning false leaves the key to the handlers that come
    // after, as when the window is closed.
    if (MultiplayerMinimap* map = Minimap(); map != nullptr && map->CancelAADeployments()) return true;
    MinimapDeployment* cards = Deployment();
    return cards != nullptr && cards->CancelDeployments();
}

bool MultiplayerOverviewWindow::OnHotkeyPressed(const Key&)
{
    if (!MultiplayerController::isMultiplayer) return false;
    // When the window is open during a tutorial this is passed over, and the IsOpen test below
    // then returns false, so the key neither closes nor reopens it.
    if (IsOpen() && !Tutorial::IsActive()) {
        CloseWithSound();
        return true;
    }
    const WorldController* w = world();
    // Opening needs all of these at once, and a window still fading counts as busy. The null test
    // on the world must stay left of AreAllHQsPlaced, which is called through it.
    if (!GlobalState::IsActiveAbility().Available() || IsOpen() || IsFading() || Tutorial::IsActive() || w == nullptr
        || !w->AreAllHQsPlaced())
        return false;
    GameView* view = gameView.Get();
    // Asked before WindowCleanUp, so a refused press leaves the other windows as they were.
    // Without a game view both steps are skipped and the window still opens.
    if (view != nullptr && !view->AmOnlyOneOpening(*this)) return false;
    if (view != nullptr) view->WindowCleanUp(this);
    OpenWithSound();
    return true;
}

void MultiplayerOverviewWindow::OnCommand()
{
    // This window closes first, so the command window opens after it and not over it. With no game
    // view or no command window, the button just closes.
    CloseWithSound();
    if (GameView* view = gameView.Get())
        if (Window* command = view->commandWindow.Get()) command->OpenWithSound();
}

void MultiplayerOverviewWindow::ListenTo(ButtonEvents& keys)
{
    // Drops any earlier registration first, so listening again, to the same keys or to others,
    // does not make one press run a handler twice.
    ForgetKeys();
    // Kept so that ForgetKeys knows which object to remove the callbacks from.
    m_keys = keys;
    keys.RegisterKeyDown(ButtonEvent::Get(ButtonEvent::Ident::multiplayer_window),
        ButtonEvents::ButtonCallback::Of(*this, &MultiplayerOverviewWindow::OnHotkeyPressed));
    // Registered after the game view's back handler, so the back key first takes back what is being aimed or
    // dragged here and only then goes on to close windows or open the pause menu.
    keys.RegisterKeyDown(ButtonEvent::Get(ButtonEvent::Ident::back_button),
        ButtonEvents::ButtonCallback::Of(*this, &MultiplayerOverviewWindow::OnCancelPressed));
}

void MultiplayerOverviewWindow::ForgetKeys()
{
    ButtonEvents* old = m_keys.Get();
    // Nothing to take off when the window never listened, already forgot its keys, or the
    // ButtonEvents is gone; a repeated call ends here.
    if (old == nullptr) return;
    // Each callback is rebuilt from the same object and method that ListenTo registered. A handler
    // added there needs its own Remove here, or it would outlive the window.
    old->Remove(ButtonEvents::ButtonCallback::Of(*this, &MultiplayerOverviewWindow::OnHotkeyPressed));
    old->Remove(ButtonEvents::ButtonCallback::Of(*this, &MultiplayerOverviewWindow::OnCancelPressed));
    m_keys = nullptr;
}

void MultiplayerOverviewWindow::Reflect(eng::Fields& f)
{
    // The base's fields come first, then this window's handles, each under its member's name. A
    // handle missing from this list is not reflected, and because the code skips empty handles,
    // its label or part would simply stay unused. The runtime state, prevMoney and m_keys, is left
    // out.
    Window::Reflect(f);
    f.Add("overviewDescription", overviewDescription);
    f.Add("uplinkHeader", uplinkHeader);
    f.Add("uplinkDescription", uplinkDescription);
    f.Add("transferHeader", transferHeader);
    f.Add("transferSubHeader", transferSubHeader);
    f.Add("transferDescription", transferDescription);
    f.Add("otherPlayerNameText", otherPlayerNameText);
    f.Add("money", money);
    f.Add("moneyProgress", moneyProgress);
    f.Add("pingText", pingText);
    f.Add("insurgentVersusBox", insurgentVersusBox);
    f.Add("insurgentVersusText", insurgentVersusText);
    f.Add("partnerSummary", partnerSummary);
    f.Add("minimap", minimap);
    f.Add("deployment", deployment);
    f.Add("bottomBarCoop", bottomBarCoop);
    f.Add("bottomBarVersus", bottomBarVersus);
    f.Add("situationReport", situationReport);
}

} // namespace korvun::game
