#include "game/view/MultiplayerOverviewWindow.h"

#include "game/view/GameView.h"
#include "game/view/Tutorial.h"

#include "game/app/settings/ButtonEvent.h"
#include "game/app/shell/LaunchData.h"
#include "game/world/GlobalState.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"

#include "foundation/data/Locale.h"
#include "foundation/view/ProgressIndicator.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/ui/Label.h"

#include <algorithm>
#include <cmath>

namespace korvun::game {

namespace {

using korvun::engine::Locale;
using Key = ButtonEvents::Key;

void Put(eng::Handle<eng::Label>& label, const std::string& text)
{
    if (eng::Label* l = label.Get()) l->SetText(text);
}

const WorldSimulation* OtherRegion(const WorldController* world)
{
    return world != nullptr && world->simulation != nullptr ? world->simulation->opponentWorld : nullptr;
}

} // namespace

MultiplayerOverviewWindow::ModeTexts MultiplayerOverviewWindow::TextsFor(bool coop)
{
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

std::string MultiplayerOverviewWindow::InsurgentStatus(const WorldSimulation& other)
{
    return Locale::Text("Insurgent Status\n\nActive: {0}\nReady to Deploy: {1}\nTraining: {2}",
        Locale::Number(other.total_rebels(), false), Locale::Number(other.rebels_needed, false), other.rebel_graveyard);
}

std::string MultiplayerOverviewWindow::PingLine(int32_t milliseconds, bool regularlyHigh)
{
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
    ForgetKeys();
    Window::OnDestroyed();
}

bool MultiplayerOverviewWindow::HasPartner() const
{
    const WorldController* w = world();
    return w != nullptr && w->launchdata && w->launch().isMultiplayer() && OtherRegion(w) != nullptr;
}

bool MultiplayerOverviewWindow::IsCoop() const
{
    const WorldController* w = world();
    if (w == nullptr || !w->launchdata || !w->launch().multiplayerMetadata) return true;
    return w->launch().multiplayerMetadata->isCoop();
}

void MultiplayerOverviewWindow::Open()
{
    Window::Open();
    Put(otherPlayerNameText, RegionOf(otherPlayerName));
    if (eng::Entity* box = insurgentVersusBox.Get()) box->SetActive(false);
    ConfigureModeText();
    prevMoney = -1.0f;
    Refresh();
}

void MultiplayerOverviewWindow::Close()
{
    Window::Close();
}

void MultiplayerOverviewWindow::ConfigureModeText()
{
    const ModeTexts texts = TextsFor(IsCoop());
    Put(overviewDescription, texts.overviewDescription);
    Put(uplinkHeader, texts.uplinkHeader);
    Put(uplinkDescription, texts.uplinkDescription);
    Put(transferHeader, texts.transfer);
    Put(transferSubHeader, texts.transfer);
    Put(transferDescription, texts.transferDescription);
}

void MultiplayerOverviewWindow::RefreshMoney()
{
    const WorldController* w = world();
    if (w == nullptr || w->simulation == nullptr) return;
    const float held = w->simulation->dollar_currency;
    const float n = std::isfinite(held) ? std::floor(held) : 0.0f;
    if (n == prevMoney) return;
    Put(money, Locale::Money(static_cast<int32_t>(n)));
    if (korvun::ui::ProgressIndicator* bar = moneyProgress.Get()) bar->SetValue(n, n, 0.0f, 100.0f);
    prevMoney = n;
}

void MultiplayerOverviewWindow::Refresh()
{
    RefreshMoney();
    const WorldSimulation* other = OtherRegion(world());
    if (other != nullptr && !IsCoop()) Put(insurgentVersusText, InsurgentStatus(*other));
    if (other != nullptr)
        Put(partnerSummary,
            Locale::Text("Supporters: {0}\nInsurgents: {1}\nZones held by Insurgents: {2} of {3}\nZones contested: {4}",
                Locale::Percent(other->gov_supporter_perc, 0, false), Locale::Number(other->total_rebels(), false),
                Locale::Number(other->num_zone_rebel_control, false), Locale::Number(other->num_zones, false),
                Locale::Number(other->num_zone_rebels_contesting, false)));
    Put(pingText, PingLine(opponentPing, detectedRegularHighPing));
}

void MultiplayerOverviewWindow::OnLateFrame()
{
    if (IsOpen()) Refresh();
}

bool MultiplayerOverviewWindow::OnHotkeyPressed(const Key&)
{
    if (!HasPartner()) return false;
    if (IsOpen()) {
        if (Tutorial::IsActive()) return false;
        CloseWithSound();
        return true;
    }
    const WorldController* w = world();
    if (!GlobalState::IsActiveAbility().Available() || IsFading() || Tutorial::IsActive() || !w->AreAllHQsPlaced())
        return false;
    GameView* view = gameView.Get();
    if (view != nullptr && !view->AmOnlyOneOpening(*this)) return false;
    if (view != nullptr) view->WindowCleanUp(this);
    OpenWithSound();
    return true;
}

void MultiplayerOverviewWindow::OnCommand()
{
    CloseWithSound();
    if (GameView* view = gameView.Get())
        if (Window* command = view->commandWindow.Get()) command->OpenWithSound();
}

void MultiplayerOverviewWindow::ListenTo(ButtonEvents& keys)
{
    ForgetKeys();
    m_keys = keys;
    keys.RegisterKeyDown(ButtonEvent::Get(ButtonEvent::Ident::multiplayer_window),
        ButtonEvents::ButtonCallback::Of(*this, &MultiplayerOverviewWindow::OnHotkeyPressed));
}

void MultiplayerOverviewWindow::ForgetKeys()
{
    ButtonEvents* old = m_keys.Get();
    if (old == nullptr) return;
    old->Remove(ButtonEvents::ButtonCallback::Of(*this, &MultiplayerOverviewWindow::OnHotkeyPressed));
    m_keys = nullptr;
}

void MultiplayerOverviewWindow::Reflect(eng::Fields& f)
{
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
}

} // namespace korvun::game
