// The lobby service's invitations and its players' presence, by the service's own rules and through two games.
#include "platform/LobbyDirectory.h"
#include "tests/game/matchrecords/lobby/LobbyServiceFixture.h"

#include <map>

namespace korvun::game {
namespace {

namespace wire = platform::lobbywire;
using platform::MakeStoreId;
using platform::StoreIdKind;
using InvitationClock = std::chrono::steady_clock;

uint64_t Invitee(uint64_t n)
{
    return MakeStoreId(StoreIdKind::User, n);
}

/// A directory on a clock of the test's, with what each player was sent.
struct InvitationDirectory {
    // Time stands still unless a test adds to it, so a limit can be tried one second before its
    // end and again at its end without waiting.
    InvitationClock::time_point now {};
    std::map<uint64_t, std::vector<wire::Message>> sent;
    // The directory calls back into this object through the captured `this`, so the struct must
    // stay at its address: a copy would still write to the first one's `sent`. It is declared last
    // because members are built in order, and `now` and `sent` must exist before it.
    platform::LobbyDirectory directory { [this](uint64_t user, const wire::Message& m) { sent[user].push_back(m); },
        platform::LobbyDirectory::Limits {}, [this] { return now; } };

    void LogIn(uint64_t user, const std::string& name)
    {
        ASSERT_FALSE(directory.Login(wire::Login { wire::kProtocolVersion, user, name, 0, 0, 1 }, "10.0.0.1", 1));
    }
    // Asks for a lobby with two places and finds its id among the user's messages. The search
    // starts at the oldest message, so a second call for one user would find the first lobby
    // again; 0 means that no lobby was created.
    uint64_t Host(uint64_t user, wire::LobbyType type = wire::LobbyType::FriendsOnly)
    {
        directory.Handle(user, wire::CreateLobby { type, 2 });
        for (const wire::Message& m : sent[user])
            if (auto* created = std::get_if<wire::LobbyCreated>(&m)) return created->lobby;
        return 0;
    }
    template <class T> std::vector<T> Of(uint64_t user)
    {
        std::vector<T> found;
        for (const wire::Message& m : sent[user])
            if (auto* one = std::get_if<T>(&m)) found.push_back(*one);
        return found;
    }
    /// The answer to one invitation: "sent" or the service's reason.
    std::string Invite(uint64_t from, uint64_t lobby, uint64_t to)
    {
        // Older answers are dropped first, so exactly one InviteResult must come from this call;
        // none or two would be told as a count and fail the comparison.
        sent[from].clear();
        directory.Handle(from, wire::InviteUser { lobby, to });
        const auto answers = Of<wire::InviteResult>(from);
        if (answers.size() != 1) return "answered " + std::to_string(answers.size()) + " times";
        return answers[0].sent ? "sent" : answers[0].reason;
    }
};

TEST(LobbyInvitations, OnlyAMemberInvitesAnOnlinePlayerOutsideTheLobbyWithinTheCaps)
{
    InvitationDirectory service;
    const uint64_t aino = Invitee(1), bruno = Invitee(2), cyril = Invitee(3), offline = Invitee(4);
    service.LogIn(aino, "Aino");
    service.LogIn(bruno, "Bruno");
    service.LogIn(cyril, "Cyril");
    const uint64_t lobby = service.Host(aino);
    // A second lobby gives the table an existing id of the wrong kind, to be refused as a player's
    // id.
    const uint64_t cyrilsLobby = service.Host(cyril);
    ASSERT_NE(lobby, 0u);
    struct Case {
        const char* what;
        uint64_t from;
        uint64_t lobby;
        uint64_t to;
        std::string answer;
    };
    const std::vector<Case> cases {
        { "no such lobby", aino, MakeStoreId(StoreIdKind::Lobby, 999), bruno, "there is no such lobby" },
        { "a stranger to the lobby", bruno, lobby, cyril, "only the lobby's members invite to it" },
        { "oneself", aino, lobby, aino, "a player does not invite itself" },
        { "a lobby's id as a player", aino, lobby, cyrilsLobby, "that is not a player's id" },
        { "a player not logged in", aino, lobby, offline, "that player is not online" },
        { "a friend", aino, lobby, bruno, "sent" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        service.sent[c.to].clear();
        EXPECT_EQ(service.Invite(c.from, c.lobby, c.to), c.answer);
        // Only a sent invitation reaches its player, naming the inviter as it logged in.
        const auto invitations = service.Of<wire::LobbyInvite>(c.to);
        if (c.answer == "sent") {
            ASSERT_EQ(invitations.size(), 1u);
            EXPECT_EQ(invitations[0], (wire::LobbyInvite { lobby, aino, "Aino" }));
        } else if (c.to != c.from) {
            EXPECT_TRUE(invitations.empty());
        }
    }
    // The invited player joins; a member is not invited again.
    service.directory.Handle(bruno, wire::JoinLobby { lobby });
    EXPECT_EQ(service.Invite(aino, lobby, bruno), "that player is in the lobby already");
    // The guest, a member, may invite too (the lobby being full, the join would still be refused).
    EXPECT_EQ(service.Invite(bruno, lobby, cyril), "sent");
    // The two are Aino's to Bruno from the table and Bruno's to Cyril just above; the six refusals
    // are not counted.
    EXPECT_EQ(service.directory.counters().invitationsSent, 2);
}

TEST(LobbyInvitations, APlayerSendsAtMostTenAMinuteAndALobbyInvitesAtMostSixteen)
{
    InvitationDirectory service;
    const uint64_t host = Invitee(1);
    service.LogIn(host, "Host");
    for (uint64_t n = 10; n < 40; ++n)
        service.LogIn(Invitee(n), "P" + std::to_string(n));
    const uint64_t lobby = service.Host(host);
    for (uint64_t n = 10; n < 20; ++n)
        ASSERT_EQ(service.Invite(host, lobby, Invitee(n)), "sent") << n;
    // Players 10 to 19 used up the ten, so the eleventh invitation in the same instant is refused.
    EXPECT_EQ(service.Invite(host, lobby, Invitee(20)), "at most 10 invitations go in a minute");
    service.now += std::chrono::seconds(59);
    EXPECT_EQ(service.Invite(host, lobby, Invitee(20)), "at most 10 invitations go in a minute");
    service.now += std::chrono::seconds(1);
    // After 60 seconds the first ten no longer count against the host. These six, players 20 to
    // 25, bring the lobby to 10 + 6 = 16 invited players.
    for (uint64_t n = 20; n < 26; ++n)
        ASSERT_EQ(service.Invite(host, lobby, Invitee(n)), "sent") << n;
    // Another minute clears the host's own limit, so the refusal that follows can come from the
    // lobby's cap alone.
    service.now += std::chrono::minutes(1);
    EXPECT_EQ(service.Invite(host, lobby, Invitee(26)), "the lobby has invited 16 players, as many as it may");
    // One invited before may be asked again.
    EXPECT_EQ(service.Invite(host, lobby, Invitee(10)), "sent");
}

TEST(LobbyInvitations, PresenceTellsWhoIsOnlineAndInALobbyAndAPlayerIsFoundByItsExactName)
{
    InvitationDirectory service;
    const uint64_t aino = Invitee(1), bruno = Invitee(2), gone = Invitee(3);
    service.LogIn(aino, "Aino");
    service.LogIn(bruno, "Bruno");
    service.Host(bruno);
    // The rows come back in the order asked. Bruno hosts and so is in a lobby; `gone` has not
    // logged in and gets a row with an empty name instead of being left out.
    service.directory.Handle(aino, wire::RequestPresence { { bruno, gone, aino } });
    service.directory.Handle(aino, wire::FindPlayer { "Bruno" });
    service.directory.Handle(aino, wire::FindPlayer { "bruno" });
    const auto presence = service.Of<wire::Presence>(aino);
    ASSERT_EQ(presence.size(), 1u);
    EXPECT_EQ(presence[0].rows,
        (std::vector<wire::PresenceRow> {
            { bruno, true, true, "Bruno" }, { gone, false, false, "" }, { aino, true, false, "Aino" } }));
    // The name is matched by case: "bruno" is answered with id 0, which stands for nobody found.
    EXPECT_EQ(
        service.Of<wire::PlayerFound>(aino), (std::vector<wire::PlayerFound> { { "Bruno", bruno }, { "bruno", 0 } }));
    // The page of a presence request is capped where it is read.
    wire::RequestPresence tooMany;
    tooMany.users.assign(wire::kMaxPresenceUsers + 1, bruno);
    std::vector<uint8_t> bytes;
    EXPECT_THROW(bytes = wire::Encode(tooMany), std::exception);
    tooMany.users.pop_back();
    bytes = wire::Encode(tooMany);
    // Encode refuses a list of 65 itself, so the oversized one is made by hand from a sound
    // message of 64 ids. Its second byte holds the count, and Decode's reason shows that it is the
    // count that is refused, not the missing id.
    bytes[1] = static_cast<uint8_t>(wire::kMaxPresenceUsers + 1); // the count, claimed one larger
    std::string why;
    EXPECT_FALSE(wire::Decode(bytes, &why));
    EXPECT_EQ(why, "a list is longer than 64");
}

TEST(LobbyInvitations, AGameOfTheLastLobbyProtocolIsRefusedByItsReason)
{
    InvitationDirectory service;
    const std::optional<std::string> refused = service.directory.Login(
        wire::Login { wire::kProtocolVersion - 1, Invitee(1), "Old", 0, 0, 1 }, "10.0.0.1", 1);
    ASSERT_TRUE(refused.has_value());
    // The text names both versions, so it has to be changed here whenever kProtocolVersion is
    // raised.
    EXPECT_EQ(*refused, "the game speaks lobby protocol 3, this service 4");
}

struct LobbyInvitationTest : vesko::test::LobbyServiceTest { };

/// Through two games: the invited one is offered the invitation with its inviter's name, accepts it, and its
/// store's join request takes it into the friends-only lobby; a refused invitation is told to the inviter.
TEST_F(LobbyInvitationTest, AnAcceptedInvitationJoinsTheFriendsOnlyLobbyAndARefusedOneIsToldWhy)
{
    auto& host = AddPlayer(1, "Aino");
    auto& guest = AddPlayer(2, "Bruno");
    ASSERT_TRUE(PumpUntil([&] { return host.transport().initialized() && guest.transport().initialized(); }));
    host.lobby().Host(std::make_unique<VeskoLobbyData>());
    ASSERT_TRUE(PumpUntil([&] { return host.lobby().currentLobbyID() != 0; }));
    const uint64_t lobby = host.lobby().currentLobbyID();

    std::vector<wire::InviteResult> answers;
    // Each of the two subscriptions is declared after the vector its callback writes to, so it is
    // destroyed before that vector.
    const LobbySubscription answered
        = host.lobby().onInviteResult.Listen([&](wire::InviteResult result) { answers.push_back(result); });
    std::vector<std::string> offers;
    const LobbySubscription offered = guest.lobby().onInvitationOffered.Listen(
        [&](uint64_t to, uint64_t, std::string name) { offers.push_back(std::to_string(to) + " " + name); });
    // InviteToLobby returns true although the player is offline: the client passes the request on,
    // and the refusal is told later through onInviteResult.
    ASSERT_TRUE(host.lobby().InviteToLobby(Invitee(7)));
    ASSERT_TRUE(PumpUntil([&] { return answers.size() == 1; }));
    EXPECT_EQ(answers[0], (wire::InviteResult { lobby, Invitee(7), false, "that player is not online" }));

    ASSERT_TRUE(host.lobby().InviteToLobby(guest.store().GetSteamID()));
    // The offer goes to the guest and the answer to the host, over two connections, so neither may
    // be relied on to come first.
    ASSERT_TRUE(PumpUntil([&] { return offers.size() == 1 && answers.size() == 2; }));
    EXPECT_TRUE(answers[1].sent);
    EXPECT_EQ(offers[0], std::to_string(lobby) + " Aino");
    ASSERT_EQ(guest.lobby().offeredInvitations().size(), 1u);
    EXPECT_FALSE(guest.lobby().AcceptInvitation(lobby + 1)) << "no invitation offered that lobby";
    EXPECT_EQ(guest.lobby().currentLobbyID(), 0u);
    ASSERT_TRUE(guest.lobby().AcceptInvitation(lobby));
    // Accepting takes the invitation off the list at once, before the join has been answered.
    EXPECT_TRUE(guest.lobby().offeredInvitations().empty());
    // The join is finished by the pumped frames, and both sides are waited for because the guest's
    // name for its partner is read below.
    ASSERT_TRUE(PumpUntil([&] { return host.transport().GetOtherPlayer() && guest.transport().GetOtherPlayer(); }));
    EXPECT_EQ(guest.lobby().currentLobbyID(), lobby);
    EXPECT_TRUE(guest.lobby().isFriendsOnly());
    EXPECT_EQ(guest.transport().GetOtherPlayer()->playerDisplayName, "Aino");
}

} // namespace
} // namespace korvun::game
