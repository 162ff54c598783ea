#pragma once

#include "game/app/shell/LaunchNeighbours.h"
#include "game/matchrecords/lobby/CoopCampaignHooks.h"
#include "game/matchrecords/lobby/LobbyEvent.h"
#include "game/matchrecords/lobby/NetworkReceiver.h"
#include "game/matchrecords/lobby/PersistentLobbyManager.h"
#include "game/matchrecords/lobby/VersusManager.h"

#include "foundation/core/DynBitSet.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace korvun::game {

class Animal;
class GameSettings;
class LaunchData;
class Launcher;
class Partner;
class SteamLobbyManager;
class SteamNetworkManager;

/// The part of a two-player game that happens in the menus, from the moment a lobby holds both players until
/// both games start: what each player chose (animal, operation name, advisors, difficulty, map, governor,
/// readiness), exchanged as named messages; the host settles the map and governor picks; both compare their
/// initiative sheets; both build the same three candidate maps from the lobby's seed; and at the start each side
/// fills the menus' launch description with its own choices and the other's details and starts its game.
class DoruvMultiplayerController : public IKorvunPacketReceiver, public PersistentLobbyManager::Owner {
public:
    using Event = LobbyEvent<>;

    /// One player's choices in the lobby.
    struct PlayerDetails {
        int32_t animalIndex = -1; ///< Index into the avatar animals.
        int32_t mapIndex = -1; ///< Index into the three candidate maps.
        int32_t governorIndex = -1; ///< Index into the governors.
        int32_t difficulty = Difficulty::Normal;
        bool isReady = false;
        std::string operationName; ///< The full operation name (competitive games).
        korvun::engine::DynBitSet staff; ///< Advisors by ordinal.
        int32_t tier = 0; ///< The competitive tier step within the difficulty (0 to 5); kept by a reset.
        int32_t tierBundle = -1; ///< The competitive tier table's row shown for the player; -1 for none.
        int32_t versusRank = -1; ///< The other player's competitive rank, read at the start.

        PlayerDetails() { Reset(); }
        void Reset();
        /// What of them a launch description carries as the other player's details.
        korvun::game::PlayerDetails ForLaunch() const;
    };

    static constexpr int32_t MAX_OPPONENT_STAT_SYNC_ATTEMPTS = 15;
    static constexpr float OPPONENT_STATS_REQUEST_TIMEOUT = 1.0f;
    static constexpr float INITIAL_COMMUNICATION_SECONDS = 3.0f;
    static constexpr int32_t kCandidateMaps = 3;
    static constexpr std::string_view kInitiativeSheet = "generated/initiative data - VERSUS initiatives";

    /// What the controller asks of the menus it serves.
    class Menu {
    public:
        virtual ~Menu() = default;
        /// The launch description the menus prepare; the start of a game replaces it.
        virtual std::shared_ptr<LaunchData>& launcher() = 0;
        /// The word lists of operation names.
        virtual const std::vector<std::string>& leftWords() const = 0;
        virtual const std::vector<std::string>& rightWords() const = 0;
        /// Stores the settings; a failure is the menus' to report.
        virtual void SaveSettings() = 0;
        /// Hides the multiplayer chat window when it is shown.
        virtual void HideChatWindow() { }
        /// Whether the player muted the lobby's chat: the match's chat then starts muted.
        virtual bool ChatMuted() const { return false; }
        /// The lobby timed out: the menus leave the lobby's screens.
        virtual void OnLobbyTimeout() { }
        /// Brings the launch description's game up (the loading screen).
        virtual void GoToLoadingScreen(std::shared_ptr<LaunchData> launch) = 0;
    };

    DoruvMultiplayerController(
        Menu& menu, SteamLobbyManager& lobby, SteamNetworkManager& network, GameSettings& settings);
    ~DoruvMultiplayerController() override;
    DoruvMultiplayerController(const DoruvMultiplayerController&) = delete;
    DoruvMultiplayerController& operator=(const DoruvMultiplayerController&) = delete;

    /// Draws the competitive name words when none are stored.
    void Start();
    /// The per-frame driver of the lobby timers, on real time.
    void Update(float realSeconds);

    // Operations for the lobby screens.
    /// The set-up's stored difficulty: the co-op setting, the competitive difficulty and tier of a game with a
    /// friend, or those the rank earns in a ranked lobby.
    void ApplyStoredDifficulty();
    /// Missing co-op name words each get a word of the menus' lists (kept in the settings object, not saved).
    void FillMissingNameWords();
    /// A difficulty (and competitive tier) the player settled on: stored, sent and announced.
    void LockInDifficulty(int32_t difficulty, int32_t tier = 0);
    void ReadyUp();
    void UnreadyUp();
    bool IsFullyLoaded() const;
    /// The three candidate maps of the lobby, the same on both sides.
    std::vector<std::shared_ptr<LaunchData>> CreateLaunchData();
    void SendOpponentMyAnimal();
    /// Where this side's animal goes when the other player holds the same one: the host keeps it and the guest
    /// steps back, so both settle the clash alike however their messages cross. None without a clash.
    std::optional<int32_t> AnimalOutOfClash(int32_t animal) const;
    void SendOpponentMyDifficulty();
    void SendOpponentMyOpName(bool leftName, const std::optional<std::string>& part);
    void SendOpponentMyOpName(const std::string& fullName);
    void SendOpponentMyStaff();
    /// A pick on the map screen, sent to the host as a request.
    void RequestMap(int32_t mapIndex);
    void RequestGovernor(int32_t governorIndex);
    /// The host's start at the end of the countdown: "StartGame" to both players.
    void SendStartGame();
    static std::string GetLocalInitiativeSheetHash();

    void OnLobbyCreated() override;
    /// Publishes this player's statistics to the lobby's members and asks after the other player's.
    void RefreshStats() override;
    /// The other player's competitive record as its game published it in the lobby, bounded; 0 where none.
    struct OpponentVersusRecord {
        int32_t winCount = 0;
        int32_t bestRank = 0;
    };
    OpponentVersusRecord ReadOpponentVersusRecord() const;
    void ClearStoredData();
    void PrepareGame();
    void PersistentLobbyUpdate(bool won, int32_t difficulty) override;
    void OnArrivalWaitGivenUp() override { PrepareGame(); }
    SteamNetworkManager& network() override { return m_network; }
    SteamLobbyManager& lobby() { return m_lobby; }
    /// The launch description the menus prepare.
    std::shared_ptr<LaunchData>& menuLauncher() { return m_menu.launcher(); }

    // Received messages, by the names the other side sends.
    void RecieveOpponentAnimalIcon(int32_t index);
    void RecieveOpponentDifficulty(int32_t difficulty, int32_t tier, int32_t versusRank);
    void ValidateInitiativeSheetHash(const std::string& hash);
    void RecieveOpponentName(bool leftPart, const std::string& namePart);
    void RecieveOpponentNameVersus(const std::string& fullName);
    void RecieveOpponentStaff(const std::string& advisorBits);
    /// The versus manager heard the other player's rank: the other's details take it, and outside a game with a
    /// friend (whose players chose their tiers) the tier of that rank.
    void OnOpponentVersusRank(int32_t rank, const VersusManager::TierBundle& tier);
    void RequestMap(uint64_t requester, int32_t mapIndex);
    void RequestGovernor(uint64_t requester, int32_t governorIndex);
    void MapSelectionsUpdated(int32_t hostMap, int32_t guestMap);
    void GovernorSelectionsUpdated(int32_t hostGovernor, int32_t guestGovernor);
    void OpponentReadyStateChange(bool ready);
    void BeginGameStartCountdown();
    void StopGameStartCountdown();
    /// Builds this side's launch description and starts its game.
    void StartGame();

    const ReceiverMembers& NetworkMembers() const override { return m_members; }
    std::vector<IKorvunSubPacketReceiver*> NonMonoReceivers() override
    {
        return { &persistentLobby, campaignManager.get(), &versusManager };
    }

    /// The governors a player may pick, in table order (every one but the billionaire).
    static std::vector<const Partner*> OfferedGovernors();
    /// The offered governor at an index; none outside them.
    static const Partner* GovernorAt(int32_t index);
    /// The maps the candidates are drawn from, in table order.
    static std::vector<const Launcher*> AvailableMaps();
    bool IsCoopLaunch() const;
    bool IsLocalHost() const;
    bool BothReady() const { return localPlayerDetails.isReady && opponentPlayerDetails.isReady; }
    /// The shared operation name of a co-op lobby ("{0} {1}" of the two words).
    std::string CoopOperationName() const;

    const Animal* opponentAnimal = nullptr;
    std::string operationLeftName;
    std::string operationRightName;
    Event animalChange;
    Event difficultyChange;
    Event onMapSelectionChange;
    Event onGovernorSelectionChange;
    Event onReadyStateChange;
    Event onOperationNameChange;
    Event onCountdownStateChange;
    Event onStaffChange;
    korvun::engine::DynBitSet opponentStaff;
    PlayerDetails localPlayerDetails;
    PlayerDetails opponentPlayerDetails;
    Event onRankingChange;
    /// Raised with the launch description when this side's game starts.
    LobbyEvent<std::shared_ptr<LaunchData>> onGameStarted;
    bool initialFollowUpSent = false;
    bool receivedData = false;
    bool receivedMap = false;
    bool receivedGov = false;
    bool initialDataSent = false;
    PersistentLobbyManager persistentLobby { *this };
    /// The two players' competitive ranks and tiers.
    VersusManager versusManager { *this };
    /// The pair's co-op campaign, made over this lobby phase by the program that made it; none without one.
    std::unique_ptr<CoopCampaignHooks> campaignManager;
    int32_t opponentStatSyncAttempts = 0;

    /// The running timers, seconds left; none when stopped.
    std::optional<float> initialCommunicationTimer;
    std::optional<float> opponentRankRequestTimer;
    std::optional<float> statsUpdateTimer;

private:
    /// A map or a governor, as the host settles requests for them.
    struct Pick {
        const char* what;
        int32_t PlayerDetails::*field;
        const char* update;
    };
    void HostSettles(const Pick& pick, uint64_t requester, int32_t index, int32_t count);
    void SendInitialData();
    void SendInitialMessages();
    void SendSelections();
    /// This side's competitive difficulty and tier: chosen with a friend, earned by the rank elsewhere.
    void ApplyVersusDifficulty();
    void OnUserStatsReceived(bool ok);
    /// This player's statistics to the current lobby's members, each sent when it differs from the last sent.
    void PublishOwnStats();
    void HandleLobbyTimeout();
    void DrawVersusNameWords();
    /// Keeps the other player's index when it names an entry of a table of that size; logs and refuses otherwise.
    bool AcceptIndex(const char* what, int32_t index, int32_t count) const;
    int32_t RandomIndex(int32_t count);
    void Send(const std::string& method, PacketValues parameters, bool toAll = false);

    Menu& m_menu;
    SteamLobbyManager& m_lobby;
    SteamNetworkManager& m_network;
    GameSettings& m_settings;
    /// The platform's unseeded source: the lobby's own picks never touch a game's generator.
    std::mt19937 m_unseeded;
    /// Undoes the subscriptions made at creation.
    std::vector<std::function<void()>> m_unsubscribe;
    ReceiverMembers m_members;
};

} // namespace korvun::game
