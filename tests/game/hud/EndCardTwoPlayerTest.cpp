// The end-of-game result card's message in a two-player game: the other side's disconnection in a competitive
// game, a modified or cheating game in any match, and a clean co-operative game's ordinary message.
#include "game/hud/EndGameCard.h"

#include "game/app/shell/LaunchData.h"
#include "game/app/shell/LaunchNeighbours.h"
#include "game/campaign/ScoreCard.h"
#include "game/world/WorldController.h"
#include "tests/game/view/UplinkStandIns.h"
#include "tests/game/world/FixtureWorld.h"

#include "foundation/data/Locale.h"

#include "eng/core/Entity.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace korvun::game::test {
namespace {

struct TwoPlayerCase {
    const char* name;
    bool versus;
    bool modifiedPacket;
    bool otherCheated;
    const char* message; ///< None: the message of the same game played alone.
};

const TwoPlayerCase kCases[] = {
    { "a competitive game whose other player left", true, false, false, "The other player has disconnected." },
    { "a modified packet, even after a disconnection", true, true, false, "Game versions do not match" },
    { "a co-operative partner who reported cheating", false, false, true, "Game versions do not match" },
    { "a clean co-operative game", false, false, false, nullptr },
};

TEST(EndCardTwoPlayer, TheMessageFollowsTheMatch)
{
    for (const TwoPlayerCase& c : kCases) {
        SCOPED_TRACE(c.name);
        auto launch = FixtureLaunch();
        FixtureWorld fixture(launch);
        WorldController& world = *fixture.world;
        world.PlaceNexus(fixture.Zone("Alpha"));
        const ScoreCard card(false, world.ScoreCardValues(*world.simulation), 2, ScoreCard::CustomReason::None);
        const std::string alone = EndGameCard::GetEndCardInfo(card, &world).message;

        launch->lobbyID = 42;
        MultiplayerMetadata match;
        match.versus = c.versus;
        launch->multiplayerMetadata = match;
        UplinkTestMatch& driver = world.GetEntity().Add<UplinkTestMatch>();
        if (c.modifiedPacket) driver.transport.SetDetectedModifiedPacket();
        driver.other.opponentCheated = c.otherCheated;
        const EndGameCard::Info shown = EndGameCard::GetEndCardInfo(card, &world);
        EXPECT_EQ(shown.title, "Defeat");
        EXPECT_EQ(shown.message, c.message != nullptr ? korvun::engine::Locale::Text(c.message) : alone);
    }
}

} // namespace
} // namespace korvun::game::test
