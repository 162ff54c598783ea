/*
 * Builds the connection loss window and keeps it in step with the match. Build makes the widgets
 * and ties the window to the match; from then on OnFrame asks the match whether the window should
 * be open, and calls Open or Close only when the answer changes. While it is open, OnFrame also
 * renews the name that Open looked up and the seconds of silence. The leave button and the other
 * player's departure arrive through two connections held by the window.
 */
#include "game/multiplayer/match/ui/ConnectionLossWindow.h"

#include "game/map/multiplayer/MinimapRect.h"
#include "game/matchrecords/lobby/SteamNetworkManager.h"
#include "game/multiplayer/match/play/MultiplayerMatchDriver.h"
#include "game/windows/MenuPopup.h"
#include "game/world/WorldController.h"
#include "game/world/WorldPauseMenu.h"

#include "foundation/data/Locale.h"

#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/core/Transform.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/UiRect.h"

#include <optional>

namespace korvun::ui {

namespace {

using korvun::engine::Locale;

eng::Label& Text(eng::Transform& parent, const char* name, eng::Vector2 anchorMin, eng::Vector2 anchorMax, int size,
    eng::Color colour)
{
    eng::Label& label = AddMinimapRect(parent, name, anchorMin, anchorMax).GetEntity().Add<eng::Label>();
    label.fontSize = size;
    label.color = colour;
    label.alignment = eng::TextAlignment::MiddleCenter;
    // The label on the leave button lies over it; as no raycast target it lets the click through
    // to the button.
    label.raycastTarget = false;
    return label;
}

} // namespace

void ConnectionLossWindow::OnCreated()
{
    Window::OnCreated();
    // Every window option off: the game runs on and the map stays shown and usable.
    SetOptions(false, false, false, false, false, false);
}

void ConnectionLossWindow::Open()
{
    Window::Open();
    const korvun::game::SteamNetworkManager* network = m_match != nullptr ? m_match->network() : nullptr;
    const std::optional<korvun::game::SteamNetworkManager::Player> other
        = network != nullptr ? network->GetOtherPlayer() : std::nullopt;
    // The name is looked up once per opening and then kept for OnFrame. Without a match, a network
    // or a known other player it becomes the word "Player".
    m_opponent = other ? other->playerDisplayName : Locale::Text("Player");
}

void ConnectionLossWindow::Close()
{
    Window::Close();
}

void ConnectionLossWindow::QuitGame()
{
    // Leaving the match comes before both ways out, so it happens whether the hook or the pause
    // menu takes the player on.
    if (m_match != nullptr) m_match->DisconnectMe(false);
    // A hook that is set replaces the usual way entirely: the return keeps LoadMenu from running
    // as well.
    if (leaveForMenus) {
        leaveForMenus();
        return;
    }
    if (korvun::game::WorldController* running = world()) running->PauseMenuGame().LoadMenu(false);
}

void ConnectionLossWindow::OnFrame()
{
    // Build sets m_match only after the component is added, so it can still be null here.
    if (m_match == nullptr) return;
    const bool silent = m_match->connectionWindowOpen();
    // m_shown holds the last answer. Comparing with it keeps Open, with its name lookup, from
    // running again on each frame of the same silence.
    if (silent != m_shown) {
        m_shown = silent;
        if (silent)
            Open();
        else
            Close();
    }
    if (!m_shown) return;
    if (eng::Label* who = playerDisconnectText.Get()) who->SetText(Locale::Text("{0} out of sync", m_opponent));
    if (eng::Label* seconds = waitTime.Get()) {
        const korvun::game::SteamNetworkManager* network = m_match->network();
        seconds->SetText(Locale::Number(network != nullptr ? network->messageLastReceivedTime() : 0.0f, 0, false));
    }
}

// Uses a popup of its own and leaves m_shown alone, so the message does not depend on whether this
// window is open.
void ConnectionLossWindow::TellTheOtherPlayerLeft()
{
    korvun::game::MenuPopup::Show(nullptr, Locale::Text("Player Disconnection"),
        Locale::Text("The other player has disconnected.\nIf this is happening frequently, please get in touch."),
        Locale::Text("Close"));
}

ConnectionLossWindow& ConnectionLossWindow::Build(eng::Transform& parent, korvun::game::MultiplayerMatchDriver& match)
{
    eng::UiRect& root = AddMinimapRect(parent, "ConnectionLossWindow", { 0.0f, 0.0f }, { 1.0f, 1.0f });
    // Made switched off, so that the window is whole when it first runs.
    root.GetEntity().SetActive(false);
    eng::UiRect& panel = AddMinimapRect(root.GetTransform(), "Panel", { 0.0f, 0.0f }, { 1.0f, 1.0f });
    eng::PanelGroup& group = panel.GetEntity().Add<eng::PanelGroup>();
    group.alpha = 0.0f;
    eng::UiRect& box = AddMinimapRect(panel.GetTransform(), "Box", { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 420, 200 });
    box.GetEntity().Add<eng::Image>().color = { 0.15f, 0.17f, 0.23f, 0.97f };
    eng::Transform& inside = box.GetTransform();
    // The anchors are fractions of the box: with its height of 200, 0.72 to 0.95 places the title
    // between 144 and 190 units from the bottom.
    eng::Label& title = Text(inside, "Title", { 0, 0.72f }, { 1, 0.95f }, 22, { 0.85f, 0.62f, 0.22f, 1 });
    title.SetText(Locale::Text("Connection Lost"));
    eng::Label& who = Text(inside, "PlayerDisconnect", { 0, 0.55f }, { 1, 0.72f }, 16, { 0.92f, 0.92f, 0.9f, 1 });
    eng::Label& seconds = Text(inside, "WaitTime", { 0, 0.36f }, { 1, 0.55f }, 26, { 0.92f, 0.92f, 0.9f, 1 });
    eng::UiRect& leave = AddMinimapRect(inside, "Leave", { 0.5f, 0.08f }, { 0.5f, 0.08f }, { 180, 40 });
    // With the pivot on its lower edge the button grows upwards from its anchor: 0.08 of 200 is
    // 16, so it reaches from 16 to 56, below the waiting time that starts at 72.
    leave.SetPivot({ 0.5f, 0.0f });
    leave.GetEntity().Add<eng::Image>().color = { 0.85f, 0.62f, 0.22f, 1 };
    eng::Button& button = leave.GetEntity().Add<eng::Button>();
    Text(leave.GetTransform(), "Label", { 0, 0 }, { 1, 1 }, 16, { 0.07f, 0.08f, 0.1f, 1 })
        .SetText(Locale::Text("Leave Match"));
    ConnectionLossWindow& window = root.GetEntity().Add<ConnectionLossWindow>();
    window.panelGroup = group;
    window.playerDisconnectText = who;
    window.waitTime = seconds;
    // A plain pointer that owns nothing: the match has to outlive the window's use of it.
    window.m_match = &match;
    // Both handlers capture the window by reference and must not run after it is gone; their
    // connections are kept in the window's own members.
    window.m_leaveClick = button.onClick.Connect([&window] { window.QuitGame(); });
    window.m_otherPlayerLeft = match.otherPlayerLeftEvent.Connect([&window] { window.TellTheOtherPlayerLeft(); });
    root.GetEntity().SetActive(true);
    return window;
}

} // namespace korvun::ui
