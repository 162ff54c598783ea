#include "tests/game/matchrecords/lobby/LobbyServiceFixture.h"

#include "game/matchrecords/lobby/StoreIdentity.h"

#include "foundation/core/Rand.h"

#include <array>
#include <iostream>
#include <limits>
#include <optional>
#include <vector>

namespace korvun::game {
namespace {

using State = SteamNetworkManager::NetworkState;
using Target = KorvunPacket::Target;
using LobbyType = platform::lobbywire::LobbyType;

struct LobbyManagerTest : vesko::test::LobbyServiceTest {
    /// The host's friends-only lobby with the guest invited in.
    void MeetByInvitation(vesko::test::Player& host, vesko::test::Player& guest)
    {
        host.lobby().Host(host.lobby().CreateEmptyLobbyMetadata());
        ASSERT_TRUE(PumpUntil([&] { return host.transport().networkState() == State::WaitingForPlayers; }));
        uint64_t invitedTo = 0;
        guest.store().onLobbyInvite = [&](uint64_t lobby, uint64_t) { invitedTo = lobby; };
        ASSERT_TRUE(host.lobby().InviteToLobby(guest.store().GetSteamID()));
        ASSERT_TRUE(PumpUntil([&] { return invitedTo != 0; }));
        guest.store().AcceptInvite(invitedTo);
        EXPECT_EQ(guest.transport().networkState(), State::JoiningLobby);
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
    const std::vector<uint64_t> members { host.store().GetSteamID(), guest.store().GetSteamID() };
    EXPECT_EQ(host.lobby().connectedPlayers(), members);
    EXPECT_EQ(guest.lobby().connectedPlayers(), members);
    EXPECT_EQ(guest.transport().networkState(), State::InLobby);
    EXPECT_TRUE(host.lobby().isHosting());
    EXPECT_FALSE(guest.lobby().isHosting());
    // The joiner reads the host's data: version, privacy, map seed.
    ASSERT_TRUE(
        PumpUntil([&] { return guest.lobby().lobbyMetaData() && guest.lobby().lobbyMetaData()->gameVersion == 1; }));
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
        PumpUntil([] { return false; }, std::chrono::milliseconds(100));
    }
}

TEST_F(LobbyManagerTest, EveryFreshGameHostsWithAMapSeedOfItsOwnAndAGivenSeedReplays)
{
    struct Host {
        const char* name;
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
    korvun::engine::Rand replay(77);
    const int32_t expected = replay.RandomInt(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(seeds[2], expected);
    EXPECT_EQ(seeds[3], expected) << "a given seed replays";

    // The guest who joins reads the host's seed; a new draw by the host reaches it too.
    vesko::test::Player& host = *players[2];
    vesko::test::Player& guest = AddPlayer(number++, "Eero");
    uint64_t invitedTo = 0;
    guest.store().onLobbyInvite = [&](uint64_t lobby, uint64_t) { invitedTo = lobby; };
    ASSERT_TRUE(host.lobby().InviteToLobby(guest.store().GetSteamID()));
    ASSERT_TRUE(PumpUntil([&] { return invitedTo != 0; }));
    guest.store().AcceptInvite(invitedTo);
    const auto guestSeed = [&] {
        const auto* record = dynamic_cast<const VeskoLobbyData*>(guest.lobby().lobbyMetaData());
        return record != nullptr && record->gameVersion == 1 ? std::optional(record->mapSeed) : std::nullopt;
    };
    ASSERT_TRUE(PumpUntil([&] { return guestSeed() == expected; }));
    host.lobby().CreateNewMapSeed();
    host.lobby().SendUpdatedLobbyMetadata();
    const int32_t redrawn = dynamic_cast<const VeskoLobbyData*>(host.lobby().lobbyMetaData())->mapSeed;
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
    Settle();
    third.store().JoinLobby(lobby);
    ASSERT_TRUE(PumpUntil([&] { return third.transport().networkState() == State::JoinFailed; }));
    EXPECT_EQ(third.lobby().currentLobbyID(), 0u);
    // Only the host changes the lobby's data: the guest's client will not send it, and a forged request is refused.
    EXPECT_FALSE(guest.store().SetLobbyData(lobby, "mapSeed", "1"));
    const int64_t refusedBefore = service->directory().counters().refused;
    platform::lobbywire::SetLobbyData forged { lobby, "mapSeed", "1" };
    auto raw = platform::EnetHost::Create(std::nullopt, 1, 1);
    auto peer = raw->Connect({ "127.0.0.1", service->port() });
    PumpUntil([&] {
        raw->Poll([&](platform::EnetHost::Event& event) {
            if (event.kind == platform::EnetHost::EventKind::Connected) {
                raw->Send(peer, 0,
                    platform::lobbywire::Encode(platform::lobbywire::Login { platform::lobbywire::kProtocolVersion,
                        platform::MakeStoreId(platform::StoreIdKind::User, 9), "Mallory", 0, 0, 1 }));
                raw->Send(peer, 0, platform::lobbywire::Encode(forged));
            }
        });
        return service->directory().counters().refused > refusedBefore;
    });
    EXPECT_GT(service->directory().counters().refused, refusedBefore);
    EXPECT_NE(guest.store().GetLobbyData(lobby, "mapSeed"), "1");
}

TEST_F(LobbyManagerTest, EachMemberPublishesOnlyItsOwnStatisticsWhichTheOtherReadsUntilItLeaves)
{
    auto& host = AddPlayer(1, "Aino", 1200);
    auto& guest = AddPlayer(2, "Bruno", 1300);
    MeetByInvitation(host, guest);
    const uint64_t lobby = host.lobby().currentLobbyID();
    const uint64_t guestId = guest.store().GetSteamID();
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
    EXPECT_EQ(host.lobby().GetUserStat(guestId, "versus_win_count"), 4);

    // Gone with the member: a game that leaves and comes back has published nothing yet.
    guest.lobby().CloseLobby();
    ASSERT_TRUE(PumpUntil([&] { return !host.transport().GetOtherPlayer(); }));
    EXPECT_EQ(host.store().GetLobbyMemberData(lobby, guestId, "versus_win_count"), "");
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
    EXPECT_EQ(mismatches, (std::vector<std::pair<std::string, std::string>> { { "1", "" } }));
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
    EXPECT_EQ(closedOnHost, 1);
    EXPECT_EQ(host.transport().networkState(), State::Disconnected);
    ASSERT_TRUE(PumpUntil([&] { return lost == 1; }));
    EXPECT_TRUE(guest.lobby().isHosting());
    EXPECT_EQ(guest.lobby().connectedPlayers(), std::vector<uint64_t> { guest.store().GetSteamID() });
    EXPECT_FALSE(guest.transport().GetOtherPlayer());
}

TEST_F(LobbyManagerTest, LobbyDataPastTheServicesRateIsToldBackSetAgainAndReachesEveryReader)
{
    auto& host = AddPlayer(1, "Aino");
    auto& reader = AddPlayer(2, "Bruno");
    host.lobby().Host(platform::lobbywire::LobbyType::Public, host.lobby().CreateEmptyLobbyMetadata());
    ASSERT_TRUE(PumpUntil([&] { return host.transport().networkState() == State::WaitingForPlayers; }));
    const uint64_t lobby = host.lobby().currentLobbyID();
    // Five rounds of twenty keys in one frame: past the burst the service takes from one game.
    for (int round = 0; round < 5; ++round)
        for (int key = 0; key < 20; ++key)
            ASSERT_TRUE(host.store().SetLobbyData(
                lobby, "k" + std::to_string(key), std::to_string(round) + "/" + std::to_string(key)));
    const auto allArrived = [&] {
        for (int key = 0; key < 20; ++key)
            if (reader.store().GetLobbyData(lobby, "k" + std::to_string(key)) != "4/" + std::to_string(key))
                return false;
        return true;
    };
    auto asked = std::chrono::steady_clock::now() - std::chrono::seconds(1);
    EXPECT_TRUE(PumpUntil(
        [&] {
            if (std::chrono::steady_clock::now() - asked > std::chrono::milliseconds(250)) {
                asked = std::chrono::steady_clock::now();
                reader.store().RequestLobbyData(lobby);
            }
            return allArrived();
        },
        std::chrono::seconds(6)))
        << "what the service dropped was never set again";
    EXPECT_GT(service->counters().rateLimited, 0);
    EXPECT_GE(host.store().timesThrottled(), 1);
    EXPECT_EQ(log.CountContaining("Warning", "The lobby service dropped a request"), host.store().timesThrottled());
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
    ASSERT_TRUE(PumpUntil([&] { return lost == 1; }, std::chrono::seconds(8)));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(6));
    EXPECT_EQ(host.lobby().connectedPlayers().size(), 1u);
    EXPECT_EQ(service->directory().userCount(), 1u);
}

} // namespace
} // namespace korvun::game
