#pragma once

#include "platform/LobbyLeaderboards.h"
#include "platform/LobbyWire.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace platform {

/// The lobby service's rules, without the network: who is logged in, the lobbies of at most two members with
/// their host-set data, joins, leaves, invitations and searches, and the players' rank boards. Nothing a game says is
/// taken on trust: a lobby's data changes only by its owner, a member's data and place only by that member, a
/// friends-only lobby takes only those invited. Every answer and notice goes out through the send function given.
class LobbyDirectory {
public:
    using Send = std::function<void(uint64_t user, const lobbywire::Message& message)>;
    struct Limits {
        size_t maxUsers = 1024;
        size_t maxLobbies = 4096;
        size_t rowsPerBoard = LobbyLeaderboards::kDefaultRowsPerBoard;
        /// Invitations one player sends in a minute, and those one lobby holds: enough for a player looking for
        /// a friend who is in, too few to pester the service's players with.
        size_t invitationsPerMinute = 10;
        size_t invitationsPerLobby = 16;
    };
    using Now = std::function<std::chrono::steady_clock::time_point()>;
    /// Requests a game may not make (someone else's lobby, a full one, over a cap): counted, each answered.
    struct Counters {
        int64_t refused = 0;
        int64_t searches = 0;
        int64_t lobbiesCreated = 0;
        int64_t scoresPosted = 0;
        int64_t invitationsSent = 0;
    };

    /// The clock bounds the invitations' rate; the steady clock unless a test gives its own.
    LobbyDirectory(Send send, Limits limits, Now now = nullptr);

    /// Logs a user in from an address; the reason when refused (a bad id, already logged in, full).
    std::optional<std::string> Login(const lobbywire::Login& login, const std::string& host, uint32_t ipv4);
    /// The user's game went away: it leaves its lobby as disconnected (or as having left).
    void Logout(uint64_t user, lobbywire::MemberChange change = lobbywire::MemberChange::Disconnected);
    bool IsLoggedIn(uint64_t user) const { return m_users.count(user) != 0; }

    /// Carries out one request of a logged-in user.
    void Handle(uint64_t user, const lobbywire::Message& message);

    /// The public lobbies that pass the query, nearest first by the near-value filters, at most the list cap.
    std::vector<lobbywire::LobbyState> Search(uint64_t searcher, const lobbywire::LobbyQuery& query);

    size_t lobbyCount() const { return m_lobbies.size(); }
    size_t userCount() const { return m_users.size(); }
    const Counters& counters() const { return m_counters; }
    const LobbyLeaderboards& leaderboards() const { return m_leaderboards; }

private:
    struct User {
        lobbywire::Login login;
        std::string host;
        uint32_t ipv4 = 0;
        uint64_t lobby = 0;
        std::deque<std::chrono::steady_clock::time_point> invitationsSent; ///< Within the last minute.
    };
    struct Lobby {
        uint64_t id = 0;
        lobbywire::LobbyType type = lobbywire::LobbyType::FriendsOnly;
        uint8_t maxMembers = 2;
        uint64_t owner = 0;
        std::vector<uint64_t> members;
        std::vector<std::pair<std::string, std::string>> data;
        std::set<uint64_t> invited;
        /// Each member's data of itself, gone when the member leaves.
        std::map<uint64_t, std::vector<std::pair<std::string, std::string>>> memberData;
    };

    void Create(uint64_t user, const lobbywire::CreateLobby& request);
    void Join(uint64_t user, uint64_t lobby);
    void Leave(uint64_t user, uint64_t lobby, lobbywire::MemberChange change);
    void SetData(uint64_t user, const lobbywire::SetLobbyData& request);
    void SetMemberData(uint64_t user, const lobbywire::SetLobbyMemberData& request);
    void RequestData(uint64_t user, uint64_t lobby);
    void Invite(uint64_t user, const lobbywire::InviteUser& request);
    /// Why the invitation may not go; none when it may.
    std::optional<std::string> WhyInvitationRefused(uint64_t user, const lobbywire::InviteUser& request);
    lobbywire::Presence PresenceOf(const lobbywire::RequestPresence& request) const;
    lobbywire::PlayerFound Find(const lobbywire::FindPlayer& request) const;
    void PostScore(uint64_t user, const lobbywire::PostScore& request);
    lobbywire::LobbyState StateOf(const Lobby& lobby, bool withMembers) const;
    void Refuse(uint64_t user);
    lobbywire::Distance DistanceBetween(uint64_t a, uint64_t b) const;
    const std::string* DataOf(const Lobby& lobby, const std::string& key) const;

    Send m_send;
    Limits m_limits;
    Now m_now;
    std::map<uint64_t, User> m_users;
    std::map<uint64_t, Lobby> m_lobbies;
    uint64_t m_nextLobby = 1;
    Counters m_counters;
    LobbyLeaderboards m_leaderboards;
};

} // namespace platform
