#pragma once

#include "game/matchrecords/lobby/NetworkReceiver.h"
#include "game/matchrecords/seams/MultiplayerController.h"
#include "game/multiplayer/match/play/VersusAbilityChargers.h"
#include "game/multiplayer/match/play/VersusRankBook.h"
#include "game/world/SimulationInterfaces.h"
#include "game/world/Simulator.h"

#include "customscenarios/TechVariables.h"
#include "eng/core/Event.h"
#include "eng/core/Script.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Clock;
}

namespace korvun::game {

class ChatWindowManager;
class CoopCampaignManager;
class MultiplayerClockControls;
class MultiplayerGameOverVoteHandler;
class MPStatsServerInteractor;
class MultiplayerCheatDetector;
class MultiplayerInteractor;
class MultiplayerPacketReceiptManager;
class OpponentRegionRecord;
class OpponentWorldInfo;
class SteamLobbyManager;
class MultiplayerDebugTools;
class RebelMoveAbilityJourneyManager;
class SteamNetworkManager;
class TransportPartnerGame;
class WorldController;
class WorldSimulation;

/// Keeps two separately simulated regions together for a two-player match: waits until both games are in the
/// level, sends the opening data the other game's minimap needs, keeps both clocks near the same game turn by
/// stretching or pausing the one ahead, measures the round trip, sends a summary of the local region at the
/// first (and, on a good connection, the third) quarter of every turn, watches for a silent or departed
/// opponent, and ends the game when the other player disconnects or forces the end. A component of the world's
/// object; in a game without a lobby it stays idle. Its timings are real time, never game time.
class MultiplayerMatchDriver final : public eng::Script,
                                     public MultiplayerController,
                                     public IKorvunPacketReceiver,
                                     public ISimulateQ0,
                                     public ISimulateQ2,
                                     public ISimulationSetup {
    ENG_SCRIPT(MultiplayerMatchDriver, -30)

public:
    using AbilityType = com::korvunworks::foundation::TechVariables::AbilityType;
    static constexpr float MP_GAME_SLOWDOWN_SPEED = 1.5f;
    static constexpr int32_t Q2_THROTTLE_TIME_MS = 1000;
    static constexpr int32_t PERMANENT_Q2_THROTTLE_AVG_PING_MS = 600;
    static constexpr int32_t HIGH_PING_SLOWDOWN_BOUNDARY = 800;
    static constexpr size_t kPingBuffer = 5;
    static constexpr float kArriveResendSeconds = 1.0f;
    static constexpr float kInitialDataResendSeconds = 5.0f;
    /// A game this many turns ahead of the other's last report pauses until the other has caught up.
    static constexpr int32_t kSyncPauseTurns = 6;

    /// The one entry of a match: the world of a match launch (its lobby id set) is loaded and the two games met
    /// in the session whose transport is given. Adds the driver to the world's object, registers it with the
    /// transport and the turn clock and initialises it. `realClock` is the clock of the match's timings.
    static MultiplayerMatchDriver& Start(
        WorldController& world, SteamNetworkManager& network, SteamLobbyManager* lobby, const eng::Clock& realClock);

    MultiplayerMatchDriver();
    ~MultiplayerMatchDriver() override;

    void Init(WorldController& world);
    void Setup(WorldSimulation& global, WorldController& world, LoadPhase phase) override;
    void SimulateQ0(WorldSimulation& global, WorldController& world) override;
    void SimulateQ2(WorldSimulation& global, WorldController& world) override;
    /// The insurgent abilities' charges from the other region's last report, once a game turn in a competitive
    /// match.
    void UpdateVersusCharges(WorldSimulation& global, WorldController& world);
    /// What an insurgent ability's button shows: 0 while its pool holds a charge, else its charger's cooldown
    /// (1 just used); 1 for a kind that is not charged here.
    float InsurgentAbilityCooldown(AbilityType type) const;
    /// The per-frame steps with this frame's real seconds.
    void Frame(float seconds);

    // ---- What the screens ask of the match ----

    int32_t GetOpponentPing() const override;
    bool detectedRegularHighPing() const override { return m_detectedRegularHighPing; }
    const OpponentWorldInfo* opponentWorldInfo() const override { return m_opponentWorldInfo.get(); }
    /// The other region as received, for the match's own records of it.
    OpponentWorldInfo* receivedOpponentWorld() { return m_opponentWorldInfo.get(); }
    const SteamNetworkManager* network() const override { return m_network; }
    ChatWindowManager* chat() const override { return m_chat.get(); }
    bool TakeSpeedPress(int32_t speed) override;

    // ---- The match ----

    void ForceGameEndRemote(bool local);
    /// Books a settled competitive result in the rank once, and tells the other player the new rank.
    void BookRank();
    void DisconnectMe(bool networkLoss);
    void PlayerDisconnected();
    /// The player leaves a match both games have finished: the other's going is no longer a disconnect.
    void Leave();
    void RefreshPerkViews();
    void UpdateCachedSpeed(Simulator::GameSpeed speed);
    void PerformQuarterUpdate(WorldSimulation& global, WorldController& world);
    void SendSimulatorData();
    void UpdateZoneData();
    void SendTurnForSync();
    void SendDots();
    void Ping(bool wasRequested);
    /// The mean of the buffered round trips in whole milliseconds (divided by 1 below two; 0 when empty).
    float averagePing() const;

    const ReceiverMembers& NetworkMembers() const override { return m_members; }
    std::vector<IKorvunSubPacketReceiver*> NonMonoReceivers() override;

    SteamNetworkManager& transport() const { return *m_network; }
    bool isCoopMatch() const { return m_coop; }
    bool bothPlayersLoaded() const { return m_bothPlayersLoaded; }
    int32_t opponentTurn() const { return m_opponentTurn; }
    bool pausedForSync() const { return m_pausedForSync; }
    /// The speed the sync pause restores.
    Simulator::GameSpeed cachedSpeed() const { return m_cachedSpeed; }
    /// The speed voting of the match: none outside a match.
    MultiplayerClockControls* clockControls() const { return m_clockControls.get(); }
    /// The vote after a co-operative match to go on together as a campaign; none outside a match.
    MultiplayerGameOverVoteHandler* gameOverVote() const { return m_gameOverVote.get(); }
    /// The pair's co-op campaign as this game keeps it; none outside a co-op match.
    CoopCampaignManager* pairCampaign() const { return m_pairCampaign.get(); }
    /// What a game carries back to its lobby once both players voted to go on together: the finished match's
    /// result, which the lobby books in the pair's campaign when the two meet there again.
    struct PartyReturn {
        bool wasWin = false;
        int32_t difficulty = 0;
    };
    /// Both players voted to go on together: a finished match goes back to its lobby with the other player.
    void ReturnWithParty();
    /// Set once the host's word to go back together came after the end; none before.
    const std::optional<PartyReturn>& partyReturn() const { return m_partyReturn; }
    /// This game leaves the finished match for its lobby, where the lobby phase takes up the transport again:
    /// the match stops hearing it.
    void LeaveForLobby();
    bool ToggleContinueCampaignVote() override;
    std::optional<ContinueCampaignVotes> continueCampaignVotes() const override;
    /// The host's reports to the statistics service; none outside a match.
    MPStatsServerInteractor* statsReporter() const { return m_statsReporter.get(); }
    bool waitingOnReturnPing() const { return m_waitingOnReturnPing; }
    /// Tells the other game once that this game's result stands and is settled (a competitive one by the host's
    /// word): the two need not wait for turns neither will play.
    void TellDecidedOnceSettled();
    /// The above, and while the other game has not said so of its own, this game's end told again every second.
    void KeepTellingTheEnd(float seconds);
    bool decidedTold() const { return m_decidedTold; }
    /// The other game told that its result stands and is settled.
    bool otherDecided() const { return m_otherDecided; }
    bool leftForMenu() const { return m_leftForMenu; }
    MultiplayerInteractor* interactor() const { return m_interactor.get(); }
    RebelCampAbilityCharger& rebelCampCharger() { return m_rebelCampCharger; }
    const RebelAttackMissionAbilityCharger& rebelAttackMissionCharger() const { return m_rebelAttackMissionCharger; }
    const RebelSpawnAbilityCharger& rebelSpawnCharger() const { return m_rebelSpawnCharger; }
    /// The developers' commands of the match.
    MultiplayerDebugTools* debugTools() const { return m_debugTools.get(); }
    /// This game runs with the developer tools: the match takes the other game's debug commands once that game
    /// runs with them too.
    void AllowDebugCommands();
    /// The other player's insurgent moves in this region.
    RebelMoveAbilityJourneyManager* rebelMoves() const { return m_rebelMoves.get(); }
    MultiplayerPacketReceiptManager& receiptManager() const { return *m_receiptManager; }
    MultiplayerCheatDetector* cheatDetector() const { return m_cheatDetector.get(); }
    bool anyCheatDetected() const override;
    const OpponentRegionRecord* opponentRegion() const { return m_opponentRegion.get(); }
    /// In a competitive match, the game turn at which the other region's insurgency came and the local insurgent
    /// initiatives lost their padlocks; -1 before.
    int32_t insurgentInitiativesUnlockedTurn() const { return m_insurgentInitiativesUnlockedTurn; }
    MatchNotice notice() const override { return m_notice; }
    bool otherPlayerLeft() const override { return m_otherPlayerLeft; }
    /// The other player has left the match; the match's screens tell the player.
    eng::Event<> otherPlayerLeftEvent;
    bool connectionWindowOpen() const { return m_connectionWindowOpen; }

    /// Counts of what the match did, as the summary reports them.
    struct Tally {
        int32_t quarterUpdates = 0;
        int32_t initialDataTries = 0;
        int32_t receiptsSent = 0;
        int32_t turnsInStep = 0; ///< Turns begun closer to the other game's last report than the sync pause.
        int32_t turnsApart = 0; ///< Turns begun as far apart as the sync pause, or further.
        int32_t syncPauses = 0;
        int32_t lastRoundTripMs = -1;
        int32_t connectionLossWindows = 0;
        int32_t headquartersResent = 0; ///< Announcements of the headquarters sent again, until the other clock ran.
        int32_t endRetold = 0; ///< Times the end was told again, until the other game's was settled too.
    };
    const Tally& tally() const { return m_tally; }

    /// The competitive ranks of a match as the summary and the result screen show them.
    struct Ranks {
        int32_t start = -1; ///< The rank before the match; -1 when the match was not ranked.
        int32_t change = 0; ///< Booked at the end.
        bool booked = false;
        int32_t opponentAfter = -1; ///< The other player's rank after the match, as it told; -1 until then.
    };
    const Ranks& ranks() const { return m_ranks; }

protected:
    void OnFrame() override;
    void OnDestroyed() override;

private:
    void ArrivalResend(float seconds);
    /// Posts the player's rank as the settings now hold it to the ranks' board.
    void PostRank();
    void PlayerArrive(uint64_t storeId);
    void InitialiseAndSendInitialData();
    void StepInitialData(float seconds);
    void SendZonePositions();
    void CheckSync();
    void PingTiming(float seconds);
    void CheckVersusSpeedSlowdown();
    void RefreshInfoBoxes();
    /// The notice in the game screen's information strip (the world's notices), in the screen's words, or
    /// withdrawn.
    void ShowInfoBox();
    void CheckDeparture();
    /// While the other headquarters stands and the own does not, the turn clock's countdown runs; at its end the
    /// own is placed at random.
    void CountDownToHeadquarters();
    /// Tells the other game once how the local region ended, unless the other game's word decided it. A loss the
    /// end check may still take back is not told: the other game cannot be told to take it back.
    void ReportResult();
    /// Once the local result stands: the end statistics for the other player's comparison (competitive) and the
    /// mode's infection, passed on by a player who holds it.
    void TellEndOfMatch();
    /// The local result is there and the end check will not take it back.
    bool LocalResultStands() const;

    void AnnounceHeadquarters(float seconds);
    void SendZoneNames();
    void ToggleInsurgentMove();
    /// Once the other region reaches its invasion-shock turn: the insurgent initiatives unlock and the uplink
    /// button throbs.
    void CheckInvasionCooldown();
    void GiveResult(bool win, int32_t reason);
    void SendRebelDots();
    void SendSupportLines();
    bool LocalHQStands() const;
    bool Ready() const;

    WorldController* m_world = nullptr;
    SteamNetworkManager* m_network = nullptr;
    SteamLobbyManager* m_lobby = nullptr;
    const eng::Clock* m_clock = nullptr;
    double m_lastFrameAt = -1.0;
    bool m_coop = true;

    std::unique_ptr<OpponentWorldInfo> m_opponentWorldInfo;
    std::unique_ptr<IKorvunSubPacketReceiver> m_opponentWorldReceiver;
    std::unique_ptr<OpponentRegionRecord> m_opponentRegion;
    std::unique_ptr<MultiplayerInteractor> m_interactor;
    std::unique_ptr<MultiplayerDebugTools> m_debugTools;
    std::unique_ptr<RebelMoveAbilityJourneyManager> m_rebelMoves;
    std::unique_ptr<MultiplayerPacketReceiptManager> m_receiptManager;
    std::unique_ptr<MultiplayerCheatDetector> m_cheatDetector;
    std::unique_ptr<ChatWindowManager> m_chat;
    std::unique_ptr<MultiplayerClockControls> m_clockControls;
    std::unique_ptr<MultiplayerGameOverVoteHandler> m_gameOverVote;
    std::unique_ptr<CoopCampaignManager> m_pairCampaign;
    std::optional<PartyReturn> m_partyReturn;
    std::unique_ptr<MPStatsServerInteractor> m_statsReporter;
    std::unique_ptr<TransportPartnerGame> m_partner; ///< The decisions' partner in a co-operative match.
    ReceiverMembers m_members;

    bool m_initialized = false;
    bool m_bothPlayersLoaded = false;
    float m_arrivePingCounter = 0.0f;
    int32_t m_opponentTurn = 0;
    Simulator::GameSpeed m_cachedSpeed = Simulator::GameSpeed::Play;
    bool m_pausedForSync = false;
    float m_pingDelay = 5.0f;
    float m_pingWait = 0.0f;
    bool m_waitingOnReturnPing = false;
    std::chrono::system_clock::time_point m_pingStartTime {};
    std::chrono::system_clock::time_point m_pingReturnTime {};
    std::deque<int32_t> m_averagePingBuffer; ///< Newest first.
    bool m_detectedRegularHighPing = false;
    float m_noMessageConcernTime = 5.0f;
    float m_noMessageDisconnectTime = 10.0f;
    bool m_sentZoneNameUpdate = false;
    bool m_hqAnnounced = false;
    bool m_hqDelayResend = false;
    bool m_hqCountdownStarted = false;
    float m_hqResendWait = 0.0f;
    bool m_initialDataBegun = false;
    float m_loadedFor = 0.0f; ///< Seconds since this game learnt that both are in.
    bool m_decidedTold = false;
    float m_endRetellWait = 0.0f;
    bool m_otherDecided = false;
    std::string m_cachedOpponentName;
    uint64_t m_cachedOpponentID = 0;
    bool m_sentFirstSummary = false;
    bool m_leftForMenu = false;
    bool m_disconnectSubscribed = false;
    int32_t m_disconnectSubscription = -1;
    MatchNotice m_notice;
    int32_t m_infoHandle = 0; ///< The info box's notice in the information strip; 0 while none stands.
    bool m_otherPlayerLeft = false;
    bool m_connectionWindowOpen = false;
    int32_t m_lastCountedTurn = -1;

    /// The opening data's resend routine while it runs.
    struct InitialDataRoutine {
        bool started = false;
        float waited = 0.0f;
        int32_t tries = 0;
    };
    std::optional<InitialDataRoutine> m_initialData;
    Tally m_tally;
    RebelCampAbilityCharger m_rebelCampCharger;
    RebelAttackMissionAbilityCharger m_rebelAttackMissionCharger;
    RebelSpawnAbilityCharger m_rebelSpawnCharger;
    int32_t m_lastChargedTurn = -1;
    int32_t m_insurgentInitiativesUnlockedTurn = -1;
    bool m_resultReported = false;
    bool m_endTold = false;
    /// A game's frames may stop at its end, the moment a plain loss comes to stand: the end is told from there.
    eng::Connection m_gameOver;
    std::optional<VersusRankBook> m_rankBook;
    Ranks m_ranks;
};

} // namespace korvun::game
