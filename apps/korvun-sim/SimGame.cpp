#include "apps/korvun-sim/SimGame.h"

#include "apps/korvun-sim/SimCampaign.h"
#include "apps/korvun-sim/SimDecisions.h"
#include "apps/korvun-sim/SimLobbyPhase.h"
#include "apps/korvun-sim/SimOrders.h"
#include "apps/korvun-sim/SimPlayer.h"
#include "apps/korvun-sim/SimServices.h"
#include "apps/korvun-sim/SimTutorial.h"
#include "apps/korvun-sim/SummaryText.h"
#include "apps/korvun-sim/TurnWatch.h"

#include "game/events/GameEvents.h"
#include "game/initiatives/TechCard.h"
#include "game/insurgents/DotSystem.h"
#include "game/map/zones/WaterAnimator.h"
#include "game/map/zones/WaterController.h"
#include "game/matchrecords/lobby/GiftCard.h"
#include "game/matchrecords/lobby/LobbySession.h"
#include "game/matchrecords/lobby/SteamLobbyManager.h"
#include "game/matchrecords/lobby/SteamNetworkManager.h"
#include "game/matchrecords/lobby/VersusManager.h"
#include "game/matchrecords/seams/ChatWindowManager.h"
#include "game/missions/MissionController.h"
#include "game/multiplayer/match/play/CoopCampaignManager.h"
#include "game/multiplayer/match/play/MPStatsServerInteractor.h"
#include "game/multiplayer/match/play/MultiplayerCheatDetector.h"
#include "game/multiplayer/match/play/MultiplayerClockControls.h"
#include "game/multiplayer/match/play/MultiplayerCoopLaunchDataGenerator.h"
#include "game/multiplayer/match/play/MultiplayerDebugTools.h"
#include "game/multiplayer/match/play/MultiplayerGameOverVoteHandler.h"
#include "game/multiplayer/match/play/MultiplayerInteractor.h"
#include "game/multiplayer/match/play/MultiplayerMatchDriver.h"
#include "game/multiplayer/match/play/OpponentRegionRecord.h"
#include "game/multiplayer/match/play/RebelMoveAbilityJourneyManager.h"
#include "game/session/GameSystems.h"
#include "game/tokens/CarrierPlane.h"
#include "game/tokens/Deployment.h"
#include "game/tokens/Headquarter.h"
#include "game/tokens/TravelToken.h"
#include "game/tokens/VehicleSystem.h"
#include "game/tokens/WorldTokens.h"
#include "game/view/GameCamera.h"
#include "game/view/GameView.h"
#include "game/view/RegionStatistics.h"
#include "game/view/ScreenSpace.h"
#include "game/world/CommandWorldRecord.h"
#include "game/world/GameDifficulty.h"
#include "game/world/GlobalState.h"
#include "game/world/LevelFile.h"
#include "game/world/OpponentWorldInfo.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldGameEnd.h"
#include "game/world/WorldSaves.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"
#include "game/zoneprojects/ZoneActions.h"

#include "eng/io/Json.h"
#include "game/app/platform/SteamBoards.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/app/shell/ExitData.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/shell/NamedSaves.h"
#include "game/app/shell/VersusDifficultyTier.h"
#include "game/app/shell/VeskoFoundationServices.h"
#include "game/app/shell/VeskoUtils.h"
#include "game/app/tables/Cheat.h"
#include "game/app/tables/Difficulty.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"
#include "game/app/tables/Staff.h"
#include "game/campaign/ScoreCard.h"
#include "game/campaign/launch/ChallengeDescription.h"
#include "game/hud/EndOfGameRecord.h"
#include "game/windows/ScenarioLaunch.h"
#include "platform/DesktopStore.h"
#include "platform/PeerNetworking.h"

#include "customscenarios/Scenario.h"
#include "foundation/core/EnumEntries.h"
#include "foundation/core/Rand.h"
#include "foundation/core/RoutineRunner.h"
#include "foundation/core/Singleton.h"
#include "foundation/data/FileStreamStrategy.h"
#include "foundation/data/SaveMeta.h"

#include "eng/backends/headless/HeadlessBackend.h"
#include "eng/core/Clock.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/core/Scenes.h"
#include "eng/io/Folders.h"
#include "eng/res/SceneDocument.h"
#include "eng/res/SceneFile.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/UiRect.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <thread>
#include <utility>

namespace korvun::sim {

using com::korvunworks::foundation::MetaVariables;
using com::korvunworks::foundation::Scenario;
using korvun::game::App;
using korvun::game::Difficulty;
using korvun::game::LaunchData;
using korvun::game::Launcher;
using korvun::game::Partner;
using korvun::game::ScenarioLaunch;
using korvun::game::Simulator;
using korvun::game::WorldController;
using korvun::game::ZoneController;

namespace {

/// The player's own score on each of the desktop store's boards, as the store file keeps it: what the finished
/// game posted, and what earlier runs in the same data folder did.
nlohmann::ordered_json StoreBoardScores()
{
    platform::DesktopStore& store = platform::DesktopStore::Shared();
    // A post finds its board, then stores: both steps land before the file is read.
    store.RunCallbacks();
    store.RunCallbacks();
    nlohmann::ordered_json scores = nlohmann::ordered_json::object();
    for (const korvun::game::SteamBoard& board : korvun::game::SteamBoards::All())
        store.FindLeaderboard(board.name, [&store, &scores, name = board.name](auto found) {
            if (!found) return;
            store.DownloadEntries(*found, platform::LeaderboardScope::Friends, 0, 0,
                [&scores, name](std::shared_ptr<const platform::DownloadedEntries> own, int32_t) {
                    if (own && !own->entries.empty()) scores[name] = own->entries.front().score;
                });
        });
    store.RunCallbacks();
    store.RunCallbacks();
    return scores;
}

/// The records the game handed to the menus, in the order the menus would take them: the headless run has no
/// menus, so it takes them itself.
nlohmann::ordered_json ExitRecords()
{
    using korvun::game::ExitData;
    nlohmann::ordered_json records = nlohmann::ordered_json::array();
    for (const ExitData& exit : ExitData::TakeAll()) {
        nlohmann::ordered_json record = { { "command", ExitData::CommandName(exit.command) } };
        if (exit.scoreCard != nullptr)
            record["score"] = { { "win", exit.scoreCard->gameWin }, { "score", exit.scoreCard->score },
                { "reason", korvun::game::CustomReasonName(exit.scoreCard->reason) } };
        if (exit.staffMember != nullptr) record["staff"] = exit.staffMember->name;
        if (exit.unlockable != static_cast<korvun::game::Unlockable>(0))
            record["unlockable"] = static_cast<int32_t>(exit.unlockable);
        if (!exit.popupTitle.empty())
            record["popup"] = { { "title", exit.popupTitle }, { "button", exit.popupButton },
                { "command", ExitData::CommandName(exit.popupCommand) } };
        if (exit.launchData != nullptr) record["launch"] = true;
        if (exit.autoStartTutorial != korvun::game::TutorialMode::None)
            record["tutorial"] = static_cast<int32_t>(exit.autoStartTutorial);
        if (exit.fromCampaign) record["from_campaign"] = true;
        records.push_back(std::move(record));
    }
    return records;
}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

int Fail(const std::string& message, int exit_code = 1)
{
    std::fprintf(stderr, "korvun-sim: %s\n", message.c_str());
    return exit_code;
}

/// The headquarters goes where the map suggests, else in the first zone.
ZoneController* HeadquartersZone(WorldController& world, const std::string& asked)
{
    if (!asked.empty()) return world.FindZone(asked);
    const Launcher* map = world.launch().meta;
    if (map != nullptr)
        if (ZoneController* suggested = world.FindZone(map->nexus)) return suggested;
    return world.zones.empty() ? nullptr : world.zones.front();
}

/// Loads the scenario the options name, pumping frames until a custom folder's worker answers; none after
/// setting `refused` to why it cannot be played.
std::shared_ptr<const Scenario> LoadScenarioForRun(
    eng::Engine& engine, const GameOptions& options, std::string& refused)
{
    korvun::engine::Singleton<korvun::engine::RoutineRunner>::EnsureInstanceExists();
    std::optional<com::korvunworks::foundation::Error<Scenario>> answer;
    const auto keep = [&answer](com::korvunworks::foundation::Error<Scenario> result) { answer = std::move(result); };
    const std::string named
        = options.scenario.empty() ? "officialscenarios/" + options.official_scenario : options.scenario;
    if (options.scenario.empty())
        App::LoadOfficialScenario(named, keep);
    else
        ScenarioLaunch::LoadScenario(named, keep);
    // The worker's answer reaches the main thread at the runner's next frame.
    for (int frame = 0; frame < 3000 && !answer && !engine.QuitRequested(); ++frame) {
        engine.Tick();
        if (!answer) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!answer) {
        refused = "scenario \"" + named + "\" did not finish loading";
        return nullptr;
    }
    if (answer->HasError()) {
        refused = "scenario \"" + named + "\": " + answer->ErrorText();
        return nullptr;
    }
    auto scenario = std::make_shared<const Scenario>(answer->GetValue());
    if (const std::optional<std::string> missing = App::MissingRegionOrGovernor(*scenario)) {
        refused = "scenario \"" + named + "\": " + *missing;
        return nullptr;
    }
    return scenario;
}

} // namespace

namespace {

/// The launch of a match on the map: the lobby's mode, seed and id, the partner as the lobby names them.
std::shared_ptr<LaunchData> MatchLaunch(const Launcher& map, const LobbyMeeting& meeting)
{
    korvun::game::MultiplayerMetadata metadata;
    metadata.versus = meeting.versus;
    metadata.map_seed = meeting.mapSeed;
    auto launch = std::make_shared<LaunchData>(map, nullptr, metadata);
    launch->lobbyID = meeting.lobbyId;
    launch->opponentData = korvun::game::PlayerDetails {};
    return launch;
}

/// The frames of a match: the lobby session's tick on real time between the engine's frames, a bound on how
/// long the match may stand still, and the end, when each game waits for the other to reach the last turn.
class MatchFrames {
public:
    /// How long a match may go without a new turn, in real seconds, before the run gives up.
    static constexpr double kStandstillSeconds = 60.0;
    /// How long a game that reached the last turn waits for the other to reach it.
    static constexpr double kEndWaitSeconds = 30.0;

    MatchFrames(korvun::game::LobbySession* session, korvun::game::MultiplayerMatchDriver* match)
        : m_session(session)
        , m_match(match)
    {
    }

    /// After the engine's frame; empty while the match goes on, else why the run stops.
    std::string AfterFrame(int64_t turn)
    {
        Pump();
        const auto now = std::chrono::steady_clock::now();
        if (turn != m_turn) {
            m_turn = turn;
            m_turnAt = now;
        }
        if (now - m_turnAt > std::chrono::duration<double>(kStandstillSeconds))
            return "the match stood still for " + std::to_string(static_cast<int>(kStandstillSeconds)) + " seconds";
        return {};
    }

    /// The run reached its last turn (or its game ended): the game's frames stop and only the network runs until
    /// the other game has reached that turn too, or has gone; then it leaves the lobby.
    void Finish(int64_t turns)
    {
        if (m_session == nullptr || m_match == nullptr) return;
        ReachTheEnd(turns);
        // Once both stand at the end, the other's leaving is no loss of a match that goes on: the other may
        // leave while this game still measures the line.
        m_match->Leave();
        MeasureTheLine();
        LeaveTheLobby();
    }

    /// The frames stop at the end; the network runs until the other game has reached the last turn too, or gone,
    /// or both games' results are settled, so that neither waits for a turn the other will not play.
    void ReachTheEnd(int64_t turns)
    {
        if (m_session == nullptr || m_match == nullptr) return;
        // The last turn's first quarter may not have run: the other game learns of the end from this report.
        m_match->SendTurnForSync();
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(kEndWaitSeconds);
        auto toldAt = std::chrono::steady_clock::now();
        const auto reached = [&] {
            // A competitive result may be settled by the host's word only now, while the frames stand; what was
            // told of the end goes again until the other's is settled too.
            const auto now = std::chrono::steady_clock::now();
            m_match->KeepTellingTheEnd(std::chrono::duration<float>(now - toldAt).count());
            toldAt = now;
            // Both settled: the other may have left already, which is no loss then.
            if (m_match->decidedTold() && m_match->otherDecided())
                m_endWait = "decided";
            else if (!m_match->bothPlayersLoaded())
                m_endWait = "gone";
            else if (m_match->opponentTurn() >= turns)
                m_endWait = "reached";
            else
                return false;
            return true;
        };
        m_endWait = "waited out";
        while (std::chrono::steady_clock::now() < until && !reached())
            Pump();
    }

    /// A headless match is over in a few seconds, before the five-second round-trip measurement comes round: one
    /// more measures the line at the end, while the other game is still there to answer.
    void MeasureTheLine()
    {
        if (!m_match->bothPlayersLoaded()) return;
        m_match->Ping(false);
        const auto answered = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < answered && m_match->waitingOnReturnPing())
            Pump();
    }

    /// Leaves the lobby once the other game has had a moment to hear the last words.
    void LeaveTheLobby()
    {
        const auto grace = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (std::chrono::steady_clock::now() < grace)
            Pump();
        m_session->lobby().CloseLobby();
        const auto leave = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
        while (std::chrono::steady_clock::now() < leave)
            Pump();
    }

    void Pump()
    {
        // The network waits a little for what is on its way rather than spinning.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const auto now = std::chrono::steady_clock::now();
        const float seconds = std::chrono::duration<float>(now - m_last).count();
        m_last = now;
        m_session->Tick(seconds, seconds);
    }

    /// How the wait at the end ended: "reached" (the other's last turn), "decided" (both results settled),
    /// "gone" (the other game), "waited out"; empty before it.
    const std::string& endWait() const { return m_endWait; }

private:
    korvun::game::LobbySession* m_session;
    korvun::game::MultiplayerMatchDriver* m_match;
    std::string m_endWait;
    int64_t m_turn = -1;
    std::chrono::steady_clock::time_point m_turnAt = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point m_last = std::chrono::steady_clock::now();
};

/// The match's part of the summary: how the two games kept together and the other region as received.
nlohmann::ordered_json MatchSummary(const korvun::game::MultiplayerMatchDriver& match, const LobbyMeeting& meeting,
    const nlohmann::ordered_json& lobby, const std::string& endWait)
{
    const korvun::game::MultiplayerMatchDriver::Tally& tally = match.tally();
    nlohmann::ordered_json out;
    out["role"] = meeting.hosting ? "host" : "guest";
    out["mode"] = meeting.versus ? "versus" : "coop";
    out["lobbyId"] = std::to_string(meeting.lobbyId);
    out["partner"] = meeting.partner;
    out["mapSeed"] = meeting.mapSeed;
    // The co-operative offer both games make from the lobby's seed.
    nlohmann::ordered_json offer = nlohmann::ordered_json::array();
    std::vector<const Launcher*> maps;
    for (const Launcher* map : Launcher::All())
        if (map != &Launcher::BlackGold() && map != &Launcher::Eruption()) maps.push_back(map);
    std::vector<const Partner*> partners;
    for (int32_t i = 0; i < 3; ++i) {
        korvun::game::MultiplayerCoopLaunchDataGenerator generator(0);
        const auto offered = generator.GenerateLaunchData(meeting.mapSeed + i, Difficulty::Normal, partners, maps);
        offer.push_back(offered->meta != nullptr ? offered->meta->ident : std::string());
    }
    out["offer"] = offer;
    out["bothLoaded"] = match.bothPlayersLoaded();
    out["opponentTurn"] = match.opponentTurn();
    out["turnsInStep"] = tally.turnsInStep;
    out["turnsApart"] = tally.turnsApart;
    out["syncPauses"] = tally.syncPauses;
    out["roundTripMs"] = tally.lastRoundTripMs;
    out["averageRoundTripMs"] = match.averagePing();
    out["regularHighPing"] = match.detectedRegularHighPing();
    out["quarterUpdates"] = tally.quarterUpdates;
    out["receiptsSent"] = tally.receiptsSent;
    out["initialDataResent"] = std::max(0, tally.initialDataTries - 1);
    out["headquartersResent"] = tally.headquartersResent;
    out["endRetold"] = tally.endRetold;
    out["endWait"] = endWait;
    const korvun::game::MultiplayerCheatDetector* checker = match.cheatDetector();
    const korvun::game::OpponentWorldInfo* other = match.opponentWorldInfo();
    const korvun::game::SteamNetworkManager& transport = match.transport();
    out["integrity"] = { { "moneyJump", checker != nullptr && checker->cheatDollars.isCheating },
        { "reputationJump", checker != nullptr && checker->cheatReputation.isCheating },
        { "opponentReported", other != nullptr && other->opponentCheated },
        { "modifiedPackets", transport.dropped().modified },
        { "modifiedPacketSeen", transport.hasDetectedModifiedPacket() } };
    out["dropped"] = DroppedSummary(transport);
    // What a test run's faulty link did to the datagrams arriving here.
    out["damagedOnArrival"] = meeting.session->peers().counters().damagedDatagrams;
    if (const korvun::game::MultiplayerDebugTools* tools = match.debugTools())
        out["debugCommands"] = { { "on", tools->commandsEnabled() }, { "partnerOn", tools->partnerCommandsEnabled() },
            { "sent", tools->tally().sent }, { "applied", tools->tally().applied },
            { "refused", tools->tally().refused } };
    out["connectionLossWindows"] = tally.connectionLossWindows;
    out["info"] = korvun::game::GameView::MatchNoticeLine(match.notice());
    if (other != nullptr)
        out["opponent"] = { { "turn", other->opponentGameTurn }, { "map", other->launcherIdent },
            { "hqPlaced", other->multiplayerHQPlaced }, { "stability", other->onlineCoopOpponentStability },
            { "support", other->coop_opponent_gov_supporter_perc }, { "money", other->coopOpponentMoney },
            { "reputation", other->coopOpponentReputation }, { "zones", other->coopOpponentTotalZones },
            { "insurgentZones", other->coopOpponentRebelZones }, { "insurgents", other->coop_opponent_total_rebels },
            { "endStats",
                other->versusEndStats ? nlohmann::ordered_json { { "turns", other->versusEndStats->turns },
                    { "support", other->versusEndStats->support }, { "stability", other->versusEndStats->stability },
                    { "difficulty", other->versusEndStats->difficulty },
                    { "reputation", other->versusEndStats->reputation }, { "score", other->versusEndStats->score } }
                                      : nlohmann::ordered_json(nullptr) } };
    if (const korvun::game::OpponentRegionRecord* region = match.opponentRegion()) {
        int32_t units = 0;
        for (const auto& [index, zone] : region->zones)
            units += static_cast<int32_t>(zone.tokens.size());
        out["opponentRegion"] = { { "zones", region->zones.size() }, { "zonesConfirmed", region->zonesConfirmed },
            { "batches", region->zoneBatches }, { "units", units }, { "dots", region->rebelDotPositions.size() } };
    }
    if (const korvun::game::MultiplayerInteractor* interactor = match.interactor()) {
        const auto& received = interactor->received();
        out["received"] = { { "giftBoxes", received.giftBoxes }, { "giftedMoney", received.giftedMoney },
            { "abilities", received.abilities }, { "ignored", received.ignored }, { "returns", received.returns },
            { "pings", received.pings }, { "requests", received.requests },
            { "versusPlacements", received.versusPlacements }, { "sabotagedForts", received.sabotagedForts },
            { "versusModifiers", received.versusModifiers }, { "cardsReturned", interactor->returnedCards.size() } };
        const auto& marks = interactor->opponentPointers();
        nlohmann::ordered_json asked = nlohmann::ordered_json::object();
        for (const auto& [kind, zone] : marks.requestedAbilityZones)
            asked[std::string(korvun::engine::EnumName(kind))] = zone;
        out["partnerMarks"]
            = { { "pingedZone", marks.pingedZoneIndex }, { "asked", asked }, { "uplinkPulses", marks.uplinkPulses } };
        out["soldiersGiven"] = interactor->totalSentSoldiers;
        if (match.isCoopMatch()) {
            const auto& claims = interactor->claimTally();
            nlohmann::ordered_json settled = nlohmann::ordered_json::object();
            for (const auto& [ident, held] : interactor->claimedTechs)
                settled[ident] = held;
            out["claims"] = { { "claimed", claims.claimed }, { "answered", claims.answered },
                { "applied", claims.applied }, { "padlocked", claims.padlocked },
                { "pending", interactor->pendingTechs.size() }, { "settled", settled },
                { "partnerBought", other != nullptr ? other->opponentTechsPurchased.size() : 0u } };
            const auto& surge = interactor->surgeTally();
            const auto* running = match.GetEntity().Get<korvun::game::WorldController>();
            const bool surging
                = running != nullptr && running->simulation != nullptr && running->simulation->coop_insurgent_surge;
            out["surge"] = { { "started", surge.started }, { "ended", surge.ended }, { "dropped", surge.dropped },
                { "partnerStarted", surge.partnerStarted }, { "surging", surging },
                { "partnerSurging", other != nullptr && other->coop_opponent_insurgent_surge } };
        }
        // The hand the card panel would show now: each kind of the mode's cards and how many may be played.
        if (const auto* world = match.GetEntity().Get<korvun::game::WorldController>()) {
            nlohmann::ordered_json hand = nlohmann::ordered_json::object();
            for (const auto& [kind, card] : korvun::game::GiftCard::GetCardsForCurrentGameMode(*world))
                if (card != nullptr)
                    hand[korvun::game::GiftCard::TypeName(kind)] = card->Unlocked() ? card->HowManyAvailable() : 0;
            out["hand"] = hand;
        }
    }
    if (const korvun::game::MPStatsServerInteractor* stats = match.statsReporter()) {
        const auto& sent = stats->tally();
        out["statsReports"] = { { "starts", sent.starts }, { "pings", sent.pings }, { "ends", sent.ends },
            { "failures", sent.failures }, { "inProgress", stats->isGameInProgress() } };
    }
    if (const korvun::game::MultiplayerClockControls* voter = match.clockControls()) {
        const auto& votes = voter->tally();
        out["speedVotes"]
            = { { "requested", votes.requested }, { "answered", votes.answered }, { "agreed", votes.agreed },
                  { "resumed", votes.resumed }, { "pending", static_cast<int32_t>(voter->playerRequest) },
                  { "otherPending", static_cast<int32_t>(voter->opponentRequest) } };
    }
    if (const korvun::game::MultiplayerGameOverVoteHandler* vote = match.gameOverVote();
        vote != nullptr && match.isCoopMatch())
        out["campaignVote"] = { { "mine", vote->playerVotedContinueCampaign },
            { "partner", vote->opponentVotedContinueCampaign }, { "returnedWithParty", vote->returnedWithParty } };
    // The pair's campaign as this game's settings keep it for the partner.
    if (const korvun::game::CoopCampaignManager* pair = match.pairCampaign()) {
        nlohmann::ordered_json record = nullptr;
        if (const auto* kept = pair->current())
            record = { { "winCount", kept->winCount }, { "playCount", kept->playCount }, { "paused", kept->isPaused },
                { "difficulties", kept->difficulties } };
        out["pairCampaign"] = { { "stage", pair->winCount() }, { "record", record } };
    }
    if (const korvun::game::RebelMoveAbilityJourneyManager* moves = match.rebelMoves())
        out["insurgentMoves"] = { { "received", moves->movesReceived() }, { "tunnels", moves->tunnelMoves() },
            { "finished", moves->movesFinished() }, { "marching", moves->activeJourneys().size() } };
    if (match.ranks().start >= 0)
        out["rank"] = { { "start", match.ranks().start }, { "change", match.ranks().change },
            { "booked", match.ranks().booked }, { "now", korvun::game::App::sharedSettings().versus_rank },
            { "winStreak", korvun::game::App::sharedSettings().versus_win_streak },
            { "opponentNow", match.ranks().opponentAfter } };
    const auto* world = match.GetEntity().Get<korvun::game::WorldController>();
    // The handicap this game was launched with, and the region's income it multiplied at the start.
    if (!match.isCoopMatch() && world != nullptr && world->launchdata != nullptr
        && world->launchdata->multiplayerMetadata && world->simulation != nullptr) {
        const korvun::game::VersusDifficultyTier& tier = world->launchdata->multiplayerMetadata->difficultyTier;
        out["handicap"] = { { "tier", tier.tier }, { "incomeModifier", tier.income_modifier() },
            { "maxAuthorityIncome", world->simulation->max_authority_income },
            { "basePotTurnIncrease", world->simulation->base_pot_turn_increase } };
    }
    if (!match.isCoopMatch() && world != nullptr && world->simulation != nullptr) {
        using Ability = korvun::game::MultiplayerMatchDriver::AbilityType;
        const korvun::game::WorldSimulation& region = *world->simulation;
        const auto charges = [&](int32_t pool, Ability kind) {
            return nlohmann::ordered_json { { "pool", pool }, { "cooldown", match.InsurgentAbilityCooldown(kind) } };
        };
        out["charges"] = { { "camp", charges(region.rebelCampChargePool, Ability::RebelCamp) },
            { "attackMission", charges(region.rebelAttackMissionChargePool, Ability::RebelAttackMission) },
            { "deployment", charges(region.rebelSpawnChargePool, Ability::RebelSpawn) } };
        out["insurgentInitiativesUnlockedTurn"] = match.insurgentInitiativesUnlockedTurn();
    }
    if (const korvun::game::ChatWindowManager* chat = match.chat()) {
        nlohmann::ordered_json lines = nlohmann::ordered_json::array();
        for (const korvun::game::ChatMessageBundle& line : chat->messageHistory) {
            nlohmann::ordered_json texts = nlohmann::ordered_json::array();
            for (const std::string& text : line.messages)
                texts.push_back(text);
            lines.push_back({ { "from", chat->DisplayName(line.ID) },
                { "kind", korvun::game::ChatFormatHelper::EventName(line.eventType) }, { "texts", texts } });
        }
        out["chat"] = { { "sent", chat->tally().sent }, { "fromOther", chat->tally().shownFromOther },
            { "dropped", chat->tally().dropped }, { "muted", chat->muted }, { "lines", lines } };
    }
    out["lobby"] = lobby;
    return out;
}

} // namespace

std::optional<int32_t> ParseDifficulty(const std::string& text)
{
    const std::string name = Lower(text);
    for (int32_t difficulty = Difficulty::Casual; difficulty <= Difficulty::MegaBrutal; ++difficulty)
        if (name == std::to_string(difficulty) || name == Lower(Difficulty::ByName(difficulty))) return difficulty;
    if (name == "megabrutal" || name == "mega_brutal") return Difficulty::MegaBrutal;
    return std::nullopt;
}

namespace {

/// The sampled history: each series by its field name, with its range and its points as (turn, value).
/// The end-of-game window's cards as texts: the result, the statistics rows and stars, and the share message.
nlohmann::ordered_json EndSummary(const korvun::game::EndOfGameRecord& ending)
{
    const korvun::game::EndStatsCard::Rows& rows = ending.stats;
    nlohmann::ordered_json stars = nlohmann::ordered_json::array();
    for (const std::string& star : ending.stars)
        stars.push_back(star);
    return { { "title", ending.end.title }, { "message", ending.end.message }, { "icon", ending.end.icon },
        { "speedrun", ending.speedrunLine }, { "victory", rows.victory }, { "peace", rows.peace },
        { "turns", rows.turns }, { "supporters", rows.supporters }, { "stability", rows.stability },
        { "difficulty_title", rows.difficultyTitle }, { "difficulty", rows.difficulty },
        { "reputation", rows.reputation }, { "score", rows.score }, { "stars", stars },
        { "share_message", ending.shareMessage }, { "share_url", ending.shareUrl } };
}

/// The statistics' series as the summary's JSON text: a whole game's series hold thousands of points, each pair
/// written straight into the text rather than built as values of a tree that is then written out.
std::string StatisticsSummaryText(const korvun::game::RegionStatistics& statistics)
{
    using korvun::game::RegionStatistics;
    std::string text = "{";
    bool first = true;
    for (const RegionStatistics::Named& named : RegionStatistics::All()) {
        const korvun::ui::Line& line = statistics.*named.series;
        if (!first) text += ',';
        first = false;
        korvun::sim::AppendJsonText(text, named.field);
        text += ":{\"max\":";
        korvun::sim::AppendJsonNumber(text, line.max);
        text += ",\"points\":[";
        korvun::sim::JsonNumberSeries values;
        for (size_t i = 0; i < line.points.size(); ++i) {
            const eng::Vector2 point = line.points[i];
            text += i == 0 ? "[" : ",[";
            korvun::sim::AppendJsonNumber(text, point.x);
            text += ',';
            values.Append(text, RegionStatistics::ValueOf(line, point.y));
            text += ']';
        }
        text += "]}";
    }
    text += '}';
    return text;
}

/// The aircraft over the map, oldest first: each by its template's name with the zone it works on; a carrier
/// plane also with the party of the unit it brings, what that unit carries and where the plane is now.
nlohmann::ordered_json AircraftSummary(korvun::game::WorldController& world)
{
    using korvun::game::CarrierPlane;
    using korvun::game::Partisan;
    nlohmann::ordered_json aircraft = nlohmann::ordered_json::array();
    const auto* vehicles = world.GetEntity().Get<korvun::game::VehicleSystem>();
    if (vehicles == nullptr) return aircraft;
    static constexpr const char* kCarried[] = { "None", "Tank", "RuralSpecialist", "RemoteSpecialist",
        "UrbanSpecialist", "Archaeologist", "FieldOperative" };
    for (korvun::game::IVehicle* vehicle : vehicles->vehicles) {
        nlohmann::ordered_json entry
            = { { "vehicle", vehicle->templatePath.substr(vehicle->templatePath.find_last_of('/') + 1) },
                  { "zone", vehicle->zone != nullptr ? vehicle->zone->ident() : std::string() } };
        if (const auto* plane = dynamic_cast<const CarrierPlane*>(vehicle)) {
            entry["party"] = plane->party == Partisan::International ? "International"
                : plane->party == Partisan::National                 ? "National"
                                                                     : "Expert";
            entry["carries"] = kCarried[static_cast<size_t>(plane->attachment)];
            entry["delivered"] = plane->deployed;
            const eng::Vector3 at = plane->GetEntity().GetTransform().LocalPosition();
            entry["at"] = { at.x, at.y };
        }
        aircraft.push_back(std::move(entry));
    }
    return aircraft;
}

} // namespace

namespace {

/// What the command line chose before anything is built: the map and its level, the governor, the advisors, the
/// operation's name and the orders.
struct GameChoices {
    const Launcher* map = nullptr;
    std::string level_path;
    std::filesystem::path data_folder = eng::PackagedDataFolder();
    std::optional<korvun::game::LevelFile> level;
    const Partner* governor = nullptr;
    korvun::engine::DynBitSet advisors;
    std::optional<std::string> operation_name;
    SimOrders script;
};

/// The description of the game to play, and what it was made from.
struct GameLaunch {
    std::shared_ptr<LaunchData> launch;
    std::shared_ptr<const Scenario> scenario;
    std::optional<SimCampaign> campaign_run;
    nlohmann::ordered_json challengeService = nullptr; ///< The game service's seed offset and week, when asked.
};

/// The game in play: the world the level built and what the run keeps beside it. Built in place and never
/// moved: the world's clock and the end's listener hold on to its members.
struct RunningGame {
    WorldController* world = nullptr;
    /// The runner has no end-of-game window: it keeps what the window's cards would say.
    std::optional<korvun::game::EndOfGameRecord> ending;
    eng::Connection heard_the_end;
    korvun::game::MultiplayerMatchDriver* match = nullptr;
    std::optional<SimDecisions> decisions;
    std::unique_ptr<SimPlayer> player;
    /// The region's history as the statistics card samples it, taken after every other first-quarter step.
    korvun::game::RegionStatistics statistics;
    /// A tutorial is played on its game screen, whose bubbles the player's tutorial orders answer.
    std::optional<SimTutorial> tutorial;
};

/// What the turns played left: the orders carried out or refused and the save written on the way.
struct TurnsPlayed {
    OrderLog orders;
    size_t next_order = 0; ///< The first order of the file not yet carried out.
    int64_t player_given = 0; ///< The built-in player's orders.
    std::string save_refused; ///< Why the save was not written; the run goes on and sums up all the same.
    std::optional<int32_t> saved_at;
};

/// A step that stops the run gives its exit code; the run goes on without one.
using Stop = std::optional<int>;

/// The map, level, governor, advisors, operation name and orders the command line asks for, each refused when
/// the game has none such.
Stop ReadChoices(const GameOptions& options, GameChoices& chosen)
{
    const Launcher*& map = chosen.map;
    if (!options.map.empty()) {
        map = Launcher::FindByName(options.map);
        if (map == nullptr) return Fail("no official map \"" + options.map + "\"", 2);
    }
    std::string& level_path = chosen.level_path;
    std::filesystem::path& data_folder = chosen.data_folder;
    std::optional<korvun::game::LevelFile>& level = chosen.level;
    if (!options.level.empty()) {
        const com::korvunworks::foundation::Error<korvun::game::LevelFile> checked
            = korvun::game::LevelFile::Check(options.level,
                map != nullptr ? map->tag_properties_sheet : korvun::game::LevelFile::TerrainSheetOf(options.level));
        if (checked.HasError()) return Fail(checked.ErrorText());
        level = checked.GetValue();
        // A level lives in a data folder's "levels" folder, beside the sheets it names.
        data_folder = level->dataFolder;
        level_path = level->scene;
        if (map == nullptr) map = Launcher::FindByScene(level->file.stem().string());
    }

    const Partner*& governor = chosen.governor;
    if (!options.governor.empty()) {
        for (const Partner* partner : Partner::All())
            if (Lower(partner->ident) == Lower(options.governor)) governor = partner;
        if (governor == nullptr) return Fail("no governor \"" + options.governor + "\"", 2);
    }
    // The advisors as the advisors screen hires them: known ones only, one a slot.
    korvun::engine::DynBitSet& advisors = chosen.advisors;
    std::map<int32_t, const korvun::game::Staff*> slots;
    for (const std::string& wanted : options.advisors) {
        const korvun::game::Staff* found = nullptr;
        for (const korvun::game::Staff* advisor : korvun::game::Staff::All())
            if (Lower(advisor->name) == Lower(wanted) || std::to_string(advisor->ordinal) == wanted) found = advisor;
        if (found == nullptr) return Fail("no advisor \"" + wanted + "\"", 2);
        const korvun::game::StaffCategory* category = korvun::game::Staff::FindCategory(found);
        const int32_t slot = category != nullptr ? category->visualIndex : -1;
        if (const auto taken = slots.find(slot); taken != slots.end())
            return Fail("--advisors: " + taken->second->name + " and " + found->name + " both take slot "
                    + std::to_string(slot + 1) + " of 6; hire one advisor a slot",
                2);
        slots.emplace(slot, found);
        advisors.Add(found->ordinal);
    }
    std::optional<std::string>& operation_name = chosen.operation_name;
    if (options.operation_name) {
        operation_name = korvun::game::VeskoUtils::SanitizeOperationName(*options.operation_name, true);
        if (operation_name->empty())
            return Fail("--operation-name \"" + *options.operation_name + "\" has nothing left once cleaned", 2);
    }
    SimOrders& script = chosen.script;
    if (!options.orders.empty()) {
        std::string error;
        std::optional<SimOrders> loaded = SimOrders::LoadFile(options.orders, error);
        if (!loaded) return Fail(error, 2);
        script = std::move(*loaded);
    }
    return std::nullopt;
}

/// The data folder, the game's services and the player's settings, as the game sets them up before a game.
Stop OpenTheDataFolder(const GameOptions& options, const GameChoices& chosen)
{
    eng::SetPackagedDataFolder(chosen.data_folder);
    if (!options.data_dir.empty()) eng::SetPersistentFolder(options.data_dir);
    // A run that cannot write the data folder would lose the results it reports, as the game would.
    const com::korvunworks::foundation::Error<> usable = korvun::engine::FileStreamStrategy::CheckDataFolder(
        options.data_dir_given ? std::filesystem::path(options.data_dir) : eng::PersistentFolder());
    if (usable.HasError()) return Fail(usable.ErrorText());
    // As in the window: the game's services answer the language, the loggers and the sounds.
    korvun::game::VeskoFoundationServices::Install();
    // The player's settings are read before the game starts, as the game does. A settings file that cannot be
    // read is never written over, and a headless run has no player to agree to playing without saving.
    if (const std::optional<std::string> unreadable = korvun::game::App::sharedSettings().UnreadableFile()) {
        korvun::game::App::ForgetSharedSettings();
        return Fail(*unreadable);
    }
    if (options.seed) korvun::engine::Rand::Default().Seed(*options.seed);
    return std::nullopt;
}

/// The launch description: a saved game, a scenario, a campaign's map, a weekly challenge, a tutorial or a
/// plain game (a match's when the two met), each refused where the command line asks for what it cannot hold.
Stop DescribeTheGame(const GameOptions& options, eng::Engine& engine, const std::optional<LobbyMeeting>& meeting,
    const std::optional<ServiceChallenge>& servedChallenge, GameChoices& chosen, GameLaunch& made)
{
    const Launcher*& map = chosen.map;
    std::string& level_path = chosen.level_path;
    std::optional<korvun::game::LevelFile>& level = chosen.level;
    const Partner* governor = chosen.governor;
    std::shared_ptr<LaunchData>& launch = made.launch;
    std::shared_ptr<const Scenario>& scenario = made.scenario;
    std::optional<SimCampaign>& campaign_run = made.campaign_run;
    if (!options.scenario.empty() || !options.official_scenario.empty()) {
        std::string refused;
        scenario = LoadScenarioForRun(engine, options, refused);
        if (!scenario) return Fail(refused, 2);
    }
    if (!options.load.empty()) {
        // A saved game is its own description: map, difficulty and governor come from it, and a command line
        // that asks for others is refused rather than quietly giving another game.
        korvun::engine::SaveMeta header;
        auto opened = App::OpenSavedGame(options.load, nullptr, scenario, &header);
        if (!opened.TryGet(launch)) return Fail(opened.ErrorText());
        const std::string saved = "the saved game \"" + options.load + "\"";
        if (map != nullptr && launch->meta != map)
            return Fail(saved + " is on the map " + launch->meta->ident + ", not on " + map->ident + " (--map)", 2);
        if (options.difficulty_given && launch->difficulty != options.difficulty)
            return Fail(saved + " is played at difficulty " + std::to_string(launch->difficulty)
                    + ", not at --difficulty " + std::to_string(options.difficulty),
                2);
        if (governor != nullptr && launch->partner != governor)
            return Fail(saved + " is played with the governor "
                    + (launch->partner != nullptr ? launch->partner->ident : std::string("(none)"))
                    + ", not with --governor " + governor->ident,
                2);
        const std::string savedScenario = header.scenarioDir.value_or("");
        const std::string givenScenario = scenario ? scenario->meta.uniqueDir : std::string();
        if (savedScenario != givenScenario)
            return Fail(saved
                    + (savedScenario.empty() ? " was played without a scenario, not in \"" + givenScenario + "\""
                                             : " was played in the scenario \"" + savedScenario
                                + "\": give the same --scenario or --official-scenario"),
                2);
        map = launch->meta;
    } else if (scenario) {
        launch = std::make_shared<LaunchData>(scenario, false);
        // The map named on the command line wins over the scenario's region.
        if (map != nullptr) launch->meta = map;
        if (launch->meta == nullptr) launch->meta = &Launcher::FloodPlains();
        map = launch->meta;
        if (options.difficulty_given) launch->difficulty = options.difficulty;
        if (governor != nullptr) launch->partner = governor;
    } else if (!options.campaign.empty()) {
        std::string refused;
        campaign_run = PrepareCampaignMap(options, governor, refused);
        if (!campaign_run) return Fail(refused, 2);
        launch = campaign_run->launch;
        map = launch->meta;
    } else if (!options.challenge.empty()) {
        int32_t seedOffset = options.seed_offset.value_or(0);
        int32_t week = options.week.value_or(0);
        if (servedChallenge) {
            seedOffset = servedChallenge->seedOffset;
            week = options.week.value_or(servedChallenge->week);
            made.challengeService = { { "seedOffset", seedOffset }, { "week", week } };
        }
        launch = ChallengeLaunch(options, seedOffset, week);
        if (launch == nullptr) return Fail("the weekly challenge could not be made", 2);
        map = launch->meta;
    } else if (!options.tutorial.empty()) {
        launch = LaunchData::ForTutorial(options.tutorial == "military" ? korvun::game::TutorialMode::Military
                                                                        : korvun::game::TutorialMode::Civilian);
        map = launch->meta;
    } else {
        if (map == nullptr) map = &Launcher::FloodPlains();
        launch = meeting ? MatchLaunch(*map, *meeting) : std::make_shared<LaunchData>(*map);
        launch->difficulty = options.difficulty;
        launch->partner = governor;
        // A competitive match plays the handicap of the player's skill tier, as a ranked match does, at the
        // difficulty asked for.
        if (meeting && meeting->versus)
            launch->multiplayerMetadata->difficultyTier
                = korvun::game::VersusDifficultyTier::CreateDifficultyTier(launch->difficulty,
                    korvun::game::VersusManager::GetTierForRank(korvun::game::App::sharedSettings().versus_rank).tier);
    }
    if (!options.cheats.empty())
        if (const std::string refused = ApplyCheats(options.cheats, *launch); !refused.empty()) return Fail(refused, 2);
    if (level_path.empty()) {
        level_path = "levels/" + std::string(korvun::game::LevelSceneName(map->level_scene2d));
        const com::korvunworks::foundation::Error<korvun::game::LevelFile> checked
            = korvun::game::LevelFile::Check(chosen.data_folder / (level_path + ".json"), map->tag_properties_sheet);
        if (checked.HasError()) return Fail(checked.ErrorText());
        level = checked.GetValue();
    }
    if (launch->scenario)
        if (const com::korvunworks::foundation::Error<> fits = launch->scenario->CheckPlayable(level->zones);
            fits.HasError())
            return Fail("scenario \"" + launch->scenario->GetDirectory() + "\": " + fits.ErrorText(), 2);
    if (options.load.empty()) {
        if (!options.advisors.empty()) launch->staff = chosen.advisors;
        if (chosen.operation_name) launch->operationName = *chosen.operation_name;
        if (options.realistic) {
            if (!*options.realistic && !launch->isArcadeAllowed())
                return Fail("--realistic no: arcade play is for standard games only, not for scenarios", 2);
            launch->isArcade = !*options.realistic;
        }
    }
    return std::nullopt;
}

/// Loads the level and builds the world, with the game's systems, the match, the decisions, the built-in player,
/// the statistics, the tutorial's screen and a saved game's records.
Stop BuildTheWorld(const GameOptions& options, eng::Engine& engine, GameChoices& chosen, const GameLaunch& made,
    std::optional<LobbyMeeting>& meeting, eng::SystemClock& matchClock, RunningGame& game)
{
    const std::string& level_path = chosen.level_path;
    std::optional<korvun::game::LevelFile>& level = chosen.level;
    // Every game starts with no pause, dialog or menu held, whatever the previous one left.
    korvun::game::GlobalState::Reset();
    // The level is built from the document its check parsed: the file is read and parsed once.
    eng::UseSceneFiles(engine.GetScenes(), level_path, level->document);
    level->document.reset(); // the scene loader holds it until the level is built
    std::shared_ptr<eng::SceneLoad> load = engine.GetScenes().Load(level_path);
    korvun::game::WorldController::LaunchWhenLoaded(*load, made.launch, korvun::game::App::SharedPlayerSettings());
    for (int i = 0; i < 4 && !load->IsDone(); ++i)
        engine.Tick();
    if (!load->IsDone() || !load->Error().empty())
        return Fail(
            "cannot load level \"" + level_path + "\": " + (load->IsDone() ? load->Error() : "it never finished"));
    engine.Tick();
    game.world = engine.GetScenes().FindOfType<WorldController>();
    WorldController* world = game.world;
    if (world == nullptr || world->simulation == nullptr || world->simulator == nullptr)
        return Fail("level \"" + level_path + "\" holds no world");
    korvun::game::AddGameSystems(*world);
    // The runner has no end-of-game window: it keeps what the window's cards would say.
    game.heard_the_end = korvun::game::RecordTheEnd(*world, game.ending);
    game.match = meeting ? &korvun::game::MultiplayerMatchDriver::Start(
                     *world, meeting->session->transport(), &meeting->session->lobby(), matchClock)
                         : nullptr;
    if (game.match != nullptr && options.match->debugCommands) game.match->AllowDebugCommands();
    game.decisions.emplace(*world);
    game.player = options.player.empty() ? nullptr : SimPlayer::Make(options.player);
    if (!options.player.empty() && game.player == nullptr) return Fail("no player \"" + options.player + "\"", 2);
    // The region's history as the statistics card samples it, taken after every other first-quarter step.
    world->simulator->Add(game.statistics, "Statistics");
    world->desktopLayout = options.desktop_layout;
    // The desktop layout's token badges are interface objects kept over their tokens by a screen space.
    if (options.desktop_layout) {
        eng::Canvas& badges = engine.GetScenes().ActiveScene().CreateEntity("Map Badges").Add<eng::Canvas>();
        korvun::engine::ScreenSpace::Create(
            badges.Rect().GetTransform(), engine.GetScenes().FindOfType<korvun::game::GameCamera>());
    }
    if (const std::string missing = CheckZones(chosen.script, *world); !missing.empty())
        return Fail("orders file \"" + options.orders + "\": " + missing, 2);
    // A tutorial is played on its game screen, whose bubbles the player's tutorial orders answer.
    if (!options.tutorial.empty()) {
        game.tutorial.emplace();
        if (const std::string refused = game.tutorial->Open(engine.GetScenes().ActiveScene(), *world); !refused.empty())
            return Fail(refused);
        if (const std::string refused = game.tutorial->TakeOrders(chosen.script); !refused.empty())
            return Fail("orders file \"" + options.orders + "\": " + refused, 2);
    }
    if (world->IsSavedGameWaiting())
        if (const auto loaded = world->ResumeSavedGame(); loaded.HasError())
            return Fail("\"" + options.load + "\": " + loaded.ErrorText());
    return std::nullopt;
}

/// Waits for a match's other game to come into the level, then places the headquarters as the player would.
Stop PlaceTheHeadquarters(const GameOptions& options, eng::Engine& engine, const GameChoices& chosen, RunningGame& game,
    MatchFrames& matchFrames, std::string& stopped_short)
{
    WorldController* world = game.world;
    korvun::game::MultiplayerMatchDriver* match = game.match;
    if (match != nullptr) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(options.match->waitSeconds);
        while (!match->bothPlayersLoaded() && std::chrono::steady_clock::now() < until) {
            engine.Tick();
            matchFrames.Pump();
        }
        if (!match->bothPlayersLoaded()) stopped_short = "the other game did not come into the match";
    }
    // In a tutorial the player places the headquarters where the welcome points (a tutorial order).
    if (!world->nexusPlaced && !game.tutorial && stopped_short.empty()) {
        ZoneController* zone = HeadquartersZone(*world, options.hq);
        if (zone == nullptr && !options.hq.empty()) return Fail("the level has no zone \"" + options.hq + "\"", 2);
        if (zone == nullptr) return Fail("level \"" + chosen.level_path + "\" has no zones");
        // The headquarters token starts the clock when it first stands; without its template the zone is
        // marked as the headquarters' directly so the game still runs.
        if (world->tokens->SpawnToken(*zone, zone->position(), korvun::game::Headquarter::kTemplatePath, true)
            == nullptr)
            world->PlaceNexus(*zone);
        engine.Tick();
    }
    // --turns is the turn to reach, for a loaded game as for a new one.
    if (Simulator::gameturn() > options.turns)
        return Fail("--turns " + std::to_string(options.turns) + " is before turn "
                + std::to_string(Simulator::gameturn()) + " of the saved game \"" + options.load
                + "\": --turns is the turn to play to",
            2);
    return std::nullopt;
}

/// Plays to the last turn or the game's end at the fastest speed: the orders of each turn, the built-in player's,
/// the cards left to decide themselves and the save asked for, until the clock stands still or the match stops.
void PlayTheTurns(const GameOptions& options, eng::Engine& engine, GameChoices& chosen, RunningGame& game,
    MatchFrames& matchFrames, std::string& stopped_short, TurnsPlayed& played)
{
    WorldController* world = game.world;
    SimDecisions& decisions = *game.decisions;
    SimOrders& script = chosen.script;
    OrderLog& orders = played.orders;
    size_t& next_order = played.next_order;
    int64_t& player_given = played.player_given;
    world->simulator->SetSpeedInterval(Simulator::GameSpeed::Uber);
    TurnWatch watch;
    // The built-in player's orders, carried out as it gives them, logged with the file's.
    int64_t player_turn = -1;
    const SimPlayer::Give give = [&](const SimOrder& order) {
        ++player_given;
        const std::string refusal = CarryOut(order, *world, decisions);
        if (refusal.empty())
            ++orders.done;
        else
            orders.refused.push_back(order.Describe() + ": " + refusal);
        return refusal;
    };
    // A loaded game carried out the orders of the turns before its save already.
    while (next_order < script.orders.size() && script.orders[next_order].turn < Simulator::gameturn())
        ++next_order;
    bool saved = options.save.empty();
    const auto save = [&] {
        saved = true;
        const com::korvunworks::foundation::Error<> written = korvun::game::SaveWorldToFile(*world, options.save);
        if (written.HasError())
            played.save_refused = written.ErrorText();
        else
            played.saved_at = Simulator::gameturn();
    };
    while (Simulator::gameturn() < options.turns && !world->gameEnded && stopped_short.empty()) {
        if (!saved && options.save_turn && Simulator::gameturn() >= *options.save_turn) save();
        next_order = CarryOutOrders(script, next_order, Simulator::gameturn(), *world, decisions, orders);
        if (game.player != nullptr && Simulator::gameturn() != player_turn) {
            player_turn = Simulator::gameturn();
            game.player->Turn(player_turn, *world, give);
        }
        engine.Tick();
        if (game.tutorial) stopped_short = game.tutorial->AfterFrame(Simulator::gameturn(), orders);
        decisions.LetOverdueCardsDecide();
        // A match's clock also stands while the driver waits for the other game, which is no stop: its frames
        // have a bound of real time instead.
        if (game.match != nullptr)
            stopped_short = matchFrames.AfterFrame(Simulator::gameturn());
        else if (stopped_short.empty())
            stopped_short = watch.AfterFrame(
                Simulator::gameturn(), world->simulator->IsSpeed(Simulator::GameSpeed::Pause), engine.QuitRequested());
        if (game.match != nullptr && game.match->leftForMenu() && stopped_short.empty())
            stopped_short = "the other game left before its headquarters stood";
    }
    if (!saved) save();
}

/// The ranks' board as the lobby service holds it once this game has booked its rank: this player's place, how
/// many players the board holds and its first ten rows; the reason when the service did not answer in time.
nlohmann::ordered_json RanksBoard(korvun::game::SteamLobbyManager& lobby, const std::function<void()>& pump)
{
    std::optional<platform::lobbywire::Scores> answer;
    korvun::game::LobbySubscription heard
        = lobby.onScores.Listen([&](const platform::lobbywire::Scores& scores) { answer = scores; });
    const std::string board(
        korvun::game::LaunchData::GameModeName(korvun::game::LaunchData::GameMode::MULTIPLAYER_VERSUS));
    if (!lobby.RequestScores(board, 1, 10)) return { { "reason", "no lobby service" } };
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!answer && std::chrono::steady_clock::now() < until)
        pump();
    if (!answer) return { { "reason", "no answer" } };
    if (!answer->known) return { { "reason", "no such board" } };
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const platform::lobbywire::ScoreRow& row : answer->rows)
        rows.push_back({ { "rank", row.rank }, { "name", row.name }, { "score", row.score } });
    return { { "place", answer->ownRank }, { "total", answer->total }, { "rows", std::move(rows) } };
}

/// A match's end and its summary: the two games go back to the lobby together when asked, else each waits at
/// the last turn for the other; `backend` finishes the game service's requests of an online run.
nlohmann::ordered_json EndTheMatch(const GameOptions& options, korvun::game::MultiplayerMatchDriver& match,
    LobbyMeeting& meeting, MatchFrames& matchFrames, eng::HeadlessBackend* backend,
    const nlohmann::ordered_json& lobbySummary)
{
    const auto WithRanksBoard = [&](nlohmann::ordered_json& summary) {
        if (match.ranks().booked && summary.contains("rank"))
            summary["rank"]["board"] = RanksBoard(meeting.session->lobby(), [&] { matchFrames.Pump(); });
    };
    if (options.match->returnToLobby) {
        // The vote's bounded wait stands in for the wait for the other game's last turn: both voted at their ends.
        nlohmann::ordered_json returned
            = ReturnToLobbyTogether(match, *meeting.session, meeting.versus, [&] { matchFrames.Pump(); });
        if (!match.partyReturn()) match.Leave();
        matchFrames.LeaveTheLobby();
        if (backend != nullptr) FinishServiceRequests(*backend);
        nlohmann::ordered_json summary = MatchSummary(match, meeting, lobbySummary, matchFrames.endWait());
        summary["returnedToLobby"] = std::move(returned);
        WithRanksBoard(summary);
        return summary;
    }
    matchFrames.Finish(options.turns);
    if (backend != nullptr) FinishServiceRequests(*backend);
    nlohmann::ordered_json summary = MatchSummary(match, meeting, lobbySummary, matchFrames.endWait());
    WithRanksBoard(summary);
    return summary;
}

/// The game as it was launched and how it ended: map, seed, difficulty, governor, advisors, the result and why,
/// the score card, the campaign, the challenge, the modifiers and the load list.
void SumUpTheGame(nlohmann::ordered_json& summary, const GameOptions& options, const GameChoices& chosen,
    const GameLaunch& made, WorldController* world, const std::string& stopped_short)
{
    const korvun::game::WorldSimulation& region = *world->simulation;
    summary["map"] = chosen.map->ident;
    summary["level"] = chosen.level_path;
    summary["seed"] = options.seed ? nlohmann::ordered_json(*options.seed) : nlohmann::ordered_json(nullptr);
    // The difficulty the rules play at: a scenario's script may change it, and a saved game keeps its own.
    summary["difficulty"] = korvun::game::RulesDifficulty(region);
    summary["governor"] = world->partner != nullptr ? world->partner->ident : std::string();
    nlohmann::ordered_json hired = nlohmann::ordered_json::array();
    for (const int32_t ordinal : world->launch().staff.Members())
        if (const korvun::game::Staff* advisor = korvun::game::Staff::FindByOrdinal(ordinal))
            hired.push_back(advisor->name);
    summary["advisors"] = std::move(hired);
    summary["operation_name"] = world->launch().operationName;
    summary["realistic"] = !world->launch().isArcade;
    nlohmann::ordered_json scenario_summary = nullptr;
    if (const auto& played = world->launch().scenario)
        scenario_summary = { { "folder", played->meta.uniqueDir }, { "title", played->meta.title },
            { "official", played->meta.officialScenario != MetaVariables::OfficialScenario::None } };
    summary["scenario"] = std::move(scenario_summary);
    summary["turn"] = Simulator::gameturn();
    summary["result"] = "running";
    summary["reason"] = stopped_short;
    // A decided game (a win, or a loss nothing takes back, as a broken dam's) is won or lost from the turn it is
    // decided, as its screen tells and its saves are refused, while it plays on to its end.
    if (korvun::game::ResultStands(*world)) {
        const korvun::game::ScoreCard& card = *world->playerScoreCard;
        summary["result"] = card.gameWin ? "won" : "lost";
        if (card.reason != korvun::game::ScoreCard::CustomReason::None)
            summary["reason"] = korvun::game::CustomReasonName(card.reason);
        else if (card.gameWin)
            summary["reason"] = korvun::game::WinRoute(region);
        else if (region.stability() < 0.0f)
            summary["reason"] = "stability";
        else if (region.authority() <= 0.0f)
            summary["reason"] = "authority";
        else
            summary["reason"] = "headquarters";
    }
    summary["score"]
        = world->playerScoreCard != nullptr ? ScoreSummary(*world->playerScoreCard) : nlohmann::ordered_json(nullptr);
    summary["campaign"] = made.campaign_run ? CampaignSummary(*made.campaign_run) : nlohmann::ordered_json(nullptr);
    summary["challenge"] = world->launch().challenge != nullptr
        ? nlohmann::ordered_json::parse(eng::ToJsonText(korvun::game::ChallengeDescription::Of(world->launch())))
        : nlohmann::ordered_json(nullptr);
    summary["challengeService"] = made.challengeService;
    nlohmann::ordered_json modifiers = nlohmann::ordered_json::array();
    for (const int32_t ordinal : world->launch().cheats.Members())
        if (const korvun::game::Cheat* cheat = korvun::game::Cheat::FindByOrdinal(ordinal))
            modifiers.push_back(cheat->ident);
    summary["modifiers"] = std::move(modifiers);
    // The load list as the desktop shows it, newest first; a damaged file is listed with its reason.
    nlohmann::ordered_json named_saves = nlohmann::ordered_json::array();
    for (const korvun::game::NamedSaves::Entry& listed : korvun::game::NamedSaves::List()) {
        nlohmann::ordered_json entry { { "file", listed.FileName() }, { "damaged", listed.IsDamaged() } };
        if (listed.meta) {
            entry["operation_name"] = listed.meta->operationName;
            entry["map"] = listed.meta->mapIdent;
            entry["turn"] = listed.meta->turn;
            entry["difficulty"] = listed.meta->difficulty;
        } else {
            entry["damage"] = listed.damage;
        }
        named_saves.push_back(std::move(entry));
    }
    summary["named_saves"] = std::move(named_saves);
}

/// The region at the end: its values and reputation accounts, and zone by zone its units, control, pieces,
/// water, insurgents, the insurgents' operations and the army.
void SumUpTheRegion(nlohmann::ordered_json& summary, WorldController* world)
{
    const korvun::game::WorldSimulation& region = *world->simulation;
    summary["zones"] = world->zones.size();
    summary["headquarters"] = world->nexusZone != nullptr ? world->nexusZone->ident() : std::string();
    summary["region"] = { { "dollar_currency", region.dollar_currency }, { "authority", region.authority() },
        { "starting_authority", region.starting_authority }, { "stability", region.stability() },
        { "corruption", region.corruption }, { "invasion_shock", region.invasion_shock },
        { "starting_rebel_max", region.starting_rebel_max }, { "total_population", region.total_population() },
        { "gov_supporter", region.gov_supporter }, { "neutral_supporter", region.neutral_supporter },
        { "hostile_supporter", region.hostile_supporter }, { "total_rebels", region.total_rebels() },
        { "total_rebels_killed", region.total_rebels_killed },
        { "initiatives_money_spend", region.initiatives_money_spend } };
    // Where the reputation went, account by account, summed over the game: what a loss on authority came from.
    summary["reputation_accounts"]
        = { { "no_progress", region.no_progress_auth }, { "corruption", region.total_corruption_authority },
              { "support", region.total_afghan }, { "zone_takeover", region.total_zone_takeover },
              { "terror_attack", region.total_terror_attack }, { "insurgent_activity", region.total_rebel_activity },
              { "maintenance", region.total_maintenance }, { "other", region.total_other },
              { "other_negative", region.total_other_negative }, { "opium", region.total_opium } };
    // Where the units stand: zone idents with the number of units in each, in zone order.
    nlohmann::ordered_json units = nlohmann::ordered_json::object();
    for (ZoneController* zone : world->zones) {
        int32_t count = 0;
        for (korvun::game::Token* token : zone->tokens)
            if (dynamic_cast<korvun::game::TravelToken*>(token) != nullptr && !token->destroyAndDissipate) ++count;
        if (count > 0) units[zone->ident()] = count;
    }
    summary["units"] = std::move(units);
    // Each zone's control as its panel reads it, with what keeps an unstable one from stabilising: a win by
    // stability needs every zone stable at once.
    nlohmann::ordered_json zone_status = nlohmann::ordered_json::object();
    for (ZoneController* zone : world->zones) {
        const korvun::game::ZoneSimulate& z = zone->local();
        zone_status[zone->ident()] = { { "status", z.GetZoneStatus() }, { "support", z.population_support_percentage },
            { "security", z.security_level_perc }, { "stability", z.stability }, { "revealed", z.full_intel },
            { "insurgent_base", z.has_rebel_base } };
    }
    summary["zone_status"] = std::move(zone_status);
    // The other pieces on the map, by template name, in zone order: the headquarters, garrisons, caves, ...
    nlohmann::ordered_json pieces = nlohmann::ordered_json::object();
    for (ZoneController* zone : world->zones) {
        nlohmann::ordered_json names = nlohmann::ordered_json::array();
        for (korvun::game::Token* token : zone->tokens)
            if (dynamic_cast<korvun::game::TravelToken*>(token) == nullptr && !token->destroyAndDissipate)
                names.push_back(token->templatePath.substr(token->templatePath.find_last_of('/') + 1));
        if (!names.empty()) pieces[zone->ident()] = std::move(names);
    }
    summary["pieces"] = std::move(pieces);
    summary["aircraft"] = AircraftSummary(*world);
    // The map's lakes and rivers and their flood plains: grey when no zone along the shore is in colour, the
    // side whose group holds them, flooded once a dam broke; and whether a drought dries them.
    nlohmann::ordered_json water = nullptr;
    if (const korvun::game::WaterAnimator* animator = korvun::game::WaterAnimator::Of(*world)) {
        nlohmann::ordered_json bodies = nlohmann::ordered_json::array();
        for (const eng::Handle<korvun::game::WaterController>& held : animator->bodies)
            if (const korvun::game::WaterController* body = held.Get())
                bodies.push_back({ { "ident", body->ident }, { "flood_plain", body->floodland },
                    { "grey", body->Grey() }, { "group", body->group }, { "flooded", body->Flooded() } });
        water = { { "drought", animator->InDrought() }, { "bodies", std::move(bodies) } };
    }
    summary["water"] = std::move(water);
    // The dot system's persons, in zone order: zones that hold any insurgents (present, hiding, travelling)
    // or army units.
    nlohmann::ordered_json insurgents = nlohmann::ordered_json::object();
    nlohmann::ordered_json army = nlohmann::ordered_json::object();
    if (const korvun::game::DotSystem* dots = world->dotsystem)
        for (ZoneController* zone : world->zones) {
            using korvun::game::DotSystem;
            const int32_t present = dots->Get(zone->index, DotSystem::rebel_pop);
            const int32_t hiding = dots->Hiding(zone->index, DotSystem::rebel_pop);
            const int32_t travelling = dots->Traveling(zone->index, DotSystem::rebel_pop);
            if (present != 0 || hiding != 0 || travelling != 0)
                insurgents[zone->ident()]
                    = { { "present", present }, { "hiding", hiding }, { "travelling", travelling } };
            if (const int32_t units_there = dots->Get(zone->index, DotSystem::army_pop); units_there != 0)
                army[zone->ident()] = units_there;
        }
    summary["insurgents"] = std::move(insurgents);
    // The insurgents' operations by kind: started, stopped by police, soldiers or an air strike, and running.
    nlohmann::ordered_json operations = nlohmann::ordered_json::object();
    if (const auto* director = korvun::game::MissionController::Of(*world))
        for (const std::unique_ptr<korvun::game::Mission>& kind : director->missions)
            operations[kind->ident] = { { "started", kind->num_started },
                { "succeeded", kind->num_started - kind->num_failed - kind->num_active },
                { "failed", kind->num_failed }, { "running", kind->num_active } };
    summary["missions"] = std::move(operations);
    summary["army"] = std::move(army);
}

/// How the game was played: the cards, the orders, the tutorial, the results and what they unlocked, the end's
/// records, the events fired, the initiatives applied and the inflation.
void SumUpThePlay(
    nlohmann::ordered_json& summary, const GameChoices& chosen, const RunningGame& game, const TurnsPlayed& played)
{
    WorldController* world = game.world;
    const korvun::game::WorldSimulation& region = *world->simulation;
    summary["decisions"] = game.decisions->Summary();
    // Orders of turns this run did not reach are neither done nor refused: they wait for a longer run.
    const size_t tutorial_given = game.tutorial ? game.tutorial->Given() : 0;
    const size_t tutorial_waiting = game.tutorial ? game.tutorial->Waiting() : 0;
    summary["player"]
        = game.player != nullptr ? nlohmann::ordered_json(game.player->Name()) : nlohmann::ordered_json(nullptr);
    summary["orders"]
        = { { "given", static_cast<int64_t>(chosen.script.orders.size() + tutorial_given) + played.player_given },
              { "done", played.orders.done }, { "refused", played.orders.refused },
              { "waiting", chosen.script.orders.size() - played.next_order + tutorial_waiting } };
    summary["tutorial"] = game.tutorial ? game.tutorial->Summary() : nlohmann::ordered_json(nullptr);
    if (world->results) {
        const korvun::game::GameResults& results = *world->results;
        nlohmann::ordered_json notices = nlohmann::ordered_json::array();
        for (const korvun::game::UnlockNotice& notice : results.notices)
            notices.push_back({ { "title", notice.title }, { "text", notice.text }, { "command", notice.command } });
        summary["results"] = { { "win", results.win }, { "difficulty", results.difficulty }, { "score", results.score },
            { "gameturn", results.gameturn }, { "route", results.route }, { "recorded", results.recorded },
            { "achievements", results.achievements }, { "unlocked", results.unlocked }, { "notices", notices } };
    }
    summary["storeBoards"] = StoreBoardScores();
    // The command centre's growth: one improvement for every initiative applied, as a saved game keeps it.
    summary["commandCentre"] = { { "progress", korvun::game::CommandCentreCount::Of(*world).Progress() } };
    summary["exit"] = ExitRecords();
    summary["end"] = game.ending ? EndSummary(*game.ending) : nlohmann::ordered_json(nullptr);
    // How often each registered event fired, by ident.
    nlohmann::ordered_json fired = nlohmann::ordered_json::object();
    if (korvun::BaseGameEvents* events = korvun::BaseGameEvents::Of(*world))
        for (const auto& [ident, bundle] : events->lookup)
            fired[ident] = bundle->numfired;
    summary["events"] = std::move(fired);
    // The initiatives applied, in the order applied, and the region's inflation by bucket.
    nlohmann::ordered_json applied = nlohmann::ordered_json::array();
    if (const korvun::ui::TechCard* card = korvun::ui::TechCard::Of(*world))
        for (const korvun::ui::TechCard::HistoryEntry& entry : card->history)
            applied.push_back(entry.tech->ident);
    summary["initiatives"] = std::move(applied);
    summary["inflation"] = { { "civ_temp_inflation", region.civ_temp_inflation },
        { "civ_base_inflation", region.civ_base_inflation }, { "gov_temp_inflation", region.gov_temp_inflation },
        { "gov_base_inflation", region.gov_base_inflation }, { "mil_temp_inflation", region.mil_temp_inflation },
        { "mil_base_inflation", region.mil_base_inflation }, { "total_inflation", region.total_inflation() } };
}

/// The pooled builders free and at work; and the zone projects started and completed this run, by zone, with what
/// they built and the zone values they move, as the summary's JSON text for its member "projects" (which takes a
/// place held for it): each zone's entry is written straight into the text, where a tree of them cost more to
/// build and write out than anything else the summary holds but its statistics.
std::string SumUpTheProjects(nlohmann::ordered_json& summary, WorldController* world)
{
    using korvun::sim::AppendJsonInteger;
    using korvun::sim::AppendJsonNumber;
    using korvun::sim::AppendJsonText;
    std::string projects = "{";
    nlohmann::ordered_json builders = nlohmann::ordered_json::object();
    if (const auto* zoneProjects = korvun::game::projects::ZoneActions::Of(*world)) {
        using korvun::game::projects::Builder;
        std::array<int32_t, korvun::game::projects::kBuilderKinds> working {};
        for (ZoneController* zone : world->zones) {
            const korvun::game::projects::LocalActions& local = zoneProjects->Of(*zone);
            for (const korvun::game::projects::LocalZoneAction& underWay : local.active)
                ++working[static_cast<size_t>(underWay.builder)];
            // The counts are this run's; what was built and is under way comes with a loaded game too.
            const auto counted = zoneProjects->counts.find(zone->ident());
            const korvun::game::projects::ZoneActions::ZoneCounts thisRun = counted == zoneProjects->counts.end()
                ? korvun::game::projects::ZoneActions::ZoneCounts {}
                : counted->second;
            if (counted == zoneProjects->counts.end() && local.history.empty() && local.active.empty()) continue;
            if (projects.size() > 1) projects += ',';
            AppendJsonText(projects, zone->ident());
            projects += ":{\"started\":";
            AppendJsonInteger(projects, thisRun.started);
            projects += ",\"completed\":";
            AppendJsonInteger(projects, thisRun.completed);
            projects += ",\"building\":";
            AppendJsonInteger(projects, static_cast<int32_t>(local.active.size()));
            projects += ",\"built\":[";
            bool firstBuilt = true;
            for (const korvun::game::projects::HistoryEntry& entry : local.history)
                if (entry.completed && entry.action != nullptr) {
                    if (!firstBuilt) projects += ',';
                    firstBuilt = false;
                    AppendJsonText(projects, entry.action->ident);
                }
            const korvun::game::ZoneSimulate& z = zone->local();
            projects += "],\"support\":";
            AppendJsonNumber(projects, z.gov_perception_local_mod + z.gov_perception_local_change);
            projects += ",\"security\":";
            AppendJsonNumber(projects, z.police_mod_on_security);
            projects += ",\"intel\":";
            AppendJsonNumber(projects, z.new_intel_rating);
            projects += ",\"roads\":";
            AppendJsonNumber(projects, z.road_assessment);
            projects += '}';
        }
        for (const Builder kind : { Builder::Rural, Builder::Remote, Builder::Urban, Builder::Generic })
            builders[korvun::game::projects::BuilderName(kind)]
                = { { "free", zoneProjects->global_builder_pool[static_cast<size_t>(kind)] },
                      { "working", working[static_cast<size_t>(kind)] } };
    }
    projects += '}';
    summary["projects"] = nullptr;
    summary["builders"] = std::move(builders);
    return projects;
}

} // namespace

int RunGame(const GameOptions& options)
{
    GameChoices chosen;
    if (const Stop stop = ReadChoices(options, chosen)) return *stop;
    if (const Stop stop = OpenTheDataFolder(options, chosen)) return *stop;
    // Without an offset given, a challenge's start is asked of the configured game service as the window asks it,
    // on an engine of its own: the game's own engine then starts as an offline run's does, and replays it.
    std::optional<ServiceChallenge> servedChallenge;
    if (!options.challenge.empty() && !options.seed_offset) {
        eng::HeadlessBackend asking;
        UseConfiguredServices(asking);
        eng::Engine engine(asking);
        std::string why;
        servedChallenge = AskChallengeService(engine, why);
        if (!why.empty()) return Fail(why);
    }
    eng::HeadlessBackend backend;
    const bool online = UseConfiguredServices(backend);
    eng::Engine engine(backend);
    // Frames of 100 ms: at the fastest speed each frame ends one turn.
    eng::FrameSettings settings;
    settings.target_frame_rate = 10;
    engine.ApplyFrameSettings(settings);
    eng::UseSceneFiles(engine.GetScenes());

    // A match: the two games meet in the lobby first; its timings run on the machine's clock.
    eng::SystemClock matchClock;
    std::optional<LobbyMeeting> meeting;
    nlohmann::ordered_json lobbySummary;
    if (options.match) {
        std::string why;
        int code = 1;
        meeting = MeetInLobby(
            engine, *options.match, [&](float) { engine.Tick(); }, {}, lobbySummary, why, code);
        if (!meeting) {
            if (code == 2) return Fail(why, code);
            // The two never met: the run sums up the meeting, as a lobby run does.
            lobbySummary["reason"] = why;
            Fail(why, code);
            std::printf("%s\n", nlohmann::ordered_json { { "lobby", lobbySummary } }.dump().c_str());
            return code;
        }
    }

    GameLaunch made;
    if (const Stop stop = DescribeTheGame(options, engine, meeting, servedChallenge, chosen, made)) return *stop;
    RunningGame game;
    if (const Stop stop = BuildTheWorld(options, engine, chosen, made, meeting, matchClock, game)) return *stop;
    WorldController* world = game.world;
    korvun::game::MultiplayerMatchDriver* match = game.match;
    // In a match the player places the headquarters once the other game has come into the level, as the info
    // box asks: until then the clock would run alone.
    MatchFrames matchFrames(meeting ? meeting->session.get() : nullptr, match);
    // Why the run stopped before its turns; a match that never began sums up like any other run.
    std::string stopped_short;
    if (const Stop stop = PlaceTheHeadquarters(options, engine, chosen, game, matchFrames, stopped_short)) return *stop;
    TurnsPlayed played;
    PlayTheTurns(options, engine, chosen, game, matchFrames, stopped_short, played);
    const nlohmann::ordered_json matchSummary = match != nullptr
        ? EndTheMatch(options, *match, *meeting, matchFrames, online ? &backend : nullptr, lobbySummary)
        : nlohmann::ordered_json(nullptr);

    nlohmann::ordered_json summary;
    SumUpTheGame(summary, options, chosen, made, world, stopped_short);
    SumUpTheRegion(summary, world);
    SumUpThePlay(summary, chosen, game, played);
    const std::string projectsText = SumUpTheProjects(summary, world);
    // Written by hand into the text below, in its place among the members.
    summary["statistics"] = nullptr;
    const std::string statisticsText = StatisticsSummaryText(game.statistics);
    const korvun::game::WorldRecordsFingerprint records = korvun::game::WorldRecordsHashAndChapters(*world);
    summary["hash"] = records.hash;
    // The records chapter by chapter, to find where two runs that should agree part.
    nlohmann::ordered_json chapters = nlohmann::ordered_json::array();
    for (const korvun::game::WorldRecordChapter& chapter : records.chapters)
        chapters.push_back({ { "name", chapter.name }, { "hash", chapter.hash }, { "bytes", chapter.bytes } });
    summary["chapters"] = std::move(chapters);
    summary["match"] = matchSummary;
    summary["save"] = options.save.empty()
        ? nlohmann::ordered_json(nullptr)
        : nlohmann::ordered_json { { "file", options.save },
              { "turn", played.saved_at ? nlohmann::ordered_json(*played.saved_at) : nullptr },
              { "refused_because", played.save_refused } };
    // The recorded results must reach the file, also a follow-up write no later frame would run; before the
    // summary, which stays the last line, and which says when they did not.
    const com::korvunworks::foundation::Error<> kept = korvun::game::App::FlushSharedSettings();
    if (summary.contains("results")) {
        nlohmann::ordered_json& results = summary["results"];
        if (kept.HasError() && results["recorded"].get<bool>()) results["recorded"] = false;
        results["not_recorded_because"] = kept.HasError() ? kept.ErrorText() : std::string();
    }
    // A run that stopped short says so before its summary, which stays the last line.
    int exit_code = 0;
    if (!played.save_refused.empty()) exit_code = Fail("the save was refused: " + played.save_refused);
    if (!stopped_short.empty())
        exit_code = Fail("stopped at turn " + std::to_string(Simulator::gameturn()) + " of "
            + std::to_string(options.turns) + ": " + stopped_short);
    const korvun::sim::WrittenMember written[] = { { "projects", projectsText }, { "statistics", statisticsText } };
    std::printf("%s\n", korvun::sim::JsonTextWith(summary, written).c_str());
    if (korvun::game::App::areSharedSettingsLoaded()) korvun::game::App::ForgetSharedSettings();
    return exit_code;
}

} // namespace korvun::sim
