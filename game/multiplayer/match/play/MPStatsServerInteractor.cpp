/*
 * Reports the course of a hosted match to the statistics service. StartGame opens the run, Frame
 * adds up real time, sends the pings and notices the result, and EndGame closes it; each report
 * goes through SendServerRequest. The in-progress flag ties them together: pings and the end
 * report need a start before them, and a run ends only once.
 */
#include "game/multiplayer/match/play/MPStatsServerInteractor.h"

#include "game/app/shell/VeskoUtils.h"
#include "game/matchrecords/lobby/SteamNetworkManager.h"
#include "game/world/WorldController.h"

#include "eng/net/WebRequest.h"
#include "foundation/core/Format.h"
#include "foundation/core/Log.h"

#include <memory>

namespace korvun::game {

using korvun::engine::Log;

std::optional<std::string>& MPStatsServerInteractor::BaseUrlOverride()
{
    // One value for the whole process, handed out by reference so that callers can set or clear
    // it.
    static std::optional<std::string> address;
    return address;
}

std::string MPStatsServerInteractor::SERVER_BASE_URL()
{
    const std::string address = VeskoUtils::ConfiguredAddress("MultiplayerStats.baseUrl", BaseUrlOverride());
    return address.empty() ? std::string() : address + "/quellmark/mpstats/";
}

MPStatsServerInteractor::MPStatsServerInteractor(
    WorldController& world3d, SteamNetworkManager& networkManager, uint64_t lobbyID)
    : m_world3d(world3d)
    , m_networkManager(networkManager)
    , m_lobbyID(lobbyID)
{
    // The handler captures this object, so UnsubscribeHandlers has to run before it is destroyed;
    // the destructor does not do it.
    m_disconnectSubscription = m_networkManager.onDisconnect.Add([this] { OnDisconnect(); });
}

// The transport may be gone by now: the match driver unsubscribes while both stand.
MPStatsServerInteractor::~MPStatsServerInteractor() = default;

uint64_t MPStatsServerInteractor::clientID() const
{
    const std::optional<SteamPlayerData> me = m_networkManager.GetLocalPlayer();
    return me ? me->steamID : 0;
}

void MPStatsServerInteractor::StartGame()
{
    if (!m_networkManager.isHosting() || m_isGameInProgress) return;
    if (m_lobbyID == 0) {
        Log::Error("Current lobby ID is nil or invalid: {0}", m_lobbyID);
        return;
    }
    m_isGameInProgress = true;
    // Counts the interval from the start, so the first ping comes a full 180 seconds later,
    // however long frames ran before.
    m_lastPingTime = m_realSeconds;
    ++m_tally->starts;
    SendServerRequest("gamestart");
}

void MPStatsServerInteractor::EndGame(bool isDisconnect)
{
    if (!m_networkManager.isHosting() || !m_isGameInProgress) return;
    // Cleared before anything is sent, so a later disconnect or lobby close finds no running match
    // and reports no second end.
    m_isGameInProgress = false;
    if (m_lobbyID == 0) {
        Log::Error("Current lobby ID is nil or invalid, unable to finish game: {0}", m_lobbyID);
        return;
    }
    ++m_tally->ends;
    SendServerRequest(isDisconnect ? "disconnect" : "finish");
    UnsubscribeHandlers();
}

void MPStatsServerInteractor::Frame(float realSeconds)
{
    m_realSeconds += realSeconds;
    if (!m_isGameInProgress) return;
    if (m_realSeconds - m_lastPingTime >= static_cast<float>(PING_INTERVAL_SECONDS)) {
        // Set to the present time and not moved on by 180: after a ping at 181.5 the next is due
        // at 361.5. A long frame thus causes one ping, not several.
        m_lastPingTime = m_realSeconds;
        ++m_tally->pings;
        SendServerRequest("ping");
    }
    // Comes after the ping, so when both fall in one frame the ping is requested before the
    // finish.
    if (m_world3d.playerScoreCard != nullptr) EndGame(false);
}

void MPStatsServerInteractor::OnDisconnect()
{
    EndGame(true);
    // EndGame returns early on a guest or without a running match and then leaves the handler in
    // place, so it is removed here in any case.
    UnsubscribeHandlers();
}

void MPStatsServerInteractor::OnLobbyClosed()
{
    EndGame(false);
    UnsubscribeHandlers();
}

void MPStatsServerInteractor::UnsubscribeHandlers()
{
    // A negative number means not subscribed, which makes repeated calls harmless.
    if (m_disconnectSubscription < 0) return;
    m_networkManager.onDisconnect.Remove(m_disconnectSubscription);
    m_disconnectSubscription = -1;
}

void MPStatsServerInteractor::SendServerRequest(std::string_view relativePath)
{
    const std::string base = SERVER_BASE_URL();
    // Reporting is off without a configured service: the game plays on the same.
    if (base.empty()) return;
    Log::Multiplayer("MPStats: {0}", relativePath);
    const std::string url = base + std::string(relativePath)
        + korvun::engine::Format(QUERY_FORMAT_STRING, std::to_string(clientID()), std::to_string(m_lobbyID));
    auto request = std::make_shared<eng::WebRequest>("POST", url);
    // The path is copied into a string because the view may no longer be valid when the answer
    // comes; the weak pointer lets the tally go with the match.
    request->completed
        = [tally = std::weak_ptr<Tally>(m_tally), path = std::string(relativePath)](eng::WebRequest& done) {
              if (done.result() == eng::WebRequestResult::Success) return;
              if (const auto counted = tally.lock()) ++counted->failures;
              Log::Error("Error while sending message to MPStats server /{0}: {1}", path, done.error());
          };
    request->Send();
}

} // namespace korvun::game
