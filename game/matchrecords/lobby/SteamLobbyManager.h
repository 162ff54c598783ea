#pragma once

#include "eng/coro/Coro.h"
#include "game/matchrecords/lobby/ITransportLobby.h"
#include "game/matchrecords/lobby/LobbyEvent.h"
#include "game/matchrecords/lobby/SteamLobbyData.h"
#include "platform/LobbyWire.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Engine;
}

namespace korvun::engine {
class Rand;
}

namespace platform {
class LobbyClient;
}

namespace korvun::game {

class SteamNetworkManager;

/// One condition of a lobby search: the lobby's value of the key must stand in that relation to the value.
struct SteamLobbyFilter {
    std::string key;
    std::string value;
    platform::lobbywire::Comparison comparisonType = platform::lobbywire::Comparison::Equal;
};

/// The one lobby of the store in which the two players of a match meet: it hosts (friends-only for a game with
/// a friend, public when a quick match finds nothing), joins lobbies found by a search or offered by an
/// invitation, keeps the members (the host first), publishes and reads the lobby's data, checks the other
/// player against the ban list, closes the lobby and restores it when a match starts, and tells the rest
/// through its events. The waits across frames (the ban check, the wait for a second player, the versus
/// widening) advance in Update.
class SteamLobbyManager : public ITransportLobby {
public:
    using LobbyType = platform::lobbywire::LobbyType;
    using Distance = platform::lobbywire::Distance;

    static constexpr float VERSUS_LOBBY_EXPANSION_TIMEOUT_SECONDS = 10.0f;
    static constexpr float VERSUS_LOBBY_EXPANSION_TIMEOUT_UMB_SECONDS = 15.0f;
    static constexpr int32_t ANYONE_RANK_BOUNDARY_DIFFERENCE_LIMIT = 600;
    static constexpr int32_t ANYONE_UPPER_RANK_BOUNDARY = 9999999;
    static constexpr int32_t TOP_RANK_WIDENING_FROM = 3000;
    static constexpr int32_t lobbyVersionFilter = 1;

    /// Without a client the store is not up: every set-up refuses. Without an engine no frames run the ban
    /// check's request and no arrival sound plays (a lobby stepped by hand).
    explicit SteamLobbyManager(platform::LobbyClient* store, eng::Engine* engine = nullptr);
    ~SteamLobbyManager() override;
    SteamLobbyManager(const SteamLobbyManager&) = delete;
    SteamLobbyManager& operator=(const SteamLobbyManager&) = delete;

    /// The transport whose state the manager writes (set in the scene).
    void SetNetworkManager(SteamNetworkManager* networkManager) { m_networkManager = networkManager; }

    // ITransportLobby
    bool StoreInitialized() const override;
    bool InitializeLobbyManager() override;
    void ResetAndWipeLobby() override;
    void CloseLobby() override;
    void PopulateInGameLobbyData(uint64_t lobbyID) override;
    void UpdateLobbyMetaData(uint64_t lobbyID, bool immediate) override;
    uint64_t localUserID() const override;
    uint64_t currentLobbyID() const override { return m_currentLobbyID; }
    uint64_t hostID() const override;
    bool isHosting() const override;
    const std::vector<uint64_t>& connectedPlayers() const override { return m_playersSteamIDs; }
    int32_t storeMemberCount() const override;
    bool IsUserInLobby(uint64_t user) override;
    bool IsCoopLobby() override;
    std::optional<std::string> metadataLobbyID() const override;
    std::string PersonaName(uint64_t user) const override;

    bool IsVersusLobby();
    /// A user statistic of a member the store has heard of: what the member published of itself in the current
    /// lobby, else its rank given at login ("versus_rank", "coop_rank"); none when unknown or not a whole number.
    std::optional<int32_t> GetUserStat(uint64_t user, const std::string& name) const;
    /// Publishes one of the user's own statistics to the current lobby's members, which is how the store shows one
    /// user's statistics to another; false outside a lobby.
    bool PublishUserStat(const std::string& name, int32_t value);
    /// The player's score on the lobby service's board of that name (the competitive ranks' board), in place of
    /// the earlier one; posted once the service is back when it is away.
    void PostScore(const std::string& board, int32_t score);
    /// Asks the lobby service for rows of a board; the answer comes as onScores. False without a service.
    bool RequestScores(const std::string& board, int32_t start, int32_t count);
    virtual std::unique_ptr<SteamLobbyData> CreateEmptyLobbyMetadata() const;
    /// The host's fresh map seed in the lobby's record (a record that carries one); sent with the record's next
    /// update.
    virtual void CreateNewMapSeed() { }
    void Host(std::unique_ptr<SteamLobbyData> metadata);
    void Host(LobbyType type, std::unique_ptr<SteamLobbyData> metadata);
    void JoinLobby(uint64_t lobby, bool fromDesktop);
    void CloseLobbySilently();
    void SendUpdatedLobbyMetadata();
    void UpdateLocalMetadataValues();
    void RejoinLobbyFromGameQuit(uint64_t lobby);
    void ChangeLobbyScope(LobbyType type);
    /// Invites a user of the store to the current lobby (the store's invite dialog); the service's answer comes
    /// as onInviteResult.
    bool InviteToLobby(uint64_t user);
    /// An invitation received and not yet answered, as the store's overlay offers it.
    struct OfferedInvitation {
        uint64_t lobby = 0;
        uint64_t from = 0;
        std::string fromName;
    };
    /// The newest last; a few at most, one a lobby.
    const std::vector<OfferedInvitation>& offeredInvitations() const { return m_offeredInvitations; }
    static constexpr size_t kMaxOfferedInvitations = 4;
    /// The player took the invitation to that lobby: the store turns it into a join request. False for a lobby
    /// no invitation offered.
    bool AcceptInvitation(uint64_t lobby);
    void DeclineInvitation(uint64_t lobby);
    /// Asks the service which of these players are online; the answer comes as onPresence. False without one.
    bool RequestPresence(std::vector<uint64_t> users);
    /// Asks the service for the online player of that name; the answer comes as onPlayerFound.
    bool FindPlayer(const std::string& name);

    // The search (quick match) and the versus widening.
    void FindGame(std::unique_ptr<SteamLobbyData> record, std::vector<SteamLobbyFilter> filters);
    void FindLobbies(std::unique_ptr<SteamLobbyData> record, std::vector<SteamLobbyFilter> filters);
    void RebindLobbySearchCallback();
    bool ICanJoinLobby(uint64_t lobby);
    void UpdateLobbyDistanceFilterDuringExpansion(Distance filter);

    /// Advances the waits: game time for the wait for a player, real time for the widening; drives the store.
    void Update(float gameSeconds, float realSeconds);

    SteamLobbyData* lobbyMetaData() const { return m_lobbyMetaData.get(); }
    void SetLobbyMetaData(std::unique_ptr<SteamLobbyData> metadata) { m_lobbyMetaData = std::move(metadata); }
    void SetCurrentLobbyID(uint64_t lobby) { m_currentLobbyID = lobby; }
    LobbyType lobbyType() const { return m_lobbyType; }
    bool isFriendsOnly() const { return m_lobbyType == LobbyType::FriendsOnly; }
    bool pendingPrivateData() const { return m_pendingPrivateData; }
    bool allowTimeout = true;
    float findGameTimeout = 30.0f;
    bool waitingForPlayer() const { return m_timeoutRoutine.has_value(); }
    bool widening() const { return m_versusSearchExpansionRoutine.has_value(); }
    bool banCheckRunning() const { return m_banRoutine.has_value(); }
    const std::vector<SteamLobbyFilter>& searchFilters() const { return m_searchFilters; }
    /// The store's answer to the last attempt to enter a lobby; none before the first.
    std::optional<platform::lobbywire::EnterResponse> lastEnterResponse() const { return m_lastEnterResponse; }

    LobbyEvent<> onLobbyCreated;
    LobbyEvent<uint64_t> onLobbyJoined;
    /// The lobby service went away (why), and came back and took the login again. A lobby this game hosted alone
    /// is opened again there, under a new id (onLobbyCreated); a lobby two games are in lives on between them.
    LobbyEvent<std::string> onServiceLost;
    LobbyEvent<> onServiceBack;
    LobbyEvent<> onLobbyTimeOut;
    LobbyEvent<std::string, std::string> onVersionMismatch;
    /// A board's rows as the lobby service answered them, checked: an answer that breaks the board's own rules
    /// comes as an unknown board with no rows, and its reason is logged.
    LobbyEvent<platform::lobbywire::Scores> onScores;
    /// An invitation arrived (the lobby, the inviter and its name); it waits among offeredInvitations.
    LobbyEvent<uint64_t, uint64_t, std::string> onInvitationOffered;
    LobbyEvent<platform::lobbywire::InviteResult> onInviteResult;
    LobbyEvent<std::vector<platform::lobbywire::PresenceRow>> onPresence;
    LobbyEvent<std::string, uint64_t> onPlayerFound;

    /// The store's callbacks.
    void OnHostLobbyCreated(platform::lobbywire::CreateResult result, uint64_t lobby);
    void OnLobbyEntered(uint64_t lobby, platform::lobbywire::EnterResponse response);
    void OnLobbyChatUpdate(uint64_t lobby, uint64_t changed, platform::lobbywire::MemberChange change);
    void OnLobbyJoinRequest(uint64_t lobby);
    void OnLobbyInvite(uint64_t lobby, uint64_t from);
    void LobbyDataUpdate(uint64_t lobby, bool success);
    void OnFindLobbies(uint32_t count);
    void OnServiceLost(const std::string& why);
    void OnServiceBack();

private:
    struct WaitRoutine {
        float left = 0.0f;
    };
    /// The versus widening: a step number, and the time left before it runs.
    struct Widening {
        bool topRank = false;
        int32_t cachedMinRank = 0;
        int32_t cachedMaxRank = 0;
        int32_t step = 0;
        float left = 0.0f;
    };

    void HostLobby(std::unique_ptr<SteamLobbyData> metadata);
    void SteamInviteJoin(uint64_t lobby);
    void PerformBanCheck(uint64_t user);
    void OnCloseLobbyCleanup();
    void RegisterStoreCallbacks();
    void SetState(int32_t state);
    void PlayArrivalSound();
    bool VersionMatches(uint64_t lobby);
    void TimeoutCheck();
    void StartWidening();
    void AdvanceWidening();
    void StopRoutines();
    /// The current lobby's "gameMode"; none, logged naming the asker, without a lobby or a readable mode.
    std::optional<SteamLobbyData::NetworkGameMode> CurrentGameMode(const char* asker);
    /// One search request with the record and filters the manager holds.
    void SendSearch();

    platform::LobbyClient* m_store;
    eng::Engine* m_engine;
    std::vector<OfferedInvitation> m_offeredInvitations;
    SteamNetworkManager* m_networkManager = nullptr;
    bool m_callbacksRegistered = false;
    uint64_t m_currentLobbyID = 0;
    std::vector<uint64_t> m_playersSteamIDs;
    std::unique_ptr<SteamLobbyData> m_lobbyMetaData;
    std::vector<SteamLobbyFilter> m_searchFilters;
    LobbyType m_lobbyType = LobbyType::FriendsOnly;
    std::optional<WaitRoutine> m_timeoutRoutine;
    std::optional<eng::Coro::Id> m_banRoutine;
    std::optional<Widening> m_versusSearchExpansionRoutine;
    bool m_searchCallbackBound = false;
    bool m_pendingPrivateData = false;
    uint64_t m_pendingJoin = 0;
    /// The distance a widening step chose for the next search; the search uses Far without one.
    std::optional<Distance> m_nextSearchDistance;
    std::optional<platform::lobbywire::EnterResponse> m_lastEnterResponse;
};

/// The game's lobby manager: its records carry the map seed, which the host draws from the manager's own
/// generator. That generator starts from the machine's entropy and the engine's wall clock, so every fresh game
/// hosts with a seed of its own; given a seed, it replays.
class VeskoLobbyManager : public SteamLobbyManager {
public:
    explicit VeskoLobbyManager(
        platform::LobbyClient* store, eng::Engine* engine = nullptr, std::optional<int32_t> mapSeeds = std::nullopt);
    ~VeskoLobbyManager() override;
    std::unique_ptr<SteamLobbyData> CreateEmptyLobbyMetadata() const override;
    void CreateNewMapSeed() override;

private:
    std::unique_ptr<korvun::engine::Rand> m_mapSeeds;
};

} // namespace korvun::game
