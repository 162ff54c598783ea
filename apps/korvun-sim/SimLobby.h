#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Engine;
}

namespace korvun::game {
class IKorvunPacketReceiver;
class LobbySession;
class SteamNetworkManager;
} // namespace korvun::game

namespace korvun::sim {

/// Meeting another game in a lobby of the lobby service.
struct LobbyOptions {
    std::string host; ///< "coop" or "versus": host a public lobby of that mode; empty to join.
    std::string join; ///< "any" for the first lobby with a free place, "invited" for the first invitation, or an id.
    /// With host: host a friends-only lobby and invite the online player of that name, who joins the friends.
    std::string invite;
    std::string service; ///< "HOST:PORT"; empty for the configured one ("Lobby.service").
    std::string name; ///< The name the player types; empty keeps the stored one.
    int64_t waitSeconds = 30; ///< How long to wait for the other player (or for a lobby to join).
    int64_t staySeconds = 0; ///< How long to stay once met, watching for the other player leaving.
    int32_t dropPercent = 0; ///< A faulty link for tests: arriving datagrams lost, in percent.
    int32_t delayMs = 0; ///< A faulty link for tests: how long each arriving packet is held.
    int32_t damagePercent = 0; ///< A damaging link for tests: arriving datagrams over 64 bytes changed, in percent,
    int32_t damageMs = 0; ///< for this many milliseconds from the first of them.
    std::string data_dir;
    /// Go through the lobby's set-up to the start of this side's game, with these picks.
    bool start = false;
    std::optional<int32_t> animal;
    std::optional<int32_t> difficulty;
    std::optional<int32_t> pickMap;
    std::optional<int32_t> pickGovernor;
    std::optional<std::string> operationWord;
    /// A line typed into the lobby's chat once both players' choices are in (--lobby-chat).
    std::optional<std::string> lobbyChat;
    /// After a match: vote to go on together and, once both did, meet again in the same lobby.
    bool returnToLobby = false;
    /// A match played with the developer tools (--debug): its debug commands go and come.
    bool debugCommands = false;
    /// The seed of the map seeds a host draws (--seed): given, a hosted lobby's seed replays.
    std::optional<int32_t> mapSeeds;
};

/// Two games that met in a lobby: the session (its transport and lobby manager) and what the lobby says the
/// game is.
struct LobbyMeeting {
    LobbyMeeting();
    LobbyMeeting(LobbyMeeting&&) noexcept;
    LobbyMeeting& operator=(LobbyMeeting&&) noexcept;
    ~LobbyMeeting();
    std::unique_ptr<korvun::game::LobbySession> session;
    std::string name; ///< This player's name at the lobby.
    std::string partner;
    bool versus = false;
    int32_t mapSeed = 0;
    uint64_t lobbyId = 0;
    bool hosting = false;
};

/// The packets the transport did not deliver, by cause, as the summaries show them.
nlohmann::ordered_json DroppedSummary(const korvun::game::SteamNetworkManager& transport);

/// Logs in with the player's identity, hosts or joins and waits for the other game, calling `tick` (the engine's
/// frame) and the session's own tick each frame; the session delivers to `receivers`. Fills the lobby's part of
/// `summary`; `opened` runs once the session is open, before hosting or searching, and `closing` before the session
/// goes when no meeting comes of it. None with the reason in `why` and the exit code in `code` (2 for a bad address or
/// lobby id).
std::optional<LobbyMeeting> MeetInLobby(eng::Engine& engine, const LobbyOptions& options,
    const std::function<void(float)>& tick, std::vector<korvun::game::IKorvunPacketReceiver*> receivers,
    nlohmann::ordered_json& summary, std::string& why, int& code,
    const std::function<void(korvun::game::LobbySession&)>& opened = {}, const std::function<void()>& closing = {});

/// Logs in with the player's identity from the settings, hosts or joins, exchanges a greeting with the other
/// player through the transport, stays as asked and leaves; prints a JSON summary on the last line of standard
/// output. Exit code 0 when the two met, 1 when they did not (the summary says why), 2 for a bad address.
int RunLobby(const LobbyOptions& options);

} // namespace korvun::sim
