/*
 * Runs two complete transports against each other over loopback sockets and checks what each
 * delivers, drops, counts and logs. A message goes from SendMethod through the cipher to a socket,
 * is checked on the other side, waits in the receive queue and reaches the Recorder by its method
 * name. Both games look at one SharedLobby, whose events the tests raise by hand. Tests of bad
 * input skip the sending transport and write bytes straight to a socket. Frame time is simulated,
 * so one Update can jump ten seconds. The last test drives the send throttler alone.
 */
#include "game/matchrecords/lobby/DroppedPacketWarning.h"
#include "game/matchrecords/lobby/ITransportLobby.h"
#include "game/matchrecords/lobby/SteamNetworkManager.h"
#include "game/matchrecords/lobby/SteamNetworkThrottler.h"
#include "platform/PeerNetworking.h"
#include "platform/StoreIds.h"
#include "tests/game/matchrecords/lobby/PacketFixture.h"
#include "tests/game/matchrecords/lobby/TwoGameLobby.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <chrono>

namespace korvun::game {
namespace {

using platform::MakeStoreId;
using platform::NetAddress;
using platform::PeerNetworking;
using platform::StoreIdKind;
using Target = KorvunPacket::Target;
using State = SteamNetworkManager::NetworkState;

using vesko::test::kGuestId;
using vesko::test::kHostId;
using vesko::test::kLobby;
using vesko::test::SharedLobby;
using vesko::test::TestLobby;

/// Records every value a "Fixture" message brings and the modified-packet notices.
struct Recorder : IKorvunPacketReceiver {
    // The handler takes a PacketValue instead of a concrete type, so one method name can carry any
    // value kind. Both handlers capture this object, which must therefore not move.
    Recorder()
    {
        members
            .Method<PacketValue>(
                "Fixture", std::function<void(PacketValue)>([this](PacketValue v) { values.push_back(v); }))
            .Method<>("OtherPlayerDetectedModifiedPacket", std::function<void()>([this] { ++modifiedNotices; }));
    }
    const ReceiverMembers& NetworkMembers() const override { return members; }
    ReceiverMembers members;
    std::vector<PacketValue> values;
    int modifiedNotices = 0;
};

struct Game {
    // Port 0 lets the system pick a free port, so tests can run side by side; the other game is
    // told the chosen one in SetUp.
    Game(SharedLobby& shared, uint64_t self, size_t receiveCapacity = KorvunPacketManager::kDefaultReceiveCapacity)
        : lobby(shared, self)
        , networking(PeerNetworking::Open(self, NetAddress { "127.0.0.1", 0 }))
        , transport(lobby, *networking, { &recorder }, KorvunPacketManager(60, 60, receiveCapacity))
    {
    }
    TestLobby lobby;
    std::unique_ptr<PeerNetworking> networking;
    Recorder recorder;
    // Declared last because it is built from the lobby, the networking and the recorder; it is
    // also destroyed first, while those still exist.
    SteamNetworkManager transport;
};

struct TransportTest : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(host.networking && guest.networking);
        host.networking->SetPeerAddress(kGuestId, { "127.0.0.1", guest.networking->port() });
        guest.networking->SetPeerAddress(kHostId, { "127.0.0.1", host.networking->port() });
        for (Game* game : { &host, &guest }) {
            game->transport.InitializeNetworkManager();
            // No lobby service reports anything here, so the update is raised by hand, before the
            // change to the InLobby state in which packets are delivered.
            game->lobby.onLobbyDataUpdate.Raise(kLobby, game->lobby.localUserID(), true);
            game->transport.SetNetworkState(State::InLobby);
        }
    }
    /// Runs both games' frames until the condition holds, for at most three seconds.
    template <class F> bool PumpUntil(F done, std::chrono::milliseconds limit = std::chrono::seconds(3))
    {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            // Each pass counts as 0.016 s for the transports however long it really takes; the
            // limit above is in real time.
            host.transport.Update(0.016f);
            guest.transport.Update(0.016f);
            if (done()) return true;
            host.networking->RunCallbacks(2);
        }
        return done();
    }

    /// Runs only the sockets until the guest's store holds that many packets, leaving them undelivered.
    bool ArriveUndelivered(int64_t count)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        // No transport is updated here, so nothing is taken out of the guest's store. The counter
        // runs from the start of the test, so callers pass a total, not the number of new packets.
        while (std::chrono::steady_clock::now() < until && guest.networking->counters().packetsReceived < count) {
            host.networking->RunCallbacks(1);
            guest.networking->RunCallbacks(1);
        }
        return guest.networking->counters().packetsReceived >= count;
    }

    // Comes before the games so that it already records while they are built and still does while
    // they are torn down.
    test_support::LogCapture log;
    SharedLobby shared;
    Game host { shared, kHostId };
    // Room for 500 waiting packets: a flood fills it within a test's time.
    Game guest { shared, kGuestId, 500 };
};

TEST_F(TransportTest, EveryValueKindCrossesTheRealTransportEnciphered)
{
    EXPECT_EQ(host.transport.encryptor().key(), guest.transport.encryptor().key());
    const auto values = vesko::test::FixtureValues();
    for (const auto& [name, value] : values)
        host.transport.SendMethod(Target::Player, "Fixture", { value });
    ASSERT_TRUE(PumpUntil([&] { return guest.recorder.values.size() == values.size(); }));
    size_t i = 0;
    for (const auto& [name, value] : values) {
        SCOPED_TRACE(name);
        // Relies on two orders: the map is walked by name both when sending and here, and the
        // transport delivers in sending order, so index 0 is the array.
        EXPECT_EQ(guest.recorder.values[i++], value);
    }
    EXPECT_TRUE(host.recorder.values.empty());
    EXPECT_EQ(guest.transport.GetOtherPlayer()->playerDisplayName, "Aino");
    EXPECT_EQ(guest.transport.messageLastReceivedTime(), 0.0f);
}

TEST_F(TransportTest, TargetsResolveToTheHostTheOtherPlayerOrEveryone)
{
    host.transport.SendMethod(Target::AllPlayers, "Fixture", { int32_t { 1 } });
    host.transport.SendImmediateMethod(Target::Host, "Fixture", { int32_t { 2 } });
    guest.transport.SendMethod(Target::Host, "Fixture", { int32_t { 3 } });
    // The host gets all three: its own 1 and 2 and the guest's 3. The guest gets only the 1.
    ASSERT_TRUE(PumpUntil([&] { return host.recorder.values.size() == 3 && guest.recorder.values.size() == 1; }));
    EXPECT_EQ(host.recorder.values[0], PacketValue(int32_t { 1 })); // a message to all reaches its sender too
    EXPECT_EQ(guest.recorder.values[0], PacketValue(int32_t { 1 }));

    // With one player left, a message to the other player goes nowhere; losing them is announced.
    int lost = 0;
    host.transport.onDisconnect.Add([&] { ++lost; });
    shared.members = { kHostId };
    // Shrinking the shared list raises no event by itself; this one makes the transport look again
    // and find the guest gone.
    host.lobby.onLobbyMessage.Raise(kLobby, kGuestId);
    EXPECT_EQ(lost, 1);
    EXPECT_FALSE(host.transport.GetOtherPlayer());
    host.transport.SendMethod(Target::Player, "Fixture", { int32_t { 4 } });
    // An absence can be shown only by waiting: a condition that is never true makes the pump run
    // its full 200 ms.
    PumpUntil([] { return false; }, std::chrono::milliseconds(200)); // whatever else would arrive
    EXPECT_EQ(guest.recorder.values.size(), 1u);
}

TEST_F(TransportTest, AModifiedOrUndecipherablePacketIsDroppedCountedAndReportedOnce)
{
    std::vector<uint8_t> flipped = vesko::test::FixturePackets().at("integer");
    flipped[20] ^= 0x40; // inside the INTEGER payload
    const SteamNetworkEncryptor cipher(kLobby, kHostId);
    // The bytes are altered before they are enciphered, so they decipher properly and it is left
    // to the packet's own check to catch them. Two are sent to tell counting from reporting.
    for (int i = 0; i < 2; ++i)
        host.networking->SendP2PPacket(kGuestId, cipher.Encrypt(flipped), platform::P2PSend::Reliable, 1);
    // 21 is no multiple of the cipher's 16-byte block, so this fails before there is a packet to
    // check.
    host.networking->SendP2PPacket(kGuestId, std::vector<uint8_t>(21, 7), platform::P2PSend::Reliable, 1);
    host.transport.SendMethod(Target::Player, "Fixture", { int32_t { 9 } });
    ASSERT_TRUE(PumpUntil([&] { return !guest.recorder.values.empty() && host.recorder.modifiedNotices > 0; }));
    PumpUntil([] { return false; }, std::chrono::milliseconds(200)); // whatever else would arrive
    EXPECT_EQ(guest.recorder.values, std::vector<PacketValue> { int32_t { 9 } }); // nothing altered delivered
    EXPECT_EQ(guest.transport.dropped().modified, 2);
    EXPECT_EQ(guest.transport.dropped().undecipherable, 1);
    EXPECT_TRUE(guest.transport.hasDetectedModifiedPacket());
    EXPECT_EQ(host.recorder.modifiedNotices, 1); // announced once per manager
    // The first of each cause is told in full; the second modified one waits to be counted.
    EXPECT_EQ(log.CountContaining("Warning", "Dropped a modified packet"), 1);
    EXPECT_EQ(log.CountContaining("Warning", "that does not decipher"), 1);
}

TEST_F(TransportTest, AFloodOfModifiedPacketsIsToldOnceThenCountedEachWhileAndToldAgainAfterAQuietWhile)
{
    std::vector<uint8_t> flipped = vesko::test::FixturePackets().at("integer");
    flipped[20] ^= 0x40;
    const SteamNetworkEncryptor cipher(kLobby, kHostId);
    const auto sendModified = [&](int count) {
        for (int i = 0; i < count; ++i)
            host.networking->SendP2PPacket(kGuestId, cipher.Encrypt(flipped), platform::P2PSend::Reliable, 1);
    };
    const auto fullLines = [&] { return log.CountContaining("Warning", "Dropped a modified packet of"); };
    const auto countLines = [&] { return log.CountContaining("Warning", "more modified packets in the last"); };
    // The first is told in full and the other 199 are held for the next count. The frames pumped
    // here are meant to add far less than ten simulated seconds.
    sendModified(200);
    ASSERT_TRUE(PumpUntil([&] { return guest.transport.dropped().modified == 200; }));
    EXPECT_EQ(fullLines(), 1) << "a flood fills the log";
    EXPECT_EQ(countLines(), 0) << "counted before the while has passed";

    // Once the while has passed, the ones held back are told as one count.
    guest.transport.Update(DroppedPacketWarning::kSecondsBetweenCounts);
    EXPECT_TRUE(log.Contains("Warning", "Dropped 199 more modified packets in the last 10 seconds"));
    // More in the next while are counted again, never told one by one.
    sendModified(5);
    ASSERT_TRUE(PumpUntil([&] { return guest.transport.dropped().modified == 205; }));
    // Stepping the clock by the whole interval at once releases the count without real waiting.
    // The line says 5 and not 204, so the held number starts over once it has been told.
    guest.transport.Update(DroppedPacketWarning::kSecondsBetweenCounts);
    EXPECT_TRUE(log.Contains("Warning", "Dropped 5 more modified packets in the last 10 seconds"));
    EXPECT_EQ(fullLines(), 1);

    // A quiet while with nothing dropped: the next one is told in full again.
    guest.transport.Update(DroppedPacketWarning::kSecondsBetweenCounts);
    // Still two: an interval with nothing held writes no line, and it also ends the flood, which
    // is why the next packet is told in full.
    EXPECT_EQ(countLines(), 2) << "a count of nothing was told";
    sendModified(1);
    ASSERT_TRUE(PumpUntil([&] { return guest.transport.dropped().modified == 206; }));
    EXPECT_EQ(fullLines(), 2);
    // Every one of them was dropped, none delivered.
    EXPECT_TRUE(guest.recorder.values.empty());
}

TEST_F(TransportTest, PacketsWaitWhileJoiningAndArriveInBatchesOfSixty)
{
    guest.transport.SetNetworkState(State::JoiningLobby);
    for (int32_t i = 0; i < 61; ++i)
        host.transport.SendMethod(Target::Player, "Fixture", { i });
    // Waits on the socket's counter, since the recorder stays empty while the guest is joining
    // even though its frames go on running.
    PumpUntil([&] { return guest.networking->counters().packetsReceived >= 61; });
    EXPECT_TRUE(guest.recorder.values.empty());
    guest.transport.SetNetworkState(State::InLobby);
    guest.transport.PollSteamNetwork();
    EXPECT_EQ(guest.recorder.values.size(), 60u);
    guest.transport.PollSteamNetwork();
    ASSERT_EQ(guest.recorder.values.size(), 61u);
    EXPECT_EQ(guest.recorder.values.back(), PacketValue(int32_t { 60 }));
}

TEST_F(TransportTest, AnEmptyPacketIsDroppedAndCountedAndWhatFollowsItArrives)
{
    // Written straight to the socket, because a message sent through the transport is enciphered
    // and so never empty.
    host.networking->SendP2PPacket(kGuestId, std::vector<uint8_t> {}, platform::P2PSend::Reliable, 1);
    host.networking->SendP2PPacket(kGuestId, std::vector<uint8_t> {}, platform::P2PSend::Reliable, 1);
    host.transport.SendMethod(Target::Player, "Fixture", { int32_t { 9 } });
    ASSERT_TRUE(PumpUntil([&] { return !guest.recorder.values.empty(); })) << "the empty packets held up the rest";
    EXPECT_EQ(guest.recorder.values, std::vector<PacketValue> { int32_t { 9 } });
    EXPECT_EQ(guest.transport.dropped().empty, 2);
    EXPECT_EQ(log.CountContaining("Warning", "Dropped an empty packet"), 1);
}

TEST_F(TransportTest, AFloodPastTheWaitingRoomIsDroppedCountedAndToldOnceAndTheLineLivesOn)
{
    // Two floods of 2,000 between two frames of the guest: 500 wait, 60 are delivered a frame, the rest goes.
    for (int flood = 0; flood < 2; ++flood) {
        SCOPED_TRACE(flood);
        for (int32_t i = 0; i < 2000; ++i)
            host.transport.SendMethod(Target::Player, "Fixture", { i });
        ASSERT_TRUE(ArriveUndelivered(2000 * (flood + 1)));
        guest.transport.PollSteamNetwork();
        // Of 2000 packets 500 fit and 1500 are dropped; the same poll already delivers 60, which
        // leaves 440. The overflow count adds up across floods, hence 3000 after the second.
        EXPECT_EQ(guest.transport.packetManager().receiveWaiting(), 440u);
        EXPECT_EQ(guest.transport.dropped().overflow, 1500 * (flood + 1));
        // The waiting ones are delivered in order, 60 a frame.
        while (guest.transport.packetManager().receiveWaiting() > 0)
            guest.transport.PollSteamNetwork();
        ASSERT_EQ(guest.recorder.values.size(), 500u * (flood + 1));
        // The last one kept is number 499, so a full queue turns away the newest and keeps those
        // already waiting.
        EXPECT_EQ(guest.recorder.values.back(), PacketValue(int32_t { 499 }));
    }
    EXPECT_EQ(log.CountContaining("Warning", "sends faster than this one takes its messages"), 1);
    // Once the flood has gone, messages arrive again.
    host.transport.SendMethod(Target::Player, "Fixture", { int32_t { -1 } });
    ASSERT_TRUE(PumpUntil([&] { return guest.recorder.values.size() == 1001u; }));
    EXPECT_EQ(guest.recorder.values.back(), PacketValue(int32_t { -1 }));
}

TEST_F(TransportTest, AReceiverNameReachesTheLogCleanedAndOneThatFailedItsCheckNotAtAll)
{
    const std::string hostile = "Bad\nName\x1b[2J\xc3\x28";
    host.transport.SendMethod(Target::Player, hostile, { int32_t { 1 } });
    std::vector<uint8_t> altered = KorvunPacket::Method(Target::Player, hostile + "Altered", { 2 })->contents();
    altered.back() ^= 0x01; // the check value
    host.networking->SendP2PPacket(
        kGuestId, SteamNetworkEncryptor(kLobby, kHostId).Encrypt(altered), platform::P2PSend::Reliable, 1);
    ASSERT_TRUE(PumpUntil(
        [&] { return guest.transport.dropped().unaddressed == 1 && guest.transport.dropped().modified == 1; }));
    // Newline, escape and the stray 0xC3 each turn into one question mark, while the printable
    // bytes after them stay.
    EXPECT_TRUE(log.Contains("Warning", "Packet Bad?Name?[2J?( wasn't processed by anything."));
    for (const test_support::CapturedLine& line : log.Lines()) {
        SCOPED_TRACE(line.text);
        EXPECT_EQ(line.text.find_first_of("\n\x1b\xc3"), std::string::npos);
        // The name in a packet that failed its check may itself be altered, so it must not be
        // written out, not even cleaned.
        EXPECT_EQ(line.text.find("Altered"), std::string::npos);
    }
    EXPECT_EQ(log.CountContaining("Warning", "Dropped a modified packet of"), 1);
}

TEST_F(TransportTest, AGameOutsideTheLobbyIsNotBelieved)
{
    const uint64_t strangerId = MakeStoreId(StoreIdKind::User, 666);
    auto stranger = PeerNetworking::Open(strangerId, { "127.0.0.1", 0 });
    stranger->SetPeerAddress(kHostId, { "127.0.0.1", host.networking->port() });
    // This is the lobby's real key, so the packets would decipher; the ground for refusing them
    // has to be the sender.
    const SteamNetworkEncryptor cipher(kLobby, kHostId);
    stranger->SendP2PPacket(kHostId, cipher.Encrypt(KorvunPacket::Method(Target::Host, "Fixture", { 5 })->contents()),
        platform::P2PSend::Reliable, 1);
    // Claiming to be the guest from another address does not help either.
    auto impostor = PeerNetworking::Open(kGuestId, { "127.0.0.1", 0 });
    impostor->SetPeerAddress(kHostId, { "127.0.0.1", host.networking->port() });
    impostor->SendP2PPacket(kHostId, cipher.Encrypt(KorvunPacket::Method(Target::Host, "Fixture", { 6 })->contents()),
        platform::P2PSend::Reliable, 1);
    // The fixture pumps only its two games, so the extra sockets are run from within the
    // condition.
    PumpUntil([&] {
        stranger->RunCallbacks();
        impostor->RunCallbacks();
        return host.networking->counters().refusedPeers >= 2;
    });
    // One refusal for the unknown id, one for the guest's id coming from an address other than the
    // one set in SetUp. The networking layer counts both, and nothing reaches the recorder.
    EXPECT_EQ(host.networking->counters().refusedPeers, 2);
    EXPECT_TRUE(host.recorder.values.empty());
}

} // namespace
} // namespace korvun::game

namespace korvun::game {
namespace {

TEST(SteamNetworkThrottler, SendsOldestFirstOnceTheyWaitedLongerThanTheDelay)
{
    auto networking = platform::PeerNetworking::Open(vesko::test::kHostId, { "127.0.0.1", 0 });
    SteamNetworkThrottler throttler(*networking);
    // Packets to oneself take the same road and arrive at once: what arrived is what was sent.
    for (uint8_t i = 0; i < 3; ++i)
        throttler.EnqueueSend(
            static_cast<float>(i) * 0.5f, vesko::test::kHostId, { i }, platform::P2PSend::Reliable, 1);
    uint32_t size = 0;
    // Update takes the current time, not a step. Queued at 0, 0.5 and 1.0, the packets have waited
    // 1.0, 0.5 and 0 here, and 1.6, 1.1 and 0.6 at the next call.
    throttler.Update(1.0f); // the first has waited exactly the delay: not yet
    EXPECT_FALSE(networking->IsP2PPacketAvailable(size, 1));
    throttler.Update(1.6f); // the first two waited longer; the third, queued at 1.0, has not
    std::vector<uint8_t> bytes;
    uint64_t from = 0;
    std::vector<uint8_t> arrived;
    while (networking->ReadP2PPacket(bytes, from, 1))
        arrived.push_back(bytes[0]);
    EXPECT_EQ(arrived, (std::vector<uint8_t> { 0, 1 }));
    EXPECT_EQ(throttler.queued(), 1u);
}

} // namespace
} // namespace korvun::game
