#pragma once

#include "platform/EnetHost.h"
#include "platform/LobbyWire.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class PeerNetworking;

/// The desktop store's matchmaking as a game sees it, spoken to the lobby service: create, join and leave
/// lobbies, set and read their data, search with filters, invite. Answers arrive as callbacks at RunCallbacks,
/// on the caller's thread. It keeps the state of the lobbies it was told about, and tells the peer-to-peer
/// networking where the members of its own lobby take packets.
class LobbyClient {
public:
    struct Identity {
        uint64_t user = 0;
        std::string name;
        int32_t versusRank = 0;
        int32_t coopRank = 0;
    };

    /// How soon a lost service is asked again.
    static constexpr std::chrono::milliseconds kReconnectEvery { 1000 };

    /// Connects to the service from a socket on `bindHost` and logs in; initialized() once the service said yes.
    /// A service that goes away is asked again every second until it answers, and logged in to again.
    static std::unique_ptr<LobbyClient> Connect(const NetAddress& service, Identity identity, PeerNetworking* peers,
        std::string* why = nullptr, const std::string& bindHost = "127.0.0.1");
    ~LobbyClient();

    bool initialized() const { return m_loggedIn; }
    /// Why the service refused the login or the connection ended; empty while none did.
    const std::string& failure() const { return m_failure; }
    uint64_t GetSteamID() const { return m_identity.user; }
    const Identity& identity() const { return m_identity; }

    void CreateLobby(lobbywire::LobbyType type, int32_t maxMembers);
    void JoinLobby(uint64_t lobby);
    void LeaveLobby(uint64_t lobby);
    /// False (nothing sent) for a lobby this user does not own as far as the client knows. A value the lobby
    /// already holds (or was last given) is not sent again.
    bool SetLobbyData(uint64_t lobby, const std::string& key, const std::string& value);
    /// The text of a key of a lobby the client knows; empty otherwise.
    std::string GetLobbyData(uint64_t lobby, const std::string& key) const;
    bool RequestLobbyData(uint64_t lobby);
    /// The user's own data in its lobby, which every member reads; false (nothing sent) outside that lobby or
    /// past the caps. A value already set is not sent again.
    bool SetLobbyMemberData(uint64_t lobby, const std::string& key, const std::string& value);
    /// A member's own data of a lobby the client knows; empty otherwise.
    std::string GetLobbyMemberData(uint64_t lobby, uint64_t user, const std::string& key) const;
    int32_t GetNumLobbyMembers(uint64_t lobby) const;
    uint64_t GetLobbyMemberByIndex(uint64_t lobby, int32_t index) const;
    uint64_t GetLobbyOwner(uint64_t lobby) const;
    /// Sends an invitation; the service's answer comes at onInviteResult. False (nothing sent) without a service.
    bool InviteUserToLobby(uint64_t lobby, uint64_t user);
    /// Asks whether these players are online (at most a page of them); the answer comes at onPresence.
    bool RequestPresence(std::vector<uint64_t> users);
    /// Asks for the online player of that exact name; the answer comes at onPlayerFound.
    bool FindPlayer(const std::string& name);
    /// The user accepted an invitation: the store turns it into a join request.
    void AcceptInvite(uint64_t lobby);

    void AddRequestLobbyListFilterSlotsAvailable(int32_t slots);
    void AddRequestLobbyListStringFilter(
        const std::string& key, const std::string& value, lobbywire::Comparison comparison);
    void AddRequestLobbyListNumericalFilter(const std::string& key, int32_t value, lobbywire::Comparison comparison);
    void AddRequestLobbyListNearValueFilter(const std::string& key, int32_t value);
    void AddRequestLobbyListDistanceFilter(lobbywire::Distance distance);
    /// Sends the search with the filters added since the last one.
    void RequestLobbyList();
    uint64_t GetLobbyByIndex(int32_t index) const;

    /// The player's score on one of the service's boards, in place of the earlier one. Posted while the service
    /// is away, it goes once the login is taken again; the last post of a board is what goes. False (nothing
    /// sent) for a board's name past the cap.
    bool PostScore(const std::string& board, int32_t score);
    /// Asks for up to `count` rows of a board from its rank `start`; the answer comes at onScores.
    bool RequestScores(const std::string& board, int32_t start, int32_t count);

    /// The persona name of a user the client heard of; empty otherwise.
    std::string GetFriendPersonaName(uint64_t user) const;
    /// A user statistic of a member the client heard of: what the member published of itself under that name
    /// (a whole number, or none), else its rank given at login ("versus_rank", "coop_rank").
    std::optional<int32_t> GetUserStat(uint64_t user, const std::string& name) const;

    std::function<void(lobbywire::CreateResult result, uint64_t lobby)> onLobbyCreated;
    std::function<void(uint64_t lobby, lobbywire::EnterResponse response)> onLobbyEntered;
    std::function<void(uint64_t lobby, uint64_t changed, lobbywire::MemberChange change)> onLobbyChatUpdate;
    std::function<void(uint64_t lobby, bool success)> onLobbyDataUpdate;
    std::function<void(uint32_t count)> onLobbyList;
    std::function<void(uint64_t lobby, uint64_t from)> onLobbyInvite;
    std::function<void(uint64_t lobby)> onJoinRequested;
    std::function<void(const lobbywire::InviteResult& result)> onInviteResult;
    std::function<void(const std::vector<lobbywire::PresenceRow>& rows)> onPresence;
    std::function<void(const std::string& name, uint64_t user)> onPlayerFound;
    /// A board's rows as the service answered them; `refused` says why an answer that breaks its own rules (rows
    /// out of order, ranks or scores out of bounds, more rows than the board holds) was not taken, and `scores`
    /// then holds only the board's name.
    std::function<void(const lobbywire::Scores& scores, const std::string& refused)> onScores;
    /// The service went away or refused the login; raised once for each time it went.
    std::function<void(const std::string& why)> onServiceLost;
    /// The service that went away is back and took the login again. What it knew of lobbies it has forgotten; what
    /// the client knew of them it keeps.
    std::function<void()> onServiceBack;
    /// The service dropped a request for going over this client's rate: its kind (the message's index) and the
    /// wait. Lobby data and member data it had not confirmed are set again after the wait by the client itself.
    std::function<void(uint8_t refusedKind, std::chrono::milliseconds wait)> onThrottled;
    int32_t timesThrottled() const { return m_timesThrottled; }
    /// Times the service was lost and came back, as the summaries count them.
    int32_t timesLost() const { return m_timesLost; }
    int32_t timesBack() const { return m_timesBack; }

    /// Services the connection: delivers what the service answered since the last call.
    void RunCallbacks(uint32_t waitMs = 0);

private:
    LobbyClient(
        std::unique_ptr<EnetHost> host, NetAddress address, EnetPeer service, Identity identity, PeerNetworking* peers);
    void Lost(const std::string& why);
    void AskAgain();
    void Send(const lobbywire::Message& message);
    void OnMessage(const lobbywire::Message& message);
    void Remember(const lobbywire::LobbyState& state);
    void ShareEndpoints(const lobbywire::LobbyState& state);

    std::unique_ptr<EnetHost> m_host;
    NetAddress m_address;
    EnetPeer m_service;
    bool m_everLoggedIn = false;
    bool m_refused = false; ///< The service refused the login: asking again would be refused again.
    bool m_lostNow = false; ///< Lost and not back yet.
    std::chrono::steady_clock::time_point m_lastAsked {};
    int32_t m_timesLost = 0;
    int32_t m_timesBack = 0;
    int32_t m_timesThrottled = 0;
    /// When the data the service may have dropped is set again; none while nothing waits.
    std::optional<std::chrono::steady_clock::time_point> m_setAgainAt;
    void SetAgain();
    Identity m_identity;
    PeerNetworking* m_peers;
    bool m_loggedIn = false;
    std::string m_failure;
    std::map<uint64_t, lobbywire::LobbyState> m_lobbies;
    std::map<uint64_t, lobbywire::Member> m_people;
    lobbywire::LobbyQuery m_query;
    std::vector<uint64_t> m_found;
    uint64_t m_ownLobby = 0;
    std::vector<uint64_t> m_sharedWith;
    std::map<std::pair<uint64_t, std::string>, std::string> m_unconfirmed; ///< (lobby, key) to the value set.
    /// The user's own member data as set in the lobby it is in, and that lobby.
    /// Scores posted while the service was away, by board.
    std::map<std::string, int32_t> m_scoresToPost;
    /// The last post of each board, when it went and how often it went again: a post the service dropped for
    /// coming too fast goes again after the wait, a few times at most.
    struct SentPost {
        int32_t score = 0;
        std::chrono::steady_clock::time_point sentAt {};
        int32_t sentAgain = 0;
    };
    std::map<std::string, SentPost> m_sentPosts;
    std::map<std::string, int32_t> m_postsToSendAgain;
    static constexpr int32_t kPostSentAgainAtMost = 5;
    uint64_t m_memberDataLobby = 0;
    std::vector<std::pair<std::string, std::string>> m_memberData;
};

} // namespace platform
