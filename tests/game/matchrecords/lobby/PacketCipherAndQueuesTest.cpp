/*
 * Exercises the packet cipher and the packet queues directly, with no socket or lobby between
 * them. The cipher tests build encryptors from a lobby id and a host id and check sizes, padding
 * and keys. The queue tests feed plain packet bytes to KorvunPacketManager and take them out again
 * in batches. Deciphering alone does not prove a packet good, so a KorvunPacket judges its own
 * bytes afterwards.
 */
#include "game/matchrecords/lobby/KorvunPacketManager.h"
#include "game/matchrecords/lobby/SteamNetworkEncryptor.h"
#include "platform/StoreIds.h"
#include "tests/game/matchrecords/lobby/PacketFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace korvun::game {
namespace {

using platform::MakeStoreId;
using platform::StoreIdKind;

const uint64_t kCipherLobby = MakeStoreId(StoreIdKind::Lobby, 0x1234);
const uint64_t kHost = MakeStoreId(StoreIdKind::User, 0xBEEF);

TEST(SteamNetworkEncryptor, EnciphersToWholeBlocksBehindAFreshVector)
{
    const SteamNetworkEncryptor cipher(kCipherLobby, kHost);
    struct Case {
        size_t plain;
        size_t enciphered;
    };
    // Each result is one 16-byte vector plus the plain text rounded up to whole blocks: 5 gives 16
    // + 16 = 32, 17 gives 16 + 32 = 48. At 16 and 4096 the text already fills its blocks, and no
    // extra padding block is added.
    for (const Case c : { Case { 5, 32 }, Case { 16, 32 }, Case { 17, 48 }, Case { 4096, 4112 } }) {
        SCOPED_TRACE(c.plain);
        std::vector<uint8_t> plain(c.plain);
        for (size_t i = 0; i < plain.size(); ++i)
            plain[i] = static_cast<uint8_t>(i * 7 + 1);
        const std::vector<uint8_t> once = cipher.Encrypt(plain);
        EXPECT_EQ(once.size(), c.enciphered);
        EXPECT_NE(once, cipher.Encrypt(plain)); // a fresh vector every time
        const std::optional<std::vector<uint8_t>> back = cipher.Decrypt(once);
        ASSERT_TRUE(back);
        ASSERT_EQ(back->size() % 16, 0u);
        EXPECT_EQ(std::vector<uint8_t>(back->begin(), back->begin() + static_cast<std::ptrdiff_t>(c.plain)), plain);
        // The padding stays in the result as zero bytes, so 5 bytes come back as 16. A packet
        // reader must cope with up to 15 trailing zeros.
        EXPECT_TRUE(std::all_of(
            back->begin() + static_cast<std::ptrdiff_t>(c.plain), back->end(), [](uint8_t b) { return b == 0; }));
    }
    // 15 bytes cannot hold even a vector, and 33 leave one byte over whole blocks; both yield no
    // value rather than a short result.
    EXPECT_FALSE(cipher.Decrypt(std::vector<uint8_t>(15)));
    EXPECT_FALSE(cipher.Decrypt(std::vector<uint8_t>(33)));
}

TEST(SteamNetworkEncryptor, BothMembersDeriveOneKeyAndAPacketReadsOnlyUnderIt)
{
    const SteamNetworkEncryptor host(kCipherLobby, kHost);
    const SteamNetworkEncryptor guest(kCipherLobby, kHost);
    EXPECT_EQ(host.key(), guest.key());
    // The lobby id followed by the host id, each lowest byte first: 0x1234 opens as 34 12 and
    // 0xBEEF as EF BE.
    const std::vector<uint8_t> expected { 0x34, 0x12, 0, 0, 0, 0, 0, 0x02, 0xEF, 0xBE, 0, 0, 0, 0, 0, 0x01 };
    EXPECT_EQ(host.key(), expected);
    // Until the ids are known, and for any id that is not a store id, both sides use the fallback key.
    const SteamNetworkEncryptor fresh(0, 0);
    EXPECT_EQ(fresh.key(), SteamNetworkEncryptor(kCipherLobby, 0).key());
    EXPECT_EQ(fresh.key(), SteamNetworkEncryptor(0x7700000000000001ull, kHost).key());
    EXPECT_NE(fresh.key(), host.key());

    test_support::LogCapture log;
    const auto ping = KorvunPacket::Method(KorvunPacket::Target::Player, "Ping", { true });
    ASSERT_TRUE(ping);
    const std::vector<uint8_t> sent = host.Encrypt(ping->contents());
    EXPECT_TRUE(KorvunPacket(*guest.Decrypt(sent)).isValid());
    // One differing bit in the host id is enough for another key. The length is still a multiple
    // of 16, so Decrypt returns a value here and only the packet can notice the noise.
    const SteamNetworkEncryptor stranger(kCipherLobby, MakeStoreId(StoreIdKind::User, 0xBEEE));
    const KorvunPacket noise(*stranger.Decrypt(sent));
    EXPECT_TRUE(!noise.isValid() || noise.decodeFailed() || noise.type() == KorvunPacket::PacketType::EMPTY);
}

TEST(KorvunPacketManager, HandsOutBatchesOfAtMostTheLimitInArrivalOrder)
{
    test_support::LogCapture log;
    KorvunPacketManager queues;
    EXPECT_FALSE(queues.GetUnprocessedReceives().has_value()); // none, not an empty list
    for (int32_t i = 0; i < 61; ++i) {
        const auto packet = KorvunPacket::Method(KorvunPacket::Target::Player, "Count", { i });
        EXPECT_TRUE(queues.ReceiveAndValidatePacket(packet->contents()));
    }
    std::vector<uint8_t> flipped = vesko::test::FixturePackets().at("ping");
    flipped[16] ^= 0x01;
    EXPECT_FALSE(queues.ReceiveAndValidatePacket(flipped)); // queued like any other
    // 62 packets wait, 61 good and one altered, but the count is capped at the batch limit of 60.
    EXPECT_EQ(queues.receiveCount(), 60);
    const auto first = queues.GetUnprocessedReceives();
    ASSERT_TRUE(first);
    ASSERT_EQ(first->size(), 60u);
    EXPECT_EQ(first->front().methodParameters()[0], PacketValue(int32_t { 0 }));
    EXPECT_EQ(first->back().methodParameters()[0], PacketValue(int32_t { 59 }));
    const auto second = queues.GetUnprocessedReceives();
    ASSERT_TRUE(second);
    ASSERT_EQ(second->size(), 2u);
    EXPECT_EQ(second->front().methodParameters()[0], PacketValue(int32_t { 60 }));
    // A caller must ask each packet whether it is valid, as a batch does not leave failed ones
    // out.
    EXPECT_FALSE(second->back().isValid());

    queues.SendPacket(KorvunPacket::Empty(KorvunPacket::Target::Host));
    queues.ReceiveAndValidatePacket(flipped);
    EXPECT_EQ(queues.sendCount(), 1);
    queues.Clear();
    EXPECT_FALSE(queues.GetUnprocessedReceives());
    EXPECT_FALSE(queues.GetUnprocessedSends());
}

TEST(KorvunPacketManager, ALimitBelowOneIsReportedAndHandsOutNothing)
{
    test_support::LogCapture log;
    KorvunPacketManager queues(0, -2);
    EXPECT_TRUE(log.Contains("Error", "Packet send processing limit must be greater than zero, is currently 0"));
    EXPECT_TRUE(log.Contains("Error", "Packet receive processing limit must be greater than zero, is currently -2"));
    queues.ReceiveAndValidatePacket(KorvunPacket::Empty(KorvunPacket::Target::Host).contents());
    // One packet was received, yet with a limit of -2 the count reads 0.
    EXPECT_EQ(queues.receiveCount(), 0);
    EXPECT_FALSE(queues.GetUnprocessedReceives());
}

} // namespace
} // namespace korvun::game
