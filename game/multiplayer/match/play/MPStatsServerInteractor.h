#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace korvun::game {

class SteamNetworkManager;
class WorldController;

/// The host of a match tells the maker's statistics service when the match starts, that it still runs (every
/// three minutes of real time) and how it ended, finished or disconnected; the guest sends nothing. Each report
/// is one POST without a body whose answer is not read; a failed one is logged and not repeated. Without a
/// configured service address nothing is sent.
class MPStatsServerInteractor {
public:
    static constexpr const char* QUERY_FORMAT_STRING = "?gameID={0}&clientID={1}&wait=0";
    static constexpr int32_t PING_INTERVAL_SECONDS = 180;

    /// The configured service address ("MultiplayerStats.baseUrl", or the override) followed by the service's
    /// path; empty when none is configured.
    static std::string SERVER_BASE_URL();
    /// Replaces the configured address while set (tests, a developer's own service).
    static std::optional<std::string>& BaseUrlOverride();

    /// `lobbyID` is the lobby the match is played in.
    MPStatsServerInteractor(WorldController& world3d, SteamNetworkManager& networkManager, uint64_t lobbyID);
    ~MPStatsServerInteractor();
    MPStatsServerInteractor(const MPStatsServerInteractor&) = delete;
    MPStatsServerInteractor& operator=(const MPStatsServerInteractor&) = delete;

    void StartGame();
    void EndGame(bool isDisconnect);
    /// Each frame, with its real seconds: the ping while the match runs, and its end once the world has a result.
    void Frame(float realSeconds);
    void OnDisconnect();
    void OnLobbyClosed();
    void UnsubscribeHandlers();

    bool isGameInProgress() const { return m_isGameInProgress; }
    uint64_t lobbyID() const { return m_lobbyID; }
    /// The local player's store id; 0 without a local player entry.
    uint64_t clientID() const;
    /// Reports sent, by their path, as the summary counts them.
    struct Tally {
        int32_t starts = 0;
        int32_t pings = 0;
        int32_t ends = 0;
        int32_t failures = 0; ///< Requests that came back with an error.
    };
    const Tally& tally() const { return *m_tally; }

private:
    void SendServerRequest(std::string_view relativePath);

    WorldController& m_world3d;
    SteamNetworkManager& m_networkManager;
    uint64_t m_lobbyID = 0;
    float m_realSeconds = 0.0f;
    float m_lastPingTime = 0.0f;
    bool m_isGameInProgress = false;
    int32_t m_disconnectSubscription = -1;
    /// Shared with the requests under way, which may answer after the match has gone.
    std::shared_ptr<Tally> m_tally = std::make_shared<Tally>();
};

} // namespace korvun::game
