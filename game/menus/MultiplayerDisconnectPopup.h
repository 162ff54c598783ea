#pragma once

#include "game/app/settings/ButtonEvents.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Button;
class Label;
class PanelGroup;
class Transform;
} // namespace eng

namespace korvun::engine {
class Fader;
}

namespace korvun::game {

class DoRUV3d;
class MenuScreen;
class SteamLobbyManager;
class SteamNetworkManager;

/// The desktop menus' modal panel that tells the player the other player has left, and asks before the player
/// leaves a lobby with someone in it.
class MultiplayerDisconnectPopup : public eng::Script {
    ENG_SCRIPT(MultiplayerDisconnectPopup, 0)

public:
    /// The panel over the menus, hidden; it listens to the transport and the lobby until it is destroyed.
    static MultiplayerDisconnectPopup& Build(
        eng::Transform& canvas, DoRUV3d& root, SteamNetworkManager& network, SteamLobbyManager& lobby);
    MultiplayerDisconnectPopup();
    ~MultiplayerDisconnectPopup() override;

    void OnPlayerDisconnectInLobby();
    void OnPlayerDisconnectInGame();
    /// The lobby service went away: the player is told, and may leave or wait while the game logs in again.
    void OnLobbyServiceLost();
    /// It is back: the word of its loss goes.
    void OnLobbyServiceBack();
    /// The panel shows the lobby service's loss.
    bool showsServiceLost() const { return m_showsServiceLost; }
    /// The quit confirmation; `onReturnToMainMenu` leaves the lobby.
    void OpenQuitLobby(std::function<void()> onReturnToMainMenu);
    void Show();
    void Hide();
    void OnLobbyJoined(uint64_t lobbyId);

    bool isOpen = false;
    eng::Handle<eng::Label> title;
    eng::Handle<eng::Label> description;
    eng::Handle<eng::Button> exitLobbyButton;
    eng::Handle<eng::Label> exitLobbyButtonText;
    eng::Handle<eng::Button> stayAndPlayButton;
    eng::Handle<eng::Label> stayAndPlayText;
    eng::Handle<eng::PanelGroup> canvasGroup;
    SteamNetworkManager* networkManager = nullptr;
    SteamLobbyManager* lobbyManager = nullptr;
    eng::Handle<DoRUV3d> mainMenu;
    /// The screens the leave and contact buttons go by; none where the menus have no such screen.
    eng::Handle<MenuScreen> staffSelectionScreen;
    eng::Handle<MenuScreen> selectedModeScreen;
    eng::Handle<MenuScreen> contactScreen;
    std::unique_ptr<korvun::engine::Fader> fader;
    std::optional<ButtonEvents::ButtonCallback> backButtonCallback;

protected:
    void OnDestroyed() override;

private:
    void OnClickAnyButton();
    void DisconnectLayout();
    void ReturnToRoot();
    void GoToContactUs();
    void RegisterBackButtonCallback(std::function<void()> action);
    void UnregisterBackButtonCallback();
    void Subscribe();
    void Unsubscribe();
    bool OnBackKey(const ButtonEvents::Key& key);

    std::function<void()> m_onExit;
    std::function<void()> m_onStay;
    std::function<void()> m_onBack;
    std::optional<int32_t> m_disconnectListener;
    std::optional<int32_t> m_joinListener;
    std::optional<int32_t> m_serviceLostListener;
    std::optional<int32_t> m_serviceBackListener;
    bool m_showsServiceLost = false;
    std::vector<eng::Connection> m_buttonConnections;
};

} // namespace korvun::game
