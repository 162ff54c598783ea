#pragma once

#include "game/matchrecords/lobby/DoruvMultiplayerController.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"
#include "game/matchrecords/lobby/LobbyEvent.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korvun::game {

class ChatWindowManager;
class DoRUV3d;
class MenuScreen;
class LobbySession;
class MultiplayerDisconnectPopup;
class MultiplayerMatchLink;
class StoreInviteDialog;

/// The lobby the desktop menus take part in: the player's login at the lobby service (the configured
/// "Lobby.service"), opened when the player enters multiplayer, the lobby-phase controller over it, and the
/// per-frame driving of both. The start at the end of the countdown goes to the menus' loading screen, and the
/// session goes with the game into its match (`MultiplayerMatchLink`); the lobby phase ends there.
class MultiplayerMenuSession : public eng::Script, public DoruvMultiplayerController::Menu {
    ENG_SCRIPT(MultiplayerMenuSession, 0)

public:
    MultiplayerMenuSession();
    ~MultiplayerMenuSession() override;

    /// Logs in once; false, with the cause logged, when the service cannot be reached.
    bool Open();
    bool isOpen() const { return session() != nullptr; }
    /// The lobby's session, also once it has gone with the game into its match.
    LobbySession* session() const;
    /// The link that carries the session into the match; none before the start.
    MultiplayerMatchLink* matchLink() const;
    DoruvMultiplayerController* controller() const { return m_controller.get(); }
    /// The lobby's chat, made with the first lobby phase over the session's transport.
    ChatWindowManager* chat() const { return m_chat.get(); }

    std::shared_ptr<LaunchData>& launcher() override;
    const std::vector<std::string>& leftWords() const override;
    const std::vector<std::string>& rightWords() const override;
    void SaveSettings() override;
    void HideChatWindow() override;
    bool ChatMuted() const override;
    void OnLobbyTimeout() override;
    void GoToLoadingScreen(std::shared_ptr<LaunchData> launch) override;

    eng::Handle<DoRUV3d> root;
    /// "HOST:PORT" of the lobby service; none for the configured one.
    std::optional<std::string> serviceAddress;
    /// The screens the lobby leads to and the popup made over the menus once the lobby is open.
    eng::Handle<MenuScreen> setupScreen;
    eng::Handle<MenuScreen> advisorsScreen;
    eng::Handle<MenuScreen> mapScreen;
    eng::Handle<MultiplayerDisconnectPopup> disconnectPopup;
    /// The store overlay's invite dialog over the menus, for the lobby's set-up screen.
    eng::Handle<StoreInviteDialog> inviteDialog;

protected:
    void OnFrame() override;
    void OnDestroyed() override;

private:
    /// An invitation came: offered as the store's overlay would, to be accepted or declined.
    void OfferInvitation(uint64_t lobby, const std::string& fromName);
    /// The lobby phase is over: the session goes with the started game.
    void HandOverToMatch();
    /// The lobby-phase controller, the campaign, the chat and the disconnect popup over the open session.
    void MakeLobbyPhase();
    /// The lobby's chat over the session's transport and its box over the menus, hidden until a lobby screen
    /// shows it.
    void MakeLobbyChat(DoRUV3d& menus);
    /// Both players left their match together: its lobby comes back to the set-up screen, where this game
    /// announces its return.
    bool TakeBackReturnedLobby();

    /// Shared with the match's link once the game has started: the lobby phase and the screens over it stay until
    /// the menus go, and the session with them.
    std::shared_ptr<LobbySession> m_session;
    std::shared_ptr<LaunchData> m_matchLaunch; ///< The started game, until the session goes with it.
    bool m_handedOver = false;
    eng::Handle<MultiplayerMatchLink> m_matchLink;
    std::unique_ptr<DoruvMultiplayerController> m_controller;
    /// Lives as long as the menus: the box shows its lines whichever lobby phase stands.
    std::unique_ptr<ChatWindowManager> m_chat;
    std::shared_ptr<LaunchData> m_noLaunch;
    std::vector<std::string> m_noWords;
    LobbySubscription m_invitationOffers;
};

} // namespace korvun::game
