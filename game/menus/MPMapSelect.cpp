/*
 * Runs the lobby screen where two players each pick a governor and a region, declare themselves
 * ready and wait out the countdown to the start. A click is never applied to the panels directly:
 * it becomes a request to the lobby phase, and the phase's change events lead back to handlers
 * that repaint from both players' details. Those subscriptions last from one opening of the screen
 * to its hiding or destruction. A panel's number is its position in its list, and the same number
 * is compared with the governor or map index held in the phase. The countdown is restarted or
 * stopped by phase events and then advanced frame by frame while it runs.
 */
#include "game/menus/MPMapSelect.h"

#include "game/menus/DoRUV3d.h"
#include "game/menus/LobbyTopPanel.h"
#include "game/menus/MenuWidgets.h"
#include "game/menus/MultiplayerDisconnectPopup.h"
#include "game/menus/MultiplayerMenuGamesInProgress.h"
#include "game/menus/MultiplayerPin.h"
#include "game/menus/MultiplayerSelectPanel.h"

#include "game/app/settings/ButtonEvent.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Partner.h"
#include "game/matchrecords/lobby/DoruvMultiplayerController.h"
#include "game/matchrecords/lobby/SteamLobbyManager.h"

#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"

#include "eng/core/Entity.h"
#include "eng/core/Time.h"
#include "eng/ui/Button.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::SoundController;
using Target = KorvunPacket::Target;

MPMapSelect& MPMapSelect::Build(eng::Transform& canvas)
{
    eng::UiRect& rect = AddScreenFrame(canvas, "MP Map Select", "", true);
    eng::Transform& root = rect.GetTransform();
    MPMapSelect& screen = rect.GetEntity().Add<MPMapSelect>();
    screen.rectTransform = &rect;
    screen.gamesInProgressBar = &MultiplayerMenuGamesInProgress::Build(root);
    eng::UiRect& top = AddRect(root, "Top Panel", { 0.02f, 0.815f }, { 0.98f, 0.895f });
    screen.topPanel = &LobbyTopPanel::Build(top.GetTransform(), screen);
    screen.instructionText = &AddLabel(root, "Instruction", "", 20, { 0.04f, 0.765f }, { 0.96f, 0.81f });
    AddLabel(root, "Governors", Locale::Text("Governor"), 22, { 0.04f, 0.72f }, { 0.3f, 0.765f }, MenuLook::kTitle);
    screen.governorSelectPanelParent = &AddRect(root, "Governor Panels", { 0.04f, 0.5f }, { 0.96f, 0.72f });
    AddLabel(root, "Regions", Locale::Text("Region"), 22, { 0.04f, 0.44f }, { 0.3f, 0.49f }, MenuLook::kTitle);
    screen.mapSelectPanelParent = &AddRect(root, "Map Panels", { 0.2f, 0.15f }, { 0.8f, 0.44f });
    // Ready and Unready share one spot on the screen, so only one may be active at a time;
    // UpdateReadinessVisualState swaps them by the local player's state.
    screen.readyButton = &AddButton(root, "Ready", Locale::Text("Ready"), { 0.86f, 0.07f }, { 220, 56 });
    screen.unreadyButton = &AddButton(root, "Unready", Locale::Text("Not Ready"), { 0.86f, 0.07f }, { 220, 56 });
    screen.unreadyButton->GetEntity().SetActive(false);
    eng::UiRect& pins = AddRect(root, "Ready Pins", { 0.62f, 0.03f }, { 0.72f, 0.11f });
    // Pin 0 shows the local player's readiness and pin 1 the other player's. Both are built
    // without a controller, which OnWillBecomeVisible hands them at each opening.
    screen.readyPins[0] = &MultiplayerPin::Build(pins.GetTransform(), nullptr);
    screen.readyPins[0]->GetEntity().Get<eng::UiRect>()->SetAnchors({ 0.25f, 0.5f }, { 0.25f, 0.5f });
    screen.readyPins[1] = &MultiplayerPin::Build(pins.GetTransform(), nullptr);
    screen.readyPins[1]->GetEntity().Get<eng::UiRect>()->SetAnchors({ 0.75f, 0.5f }, { 0.75f, 0.5f });
    eng::Button& quit = AddButton(root, "Quit", Locale::Text("Quit"), { 0.14f, 0.07f }, { 220, 56 });
    screen.countdownRoot = &AddRect(root, "Countdown", { 0.3f, 0.02f }, { 0.6f, 0.12f });
    screen.countdownText = &AddLabel(
        screen.countdownRoot->GetTransform(), "Countdown Text", "", 30, { 0, 0 }, { 1, 1 }, MenuLook::kTitle);
    // The connections are kept in the screen because their callbacks refer to it. The quit button
    // has no field of its own, so its connection is the only thing the screen keeps of it.
    screen.m_connections.push_back(screen.readyButton->onClick.Connect([&screen] { screen.OnReadyPressed(); }));
    screen.m_connections.push_back(screen.unreadyButton->onClick.Connect([&screen] { screen.OnUnreadyPressed(); }));
    screen.m_connections.push_back(quit.onClick.Connect([&screen] { screen.ReturnToMainMenu(); }));
    // The countdown is hidden until both are ready.
    screen.countdownRoot->GetEntity().SetActive(false);
    rect.GetEntity().SetActive(false);
    return screen;
}

// The mode as the launch data tells it; with no launch data or no multiplayer metadata it counts
// as co-op, so the stricter rule against equal picks applies.
bool MPMapSelect::IsCoopLaunch() const
{
    const LaunchData* launch = Launch();
    return !launch || !launch->multiplayerMetadata || launch->multiplayerMetadata->isCoop();
}

// The mode as the lobby manager tells it, used for painting the selections; without a manager it
// too counts as co-op.
bool MPMapSelect::IsCoopLobby() const
{
    SteamLobbyManager* manager = lobby();
    return !manager || manager->IsCoopLobby();
}

// Panels are built first, then given their data, then the phase is subscribed to, and only after
// that is everything painted, since the paint handlers walk the panel lists and the cached launch
// data filled here.
void MPMapSelect::OnWillBecomeVisible(MenuScreen* previous, bool forward)
{
    PacketReceivingMenuScreen::OnWillBecomeVisible(previous, forward);
    DoruvMultiplayerController* phase = multiplayer();
    const auto governors = DoruvMultiplayerController::OfferedGovernors();
    // The governor panels are built at the first opening and reused later, when only their content
    // is set again. Each takes an equal share of the width less a small gap: with four governors
    // the share is 0.25, and panel 1 spans 0.255 to 0.495.
    if (governorSelectPanels.empty() && governorSelectPanelParent) {
        const float width = 1.0f / static_cast<float>(governors.size());
        for (size_t i = 0; i < governors.size(); ++i) {
            MultiplayerSelectPanel& panel
                = MultiplayerSelectPanel::Build(governorSelectPanelParent->GetTransform(), phase, false);
            auto* panelRect = panel.GetEntity().Get<eng::UiRect>();
            panelRect->SetAnchors(
                { width * static_cast<float>(i) + 0.005f, 0 }, { width * static_cast<float>(i + 1) - 0.005f, 1 });
            panel.onClickCallback = [this](int32_t number) { OnGovernorSelectedLocally(number); };
            governorSelectPanels.emplace_back(&panel);
        }
    }
    for (size_t i = 0; i < governorSelectPanels.size() && i < governors.size(); ++i)
        governorSelectPanels[i]->ConfigureWithGovernor(*governors[i], static_cast<int32_t>(i));
    // Dropping earlier subscriptions before adding new ones keeps a second opening from running
    // each handler twice per event.
    RemoveHandlers();
    // Kept for as long as the screen shows these maps, because RefreshMapPanels reads the entries
    // again whenever a selection changes. Without a phase the list is empty and no map panel is
    // set up.
    cachedLaunchData = phase ? phase->CreateLaunchData() : std::vector<std::shared_ptr<LaunchData>> {};
    const Partner* localGovernor
        = phase ? DoruvMultiplayerController::GovernorAt(phase->localPlayerDetails.governorIndex) : nullptr;
    for (size_t i = 0; i < cachedLaunchData.size(); ++i) {
        // A panel is built only for a position that has none yet; the others are reused. With two
        // maps the share is 0.5, so panel 1 spans 0.51 to 0.99.
        if (i >= mapSelectPanels.size()) {
            MultiplayerSelectPanel& panel
                = MultiplayerSelectPanel::Build(mapSelectPanelParent->GetTransform(), phase, true);
            const float width = 1.0f / static_cast<float>(cachedLaunchData.size());
            panel.GetEntity().Get<eng::UiRect>()->SetAnchors(
                { width * static_cast<float>(i) + 0.01f, 0 }, { width * static_cast<float>(i + 1) - 0.01f, 1 });
            panel.onClickCallback = [this](int32_t number) { OnMapSelectedLocally(number); };
            mapSelectPanels.emplace_back(&panel);
        }
        mapSelectPanels[i]->ConfigureWithLaunchData(
            *cachedLaunchData[i], static_cast<int32_t>(i), false, localGovernor);
        if (!mapSelectPanels[i]->GetEntity().ActiveSelf()) mapSelectPanels[i]->GetEntity().SetActive(true);
    }
    // This must come before UpdateReadinessVisualState below, which may show the pins.
    for (auto& pin : readyPins)
        if (pin) pin->multiplayerController = phase;
    if (phase) {
        m_phaseListeners.push_back(phase->onGovernorSelectionChange.Listen([this] { OnGovernorSelectionChanged(); }));
        m_phaseListeners.push_back(phase->onMapSelectionChange.Listen([this] { OnMapSelectionChanged(); }));
        m_phaseListeners.push_back(phase->onReadyStateChange.Listen([this] { UpdateReadinessVisualState(); }));
        m_phaseListeners.push_back(phase->onCountdownStateChange.Listen([this] { OnCountdownStateChange(); }));
    }
    // The events tell only of changes from now on, so the handlers are run once by hand to paint
    // what was already chosen or declared before the screen opened.
    OnGovernorSelectionChanged();
    OnMapSelectionChanged();
    UpdateReadinessVisualState();
    OnCountdownStateChange();
    UpdateCountdown();
    if (instructionText)
        instructionText->SetText(IsCoopLaunch()
                ? Locale::Text("Select your Governor, Advisors and Region. You cannot "
                               "choose the same Governor and/or Region as the other player.")
                : Locale::Text("Select your Governor, Advisors and Region."));
    if (gamesInProgressBar) gamesInProgressBar->UpdateTitleMapSelect(IsCoopLaunch());
    if (topPanel) topPanel->Init(IsCoopLaunch());
    RefreshUI();
    DoRUV3d* root = mainMenu.Get();
    // The flag keeps the back key registered once, even if the screen is made visible again
    // without having been hidden.
    if (ButtonEvents* keys = root ? root->keys.Get() : nullptr; keys && !m_backRegistered) {
        keys->RegisterKeyDown(ButtonEvent::Get(ButtonEvent::Ident::back_button),
            ButtonEvents::ButtonCallback::Of(*this, &MPMapSelect::OnBackButtonPressed));
        m_backRegistered = true;
    }
}

void MPMapSelect::RemoveHandlers()
{
    // The lobby phase may have gone first: the subscriptions leave only what still stands.
    m_phaseListeners.clear();
}

// Repaints the marks of both players on the governor panels. The map panels follow, since their
// income modifier depends on the local player's governor.
void MPMapSelect::OnGovernorSelectionChanged()
{
    const DoruvMultiplayerController* phase = multiplayer();
    const bool coop = IsCoopLobby();
    for (size_t i = 0; i < governorSelectPanels.size(); ++i) {
        const auto index = static_cast<int32_t>(i);
        governorSelectPanels[i]->SetSelected(phase && phase->localPlayerDetails.governorIndex == index,
            phase && phase->opponentPlayerDetails.governorIndex == index, coop);
    }
    RefreshMapPanels();
}

void MPMapSelect::OnMapSelectionChanged()
{
    const DoruvMultiplayerController* phase = multiplayer();
    const bool coop = IsCoopLobby();
    for (size_t i = 0; i < mapSelectPanels.size(); ++i) {
        const auto index = static_cast<int32_t>(i);
        mapSelectPanels[i]->SetSelected(phase && phase->localPlayerDetails.mapIndex == index,
            phase && phase->opponentPlayerDetails.mapIndex == index, coop);
    }
    RefreshMapPanels();
}

// Updates the income modifier on each map panel for the local governor, which is null without a
// phase. The loop stops at the shorter list, because reused panels can outnumber the maps now
// cached.
void MPMapSelect::RefreshMapPanels()
{
    const DoruvMultiplayerController* phase = multiplayer();
    const Partner* governor
        = phase ? DoruvMultiplayerController::GovernorAt(phase->localPlayerDetails.governorIndex) : nullptr;
    for (size_t i = 0; i < mapSelectPanels.size() && i < cachedLaunchData.size(); ++i)
        mapSelectPanels[i]->UpdateIncomeModifier(cachedLaunchData[i].get(), governor);
}

// Handles a click on either kind of panel. The player's own current pick is refused in both modes,
// the other player's only in co-op. If the player holds 2 and the other 0, a click on 0 gives the
// refusal sound in co-op but sends a request in a competitive game; a click on 2 is refused in
// either.
void MPMapSelect::Pick(int32_t panelNumber, bool governor)
{
    DoruvMultiplayerController* phase = multiplayer();
    if (!phase) return;
    const int32_t own = governor ? phase->localPlayerDetails.governorIndex : phase->localPlayerDetails.mapIndex;
    const int32_t other = governor ? phase->opponentPlayerDetails.governorIndex : phase->opponentPlayerDetails.mapIndex;
    if (panelNumber == own || (IsCoopLaunch() && panelNumber == other)) {
        SoundController::Play("audio/Solder_cant_move-v2", SoundController::Group::sfx, 1.0f);
        return;
    }
    // Readiness is withdrawn before the request goes out, so it never stands for a choice the
    // player has since changed. A refused click returns earlier and leaves readiness as it was.
    phase->UnreadyUp();
    SoundController::Click();
    if (governor)
        phase->RequestGovernor(panelNumber);
    else
        phase->RequestMap(panelNumber);
}

void MPMapSelect::OnGovernorSelectedLocally(int32_t panelNumber)
{
    Pick(panelNumber, true);
}

void MPMapSelect::OnMapSelectedLocally(int32_t panelNumber)
{
    Pick(panelNumber, false);
}

// Changes no button or pin itself; the phase's ready event brings UpdateReadinessVisualState,
// which does.
void MPMapSelect::OnReadyPressed()
{
    if (DoruvMultiplayerController* phase = multiplayer()) phase->ReadyUp();
}

void MPMapSelect::OnUnreadyPressed()
{
    if (DoruvMultiplayerController* phase = multiplayer()) phase->UnreadyUp();
}

// Without a phase both players count as not ready: the Ready button shows and both pins are
// hidden.
void MPMapSelect::UpdateReadinessVisualState()
{
    const DoruvMultiplayerController* phase = multiplayer();
    const bool localReady = phase && phase->localPlayerDetails.isReady;
    const bool otherReady = phase && phase->opponentPlayerDetails.isReady;
    if (unreadyButton) unreadyButton->GetEntity().SetActive(localReady);
    if (readyButton) readyButton->GetEntity().SetActive(!localReady);
    if (readyPins[0]) {
        if (localReady)
            readyPins[0]->Show(true);
        else
            readyPins[0]->Hide();
    }
    if (readyPins[1]) {
        if (otherReady)
            readyPins[1]->Show(false);
        else
            readyPins[1]->Hide();
    }
}

// Tells the countdown whether both players are ready, and when. The update follows at once because
// OnFrame skips a countdown that is not running, so a stop would otherwise leave the old number on
// the screen.
void MPMapSelect::OnCountdownStateChange()
{
    const DoruvMultiplayerController* phase = multiplayer();
    countdown.OnCountdownStateChange(
        phase && phase->BothReady(), static_cast<float>(eng::Time::realtimeSinceStartup()));
    UpdateCountdown();
}

// Asks the countdown for its present step and carries it out: visibility, beep, start and text.
// The time comes from the same real-time clock that OnCountdownStateChange passes in, so the two
// can be compared.
void MPMapSelect::UpdateCountdown()
{
    DoruvMultiplayerController* phase = multiplayer();
    const GameStartCountdown::Step step = countdown.UpdateCountdown(
        static_cast<float>(eng::Time::realtimeSinceStartup()), phase && phase->IsLocalHost());
    if (countdownRoot && countdownRoot->GetEntity().ActiveSelf() != step.shown)
        countdownRoot->GetEntity().SetActive(step.shown);
    // A hidden step ends here, so a beep or a start takes effect only in a step that is also
    // shown.
    if (!step.shown) return;
    if (step.beep) {
        ++beeps;
        SoundController::Play("audio/countdown_beep", SoundController::Group::ui, 1.0f);
    }
    if (step.start && phase) phase->SendStartGame();
    if (countdownText) countdownText->SetText(step.text);
}

void MPMapSelect::OnFrame()
{
    PacketReceivingMenuScreen::OnFrame();
    if (isOpen && countdown.running()) UpdateCountdown();
}

// Leaves the lobby, asking first when there is a popup to ask with. The steps are held in a
// callback that looks up the menus, lobby and root only when it runs, as any of them may be gone
// by the time the player answers.
void MPMapSelect::ReturnToMainMenu()
{
    auto leave = [this] {
        if (DoRUV3d* menus = mainMenu.Get()) menus->ShowChatWindow(false);
        if (SteamLobbyManager* manager = lobby()) manager->CloseLobby();
        if (DoRUV* root = doRUV.Get()) root->GoBackward();
    };
    if (MultiplayerDisconnectPopup* popup = disconnectPopup.Get())
        popup->OpenQuitLobby(leave);
    else
        leave();
}

// Returns false only when the screen is not open. With the quit popup already up, the key is still
// reported as handled but does not open it again.
bool MPMapSelect::OnBackButtonPressed(const ButtonEvents::Key&)
{
    if (!isOpen) {
        Log::Error("Multiplayer map select is not open but is still trying to process back button events. Ignoring "
                   "event.");
        return false;
    }
    const MultiplayerDisconnectPopup* popup = disconnectPopup.Get();
    if (!popup || !popup->isOpen) ReturnToMainMenu();
    return true;
}

// Nothing to do here: the phase's change handlers keep the panels, buttons and pins current.
void MPMapSelect::RefreshUI() { }

void MPMapSelect::OnWillBecomeHidden(MenuScreen* next, bool forward)
{
    PacketReceivingMenuScreen::OnWillBecomeHidden(next, forward);
    if (topPanel) topPanel->StopListening();
    DoRUV3d* root = mainMenu.Get();
    // The callback is made from the same object and method as at registration, which is how the
    // entry to remove is identified.
    if (ButtonEvents* keys = root ? root->keys.Get() : nullptr; keys && m_backRegistered)
        keys->Remove(ButtonEvents::ButtonCallback::Of(*this, &MPMapSelect::OnBackButtonPressed));
    // Cleared even when the menus or their keys are gone, so the next opening registers the key
    // again.
    m_backRegistered = false;
    RemoveHandlers();
}

void MPMapSelect::OnDestroyed()
{
    // The subscriptions' callbacks hold a pointer to this screen, so they must go before it does,
    // even if it is destroyed without being hidden first.
    RemoveHandlers();
    PacketReceivingMenuScreen::OnDestroyed();
}

} // namespace korvun::game
