#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace korvun::sim {

/// Meeting another game in a lobby of the lobby service.
struct LobbyOptions {
    std::string host; ///< "coop" or "versus": host a public lobby of that mode; empty to join.
    std::string join; ///< "any" for the first lobby with a free place, or a lobby's id.
    std::string service; ///< "HOST:PORT"; empty for the configured one ("Lobby.service").
    std::string name; ///< The name the player types; empty keeps the stored one.
    int64_t waitSeconds = 30; ///< How long to wait for the other player (or for a lobby to join).
    int64_t staySeconds = 0; ///< How long to stay once met, watching for the other player leaving.
    std::string data_dir;
    /// Go through the lobby's set-up to the start of this side's game, with these picks.
    bool start = false;
    std::optional<int32_t> animal;
    std::optional<int32_t> difficulty;
    std::optional<int32_t> pickMap;
    std::optional<int32_t> pickGovernor;
    std::optional<std::string> operationWord;
};

/// Logs in with the player's identity from the settings, hosts or joins, exchanges a greeting with the other
/// player through the transport, stays as asked and leaves; prints a JSON summary on the last line of standard
/// output. Exit code 0 when the two met, 1 when they did not (the summary says why), 2 for a bad address.
int RunLobby(const LobbyOptions& options);

} // namespace korvun::sim
