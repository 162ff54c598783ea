/*
 * Builds and drives one modal box that serves three messages: the other player's disconnection,
 * the loss of the lobby service, and the question before quitting a lobby. Network and lobby
 * events, or a direct call, choose the message; its layout fills the texts, stores what the two
 * buttons and the back key should do, and then shows the box. The button handlers are connected
 * once and look up the stored action at each press. The actions close the box first and only then
 * move through the menu screens. The back key is registered while a message is up and must be
 * unregistered separately, since hiding the box does not do it.
 */
#include "game/menus/MultiplayerDisconnectPopup.h"

#include "game/matchrecords/lobby/SteamLobbyManager.h"
#include "game/matchrecords/lobby/SteamNetworkManager.h"
#include "game/menus/DoRUV3d.h"
#include "game/menus/MenuScreen.h"
#include "game/menus/MenuWidgets.h"

#include "game/app/settings/ButtonEvent.h"

#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"
#include "foundation/view/Fader.h"

#include "eng/core/Entity.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/UiRect.h"

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;

// Creates the box with empty texts and in a non-interactive state; each message sets the title,
// the description and both captions before it calls Show. The component lives on the popup's own
// full-canvas entity, and the returned reference points to it there.
MultiplayerDisconnectPopup& MultiplayerDisconnectPopup::Build(
    eng::Transform& canvas, DoRUV3d& root, SteamNetworkManager& network, SteamLobbyManager& lobby)
{
    eng::UiRect& rect = AddRect(canvas, "Multiplayer Disconnect Popup", { 0, 0 }, { 1, 1 });
    eng::PanelGroup& group = rect.GetEntity().Add<eng::PanelGroup>();
    // Hidden, the panel over the whole menus lets the pointer through to the screens.
    group.interactable = false;
    group.blocksPointer = false;
    AddPanel(rect.GetTransform(), "Dim", { 0, 0 }, { 1, 1 }, { 0, 0, 0, 0.6f });
    // On a 1280 x 720 canvas these anchors give a box of 512 x 259 units. The button centres then
    // lie at 0.28 * 512 = 143 and 0.72 * 512 = 369, so with a width of 200 they span 43 to 243 and
    // 269 to 469, leaving about 26 units between them. Longer captions have to shrink or the
    // widths and anchors must change together.
    eng::Image& box = AddCard(rect.GetTransform(), "Box", { 0.3f, 0.32f }, { 0.7f, 0.68f }, MenuLook::kPanel);
    eng::Transform& inside = box.GetTransform();
    eng::Label& heading = AddLabel(inside, "Title", "", 30, { 0.05f, 0.72f }, { 0.95f, 0.92f }, MenuLook::kTitle);
    eng::Label& text = AddLabel(inside, "Description", "", 20, { 0.06f, 0.32f }, { 0.94f, 0.7f });
    eng::Button& exit = AddButton(inside, "Exit Lobby", "", { 0.28f, 0.15f }, { 200, 52 }, 22);
    eng::Button& stay = AddButton(inside, "Stay And Play", "", { 0.72f, 0.15f }, { 200, 52 }, 22);

    MultiplayerDisconnectPopup& popup = rect.GetEntity().Add<MultiplayerDisconnectPopup>();
    popup.title = &heading;
    popup.description = &text;
    popup.exitLobbyButton = &exit;
    // The caption labels are kept apart from the buttons because the same two buttons are reworded
    // for each message.
    popup.exitLobbyButtonText = exit.GetEntity().GetInChildren<eng::Label>();
    popup.stayAndPlayButton = &stay;
    popup.stayAndPlayText = stay.GetEntity().GetInChildren<eng::Label>();
    popup.canvasGroup = &group;
    popup.networkManager = &network;
    popup.lobbyManager = &lobby;
    popup.mainMenu = &root;
    popup.fader = std::make_unique<korvun::engine::Fader>(group, 0.0f);
    // The handler reads m_onStay at the moment of the press, so a new message only has to replace
    // the stored action and never reconnects the button. An empty action makes the press do
    // nothing.
    popup.m_buttonConnections.push_back(stay.onClick.Connect([&popup] {
        if (popup.m_onStay) {
            // The copy keeps the running closure alive even if the action leads to another message
            // that assigns m_onStay anew; the exit button and the back key do the same.
            const auto action = popup.m_onStay;
            action();
        }
    }));
    popup.m_buttonConnections.push_back(exit.onClick.Connect([&popup] {
        if (popup.m_onExit) {
            const auto action = popup.m_onExit;
            action();
        }
    }));
    // Subscribing comes last because it reads networkManager and lobbyManager, and because an
    // event may use any of the fields set above.
    popup.Subscribe();
    return popup;
}

MultiplayerDisconnectPopup::MultiplayerDisconnectPopup() = default;
// Defined here, where Fader's header is included, since destroying the unique_ptr to it needs the
// complete type.
MultiplayerDisconnectPopup::~MultiplayerDisconnectPopup() = default;

void MultiplayerDisconnectPopup::Subscribe()
{
    // Dropping earlier listeners first makes a repeated call harmless: otherwise the stored ids
    // would be overwritten and the old handlers could no longer be removed.
    Unsubscribe();
    if (networkManager)
        m_disconnectListener = networkManager->onDisconnect.Add([this] { OnPlayerDisconnectInLobby(); });
    if (lobbyManager) {
        m_joinListener = lobbyManager->onLobbyJoined.Add([this](uint64_t lobby) { OnLobbyJoined(lobby); });
        m_serviceLostListener = lobbyManager->onServiceLost.Add([this](const std::string&) { OnLobbyServiceLost(); });
        m_serviceBackListener = lobbyManager->onServiceBack.Add([this] { OnLobbyServiceBack(); });
    }
}

// Takes back the handlers that capture this. Each id is removed only if it was given out and its
// manager is still set, and all ids are then cleared, so a second call finds nothing to remove.
void MultiplayerDisconnectPopup::Unsubscribe()
{
    if (m_disconnectListener && networkManager) networkManager->onDisconnect.Remove(*m_disconnectListener);
    if (m_joinListener && lobbyManager) lobbyManager->onLobbyJoined.Remove(*m_joinListener);
    if (m_serviceLostListener && lobbyManager) lobbyManager->onServiceLost.Remove(*m_serviceLostListener);
    if (m_serviceBackListener && lobbyManager) lobbyManager->onServiceBack.Remove(*m_serviceBackListener);
    m_disconnectListener.reset();
    m_joinListener.reset();
    m_serviceLostListener.reset();
    m_serviceBackListener.reset();
}

// Both the event handlers and the back key callback refer to this component, so they are withdrawn
// before it goes away.
void MultiplayerDisconnectPopup::OnDestroyed()
{
    Unsubscribe();
    UnregisterBackButtonCallback();
}

// The common first step of every button and back key action. It leaves the stored actions in
// place; the next message overwrites them.
void MultiplayerDisconnectPopup::OnClickAnyButton()
{
    UnregisterBackButtonCallback();
    Hide();
    korvun::engine::SoundController::Click();
}

void MultiplayerDisconnectPopup::Show()
{
    if (canvasGroup) {
        canvasGroup->interactable = true;
        canvasGroup->blocksPointer = true;
    }
    if (fader) fader->FadeIn();
    isOpen = true;
}

// Also lowers the service-lost flag, whichever message was up. The back key registration is left
// alone, so a caller that wants it gone must call UnregisterBackButtonCallback itself.
void MultiplayerDisconnectPopup::Hide()
{
    m_showsServiceLost = false;
    if (canvasGroup) {
        canvasGroup->interactable = false;
        canvasGroup->blocksPointer = false;
    }
    if (fader) fader->FadeOut();
    isOpen = false;
}

void MultiplayerDisconnectPopup::OnLobbyJoined(uint64_t)
{
    // Entering a lobby hides the message; the back key stays registered and is then refused.
    Hide();
}

// Sets only the captions that differ between lobby and game; DisconnectLayout supplies the rest
// and opens the box.
void MultiplayerDisconnectPopup::OnPlayerDisconnectInLobby()
{
    if (exitLobbyButtonText) exitLobbyButtonText->SetText(Locale::Text("Quit"));
    if (stayAndPlayText) stayAndPlayText->SetText(Locale::Text("Report an Issue"));
    DisconnectLayout();
}

// Differs from the lobby case only in the exit caption, while the button's action stays the same.
// Subscribe does not bind it to an event, so it has to be called directly.
void MultiplayerDisconnectPopup::OnPlayerDisconnectInGame()
{
    if (exitLobbyButtonText) exitLobbyButtonText->SetText(Locale::Text("Close"));
    if (stayAndPlayText) stayAndPlayText->SetText(Locale::Text("Report an Issue"));
    DisconnectLayout();
}

void MultiplayerDisconnectPopup::OnLobbyServiceLost()
{
    if (exitLobbyButtonText) exitLobbyButtonText->SetText(Locale::Text("Quit"));
    if (stayAndPlayText) stayAndPlayText->SetText(Locale::Text("Wait"));
    if (stayAndPlayButton) stayAndPlayButton->GetEntity().SetActive(true);
    if (title) title->SetText(Locale::Text("Lobby Service Lost"));
    if (description)
        description->SetText(Locale::Text(
            "The lobby service cannot be reached.\nThe game logs in again and reopens its lobby once it is back."));
    // Waiting just closes the message and leaves the player on the current screen; the back key
    // below does the same, and only the exit button navigates.
    m_onStay = [this] { OnClickAnyButton(); };
    m_onExit = [this] {
        OnClickAnyButton();
        ReturnToRoot();
    };
    RegisterBackButtonCallback([this] { OnClickAnyButton(); });
    Show();
    // Hide lowers this flag, so it is raised only once the message is up, and OnLobbyServiceBack
    // uses it to decide whether to close the box.
    m_showsServiceLost = true;
}

void MultiplayerDisconnectPopup::OnLobbyServiceBack()
{
    // If the player has already chosen to wait, Hide has lowered the flag and the service's return
    // changes nothing.
    if (!m_showsServiceLost) return;
    UnregisterBackButtonCallback();
    Hide();
}

// Expects the caller to have set both captions. Here the stay button leads to the contact screen,
// and the back key acts like the exit button, unlike in the other two messages, where it only
// closes the box.
void MultiplayerDisconnectPopup::DisconnectLayout()
{
    if (DoRUV3d* menus = mainMenu.Get()) menus->ShowChatWindow(false);
    if (stayAndPlayButton) stayAndPlayButton->GetEntity().SetActive(true);
    if (title) title->SetText(Locale::Text("Player Disconnection"));
    if (description)
        description->SetText(
            Locale::Text("The other player has disconnected.\nIf this is happening frequently, please get in touch."));
    m_onStay = [this] {
        OnClickAnyButton();
        GoToContactUs();
    };
    m_onExit = [this] {
        OnClickAnyButton();
        ReturnToRoot();
    };
    RegisterBackButtonCallback([this] {
        OnClickAnyButton();
        ReturnToRoot();
    });
    Show();
}

// Asks only when more than one player is connected: with 2 the question opens and the given
// function waits for the exit button, while with 1, 0 or no lobby manager it runs at once.
void MultiplayerDisconnectPopup::OpenQuitLobby(std::function<void()> onReturnToMainMenu)
{
    if (lobbyManager && lobbyManager->connectedPlayers().size() > 1) {
        if (stayAndPlayText) stayAndPlayText->SetText(Locale::Text("Stay and Play"));
        if (stayAndPlayButton) stayAndPlayButton->GetEntity().SetActive(true);
        if (title) title->SetText(Locale::Text("Are you sure you want to quit?"));
        if (description) description->SetText(Locale::Text("It might make the other player sad."));
        if (exitLobbyButtonText) exitLobbyButtonText->SetText(Locale::Text("Quit to Menu"));
        m_onStay = [this] { OnClickAnyButton(); };
        // The function is moved into the stored action, which leaves the parameter unusable, so
        // this branch must return before the direct call at the end of the method. It may be empty
        // and is therefore tested before the call.
        m_onExit = [this, leave = std::move(onReturnToMainMenu)] {
            OnClickAnyButton();
            if (leave) leave();
        };
        RegisterBackButtonCallback([this] { OnClickAnyButton(); });
        Show();
        return;
    }
    // Even without a question this plays the click, closes a message that may still be up and
    // releases the back key before leaving.
    OnClickAnyButton();
    if (onReturnToMainMenu) onReturnToMainMenu();
}

// Goes back a single step unless the staff selection screen is open. In that case it opens the
// home screen and then unravels the stack with home as the argument; if there is no home screen,
// it stays where it is.
void MultiplayerDisconnectPopup::ReturnToRoot()
{
    DoRUV3d* root = mainMenu.Get();
    if (!root) return;
    MenuScreen* staff = staffSelectionScreen.Get();
    if (!staff || !staff->isOpen) {
        root->GoBackward();
        return;
    }
    if (MenuScreen* home = root->homeScreen.Get()) {
        root->GoForward(*home);
        root->UnravelStack(home);
    }
}

void MultiplayerDisconnectPopup::GoToContactUs()
{
    DoRUV3d* root = mainMenu.Get();
    if (!root) return;
    MenuScreen* staff = staffSelectionScreen.Get();
    // From an open staff selection the way back leads to the selected mode's screen; if either is
    // absent, or staff selection is closed, one step back is taken instead.
    if (staff && staff->isOpen && selectedModeScreen) {
        root->GoBackTo(*selectedModeScreen);
    } else {
        root->GoBackward();
    }
    // The contact screen is opened after the backward move, and skipped if it is already open so
    // that it is not entered twice.
    if (MenuScreen* contact = contactScreen.Get(); contact && !contact->isOpen) root->GoForward(*contact);
}

void MultiplayerDisconnectPopup::RegisterBackButtonCallback(std::function<void()> action)
{
    // Only one callback is remembered, so the old one is removed before its handle is replaced.
    // The registered method is always OnBackKey; what changes from message to message is m_onBack.
    // Without a menu root or its keys the action is stored but no key is registered.
    UnregisterBackButtonCallback();
    m_onBack = std::move(action);
    DoRUV3d* root = mainMenu.Get();
    ButtonEvents* keys = root ? root->keys.Get() : nullptr;
    if (!keys) return;
    backButtonCallback = ButtonEvents::ButtonCallback::Of(*this, &MultiplayerDisconnectPopup::OnBackKey);
    keys->RegisterKeyDown(ButtonEvent::Get(ButtonEvent::Ident::back_button), *backButtonCallback);
}

void MultiplayerDisconnectPopup::UnregisterBackButtonCallback()
{
    if (!backButtonCallback) return;
    DoRUV3d* root = mainMenu.Get();
    if (ButtonEvents* keys = root ? root->keys.Get() : nullptr) keys->Remove(*backButtonCallback);
    // Cleared even when the keys can no longer be reached, so a later call returns early and the
    // next registration starts afresh. m_onBack keeps its last action.
    backButtonCallback.reset();
}

// Returns false for a key that arrives while the box is closed, which can happen after a lobby was
// joined, and true whenever the box is open, even with no action stored.
bool MultiplayerDisconnectPopup::OnBackKey(const ButtonEvents::Key&)
{
    if (!isOpen) {
        Log::Error("Disconnect popup is still listening to back button callback despite being closed. Ignoring "
                   "callback.");
        return false;
    }
    if (m_onBack) {
        const auto action = m_onBack;
        action();
    }
    return true;
}

} // namespace korvun::game
