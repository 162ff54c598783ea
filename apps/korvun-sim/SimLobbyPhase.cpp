/*
 * Takes a headless game through the lobby's set-up to the start of its game, and back into the
 * lobby after a match, and reports each trip as a JSON record. SimLobbyMenu takes the place of the
 * screens: the controller hands it the launch, and its `started` pointer is the sign that the game
 * began. Waiting is done by running frames until a condition holds or a time limit passes, so no
 * step can hang on a silent partner. RunLobbyPhase works on the caller's controller and chat,
 * while ReturnToLobbyTogether builds its own menu and controller over the session the match kept.
 */
#include "apps/korvun-sim/SimLobbyPhase.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"
#include "game/campaign/launch/ChallengeManager.h"
#include "game/matchrecords/lobby/Animal.h"
#include "game/matchrecords/lobby/GameStartCountdown.h"
#include "game/matchrecords/lobby/LobbySession.h"
#include "game/matchrecords/lobby/SteamLobbyManager.h"
#include "game/matchrecords/lobby/SteamNetworkManager.h"
#include "game/matchrecords/seams/ChatWindow.h"
#include "game/matchrecords/seams/ChatWindowManager.h"
#include "game/multiplayer/match/play/CoopCampaignManager.h"
#include "game/multiplayer/match/play/MultiplayerGameOverVoteHandler.h"
#include "game/multiplayer/match/play/MultiplayerMatchDriver.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace korvun::sim {

using korvun::game::DoruvMultiplayerController;

namespace {

// Seconds since the first call, on a clock that never steps back. Counting from the first call
// keeps the value small, so a float still tells one frame from the next. The countdown must get
// its times from here alone, as it compares them with each other.
float RealNow()
{
    static const auto kStart = std::chrono::steady_clock::now();
    return std::chrono::duration<float>(std::chrono::steady_clock::now() - kStart).count();
}

// An index for which GovernorAt gives null is written as an empty ident, so the record has the
// same fields before a governor is settled.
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

// The words are read once and kept here, because leftWords and rightWords hand out references that
// must last as long as the menu.
SimLobbyMenu::SimLobbyMenu()
{
    korvun::game::ChallengeManager::OperationWords words = korvun::game::ChallengeManager::ReadOperationWords();
    m_left = std::move(words.left);
    m_right = std::move(words.right);
}

// The flush's answer is dropped on purpose: settings that could not be written do not stop the
// lobby.
void SimLobbyMenu::SaveSettings()
{
    static_cast<void>(korvun::game::App::FlushSharedSettings());
}

// A pick that was not given leaves the stored setting alone. The operation word goes into both the
// left and the right name, since at this point nothing says whether this player will host (first
// word) or join (second word); either way the right one is then in place.
void StoreLobbyPicks(const LobbyOptions& options, korvun::game::GameSettings& settings)
{
    if (options.animal) settings.multiplayerAnimal = *options.animal;
    if (options.difficulty) settings.multiplayerDifficulty = *options.difficulty;
    if (options.operationWord) {
        settings.multiplayerNameLeft = *options.operationWord;
        settings.multiplayerNameRight = *options.operationWord;
    }
}

// The order matters: the other player's choices must be in before the animals are compared, and
// the picks come before ReadyUp because asking for one takes the ready state back. At worst the
// waits add up to 15 + 5 + 3 + 3 + 25 = 51 seconds.
nlohmann::ordered_json RunLobbyPhase(const LobbyOptions& options, DoruvMultiplayerController& phase,
    korvun::game::ChatWindowManager& chat, SimLobbyMenu& menu, korvun::game::GameSettings& settings,
    const std::function<bool(const std::function<bool()>&, double)>& runUntil, const std::function<bool()>& lost)
{
    nlohmann::ordered_json record;
    // Early exits go through here, so a failed phase still reports what was gathered before it,
    // such as refused picks and beeps.
    auto stop = [&](const std::string& why) {
        record["started"] = false;
        record["reason"] = why;
        return record;
    };
    // The wait also ends with true when the other game is lost, hence the second look at lost().
    if (!runUntil([&] { return phase.IsFullyLoaded() || lost(); }, 15.0) || lost())
        return stop("the other player's choices did not arrive");
    if (options.lobbyChat) {
        korvun::game::ChatWindow& box = chat.chatWindows().empty() ? chat.AddWindow() : *chat.chatWindows().front();
        box.input = *options.lobbyChat;
        box.SendChatMessage();
        const uint64_t self = chat.LocalPlayerId();
        // The result is not looked at: a silent partner costs five seconds but does not fail the
        // phase. The wait ends early once the history holds a line of this player's and one of
        // somebody else's.
        runUntil(
            [&] {
                const auto from = [&](bool own) {
                    return std::any_of(chat.messageHistory.begin(), chat.messageHistory.end(),
                        [&](const korvun::game::ChatMessageBundle& line) { return (line.ID == self) == own; });
                };
                return (from(true) && from(false)) || lost();
            },
            5.0);
    }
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
        // With no pick, or one already in force, nothing is sent and the ready state stays as it
        // is.
        if (!wanted || phase.localPlayerDetails.*field == *wanted) return;
        phase.UnreadyUp();
        (phase.*request)(*wanted);
        // The field changes when the host's update arrives. Three seconds without it count as a
        // refusal, while losing the other game ends the wait without one. "refused" is missing
        // from the record when no pick was turned down.
        if (!runUntil([&] { return phase.localPlayerDetails.*field == *wanted || lost(); }, 3.0))
            record["refused"].push_back(name);
    };
    ask(options.pickGovernor, &DoruvMultiplayerController::PlayerDetails::governorIndex,
        &DoruvMultiplayerController::RequestGovernor, "governor");
    ask(options.pickMap, &DoruvMultiplayerController::PlayerDetails::mapIndex, &DoruvMultiplayerController::RequestMap,
        "map");

    korvun::game::GameStartCountdown countdown;
    // The callback holds references to the local countdown, so it has to be removed before this
    // function returns; no path between here and the Remove call leaves early.
    const int32_t onCountdown
        = phase.onCountdownStateChange.Add([&] { countdown.OnCountdownStateChange(phase.BothReady(), RealNow()); });
    phase.ReadyUp();
    // Fed once by hand, so the countdown knows the present state even if ReadyUp raised no change.
    countdown.OnCountdownStateChange(phase.BothReady(), RealNow());
    int32_t beeps = 0;
    bool sentStart = false;
    const bool started = runUntil(
        [&] {
            const korvun::game::GameStartCountdown::Step step
                = countdown.UpdateCountdown(RealNow(), phase.IsLocalHost());
            if (step.beep) ++beeps;
            // The step may ask for the start on more than one frame; the flag sends it once.
            if (step.start && !sentStart) {
                sentStart = true;
                phase.SendStartGame();
            }
            return menu.started != nullptr || lost();
        },
        25.0);
    phase.onCountdownStateChange.Remove(onCountdown);
    record["beeps"] = beeps;
    // A lost partner also ends the wait with true, so only `menu.started` proves that the game
    // began.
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
    // Written as text because many JSON readers hold numbers as doubles, which lose digits of a
    // 64-bit id above 2^53.
    record["lobbyId"] = std::to_string(launch.lobbyID);
    record["multiplayerSeed"] = launch.multiplayerSeed;
    record["initiativesSheet"] = launch.initiatives_sheet;
    record["local"] = Details(phase.localPlayerDetails);
    record["opponent"] = Details(phase.opponentPlayerDetails);
    record["opponentAnimalIcon"] = phase.opponentAnimal ? phase.opponentAnimal->image : std::string();
    nlohmann::ordered_json heard;
    heard["sent"] = chat.tally().sent;
    heard["fromOther"] = chat.tally().shownFromOther;
    heard["lines"] = nlohmann::ordered_json::array();
    for (const korvun::game::ChatMessageBundle& line : chat.messageHistory)
        heard["lines"].push_back({ { "from", chat.DisplayName(line.ID) },
            { "texts", line.messages.empty() ? std::string() : line.messages.front() } });
    record["chat"] = heard;
    return record;
}

nlohmann::ordered_json ReturnToLobbyTogether(korvun::game::MultiplayerMatchDriver& match,
    korvun::game::LobbySession& session, bool versus, const std::function<void()>& pump)
{
    using Clock = std::chrono::steady_clock;
    // The condition is tested before each frame and once more after the deadline, so a change made
    // by the last frame still counts. A condition that is never true turns this into a plain pause
    // that keeps the session running.
    const auto runUntil = [&](const std::function<bool()>& done, double seconds) {
        const auto until
            = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
        while (Clock::now() < until) {
            if (done()) return true;
            pump();
        }
        return done();
    };
    nlohmann::ordered_json record;
    record["together"] = false;
    korvun::game::MultiplayerGameOverVoteHandler* vote = match.gameOverVote();
    if (vote == nullptr) {
        record["reason"] = "the match holds no vote";
        return record;
    }
    // The end card's button, pressed once the match is over; an order may have pressed it already.
    if (!vote->playerVotedContinueCampaign) match.ToggleContinueCampaignVote();
    if (!runUntil([&] { return match.partyReturn().has_value(); }, 30.0)) {
        // Tells a partner who never voted from one who did, but whose match gave no party return
        // within the 30 seconds.
        record["reason"] = vote->opponentVotedContinueCampaign ? "the word to go back never came"
                                                               : "the other player did not vote to go on together";
        return record;
    }
    // Copied before the match is left, because the result is still needed for the lobby below.
    const korvun::game::MultiplayerMatchDriver::PartyReturn result = *match.partyReturn();
    match.LeaveForLobby();

    // The menus' lobby phase, made afresh over the session the match kept, as the window's menus make it.
    SimLobbyMenu menu;
    korvun::game::MultiplayerMetadata metadata;
    metadata.versus = versus;
    menu.launcher()
        = std::make_shared<korvun::game::LaunchData>(korvun::game::Launcher::FloodPlains(), nullptr, metadata);
    korvun::game::GameSettings& settings = korvun::game::App::sharedSettings();
    // Declared after the menu and so destroyed before it: the campaign manager this controller
    // owns calls back into the menu to save the settings.
    DoruvMultiplayerController phase(menu, session.lobby(), session.transport(), settings);
    phase.campaignManager
        = std::make_unique<korvun::game::CoopCampaignManager>(korvun::game::CoopCampaignManager::Context {
            session.transport(), session.lobby(), settings, [&menu] { menu.SaveSettings(); }, nullptr });
    phase.Start();
    phase.FillMissingNameWords();
    phase.persistentLobby.ReturnFromMatch(result.wasWin, result.difficulty);
    auto last = Clock::now();
    const bool met = runUntil(
        [&] {
            const auto now = Clock::now();
            phase.Update(std::chrono::duration<float>(now - last).count());
            last = now;
            // The co-op name comes in two words, one from each game, each in a message of its own.
            const bool named = versus || (!phase.operationLeftName.empty() && !phase.operationRightName.empty());
            // All three are needed, since the arrival, the choices and the two name words can come
            // in different frames. A versus lobby has no shared name to wait for.
            return phase.persistentLobby.persistentOpponentArrival() && phase.IsFullyLoaded() && named;
        },
        30.0);
    const auto other = session.transport().GetOtherPlayer();
    record["together"] = met;
    if (!met) record["reason"] = "the other player did not come back to the lobby";
    record["lobbyId"] = std::to_string(session.lobby().currentLobbyID());
    record["hosting"] = session.lobby().isHosting();
    record["partner"] = other ? other->playerDisplayName : std::string();
    record["wasWin"] = result.wasWin;
    record["arrivalsSent"] = phase.persistentLobby.announcements();
    record["operationName"] = versus ? phase.opponentPlayerDetails.operationName : phase.CoopOperationName();
    record["opponentAnimal"] = phase.opponentPlayerDetails.animalIndex;
    // The pair's campaign as the lobby booked it, and the next offer of maps made from it.
    auto* pair = dynamic_cast<korvun::game::CoopCampaignManager*>(phase.campaignManager.get());
    // Stays null in the summary when there is no co-op campaign manager or it holds no current
    // campaign; the stage is 0 only without a manager or when no win is counted.
    nlohmann::ordered_json kept = nullptr;
    if (const auto* progress = pair != nullptr ? pair->current() : nullptr)
        kept = { { "winCount", progress->winCount }, { "playCount", progress->playCount },
            { "paused", progress->isPaused }, { "difficulties", progress->difficulties } };
    record["pairCampaign"]
        = { { "stage", pair != nullptr ? pair->winCount() : 0 }, { "record", kept }, { "badge", settings.coop_level } };
    if (met) {
        // Both make the same next offer from the lobby's new seed.
        for (const auto& candidate : phase.CreateLaunchData())
            record["offer"].push_back(candidate->meta->ident);
    }
    // The other game hears this one's last words before the lobby is left; halfway, while both still stand in
    // it, the other player's competitive record as its game published it there, as the top panel shows it.
    runUntil([] { return false; }, 0.5);
    const auto theirs = phase.ReadOpponentVersusRecord();
    record["opponentVersusRecord"] = { { "winCount", theirs.winCount }, { "bestRank", theirs.bestRank } };
    runUntil([] { return false; }, 0.5);
    return record;
}

} // namespace korvun::sim
