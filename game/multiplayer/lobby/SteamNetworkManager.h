#pragma once

#include <optional>
#include <string>

namespace korvun::game {

/// The transport of a two-player match over the game store's lobby, as the in-game screens see it. The lobby's
/// transport implements it; the screens only ask.
class SteamNetworkManager {
public:
    /// The other connected player of the lobby.
    struct Player {
        std::string playerDisplayName;
    };

    virtual ~SteamNetworkManager();
    /// The transport has joined its lobby and can carry messages between the two games.
    virtual bool initialized() const = 0;
    /// The other player, or none while fewer than two players are connected.
    virtual std::optional<Player> GetOtherPlayer() const = 0;
};

} // namespace korvun::game
