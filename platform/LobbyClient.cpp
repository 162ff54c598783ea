/*
 * Keeps one connection to a lobby service, turns a game's calls into messages and keeps a local
 * copy of the lobbies and people it hears of. Connect only starts the connection. RunCallbacks
 * must be called regularly after that, since it polls the host, sends the login, hands answers to
 * OnMessage, reconnects after a loss and repeats throttled requests. Setters change the local copy
 * before the service answers, and Remember merges each received state with the values still
 * unconfirmed. The getters read only that copy, so they never wait for the network. For the user's
 * own lobby, the members' addresses are also passed to the peer networking.
 */
#include "platform/LobbyClient.h"

#include "platform/PeerNetworking.h"

#include <algorithm>
#include <charconv>

namespace platform {

using namespace lobbywire;

std::unique_ptr<LobbyClient> LobbyClient::Connect(
    const NetAddress& service, Identity identity, PeerNetworking* peers, std::string* why, const std::string& bindHost)
{
    // The socket listens where the game was told to take its network: not on every interface.
    std::unique_ptr<EnetHost> host = EnetHost::Create(NetAddress { bindHost, 0 }, 1, 1, why);
    // A null result means that no socket could be opened or no connection started. A non-null
    // result does not mean logged in: the login goes out later, when RunCallbacks sees the
    // Connected event.
    if (!host) return nullptr;
    EnetPeer peer = host->Connect(service);
    if (peer == nullptr) {
        if (why) *why = "cannot reach the lobby service at " + service.ToString();
        return nullptr;
    }
    EnetHost::SetTimeout(peer, 2000, 5000);
    // The constructor is private, so std::make_unique cannot reach it and the object is created
    // with new here.
    return std::unique_ptr<LobbyClient>(new LobbyClient(std::move(host), service, peer, std::move(identity), peers));
}

LobbyClient::LobbyClient(
    std::unique_ptr<EnetHost> host, NetAddress address, EnetPeer service, Identity identity, PeerNetworking* peers)
    : m_host(std::move(host))
    , m_address(std::move(address))
    , m_service(service)
    , m_identity(std::move(identity))
    , m_peers(peers)
{
}

void LobbyClient::Lost(const std::string& why)
{
    // Cleared first, because a null m_service is what makes Send do nothing and what lets AskAgain
    // open a new connection.
    m_service = nullptr;
    // A refused login was told as it came; the service then ends the connection.
    if (m_refused) return;
    m_loggedIn = false;
    // Restarts the reconnect wait, so the next attempt comes kReconnectEvery after this loss and
    // not after the previous attempt.
    m_lastAsked = std::chrono::steady_clock::now();
    // Asked again and not answered yet: still the same loss.
    if (m_lostNow) return;
    // Set until a login succeeds again. Every failed attempt to reconnect ends here too, and this
    // flag keeps it from counting as another loss: five failed attempts in a row still give one
    // onServiceLost and one step of m_timesLost.
    m_lostNow = true;
    if (m_failure.empty()) m_failure = why;
    ++m_timesLost;
    if (onServiceLost) onServiceLost(m_failure);
}

void LobbyClient::AskAgain()
{
    // Reconnects only after a real loss: not while a connection or an attempt is open, not after a
    // refusal, and not when the first login never succeeded. In that last case the caller has to
    // start over with Connect.
    if (m_service != nullptr || m_refused || !m_everLoggedIn) return;
    const auto now = std::chrono::steady_clock::now();
    if (now - m_lastAsked < kReconnectEvery) return;
    // Noted before the attempt, so an attempt that fails at once with a null peer also waits the
    // full interval before the next one.
    m_lastAsked = now;
    m_service = m_host->Connect(m_address);
    // A service that is not there is given up on within two seconds, and asked again.
    if (m_service != nullptr) EnetHost::SetTimeout(m_service, 1000, 2000);
}

LobbyClient::~LobbyClient()
{
    if (m_service != nullptr) {
        // The host is destroyed with this object, so the disconnect is flushed now; otherwise the
        // service would have to wait for a timeout to notice.
        m_host->Disconnect(m_service);
        m_host->Flush();
    }
}

void LobbyClient::Send(const Message& message)
{
    // Without a connection the message is dropped without a report. Methods that promise their
    // caller a result therefore test m_service themselves before they call this.
    if (m_service != nullptr) m_host->Send(m_service, 0, Encode(message));
}

void LobbyClient::CreateLobby(LobbyType type, int32_t maxMembers)
{
    // Clamped before the narrowing cast, which would otherwise wrap: 300 becomes 255 and not 44,
    // and -1 becomes 0.
    Send(lobbywire::CreateLobby { type, static_cast<uint8_t>(std::clamp(maxMembers, 0, 255)) });
}

void LobbyClient::JoinLobby(uint64_t lobby)
{
    Send(lobbywire::JoinLobby { lobby });
}

void LobbyClient::LeaveLobby(uint64_t lobby)
{
    Send(lobbywire::LeaveLobby { lobby });
    // The local state goes at once, without waiting for an answer. The peers whose addresses came
    // from this lobby are forgotten as well, since no later state of it will reach ShareEndpoints
    // to do so.
    if (lobby == m_ownLobby) {
        m_ownLobby = 0;
        if (m_peers)
            for (uint64_t user : m_sharedWith)
                m_peers->ForgetPeerAddress(user);
        m_sharedWith.clear();
    }
    if (lobby == m_memberDataLobby) {
        m_memberDataLobby = 0;
        m_memberData.clear();
    }
    m_lobbies.erase(lobby);
    // Values still pending for this lobby must go too, or SetAgain would send them for a lobby the
    // user has left.
    std::erase_if(m_unconfirmed, [lobby](const auto& pending) { return pending.first.first == lobby; });
}

bool LobbyClient::SetLobbyData(uint64_t lobby, const std::string& key, const std::string& value)
{
    // Ownership is judged by the local copy, so a lobby the client has not heard of is refused
    // like one owned by somebody else. An empty value is allowed, an empty key is not.
    auto found = m_lobbies.find(lobby);
    if (found == m_lobbies.end() || found->second.owner != m_identity.user || key.empty() || key.size() > kMaxKeyBytes
        || value.size() > kMaxValueBytes)
        return false;
    auto& data = found->second.data;
    auto pair = std::find_if(data.begin(), data.end(), [&](const auto& entry) { return entry.first == key; });
    // True here means the value already stands locally, not that the service has confirmed it.
    if (pair != data.end() && pair->second == value) return true;
    if (pair != data.end())
        pair->second = value;
    else
        data.emplace_back(key, value);
    // Remembered until a received state shows the same value. Until then Remember puts it over
    // older states and SetAgain can repeat it. Setting the key again replaces the entry, so only
    // the last value is pending.
    m_unconfirmed[{ lobby, key }] = value;
    Send(lobbywire::SetLobbyData { lobby, key, value });
    return true;
}

std::string LobbyClient::GetLobbyData(uint64_t lobby, const std::string& key) const
{
    auto found = m_lobbies.find(lobby);
    if (found == m_lobbies.end()) return {};
    for (const auto& [k, v] : found->second.data)
        if (k == key) return v;
    return {};
}

bool LobbyClient::RequestLobbyData(uint64_t lobby)
{
    if (m_service == nullptr) return false;
    Send(lobbywire::RequestLobbyData { lobby });
    return true;
}

bool LobbyClient::SetLobbyMemberData(uint64_t lobby, const std::string& key, const std::string& value)
{
    if (lobby == 0 || lobby != m_ownLobby || key.empty() || key.size() > kMaxKeyBytes
        || value.size() > kMaxMemberValueBytes)
        return false;
    // Member data belongs to one lobby. The first value set in a new lobby discards what was set
    // in the one before.
    if (m_memberDataLobby != lobby) {
        m_memberDataLobby = lobby;
        m_memberData.clear();
    }
    auto pair
        = std::find_if(m_memberData.begin(), m_memberData.end(), [&](const auto& entry) { return entry.first == key; });
    if (pair != m_memberData.end() && pair->second == value) return true;
    if (pair == m_memberData.end()) {
        // The cap stops new keys only; a key that is already present can still change its value
        // when the list is full.
        if (m_memberData.size() >= kMaxMemberDataPairs) return false;
        m_memberData.emplace_back(key, value);
    } else {
        pair->second = value;
    }
    // The member's entry in the lobby gets the whole list, so GetLobbyMemberData returns the new
    // value before the service has echoed it.
    if (auto found = m_lobbies.find(lobby); found != m_lobbies.end())
        for (Member& member : found->second.members)
            if (member.id == m_identity.user) member.data = m_memberData;
    Send(lobbywire::SetLobbyMemberData { lobby, key, value });
    return true;
}

std::string LobbyClient::GetLobbyMemberData(uint64_t lobby, uint64_t user, const std::string& key) const
{
    auto found = m_lobbies.find(lobby);
    if (found == m_lobbies.end()) return {};
    for (const Member& member : found->second.members)
        if (member.id == user)
            for (const auto& [k, v] : member.data)
                if (k == key) return v;
    return {};
}

int32_t LobbyClient::GetNumLobbyMembers(uint64_t lobby) const
{
    auto found = m_lobbies.find(lobby);
    return found == m_lobbies.end() ? 0 : found->second.memberCount;
}

uint64_t LobbyClient::GetLobbyMemberByIndex(uint64_t lobby, int32_t index) const
{
    auto found = m_lobbies.find(lobby);
    // The bound is the member list, while GetNumLobbyMembers reports the separate memberCount. For
    // a lobby known without its members, an index below that count still gives 0.
    if (found == m_lobbies.end() || index < 0 || static_cast<size_t>(index) >= found->second.members.size()) return 0;
    return found->second.members[static_cast<size_t>(index)].id;
}

uint64_t LobbyClient::GetLobbyOwner(uint64_t lobby) const
{
    auto found = m_lobbies.find(lobby);
    return found == m_lobbies.end() ? 0 : found->second.owner;
}

bool LobbyClient::PostScore(const std::string& board, int32_t score)
{
    if (board.size() > kMaxKeyBytes) return false;
    if (!m_loggedIn || m_service == nullptr) {
        // One score is held per board, so a later post replaces an earlier one: 50 and then 70
        // while the service is away sends only 70 after the login.
        m_scoresToPost[board] = score;
        return true;
    }
    // A new post starts with a fresh count of repeats, and its time decides later whether a
    // throttle notice may have concerned it.
    m_sentPosts[board] = SentPost { score, std::chrono::steady_clock::now(), 0 };
    // Told to wait, the service would drop it without a word: it goes when the wait is over.
    if (m_setAgainAt) {
        m_postsToSendAgain[board] = score;
        return true;
    }
    Send(lobbywire::PostScore { board, score });
    return true;
}

bool LobbyClient::RequestScores(const std::string& board, int32_t start, int32_t count)
{
    if (!m_loggedIn || m_service == nullptr || board.size() > kMaxKeyBytes) return false;
    // Ranks start at 1, so a start of 0 or less asks from the top. The count is limited before the
    // cast to a byte.
    Send(lobbywire::RequestScores { board, std::max(start, 1),
        static_cast<uint8_t>(std::clamp<int32_t>(count, 0, static_cast<int32_t>(kMaxScoreRows))) });
    return true;
}

namespace {

/// Why the service's rows of a board cannot be taken; none when they keep the board's own rules.
std::optional<std::string> WhyScoresRefused(const Scores& scores)
{
    if (!scores.known && (!scores.rows.empty() || scores.total != 0))
        return "rows of a board the service says it does not keep";
    // A negative total is caught here even with no rows, since -1 is less than 0. The rank checks
    // below can then rely on a total of at least 0.
    if (scores.total < static_cast<int32_t>(scores.rows.size()))
        return "more rows than the " + std::to_string(scores.total) + " the board holds";
    if (scores.ownRank < 0 || scores.ownRank > scores.total)
        return "the player's place " + std::to_string(scores.ownRank) + " is not on the board";
    // Starting from 0 makes the first rank at least 1, and each later rank must be higher than the
    // one before. With a total of 10, the ranks 3, 4, 4 are refused at the second 4, while gaps
    // such as 3, 7 pass.
    int32_t lastRank = 0;
    for (const ScoreRow& row : scores.rows) {
        if (row.rank <= lastRank || row.rank > scores.total)
            return "the rank " + std::to_string(row.rank) + " is out of order or past the board's end";
        if (row.score < 0 || row.score > kMaxBoardScore)
            return "the score " + std::to_string(row.score) + " is outside 0 to " + std::to_string(kMaxBoardScore);
        lastRank = row.rank;
    }
    return std::nullopt;
}

} // namespace

bool LobbyClient::InviteUserToLobby(uint64_t lobby, uint64_t user)
{
    if (m_service == nullptr) return false;
    Send(InviteUser { lobby, user });
    return true;
}

bool LobbyClient::RequestPresence(std::vector<uint64_t> users)
{
    if (!m_loggedIn || m_service == nullptr) return false;
    // A list that is too long is cut and still sent, so users past the cap get no row in the
    // answer.
    if (users.size() > kMaxPresenceUsers) users.resize(kMaxPresenceUsers);
    Send(lobbywire::RequestPresence { std::move(users) });
    return true;
}

bool LobbyClient::FindPlayer(const std::string& name)
{
    // Unlike the user list above, a name that is too long is refused and not cut, because a
    // shortened name would ask for a different player.
    if (!m_loggedIn || m_service == nullptr || name.empty() || name.size() > kMaxNameBytes) return false;
    Send(lobbywire::FindPlayer { name });
    return true;
}

void LobbyClient::AcceptInvite(uint64_t lobby)
{
    // Nothing is sent here. The user joins only if the receiver of this callback calls JoinLobby.
    if (onJoinRequested) onJoinRequested(lobby);
}

void LobbyClient::AddRequestLobbyListFilterSlotsAvailable(int32_t slots)
{
    m_query.slotsAvailable = static_cast<uint8_t>(std::clamp(slots, 0, 255));
}

void LobbyClient::AddRequestLobbyListStringFilter(
    const std::string& key, const std::string& value, Comparison comparison)
{
    // Each of the three filter lists has its own cap, and a filter past it is ignored without a
    // report, which makes the search wider than asked.
    if (m_query.strings.size() < kMaxFilters) m_query.strings.push_back({ key, value, comparison });
}

void LobbyClient::AddRequestLobbyListNumericalFilter(const std::string& key, int32_t value, Comparison comparison)
{
    if (m_query.numbers.size() < kMaxFilters) m_query.numbers.push_back({ key, value, comparison });
}

void LobbyClient::AddRequestLobbyListNearValueFilter(const std::string& key, int32_t value)
{
    if (m_query.near.size() < kMaxFilters) m_query.near.push_back({ key, value });
}

void LobbyClient::AddRequestLobbyListDistanceFilter(Distance distance)
{
    m_query.distance = distance;
}

void LobbyClient::RequestLobbyList()
{
    // The filters are used up by this call even without a connection, when Send drops the request;
    // another search needs them added again.
    Send(lobbywire::RequestLobbyList { m_query });
    m_query = LobbyQuery {}; // the filters apply to that request only
}

uint64_t LobbyClient::GetLobbyByIndex(int32_t index) const
{
    // Indexes refer to the latest LobbyList answer, which replaces the whole list. They are valid
    // from 0 up to the count given to onLobbyList.
    if (index < 0 || static_cast<size_t>(index) >= m_found.size()) return 0;
    return m_found[static_cast<size_t>(index)];
}

std::string LobbyClient::GetFriendPersonaName(uint64_t user) const
{
    if (user == m_identity.user) return m_identity.name;
    auto found = m_people.find(user);
    return found == m_people.end() ? std::string() : found->second.name;
}

std::optional<int32_t> LobbyClient::GetUserStat(uint64_t user, const std::string& name) const
{
    const Member* member = nullptr;
    // The user's own entry is built from the identity and the data set locally, so a statistic
    // just set can be read before the service returns it.
    Member self { m_identity.user, m_identity.name, m_identity.versusRank, m_identity.coopRank, {}, 0,
        m_memberDataLobby == m_ownLobby ? m_memberData : std::vector<std::pair<std::string, std::string>> {} };
    if (user == m_identity.user)
        member = &self;
    else if (auto found = m_people.find(user); found != m_people.end())
        member = &found->second;
    if (member == nullptr) return std::nullopt;
    for (const auto& [key, text] : member->data) {
        if (key != name) continue;
        // Another game's text: a whole number and nothing else, or no statistic.
        int32_t value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole text must be a number: "42" and "-3" count, "42abc", "+5" and " 7" do not. A
        // key with unusable text gives no value and does not fall back to the login ranks below.
        if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
        return value;
    }
    if (name == "versus_rank") return member->versusRank;
    if (name == "coop_rank") return member->coopRank;
    return std::nullopt;
}

void LobbyClient::Remember(const LobbyState& received)
{
    // What the owner set and the service has not confirmed yet stays as the owner set it.
    LobbyState state = received;
    // The loop header does not advance the iterator, because erase already returns the next entry;
    // each other path advances it itself.
    for (auto pending = m_unconfirmed.begin(); pending != m_unconfirmed.end();) {
        if (pending->first.first != state.id) {
            ++pending;
            continue;
        }
        auto pair = std::find_if(state.data.begin(), state.data.end(),
            [&](const auto& entry) { return entry.first == pending->first.second; });
        // The service now holds the value, so it is no longer pending. Example: the owner sets a
        // key from "a" to "b". A state still saying "a" is changed to "b" and the entry stays; the
        // first state saying "b" removes it.
        if (pair != state.data.end() && pair->second == pending->second) {
            pending = m_unconfirmed.erase(pending);
            continue;
        }
        if (pair != state.data.end())
            pair->second = pending->second;
        else
            state.data.emplace_back(pending->first.second, pending->second);
        ++pending;
    }
    // The user's own data stays as the user set it until the service has it too.
    if (state.id == m_memberDataLobby)
        for (Member& member : state.members)
            if (member.id == m_identity.user) member.data = m_memberData;
    for (const Member& member : state.members)
        m_people[member.id] = member;
    m_lobbies[state.id] = state;
    // Runs after the state is stored, and for the user's own lobby alone: members of lobbies seen
    // in a search must not become peers.
    if (state.id == m_ownLobby) ShareEndpoints(state);
}

void LobbyClient::ShareEndpoints(const LobbyState& state)
{
    if (m_peers == nullptr) return;
    std::vector<uint64_t> now;
    for (const Member& member : state.members) {
        if (member.id == m_identity.user) continue;
        // Set again on every update, so a member whose host or port changed is reached at its new
        // address.
        m_peers->SetPeerAddress(member.id, NetAddress { member.host, member.port });
        now.push_back(member.id);
    }
    // Compares with the members shared last time: if those were 7 and 8 and now are 8 and 9, only
    // 7 is forgotten.
    for (uint64_t user : m_sharedWith)
        if (std::find(now.begin(), now.end(), user) == now.end()) m_peers->ForgetPeerAddress(user);
    m_sharedWith = now;
}

void LobbyClient::OnMessage(const Message& message)
{
    std::visit(
        [&](const auto& m) {
            using T = std::decay_t<decltype(m)>;
            if constexpr (std::is_same_v<T, LoginResult>) {
                m_loggedIn = m.ok;
                if (!m.ok) {
                    // Never reset, so AskAgain stays idle for the life of this object. It also
                    // makes Lost return early when the connection ends, which keeps onServiceLost
                    // from being raised twice for one refusal.
                    m_refused = true;
                    m_failure = "the lobby service refused the login: " + m.reason;
                    if (onServiceLost) onServiceLost(m_failure);
                } else if (m_lostNow) {
                    m_lostNow = false;
                    m_failure.clear();
                    // AskAgain gave this connection shorter timeouts for the attempt; now that the
                    // login stands it gets the same ones as the first connection.
                    EnetHost::SetTimeout(m_service, 2000, 5000);
                    ++m_timesBack;
                    if (onServiceBack) onServiceBack();
                } else {
                    m_everLoggedIn = true;
                }
                if (m.ok) {
                    for (const auto& [board, score] : m_scoresToPost) {
                        Send(lobbywire::PostScore { board, score });
                        m_sentPosts[board] = SentPost { score, std::chrono::steady_clock::now(), 0 };
                    }
                    m_scoresToPost.clear();
                }
            } else if constexpr (std::is_same_v<T, LobbyCreated>) {
                if (m.result == CreateResult::OK) {
                    // Its owner may set its data before the service reports it entered.
                    LobbyState state;
                    state.id = m.lobby;
                    // SetLobbyData compares the owner with this user, so this provisional entry is
                    // what lets the game set data from within onLobbyCreated. Remember later
                    // replaces it with the service's state and keeps the values set in between.
                    state.owner = m_identity.user;
                    state.memberCount = 1;
                    state.members = { Member {
                        m_identity.user, m_identity.name, m_identity.versusRank, m_identity.coopRank, {}, 0, {} } };
                    m_ownLobby = m.lobby;
                    m_lobbies[m.lobby] = state;
                }
                if (onLobbyCreated) onLobbyCreated(m.result, m.lobby);
            } else if constexpr (std::is_same_v<T, LobbyEntered>) {
                if (m.response == EnterResponse::Success) {
                    // Set before Remember, which shares the members' addresses only when the
                    // state's id equals m_ownLobby.
                    m_ownLobby = m.lobby.id;
                    Remember(m.lobby);
                }
                if (onLobbyEntered) onLobbyEntered(m.lobby.id, m.response);
            } else if constexpr (std::is_same_v<T, LobbyChatUpdate>) {
                Remember(m.lobby);
                if (onLobbyChatUpdate) onLobbyChatUpdate(m.lobby.id, m.changed, m.change);
            } else if constexpr (std::is_same_v<T, LobbyDataUpdate>) {
                if (m.success) {
                    // A lobby seen from outside keeps the members the client already knew of it.
                    LobbyState state = m.lobby;
                    if (state.members.empty())
                        if (auto known = m_lobbies.find(state.id); known != m_lobbies.end())
                            state.members = known->second.members;
                    Remember(state);
                }
                if (onLobbyDataUpdate) onLobbyDataUpdate(m.lobby.id, m.success);
            } else if constexpr (std::is_same_v<T, LobbyList>) {
                m_found.clear();
                for (const LobbyState& state : m.lobbies) {
                    // A search result is stored as received, without the pending values that
                    // Remember would put back, so it must not overwrite the user's own lobby. That
                    // lobby still appears in m_found.
                    if (state.id != m_ownLobby) m_lobbies[state.id] = state;
                    m_found.push_back(state.id);
                }
                if (onLobbyList) onLobbyList(static_cast<uint32_t>(m_found.size()));
            } else if constexpr (std::is_same_v<T, LobbyInvite>) {
                // The inviter's name as the service knows it, for whoever shows the invitation.
                Member& inviter = m_people[m.from];
                // The entry may already exist from a shared lobby. Only the id and the name are
                // written, so its ranks and member data survive.
                inviter.id = m.from;
                inviter.name = m.fromName;
                if (onLobbyInvite) onLobbyInvite(m.lobby, m.from);
            } else if constexpr (std::is_same_v<T, InviteResult>) {
                if (onInviteResult) onInviteResult(m);
            } else if constexpr (std::is_same_v<T, Presence>) {
                if (onPresence) onPresence(m.rows);
            } else if constexpr (std::is_same_v<T, PlayerFound>) {
                if (onPlayerFound) onPlayerFound(m.name, m.user);
            } else if constexpr (std::is_same_v<T, Throttled>) {
                ++m_timesThrottled;
                const std::chrono::milliseconds wait(std::min<uint32_t>(m.retryAfterMs, 10000));
                const auto at = std::chrono::steady_clock::now() + wait;
                // The deadline only ever moves later: with 8 seconds left, a new wait of 3 seconds
                // changes nothing. The wait itself is capped at 10 seconds, the same span the loop
                // below looks back over.
                if (!m_setAgainAt || at > *m_setAgainAt) m_setAgainAt = at;
                // The service tells the first request it dropped, not those after it: the posts sent within the
                // longest wait it tells go again, each the board's last, which takes the place of the same one
                // if that was taken after all.
                for (auto& [board, sent] : m_sentPosts)
                    if (std::chrono::steady_clock::now() - sent.sentAt <= std::chrono::seconds(10)
                        && sent.sentAgain < kPostSentAgainAtMost)
                        m_postsToSendAgain[board] = sent.score;
                if (onThrottled) onThrottled(m.refusedKind, wait);
            } else if constexpr (std::is_same_v<T, Scores>) {
                const std::optional<std::string> refused = WhyScoresRefused(m);
                // An answer is taken whole or not at all: one bad row replaces it with an empty
                // board of the same name. The callback is still raised, so the caller is not left
                // waiting.
                if (onScores) onScores(refused ? Scores { m.board, false, 0, {}, 0 } : m, refused.value_or(""));
            }
            // Requests from the service are not for a game: ignored.
        },
        message);
}

void LobbyClient::RunCallbacks(uint32_t waitMs)
{
    m_host->Poll(
        [this](EnetHost::Event& event) {
            switch (event.kind) {
            case EnetHost::EventKind::Connected:
                // This is the first message on every new connection, including each reconnect.
                // Without peer networking the port is sent as 0.
                Send(Login { kProtocolVersion, m_identity.user, m_identity.name, m_identity.versusRank,
                    m_identity.coopRank, m_peers ? m_peers->port() : uint16_t { 0 } });
                break;
            case EnetHost::EventKind::Disconnected:
                Lost("the lobby service cannot be reached");
                break;
            case EnetHost::EventKind::Received:
                // Data that does not decode to a message is skipped, and the connection stays
                // open.
                if (std::optional<Message> message = Decode(event.data)) OnMessage(*message);
                break;
            }
        },
        waitMs);
    // Comes after the poll, so a loss seen in this call is already recorded. The repeat below is
    // also only checked here, so it goes out at the first call after the deadline and not exactly
    // on it.
    AskAgain();
    if (m_setAgainAt && std::chrono::steady_clock::now() >= *m_setAgainAt) SetAgain();
    // Last, so that it covers what the callbacks and the two steps above have sent.
    m_host->Flush();
}

void LobbyClient::SetAgain()
{
    m_setAgainAt.reset();
    // What the service has not confirmed may be what it dropped: set again, as the owner set it last.
    for (const auto& [where, value] : m_unconfirmed)
        Send(lobbywire::SetLobbyData { where.first, where.second, value });
    // Member data has no record of what was confirmed, so all of it goes again, and only while the
    // user is still in the lobby it was set for.
    if (m_memberDataLobby != 0 && m_memberDataLobby == m_ownLobby)
        for (const auto& [key, value] : m_memberData)
            Send(lobbywire::SetLobbyMemberData { m_memberDataLobby, key, value });
    for (const auto& [board, score] : m_postsToSendAgain) {
        // Not sent through PostScore, because that would set the count of repeats back to zero and
        // the limit would never be reached.
        Send(lobbywire::PostScore { board, score });
        SentPost& sent = m_sentPosts[board];
        sent.sentAt = std::chrono::steady_clock::now();
        // OnMessage stops queuing a post once this reaches kPostSentAgainAtMost. With a limit of
        // 5, a post that went straight out is sent at most six times in all, until a new PostScore
        // for the board starts the count over.
        ++sent.sentAgain;
    }
    m_postsToSendAgain.clear();
}

} // namespace platform
