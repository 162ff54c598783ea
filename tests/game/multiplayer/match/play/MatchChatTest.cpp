// The match's chat as the two players see it: the local game's chat boxes, and a bare peer for the other game
// that reads what arrives under the chat's name and sends lines of its own.

#include "game/matchrecords/seams/ChatWindow.h"
#include "game/matchrecords/seams/ChatWindowManager.h"
#include "game/multiplayer/match/play/MultiplayerMatchDriver.h"

#include "tests/game/multiplayer/match/play/MatchRig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvun::game {
namespace {

using test::MatchRig;
using vesko::test::kGuestId;
using vesko::test::kHostId;
using Target = KorvunPacket::Target;

// The local player is the host, shown as Aino, and the peer speaks as the guest, shown as Bruno.
// The box is added to the driver's own chat manager, so a test can act on the box and read the
// manager's history and tallies.
struct ChatRig : MatchRig {
    ChatRig()
        : chat(*driver->chat())
        , box(chat.AddWindow())
    {
        // Pure blue and pure red let a row's markup tell whose line it is: { 0, 0, 1, 1 } comes
        // out as #0000FFFF and { 1, 0, 0, 1 } as #FF0000FF.
        box.playerColour = { 0.0f, 0.0f, 1.0f, 1.0f };
        box.opponentColour = { 1.0f, 0.0f, 0.0f, 1.0f };
    }
    /// The other player sends a line of a kind with its texts.
    void Says(int32_t eventId, PacketValues texts)
    {
        // However many texts a kind has, they travel as one nested list in the third value, after
        // the sender's id and the kind.
        FromPeer("ChatMessageRecieve", { kGuestId, eventId, PacketValue(std::move(texts)) });
    }
    // Expects the send to succeed, so a test of a refused input calls SendChatMessage itself.
    void Type(const std::string& text)
    {
        box.input = text;
        EXPECT_TRUE(box.SendChatMessage());
    }
    /// Until both the peer has had `toPeer` lines and the local history holds `lines`.
    bool Arrived(size_t toPeer, size_t lines)
    {
        // Both counts run from the start of the test, so a second line is awaited with (2, 2), not
        // (1, 1).
        return PumpUntil(
            [&] { return peer.calls["ChatMessageRecieve"].size() >= toPeer && chat.messageHistory.size() >= lines; });
    }
    /// Interface seconds pass: the engine's frames at ten a second.
    void Wait(float seconds) { fixture.harness.Step(static_cast<int>(seconds * 10.0f + 0.5f)); }
    std::vector<std::string> HistoryRows() const
    {
        std::vector<std::string> rows;
        for (const ChatMessage& row : box.chatEntries)
            rows.push_back(row.textText);
        return rows;
    }

    // Must stay declared above box: members are initialised in declaration order, and box comes
    // from chat.AddWindow().
    ChatWindowManager& chat;
    ChatWindow& box;
};

TEST(MatchChat, ATypedLineReachesBothPlayersAsPlainTextCutTo250Characters)
{
    ChatRig rig;
    const std::string typed = "<b>hi</b>{0} " + std::string(300, 'x');
    rig.Type(typed);
    EXPECT_TRUE(rig.box.input.empty());
    ASSERT_TRUE(rig.Arrived(1, 1));
    const PacketValues& sent = rig.peer.calls["ChatMessageRecieve"][0];
    EXPECT_EQ(sent[0], PacketValue(kHostId));
    EXPECT_EQ(sent[1], PacketValue(0));
    // Cleaning drops angle brackets and braces and comes before the cut. The 13 characters ahead
    // of the x's shrink to 7, which leaves room for 243 x's; cutting first would leave 244
    // characters in all.
    const std::string clean = ("bhi/b0 " + std::string(300, 'x')).substr(0, 250);
    EXPECT_EQ(sent[2], PacketValue(PacketValues { clean }));
    // The sender's own copy came back through the transport: the box shows it in the player's colour.
    rig.box.Expand();
    ASSERT_EQ(rig.box.chatEntries.size(), 1u);
    EXPECT_EQ(rig.box.chatEntries[0].textText, "<color=#0000FFFF><b>Aino</b></color>: " + clean);
    EXPECT_FALSE(rig.box.chatEntries[0].eventIconShown);
    EXPECT_EQ(rig.chat.tally().sounds, 0) << "the own line plays no sound";
    // A line that is nothing once cleaned is still sent; an empty input is not.
    rig.Type("<>");
    rig.box.input.clear();
    EXPECT_FALSE(rig.box.SendChatMessage());
    ASSERT_TRUE(rig.Arrived(2, 2));
    EXPECT_EQ(rig.HistoryRows().back(), "<color=#0000FFFF><b>Aino</b></color>: ");
    // Three attempts, two lines: the empty input put nothing on the wire.
    EXPECT_EQ(rig.peer.calls["ChatMessageRecieve"].size(), 2u);
}

TEST(MatchChat, LinesFromTheOtherPlayerShowAsTheirKindSaysWithoutMarkupAndAFloodIsCutShort)
{
    struct Case {
        int32_t eventId;
        PacketValues texts;
        const char* shown; ///< The row's text; empty when the line is dropped.
        const char* icon;
    };
    // The peer sends its text raw, so the first case shows that the receiving game cleans a line
    // too, not only the sending one. Kinds 16 and -1 have no row to show and must raise the
    // dropped tally instead.
    const Case cases[] = {
        { 0, { std::string("<color=red>look</color> {1}") },
            "<color=#FF0000FF><b>Bruno</b></color>: color=redlook/color 1", "" },
        { 3, { std::string("Aino") }, "      <color=#FF0000FF><b>Bruno </b></color>has sent funds to Aino", "Money" },
        { 8, { std::string("Charlie"), std::string("Flood Plains") },
            "      <color=#FF0000FF><b>Bruno </b></color>pinged Charlie in Flood Plains", "AAPing" },
        { 14, { std::string("Delta") }, "      <color=#FF0000FF><b>Bruno </b></color>has requested a Garrison in Delta",
            "RequestFort" },
        { 16, { std::string("x") }, "", "" },
        { -1, { std::string("x") }, "", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.eventId);
        // A new match for each case, so that a tally or a row count of 1 can only come from this
        // line.
        ChatRig rig;
        rig.box.Expand();
        rig.Says(c.eventId, c.texts);
        if (std::string(c.shown).empty()) {
            EXPECT_TRUE(rig.chat.messageHistory.empty());
            EXPECT_EQ(rig.chat.tally().dropped, 1);
            continue;
        }
        ASSERT_EQ(rig.box.chatEntries.size(), 1u);
        EXPECT_EQ(rig.box.chatEntries[0].textText, c.shown);
        EXPECT_EQ(rig.box.chatEntries[0].eventIconShown, std::string(c.icon) != "");
        EXPECT_EQ(rig.box.chatEntries[0].eventIconState, c.icon);
        EXPECT_EQ(rig.chat.tally().sounds, 1) << "a line from the other player sounds";
    }
    ChatRig flood;
    for (int i = 0; i < 12; ++i)
        flood.peer.transport->SendMethod(
            Target::Player, "ChatMessageRecieve", { kGuestId, 0, PacketValue(PacketValues { std::to_string(i) }) });
    // Twelve lines sent in one burst with two dropped leave ten, which is what kFloodLines has to
    // be for the next check to hold.
    EXPECT_TRUE(flood.PumpUntil([&] { return flood.chat.tally().dropped == 2; }));
    EXPECT_EQ(flood.chat.messageHistory.size(), ChatWindowManager::kFloodLines);
    // Half a second more than the flood window, so the burst no longer counts against the next
    // line.
    flood.Wait(ChatWindowManager::kFloodSeconds + 0.5f);
    flood.Says(0, { std::string("later") });
    EXPECT_EQ(flood.chat.messageHistory.back().messages, std::vector<std::string> { "later" });
}

TEST(MatchChat, AMutedPlayerNeitherSeesNorHearsLinesWhileTheOtherSeesTheMute)
{
    ChatRig rig;
    rig.chat.Mute();
    EXPECT_EQ(rig.box.mutedState, "MUTED");
    EXPECT_TRUE(rig.box.hidden);
    EXPECT_FALSE(rig.box.recentAreaShown);
    // No local line is awaited: a muted history stays empty, so asking for one would never be met.
    ASSERT_TRUE(rig.Arrived(1, 0));
    EXPECT_EQ(rig.peer.calls["ChatMessageRecieve"][0][1], PacketValue(1)); // ChatDisabled
    rig.Says(0, { std::string("hello?") });
    EXPECT_TRUE(rig.chat.messageHistory.empty()) << "not even the own mute line";
    EXPECT_EQ(rig.chat.tally().sounds, 0);
    rig.box.ToggleMinimizeChat();
    EXPECT_TRUE(rig.box.hidden) << "a muted chat does not open";
    rig.box.ToggleMuteChat();
    // The peer has now had two notices, the mute and the unmute, while the local history holds
    // only the second, because the chat was open again when it came back.
    ASSERT_TRUE(rig.Arrived(2, 1));
    EXPECT_EQ(rig.box.mutedState, "UNMUTED");
    EXPECT_EQ(rig.chat.messageHistory.back().eventType, ChatEventType::ChatEnabled);
}

TEST(MatchChat, TheHistoryScrollsFiveRowsAtATimeAndRecentLinesFadeAfterTenSeconds)
{
    ChatRig rig;
    for (int i = 0; i < 7; ++i)
        rig.chat.ShowMessage(ChatEventType::NONE, kGuestId, { "m" + std::to_string(i) });
    // Seven lines through a list of five leave m2 to m6.
    ASSERT_EQ(rig.box.latestChatEntries.size(), 5u);
    EXPECT_EQ(rig.box.latestChatEntries.front().textText, "<color=#FF0000FF><b>Bruno</b></color>: m2")
        << "the sixth and seventh lines pushed the oldest out of the recent list";
    rig.box.Expand();
    for (int i = 0; i < 9; ++i)
        rig.box.ScrollUp();
    // Nine scrolls are more than seven lines allow. The offset stops at 7 - 1 = 6, where the
    // oldest line stands in the bottom row and the four rows above it are blank.
    EXPECT_EQ(rig.box.chatVerticalOffset, 6);
    const std::vector<std::string> rows = rig.HistoryRows();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[4], "<color=#FF0000FF><b>Bruno</b></color>: m0");
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(rows[static_cast<size_t>(r)], "");
    rig.box.ScrollToBottom();
    EXPECT_EQ(rig.HistoryRows()[4], "<color=#FF0000FF><b>Bruno</b></color>: m6");
    rig.box.Minimize(false);
    // Fully shown for ten seconds, then gone over one; the match's frames step the boxes.
    rig.Wait(9.5f);
    EXPECT_EQ(rig.box.latestChatEntries.back().alpha, 1.0f);
    rig.Wait(1.0f);
    // At 10.5 seconds the one-second fade is about half done, so alpha should be near 0.5. The
    // wide bounds leave room for a few frames of a tenth of a second either way.
    const float fading = rig.box.latestChatEntries.back().alpha;
    EXPECT_GT(fading, 0.2f);
    EXPECT_LT(fading, 0.8f);
    rig.Wait(1.0f);
    EXPECT_EQ(rig.box.latestChatEntries.back().alpha, 0.0f);
}

TEST(MatchChat, TypingKeepsTheChatOpenAndHoldsTheCameraUntilTenSecondsAfterTypingStops)
{
    ChatRig rig;
    std::vector<bool> cameraLocks;
    rig.chat.lockCamera = [&](bool locked) { cameraLocks.push_back(locked); };
    rig.box.ToggleMinimizeChat();
    ASSERT_FALSE(rig.box.hidden);
    rig.box.SetInputFocused(true);
    EXPECT_TRUE(rig.chat.IsBlockingHotkeys());
    // Longer than the ten seconds after which an idle box closes, so only the input focus can be
    // keeping it open.
    rig.Wait(15.0f);
    EXPECT_FALSE(rig.box.hidden) << "still typing";
    rig.box.SetInputFocused(false);
    EXPECT_FALSE(rig.chat.IsBlockingHotkeys());
    rig.Wait(9.0f);
    EXPECT_FALSE(rig.box.hidden);
    // 10.5 seconds since the focus was lost; the time spent typing does not count.
    rig.Wait(1.5f);
    EXPECT_TRUE(rig.box.hidden);
    EXPECT_EQ(rig.box.minimizeState, "OFF");
    // Every call is recorded, so a lock repeated while the box stays open would fail here as well.
    EXPECT_EQ(cameraLocks, (std::vector<bool> { true, false }));
}

} // namespace
} // namespace korvun::game
