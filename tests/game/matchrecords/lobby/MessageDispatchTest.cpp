/*
 * Checks how MessageDispatch routes a received packet to a member by name. Receivers publish their
 * members in a ReceiverMembers table, and a component can also hand out sub-receivers. The
 * dispatcher looks through both, skips members without the right marking, checks parameter count
 * and value kinds, and caches where a method was found. The tests send packets through Received
 * and then look at three things: the values stored in the receivers, the logged warnings and the
 * cache.
 */
#include "game/matchrecords/lobby/MessageDispatch.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace korvun::game {
namespace {

using Target = KorvunPacket::Target;

/// A sub-receiver holding the fields and methods a match's receivers hold.
struct OpponentInfo : IKorvunSubPacketReceiver {
    OpponentInfo()
    {
        // The entries are bound to this very object: fields are written in place and the lambdas
        // capture this. The object must therefore stay where it is for as long as its table is in
        // use.
        members.Field("coopFinalAuthority", coopFinalAuthority)
            .Field("opponentGameTurn", opponentGameTurn)
            .Method<int32_t>(
                "ReceiveReceipt", std::function<void(int32_t)>([this](int32_t r) { receipts.push_back(r); }))
            .Method<bool>("Ping", std::function<void(bool)>([this](bool b) { pings.push_back(b); }));
    }
    const ReceiverMembers& NetworkMembers() const override { return members; }
    ReceiverMembers members;
    // Filled from a plain float in the packet; it stays empty until one arrives.
    std::optional<float> coopFinalAuthority;
    int32_t opponentGameTurn = 0;
    std::vector<int32_t> receipts;
    std::vector<bool> pings;
};

/// A component with an unmarked "Ping" of its own and a two-parameter method.
struct MatchController : IKorvunPacketReceiver {
    MatchController()
    {
        // Takes one parameter like the sub-receiver's Ping, so only the missing marking can rule
        // it out. The opponentTurn entry below is marked, but as a METHOD although it is a field,
        // which leads to the PROPERTY warning.
        members.Unmarked("Ping", ReceiverMember::Kind::Method, {}, 1)
            .Method<float, bool>("ReceiveMoney", std::function<void(float, bool)>([this](float amount, bool isReturn) {
                money.push_back(amount);
                returns.push_back(isReturn);
            }))
            .Unmarked(
                "opponentTurn", ReceiverMember::Kind::Field, NetworkReceiver { NetworkReceiver::Reciever::METHOD });
    }
    const ReceiverMembers& NetworkMembers() const override { return members; }
    // The leading null stands for an absent sub-receiver; the search has to step over it to reach
    // info.
    std::vector<IKorvunSubPacketReceiver*> NonMonoReceivers() override { return { nullptr, &info }; }
    ReceiverMembers members;
    OpponentInfo info;
    std::vector<float> money;
    std::vector<bool> returns;
};

struct MessageDispatchTest : ::testing::Test {
    // A null component comes first here too, so every test that keeps this list also covers
    // skipping it.
    void SetUp() override { dispatch.SetReceivers({ nullptr, &controller }); }
    // Rebuilds the packet from its contents alone, as a receiving game would, so nothing else the
    // sender's object holds can help the dispatch. The optional must hold a packet.
    static KorvunPacket Received(const std::optional<KorvunPacket>& sent) { return KorvunPacket(sent->contents()); }

    test_support::LogCapture log;
    MatchController controller;
    MessageDispatch dispatch;
};

TEST_F(MessageDispatchTest, AnUnmarkedComponentMemberGivesWayToTheMarkedSubReceiverWhichIsCached)
{
    EXPECT_TRUE(dispatch.HandleMethodPacket(Received(KorvunPacket::Method(Target::Player, "Ping", { true }))));
    EXPECT_EQ(log.At("Warning"),
        std::vector<std::string> { "Method Ping was found but doesn't have the METHOD NetworkReceiver attribute." });
    EXPECT_EQ(controller.info.pings, std::vector<bool> { true });
    ASSERT_EQ(dispatch.methodDictionary().count("Ping"), 1u);
    // The cache names the sub-receiver that took the call, not the component it was reached
    // through.
    EXPECT_EQ(dispatch.methodDictionary().at("Ping").classInfo, &controller.info);

    // Without this the warning from the first call would still be in the log and hide whether the
    // second one searched again.
    log.Clear();
    EXPECT_TRUE(dispatch.HandleMethodPacket(Received(KorvunPacket::Method(Target::Player, "Ping", { false }))));
    EXPECT_TRUE(log.At("Warning").empty()); // straight to the cached member
    EXPECT_EQ(controller.info.pings, (std::vector<bool> { true, false }));
}

TEST_F(MessageDispatchTest, ValuesReachMembersWithTheirConversions)
{
    EXPECT_TRUE(dispatch.HandleMethodPacket(
        Received(KorvunPacket::Method(Target::Player, "ReceiveReceipt", { ReceiptName::InitialDataFromHost }))));
    // The enum value travels as an integer and reaches the int32_t parameter as 2.
    EXPECT_EQ(controller.info.receipts, std::vector<int32_t> { 2 });
    EXPECT_TRUE(
        dispatch.HandlePropertyPacket(Received(KorvunPacket::Property(Target::Player, "coopFinalAuthority", 0.75f))));
    EXPECT_EQ(controller.info.coopFinalAuthority, std::optional<float>(0.75f));
    EXPECT_TRUE(dispatch.HandleMethodPacket(
        Received(KorvunPacket::Method(Target::Player, "ReceiveMoney", { int32_t { 40 }, true }))));
    EXPECT_EQ(controller.money, std::vector<float> { 40.0f }); // an INTEGER widens to a float parameter
    // A value of a kind the member cannot take is refused and reported.
    EXPECT_FALSE(dispatch.HandlePropertyPacket(
        Received(KorvunPacket::Property(Target::Player, "opponentGameTurn", std::string("seven")))));
    // The refusal comes before any write, so the field keeps its initial 0.
    EXPECT_EQ(controller.info.opponentGameTurn, 0);
    EXPECT_EQ(log.CountContaining("Warning", "Packet opponentGameTurn carries values that do not fit"), 1);
}

TEST_F(MessageDispatchTest, ACountMismatchOrAnUnknownNameCallsNothing)
{
    struct Case {
        std::optional<KorvunPacket> packet;
        // Null means that no warning at all is expected: an unknown name is passed over silently,
        // while a wrong parameter count is reported.
        const char* warning;
    };
    const std::vector<Case> cases {
        { KorvunPacket::Method(Target::Player, "ReceiveMoney", { 1.0f }),
            "Method ReceiveMoney was found the parameter counts 2 and 1(recieved) don't match" },
        { KorvunPacket::Method(Target::Player, "NoSuchReceiver", {}), nullptr },
    };
    for (const Case& c : cases) {
        log.Clear();
        EXPECT_FALSE(dispatch.HandleMethodPacket(Received(c.packet)));
        if (c.warning) {
            EXPECT_TRUE(log.Contains("Warning", c.warning));
        } else {
            EXPECT_TRUE(log.At("Warning").empty());
        }
    }
    // Checked after all the cases: the one amount sent must not have reached ReceiveMoney with its
    // second parameter missing.
    EXPECT_TRUE(controller.money.empty());
    log.Clear();
    EXPECT_FALSE(dispatch.HandlePropertyPacket(Received(KorvunPacket::Property(Target::Player, "opponentTurn", 3))));
    EXPECT_TRUE(log.Contains(
        "Warning", "Property opponentTurn was found but doesn't have the PROPERTY NetworkReceiver attribute."));
    // With no receivers set, a name that worked elsewhere simply goes unhandled and the call
    // returns false.
    MessageDispatch none;
    EXPECT_FALSE(none.HandleMethodPacket(Received(KorvunPacket::Method(Target::Player, "Ping", { true }))));
}

TEST_F(MessageDispatchTest, EveryReceiverOfANameIsCalledAndTheFirstIsCached)
{
    MatchController second;
    // Replaces the list from SetUp, so controller appears once and is called once. The order
    // counts: of the receivers that take the packet, the first in the list is the one cached.
    dispatch.SetReceivers({ &controller, &second });
    EXPECT_TRUE(
        dispatch.HandleMethodPacket(Received(KorvunPacket::Method(Target::Player, "ReceiveMoney", { 5.0f, false }))));
    EXPECT_EQ(controller.money.size(), 1u);
    EXPECT_EQ(second.money.size(), 1u);
    // Both calls still go through; the warning only reports that the name was not unique.
    EXPECT_EQ(log.CountContaining("Warning", "Packet was processed by multiple IKorvunPacketRecievers!"), 1);
    EXPECT_EQ(dispatch.methodDictionary().at("ReceiveMoney").classInfo, &controller);
}

} // namespace
} // namespace korvun::game
