/*
 * Runs one player's side of a two-player match: it joins the two games by a handshake, trades the
 * opening data, and then keeps the other game informed turn by turn. Start wires the driver to the
 * world and the network, and Init builds its helpers. After that Frame drives everything timed by
 * the real clock, such as resends, pings, notices and the end of the match, while SimulateQ0 and
 * SimulateQ2 send the region's state as turns pass. The handshake flag m_bothPlayersLoaded gates
 * most traffic, and one-way flags keep single events from happening twice. Because messages may be
 * lost, important ones are repeated until the other game shows it has them.
 */
#include "game/multiplayer/match/play/MultiplayerMatchDriver.h"
#include "game/multiplayer/match/play/MultiplayerDebugTools.h"

#include "game/app/perks/Perk.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/settings/PlayerSettings.h"
#include "game/app/shell/App.h"
#include "game/app/shell/ExitData.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"
#include "game/campaign/ScoreCard.h"
#include "game/decisions/GameDecisions.h"
#include "game/events/WorldDecisions.h"
#include "game/initiatives/TechCard.h"
#include "game/insurgents/Dot.h"
#include "game/insurgents/DotSystem.h"
#include "game/insurgents/Journey.h"
#include "game/matchrecords/lobby/GiftCard.h"
#include "game/matchrecords/lobby/ITransportLobby.h"
#include "game/matchrecords/lobby/SteamLobbyData.h"
#include "game/matchrecords/lobby/SteamLobbyManager.h"
#include "game/matchrecords/lobby/SteamNetworkManager.h"
#include "game/matchrecords/seams/ChatWindowManager.h"
#include "game/missions/RebelBaseMission.h"
#include "game/multiplayer/match/play/CoopCampaignManager.h"
#include "game/multiplayer/match/play/MPStatsServerInteractor.h"
#include "game/multiplayer/match/play/MatchInitiativeOutlets.h"
#include "game/multiplayer/match/play/MultiplayerCheatDetector.h"
#include "game/multiplayer/match/play/MultiplayerClockControls.h"
#include "game/multiplayer/match/play/MultiplayerGameOverVoteHandler.h"
#include "game/multiplayer/match/play/MultiplayerInteractor.h"
#include "game/multiplayer/match/play/MultiplayerPacketReceiptManager.h"
#include "game/multiplayer/match/play/OpponentRegionRecord.h"
#include "game/multiplayer/match/play/OpponentWorldReceiver.h"
#include "game/multiplayer/match/play/RebelMoveAbilityJourneyManager.h"
#include "game/multiplayer/match/play/TransportPartnerGame.h"
#include "game/session/WorldInitiativeOutlets.h"
#include "game/tokens/Ability.h"
#include "game/tokens/AbilitySystem.h"
#include "game/tokens/CaveToken.h"
#include "game/tokens/Soldier.h"
#include "game/tokens/Token.h"
#include "game/view/GameView.h"
#include "game/world/OpponentWorldInfo.h"
#include "game/world/RegionSummary.h"
#include "game/world/Simulator.h"
#include "game/world/Timer.h"
#include "game/world/WorldController.h"
#include "game/world/WorldGameEnd.h"
#include "game/world/WorldMeta.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"
#include "game/zoneprojects/LocalActions.h"
#include "game/zoneprojects/ZoneActionPriority.h"
#include "game/zoneprojects/ZoneActions.h"

#include "eng/core/Clock.h"
#include "eng/core/Entity.h"
#include "eng/core/Time.h"
#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"
#include "platform/DesktopStore.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;
using Target = KorvunPacket::Target;
using AbilityKind = com::korvunworks::foundation::TechVariables::AbilityType;
using GameSpeed = Simulator::GameSpeed;

namespace {

// Gives a lambda the exact std::function type that the argument-less message registrations take.
template <class F> std::function<void()> Call(F f)
{
    return std::function<void()>(std::move(f));
}

} // namespace

MultiplayerMatchDriver& MultiplayerMatchDriver::Start(
    WorldController& world, SteamNetworkManager& network, SteamLobbyManager* lobby, const eng::Clock& realClock)
{
    // A driver already on the world's entity is used again. The network, lobby and clock must be
    // set before Init, which marks itself done on its first call and builds nothing if the network
    // is still null.
    MultiplayerMatchDriver* driver = world.GetEntity().Get<MultiplayerMatchDriver>();
    if (driver == nullptr) driver = &world.GetEntity().Add<MultiplayerMatchDriver>();
    driver->m_network = &network;
    driver->m_lobby = lobby;
    driver->m_clock = &realClock;
    if (world.simulator != nullptr) world.simulator->Add(*driver, "Multiplayer");
    driver->Init(world);
    network.AddReceiver(*driver);
    return *driver;
}

// Binds the names the other game sends to members and handlers. A Field entry ties a property
// straight to a member, so "opponentTurn" arrives in m_opponentTurn with no handler between;
// renaming a string here means renaming it at its sender too.
MultiplayerMatchDriver::MultiplayerMatchDriver()
    : m_receiptManager(std::make_unique<MultiplayerPacketReceiptManager>())
{
    m_members
        .Method<uint64_t>(
            "PlayerArrive", std::function<void(uint64_t)>([this](uint64_t storeId) { PlayerArrive(storeId); }))
        .Field("bothPlayersLoaded", m_bothPlayersLoaded)
        .Method<>("InitialDataFromHost", Call([this] {
            if (m_network == nullptr || m_network->isHosting()) return;
            // The host sends it only once it has heard this game arrive: the handshake is complete, also when its
            // word of it was lost on the way.
            m_bothPlayersLoaded = true;
            // Each copy of the host's message restarts the guest's own opening data and is
            // answered with a receipt again, as the earlier receipt may be what was lost.
            InitialiseAndSendInitialData();
            m_network->SendReceipt(Target::Player, ReceiptName::InitialDataFromHost);
            ++m_tally.receiptsSent;
        }))
        .Field("opponentTurn", m_opponentTurn)
        .Method<>("SendReturnPing", Call([this] {
            // Answers the other side's ping: the true tells its Ping that this is the return and
            // not a new request.
            if (m_network != nullptr) m_network->SendImmediateMethod(Target::Player, "Ping", { true });
        }))
        .Method<bool>("Ping", std::function<void(bool)>([this](bool wasRequested) { Ping(wasRequested); }))
        .Method<>("OpponentLosingConnection", Call([this] {
            // Sets the same flag as this game's own silence check in RefreshInfoBoxes, so a loss
            // noticed by both sides counts as one window while it stays open.
            if (m_otherPlayerLeft || (m_world != nullptr && m_world->gameEnded)) return;
            if (!m_connectionWindowOpen) ++m_tally.connectionLossWindows;
            m_connectionWindowOpen = true;
        }))
        .Method<>("OpponentRegainedConnection", Call([this] { m_connectionWindowOpen = false; }))
        .Method<>("OtherPlayerDetectedModifiedPacket", Call([this] {
            if (m_network != nullptr) m_network->SetDetectedModifiedPacket();
            if (m_opponentWorldInfo) m_opponentWorldInfo->opponentCheated = true;
        }))
        .Method<bool>(
            "ForceGameEndRemote", std::function<void(bool)>([this](bool local) { ForceGameEndRemote(local); }))
        .Method<int32_t>("ReceiveOpponentVersusRank",
            std::function<void(int32_t)>([this](int32_t rank) { m_ranks.opponentAfter = rank; }))
        .Method<>("MatchDecided", Call([this] { m_otherDecided = true; }));
}

MultiplayerMatchDriver::~MultiplayerMatchDriver() = default;

// The driver keeps ownership of these parts. Entries can be null: before Init most of them are,
// and later the clock controls need a simulator and the pair's campaign needs a co-op match with a
// lobby.
std::vector<IKorvunSubPacketReceiver*> MultiplayerMatchDriver::NonMonoReceivers()
{
    return { m_opponentWorldReceiver.get(), m_interactor.get(), m_debugTools.get(), m_receiptManager.get(),
        m_opponentRegion.get(), m_partner.get(), m_clockControls.get(), m_gameOverVote.get(), m_rebelMoves.get(),
        m_pairCampaign.get() };
}

// Only the first call that finds a finished match is kept: it stores the outcome and difficulty,
// and later calls change nothing.
void MultiplayerMatchDriver::ReturnWithParty()
{
    if (m_partyReturn || m_world == nullptr || m_world->launchdata == nullptr) return;
    // Only a finished match goes back: a vote before the end leaves both games in it.
    if (m_world->playerScoreCard == nullptr) {
        Log::Warning("Both players voted to go on together before the match ended: both stay in it");
        return;
    }
    m_partyReturn = PartyReturn { m_world->playerScoreCard->gameWin, m_world->launchdata->difficulty };
    Log::Multiplayer(
        "Both players go back to their lobby together after a {0}", m_partyReturn->wasWin ? "win" : "loss");
}

void MultiplayerMatchDriver::LeaveForLobby()
{
    // Leave comes first, so that a disconnect from here on no longer reaches PlayerDisconnected
    // and cannot write a new result over the finished one.
    Leave();
    if (m_network == nullptr) return;
    // The lobby phase hears the pair's campaign and the choices from now on; the match would answer them twice.
    m_network->RemoveReceiver(*this);
    if (m_chat != nullptr) m_network->RemoveReceiver(*m_chat);
}

// Returns false when there is no vote to toggle, which is the case until Init has built the vote
// handler for a multiplayer match.
bool MultiplayerMatchDriver::ToggleContinueCampaignVote()
{
    // A competitive pair may go back together too (a rematch); only a co-operative one moves a campaign.
    if (m_gameOverVote == nullptr) return false;
    m_gameOverVote->ToggleContinueAsCampaignVote();
    return true;
}

std::optional<MultiplayerController::ContinueCampaignVotes> MultiplayerMatchDriver::continueCampaignVotes() const
{
    // Nobody is left to go on with.
    if (m_gameOverVote == nullptr || m_otherPlayerLeft) return std::nullopt;
    return ContinueCampaignVotes { m_gameOverVote->playerVotedContinueCampaign,
        m_gameOverVote->opponentVotedContinueCampaign };
}

// Builds the match's parts once and in order of need: the opponent's record comes before the
// receiver that refers to it, and the interactor before the parts that call it. Outside a
// multiplayer launch, or without a network, it returns before m_world is set, which keeps Ready
// false and the frame and turn steps idle.
void MultiplayerMatchDriver::Init(WorldController& world)
{
    if (m_initialized) return;
    m_initialized = true;
    const bool lobbyGame = world.launchdata && world.launchdata->isMultiplayer();
    MultiplayerController::isMultiplayer = lobbyGame;
    if (!lobbyGame || m_network == nullptr) return;
    m_world = &world;
    // A launch without multiplayer metadata is treated as co-operative.
    m_coop = !world.launchdata->multiplayerMetadata || world.launchdata->multiplayerMetadata->isCoop();
    MultiplayerController::isCoop = m_coop;
    m_opponentWorldInfo = std::make_unique<OpponentWorldInfo>();
    if (const std::optional<SteamPlayerData> other = m_network->GetOtherPlayer())
        m_opponentWorldInfo->playerName = other->playerDisplayName;
    m_opponentWorldReceiver = std::make_unique<OpponentWorldReceiver>(*m_opponentWorldInfo);
    m_interactor = std::make_unique<MultiplayerInteractor>(world, *this);
    // The end is handled as soon as the world announces it. Frame calls the same two methods
    // again, so each relies on its own flag to act once.
    m_gameOver = world.events.gameOver.Connect([this](const ScoreCard&) {
        ReportResult();
        TellEndOfMatch();
    });
    m_debugTools = std::make_unique<MultiplayerDebugTools>(*this, world);
    if (world.simulator != nullptr)
        m_clockControls = std::make_unique<MultiplayerClockControls>(*this, *world.simulator);
    m_gameOverVote = std::make_unique<MultiplayerGameOverVoteHandler>(*this);
    // A co-op match that both players agree to go on from is booked in the pair's campaign, each game in its own
    // settings; the host's copy is sent to the guest as the lobby sends it.
    if (ITransportLobby* lobby = m_lobby != nullptr ? m_lobby : m_network->lobbyManager(); m_coop && lobby != nullptr)
        m_pairCampaign = std::make_unique<CoopCampaignManager>(
            CoopCampaignManager::Context { *m_network, *lobby, world.playerSettings().Get(),
                [stored = &world.playerSettings().Get()] {
                    // A failed save is only logged; the match goes on with the campaign as it
                    // stands in memory.
                    if (auto saved = stored->Save(); saved.HasError())
                        Log::Error("The pair's campaign could not be saved: {0}", saved.ErrorText());
                },
                &platform::DesktopStore::Shared() });
    m_rebelMoves = std::make_unique<RebelMoveAbilityJourneyManager>(
        world, *m_network, [this](int32_t zone, const std::string& label, const std::string& icon) {
            m_interactor->ReceiveZoneNotification(zone, label, icon, 1.0f, 1.0f, 1.0f, 1.0f);
        });
    // The live lobby's id is preferred; the one stored in the launch data serves when no lobby was
    // passed to Start.
    m_statsReporter = std::make_unique<MPStatsServerInteractor>(
        world, *m_network, m_lobby != nullptr ? m_lobby->currentLobbyID() : world.launchdata->lobbyID);
    m_statsReporter->StartGame();
    // Lets the region record acknowledge what it has taken in. The sender's StepInitialData
    // repeats its opening data until receipts like these arrive.
    m_opponentRegion = std::make_unique<OpponentRegionRecord>([this](ReceiptName receipt) {
        m_network->SendReceipt(Target::Player, receipt);
        ++m_tally.receiptsSent;
    });
    // The simulation borrows this pointer while the driver owns the object, so OnDestroyed has to
    // set it back to null.
    if (world.simulation != nullptr) world.simulation->opponentWorld = m_opponentWorldInfo.get();
    m_disconnectSubscription = m_network->onDisconnect.Add([this] { PlayerDisconnected(); });
    // Tells whether the subscription still stands. Leave and OnDestroyed both remove it, and this
    // flag keeps the second from removing it again.
    m_disconnectSubscribed = true;
    m_network->PopulateInGameNetworkData(world.launchdata->lobbyID);
    m_chat = std::make_unique<ChatWindowManager>(m_network, &world);
    m_chat->multiplayerLaunch = true;
    m_chat->SetAllActive(true);
    if (world.launchdata->muteChatOnStart) m_chat->MuteUI();
    m_network->AddReceiver(*m_chat);
    // Only the guest announces itself. This is the first try; ArrivalResend repeats it until the
    // host's answer sets m_bothPlayersLoaded.
    if (!m_network->isHosting() && m_network->initialized())
        if (const std::optional<SteamPlayerData> me = m_network->GetLocalPlayer())
            m_network->SendMethod(Target::Host, "PlayerArrive", { me->steamID });
    if (const Launcher* map = world.launchdata->meta) {
        m_network->SendProperty(Target::Player, "mapName", map->region_name);
        m_network->SendProperty(Target::Player, "launcherIdent", map->ident);
    }
    m_cheatDetector = std::make_unique<MultiplayerCheatDetector>(world, *m_network);
    // A ranked match books a provisional loss at its start: leaving early keeps it.
    if (!m_coop) {
        m_rankBook.emplace(world.playerSettings().Get());
        m_rankBook->SetupVersus(m_lobby != nullptr && m_lobby->isFriendsOnly());
        // A start rank below 0 means that no rank is kept for this match: nothing is posted here,
        // and BookRank later stops on the same test.
        m_ranks.start = m_rankBook->cachedVersusRank;
        if (m_ranks.start >= 0) PostRank();
    }
    // The initiatives' messages for the other player go through the match's transport.
    if (korvun::ui::TechCard* card = korvun::ui::TechCard::Of(world)) {
        // The outlets depend on whether the world has zone actions at this moment. Without them a
        // waiting kind is installed that is given the world instead.
        if (auto* projects = projects::ZoneActions::Of(world)) {
            card->SetOutlets(std::make_unique<MatchInitiativeOutlets<WorldInitiativeOutlets>>(
                *m_network, *m_interactor, *projects, world));
        } else {
            auto outlets
                = std::make_unique<MatchInitiativeOutlets<WaitingInitiativeOutlets>>(*m_network, *m_interactor, &world);
            // The builder pool is carried over from the card's present outlets, so it has to be
            // read before SetOutlets replaces them.
            outlets->global_builder_pool() = card->outlets().global_builder_pool();
            card->SetOutlets(std::move(outlets));
        }
    }
    // The decisions' relays and the shared peace reach the partner's game through the transport.
    if (auto* decisions = dynamic_cast<GameDecisions*>(DecisionsOf(world)); decisions != nullptr && m_coop) {
        m_partner = std::make_unique<TransportPartnerGame>(*m_network, *decisions, *world.simulation);
        // Another borrowed pointer: the decisions use the partner object that this driver owns,
        // and OnDestroyed clears it.
        decisions->partnerGame = m_partner.get();
    }
}

// Undoes what Start and Init hooked up elsewhere, so that neither the network nor the world calls
// into a driver that is gone. Each step checks its part, because a driver that never became a
// match has few of them.
void MultiplayerMatchDriver::OnDestroyed()
{
    if (m_network != nullptr) {
        if (m_disconnectSubscribed) m_network->onDisconnect.Remove(m_disconnectSubscription);
        m_network->RemoveReceiver(*this);
        if (m_chat != nullptr) m_network->RemoveReceiver(*m_chat);
        if (m_statsReporter != nullptr) m_statsReporter->UnsubscribeHandlers();
    }
    m_disconnectSubscribed = false;
    m_gameOver.Disconnect();
    m_initialData.reset();
    // The decisions and the simulation held plain pointers to objects this driver owns; both are
    // cleared here before those objects are destroyed.
    if (m_world != nullptr && m_partner != nullptr)
        if (auto* decisions = dynamic_cast<GameDecisions*>(DecisionsOf(*m_world))) decisions->partnerGame = nullptr;
    if (m_world != nullptr && m_world->simulation != nullptr) m_world->simulation->opponentWorld = nullptr;
}

// Called in several load phases: the metadata sees each one, the deployment time is set in the
// primary phase only, and the abilities are unlocked in the secondary spawning phase. That last
// part reads m_coop, so Init has to come first.
void MultiplayerMatchDriver::Setup(WorldSimulation& global, WorldController& world, LoadPhase phase)
{
    if (!world.launchdata || !world.launchdata->isMultiplayer()) return;
    if (world.launchdata->multiplayerMetadata) world.launchdata->multiplayerMetadata->Setup(global, phase);
    if (phase == LoadPhase::Primary) global.coalition_deployment_time = 190;
    if (phase != LoadPhase::SpawningSecondary) return;
    AbilitySystem* abilities = world.GetEntity().Get<AbilitySystem>();
    if (abilities == nullptr) return;
    if (m_coop) {
        abilities->Unlock(AbilityKind::Ping, SubAbilityType::active, true);
        return;
    }
    abilities->Unlock(AbilityKind::RebelCamp, SubAbilityType::active, true);
    abilities->Unlock(AbilityKind::RebelSpawn, SubAbilityType::active, true);
    // Moving insurgents is not unlocked here; ToggleInsurgentMove does that once the other region
    // has some to move. The ability starts with one full charge length still to wait.
    if (Ability::SubAbility* move = abilities->Find(AbilityKind::RebelMove, SubAbilityType::active))
        move->turns_left_multiplayer = move->parent.GetSingleChargeLength();
}

// Once this holds, Init has passed its early returns, so the opponent's record, the interactor,
// the debug tools and the insurgent moves exist. It says nothing of the handshake: sending code
// checks m_bothPlayersLoaded as well.
bool MultiplayerMatchDriver::Ready() const
{
    return m_world != nullptr && m_network != nullptr && m_world->launchdata && m_world->launchdata->isMultiplayer();
}

bool MultiplayerMatchDriver::LocalHQStands() const
{
    return m_world != nullptr && m_world->nexusPlaced;
}

void MultiplayerMatchDriver::OnFrame()
{
    if (m_clock == nullptr) return;
    const double now = m_clock->RealSeconds();
    // Steps are measured in real time, so resends and pings do not depend on the game's speed. The
    // first frame has no earlier one to measure from and counts as 0; after that, a frame at 10.25
    // following one at 10.00 gives 0.25.
    const float seconds = m_lastFrameAt < 0.0 ? 0.0f : static_cast<float>(now - m_lastFrameAt);
    m_lastFrameAt = now;
    Frame(seconds);
}

// The order matters in places. The headquarters countdown runs before the notices that show its
// remaining time, and the result is reported before it is booked and retold, since
// KeepTellingTheEnd waits for m_resultReported.
void MultiplayerMatchDriver::Frame(float seconds)
{
    if (!Ready()) return;
    ArrivalResend(seconds);
    if (m_bothPlayersLoaded && m_network->initialized()) {
        // The guest's opening data goes when the host's comes; should that be lost on the way, a second after the
        // guest learnt the handshake was complete.
        m_loadedFor += seconds;
        if (!m_initialDataBegun && m_loadedFor > kArriveResendSeconds) InitialiseAndSendInitialData();
        m_debugTools->Announce();
        StepInitialData(seconds);
        CheckSync();
        PingTiming(seconds);
        if (!m_coop) CheckVersusSpeedSlowdown();
    }
    CountDownToHeadquarters();
    RefreshInfoBoxes();
    ShowInfoBox();
    if (m_clockControls != nullptr) m_clockControls->UpdateTimers(seconds);
    if (m_statsReporter != nullptr) m_statsReporter->Frame(seconds);
    if (m_chat != nullptr) m_chat->Frame();
    ReportResult();
    TellEndOfMatch();
    BookRank();
    KeepTellingTheEnd(seconds);
    CheckDeparture();
    // CheckDeparture has asked for the menu, so the remaining steps, which send to the other
    // player or change the abilities, are skipped from this frame on.
    if (m_leftForMenu) return;
    AnnounceHeadquarters(seconds);
    SendZoneNames();
    if (!m_coop) ToggleInsurgentMove();
    if (!m_coop) CheckInvasionCooldown();
    m_rebelMoves->CheckJourneys();
    m_interactor->ProcessWorldMapNotifications();
}

void MultiplayerMatchDriver::CheckInvasionCooldown()
{
    // The stored turn doubles as the mark that the unlock has happened: a value below 0 means not
    // yet.
    if (m_insurgentInitiativesUnlockedTurn >= 0 || m_opponentWorldInfo == nullptr) return;
    const OpponentWorldInfo& other = *m_opponentWorldInfo;
    // Before the other game's first report both figures read 0, which tells nothing yet.
    if (other.opponentGameTurn <= 0 && other.opponentInvasionShock <= 0) return;
    if (other.GetInvasionCooldown() > 0.0f) return;
    m_insurgentInitiativesUnlockedTurn = Simulator::gameturn();
    if (korvun::ui::TechCard* card = korvun::ui::TechCard::Of(*m_world)) card->UnlockInsurgentTechs();
    m_interactor->PulseUplink();
}

// Guest only: repeats the announcement until the handshake is complete. The counter starts again
// at 0 after each send, so the time left over is not carried into the next wait.
void MultiplayerMatchDriver::ArrivalResend(float seconds)
{
    if (m_bothPlayersLoaded || !m_network->initialized() || m_network->isHosting()) return;
    m_arrivePingCounter += seconds;
    if (m_arrivePingCounter <= kArriveResendSeconds) return;
    m_arrivePingCounter = 0.0f;
    if (const std::optional<SteamPlayerData> me = m_network->GetLocalPlayer())
        m_network->SendMethod(Target::Host, "PlayerArrive", { me->steamID });
}

void MultiplayerMatchDriver::PlayerArrive(uint64_t /*storeId*/)
{
    if (m_network == nullptr || !m_network->isHosting() || !m_network->initialized()) return;
    // The guest announces itself until it hears the handshake is complete: the answer is given again, as the
    // first may have been lost on the way.
    if (m_bothPlayersLoaded) {
        m_network->SendProperty(Target::Player, "bothPlayersLoaded", true);
        return;
    }
    m_bothPlayersLoaded = true;
    // The guest is told that the handshake is complete before the host begins its opening data.
    // Should this word be lost, the InitialDataFromHost message sets the same flag.
    m_network->SendProperty(Target::Player, "bothPlayersLoaded", true);
    InitialiseAndSendInitialData();
}

// Only prepares the sending: it puts a fresh routine in place, and StepInitialData does the
// sending on a later step. The host also draws the map seed and publishes it through the lobby
// here.
void MultiplayerMatchDriver::InitialiseAndSendInitialData()
{
    if (!m_bothPlayersLoaded || !Ready()) return;
    if (m_network->isHosting() && m_lobby != nullptr) {
        m_lobby->CreateNewMapSeed();
        m_lobby->SendUpdatedLobbyMetadata();
    }
    m_initialDataBegun = true;
    // Replaces a routine that is still running, so its first send is due at once. If both receipts
    // had already come, the next step simply drops the new routine without sending.
    m_initialData = InitialDataRoutine {};
    const std::vector<SteamPlayerData>& players = m_network->connectedPlayers();
    if (players.size() == 2) {
        // The host stands first in the list and the guest second, so each side picks the other's
        // entry. Name and id are kept because PlayerDisconnected still needs the id once that
        // player has left.
        const SteamPlayerData& other = players[m_network->isHosting() ? 1 : 0];
        m_cachedOpponentName = other.playerDisplayName;
        m_cachedOpponentID = other.steamID;
    }
}

// Sends the opening data as one bundle and repeats the whole bundle every
// kInitialDataResendSeconds until both receipts are in. With no routine in place it does nothing.
void MultiplayerMatchDriver::StepInitialData(float seconds)
{
    if (!m_initialData) return;
    InitialDataRoutine& routine = *m_initialData;
    if (!routine.started) {
        routine.started = true;
        const auto expect = [this](ReceiptName name) {
            // A receipt already on the books is not stored as expected a second time, so one that
            // came before a restart keeps its standing.
            if (!m_receiptManager->messageReceipts().contains(MultiplayerPacketReceiptManager::NameOf(name)))
                m_receiptManager->StoreExpectedReceipt(name);
        };
        expect(ReceiptName::MinimapInitialise);
        expect(ReceiptName::InitialisedZones);
        // The host also expects a receipt for its own message, but the routine ends on the two
        // minimap receipts alone.
        if (m_network->isHosting()) expect(ReceiptName::InitialDataFromHost);
        routine.waited = kInitialDataResendSeconds; // the first send goes at once
    }
    // Each receipt answers a part of the opening data: until both came, the part without one may have been lost
    // on the way (a line acknowledges what it carries, damaged or not), and all of it goes again.
    if (m_receiptManager->HasReceivedReceipt(ReceiptName::MinimapInitialise)
        && m_receiptManager->HasReceivedReceipt(ReceiptName::InitialisedZones)) {
        m_initialData.reset();
        return;
    }
    routine.waited += seconds;
    if (routine.waited < kInitialDataResendSeconds) return;
    routine.waited = 0.0f;
    if (m_network->isHosting()) m_network->SendMethod(Target::Player, "InitialDataFromHost", {});
    PacketValues perks;
    for (const Perk* perk : m_world->perks().GetAddedPerks())
        perks.emplace_back(perk->ident);
    // A world without its meta data still sends, with a default size, and a launch without a map
    // sends an empty ident.
    const eng::Vector2 size = m_world->meta != nullptr ? m_world->meta->worldsize : eng::Vector2 {};
    const std::string ident = m_world->launchdata->meta != nullptr ? m_world->launchdata->meta->ident : std::string();
    m_network->SendMethod(Target::Player, "MinimapInitialise", { ident, size.x, size.y, perks });
    SendZonePositions();
    SendSimulatorData();
    m_network->SendImmediateEmpty(Target::Player);
    ++routine.tries;
    ++m_tally.initialDataTries;
    Log::Multiplayer("Sent the initial data, try {0}", routine.tries);
}

// Describes each zone in two messages, first its outline and name, then its neighbours, and closes
// the list with a confirmation after the last zone. An empty map sends nothing at all, not even
// the confirmation.
void MultiplayerMatchDriver::SendZonePositions()
{
    if (!m_bothPlayersLoaded || m_world->zones.empty()) return;
    for (ZoneController* zone : m_world->zones) {
        // The other game draws the outline in map units: each corner is offset by the zone's place.
        PacketValues outline;
        // Corners are stored relative to the zone: a corner at (2, 1) in a zone placed at (10, 5)
        // goes out as (12, 6).
        for (const eng::Vector2 point : zone->polygon.coordinates)
            outline.emplace_back(point + zone->polygon.position);
        m_network->SendMethod(Target::Player, "MinimapAddZone",
            { zone->polygon.position, outline, zone->index, zone->local().real_zone_name });
        PacketValues neighbours;
        // Links with a terrain weight of None, or without a zone at the other end, are left out of
        // the neighbours sent.
        for (const Neighbour& link : zone->neighbours)
            if (link.connectionTerrain != Neighbour::TerrainWeight::None && link.zone)
                neighbours.emplace_back(link.zone->index);
        m_network->SendMethod(Target::Player, "MinimapAddZoneNeighbours", { zone->index, neighbours });
    }
    m_network->SendImmediateMethod(Target::Player, "ConfirmAddedMinimapZones", {});
}

void MultiplayerMatchDriver::CheckSync()
{
    Simulator* clock = m_world->simulator;
    if (clock == nullptr || m_world->simulation == nullptr) return;
    // Positive when this game is ahead. On turn 12 with the other at 10, d is 2 and the speed
    // value is 1.5; at 4 it is 2.0. Beyond 4 the last value stays, and a high average ping sets
    // 2.0 whatever the distance.
    const int32_t d = Simulator::gameturn() - m_opponentTurn;
    if (averagePing() >= static_cast<float>(HIGH_PING_SLOWDOWN_BOUNDARY))
        clock->SetMultiplayerSpeed(2.0f);
    else if (d < 1)
        clock->SetMultiplayerSpeed(1.0f);
    else if (d <= 4)
        clock->SetMultiplayerSpeed(1.0f + 0.25f * static_cast<float>(d));
    if (d >= kSyncPauseTurns) {
        // Pausing and resuming use different limits on purpose of stability: the pause starts at
        // kSyncPauseTurns but ends only when the other game has caught up fully, so the clock does
        // not flicker around one limit. With a score card present no new pause begins.
        if (!m_pausedForSync && m_world->playerScoreCard == nullptr) {
            // The speed is saved before the pause replaces it, and only on the step that starts
            // the pause; saving it again later would store the pause itself.
            m_cachedSpeed = clock->currentInterval;
            // The match's speed lock keeps its players from pausing, not the match from waiting for a game.
            clock->SetSpeedIntervalPastLock(GameSpeed::Pause);
            m_pausedForSync = true;
            ++m_tally.syncPauses;
        }
    } else if (d <= 0 && m_pausedForSync) {
        clock->SetSpeedInterval(m_cachedSpeed);
        m_pausedForSync = false;
    }
}

// Returns true when the press was taken as a request to the other player, and false when the
// caller is to handle it as an ordinary change: no controls, changes allowed freely, or the
// handshake not complete.
bool MultiplayerMatchDriver::TakeSpeedPress(int32_t speed)
{
    if (m_clockControls == nullptr || m_clockControls->allowChange || !m_bothPlayersLoaded) return false;
    m_clockControls->ChangeRequestStatus(static_cast<GameSpeed>(speed));
    return true;
}

void MultiplayerMatchDriver::UpdateCachedSpeed(GameSpeed speed)
{
    // During a sync pause the clock must stay stopped, so a new speed only replaces the one that
    // CheckSync restores afterwards. At other times there is nothing to update.
    if (m_pausedForSync) m_cachedSpeed = speed;
}

// One ping is under way at a time. The next goes after m_pingDelay once the last was answered; an
// unanswered one is given twice that time and then replaced, so a lost answer cannot end the
// measuring. With a delay of 3 seconds the replacement goes after 6.
void MultiplayerMatchDriver::PingTiming(float seconds)
{
    m_pingWait += seconds;
    if (m_pingWait > m_pingDelay && !m_waitingOnReturnPing) {
        Ping(false);
        m_pingWait = 0.0f;
    } else if (m_waitingOnReturnPing && m_pingWait > 2.0f * m_pingDelay) {
        Ping(false);
        m_pingWait = 0.0f;
    }
}

// Serves both halves of the exchange: false starts a measurement and asks the other game to
// answer, true is that answer coming back.
void MultiplayerMatchDriver::Ping(bool wasRequested)
{
    if (m_network == nullptr || m_clock == nullptr) return;
    if (!wasRequested) {
        m_pingStartTime = m_clock->NowUtc();
        m_waitingOnReturnPing = true;
        m_network->SendImmediateMethod(Target::Player, "SendReturnPing", {});
        return;
    }
    m_pingReturnTime = m_clock->NowUtc();
    // The times come from the UTC clock, which can be set back between the two readings. Such a
    // sample is dropped, but the wait still ends below so that the next ping can go.
    if (m_pingReturnTime >= m_pingStartTime) {
        const auto roundTrip = static_cast<int32_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(m_pingReturnTime - m_pingStartTime).count());
        // Stored under the other player's place in the list, 1 for the host and 0 for the guest,
        // which is where GetOpponentPing finds it.
        m_network->SetPlayerPing(m_network->isHosting() ? 1 : 0, static_cast<float>(roundTrip));
        m_averagePingBuffer.push_front(roundTrip);
        // The newest round trip goes to the front and the oldest drop off the back, so the average
        // covers at most the last kPingBuffer pings.
        while (m_averagePingBuffer.size() > kPingBuffer)
            m_averagePingBuffer.pop_back();
        m_tally.lastRoundTripMs = roundTrip;
        // Needs a full buffer, so a few slow pings at the start do not trigger it. Once true it
        // stays true, and SimulateQ2 then leaves out its update for the rest of the match.
        m_detectedRegularHighPing = m_detectedRegularHighPing
            || (m_averagePingBuffer.size() == kPingBuffer
                && averagePing() >= static_cast<float>(PERMANENT_Q2_THROTTLE_AVG_PING_MS));
    }
    m_waitingOnReturnPing = false;
}

float MultiplayerMatchDriver::averagePing() const
{
    if (m_averagePingBuffer.empty()) return 0.0f;
    const int32_t sum = std::accumulate(m_averagePingBuffer.begin(), m_averagePingBuffer.end(), 0);
    const auto count = static_cast<int32_t>(m_averagePingBuffer.size());
    // The division is done in whole milliseconds: 100, 101 and 104 add up to 305 and average 101,
    // not 101.67. An empty buffer has already returned 0.
    return static_cast<float>(sum / (count < 2 ? 1 : count));
}

int32_t MultiplayerMatchDriver::GetOpponentPing() const
{
    if (m_network == nullptr) return 0;
    const std::optional<SteamPlayerData> other = m_network->GetOtherPlayer();
    // Rounded up, so 41.2 reads as 42; with no other player it reads 0.
    return other ? static_cast<int32_t>(std::ceil(other->ping)) : 0;
}

void MultiplayerMatchDriver::CheckVersusSpeedSlowdown()
{
    if (m_world->simulator == nullptr || m_world->simulation == nullptr) return;
    // Slows the match only when the invasion is over in both regions. The other's shock figure is
    // its value from the first summary, so its turns are taken off here: 20 on turn 19 leaves 1
    // and does not count yet, on turn 20 it leaves 0 and does.
    const bool slow = m_world->simulation->invasion_shock <= 0
        && m_opponentWorldInfo->opponentInvasionShock - m_opponentWorldInfo->opponentGameTurn < 1;
    m_world->simulator->SetMultiplayerSlowdownSpeed(slow ? MP_GAME_SLOWDOWN_SPEED : 1.0f);
}

// Chooses the one notice to show, the first that applies: connection trouble, then a headquarters
// still to be placed here, then waiting for the other player's. It also opens and closes the
// connection window.
void MultiplayerMatchDriver::RefreshInfoBoxes()
{
    const float silent = m_network->messageLastReceivedTime();
    // A partner gone, or a match over, has no connection left to watch: its silence is no loss to count.
    if (m_otherPlayerLeft || m_world->gameEnded) {
        m_connectionWindowOpen = false;
    } else if (silent > m_noMessageConcernTime) {
        // Silence has two stages. With limits of 5 and 10 seconds, 8 seconds gives only the
        // notice, while 16 opens the window, tells the other game once and lets the headquarters
        // notices show again.
        if (silent <= m_noMessageConcernTime + m_noMessageDisconnectTime) {
            m_notice = { MatchNotice::Kind::LosingConnection };
            return;
        }
        if (!m_connectionWindowOpen) {
            m_connectionWindowOpen = true;
            ++m_tally.connectionLossWindows;
            m_network->SendMethod(Target::Player, "OpponentLosingConnection", {});
        }
    } else if (m_connectionWindowOpen) {
        m_connectionWindowOpen = false;
        m_network->SendMethod(Target::Player, "OpponentRegainedConnection", {});
    }
    if (m_opponentWorldInfo->multiplayerHQPlaced && !LocalHQStands()) {
        const Timer& countdown = m_world->simulator->opponentHQCountdown;
        // Cut to whole seconds and never below 0: 60 seconds with 12.5 gone shows 47.
        const int32_t left = std::max(0, static_cast<int32_t>(countdown.time - countdown.elapsedTime));
        m_notice = { MatchNotice::Kind::PlaceHeadquarters, left };
        return;
    }
    if (LocalHQStands() && !m_opponentWorldInfo->multiplayerHQPlaced) {
        m_notice = { MatchNotice::Kind::WaitingForOtherPlayer };
        return;
    }
    m_notice = {};
}

void MultiplayerMatchDriver::ShowInfoBox()
{
    WorldEvents& events = m_world->events;
    const std::string line = GameView::MatchNoticeLine(m_notice);
    // An empty line stands for no notice. The strip is asked to hide only if a handle above 0 says
    // one is up; resetting the handle keeps the next frames from hiding it again.
    if (line.empty()) {
        if (m_infoHandle > 0 && events.hideInfo) events.hideInfo(m_infoHandle, true);
        m_infoHandle = 0;
        return;
    }
    // The strip keeps a notice whose text is unchanged as it is: the countdown's each new second replaces it.
    if (events.showInfo) events.showInfo(m_infoHandle, "notice", line);
}

// Limits how long this player may leave the other waiting. The clock runs only while the other
// headquarters stands and this one does not.
void MultiplayerMatchDriver::CountDownToHeadquarters()
{
    if (m_world->simulator == nullptr) return;
    Timer& countdown = m_world->simulator->opponentHQCountdown;
    // Before the handshake is complete the other game does not hear of this headquarters: placed then, it would
    // start this clock alone.
    if (!m_bothPlayersLoaded || !m_opponentWorldInfo->multiplayerHQPlaced || LocalHQStands()) {
        countdown.Stop();
        return;
    }
    // The clock is started once in a match. Without the flag each frame would restart it and the
    // time would never run out.
    if (!m_hqCountdownStarted) {
        m_hqCountdownStarted = true;
        countdown.Restart(Simulator::kOpponentHQCountdownSeconds, false);
    }
    if (!countdown.Elapsed()) return;
    // The other player would wait on this game for ever: the headquarters goes where a random placement puts it.
    countdown.Stop();
    Log::Multiplayer("The time to place the headquarters ran out; it is placed at random");
    // Placing it makes LocalHQStands true, after which the countdown returns early and
    // AnnounceHeadquarters tells the other game.
    if (m_world->simulation != nullptr) m_world->simulation->PlaceRandomHQ(false);
}

void MultiplayerMatchDriver::CheckDeparture()
{
    // Leaves only while the other headquarters has not been reported: from then on a departure is
    // settled as a result by PlayerDisconnected. The m_leftForMenu flag makes sure the menu is
    // loaded once.
    if (m_leftForMenu || m_network->connectedPlayers().size() > 1 || m_opponentWorldInfo->multiplayerHQPlaced) return;
    // Only once the two met: before that the other game has not come yet.
    if (!m_bothPlayersLoaded) return;
    m_leftForMenu = true;
    if (m_lobby != nullptr) m_lobby->CloseLobby();
    App::LoadMenu(ExitData(nullptr, nullptr, ExitData::Command::ShowMultiplayerDisconnect));
}

// Tells the other game of this headquarters on three occasions: as soon as it stands, again when
// the other's is reported, and then at intervals until the other game's turns arrive.
void MultiplayerMatchDriver::AnnounceHeadquarters(float seconds)
{
    if (!m_bothPlayersLoaded || !LocalHQStands()) return;
    // A headquarters without a known zone is announced with index -1.
    const int32_t zone = m_world->nexusZone != nullptr ? m_world->nexusZone->index : -1;
    const auto announce = [&] {
        m_network->SendImmediateProperty(Target::Player, "multiplayerHQPlaced", true);
        m_network->SendImmediateProperty(Target::Player, "multiplayerHQZoneIndex", zone);
        m_hqResendWait = 0.0f;
    };
    if (!m_hqAnnounced) {
        m_hqAnnounced = true;
        announce();
    }
    if (m_opponentWorldInfo->multiplayerHQPlaced && !m_hqDelayResend) {
        m_hqDelayResend = true;
        announce();
    }
    // The other clock runs only once it knows this headquarters stands: until its turns come, the announcement
    // may have been lost, and goes again every second.
    m_hqResendWait += seconds;
    // Each announcement sets the wait back to 0, so the interval counts from the last send of
    // whichever kind. The repeats also stop once this game has a score card.
    if (m_opponentTurn < 1 && m_world->playerScoreCard == nullptr && m_hqResendWait >= kArriveResendSeconds) {
        ++m_tally.headquartersResent;
        announce();
    }
}

void MultiplayerMatchDriver::KeepTellingTheEnd(float seconds)
{
    // Runs before the early returns, so that a result settled in this frame is declared even if
    // nothing needs to be retold.
    TellDecidedOnceSettled();
    // The other game's MatchDecided sets m_otherDecided and ends the repeats; so does losing the
    // handshake flag when that player leaves.
    if (m_interactor == nullptr || m_otherDecided || !m_bothPlayersLoaded || !m_resultReported) return;
    if (m_world->playerScoreCard == nullptr
        || m_world->playerScoreCard->reason == ScoreCard::CustomReason::PlayerDisconnect)
        return;
    // Until the other game says its result is settled too, what was told of the end may have been lost on the way.
    m_endRetellWait += seconds;
    if (m_endRetellWait < kArriveResendSeconds) return;
    m_endRetellWait = 0.0f;
    ++m_tally.endRetold;
    m_interactor->RetellResult();
    // The declaration is repeated only if it has been made. Before that the competitive result may
    // still change, and only the result itself is told again.
    if (m_decidedTold) m_network->SendImmediateMethod(Target::Player, "MatchDecided", {});
}

void MultiplayerMatchDriver::TellDecidedOnceSettled()
{
    if (m_decidedTold || m_interactor == nullptr || !LocalResultStands()) return;
    const ScoreCard& card = *m_world->playerScoreCard;
    // A competitive result is settled by the host's word (or the other gone); until then it may still turn.
    const bool settled
        = m_coop || m_interactor->hostOnlyVSWinDetermined || card.reason == ScoreCard::CustomReason::PlayerDisconnect;
    if (!settled) return;
    // Set for a disconnect too, although nothing is sent then, so the check ends here in both
    // cases.
    m_decidedTold = true;
    if (card.reason != ScoreCard::CustomReason::PlayerDisconnect)
        m_network->SendImmediateMethod(Target::Player, "MatchDecided", {});
}

void MultiplayerMatchDriver::SendZoneNames()
{
    // Waits for both headquarters and then sends every zone's present name once, in place of those
    // that went with the opening data.
    if (m_sentZoneNameUpdate || !m_opponentWorldInfo->multiplayerHQPlaced || !LocalHQStands()) return;
    m_sentZoneNameUpdate = true;
    for (ZoneController* zone : m_world->zones)
        m_network->SendMethod(Target::Player, "MinimapUpdateZoneName", { zone->index, zone->local().real_zone_name });
}

// Follows the other region's reported figures: the ability is open only while it has at least one
// insurgent zone and at least one insurgent. Lock and Unlock are called on a change of state
// alone, not in every frame.
void MultiplayerMatchDriver::ToggleInsurgentMove()
{
    AbilitySystem* abilities = m_world->GetEntity().Get<AbilitySystem>();
    if (abilities == nullptr) return;
    const bool nothingToMove
        = m_opponentWorldInfo->coopOpponentRebelZones < 1 || m_opponentWorldInfo->coop_opponent_total_rebels < 1;
    // Unlocked here means its part was unlocked, not only that the region holds the ability.
    const bool unlocked = abilities->IsUnlocked(AbilityKind::RebelMove, {});
    if (nothingToMove) {
        if (unlocked) {
            // Both parts are locked although only the active one is unlocked below, so nothing of
            // the ability stays open when there is nobody to move.
            abilities->Lock(AbilityKind::RebelMove, SubAbilityType::active);
            abilities->Lock(AbilityKind::RebelMove, SubAbilityType::passive);
        }
    } else if (!unlocked) {
        abilities->Unlock(AbilityKind::RebelMove, SubAbilityType::active, true);
    }
}

void MultiplayerMatchDriver::RefreshPerkViews()
{
    if (!Ready() || m_world->perks().Count() == 0) return;
    PacketValues idents;
    // Sends the full list of perks rather than the latest change, so a message that was lost is
    // made good by the next one.
    for (const Perk* perk : m_world->perks().GetAddedPerks())
        idents.emplace_back(perk->ident);
    m_network->SendMethod(Target::Player, "MinimapRefreshPerks", { idents });
}

void MultiplayerMatchDriver::SimulateQ0(WorldSimulation& global, WorldController& world)
{
    // The insurgent charges go first and do not wait for the handshake, while the update that
    // follows does.
    if (Ready() && !m_coop) UpdateVersusCharges(global, world);
    PerformQuarterUpdate(global, world);
}

void MultiplayerMatchDriver::UpdateVersusCharges(WorldSimulation& global, WorldController& /*world*/)
{
    if (m_opponentWorldInfo == nullptr) return;
    const int32_t turn = Simulator::gameturn();
    // Charges once per turn however often the step runs; a second charge in the same turn would
    // shorten the cooldowns.
    if (turn == m_lastChargedTurn) return;
    m_lastChargedTurn = turn;
    m_rebelCampCharger.Charge(global, *m_opponentWorldInfo);
    m_rebelAttackMissionCharger.Charge(global, *m_opponentWorldInfo);
    m_rebelSpawnCharger.Charge(global, *m_opponentWorldInfo);
}

// A charge in the region's pool makes the ability ready, which reads as 0; otherwise the charger's
// own cooldown is given. Without a region the pool counts as empty.
float MultiplayerMatchDriver::InsurgentAbilityCooldown(AbilityType type) const
{
    const WorldSimulation* region = m_world != nullptr ? m_world->simulation.get() : nullptr;
    switch (type) {
    case AbilityKind::RebelCamp:
        return region != nullptr && region->rebelCampChargePool > 0 ? 0.0f : m_rebelCampCharger.GetCooldown();
    case AbilityKind::RebelAttackMission:
        return region != nullptr && region->rebelAttackMissionChargePool > 0
            ? 0.0f
            : m_rebelAttackMissionCharger.GetCooldown();
    case AbilityKind::RebelSpawn:
        return region != nullptr && region->rebelSpawnChargePool > 0 ? 0.0f : m_rebelSpawnCharger.GetCooldown();
    default:
        // Abilities without a charger here read as not ready, since 0 is the value that means
        // ready.
        return 1.0f;
    }
}

// The turn's second update is the one a slow link gives up. It goes only if the last round trip
// stayed under Q2_THROTTLE_TIME_MS and no lasting high ping was found; the update in SimulateQ0 is
// sent either way.
void MultiplayerMatchDriver::SimulateQ2(WorldSimulation& global, WorldController& world)
{
    const auto measured
        = std::chrono::duration_cast<std::chrono::milliseconds>(m_pingReturnTime - m_pingStartTime).count();
    if (!m_detectedRegularHighPing && measured < Q2_THROTTLE_TIME_MS) PerformQuarterUpdate(global, world);
}

void MultiplayerMatchDriver::PerformQuarterUpdate(WorldSimulation& /*global*/, WorldController& /*world*/)
{
    if (!Ready() || !m_bothPlayersLoaded || !m_network->initialized()) return;
    ++m_tally.quarterUpdates;
    const int32_t turn = Simulator::gameturn();
    // Two updates may fall in one turn, so the tally counts a turn only at its first.
    if (turn != m_lastCountedTurn) {
        m_lastCountedTurn = turn;
        // Distance counts in both directions: turn 12 here is 3 from the other's 9 and from its 15
        // alike.
        ++(std::abs(turn - m_opponentTurn) < kSyncPauseTurns ? m_tally.turnsInStep : m_tally.turnsApart);
    }
    // The turn number goes ahead of the bulkier region data, as the other game's CheckSync steers
    // its speed by it.
    SendTurnForSync();
    UpdateZoneData();
    SendSimulatorData();
    SendDots();
    if (m_cheatDetector) m_cheatDetector->CheckForCheating();
}

void MultiplayerMatchDriver::SendTurnForSync()
{
    m_network->SendProperty(Target::Player, "opponentTurn", Simulator::gameturn());
}

// Sends a full picture of each zone rather than the changes, so one lost update is made good by
// the next. The interactor also calls it directly after placing a cave or a building, so it must
// not count on being run by the quarter update.
void MultiplayerMatchDriver::UpdateZoneData()
{
    WorldSimulation& region = *m_world->simulation;
    // No zone selected gives -1, which matches no zone's index, so no record is marked as
    // selected.
    const int32_t selected = m_world->selected != nullptr ? m_world->selected->index : -1;
    AbilitySystem* abilities = m_world->GetEntity().Get<AbilitySystem>();
    const auto active = [&](AbilityKind kind) -> Ability::SubAbility* {
        return abilities != nullptr ? abilities->Find(kind, SubAbilityType::active) : nullptr;
    };
    Ability::SubAbility* airstrike = active(AbilityKind::Airstrike);
    Ability::SubAbility* drone = active(AbilityKind::Drone);
    Ability::SubAbility* fort = active(AbilityKind::Fort);
    const auto can = [&](Ability::SubAbility* part, ZoneController& zone) {
        // The condition returns a number, and only exactly 1 counts as allowed. A missing ability
        // system or ability gives false.
        return part != nullptr && part->default_local_condition(region, *m_world, zone) == 1.0f;
    };
    const auto* projects = projects::ZoneActions::Of(*m_world);
    for (ZoneController* zone : m_world->zones) {
        ZoneSimulate& z = zone->local();
        MultiplayerZoneMetadata record;
        record.zoneIndex = zone->index;
        record.zone_rebel_control = z.zone_rebel_control;
        record.zone_gov_control = z.zone_gov_control;
        record.stability = z.stability;
        record.modified_gov_perception = z.modified_gov_perception;
        if (projects != nullptr)
            if (const projects::ZoneActionPriority* priority = projects->Of(*zone).active_priority)
                record.active_priority = priority->name;
        record.priority_modifer = z.priority_modifer;
        record.rebel_rebel = z.rebel_rebel;
        record.total_rebels_inc_hidden = z.total_rebels_inc_hidden();
        record.full_intel = z.full_intel;
        record.isSelectedByOpponent = zone->index == selected;
        record.canAirstrike = can(airstrike, *zone);
        record.canDrone = can(drone, *zone);
        record.canFort = can(fort, *zone);
        record.canRebelBase = RebelBaseMission::CanSpawnRebelBase(*m_world, *zone);
        record.hasFort = z.has_fort();
        record.rebel_reach = z.rebel_reach;
        record.fight_progress = z.fight_progress;
        record.fight_active = z.fight_active;
        record.security_level = z.security_level;
        record.rebel_strength = z.rebel_strength;
        record.total_soldier_strength = z.total_soldier_strength;
        record.hasHQ = z.has_militairy_hq;
        record.hostilePerception = z.hostile_perception;
        record.insurgentTakeoverCount = z.times_overrun_by_rebels;
        record.hasCave = std::any_of(zone->tokens.begin(), zone->tokens.end(),
            [](const Token* token) { return dynamic_cast<const CaveToken*>(token) != nullptr; });
        record.hasCamp = z.has_rebel_base;
        // The numbers are GenericBuildingToken types, as HasGenericBuilding takes them. Reordering
        // that enum would quietly swap these flags.
        record.hasMinefield = zone->HasGenericBuilding(0);
        record.hasStronghold = zone->HasGenericBuilding(1);
        record.hasOpium = zone->HasGenericBuilding(2);
        record.range_spawn = region.versus_rebel_camp_reach;
        record.hasTunnel = zone->HasGenericBuilding(3);
        for (const Token* token : zone->tokens) {
            // A co-op partner is shown only the tokens already discovered here. In a competitive
            // match the other player also gets the undiscovered ones.
            if (m_coop && !token->discovered()) continue;
            const MinimapToken::TokenType type = token->GetMinimapTokenType();
            if (type == MinimapToken::TokenType::None) continue;
            const MultiplayerTokenMetadata unit { zone->index, token->GetMinimapHealth(), static_cast<int32_t>(type),
                static_cast<int32_t>(token->GetMinimapTokenStatus()), false };
            m_network->SendMethod(Target::Player, "MinimapUpdateTokenData", { unit });
        }
        m_network->SendMethod(Target::Player, "MinimapUpdateZoneData", { record });
    }
    m_network->SendMethod(Target::Player, "ClearMinimapTokens", {});
}

// Sends the region's figures to the other game. It runs with the opening data as well as with the
// quarter updates, so more than once in a turn is normal.
void MultiplayerMatchDriver::SendSimulatorData()
{
    if (!Ready() || m_world->simulation == nullptr) return;
    WorldSimulation& region = *m_world->simulation;
    OpponentWorldInfo& local = *m_opponentWorldInfo;
    const auto send = [this](const char* name, PacketValue value) {
        m_network->SendProperty(Target::Player, name, std::move(value));
    };
    // The share held in coop_auth_total is taken off before sending: with an authority of 70 and a
    // share of 15, the other game receives 55.
    send("coop_auth_total", region.authority() - local.coop_auth_total);
    local.coop_auth_change = 0.0f;
    send("coop_auth_gain_recieve", local.coop_auth_gain);
    send("coop_auth_loss_recieve", local.coop_auth_loss);
    RegionSummary::ForEachValue(region, send);
    // Sent once as a starting figure; the other game takes its own count of turns off it in
    // CheckVersusSpeedSlowdown, so a later, already lowered value would be reduced twice.
    if (!m_sentFirstSummary) {
        m_sentFirstSummary = true;
        send("opponentInvasionShock", region.invasion_shock);
    }
    send("opponentGameTurn", Simulator::gameturn());
    // The map's names went once at the start, where nothing answers them: they go with every summary, so that one
    // lost on the way is made good.
    if (const Launcher* map = m_world->launchdata != nullptr ? m_world->launchdata->meta : nullptr) {
        send("mapName", map->region_name);
        send("launcherIdent", map->ident);
    }
    if (!m_coop) {
        RegionSummary::ForEachVersusValue(region, send);
        m_interactor->SendAuthorityLossReasons();
    }
    RegionSummary::ForEachNegotiationValue(region, send);
    m_interactor->SendPriorityData();
    m_interactor->SendRebelBaseData();
    m_interactor->SendStabilityGraphPoints();
    m_interactor->SendRebelGraphPoints();
    m_interactor->SendWinningAuthority();
    // The flag is kept in the local record, so the override is sent only on the first summary at
    // which the shock is 17 or less.
    if (region.invasion_shock <= 17 && !local.coop_insurgent_shock_override) {
        send("coop_insurgent_shock_override", true);
        local.coop_insurgent_shock_override = true;
    }
    if (region.insurgency_started) ++region.coop_num_turns_insurgency_started;
    if (m_coop) m_interactor->InsurgentSurge();
    // Peace in a co-operative match is shared: the partner's peace completes ours.
    if (m_coop && local.coop_opponent_peace_complete && !region.peace_complete) region.peace_complete = true;
    m_interactor->UpdateCooldown(AbilityKind::Airstrike, "airstrikeCooldown");
    m_interactor->UpdateCooldown(AbilityKind::Drone, "droneCooldown");
    m_interactor->UpdateCooldown(AbilityKind::Fort, "fortCooldown");
    // Pairs each one-time flag with the message it causes. A raised flag sends 0.6 and is cleared
    // at once, so each raise reaches the other game in a single message.
    const std::pair<bool WorldSimulation::*, const char*> shared[]
        = { { &WorldSimulation::coop_rebel_auth, "ReceiveCoopRebel" },
              { &WorldSimulation::coop_progress_auth, "ReceiveCoopRep" },
              { &WorldSimulation::coop_train_other, "ReceiveCoopTrain" } };
    for (const auto& [flag, receiver] : shared)
        if (region.*flag) {
            m_network->SendMethod(Target::Player, receiver, { 0.6f });
            region.*flag = false;
        }
    // This one acts on the own region and is not cleared here, so the modifier is written again
    // with each summary while the flag stands.
    if (region.coop_train) region.coop_train_time_mod = 0.6f;
}

void MultiplayerMatchDriver::SendDots()
{
    if (!m_bothPlayersLoaded) return;
    SendRebelDots();
    SendSupportLines();
}

void MultiplayerMatchDriver::SendRebelDots()
{
    PacketValues positions;
    PacketValues persons;
    if (const DotSystem* dots = m_world->dotsystem) {
        // Position and head count go into two lists in step: entry 3 of one belongs to entry 3 of
        // the other, so both must be added to together.
        const auto add = [&](const Dot& dot) {
            positions.emplace_back(dot.pos);
            persons.emplace_back(dot.num_persons);
        };
        for (ZoneController* zone : m_world->zones)
            for (const std::unique_ptr<Dot>& dot : dots->Zone(zone->index).dots[0])
                add(*dot);
        // Groups on the move belong to a journey instead of a zone and are added as well; a
        // journey may have no dots.
        for (const std::shared_ptr<Journey>& journey : dots->Journeys())
            if (journey->dots)
                for (const std::unique_ptr<Dot>& dot : *journey->dots)
                    add(*dot);
    }
    // Sent even when both lists are empty, which is how the other game can learn that no dots are
    // left.
    m_network->SendMethod(Target::Player, "MinimapUpdateRebelDots", { positions, persons });
}

// Builds two lists in step, one of starting zones and one of targets. Soldiers in zone 4 that
// support zone 7 and are backed by a fort in zone 2 give the pairs 4 to 7 and 2 to 4.
void MultiplayerMatchDriver::SendSupportLines()
{
    PacketValues from;
    PacketValues to;
    for (ZoneController* zone : m_world->zones)
        for (const Token* token : zone->tokens) {
            const auto* soldier = dynamic_cast<const Soldier*>(token);
            if (soldier == nullptr) continue;
            for (const int32_t supported : soldier->GetZonesSupporting()) {
                from.emplace_back(zone->index);
                to.emplace_back(supported);
            }
            for (const int32_t fortZone : soldier->GetSupportingFortZoneIndexes()) {
                from.emplace_back(fortZone);
                to.emplace_back(zone->index);
            }
        }
    m_network->SendMethod(Target::Player, "MinimapUpdateSupportLines", { from, to });
}

// Callers read playerScoreCard straight after this check, so it may only be true while a card
// exists.
bool MultiplayerMatchDriver::LocalResultStands() const
{
    return ResultStands(*m_world);
}

void MultiplayerMatchDriver::ReportResult()
{
    if (m_resultReported || m_interactor == nullptr || !LocalResultStands()) return;
    // Marked as reported even when the next check finds nothing to tell, because the method should
    // not run again and KeepTellingTheEnd takes this flag as its start.
    m_resultReported = true;
    const ScoreCard& card = *m_world->playerScoreCard;
    // A lost connection has nobody to tell; a competitive result the host settled is already known to both.
    if (card.reason == ScoreCard::CustomReason::PlayerDisconnect || m_interactor->hostOnlyVSWinDetermined) return;
    // In a competitive match a win is a claim that the host has to confirm, while a loss goes
    // straight to the other player.
    if (card.gameWin)
        m_interactor->IHaveWon(true);
    else
        m_interactor->IHaveLost();
}

// Handles the extras of the end, apart from the result itself: final figures in a competitive
// match, the pair's rank after a co-op win, and the infection achievement. Its own flag lets it
// run even where ReportResult had nothing to send.
void MultiplayerMatchDriver::TellEndOfMatch()
{
    if (m_endTold || m_interactor == nullptr || !LocalResultStands()) return;
    m_endTold = true;
    const ScoreCard& card = *m_world->playerScoreCard;
    // A lost connection has nobody to tell.
    if (card.reason == ScoreCard::CustomReason::PlayerDisconnect) return;
    if (!m_coop) m_interactor->SendEndVSStats(card);
    // The co-op rank counts the co-operative matches won, one a match.
    if (m_coop && card.gameWin && m_pairCampaign != nullptr) m_pairCampaign->IncreaseCoopRank();
    m_interactor->InfectOpponent();
}

// Replaces the provisional loss with the real outcome, once. The interactor calls it right after
// the host's decision and Frame calls it each time, so the booked flag decides which call does the
// work.
void MultiplayerMatchDriver::BookRank()
{
    if (m_coop || m_ranks.booked || !m_rankBook || m_ranks.start < 0 || m_world->playerScoreCard == nullptr) return;
    ScoreCard& card = *m_world->playerScoreCard;
    // Only a settled result counts: the host's word, or the other player gone.
    const bool settled = (m_interactor != nullptr && m_interactor->hostOnlyVSWinDetermined)
        || card.reason == ScoreCard::CustomReason::PlayerDisconnect;
    if (!settled) return;
    m_ranks.booked = true;
    // An opponent without stored data is rated at 0.
    const int32_t opponentRank = m_world->launchdata->opponentData ? m_world->launchdata->opponentData->versusRank : 0;
    m_ranks.change = m_rankBook->ChangeVersusRank(card.gameWin, opponentRank, Simulator::gameturn());
    // The change is written on the card that stands now, so the settled card has to be in place
    // before this method is called, as the interactor does.
    card.skillChange = m_ranks.change;
    PostRank();
    // Read after the change, so the other player receives the new rank and keeps it as
    // opponentAfter.
    m_network->SendImmediateMethod(
        Target::Player, "ReceiveOpponentVersusRank", { m_world->playerSettings().Get().versus_rank });
}

void MultiplayerMatchDriver::PostRank()
{
    // The ranks' board is the lobby service's, which every player's game posts to and reads.
    if (m_lobby != nullptr)
        m_lobby->PostScore(std::string(LaunchData::GameModeName(LaunchData::GameMode::MULTIPLAYER_VERSUS)),
            m_world->playerSettings().Get().versus_rank);
}

// Replaces a card that already stands. Callers that want to keep an earlier result have to check
// first, as PlayerDisconnected does for co-op.
void MultiplayerMatchDriver::GiveResult(bool win, int32_t reason)
{
    if (m_world == nullptr || m_world->simulation == nullptr) return;
    m_world->playerScoreCard = std::make_unique<ScoreCard>(
        win, m_world->ScoreCardValues(*m_world->simulation), 0, static_cast<ScoreCard::CustomReason>(reason));
}

void MultiplayerMatchDriver::PlayerDisconnected()
{
    if (!Ready()) return;
    Log::Multiplayer("Multiplayer Controller is resolving player disconnect.");
    if (m_world->simulator != nullptr) m_world->simulator->SetSpeedInterval(GameSpeed::Play);
    // The sync pause is dropped along with the other player. Its turns no longer come, so the
    // waiting could never end by itself.
    if (m_pausedForSync) m_pausedForSync = false;
    // A co-op game that already has its card keeps it; without one it is lost, since the partner
    // is gone. In a competitive match the player who stays is given the win.
    if (!(m_coop && m_world->playerScoreCard != nullptr))
        GiveResult(!m_coop, static_cast<int32_t>(ScoreCard::CustomReason::PlayerDisconnect));
    // Clearing the handshake flag stops the pings, the sync check and the quarter updates, which
    // have nobody to reach.
    m_bothPlayersLoaded = false;
    m_otherPlayerLeft = true;
    if (m_chat != nullptr) m_chat->ShowMessage(ChatEventType::OpponentLeftGame, m_cachedOpponentID, {});
    otherPlayerLeftEvent.Invoke();
}

// Closes the reporting and stops listening for disconnects, so the other player leaving later no
// longer touches this game's result.
void MultiplayerMatchDriver::Leave()
{
    if (m_statsReporter != nullptr) m_statsReporter->OnLobbyClosed();
    if (m_network != nullptr && m_disconnectSubscribed) m_network->onDisconnect.Remove(m_disconnectSubscription);
    m_disconnectSubscribed = false;
}

// Separates leaving by choice from losing the network. A chosen exit reports the closed lobby to
// the statistics; a loss is resolved like the other player's departure, with a result for this
// game.
void MultiplayerMatchDriver::DisconnectMe(bool networkLoss)
{
    if (m_lobby != nullptr) m_lobby->CloseLobby();
    if (m_statsReporter != nullptr && !networkLoss) m_statsReporter->OnLobbyClosed();
    if (networkLoss) PlayerDisconnected();
}

void MultiplayerMatchDriver::ForceGameEndRemote(bool local)
{
    if (!Ready()) return;
    // The other game is sent false, so it ends its match without sending the order back.
    if (local) m_network->SendMethod(Target::Player, "ForceGameEndRemote", { false });
    // In a competitive match the side that gave the order loses and the other wins: local true
    // gives false here, and the false it sends gives true there. In co-op both sides get a loss.
    GiveResult(!m_coop && !local, static_cast<int32_t>(ScoreCard::CustomReason::None));
    if (m_world->simulator != nullptr) m_world->simulator->SetSpeedInterval(GameSpeed::Fast);
}

void MultiplayerMatchDriver::AllowDebugCommands()
{
    if (m_debugTools != nullptr) m_debugTools->EnableCommands();
}

bool MultiplayerMatchDriver::anyCheatDetected() const
{
    // Before Init has made the detector this reads as nothing detected.
    return m_cheatDetector != nullptr && m_cheatDetector->AnyCheatDetected();
}

} // namespace korvun::game
