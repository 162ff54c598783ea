/*
 * Checks lobby search at two levels. The first tests drive a LobbyDirectory by hand, passing it
 * decoded messages and collecting its answers through the send callback it was built with. The
 * QuickMatchTest cases run whole games against a lobby service on loopback: a player searches,
 * frames are pumped until a state is reached, and the result is read from the transport state and
 * from the data the host published in its lobby. Order matters there, since a lobby must already
 * be waiting before the next player's search can find it.
 */
#include "game/matchrecords/lobby/QuickMatch.h"
#include "platform/LobbyDirectory.h"
#include "tests/game/matchrecords/lobby/LobbyServiceFixture.h"

namespace korvun::game {
namespace {

using State = SteamNetworkManager::NetworkState;
using Mode = SteamLobbyData::NetworkGameMode;
namespace wire = platform::lobbywire;
using platform::MakeStoreId;
using platform::StoreIdKind;

// Builds an id of the User kind, because Login refuses other kinds: a Lobby id is turned away in
// the first test.
uint64_t User(uint64_t n)
{
    return MakeStoreId(StoreIdKind::User, n);
}

// Six lobbies differ in address, type, mode and rank so that each filter drops or reorders a
// different set. User 5's lobby is friends-only and appears in no expected result, although its
// mode and rank would match.
TEST(LobbyDirectory, SearchesApplyEveryFilterKind)
{
    // Holds the latest list only, as each LobbyList answer overwrites it. The closing "free slots"
    // case relies on that: its empty result passes only if an empty list was really sent, since
    // the case before it leaves two lobbies here.
    std::vector<wire::LobbyState> listed;
    std::map<uint64_t, uint64_t> lobbyOf;
    platform::LobbyDirectory directory(
        [&](uint64_t user, const wire::Message& message) {
            if (auto* created = std::get_if<wire::LobbyCreated>(&message)) lobbyOf[user] = created->lobby;
            if (auto* list = std::get_if<wire::LobbyList>(&message)) listed = list->lobbies;
        },
        {});
    struct Host {
        uint64_t user;
        uint32_t ip;
        wire::LobbyType type;
        const char* mode;
        const char* rank;
    };
    const std::vector<Host> hosts {
        { User(1), 0x0A000001, wire::LobbyType::Public, "coop", "0" },
        { User(2), 0x0A000002, wire::LobbyType::Public, "versus", "1000" },
        { User(3), 0x0A000101, wire::LobbyType::Public, "versus", "1400" },
        { User(4), 0x0B000001, wire::LobbyType::Public, "versus", "1100" },
        { User(5), 0x0A000003, wire::LobbyType::FriendsOnly, "versus", "1050" },
        { User(6), 0x0A000004, wire::LobbyType::Public, "versus", "many" },
    };
    for (const Host& h : hosts) {
        // Login returns something truthy when it refuses, so a false result means the player is
        // in. The text address is the same for all hosts; the numeric one varies, and the distance
        // cases follow it.
        ASSERT_FALSE(
            directory.Login(wire::Login { wire::kProtocolVersion, h.user, "host", 0, 0, 1 }, "10.0.0.1", h.ip));
        // The LobbyCreated answer has to arrive inside this call, because the next lines read the
        // new lobby's id from lobbyOf.
        directory.Handle(h.user, wire::CreateLobby { h.type, 2 });
        directory.Handle(h.user, wire::SetLobbyData { lobbyOf[h.user], "gameMode", h.mode });
        directory.Handle(h.user, wire::SetLobbyData { lobbyOf[h.user], "versusRank", h.rank });
    }
    const uint64_t searcher = User(9);
    ASSERT_FALSE(
        directory.Login(wire::Login { wire::kProtocolVersion, searcher, "searcher", 0, 0, 1 }, "10.0.0.9", 0x0A000009));
    // A second login of the same player, or a lobby's id as a player, is refused.
    EXPECT_TRUE(
        directory.Login(wire::Login { wire::kProtocolVersion, searcher, "again", 0, 0, 1 }, "10.0.0.9", 0x0A000009));
    EXPECT_TRUE(directory.Login(
        wire::Login { wire::kProtocolVersion, MakeStoreId(StoreIdKind::Lobby, 5), "x", 0, 0, 1 }, "h", 1));

    // Keeps the order of the answer, so the cases check ranking as well as membership. Without a
    // near filter the expected order is the one in which the lobbies were created.
    auto owners = [&] {
        std::vector<uint64_t> found;
        for (const auto& state : listed)
            found.push_back(state.owner);
        return found;
    };
    struct Case {
        const char* what;
        wire::LobbyQuery query;
        std::vector<uint64_t> owners;
    };
    const auto versus = wire::StringFilter { "gameMode", "versus", wire::Comparison::Equal };
    const std::vector<Case> cases {
        { "text", { 1, wire::Distance::Worldwide, { versus }, {}, {} }, { User(2), User(3), User(4), User(6) } },
        { "text not equal",
            { 1, wire::Distance::Worldwide, { { "gameMode", "versus", wire::Comparison::NotEqual } }, {}, {} },
            { User(1) } },
        { "numeric at least",
            { 1, wire::Distance::Worldwide, { versus },
                { { "versusRank", 1100, wire::Comparison::EqualToOrGreaterThan } }, {} },
            { User(3), User(4) } },
        { "numeric below",
            { 1, wire::Distance::Worldwide, { versus }, { { "versusRank", 1100, wire::Comparison::LessThan } }, {} },
            { User(2) } },
        { "near value", { 1, wire::Distance::Worldwide, { versus }, {}, { { "versusRank", 1350 } } },
            { User(3), User(4), User(2), User(6) } },
        { "distance far", { 1, wire::Distance::Far, { versus }, {}, {} }, { User(2), User(3), User(6) } },
        { "distance close", { 1, wire::Distance::Default, { versus }, {}, {} }, { User(2), User(6) } },
        { "free slots", { 2, wire::Distance::Worldwide, { versus }, {}, {} }, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        directory.Handle(searcher, wire::RequestLobbyList { c.query });
        EXPECT_EQ(owners(), c.owners);
    }
    // Only list requests count as searches; the logins, lobby creations and data changes above
    // leave the counter alone.
    EXPECT_EQ(directory.counters().searches, static_cast<int64_t>(cases.size()));
}

struct QuickMatchTest : vesko::test::LobbyServiceTest {
    static void Search(vesko::test::Player& player, Mode mode, int32_t rank)
    {
        // The rank given here shapes the search itself and is separate from the versusRank passed
        // to AddPlayer, so the versus tests pass the same number to both.
        QuickMatchRequest request = QuickMatchRequest::For(mode, rank);
        player.lobby().FindGame(std::move(request.record), std::move(request.filters));
    }
    static std::string Published(vesko::test::Player& host, const char* key)
    {
        // Reads through the host's own client, for whichever lobby it is in at that moment.
        return host.store().GetLobbyData(host.lobby().currentLobbyID(), key);
    }
};

/// Hosts filling their lobbies' data and members their own to the caps: every answer still fits one message, so
/// the service never meets a message it cannot send.
TEST(LobbyDirectory, NoLobbysDataOrMembersGrowPastWhatOneMessageCarries)
{
    std::map<uint64_t, uint64_t> lobbyOf;
    size_t answers = 0;
    size_t listed = 0;
    platform::LobbyDirectory directory(
        [&](uint64_t user, const wire::Message& message) {
            if (auto* created = std::get_if<wire::LobbyCreated>(&message)) lobbyOf[user] = created->lobby;
            if (auto* list = std::get_if<wire::LobbyList>(&message)) listed = list->lobbies.size();
            // The size check sits in the callback, so it covers each answer sent during the test
            // and not just the last one.
            EXPECT_LE(wire::Encode(message).size(), wire::kMaxMessageBytes);
            ++answers;
        },
        {});
    const std::string longName(wire::kMaxNameBytes, 'n');
    const std::string value(wire::kMaxValueBytes, 'v');
    constexpr uint64_t kHosts = 12;
    for (uint64_t n = 1; n <= kHosts; ++n) {
        ASSERT_FALSE(
            directory.Login(wire::Login { wire::kProtocolVersion, User(n), longName, 0, 0, 1 }, longName, 0x0A000001));
        directory.Handle(User(n), wire::CreateLobby { wire::LobbyType::Public, 2 });
        for (size_t key = 0; key < wire::kMaxDataPairs; ++key)
            directory.Handle(User(n),
                wire::SetLobbyData {
                    lobbyOf[User(n)], std::string(wire::kMaxKeyBytes - 2, 'k') + std::to_string(key), value });
    }
    EXPECT_GT(directory.counters().refused, 0) << "the data past the room for two members is refused";
    // A guest joins the first lobby and sets all its own data, to the longest values.
    const uint64_t guest = User(50);
    ASSERT_FALSE(directory.Login(wire::Login { wire::kProtocolVersion, guest, longName, 0, 0, 1 }, longName, 1));
    directory.Handle(guest, wire::JoinLobby { lobbyOf[User(1)] });
    for (size_t key = 0; key < wire::kMaxMemberDataPairs; ++key)
        directory.Handle(guest,
            wire::SetLobbyMemberData {
                lobbyOf[User(1)], std::to_string(key), std::string(wire::kMaxMemberValueBytes, '9') });
    // Asks for the first lobby once both its own data and the guest's member data have been
    // filled, so the answer is measured at its fullest.
    directory.Handle(User(1), wire::RequestLobbyData { lobbyOf[User(1)] });
    // A search over lobbies this full lists the nearest that fit its one message.
    const uint64_t searcher = User(60);
    ASSERT_FALSE(directory.Login(wire::Login { wire::kProtocolVersion, searcher, "s", 0, 0, 1 }, "h", 0x0A000009));
    directory.Handle(searcher, wire::RequestLobbyList { { 0, wire::Distance::Worldwide, {}, {}, {} } });
    EXPECT_GT(listed, 0u);
    EXPECT_LT(listed, kHosts) << "not all of them fit";
    // Creating the lobbies alone accounts for twelve answers. More than that shows the later
    // requests were answered too, so the size check was not passed for want of messages.
    EXPECT_GT(answers, kHosts);
}

TEST_F(QuickMatchTest, ACoopSearchHostsWhenAloneAndTheNextSearcherJoins)
{
    auto& first = AddPlayer(1, "Aino");
    auto& second = AddPlayer(2, "Bruno");
    Search(first, Mode::coop, 0);
    EXPECT_EQ(first.transport().networkState(), State::SearchingForLobby);
    // The second search must not start before this point: with no lobby waiting yet, it too could
    // find nothing and host its own.
    ASSERT_TRUE(PumpUntil([&] { return first.transport().networkState() == State::WaitingForPlayers; }));
    EXPECT_FALSE(first.lobby().isFriendsOnly());
    EXPECT_TRUE(first.lobby().waitingForPlayer());
    Search(second, Mode::coop, 0);
    // Each game learns of the other in its own frames, so both sides are awaited.
    ASSERT_TRUE(PumpUntil([&] { return first.transport().GetOtherPlayer() && second.transport().GetOtherPlayer(); }));
    EXPECT_EQ(second.lobby().currentLobbyID(), first.lobby().currentLobbyID());
    EXPECT_FALSE(first.lobby().waitingForPlayer()); // the arrival ends the wait
    EXPECT_TRUE(second.lobby().IsCoopLobby());
}

// The first window reaches 200 either side of the rank. Bruno's 1150 lies in the host's 800..1200,
// and the host's 1000 lies in his 950..1350, so they meet. Cyril's 1500 is outside the host's
// window, so he ends up hosting a lobby of his own, which Bruno must also pass over.
TEST_F(QuickMatchTest, AVersusSearchJoinsOnlyInsideBothRankWindows)
{
    auto& host = AddPlayer(1, "Aino", 1000);
    auto& near = AddPlayer(2, "Bruno", 1150);
    auto& far = AddPlayer(3, "Cyril", 1500);
    Search(host, Mode::versus, 1000);
    ASSERT_TRUE(PumpUntil([&] { return host.transport().networkState() == State::WaitingForPlayers; }));
    EXPECT_EQ(Published(host, "minVersusRank"), "800");
    EXPECT_EQ(Published(host, "maxVersusRank"), "1200");
    EXPECT_EQ(Published(host, "distanceFilter"), "0");
    Search(far, Mode::versus, 1500);
    ASSERT_TRUE(PumpUntil([&] { return far.transport().networkState() == State::WaitingForPlayers; }));
    EXPECT_NE(far.lobby().currentLobbyID(), host.lobby().currentLobbyID());
    Search(near, Mode::versus, 1150);
    ASSERT_TRUE(PumpUntil([&] { return host.transport().GetOtherPlayer().has_value(); }));
    EXPECT_EQ(near.lobby().currentLobbyID(), host.lobby().currentLobbyID());
    // A widening still running would go on opening a lobby that has already found its opponent.
    EXPECT_FALSE(host.lobby().widening());
    EXPECT_TRUE(near.lobby().IsVersusLobby());
}

TEST_F(QuickMatchTest, AnUnansweredVersusLobbyWidensItsWindowUntilAnyoneMayJoin)
{
    auto& host = AddPlayer(1, "Aino", 1000);
    // The pump below advances game time by a second a frame, so the thirty-second timeout would
    // close the lobby before its window had fully opened.
    host.lobby().allowTimeout = false;
    Search(host, Mode::versus, 1000);
    ASSERT_TRUE(PumpUntil([&] { return host.lobby().widening(); }));
    // Each frame is a second of real time: the steps come every ten.
    std::vector<std::string> windows;
    std::vector<std::string> distances;
    // The result is not checked here: if the window never opens fully, the pump ends at its limit
    // and the comparison of windows fails, showing how far it got.
    PumpUntil(
        [&] {
            const std::string window = Published(host, "minVersusRank") + ".." + Published(host, "maxVersusRank");
            // Many frames pass between steps, so a value is stored only when it differs from the
            // last one. The reach grows from 200 to 400 to 600 either side of 1000, then covers
            // every rank.
            if (windows.empty() || windows.back() != window) windows.push_back(window);
            const std::string distance = Published(host, "distanceFilter");
            if (distances.empty() || distances.back() != distance) distances.push_back(distance);
            return window == "0..9999999" && !host.lobby().widening();
        },
        std::chrono::seconds(3), 1.0f, 1.0f);
    EXPECT_EQ(windows, (std::vector<std::string> { "800..1200", "600..1400", "400..1600", "0..9999999" }));
    EXPECT_GE(distances.size(), 3u); // Far, Worldwide, Far, ...
    EXPECT_EQ(distances.front(), "0");
    EXPECT_EQ(distances[1], "1");
    // Open to everyone: no further widening starts.
    Settle();
    // Settle has just run frames for another 150 milliseconds, giving a new widening the chance to
    // show itself.
    EXPECT_FALSE(host.lobby().widening());
}

TEST_F(QuickMatchTest, AWideningPublishesOnlyTheKeysItMoves)
{
    auto& host = AddPlayer(1, "Aino", 1000);
    host.lobby().allowTimeout = false;
    Search(host, Mode::versus, 1000);
    ASSERT_TRUE(PumpUntil([&] { return host.lobby().widening(); }));
    // Taken once the lobby is up, so the messages spent on login, search and hosting stay out of
    // the difference.
    const int64_t before = service->counters().messages;
    ASSERT_TRUE(PumpUntil(
        [&] {
            return Published(host, "minVersusRank") == "0" && Published(host, "maxVersusRank") == "9999999"
                && !host.lobby().widening();
        },
        std::chrono::seconds(3), 1.0f, 1.0f));
    // Three widenings of two steps each: a step moves the distance, the window's two ends or both, and searches
    // again; publishing every key at each would send over a hundred.
    EXPECT_LE(service->counters().messages - before, 40);
    // Unlike the message count, this covers the whole test, hosting included.
    EXPECT_EQ(service->counters().rateLimited, 0);
}

// At rank 3000 the minimum starts at 2800, then drops by 1000 to 1800 and finally to 0.
TEST_F(QuickMatchTest, ATopRankSearchLowersItsMinimumInsteadAndALonelyLobbyTimesOut)
{
    auto& host = AddPlayer(1, "Aino", 3000);
    int timedOut = 0;
    host.lobby().onLobbyTimeOut.Add([&] { ++timedOut; });
    Search(host, Mode::versus, 3000);
    ASSERT_TRUE(PumpUntil([&] { return host.lobby().widening(); }));
    std::vector<std::string> minimums;
    // Real time runs four times as fast as game time here. Thirty game seconds take 120 frames, or
    // 120 real seconds, which leaves room for the ten-second widening steps to reach 0 before the
    // timeout.
    PumpUntil(
        [&] {
            const std::string minimum = Published(host, "minVersusRank");
            // Once the lobby closes its id is 0, so an empty answer is skipped and not taken for a
            // new minimum.
            if (!minimum.empty() && (minimums.empty() || minimums.back() != minimum)) minimums.push_back(minimum);
            return timedOut > 0;
        },
        std::chrono::seconds(3), 0.25f, 1.0f);
    // The std::min keeps the range inside the vector when fewer than three minimums were seen, so
    // a shortfall fails the comparison without reading past the end.
    EXPECT_EQ((std::vector<std::string>(minimums.begin(), minimums.begin() + std::min<size_t>(3, minimums.size()))),
        (std::vector<std::string> { "2800", "1800", "0" }));
    // Thirty seconds of game time alone: closed, the widening with it.
    EXPECT_EQ(timedOut, 1);
    EXPECT_EQ(host.transport().networkState(), State::WaitingForPlayersTimeout);
    EXPECT_EQ(host.lobby().currentLobbyID(), 0u);
    EXPECT_FALSE(host.lobby().widening());
}

} // namespace
} // namespace korvun::game
