#pragma once

#include "game/view/Window.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"

#include <functional>
#include <string>

namespace eng {
class Label;
class Transform;
} // namespace eng

namespace korvun::game {
class MultiplayerMatchDriver;
}

namespace korvun::ui {

/// Tells the player that the other game has stopped answering: who, and for how many seconds, with a button to
/// leave the match. It follows the match: open while the match finds the other game silent or hears that it is
/// losing its connection, closed once messages come again. It neither pauses the game nor hides the map. When the
/// other player leaves the match it says so ("Player Disconnection").
class ConnectionLossWindow final : public korvun::game::Window {
    ENG_SCRIPT(ConnectionLossWindow, 0)

public:
    void Open() override;
    void Close() override;
    /// The leave button: the match closes its lobby and the game goes back to the menus.
    void QuitGame();

    /// The other player's name as the window names them.
    const std::string& opponent() const { return m_opponent; }
    /// The window under the game screen's object, following that match.
    static ConnectionLossWindow& Build(eng::Transform& parent, korvun::game::MultiplayerMatchDriver& match);

    eng::Handle<eng::Label> waitTime;
    eng::Handle<eng::Label> playerDisconnectText;
    /// Where the leave button sends the player; the game's own road to the menus unless told otherwise.
    std::function<void()> leaveForMenus;

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    /// The other player has left: the player is told, once, over whatever the screen shows.
    void TellTheOtherPlayerLeft();

    korvun::game::MultiplayerMatchDriver* m_match = nullptr;
    std::string m_opponent;
    bool m_shown = false;
    eng::Connection m_leaveClick;
    eng::Connection m_otherPlayerLeft;
};

} // namespace korvun::ui
