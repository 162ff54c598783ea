#include "game/matchrecords/lobby/KorvunPacket.h"
#include "tests/game/matchrecords/lobby/PacketFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace korvun::game {
namespace {

using Target = KorvunPacket::Target;
using Type = KorvunPacket::PacketType;

TEST(KorvunPacket, EveryValueKindEncodesToTheCommittedBytesAndDecodesBack)
{
    const auto fixture = vesko::test::FixturePackets();
    for (const auto& [name, value] : vesko::test::FixtureValues()) {
        SCOPED_TRACE(name);
        const std::optional<KorvunPacket> sent = KorvunPacket::Method(Target::Player, "Fixture", { value });
        ASSERT_TRUE(sent.has_value());
        ASSERT_EQ(sent->contents(), fixture.at(name));
        const KorvunPacket received(sent->contents());
        EXPECT_TRUE(received.isValid());
        EXPECT_EQ(received.type(), Type::METHOD);
        EXPECT_EQ(received.receiverName(), "Fixture");
        ASSERT_EQ(received.methodParameters().size(), 1u);
        EXPECT_EQ(received.methodParameters()[0], value);
    }
}

TEST(KorvunPacket, EmptyPropertyAndPingPacketsHaveTheirLayouts)
{
    const auto fixture = vesko::test::FixturePackets();
    const KorvunPacket empty = KorvunPacket::Empty(Target::AllPlayers);
    EXPECT_EQ(empty.contents(), fixture.at("empty"));
    EXPECT_EQ(empty.contents().size(), 5u);
    const auto ping = KorvunPacket::Method(Target::Player, "Ping", { true });
    ASSERT_TRUE(ping);
    EXPECT_EQ(ping->contents(), fixture.at("ping"));
    const std::vector<uint8_t> pingBody { 0x01, 0x01, 0x04, 0x00, 0x00, 0x00, 0x50, 0x69, 0x6E, 0x67, 0x00, 0x01, 0x00,
        0x00, 0x00, 0x03, 0x01 };
    EXPECT_EQ(std::vector<uint8_t>(ping->contents().begin(), ping->contents().end() - 4), pingBody);
    EXPECT_EQ(ping->contentsByteCount(), 21);
    const auto property = KorvunPacket::Property(Target::Player, "opponentTurn", int32_t { 42 });
    ASSERT_TRUE(property);
    EXPECT_EQ(property->contents(), fixture.at("property"));
    const KorvunPacket readProperty(property->contents());
    EXPECT_EQ(readProperty.type(), Type::PROPERTY);
    EXPECT_EQ(readProperty.propertyValue(), PacketValue(int32_t { 42 }));
    const auto none = KorvunPacket::Method(Target::Host, "StartGame", {});
    ASSERT_TRUE(none);
    EXPECT_EQ(none->contents(), fixture.at("no_values"));
}

/// A METHOD packet whose check value matches, followed by four bytes of the cipher's padding: an ARRAY of
/// `bools` BOOL values, then as many values again as the count allows, each read from an unrecognised tag that
/// is not consumed (the check value's first byte). It holds 3 * bools + 10 values in 2 * bools + 26 bytes.
std::vector<uint8_t> ValuesPastTheirBytes(int32_t bools)
{
    const auto little = [](std::vector<uint8_t>& bytes, int32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    };
    for (uint8_t flag = 1;; ++flag) {
        std::vector<uint8_t> bytes { 0x01, 0x01, 0x01, 0x00, 0x00, 0x00, 0x41, 0x00 };
        little(bytes, 10 + 2 * bools); // every byte after the count but the last four received
        bytes.insert(bytes.end(), { 0x07, 0x00 });
        little(bytes, bools);
        for (int32_t i = 0; i < bools; ++i)
            bytes.insert(bytes.end(), { 0x03, flag });
        std::vector<uint8_t> contents = bytes;
        contents.resize(bytes.size() + 4, 0);
        const uint32_t check = KorvunPacket::GenerateContentsHash(contents);
        // The check value's first byte must be an unrecognised tag.
        if ((check >> 24) <= 13) continue;
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<uint8_t>(check >> shift));
        bytes.resize(bytes.size() + 4, 0);
        return bytes;
    }
}

TEST(KorvunPacket, ReceivedBytesAreCheckedAtTheirLimits)
{
    test_support::LogCapture log;
    const auto fixture = vesko::test::FixturePackets();
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        Type type;
        bool valid;
        bool failed;
        const char* line; ///< An error or exception line the case logs.
    };
    auto with = [](std::vector<uint8_t> bytes, size_t at, uint8_t value) {
        bytes[at] = value;
        return bytes;
    };
    std::vector<uint8_t> padded = fixture.at("ping");
    padded.resize(32, 0);
    std::vector<uint8_t> badCount = fixture.at("property");
    badCount[12] = 5; // a property's count is not used
    std::vector<uint8_t> tooLong(4097, 0);
    std::vector<uint8_t> wholeBuffer(4096, 0);
    const std::vector<uint8_t> negativeCount { 0x01, 0x01, 0x01, 0x00, 0x00, 0x00, 0x41, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,
        0, 0, 0, 0 };
    const std::vector<uint8_t> hugeArray { 0x01, 0x01, 0x01, 0x00, 0x00, 0x00, 0x41, 0x00, 0x01, 0x00, 0x00, 0x00, 0x07,
        0x00, 0xFF, 0xFF, 0x00, 0x00, 0, 0, 0, 0 };
    // An array of three values whose first tag is unknown: read as it stands, every element would be that tag again.
    const std::vector<uint8_t> unknownInArray { 0x01, 0x01, 0x01, 0x00, 0x00, 0x00, 0x41, 0x00, 0x01, 0x00, 0x00, 0x00,
        0x07, 0x00, 0x03, 0x00, 0x00, 0x00, 0x0E, 0, 0, 0, 0 };
    // Thirty-two values said to follow, and one byte received for them: an unrecognised tag is not consumed.
    const std::vector<uint8_t> countPastTheBytes { 0x01, 0x01, 0x01, 0x00, 0x00, 0x00, 0x41, 0x00, 0x20, 0x00, 0x00,
        0x00, 0x70, 0, 0, 0, 0 };
    const std::vector<uint8_t> morePastTheirBytes = ValuesPastTheirBytes(100);
    const std::vector<Case> cases {
        { "padding after the check value", padded, Type::METHOD, true, false, nullptr },
        { "more values than bytes: an array, then an unknown tag read again for every value left", morePastTheirBytes,
            Type::EMPTY, true, true, "Tried to decoded packet but failed." },
        { "as many values as bytes", ValuesPastTheirBytes(12), Type::METHOD, true, false, nullptr },
        { "a flipped payload byte", with(fixture.at("ping"), 16, 0x02), Type::METHOD, false, false,
            "Unexpected hash code in message" },
        { "a flipped check byte", with(fixture.at("ping"), 20, 0x00), Type::METHOD, false, false,
            "Unexpected hash code in message" },
        { "the type byte turned EMPTY", with(fixture.at("ping"), 0, 0x00), Type::EMPTY, true, false, nullptr },
        { "an EMPTY packet with any check", { 0, 1, 2, 3, 4 }, Type::EMPTY, true, false, nullptr },
        { "a property's count", badCount, Type::PROPERTY, false, false, "Unexpected hash code" },
        { "4097 bytes", tooLong, Type::EMPTY, true, true,
            "Received packet size was larger than expected. Will not unpack. Expected 4096, received 4097" },
        { "exactly 4096 bytes", wholeBuffer, Type::EMPTY, true, false, nullptr },
        { "three bytes", { 1, 2, 3 }, Type::EMPTY, true, true, "Tried to decoded packet but failed." },
        { "truncated",
            std::vector<uint8_t>(fixture.at("zone_metadata").begin(), fixture.at("zone_metadata").begin() + 30),
            Type::EMPTY, true, true, "Tried to decoded packet but failed." },
        { "a negative value count", negativeCount, Type::EMPTY, true, true, "Tried to decoded packet but failed." },
        { "an array longer than the packet", hugeArray, Type::EMPTY, true, true,
            "Tried to decoded packet but failed." },
        { "an array of values of an unknown kind", unknownInArray, Type::EMPTY, true, true,
            "Tried to decoded packet but failed." },
        { "a value count past the bytes received", countPastTheBytes, Type::EMPTY, true, true,
            "Tried to decoded packet but failed." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        const KorvunPacket packet(c.bytes);
        EXPECT_EQ(packet.type(), c.type);
        EXPECT_EQ(packet.isValid(), c.valid);
        EXPECT_EQ(packet.decodeFailed(), c.failed);
        if (c.failed) {
            EXPECT_TRUE(packet.methodParameters().empty());
        }
        if (c.line) {
            const int lines = log.CountContaining("Error", c.line) + log.CountContaining("Exception", c.line);
            EXPECT_EQ(lines, 1);
        } else {
            EXPECT_TRUE(log.At("Error").empty());
        }
    }
}

TEST(KorvunPacket, ValuesArriveInTheirWireKinds)
{
    test_support::LogCapture log;
    // A BOOL byte other than 0 reads true; a tag of 14 or more reads as an empty text and is not consumed.
    std::vector<uint8_t> body { 0x01, 0x01, 0x01, 0x00, 0x00, 0x00, 0x41, 0x00, 0x02, 0x00, 0x00, 0x00, 0x03, 0x07,
        0x0E };
    // The check value is then read from the unrecognised tag on, so it lies inside the decoded part.
    std::vector<uint8_t> bytes = body;
    bytes.insert(bytes.end(), { 0xAA, 0xBB, 0xCC, 0, 0, 0, 0 });
    const KorvunPacket unknown(bytes);
    ASSERT_EQ(unknown.methodParameters().size(), 2u);
    EXPECT_EQ(unknown.methodParameters()[0], PacketValue(true));
    EXPECT_EQ(unknown.methodParameters()[1], PacketValue(std::string()));

    // An array of numbers arrives as an ARRAY of INTEGER values; a byte array as BYTES.
    const auto sent = KorvunPacket::Method(
        Target::Player, "Values", { PacketValues { int32_t { 1 }, int32_t { 2 } }, PacketBytes { 1, 2 } });
    ASSERT_TRUE(sent);
    const KorvunPacket received(sent->contents());
    EXPECT_EQ(received.methodParameters()[0], PacketValue(PacketValues { int32_t { 1 }, int32_t { 2 } }));
    EXPECT_TRUE(received.methodParameters()[1].Is<PacketBytes>());

    // Empty byte strings and texts go and arrive empty (their storage is none at all).
    const auto empty = KorvunPacket::Method(Target::Player, "Empty", { PacketBytes {}, std::string(), PacketBytes {} });
    ASSERT_TRUE(empty);
    const KorvunPacket emptied(empty->contents());
    ASSERT_EQ(emptied.methodParameters().size(), 3u);
    EXPECT_EQ(emptied.methodParameters()[0], PacketValue(PacketBytes {}));
    EXPECT_EQ(emptied.methodParameters()[1], PacketValue(std::string()));
    EXPECT_EQ(emptied.methodParameters()[2], PacketValue(PacketBytes {}));
}

TEST(KorvunPacket, APacketThatCannotBeBuiltIsNotSent)
{
    test_support::LogCapture log;
    EXPECT_FALSE(KorvunPacket::Method(Target::Player, "Missing", { PacketValue() }));
    EXPECT_EQ(log.CountContaining("Exception", "'Missing'"), 1);
    EXPECT_FALSE(KorvunPacket::Method(Target::Player, "TooLong", { std::string(4100, 'x') }));
    EXPECT_EQ(log.CountContaining("Exception", "'TooLong'"), 1);
    // 4092 bytes of contents are the most that arrive whole after the check value.
    const std::string fill(4092 - 1 - 5 - 2 - 5 - 5, 'x');
    const auto largest = KorvunPacket::Method(Target::Player, "Li", { fill });
    ASSERT_TRUE(largest);
    EXPECT_EQ(largest->contents().size(), 4096u);
    EXPECT_TRUE(KorvunPacket(largest->contents()).isValid());
}

} // namespace
} // namespace korvun::game
