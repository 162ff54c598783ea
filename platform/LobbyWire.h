#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

/// The messages between a game and the lobby service, one per ENet packet, in both directions. Every message is
/// a kind byte and fields; the reader refuses anything past its caps with a reason, so a service reading
/// a stranger's bytes never holds more than the caps allow.
namespace lobbywire {

constexpr uint32_t kProtocolVersion = 4;
constexpr size_t kMaxMessageBytes = 8192;
constexpr size_t kMaxNameBytes = 64;
constexpr size_t kMaxKeyBytes = 64;
constexpr size_t kMaxValueBytes = 256;
constexpr size_t kMaxDataPairs = 32;
/// A member's own data (its statistics): few short numbers, so two members' fit any message.
constexpr size_t kMaxMemberDataPairs = 8;
constexpr size_t kMaxMemberValueBytes = 32;
constexpr size_t kMaxFilters = 16;
constexpr size_t kMaxMembers = 2;
constexpr size_t kMaxListedLobbies = 50;
/// The rows of one answer from a board: a page of the game's leaderboards.
constexpr size_t kMaxScoreRows = 50;
/// The highest score a board takes: no rank or win count comes near it.
constexpr int32_t kMaxBoardScore = 1'000'000;
/// The players one presence request asks about: a page of the friends' list.
constexpr size_t kMaxPresenceUsers = 64;

/// The store's lobby kinds and answers, with the store's own numbers.
enum class LobbyType : uint8_t { Private = 0, FriendsOnly = 1, Public = 2, Invisible = 3 };
enum class Comparison : int8_t {
    EqualToOrLessThan = -2,
    LessThan = -1,
    Equal = 0,
    GreaterThan = 1,
    EqualToOrGreaterThan = 2,
    NotEqual = 3
};
enum class Distance : uint8_t { Close = 0, Default = 1, Far = 2, Worldwide = 3 };
enum class EnterResponse : uint8_t { Success = 1, DoesntExist = 2, NotAllowed = 3, Full = 4, Error = 5, Limited = 7 };
enum class MemberChange : uint8_t { Entered = 1, Left = 2, Disconnected = 4 };
enum class CreateResult : uint8_t { OK = 1, Fail = 2, LimitExceeded = 25 };

struct Member {
    uint64_t id = 0;
    std::string name;
    int32_t versusRank = 0;
    int32_t coopRank = 0;
    std::string host; ///< Where its game takes packets; given to the lobby's members only.
    uint16_t port = 0;
    std::vector<std::pair<std::string, std::string>> data; ///< What the member set of itself in this lobby.
    bool operator==(const Member&) const = default;
};

/// What a client learns of a lobby.
struct LobbyState {
    uint64_t id = 0;
    LobbyType type = LobbyType::FriendsOnly;
    uint8_t maxMembers = 2;
    uint64_t owner = 0;
    uint8_t memberCount = 0;
    std::vector<Member> members; ///< Empty in search results.
    std::vector<std::pair<std::string, std::string>> data;
    bool operator==(const LobbyState&) const = default;
};

struct StringFilter {
    std::string key;
    std::string value;
    Comparison comparison = Comparison::Equal;
    bool operator==(const StringFilter&) const = default;
};
struct NumericFilter {
    std::string key;
    int32_t value = 0;
    Comparison comparison = Comparison::Equal;
    bool operator==(const NumericFilter&) const = default;
};
struct NearFilter {
    std::string key;
    int32_t value = 0;
    bool operator==(const NearFilter&) const = default;
};
struct LobbyQuery {
    uint8_t slotsAvailable = 0;
    Distance distance = Distance::Default;
    std::vector<StringFilter> strings;
    std::vector<NumericFilter> numbers;
    std::vector<NearFilter> near;
    bool operator==(const LobbyQuery&) const = default;
};

// From a game.
struct Login {
    uint32_t version = kProtocolVersion;
    uint64_t user = 0;
    std::string name;
    int32_t versusRank = 0;
    int32_t coopRank = 0;
    uint16_t peerPort = 0;
    bool operator==(const Login&) const = default;
};
struct CreateLobby {
    LobbyType type = LobbyType::FriendsOnly;
    uint8_t maxMembers = 2;
    bool operator==(const CreateLobby&) const = default;
};
struct JoinLobby {
    uint64_t lobby = 0;
    bool operator==(const JoinLobby&) const = default;
};
struct LeaveLobby {
    uint64_t lobby = 0;
    bool operator==(const LeaveLobby&) const = default;
};
struct SetLobbyData {
    uint64_t lobby = 0;
    std::string key;
    std::string value;
    bool operator==(const SetLobbyData&) const = default;
};
/// A member's data of itself in a lobby it is in; no one else's.
struct SetLobbyMemberData {
    uint64_t lobby = 0;
    std::string key;
    std::string value;
    bool operator==(const SetLobbyMemberData&) const = default;
};
struct RequestLobbyData {
    uint64_t lobby = 0;
    bool operator==(const RequestLobbyData&) const = default;
};
struct RequestLobbyList {
    LobbyQuery query;
    bool operator==(const RequestLobbyList&) const = default;
};
struct InviteUser {
    uint64_t lobby = 0;
    uint64_t user = 0;
    bool operator==(const InviteUser&) const = default;
};

/// The player's score on one of the service's boards, in place of the one posted before: a rank falls as well as
/// rises.
struct PostScore {
    std::string board;
    int32_t score = 0;
    bool operator==(const PostScore&) const = default;
};
/// Up to `count` rows of a board from its rank `start` (1 is the best).
struct RequestScores {
    std::string board;
    int32_t start = 1;
    uint8_t count = 10;
    bool operator==(const RequestScores&) const = default;
};

// From the service.
struct LoginResult {
    bool ok = false;
    std::string reason;
    bool operator==(const LoginResult&) const = default;
};
struct LobbyCreated {
    CreateResult result = CreateResult::Fail;
    uint64_t lobby = 0;
    bool operator==(const LobbyCreated&) const = default;
};
struct LobbyEntered {
    EnterResponse response = EnterResponse::Error;
    LobbyState lobby;
    bool operator==(const LobbyEntered&) const = default;
};
struct LobbyChatUpdate {
    uint64_t changed = 0;
    MemberChange change = MemberChange::Entered;
    LobbyState lobby;
    bool operator==(const LobbyChatUpdate&) const = default;
};
struct LobbyDataUpdate {
    bool success = false;
    LobbyState lobby;
    bool operator==(const LobbyDataUpdate&) const = default;
};
struct LobbyList {
    std::vector<LobbyState> lobbies;
    bool operator==(const LobbyList&) const = default;
};
/// An invitation to a lobby, with the name the inviter logged in with (not one it could claim).
struct LobbyInvite {
    uint64_t lobby = 0;
    uint64_t from = 0;
    std::string fromName;
    bool operator==(const LobbyInvite&) const = default;
};
/// A request the service dropped because its sender sent more than its rate allows: the kind of the request (its
/// Message index) and how long to wait before sending again. Data set and not confirmed is to be set again.
struct Throttled {
    uint8_t refusedKind = 0;
    uint32_t retryAfterMs = 0;
    bool operator==(const Throttled&) const = default;
};

struct ScoreRow {
    uint64_t user = 0;
    std::string name;
    int32_t rank = 0;
    int32_t score = 0;
    bool operator==(const ScoreRow&) const = default;
};
/// The answer to a RequestScores: the rows asked for and how many players the board holds; `known` is false for
/// a board the service does not keep.
struct Scores {
    std::string board;
    bool known = false;
    int32_t total = 0;
    std::vector<ScoreRow> rows;
    int32_t ownRank = 0; ///< The asker's place on the board; 0 when it holds no row of the asker's.
    bool operator==(const Scores&) const = default;
};

/// Whether the players asked about are logged in, and whether each is in a lobby.
struct RequestPresence {
    std::vector<uint64_t> users;
    bool operator==(const RequestPresence&) const = default;
};
/// A logged-in player of that exact name, found to be added to the friends.
struct FindPlayer {
    std::string name;
    bool operator==(const FindPlayer&) const = default;
};
struct PresenceRow {
    uint64_t user = 0;
    bool online = false;
    bool inLobby = false;
    std::string name; ///< The name it logged in with; empty when it is not online.
    bool operator==(const PresenceRow&) const = default;
};
struct Presence {
    std::vector<PresenceRow> rows;
    bool operator==(const Presence&) const = default;
};
/// The answer to a FindPlayer: the player's id, 0 when no one of that name is online.
struct PlayerFound {
    std::string name;
    uint64_t user = 0;
    bool operator==(const PlayerFound&) const = default;
};
/// The answer to an InviteUser: sent, or refused with the reason.
struct InviteResult {
    uint64_t lobby = 0;
    uint64_t user = 0;
    bool sent = false;
    std::string reason;
    bool operator==(const InviteResult&) const = default;
};

using Message = std::variant<Login, CreateLobby, JoinLobby, LeaveLobby, SetLobbyData, RequestLobbyData,
    RequestLobbyList, InviteUser, LoginResult, LobbyCreated, LobbyEntered, LobbyChatUpdate, LobbyDataUpdate, LobbyList,
    LobbyInvite, SetLobbyMemberData, Throttled, PostScore, RequestScores, Scores, RequestPresence, FindPlayer, Presence,
    PlayerFound, InviteResult>;

std::vector<uint8_t> Encode(const Message& message);
/// The message in the bytes, or none with the reason: unknown kind, a field past the end or a cap, or bytes left over.
std::optional<Message> Decode(std::span<const uint8_t> bytes, std::string* why = nullptr);

} // namespace lobbywire
} // namespace platform
