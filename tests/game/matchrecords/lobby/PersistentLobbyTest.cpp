/*
 * Tests the handshake by which two games meet again in their lobby after a match and record its
 * result once. Two full sessions are joined through the lobby service of the base fixture, and
 * each hands its packets to a HandshakeController, whose counters show what the manager asked of
 * its owner. The manager's Update takes simulated seconds, while PumpUntil and Settle let messages
 * cross. A finished handshake ignores later messages, so both managers are cleared before a new
 * one.
 */
#include "game/matchrecords/lobby/PersistentLobbyManager.h"
#include "platform/PeerNetworking.h"
#include "tests/game/matchrecords/lobby/LobbyServiceFixture.h"

namespace korvun::game {
namespace {

/// A lobby-phase controller as far as the handshake needs one: it owns the manager and counts what it is asked.
struct HandshakeController : IKorvunPacketReceiver, PersistentLobbyManager::Owner {
    // The callback captures this object's address, so a controller must not be copied or moved
    // once built.
    HandshakeController()
    {
        manager.onPersistentArrival.Add([this] { ++prepared; });
    }
    void RefreshStats() override { ++statsRefreshed; }
    void OnLobbyCreated() override { ++lobbyCreated; }
    void PersistentLobbyUpdate(bool won, int32_t difficulty) override { recorded.emplace_back(won, difficulty); }
    void OnArrivalWaitGivenUp() override { ++gaveUp; }
    // Usable only after Meet has set the transport; before that the pointer is null.
    SteamNetworkManager& network() override { return *transport; }
    const ReceiverMembers& NetworkMembers() const override { return members; }
    std::vector<IKorvunSubPacketReceiver*> NonMonoReceivers() override { return { &manager }; }

    ReceiverMembers members;
    SteamNetworkManager* transport = nullptr;
    PersistentLobbyManager manager { *this };
    int statsRefreshed = 0;
    int lobbyCreated = 0;
    int prepared = 0;
    int gaveUp = 0;
    std::vector<std::pair<bool, int32_t>> recorded;
};

struct PersistentLobbyTest : vesko::test::LobbyServiceTest {
    // Opens one player's session with the controller as receiver, then points the controller at
    // that session's transport, and waits for the transport to be initialized. The players are
    // held by unique_ptr, so the returned reference survives later growth of the list.
    vesko::test::Player& Meet(uint64_t number, const char* name, HandshakeController& controller)
    {
        auto player = std::make_unique<vesko::test::Player>();
        LobbySession::Options options;
        options.service = { "127.0.0.1", service->port() };
        options.user = platform::MakeStoreId(platform::StoreIdKind::User, number);
        options.name = name;
        player->session = LobbySession::Open(options, { &controller });
        controller.transport = &player->session->transport();
        players.push_back(std::move(player));
        vesko::test::Player& added = *players.back();
        EXPECT_TRUE(PumpUntil([&] { return added.transport().initialized(); }));
        return added;
    }
    void SetUp() override
    {
        LobbyServiceTest::SetUp();
        auto& a = Meet(1, "Aino", first);
        auto& b = Meet(2, "Bruno", second);
        QuickMatchLobby(a, b);
    }
    void QuickMatchLobby(vesko::test::Player& a, vesko::test::Player& b)
    {
        // The order matters: the lobby id is 0 until hosting has succeeded, the joining store asks
        // for the lobby's data first, and the tests may send only when both transports see the
        // other player.
        a.lobby().Host(platform::lobbywire::LobbyType::Public, a.lobby().CreateEmptyLobbyMetadata());
        ASSERT_TRUE(PumpUntil([&] { return a.lobby().currentLobbyID() != 0; }));
        b.store().RequestLobbyData(a.lobby().currentLobbyID());
        Settle();
        b.lobby().JoinLobby(a.lobby().currentLobbyID(), false);
        ASSERT_TRUE(PumpUntil([&] { return a.transport().GetOtherPlayer() && b.transport().GetOtherPlayer(); }));
    }

    HandshakeController first;
    HandshakeController second;
};

TEST_F(PersistentLobbyTest, BothSidesRecordTheGameOnceWithTheValuesTheFirstSent)
{
    // Only the first side arrives by itself; the second learns the result from the message, which
    // is why both records must read true, 2.
    first.manager.PersistentLobbyArrival(true, true, 2);
    EXPECT_TRUE(first.manager.isPeristentWaiting());
    EXPECT_EQ(first.lobbyCreated, 1);
    ASSERT_TRUE(PumpUntil([&] { return first.prepared == 1 && second.prepared == 1; }));
    Settle();
    for (HandshakeController* side : { &first, &second }) {
        EXPECT_EQ(side->recorded, (std::vector<std::pair<bool, int32_t>> { { true, 2 } }));
        EXPECT_EQ(side->prepared, 1);
        EXPECT_TRUE(side->manager.persistentOpponentArrival());
        EXPECT_FALSE(side->manager.isPeristentWaiting());
    }
    // A late message after acceptance records, raises and sends nothing.
    const int64_t sent = players[1]->session->peers().counters().packetsSent;
    second.manager.PersistentLobbyArrival(false, false, 0);
    EXPECT_EQ(second.recorded.size(), 1u);
    EXPECT_EQ(second.prepared, 1);
    EXPECT_EQ(players[1]->session->peers().counters().packetsSent, sent);

    // Between two games the handshake starts afresh.
    first.manager.Clear();
    second.manager.Clear();
    // The other side opens this time, and its values are recorded on both: false and 1. The
    // prepared counters belong to the test and are not cleared, hence 2.
    second.manager.PersistentLobbyArrival(true, false, 1);
    ASSERT_TRUE(PumpUntil([&] { return first.prepared == 2 && second.prepared == 2; }));
    EXPECT_EQ(first.recorded.back(), (std::pair<bool, int32_t> { false, 1 }));
    EXPECT_EQ(second.recorded.back(), (std::pair<bool, int32_t> { false, 1 }));
}

TEST_F(PersistentLobbyTest, AGameBackFromItsMatchFirstAnnouncesAgainUntilTheOtherIsBackOrGivesUp)
{
    struct Case {
        const char* what;
        float otherStillInMatch; ///< Real seconds before the other game hears the lobby again; negative: never.
    };
    for (const Case& c :
        { Case { "the other comes back later", 2.5f }, Case { "the other never comes back", -1.0f } }) {
        SCOPED_TRACE(c.what);
        // Both cases run in one lobby with the same controllers, so managers and counters start
        // from nothing each time.
        for (HandshakeController* side : { &first, &second }) {
            side->manager.Clear();
            side->recorded.clear();
            side->prepared = 0;
            side->gaveUp = 0;
        }
        // The other game is still leaving its match: nothing in it hears the lobby's message.
        players[1]->transport().RemoveReceiver(second);
        first.manager.ReturnFromMatch(false, 3);
        float waited = 0.0f;
        bool back = false;
        const auto frame = [&] {
            first.manager.Update(0.016f);
            second.manager.Update(0.016f);
            waited += 0.016f;
            // Runs once, after about 157 frames of 0.016 s in the 2.5 s case. The receiver is
            // added before the second game returns, so that an answer finds somebody listening.
            if (!back && c.otherStillInMatch >= 0.0f && waited >= c.otherStillInMatch) {
                back = true;
                players[1]->transport().AddReceiver(second);
                second.manager.ReturnFromMatch(false, 3);
            }
        };
        if (c.otherStillInMatch >= 0.0f) {
            ASSERT_TRUE(PumpUntil(
                [&] {
                    frame();
                    return first.prepared == 1 && second.prepared == 1;
                },
                std::chrono::seconds(8)));
            Settle();
            for (HandshakeController* side : { &first, &second }) {
                EXPECT_EQ(side->recorded, (std::vector<std::pair<bool, int32_t>> { { false, 3 } }));
                EXPECT_FALSE(side->manager.isPeristentWaiting());
            }
            EXPECT_GE(first.manager.announcements(), 2) << "the first announcement went to nobody";
            continue;
        }
        // Never answered: the announcements stop at their bound and the lobby goes on alone.
        const float bound = PersistentLobbyManager::kArrivalResendSeconds
            * static_cast<float>(PersistentLobbyManager::kMaxArrivalAnnouncements + 1);
        // The bound is one interval more than the allowed announcements, so the wait after the
        // last one runs out too. Only the managers' clocks move in this loop, so the simulated
        // seconds pass without real waiting.
        while (waited < bound)
            frame();
        Settle();
        EXPECT_EQ(first.manager.announcements(), PersistentLobbyManager::kMaxArrivalAnnouncements);
        EXPECT_FALSE(first.manager.isPeristentWaiting());
        EXPECT_EQ(first.gaveUp, 1);
        // Giving up records no result on this side.
        EXPECT_TRUE(first.recorded.empty());
        players[1]->transport().AddReceiver(second);
    }
}

} // namespace
} // namespace korvun::game
