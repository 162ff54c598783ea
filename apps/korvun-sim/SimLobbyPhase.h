#pragma once

#include "apps/korvun-sim/SimLobby.h"
#include "game/matchrecords/lobby/DoruvMultiplayerController.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace korvun::game {
class ChatWindowManager;
class GameSettings;
class LobbySession;
class MultiplayerMatchDriver;
class LaunchData;
class SteamLobbyManager;
class SteamNetworkManager;
} // namespace korvun::game

namespace korvun::sim {

/// The menus a headless game shows in a lobby: the launch being prepared, the operation words, and the game
/// started at the end of the countdown.
class SimLobbyMenu : public korvun::game::DoruvMultiplayerController::Menu {
public:
    SimLobbyMenu();
    std::shared_ptr<korvun::game::LaunchData>& launcher() override { return m_launch; }
    const std::vector<std::string>& leftWords() const override { return m_left; }
    const std::vector<std::string>& rightWords() const override { return m_right; }
    void SaveSettings() override;
    void GoToLoadingScreen(std::shared_ptr<korvun::game::LaunchData> launch) override { started = std::move(launch); }

    std::shared_ptr<korvun::game::LaunchData> started;

private:
    std::shared_ptr<korvun::game::LaunchData> m_launch;
    std::vector<std::string> m_left;
    std::vector<std::string> m_right;
};

/// The picks a player makes before the lobby: the animal, the co-op difficulty and the own word of the operation
/// name (the host's word is the first, the guest's the second), kept in the settings as the set-up screen does.
void StoreLobbyPicks(const LobbyOptions& options, korvun::game::GameSettings& settings);

/// Once the two games met: this player's picks, the exchange, ready, the five-second countdown and the start,
/// each within bounded waits. `frame` runs one frame of the engine and the lobby; `lost` says the other game
/// left. Answers the summary's "lobbyPhase" record; its "started" says whether this side's game started.
nlohmann::ordered_json RunLobbyPhase(const LobbyOptions& options, korvun::game::DoruvMultiplayerController& phase,
    korvun::game::ChatWindowManager& chat, SimLobbyMenu& menu, korvun::game::GameSettings& settings,
    const std::function<bool(const std::function<bool()>&, double)>& runUntil, const std::function<bool()>& lost);

/// After a finished match: this player's vote to go on together (unless given already), the host's word back,
/// and the lobby again over the same session: the lobby phase made afresh, the arrival announced with the match's
/// result, and the other player's choices heard again, each within bounded waits. `pump` runs one frame of the
/// session. Answers the summary's "returnedToLobby" record; its "together" says whether both met again.
nlohmann::ordered_json ReturnToLobbyTogether(korvun::game::MultiplayerMatchDriver& match,
    korvun::game::LobbySession& session, bool versus, const std::function<void()>& pump);

} // namespace korvun::sim
