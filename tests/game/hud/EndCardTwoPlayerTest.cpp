// The end-of-game result card's message in a two-player game: the other side's disconnection in a competitive
// game, a modified or cheating game in any match, and a clean co-operative game's ordinary message.
#include "game/hud/EndGameCard.h"
#include "game/hud/EndStatsCard3d.h"
#include "game/hud/InGameMultiplayerPin.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/settings/PlayerSettings.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/shell/LaunchNeighbours.h"
#include "game/campaign/ScoreCard.h"
#include "game/matchrecords/lobby/Animal.h"
#include "game/view/GameView.h"
#include "game/world/WorldController.h"
#include "tests/game/view/UplinkStandIns.h"
#include "tests/game/world/FixtureWorld.h"

#include "foundation/data/Locale.h"
#include "foundation/view/StateSprite.h"

#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"
#include "eng/ui/Button.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/PointerEvents.h"
#include "tests/support/ScopedPackagedData.h"
#include "tests/support/SourceDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

namespace korvun::game::test {
namespace {

// One match situation for the result card. The expected message is written as its English key and
// looked up through Locale before it is compared.
struct TwoPlayerCase {
    const char* name;
    bool versus;
    bool modifiedPacket;
    bool otherCheated;
    const char* message; ///< None: the message of the same game played alone.
};

// The second row sets both versus and modifiedPacket: it pins that the version message wins over
// the disconnection message when both could apply. The third row leaves versus false, so a
// cheating report has to count in a co-operative game as well.
const TwoPlayerCase kCases[] = {
    { "a competitive game whose other player left", true, false, false, "The other player has disconnected." },
    { "a modified packet, even after a disconnection", true, true, false, "Game versions do not match" },
    { "a co-operative partner who reported cheating", false, false, true, "Game versions do not match" },
    { "a clean co-operative game", false, false, false, nullptr },
};

// Each row asks for the card twice with the same lost result, first as a game played alone and
// then as a match, so a difference in the text can only come from the match state set in between.
TEST(EndCardTwoPlayer, TheMessageFollowsTheMatch)
{
    for (const TwoPlayerCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // A new launch and world for each row: the row writes a lobby and a match component into
        // them, which would otherwise carry over into the next row's solo message.
        auto launch = FixtureLaunch();
        FixtureWorld fixture(launch);
        WorldController& world = *fixture.world;
        world.PlaceNexus(fixture.Zone("Alpha"));
        const ScoreCard card(false, world.ScoreCardValues(*world.simulation), 2, ScoreCard::CustomReason::None);
        // Read before the lobby is set below. Taken afterwards, it would be the match's own
        // message, and the clean co-operative row would compare that message with itself.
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

// Loads the desktop game screen, brings its statistics card into view and walks the two votes
// through their states. The steps build on each other, since the match object keeps the votes
// between them.
TEST(EndCardTwoPlayer, AfterACoOpMatchTheStatisticsCardOffersTheVoteToGoOnAsACampaign)
{
    auto launch = FixtureLaunch();
    launch->lobbyID = 42;
    launch->multiplayerMetadata = MultiplayerMetadata {};
    launch->opponentData = PlayerDetails { "Bruno", 1500, -1, 11 };
    FixtureWorld fixture(launch);
    WorldController& world = *fixture.world;
    world.desktopLayout = true;
    GameView* view = nullptr;
    {
        // The packaged data is in place only while the template is loaded and copied; view is
        // declared outside the block because the rest of the test works on the copy.
        test_support::ScopedPackagedData gameData { std::filesystem::path(VESKO_SOURCE_DIR) / "data" };
        eng::Canvas& canvas = eng::CreateEntity("Canvas").Add<eng::Canvas>();
        view = eng::Copy(*eng::Resources::LoadTemplate("PC/prefabs/hud/GameView"), &canvas.GetEntity().GetTransform())
                   .Get<GameView>();
    }
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->Join(world));
    UplinkTestMatch& match = world.GetEntity().Add<UplinkTestMatch>();
    auto* card = view->GetEntity().GetInChildren<EndStatsCard3d>(true);
    ASSERT_NE(card, nullptr);
    // The card as it stands shown, its window open over the game.
    for (eng::Transform* at = &card->GetEntity().GetTransform(); at != nullptr; at = at->Parent())
        at->GetEntity().SetActive(true);
    const ScoreCard result(true, world.ScoreCardValues(*world.simulation), 0, ScoreCard::CustomReason::None);

    // A game that holds no vote (played alone, or competitive) shows no such control.
    card->InitWithScoreCard(result);
    EXPECT_FALSE(card->multiplayerButtons->ActiveSelf());

    // An empty vote record, with neither side having voted, is enough to bring up the controls.
    // The card is initialised again because it took the same result before the record existed.
    match.campaignVotes = MultiplayerController::ContinueCampaignVotes {};
    card->InitWithScoreCard(result);
    ASSERT_TRUE(card->multiplayerButtons->ActiveSelf());
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* label;
        bool mine, partner;
    };
    eng::Button* button = card->continueCampaignButton->Get<eng::Button>();
    ASSERT_NE(button, nullptr);
    // A click as the pointer makes it: the button's own event, then the calls its layout bound to it.
    const auto click = [button] {
        eng::PointerEvent event;
        button->OnPointerClick(event);
    };
    // Over the steps mine goes false, true, true, false and partner false, false, true, true. The
    // label follows mine alone: the partner's vote does not change the waiting text, and taking
    // back the player's own vote brings back the offer although the partner's still stands.
    const Step steps[] = {
        { "nobody voted", [] {}, "Continue Campaign Together", false, false },
        { "the player votes", click, "Waiting for your partner...", true, false },
        { "the partner's vote arrives", [&] { match.campaignVotes->partner = true; }, "Waiting for your partner...",
            true, true },
        { "the player takes it back", click, "Continue Campaign Together", false, true },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        // The partner's vote is written straight into the match with no call to the card, so the
        // card has to pick it up by itself during this frame.
        fixture.harness.Step(1);
        EXPECT_EQ(card->returnToLobbyWithPartnerButtonText->Text(), step.label);
        EXPECT_EQ(match.campaignVotes->mine, step.mine);
        // Each vote is marked by its player's animal: the local one from the settings, the other's from the lobby.
        for (const auto& [pin, voted, state, animal] :
            { std::tuple { card->playerMPPin.Get(), step.mine, InGameMultiplayerPin::LOCAL_STATE,
                  world.playerSettings().Get().multiplayerAnimal },
                std::tuple { card->opponentMPPin.Get(), step.partner, InGameMultiplayerPin::OPPONENT_STATE, 11 } }) {
            ASSERT_NE(pin, nullptr);
            // In the last step, for example, the local pin is back in the empty state with its
            // animal disabled, while the opponent's pin keeps its own state and shows animal 11.
            EXPECT_EQ(pin->selectedPlayerStateSprite->GetState(), voted ? state : InGameMultiplayerPin::EMPTY_STATE);
            EXPECT_EQ(pin->animalSprite->Enabled(), voted);
            if (voted) {
                EXPECT_EQ(pin->animalSprite->sprite, Animal::FindByIdent(animal).LoadSprite());
            }
        }
    }
}

} // namespace
} // namespace korvun::game::test
