#pragma once

#include "game/matchrecords/lobby/LobbyEvent.h"
#include "platform/LobbyWire.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng {
class Button;
class Label;
class TextField;
class Transform;
class UiRect;
} // namespace eng

namespace platform {
class StoreFriends;
}

namespace korvun::game {

class SteamLobbyManager;

/// The store overlay's invite dialog, drawn in the game's own interface: the friends the store knows, each with
/// its presence as the lobby service tells it, the online ones first; choosing one invites it to the current
/// lobby. A name typed in adds the online player of that name to the friends.
class StoreInviteDialog : public eng::Script {
    ENG_SCRIPT(StoreInviteDialog, 0)

public:
    /// The dialog over the whole canvas, closed, listing the store's friends (none: no list is kept).
    static StoreInviteDialog& Build(eng::Transform& canvas, platform::StoreFriends* friends);
    StoreInviteDialog();
    ~StoreInviteDialog() override;

    /// Opens for the lobby manager's current lobby and asks the service who of the friends is online.
    void Open(SteamLobbyManager& lobby);
    void Close();
    bool isOpen() const { return m_lobby != nullptr; }

    /// One friend as the dialog lists it.
    struct FriendRow {
        uint64_t user = 0;
        std::string name;
        /// "Online", "In a lobby", "Offline", or "..." until the service answered.
        std::string presence;
        bool online = false;
    };
    const std::vector<FriendRow>& rows() const { return m_rows; }
    /// The friend of that shown row is invited (an online one only); the answer comes to the status line.
    void InviteRow(size_t row);
    /// Looks the name up at the service; the player found online joins the friends.
    void AddFriendByName(const std::string& name);

    static constexpr size_t kShownFriends = 6;
    eng::Handle<eng::UiRect> window;
    eng::Handle<eng::Label> title;
    eng::Handle<eng::Label> emptyText;
    eng::Handle<eng::Label> status;
    eng::Handle<eng::TextField> nameField;
    eng::Handle<eng::Button> addButton;
    eng::Handle<eng::Button> closeButton;
    std::vector<eng::Handle<eng::Button>> rowButtons;

private:
    void ListFriends();
    void ShowRows();
    void OnPresence(const std::vector<platform::lobbywire::PresenceRow>& rows);
    void OnInviteResult(const platform::lobbywire::InviteResult& result);
    void OnPlayerFound(const std::string& name, uint64_t user);

    SteamLobbyManager* m_lobby = nullptr;
    platform::StoreFriends* m_friends = nullptr; ///< The session's, which outlives the menus' dialog.
    std::vector<FriendRow> m_rows;
    std::vector<LobbySubscription> m_heard;
    std::vector<eng::Connection> m_clicks;
};

} // namespace korvun::game
