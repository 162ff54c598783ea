/*
 * Keeps the logged-in users and their lobbies in memory and carries out their requests. Handle
 * passes one decoded message to a private method, which checks it, changes m_users and m_lobbies,
 * and sends answers and notices through m_send. Login must come first, since the handlers look the
 * user up with at(). Membership is held twice, in a lobby's members and in the user's lobby field,
 * and Create, Join and Leave change both together. Logout goes through Leave before it drops the
 * user, so members and owners can still be found in m_users, which StateOf and DistanceBetween
 * rely on.
 */
#include "platform/LobbyDirectory.h"

#include "platform/StoreIds.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace platform {

using namespace lobbywire;

namespace {
// Reads the whole text as a decimal number or gives none: "12" is 12, while "12a", " 12", an empty
// text and anything beyond int64_t fail. from_chars takes a minus but no plus, so a leading plus
// is stepped over first.
std::optional<int64_t> StrictInteger(const std::string& text)
{
    int64_t value = 0;
    const char* begin = text.data();
    if (!text.empty() && *begin == '+') ++begin;
    const auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The lobby's value stands on the left: GreaterThan with 5 wanted passes a lobby that has 7.
// Strings compare character by character, so "10" is less than "9"; the numeric filters compare as
// int64_t instead.
template <class T> bool Compare(const T& lobbyValue, const T& wanted, Comparison comparison)
{
    switch (comparison) {
    case Comparison::EqualToOrLessThan:
        return lobbyValue <= wanted;
    case Comparison::LessThan:
        return lobbyValue < wanted;
    case Comparison::Equal:
        return lobbyValue == wanted;
    case Comparison::GreaterThan:
        return lobbyValue > wanted;
    case Comparison::EqualToOrGreaterThan:
        return lobbyValue >= wanted;
    case Comparison::NotEqual:
        return lobbyValue != wanted;
    }
    return false;
}

// Search asks this of the filters before it looks at any lobby, so a value outside these six ends
// the whole query instead of falling through Compare to false.
bool KnownComparison(Comparison c)
{
    return static_cast<int8_t>(c) >= -2 && static_cast<int8_t>(c) <= 3;
}
bool KnownType(LobbyType t)
{
    return static_cast<uint8_t>(t) <= 3;
}

/// The most bytes one member takes in a lobby's state: id, name, two ranks, address and its own data.
constexpr size_t kMemberBytes = 8 + (2 + kMaxNameBytes) + 4 + 4 + (2 + kMaxNameBytes) + 2 + 2
    + kMaxMemberDataPairs * (2 + kMaxKeyBytes + 2 + kMaxMemberValueBytes);
/// The most bytes a message about one lobby adds around its state.
constexpr size_t kAroundState = 16;

/// The bytes a lobby's state takes inside a message; none when no message could carry it.
std::optional<size_t> StateBytes(const LobbyState& state)
{
    // Measures by really encoding, so the figure cannot drift from the wire format. A state too
    // long to encode comes back as none instead of throwing through the handlers.
    try {
        // The update's own kind byte and flag come off.
        return Encode(LobbyDataUpdate { true, state }).size() - 2;
    } catch (const std::length_error&) {
        return std::nullopt;
    }
}
} // namespace

// An empty clock, the default, is replaced by the steady clock here, so m_now can be called
// without a check.
LobbyDirectory::LobbyDirectory(Send send, Limits limits, Now now)
    : m_send(std::move(send))
    , m_limits(limits)
    , m_now(now ? std::move(now) : Now([] { return std::chrono::steady_clock::now(); }))
    , m_leaderboards(LobbyLeaderboards::RankBoards(), limits.rowsPerBoard)
{
}

// The first check that fails gives the reason, and a refused login stores nothing. An id already
// present is refused rather than replaced, so the earlier login keeps its entry and its lobby.
std::optional<std::string> LobbyDirectory::Login(const lobbywire::Login& login, const std::string& host, uint32_t ipv4)
{
    if (login.version != kProtocolVersion)
        return "the game speaks lobby protocol " + std::to_string(login.version) + ", this service "
            + std::to_string(kProtocolVersion);
    if (!IsValidUserId(login.user)) return "that is not a player's id";
    if (m_users.count(login.user) != 0) return "that player is already logged in";
    if (m_users.size() >= m_limits.maxUsers) return "the service is full";
    m_users[login.user] = User { login, host, ipv4, 0, {} };
    return std::nullopt;
}

void LobbyDirectory::Logout(uint64_t user, MemberChange change)
{
    auto found = m_users.find(user);
    if (found == m_users.end()) return;
    // Leave runs while the user is still stored, because it reads the lobby through found and
    // resets the field there. Erasing first would leave found dangling.
    if (found->second.lobby != 0) Leave(user, found->second.lobby, change);
    m_users.erase(user);
}

// Counts only; a handler that has an answer to give sends it itself.
void LobbyDirectory::Refuse(uint64_t)
{
    ++m_counters.refused;
}

void LobbyDirectory::Handle(uint64_t user, const Message& message)
{
    // The handlers use m_users.at(user), which would throw for an unknown user, so such a message
    // is dropped here, uncounted.
    if (m_users.count(user) == 0) return;
    std::visit(
        [&](const auto& m) {
            using T = std::decay_t<decltype(m)>;
            if constexpr (std::is_same_v<T, CreateLobby>)
                Create(user, m);
            else if constexpr (std::is_same_v<T, JoinLobby>)
                Join(user, m.lobby);
            else if constexpr (std::is_same_v<T, LeaveLobby>)
                Leave(user, m.lobby, MemberChange::Left);
            else if constexpr (std::is_same_v<T, SetLobbyData>)
                SetData(user, m);
            else if constexpr (std::is_same_v<T, SetLobbyMemberData>)
                SetMemberData(user, m);
            else if constexpr (std::is_same_v<T, RequestLobbyData>)
                RequestData(user, m.lobby);
            else if constexpr (std::is_same_v<T, RequestLobbyList>) {
                ++m_counters.searches;
                m_send(user, LobbyList { Search(user, m.query) });
            } else if constexpr (std::is_same_v<T, InviteUser>)
                Invite(user, m);
            else if constexpr (std::is_same_v<T, lobbywire::PostScore>)
                PostScore(user, m);
            else if constexpr (std::is_same_v<T, RequestScores>)
                m_send(user, m_leaderboards.Read(user, m));
            else if constexpr (std::is_same_v<T, RequestPresence>)
                m_send(user, PresenceOf(m));
            else if constexpr (std::is_same_v<T, FindPlayer>)
                m_send(user, Find(m));
            else
                Refuse(user); // the service's own messages, or a second login
        },
        message);
}

void LobbyDirectory::Create(uint64_t user, const CreateLobby& request)
{
    User& creator = m_users.at(user);
    if (!KnownType(request.type) || request.maxMembers < 1 || request.maxMembers > kMaxMembers) {
        Refuse(user);
        m_send(user, LobbyCreated { CreateResult::Fail, 0 });
        return;
    }
    if (m_lobbies.size() >= m_limits.maxLobbies) {
        Refuse(user);
        m_send(user, LobbyCreated { CreateResult::LimitExceeded, 0 });
        return;
    }
    // Comes after both checks, so a refused creation leaves the player in its present lobby. The
    // creator reference stays valid, because Leave changes the user's entry but does not remove
    // it.
    if (creator.lobby != 0) Leave(user, creator.lobby, MemberChange::Left); // one lobby at a time
    const uint64_t id = MakeStoreId(StoreIdKind::Lobby, m_nextLobby++);
    Lobby& lobby = m_lobbies[id];
    lobby.id = id;
    lobby.type = request.type;
    lobby.maxMembers = request.maxMembers;
    lobby.owner = user;
    lobby.members = { user };
    creator.lobby = id;
    ++m_counters.lobbiesCreated;
    m_send(user, LobbyCreated { CreateResult::OK, id });
    m_send(user, LobbyEntered { EnterResponse::Success, StateOf(lobby, true) });
}

void LobbyDirectory::Join(uint64_t user, uint64_t id)
{
    auto found = m_lobbies.find(id);
    // The first test that fails names the refusal. Membership is tested before room, so a member
    // of a full lobby who asks again gets Error, not Full.
    EnterResponse refusal = EnterResponse::Success;
    if (found == m_lobbies.end())
        refusal = EnterResponse::DoesntExist;
    else if (std::count(found->second.members.begin(), found->second.members.end(), user) != 0)
        refusal = EnterResponse::Error;
    else if (found->second.members.size() >= found->second.maxMembers)
        refusal = EnterResponse::Full;
    else if (found->second.type != LobbyType::Public && found->second.invited.count(user) == 0)
        refusal = EnterResponse::NotAllowed;
    if (refusal != EnterResponse::Success) {
        Refuse(user);
        LobbyState state;
        state.id = id;
        m_send(user, LobbyEntered { refusal, state });
        return;
    }
    User& joiner = m_users.at(user);
    // The joiner is not in the wanted lobby, so this can only erase a different one, and found
    // stays valid: erasing from a std::map leaves its other iterators alone. The refusals come
    // earlier, so a failed join keeps the player where it was.
    if (joiner.lobby != 0) Leave(user, joiner.lobby, MemberChange::Left);
    Lobby& lobby = found->second;
    lobby.members.push_back(user);
    joiner.lobby = id;
    const LobbyState state = StateOf(lobby, true);
    m_send(user, LobbyEntered { EnterResponse::Success, state });
    for (uint64_t member : lobby.members)
        if (member != user) m_send(member, LobbyChatUpdate { user, MemberChange::Entered, state });
}

// Shared by a leave request, a logout and a move to another lobby through Create or Join; change
// tells those who stay how the user went. The user is taken out before the state is built, so the
// notices show the lobby without it.
void LobbyDirectory::Leave(uint64_t user, uint64_t id, MemberChange change)
{
    auto found = m_lobbies.find(id);
    if (found == m_lobbies.end() || std::count(found->second.members.begin(), found->second.members.end(), user) == 0) {
        Refuse(user);
        return;
    }
    Lobby& lobby = found->second;
    // std::remove keeps the others in their order of joining, so front() is the earliest of them
    // when a new owner is needed.
    lobby.members.erase(std::remove(lobby.members.begin(), lobby.members.end(), user), lobby.members.end());
    lobby.memberData.erase(user);
    if (auto u = m_users.find(user); u != m_users.end()) u->second.lobby = 0;
    // The last one out takes the lobby with its data and invitations, and nobody is left to tell.
    // The return is needed, as lobby refers to the erased entry.
    if (lobby.members.empty()) {
        m_lobbies.erase(found);
        return;
    }
    // The longest-standing member takes the lobby over from an owner who left.
    if (lobby.owner == user) lobby.owner = lobby.members.front();
    const LobbyState state = StateOf(lobby, true);
    for (uint64_t member : lobby.members)
        m_send(member, LobbyChatUpdate { user, change, state });
}

void LobbyDirectory::SetData(uint64_t user, const SetLobbyData& request)
{
    auto found = m_lobbies.find(request.lobby);
    if (found == m_lobbies.end() || found->second.owner != user || request.key.empty()) {
        Refuse(user);
        return;
    }
    Lobby& lobby = found->second;
    // The new size can be measured only once the change is in place, so the old list is kept to go
    // back whole if the result is too large.
    auto before = lobby.data;
    auto pair = std::find_if(
        lobby.data.begin(), lobby.data.end(), [&](const auto& entry) { return entry.first == request.key; });
    if (pair != lobby.data.end()) {
        // An unchanged value ends here, so setting the same pair again sends the members no
        // notice.
        if (pair->second == request.value) return;
        pair->second = request.value;
    } else {
        if (lobby.data.size() >= kMaxDataPairs) {
            Refuse(user);
            return;
        }
        lobby.data.emplace_back(request.key, request.value);
    }
    // Measured without members, then charged for maxMembers of them at their largest, not for
    // those present now. Data accepted while one player waits thus leaves room for the others who
    // may join.
    const std::optional<size_t> bytes = StateBytes(StateOf(lobby, false));
    if (!bytes || *bytes + lobby.maxMembers * kMemberBytes + kAroundState > kMaxMessageBytes) {
        // Data that would leave no room for the members in the messages about the lobby is refused: no answer
        // about it could be sent.
        lobby.data = std::move(before);
        Refuse(user);
        return;
    }
    const LobbyState state = StateOf(lobby, true);
    for (uint64_t member : lobby.members)
        m_send(member, LobbyDataUpdate { true, state });
}

void LobbyDirectory::SetMemberData(uint64_t user, const SetLobbyMemberData& request)
{
    auto found = m_lobbies.find(request.lobby);
    // These limits and the pair cap further down are the ones kMemberBytes counts on. Raising one
    // here alone would outgrow the room SetData sets aside for each member.
    if (found == m_lobbies.end() || request.key.empty() || request.key.size() > kMaxKeyBytes
        || request.value.size() > kMaxMemberValueBytes
        || std::count(found->second.members.begin(), found->second.members.end(), user) == 0) {
        Refuse(user);
        return;
    }
    Lobby& lobby = found->second;
    // Creates the member's list on first use; Leave erases it, so a returning member starts with
    // none.
    auto& data = lobby.memberData[user];
    auto pair = std::find_if(data.begin(), data.end(), [&](const auto& entry) { return entry.first == request.key; });
    if (pair != data.end()) {
        if (pair->second == request.value) return;
        pair->second = request.value;
    } else {
        if (data.size() >= kMaxMemberDataPairs) {
            Refuse(user);
            return;
        }
        data.emplace_back(request.key, request.value);
    }
    const LobbyState state = StateOf(lobby, true);
    for (uint64_t member : lobby.members)
        m_send(member, LobbyDataUpdate { true, state });
}

// A member gets the full state, and someone who may join gets it without the member rows. An
// unknown lobby and a closed one both answer false with the id alone, so the asker cannot tell
// them apart.
void LobbyDirectory::RequestData(uint64_t user, uint64_t id)
{
    auto found = m_lobbies.find(id);
    if (found == m_lobbies.end()) {
        LobbyState state;
        state.id = id;
        m_send(user, LobbyDataUpdate { false, state });
        return;
    }
    const Lobby& lobby = found->second;
    const bool member = std::count(lobby.members.begin(), lobby.members.end(), user) != 0;
    // Those outside a lobby they may not join learn nothing of it.
    if (!member && lobby.type != LobbyType::Public && lobby.invited.count(user) == 0) {
        Refuse(user);
        LobbyState state;
        state.id = id;
        m_send(user, LobbyDataUpdate { false, state });
        return;
    }
    m_send(user, LobbyDataUpdate { true, StateOf(lobby, member) });
}

// A refusal is only counted and its reason dropped; the player is sent nothing either way. The
// request type needs its namespace because the method's own name hides it here.
void LobbyDirectory::PostScore(uint64_t user, const lobbywire::PostScore& request)
{
    // The row carries the name the player logged in with, not one a post could claim.
    if (m_leaderboards.Post(user, m_users.at(user).login.name, request)) {
        Refuse(user);
        return;
    }
    ++m_counters.scoresPosted;
}

// Changes nothing but the inviter's list of send times, from which it drops the old ones. Invite
// records the invitation itself, and only when this gives no reason.
std::optional<std::string> LobbyDirectory::WhyInvitationRefused(uint64_t user, const InviteUser& request)
{
    auto found = m_lobbies.find(request.lobby);
    if (found == m_lobbies.end()) return "there is no such lobby";
    const Lobby& lobby = found->second;
    if (std::count(lobby.members.begin(), lobby.members.end(), user) == 0)
        return "only the lobby's members invite to it";
    if (request.user == user) return "a player does not invite itself";
    if (!IsValidUserId(request.user)) return "that is not a player's id";
    if (m_users.count(request.user) == 0) return "that player is not online";
    if (std::count(lobby.members.begin(), lobby.members.end(), request.user) != 0)
        return "that player is in the lobby already";
    // Someone invited before takes no new place in the set. With a limit of 16, a seventeenth
    // player is refused while a repeat to one of the 16 passes this test.
    if (lobby.invited.count(request.user) == 0 && lobby.invited.size() >= m_limits.invitationsPerLobby)
        return "the lobby has invited " + std::to_string(m_limits.invitationsPerLobby) + " players, as many as it may";
    auto& sent = m_users.at(user).invitationsSent;
    const auto now = m_now();
    // Times are appended in order, so the oldest is in front and the loop can stop at the first
    // one younger than a minute. With a limit of 10, ten sent at second 0 still block another at
    // second 59 and are gone at second 60.
    while (!sent.empty() && now - sent.front() >= std::chrono::minutes(1))
        sent.pop_front();
    if (sent.size() >= m_limits.invitationsPerMinute)
        return "at most " + std::to_string(m_limits.invitationsPerMinute) + " invitations go in a minute";
    return std::nullopt;
}

void LobbyDirectory::Invite(uint64_t user, const InviteUser& request)
{
    if (const std::optional<std::string> why = WhyInvitationRefused(user, request)) {
        Refuse(user);
        m_send(user, InviteResult { request.lobby, request.user, false, *why });
        return;
    }
    // Reached only by invitations that go out, so refused ones use up none of the minute's
    // allowance, while a repeat to the same player does.
    m_users.at(user).invitationsSent.push_back(m_now());
    // The entry lasts as long as the lobby and is not used up by a join, so an invited player who
    // left may come back to a lobby that is not public.
    m_lobbies.at(request.lobby).invited.insert(request.user);
    ++m_counters.invitationsSent;
    m_send(request.user, LobbyInvite { request.lobby, user, m_users.at(user).login.name });
    m_send(user, InviteResult { request.lobby, request.user, true, {} });
}

Presence LobbyDirectory::PresenceOf(const RequestPresence& request) const
{
    Presence presence;
    for (uint64_t id : request.users) {
        // Each id asked for gets a row, in the order asked; a player who is not logged in keeps
        // both flags false and an empty name.
        PresenceRow row { id, false, false, {} };
        if (auto found = m_users.find(id); found != m_users.end()) {
            row.online = true;
            row.inLobby = found->second.lobby != 0;
            row.name = found->second.login.name;
        }
        presence.rows.push_back(std::move(row));
    }
    return presence;
}

// An exact match, found by walking the users. The map is ordered by id, so of two players with the
// same name the lower id is found. The id 0 means nobody, which is also the answer to an empty
// name.
PlayerFound LobbyDirectory::Find(const FindPlayer& request) const
{
    for (const auto& [id, user] : m_users)
        if (!request.name.empty() && user.login.name == request.name) return PlayerFound { request.name, id };
    return PlayerFound { request.name, 0 };
}

// memberCount is filled in either way, so a search result shows how full a lobby is without
// carrying the member rows.
LobbyState LobbyDirectory::StateOf(const Lobby& lobby, bool withMembers) const
{
    LobbyState state;
    state.id = lobby.id;
    state.type = lobby.type;
    state.maxMembers = lobby.maxMembers;
    state.owner = lobby.owner;
    state.memberCount = static_cast<uint8_t>(lobby.members.size());
    if (withMembers)
        for (uint64_t id : lobby.members) {
            const User& user = m_users.at(id);
            const auto data = lobby.memberData.find(id);
            state.members.push_back(Member { id, user.login.name, user.login.versusRank, user.login.coopRank, user.host,
                user.login.peerPort, data != lobby.memberData.end() ? data->second : decltype(data->second) {} });
        }
    state.data = lobby.data;
    return state;
}

// The result points into the lobby's own list and holds only until that data changes. Null means
// the key was not set, and the caller decides what that counts as.
const std::string* LobbyDirectory::DataOf(const Lobby& lobby, const std::string& key) const
{
    for (const auto& [k, v] : lobby.data)
        if (k == key) return &v;
    return nullptr;
}

// Equal addresses are Close, the same upper 24 bits Default, the same upper 16 bits Far, and the
// rest Worldwide; two that differ only in their lowest eight bits are Default. Both users must be
// logged in, or at() throws.
Distance LobbyDirectory::DistanceBetween(uint64_t a, uint64_t b) const
{
    // Without geography, the network prefix the two games share stands for how far apart they are.
    const uint32_t x = m_users.at(a).ipv4;
    const uint32_t y = m_users.at(b).ipv4;
    if (x == y) return Distance::Close;
    if ((x >> 8) == (y >> 8)) return Distance::Default;
    if ((x >> 16) == (y >> 16)) return Distance::Far;
    return Distance::Worldwide;
}

std::vector<LobbyState> LobbyDirectory::Search(uint64_t searcher, const LobbyQuery& query)
{
    // A distance or comparison outside the known values gives an empty list, not an unfiltered
    // one.
    if (static_cast<uint8_t>(query.distance) > 3) return {};
    for (const auto& f : query.strings)
        if (!KnownComparison(f.comparison)) return {};
    for (const auto& f : query.numbers)
        if (!KnownComparison(f.comparison)) return {};
    struct Found {
        const Lobby* lobby;
        int64_t closeness;
    };
    std::vector<Found> found;
    for (const auto& [id, lobby] : m_lobbies) {
        if (lobby.type != LobbyType::Public) continue;
        // Join keeps members within maxMembers, so this unsigned subtraction cannot wrap. A lobby
        // for two with one player inside has one slot: it passes a query for one and fails a query
        // for two.
        if (lobby.maxMembers - lobby.members.size() < query.slotsAvailable) continue;
        // A searcher who is not logged in has no address to compare, so the distance filter is
        // left out for it.
        if (m_users.count(searcher) && DistanceBetween(searcher, lobby.owner) > query.distance) continue;
        bool passes = true;
        for (const StringFilter& f : query.strings) {
            // A missing key counts as an empty string, so NotEqual "x" passes a lobby that never
            // set the key.
            const std::string* value = DataOf(lobby, f.key);
            passes = passes && Compare(value ? *value : std::string(), f.value, f.comparison);
        }
        for (const NumericFilter& f : query.numbers) {
            const std::string* value = DataOf(lobby, f.key);
            // Unlike a string, a number that is missing or unreadable fails the filter whatever
            // the comparison, NotEqual included.
            const std::optional<int64_t> number = value ? StrictInteger(*value) : std::nullopt;
            passes = passes && number && Compare<int64_t>(*number, f.value, f.comparison);
        }
        if (!passes) continue;
        // Without a near filter the lobbies tie at 0. With 10 wanted, a lobby at 7 gets 3 and one
        // at 12 gets 2, so the second is listed first; a lobby without a readable number gets the
        // largest value and goes last.
        int64_t closeness = 0;
        if (!query.near.empty()) {
            const std::string* value = DataOf(lobby, query.near.front().key);
            const std::optional<int64_t> number = value ? StrictInteger(*value) : std::nullopt;
            closeness = number ? std::llabs(*number - query.near.front().value) : std::numeric_limits<int64_t>::max();
        }
        found.push_back({ &lobby, closeness });
    }
    // A stable sort keeps ties in the order of m_lobbies, so the same query over the same lobbies
    // gives the same list.
    std::stable_sort(
        found.begin(), found.end(), [](const Found& a, const Found& b) { return a.closeness < b.closeness; });
    std::vector<LobbyState> states;
    // The list goes in one message: the nearest lobbies that fit it, the kind byte and the count first.
    size_t bytes = 3;
    for (const Found& f : found) {
        if (states.size() == kMaxListedLobbies) break;
        LobbyState state = StateOf(*f.lobby, false);
        const std::optional<size_t> size = StateBytes(state);
        // Stops at the first lobby that does not fit instead of trying a smaller one further on,
        // so the list is an unbroken run from the nearest.
        if (!size || bytes + *size > kMaxMessageBytes) break;
        bytes += *size;
        states.push_back(std::move(state));
    }
    return states;
}

} // namespace platform
