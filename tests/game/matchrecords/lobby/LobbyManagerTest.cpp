/*
 * Runs games against a lobby service in one process and checks what they see of hosting,
 * invitations, data, statistics and ranks. The common path is this: players are added, one hosts,
 * the other accepts an invitation, and PumpUntil runs frames until both sides agree. Effects that
 * a game makes at once are checked without pumping. Where a game's own client would not send
 * something, a bare network peer sends it, and the service's counters show the refusal. Two tests
 * leave the games out and check the board rules alone, in memory and against a made-up service.
 */
#include "tests/game/matchrecords/lobby/LobbyServiceFixture.h"

#include "game/matchrecords/lobby/StoreIdentity.h"
#include "platform/LobbyLeaderboards.h"

#include "foundation/core/Rand.h"

#include <array>
#include <iostream>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace korvun::game {
namespace {

using State = SteamNetworkManager::NetworkState;
using Target = KorvunPacket::Target;
using LobbyType = platform::lobbywire::LobbyType;

// On top of the shared service fixture it adds the usual meeting of two players, and prints the
// captured log when a test has failed.
struct LobbyManagerTest : vesko::test::LobbyServiceTest {
    /// The host's friends-only lobby with the guest invited in.
    void MeetByInvitation(vesko::test::Player& host, vesko::test::Player& guest)
    {
        host.lobby().Host(host.lobby().CreateEmptyLobbyMetadata());
        // The lobby must exist before anyone is invited to it, and hosting is answered by the
        // service some frames later.
        ASSERT_TRUE(PumpUntil([&] { return host.transport().networkState() == State::WaitingForPlayers; }));
        uint64_t invitedTo = 0;
        guest.store().onLobbyInvite = [&](uint64_t lobby, uint64_t) { invitedTo = lobby; };
        ASSERT_TRUE(host.lobby().InviteToLobby(guest.store().GetSteamID()));
        ASSERT_TRUE(PumpUntil([&] { return invitedTo != 0; }));
        guest.store().AcceptInvite(invitedTo);
        EXPECT_EQ(guest.transport().networkState(), State::JoiningLobby);
        // Waiting for both sides matters: one game can know its partner before the other does, and
        // callers compare the two right after this returns.
        ASSERT_TRUE(PumpUntil([&] { return guest.transport().GetOtherPlayer() && host.transport().GetOtherPlayer(); }));
    }
    void TearDown() override
    {
        if (HasFailure())
            for (const auto& line : log.Lines())
                std::cerr << line.level << ": " << line.text << "\n";
    }
};

TEST_F(LobbyManagerTest, AnInvitedFriendJoinsReadsTheLobbyAndTheTwoTalk)
{
    auto& host = AddPlayer(1, "Aino");
    auto& guest = AddPlayer(2, "Bruno");
    int created = 0, joined = 0;
    host.lobby().onLobbyCreated.Add([&] { ++created; });
    guest.lobby().onLobbyJoined.Add([&](uint64_t) { ++joined; });
    MeetByInvitation(host, guest);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(joined, 1);
    // Both games list the host first and the guest second, the order in which they entered, so the
    // lists can be compared as they are.
    const std::vector<uint64_t> members { host.store().GetSteamID(), guest.store().GetSteamID() };
    EXPECT_EQ(host.lobby().connectedPlayers(), members);
    EXPECT_EQ(guest.lobby().connectedPlayers(), members);
    EXPECT_EQ(guest.transport().networkState(), State::InLobby);
    EXPECT_TRUE(host.lobby().isHosting());
    EXPECT_FALSE(guest.lobby().isHosting());
    // The joiner reads the host's data: version, privacy, map seed.
    ASSERT_TRUE(
        PumpUntil([&] { return guest.lobby().lobbyMetaData() && guest.lobby().lobbyMetaData()->gameVersion == 1; }));
    // Version 1 marks the record as the host's, as a new record holds 0 until the data has
    // arrived; the fields below are read after that.
    auto* hostData = dynamic_cast<VeskoLobbyData*>(host.lobby().lobbyMetaData());
    auto* guestData = dynamic_cast<VeskoLobbyData*>(guest.lobby().lobbyMetaData());
    ASSERT_TRUE(hostData && guestData);
    EXPECT_EQ(guestData->mapSeed, hostData->mapSeed);
    EXPECT_TRUE(guestData->isPrivate);
    EXPECT_EQ(guestData->lobbyID, std::to_string(host.lobby().currentLobbyID()));
    EXPECT_EQ(guest.transport().GetOtherPlayer()->playerDisplayName, "Aino");
    EXPECT_EQ(host.transport().encryptor().key(), guest.transport().encryptor().key());

    host.transport().SendMethod(Target::AllPlayers, "Hello", { std::string("from the host") });
    guest.transport().SendMethod(Target::Host, "Hello", { std::string("from the guest") });
    // AllPlayers includes the sender, so the host hears its own greeting and the guest's, two in
    // all, while the guest hears one.
    ASSERT_TRUE(PumpUntil([&] { return host.hello.heard.size() == 2 && guest.hello.heard.size() == 1; }));
    EXPECT_EQ(guest.hello.heard, std::vector<std::string> { "from the host" });
}

/// Two players meet under the names their settings give them: the name a player typed, or, for one who never
/// typed any, a name of their own made from their lobby id, so that the other always tells them apart.
TEST_F(LobbyManagerTest, TwoPlayersMeetUnderNamesOfTheirOwnTypedOrNot)
{
    struct Case {
        const char* what;
        const char* hostTyped;
        const char* guestTyped;
    };
    for (const Case& c : { Case { "neither typed a name", "", "" }, Case { "the host typed one", "Aino", "" },
             Case { "both typed one", "Aino", "Bruno" } }) {
        SCOPED_TRACE(c.what);
        // The players of earlier cases stay in the fixture, so their count is added to keep the
        // ids apart: 4242 and 91357 with none, 4244 and 91359 with two, 4246 and 91361 with four.
        const std::array<uint64_t, 2> numbers { 4242 + players.size(), 91357 + players.size() };
        const std::array<const char*, 2> typed { c.hostTyped, c.guestTyped };
        std::array<std::string, 2> names;
        for (size_t i = 0; i < 2; ++i) {
            names[i] = korvun::game::StoreIdentity::NameOf(
                typed[i], platform::MakeStoreId(platform::StoreIdKind::User, numbers[i]));
            if (*typed[i] != '\0') {
                EXPECT_EQ(names[i], typed[i]) << "the typed name is the player's";
            } else {
                EXPECT_EQ(names[i].rfind("Player ", 0), 0u) << names[i];
                EXPECT_EQ(names[i].size(), std::string("Player 0000").size()) << names[i];
            }
        }
        EXPECT_NE(names[0], names[1]);
        auto& host = AddPlayer(numbers[0], names[0]);
        auto& guest = AddPlayer(numbers[1], names[1]);
        MeetByInvitation(host, guest);
        EXPECT_EQ(guest.transport().GetOtherPlayer()->playerDisplayName, names[0]);
        EXPECT_EQ(host.transport().GetOtherPlayer()->playerDisplayName, names[1]);
        host.lobby().CloseLobby();
        guest.lobby().CloseLobby();
        // The condition is never true, so this runs frames for 100 ms and gives both departures
        // time to reach the service before the next pair meets.
        PumpUntil([] { return false; }, std::chrono::milliseconds(100));
    }
}

TEST_F(LobbyManagerTest, EveryFreshGameHostsWithAMapSeedOfItsOwnAndAGivenSeedReplays)
{
    struct Host {
        const char* name;
        // Empty for a game that draws its own seed. A value fixes the start of the generator; it
        // is not the map seed itself.
        std::optional<int32_t> given;
    };
    const std::array<Host, 4> hosts { Host { "Aino", std::nullopt }, Host { "Bruno", std::nullopt },
        Host { "Cyril", 77 }, Host { "Dagny", 77 } };
    std::vector<int32_t> seeds;
    uint64_t number = 1;
    for (const Host& host : hosts) {
        // Each host's shared generator at one state, as every fresh game's is: the seed does not come from it.
        korvun::engine::Rand::Default().Seed(5);
        vesko::test::Player& player = AddPlayer(number++, host.name, 0, host.given);
        player.lobby().Host(player.lobby().CreateEmptyLobbyMetadata());
        ASSERT_TRUE(PumpUntil([&] { return player.lobby().currentLobbyID() != 0; })) << host.name;
        const auto* record = dynamic_cast<const VeskoLobbyData*>(player.lobby().lobbyMetaData());
        ASSERT_NE(record, nullptr);
        seeds.push_back(record->mapSeed);
    }
    EXPECT_NE(seeds[0], seeds[1]) << "two fresh games host with seeds of their own";
    // A generator started at 77 and asked for one number over the full int32 range must give what
    // Cyril and Dagny drew. It is kept for the second draw further down, so nothing else may be
    // drawn from it in between.
    korvun::engine::Rand replay(77);
    const int32_t expected = replay.RandomInt(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(seeds[2], expected);
    EXPECT_EQ(seeds[3], expected) << "a given seed replays";

    // The guest who joins reads the host's seed; a new draw by the host reaches it too.
    vesko::test::Player& host = *players[2];
    // The host here is Cyril, whose draws `replay` can foretell. Adding a player may move the
    // vector's contents, yet the reference holds, because the players are kept by pointer.
    vesko::test::Player& guest = AddPlayer(number++, "Eero");
    uint64_t invitedTo = 0;
    guest.store().onLobbyInvite = [&](uint64_t lobby, uint64_t) { invitedTo = lobby; };
    ASSERT_TRUE(host.lobby().InviteToLobby(guest.store().GetSteamID()));
    ASSERT_TRUE(PumpUntil([&] { return invitedTo != 0; }));
    guest.store().AcceptInvite(invitedTo);
    // Gives no seed until the record shows version 1: a record without the host's data already has
    // some seed of its own, which would be mistaken for the answer.
    const auto guestSeed = [&] {
        const auto* record = dynamic_cast<const VeskoLobbyData*>(guest.lobby().lobbyMetaData());
        return record != nullptr && record->gameVersion == 1 ? std::optional(record->mapSeed) : std::nullopt;
    };
    ASSERT_TRUE(PumpUntil([&] { return guestSeed() == expected; }));
    host.lobby().CreateNewMapSeed();
    host.lobby().SendUpdatedLobbyMetadata();
    const int32_t redrawn = dynamic_cast<const VeskoLobbyData*>(host.lobby().lobbyMetaData())->mapSeed;
    // This is the second number of `replay`, so it also shows that the host had drawn once and no
    // more before.
    EXPECT_EQ(redrawn, replay.RandomInt(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    EXPECT_TRUE(PumpUntil([&] { return guestSeed() == redrawn; }));
}

TEST_F(LobbyManagerTest, TheLobbyRefusesWhatItsRulesForbid)
{
    auto& host = AddPlayer(1, "Aino");
    auto& guest = AddPlayer(2, "Bruno");
    auto& third = AddPlayer(3, "Cyril");
    MeetByInvitation(host, guest);
    const uint64_t lobby = host.lobby().currentLobbyID();
    // Full: a third player, invited too, is refused.
    ASSERT_TRUE(host.lobby().InviteToLobby(third.store().GetSteamID()));
    // The invitation should have reached the service before the join, so that the full lobby is
    // the reason for the refusal and not a missing invitation.
    Settle();
    third.store().JoinLobby(lobby);
    ASSERT_TRUE(PumpUntil([&] { return third.transport().networkState() == State::JoinFailed; }));
    EXPECT_EQ(third.lobby().currentLobbyID(), 0u);
    // Only the host changes the lobby's data: the guest's client will not send it, and a forged request is refused.
    EXPECT_FALSE(guest.store().SetLobbyData(lobby, "mapSeed", "1"));
    const int64_t refusedBefore = service->directory().counters().refused;
    platform::lobbywire::SetLobbyData forged { lobby, "mapSeed", "1" };
    // A bare peer is used because a game's store stops such a request itself, as the guest's
    // attempt above shows, and the service's own check would not be reached.
    auto raw = platform::EnetHost::Create(std::nullopt, 1, 1);
    auto peer = raw->Connect({ "127.0.0.1", service->port() });
    PumpUntil([&] {
        raw->Poll([&](platform::EnetHost::Event& event) {
            if (event.kind == platform::EnetHost::EventKind::Connected) {
                raw->Send(peer, 0,
                    platform::lobbywire::Encode(platform::lobbywire::Login { platform::lobbywire::kProtocolVersion,
                        platform::MakeStoreId(platform::StoreIdKind::User, 9), "Mallory", 0, 0, 1 }));
                // The login goes ahead on the same channel, so the service handles the forged
                // request as one from a known player who is not in the lobby.
                raw->Send(peer, 0, platform::lobbywire::Encode(forged));
            }
        });
        return service->directory().counters().refused > refusedBefore;
    });
    EXPECT_GT(service->directory().counters().refused, refusedBefore);
    EXPECT_NE(guest.store().GetLobbyData(lobby, "mapSeed"), "1");
}

/// The competitive ranks' board is the lobby service's: each player's last rank, best first, named as the player
/// logged in; what no game may post is refused and changes nothing.
TEST_F(LobbyManagerTest, TheRanksBoardKeepsEachPlayersLastRankBestFirstAndRefusesWhatNoGameMayPost)
{
    auto& aino = AddPlayer(1, "Aino");
    auto& bruno = AddPlayer(2, "Bruno");
    auto& cyril = AddPlayer(3, "Cyril");
    const std::string board = "MULTIPLAYER_VERSUS";
    struct Post {
        const char* what;
        vesko::test::Player* by;
        std::string board;
        int32_t score;
        bool taken;
    };
    // The posts build on one another and must stay in this order. Aino's 1710 gives way to 1600,
    // which falls behind Cyril's 1710, and the three refused posts leave Bruno 2250, Cyril 1710,
    // Aino 1600.
    const Post posts[] = {
        { "a first rank", &aino, board, 1710, true },
        { "a higher rank", &bruno, board, 2250, true },
        { "an equal rank, after the earlier one", &cyril, board, 1710, true },
        { "a rank that fell, in place of the earlier one", &aino, board, 1600, true },
        { "a board the service does not keep", &bruno, "MULTIPLAYER_COOP", 40, false },
        { "a rank below 0", &cyril, board, -5, false },
        { "a rank past the bound", &cyril, board, platform::lobbywire::kMaxBoardScore + 1, false },
    };
    for (const Post& post : posts) {
        SCOPED_TRACE(post.what);
        // This must be a copy: a reference to the live counters could move along with them and
        // show no difference.
        const auto before = service->directory().counters();
        post.by->lobby().PostScore(post.board, post.score);
        ASSERT_TRUE(PumpUntil([&] {
            const auto& now = service->directory().counters();
            // Either counter ends the wait, so a refused post does not run into the time limit.
            return now.scoresPosted != before.scoresPosted || now.refused != before.refused;
        }));
        EXPECT_EQ(service->directory().counters().scoresPosted, before.scoresPosted + (post.taken ? 1 : 0));
    }

    struct Read {
        const char* what;
        std::string board;
        int32_t start;
        int32_t count;
        bool known;
        std::vector<std::pair<std::string, int32_t>> rows; ///< Name and score, from the rank `start` on.
    };
    const Read reads[] = {
        { "the whole board", board, 1, 10, true, { { "Bruno", 2250 }, { "Cyril", 1710 }, { "Aino", 1600 } } },
        { "one row from the second place", board, 2, 1, true, { { "Cyril", 1710 } } },
        { "past the end", board, 4, 10, true, {} },
        { "a board the service does not keep", "MULTIPLAYER_COOP", 1, 10, false, {} },
    };
    for (const Read& read : reads) {
        SCOPED_TRACE(read.what);
        std::optional<platform::lobbywire::Scores> answer;
        LobbySubscription heard
            = aino.lobby().onScores.Listen([&](const platform::lobbywire::Scores& scores) { answer = scores; });
        // The client sends the request even for a board that the service does not keep; that comes
        // back as an answer with `known` false, no rows and zeros.
        ASSERT_TRUE(aino.lobby().RequestScores(read.board, read.start, read.count));
        ASSERT_TRUE(PumpUntil([&] { return answer.has_value(); }));
        EXPECT_EQ(answer->board, read.board);
        EXPECT_EQ(answer->known, read.known);
        // Total and own rank are those of the whole board, not of the page read: a page from rank
        // 4 has no rows but still tells 3 and 3.
        EXPECT_EQ(answer->total, read.known ? 3 : 0);
        EXPECT_EQ(answer->ownRank, read.known ? 3 : 0) << "Aino's place";
        std::vector<std::pair<std::string, int32_t>> rows;
        for (size_t i = 0; i < answer->rows.size(); ++i) {
            rows.emplace_back(answer->rows[i].name, answer->rows[i].score);
            EXPECT_EQ(answer->rows[i].rank, read.start + static_cast<int32_t>(i));
        }
        EXPECT_EQ(rows, read.rows);
    }
    // A board's name past the cap is not sent.
    EXPECT_FALSE(bruno.lobby().RequestScores(std::string(65, 'B'), 1, 10));
    EXPECT_FALSE(bruno.store().PostScore(std::string(65, 'B'), 1));
}

/// A full board keeps its cap of rows: a newcomer enters only above the last place, which it takes; a player
/// already on it moves as before.
TEST(LobbyLeaderboardsTest, AFullBoardTakesANewcomerOnlyAboveItsLastPlace)
{
    // The board is held to two rows, so the third player already meets the cap.
    platform::LobbyLeaderboards boards({ "MULTIPLAYER_VERSUS" }, 2);
    struct Post {
        const char* what;
        uint64_t user;
        int32_t score;
        bool taken;
        std::vector<std::pair<std::string, int32_t>> board; ///< Afterwards, best first.
    };
    // Each post works on the board left by the one before. Player 3 with 1400 only equals the last
    // place and is refused; with 1450 it pushes out player 2. Player 1 may then fall to 900,
    // because it replaces its own row, though a newcomer with 900 would be refused.
    const Post posts[] = {
        { "a first row", 1, 1500, true, { { "p1", 1500 } } },
        { "a second row fills the board", 2, 1400, true, { { "p1", 1500 }, { "p2", 1400 } } },
        { "a newcomer at the last score", 3, 1400, false, { { "p1", 1500 }, { "p2", 1400 } } },
        { "a newcomer above the last place takes it", 3, 1450, true, { { "p1", 1500 }, { "p3", 1450 } } },
        { "a player on the board falls below the others", 1, 900, true, { { "p3", 1450 }, { "p1", 900 } } },
    };
    for (const Post& post : posts) {
        SCOPED_TRACE(post.what);
        const std::optional<std::string> refused
            = boards.Post(post.user, "p" + std::to_string(post.user), { "MULTIPLAYER_VERSUS", post.score });
        EXPECT_EQ(!refused.has_value(), post.taken) << refused.value_or("");
        if (!post.taken) {
            EXPECT_EQ(
                refused.value_or(""), "the board \"MULTIPLAYER_VERSUS\" is full and the score would not enter it");
        }
        const platform::lobbywire::Scores read = boards.Read(post.user, { "MULTIPLAYER_VERSUS", 1, 10 });
        std::vector<std::pair<std::string, int32_t>> rows;
        for (const auto& row : read.rows)
            rows.emplace_back(row.name, row.score);
        EXPECT_EQ(rows, post.board);
        EXPECT_EQ(read.total, static_cast<int32_t>(post.board.size()));
    }
}

/// A board's rows from a service that breaks the board's own rules are refused with the reason, and a sound
/// answer is read back equal.
TEST_F(LobbyManagerTest, RowsOfABoardThatBreakItsRulesAreRefusedWithTheReason)
{
    namespace wire = platform::lobbywire;
    // A service of its own that takes the login and answers each request with the next of these.
    auto forger = platform::EnetHost::Create(platform::NetAddress { "127.0.0.1", 0 }, 1, 1);
    // Port 0 lets the system pick a free port, which is read back from the forger when the client
    // connects.
    ASSERT_TRUE(forger);
    const auto row = [](int32_t rank, int32_t score) { return wire::ScoreRow { 7, "Mallory", rank, score }; };
    struct Case {
        const char* what;
        wire::Scores sent;
        std::string refused; ///< The start of the reason; empty for an answer that is taken.
    };
    // The fields are the board, whether it is known, its total, the rows and the player's own
    // place. The sound page has ranks 2 and 3 of a board of 5 with the player at 4: the own place
    // need not be on the page, but must not pass the total, as 3 does on a board of 2.
    const Case cases[] = {
        { "a sound page", { "MULTIPLAYER_VERSUS", true, 5, { row(2, 1900), row(3, 1800) }, 4 }, "" },
        { "ranks out of order", { "MULTIPLAYER_VERSUS", true, 5, { row(3, 1900), row(2, 1800) }, 0 },
            "the rank 2 is out of order" },
        { "a rank past the end", { "MULTIPLAYER_VERSUS", true, 2, { row(1, 1900), row(3, 1800) }, 0 },
            "the rank 3 is out of order or past the board's end" },
        { "a score out of bounds", { "MULTIPLAYER_VERSUS", true, 2, { row(1, -1) }, 0 }, "the score -1 is outside" },
        { "more rows than the board holds", { "MULTIPLAYER_VERSUS", true, 1, { row(1, 5), row(2, 4) }, 0 },
            "more rows than the 1" },
        { "a place not on the board", { "MULTIPLAYER_VERSUS", true, 2, { row(1, 5) }, 3 }, "the player's place 3" },
        { "rows of an unknown board", { "MULTIPLAYER_VERSUS", false, 0, { row(1, 5) }, 0 },
            "rows of a board the service says it does not keep" },
    };
    // Moves on with each score request served, so the loop below has to ask once per case and in
    // the table's order.
    size_t next = 0;
    // The forger is polled by the test itself: unless this runs within the wait, neither the login
    // nor a request is answered.
    const auto serve = [&] {
        forger->Poll([&](platform::EnetHost::Event& event) {
            if (event.kind != platform::EnetHost::EventKind::Received) return;
            const auto message = wire::Decode(event.data);
            if (!message) return;
            if (std::holds_alternative<wire::Login>(*message))
                forger->Send(event.peer, 0, wire::Encode(wire::LoginResult { true, {} }));
            if (std::holds_alternative<wire::RequestScores>(*message) && next < std::size(cases))
                forger->Send(event.peer, 0, wire::Encode(cases[next++].sent));
        });
        forger->Flush();
    };
    auto client = platform::LobbyClient::Connect({ "127.0.0.1", forger->port() },
        { platform::MakeStoreId(platform::StoreIdKind::User, 8), "Ewa", 0, 0 }, nullptr);
    ASSERT_TRUE(client);
    std::optional<std::pair<wire::Scores, std::string>> heard;
    client->onScores = [&](const wire::Scores& scores, const std::string& refused) { heard.emplace(scores, refused); };
    ASSERT_TRUE(PumpUntil([&] {
        serve();
        client->RunCallbacks();
        return client->initialized();
    }));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the answer of the case before would end the wait at once.
        heard.reset();
        ASSERT_TRUE(client->RequestScores("MULTIPLAYER_VERSUS", 1, 10));
        ASSERT_TRUE(PumpUntil([&] {
            serve();
            client->RunCallbacks();
            return heard.has_value();
        }));
        if (c.refused.empty()) {
            EXPECT_EQ(heard->second, "");
            EXPECT_EQ(heard->first, c.sent) << "read back equal";
        } else {
            EXPECT_EQ(heard->second.rfind(c.refused, 0), 0u) << heard->second;
            // A refused answer still names its board but carries no rows and counts as unknown, so
            // a game that looks past the reason has no rows to show.
            EXPECT_FALSE(heard->first.known);
            EXPECT_TRUE(heard->first.rows.empty());
            EXPECT_EQ(heard->first.board, c.sent.board);
        }
    }
}

TEST_F(LobbyManagerTest, EachMemberPublishesOnlyItsOwnStatisticsWhichTheOtherReadsUntilItLeaves)
{
    auto& host = AddPlayer(1, "Aino", 1200);
    auto& guest = AddPlayer(2, "Bruno", 1300);
    MeetByInvitation(host, guest);
    const uint64_t lobby = host.lobby().currentLobbyID();
    const uint64_t guestId = guest.store().GetSteamID();
    // Nothing has been published at this point: the guest's rank comes with its login, while a win
    // count has no such source and so has no value.
    EXPECT_EQ(host.lobby().GetUserStat(guestId, "versus_rank"), 1300) << "the rank given at login";
    EXPECT_EQ(host.lobby().GetUserStat(guestId, "versus_win_count"), std::nullopt) << "nothing published yet";
    ASSERT_TRUE(guest.lobby().PublishUserStat("versus_win_count", 4));
    ASSERT_TRUE(guest.lobby().PublishUserStat("versus_rank", 1340));
    ASSERT_TRUE(PumpUntil([&] { return host.lobby().GetUserStat(guestId, "versus_win_count") == 4; }));
    EXPECT_EQ(host.lobby().GetUserStat(guestId, "versus_rank"), 1340) << "published after the login, it is newer";
    EXPECT_EQ(guest.lobby().GetUserStat(guestId, "versus_rank"), 1340) << "and the game reads its own the same";
    EXPECT_EQ(host.store().GetLobbyMemberData(lobby, guestId, "versus_win_count"), "4");

    // Past the caps the client sends nothing: a ninth name, a long value, a lobby it is not in.
    for (int32_t i = 0; i < 6; ++i)
        EXPECT_TRUE(guest.store().SetLobbyMemberData(lobby, "k" + std::to_string(i), "1"));
    // The two names published above and k0 to k5 make eight, so a further name is the ninth.
    EXPECT_FALSE(guest.store().SetLobbyMemberData(lobby, "one too many", "1"));
    EXPECT_FALSE(guest.store().SetLobbyMemberData(lobby, "versus_win_count", std::string(33, '9')));
    EXPECT_FALSE(guest.store().SetLobbyMemberData(lobby + 1, "versus_win_count", "5"));

    // A stranger's forged data for a lobby it is not in is refused and reaches no one.
    const int64_t refusedBefore = service->directory().counters().refused;
    auto raw = platform::EnetHost::Create(std::nullopt, 1, 1);
    auto peer = raw->Connect({ "127.0.0.1", service->port() });
    PumpUntil([&] {
        raw->Poll([&](platform::EnetHost::Event& event) {
            if (event.kind != platform::EnetHost::EventKind::Connected) return;
            raw->Send(peer, 0,
                platform::lobbywire::Encode(platform::lobbywire::Login { platform::lobbywire::kProtocolVersion,
                    platform::MakeStoreId(platform::StoreIdKind::User, 9), "Mallory", 0, 0, 1 }));
            raw->Send(peer, 0,
                platform::lobbywire::Encode(
                    platform::lobbywire::SetLobbyMemberData { lobby, "versus_win_count", "99" }));
        });
        return service->directory().counters().refused > refusedBefore;
    });
    EXPECT_GT(service->directory().counters().refused, refusedBefore);
    // The refusal alone would not show that the data stayed out, so the host's view must still be
    // 4.
    EXPECT_EQ(host.lobby().GetUserStat(guestId, "versus_win_count"), 4);

    // Gone with the member: a game that leaves and comes back has published nothing yet.
    guest.lobby().CloseLobby();
    // The host must have seen the guest go, since the guest's entries are dropped with its
    // departure and are read straight after.
    ASSERT_TRUE(PumpUntil([&] { return !host.transport().GetOtherPlayer(); }));
    EXPECT_EQ(host.store().GetLobbyMemberData(lobby, guestId, "versus_win_count"), "");
    // No second invitation is sent before this join. The guest returns with the same id, so an old
    // entry would be found again had it been kept.
    guest.store().JoinLobby(lobby);
    ASSERT_TRUE(PumpUntil([&] { return host.transport().GetOtherPlayer().has_value(); }));
    EXPECT_EQ(host.lobby().GetUserStat(guestId, "versus_win_count"), std::nullopt);
}

TEST_F(LobbyManagerTest, AFriendsOnlyLobbyTakesNobodyUninvitedAndAnotherVersionIsNotJoined)
{
    auto& host = AddPlayer(1, "Aino");
    auto& stranger = AddPlayer(2, "Bruno");
    host.lobby().Host(host.lobby().CreateEmptyLobbyMetadata());
    ASSERT_TRUE(PumpUntil([&] { return host.lobby().currentLobbyID() != 0; }));
    std::vector<std::pair<std::string, std::string>> mismatches;
    stranger.lobby().onVersionMismatch.Add(
        [&](std::string own, std::string theirs) { mismatches.emplace_back(own, theirs); });
    // A lobby the store never showed has no version to match.
    stranger.lobby().JoinLobby(host.lobby().currentLobbyID(), false);
    // Checked without pumping, as the mismatch is told within JoinLobby. The stranger's own
    // version is "1", and the lobby's is empty because the stranger has not asked for its data.
    EXPECT_EQ(mismatches, (std::vector<std::pair<std::string, std::string>> { { "1", "" } }));
    // Joining through the store goes past the version check, so that the service itself has to
    // refuse the uninvited player.
    stranger.store().JoinLobby(host.lobby().currentLobbyID());
    ASSERT_TRUE(PumpUntil([&] { return stranger.transport().networkState() == State::JoinFailed; }));
    EXPECT_EQ(host.lobby().connectedPlayers().size(), 1u);
}

TEST_F(LobbyManagerTest, WhenTheHostLeavesTheGuestTakesTheLobbyOverAndLosesItsPartner)
{
    auto& host = AddPlayer(1, "Aino");
    auto& guest = AddPlayer(2, "Bruno");
    MeetByInvitation(host, guest);
    int lost = 0;
    guest.transport().onDisconnect.Add([&] { ++lost; });
    int closedOnHost = 0;
    host.lobby().onLobbyClosed.Add([&] { ++closedOnHost; });
    host.lobby().CloseLobby();
    // The host's own closing takes effect within the call, so the count and the state are checked
    // before frames run.
    EXPECT_EQ(closedOnHost, 1);
    EXPECT_EQ(host.transport().networkState(), State::Disconnected);
    // The guest learns of it while frames are pumped. The lobby lives on with the guest as its
    // host and sole member.
    ASSERT_TRUE(PumpUntil([&] { return lost == 1; }));
    EXPECT_TRUE(guest.lobby().isHosting());
    EXPECT_EQ(guest.lobby().connectedPlayers(), std::vector<uint64_t> { guest.store().GetSteamID() });
    EXPECT_FALSE(guest.transport().GetOtherPlayer());
}

TEST_F(LobbyManagerTest, LobbyDataPastTheServicesRateIsToldBackSetAgainAndReachesEveryReader)
{
    auto& host = AddPlayer(1, "Aino");
    auto& reader = AddPlayer(2, "Bruno");
    // Public, because the reader looks at the data without having joined or been invited.
    host.lobby().Host(platform::lobbywire::LobbyType::Public, host.lobby().CreateEmptyLobbyMetadata());
    ASSERT_TRUE(PumpUntil([&] { return host.transport().networkState() == State::WaitingForPlayers; }));
    const uint64_t lobby = host.lobby().currentLobbyID();
    // Five rounds of twenty keys in one frame: past the burst the service takes from one game.
    for (int round = 0; round < 5; ++round)
        for (int key = 0; key < 20; ++key)
            ASSERT_TRUE(host.store().SetLobbyData(
                lobby, "k" + std::to_string(key), std::to_string(round) + "/" + std::to_string(key)));
    // All twenty keys must show the last round, "4/0" to "4/19". An older round's value counts as
    // missing, so a dropped request that was set again over a newer value would fail too.
    const auto allArrived = [&] {
        for (int key = 0; key < 20; ++key)
            if (reader.store().GetLobbyData(lobby, "k" + std::to_string(key)) != "4/" + std::to_string(key))
                return false;
        return true;
    };
    auto asked = std::chrono::steady_clock::now() - std::chrono::seconds(1);
    EXPECT_TRUE(PumpUntil(
        [&] {
            // The reader is not a member and so has to ask for the data again. It does so at most
            // once in 250 ms, which keeps its own requests few.
            if (std::chrono::steady_clock::now() - asked > std::chrono::milliseconds(250)) {
                asked = std::chrono::steady_clock::now();
                reader.store().RequestLobbyData(lobby);
            }
            return allArrived();
        },
        std::chrono::seconds(6)))
        << "what the service dropped was never set again";
    // Without this the test could pass on a service that dropped nothing of the 5 x 20 = 100
    // requests.
    EXPECT_GT(service->counters().rateLimited, 0);
    EXPECT_GE(host.store().timesThrottled(), 1);
    // There is one warning for each time the store was held back, so the log neither misses one
    // nor repeats it per dropped key.
    EXPECT_EQ(log.CountContaining("Warning", "The lobby service dropped a request"), host.store().timesThrottled());
}

/// A rank posted while the service drops this game's requests for coming too fast goes again once it may: the
/// board holds it in the end, and the game is not told to wait without end.
TEST_F(LobbyManagerTest, ARankPostedPastTheServicesRateGoesAgainWhenTheServiceAllowsIt)
{
    auto& poster = AddPlayer(1, "Aino");
    const uint64_t user = poster.store().GetSteamID();
    const std::string board = "MULTIPLAYER_VERSUS";
    // Past the burst the service takes from one game in one frame, and the rank last.
    for (int i = 0; i < 150; ++i)
        poster.store().RequestLobbyData(platform::MakeStoreId(platform::StoreIdKind::Lobby, 77));
    // The 150 requests before it have used up what the service takes at once, which is why this
    // post is among the dropped.
    poster.lobby().PostScore(board, 1480);
    // Looks at the service's board directly, since a request from the game would fall under the
    // same rate limit.
    const auto ownRow = [&] {
        const platform::lobbywire::Scores read
            = service->directory().leaderboards().Read(user, platform::lobbywire::RequestScores { board, 1, 10 });
        return read.ownRank == 1 && !read.rows.empty() && read.rows[0].score == 1480;
    };
    EXPECT_TRUE(PumpUntil(ownRow, std::chrono::seconds(6))) << "the dropped rank never went again";
    EXPECT_GT(service->counters().rateLimited, 0);
    EXPECT_GE(poster.store().timesThrottled(), 1);
    // A later rank in place of it, past the wait, is taken as it stands.
    poster.lobby().PostScore(board, 1500);
    EXPECT_TRUE(PumpUntil([&] {
        const platform::lobbywire::Scores read
            = service->directory().leaderboards().Read(user, platform::lobbywire::RequestScores { board, 1, 10 });
        return !read.rows.empty() && read.rows[0].score == 1500;
    }));
}

TEST_F(LobbyManagerTest, AGameThatIsLostIsSeenLeavingWithinFiveSeconds)
{
    auto& host = AddPlayer(1, "Aino");
    auto& guest = AddPlayer(2, "Bruno");
    MeetByInvitation(host, guest);
    int lost = 0;
    host.transport().onDisconnect.Add([&] { ++lost; });
    // The guest's game stops answering: its frames no longer run.
    std::unique_ptr<vesko::test::Player> gone = std::move(players.back());
    players.pop_back();
    const auto start = std::chrono::steady_clock::now();
    // The wait runs for 8 seconds, longer than the 6 allowed below, so a notice that comes in
    // between still fails, on its time.
    ASSERT_TRUE(PumpUntil([&] { return lost == 1; }, std::chrono::seconds(8)));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(6));
    EXPECT_EQ(host.lobby().connectedPlayers().size(), 1u);
    EXPECT_EQ(service->directory().userCount(), 1u);
}

} // namespace
} // namespace korvun::game
