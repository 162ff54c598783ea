#include "apps/korvun-sim/SimLobbyPhase.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"
#include "game/campaign/launch/ChallengeManager.h"
#include "game/multiplayer/lobby/Animal.h"
#include "game/multiplayer/lobby/GameStartCountdown.h"
#include "game/multiplayer/lobby/SteamLobbyManager.h"

#include <chrono>

namespace korvun::sim {

using korvun::game::DoruvMultiplayerController;

namespace {

float RealNow()
{
    static const auto kStart = std::chrono::steady_clock::now();
    return std::chrono::duration<float>(std::chrono::steady_clock::now() - kStart).count();
}

nlohmann::ordered_json Details(const DoruvMultiplayerController::PlayerDetails& details)
{
    nlohmann::ordered_json record;
    record["animal"] = details.animalIndex;
    record["difficulty"] = details.difficulty;
    record["mapIndex"] = details.mapIndex;
    const korvun::game::Partner* governor = DoruvMultiplayerController::GovernorAt(details.governorIndex);
    record["governor"] = governor ? governor->ident : std::string();
    record["ready"] = details.isReady;
    return record;
}

} // namespace

SimLobbyMenu::SimLobbyMenu()
{
    korvun::game::ChallengeManager::OperationWords words = korvun::game::ChallengeManager::ReadOperationWords();
    m_left = std::move(words.left);
    m_right = std::move(words.right);
}

void SimLobbyMenu::SaveSettings()
{
    static_cast<void>(korvun::game::App::FlushSharedSettings());
}

void StoreLobbyPicks(const LobbyOptions& options, korvun::game::GameSettings& settings)
{
    if (options.animal) settings.multiplayerAnimal = *options.animal;
    if (options.difficulty) settings.multiplayerDifficulty = *options.difficulty;
    if (options.operationWord) {
        settings.multiplayerNameLeft = *options.operationWord;
        settings.multiplayerNameRight = *options.operationWord;
    }
}

nlohmann::ordered_json RunLobbyPhase(const LobbyOptions& options, DoruvMultiplayerController& phase, SimLobbyMenu& menu,
    korvun::game::GameSettings& settings, const std::function<bool(const std::function<bool()>&, double)>& runUntil,
    const std::function<bool()>& lost)
{
    nlohmann::ordered_json record;
    auto stop = [&](const std::string& why) {
        record["started"] = false;
        record["reason"] = why;
        return record;
    };
    if (!runUntil([&] { return phase.IsFullyLoaded() || lost(); }, 15.0) || lost())
        return stop("the other player's choices did not arrive");
    // Both on the same animal: settled as the set-up screen does.
    if (const std::optional<int32_t> apart = phase.AnimalOutOfClash(settings.multiplayerAnimal)) {
        settings.multiplayerAnimal = *apart;
        menu.SaveSettings();
        phase.SendOpponentMyAnimal();
        phase.animalChange.Raise();
    }
    // A pick goes to the host as a request; the host's update is the answer, or nothing for a refused pick.
    auto ask = [&](std::optional<int32_t> wanted, int32_t DoruvMultiplayerController::PlayerDetails::*field,
                   void (DoruvMultiplayerController::*request)(int32_t), const char* name) {
        if (!wanted || phase.localPlayerDetails.*field == *wanted) return;
        phase.UnreadyUp();
        (phase.*request)(*wanted);
        if (!runUntil([&] { return phase.localPlayerDetails.*field == *wanted || lost(); }, 3.0))
            record["refused"].push_back(name);
    };
    ask(options.pickGovernor, &DoruvMultiplayerController::PlayerDetails::governorIndex,
        &DoruvMultiplayerController::RequestGovernor, "governor");
    ask(options.pickMap, &DoruvMultiplayerController::PlayerDetails::mapIndex, &DoruvMultiplayerController::RequestMap,
        "map");

    korvun::game::GameStartCountdown countdown;
    const int32_t onCountdown
        = phase.onCountdownStateChange.Add([&] { countdown.OnCountdownStateChange(phase.BothReady(), RealNow()); });
    phase.ReadyUp();
    countdown.OnCountdownStateChange(phase.BothReady(), RealNow());
    int32_t beeps = 0;
    bool sentStart = false;
    const bool started = runUntil(
        [&] {
            const korvun::game::GameStartCountdown::Step step
                = countdown.UpdateCountdown(RealNow(), phase.IsLocalHost());
            if (step.beep) ++beeps;
            if (step.start && !sentStart) {
                sentStart = true;
                phase.SendStartGame();
            }
            return menu.started != nullptr || lost();
        },
        25.0);
    phase.onCountdownStateChange.Remove(onCountdown);
    record["beeps"] = beeps;
    if (!started || !menu.started) return stop(lost() ? "the other player left" : "the game did not start");

    const korvun::game::LaunchData& launch = *menu.started;
    const auto candidates = phase.CreateLaunchData();
    for (const auto& candidate : candidates)
        record["candidates"].push_back(candidate->meta->ident);
    record["started"] = true;
    record["map"] = launch.meta->ident;
    record["governor"] = launch.partner ? launch.partner->ident : std::string();
    record["difficulty"] = launch.difficulty;
    record["operationName"] = launch.operationName;
    record["gameMode"] = std::string(korvun::game::LaunchData::GameModeName(launch.GetGameMode(false)));
    record["lobbyId"] = std::to_string(launch.lobbyID);
    record["multiplayerSeed"] = launch.multiplayerSeed;
    record["initiativesSheet"] = launch.initiatives_sheet;
    record["local"] = Details(phase.localPlayerDetails);
    record["opponent"] = Details(phase.opponentPlayerDetails);
    record["opponentAnimalIcon"] = phase.opponentAnimal ? phase.opponentAnimal->image : std::string();
    return record;
}

} // namespace korvun::sim
