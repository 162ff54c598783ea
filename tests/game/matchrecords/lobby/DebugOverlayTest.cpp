/*
 * Builds the debug overlay on a canvas, feeds it row functions, received byte counts and a ping by
 * hand, and reads back the resulting labels and bars. Rows take their text from their functions
 * when UpdateValues is called, while bars and ping are pushed in directly.
 */
#include "game/matchrecords/lobby/MultiplayerDebugValues.h"

#include "eng/core/Entity.h"
#include "eng/ui/Label.h"
#include "foundation/view/SimpleBars.h"
#include "tests/eng/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace korvun::game {
namespace {

struct DebugOverlayTest : eng::test::UiFixture { };

TEST_F(DebugOverlayTest, RowsShowTheirValuesInTheOrderAddedAndTheBarsAndPingFollowTheTransport)
{
    MultiplayerDebugValues& overlay = MultiplayerDebugValues::Build(DefaultCanvas().Rect().GetTransform());
    // The template stays hidden, yet the rows made for the values must be active, which is checked
    // on the second one below.
    EXPECT_FALSE(overlay.rowTemplate->GetEntity().ActiveSelf());
    int32_t turn = 3;
    // Captures turn by reference, so the second UpdateValues shows 4 without the row being added
    // again.
    overlay.Add("Turn", [&] { return std::to_string(turn); });
    overlay.Add("State", [] { return std::string("InLobby"); });
    overlay.UpdateValues();
    ASSERT_EQ(overlay.rows.size(), 2u);
    EXPECT_EQ(overlay.rows[0]->header->Text(), "Turn");
    EXPECT_EQ(overlay.rows[0]->valueText->Text(), "3");
    EXPECT_EQ(overlay.rows[1]->header->Text(), "State");
    EXPECT_EQ(overlay.rows[1]->valueText->Text(), "InLobby");
    EXPECT_TRUE(overlay.rows[1]->GetEntity().ActiveSelf());
    turn = 4;
    overlay.UpdateValues();
    EXPECT_EQ(overlay.rows[0]->valueText->Text(), "4");

    overlay.UpdateDataBar(std::deque<float> { 12, 40, 61 });
    EXPECT_EQ(overlay.bytesReceivedBars->numbers(), (std::vector<float> { 12, 40, 61 }));
    overlay.UpdateDataBar({});
    EXPECT_EQ(overlay.bytesReceivedBars->numbers(), (std::vector<float> { 12, 40, 61 }))
        << "an empty buffer leaves the bars on screen";
    overlay.NewPing(48);
    EXPECT_EQ(overlay.pingText->Text(), "48ms");
}

} // namespace
} // namespace korvun::game
