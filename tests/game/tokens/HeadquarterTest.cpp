#include "game/tokens/Headquarter.h"

#include "game/app/shell/ExitData.h"
#include "game/campaign/ScoreCard.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"

#include "tests/game/tokens/TokenWorld.h"
#include "tests/support/PersistentTempFolder.h"

#include "game/app/shell/App.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

/// A fresh data folder for the settings a finished game records in, made before the world.
struct FreshData {
    FreshData() { App::ForgetSharedSettings(); }
    ~FreshData() { App::ForgetSharedSettings(); }
    test_support::PersistentTempFolder folder { "vesko-headquarters" };
};

/// The fixture level with its headquarters standing in Echo and a region held between a win and a loss; each
/// turn runs every quarter as the clock runs them, the world's end-of-game check included.
class HeadquartersGame : public FreshData, public TokenWorldRig {
public:
    HeadquartersGame()
    {
        hq = &StandHeadquarters("Echo");
        WorldSimulation& region = fixture.Region();
        region.debug_resume = false;
        region._stability = 50.0f;
        region.stability_target = 100.0f;
        region.starting_authority = 60.0f;
        // The stability keeps its value through the region step.
        region.stability_clampdown = 1000;
    }
    ~HeadquartersGame()
    {
        Simulator::SetGameturn(0);
        static_cast<void>(ExitData::TakeAll());
    }

    /// Plays turns up to `last` and answers the turn on which the game ended.
    std::optional<int32_t> PlayUntilTheEnd(int32_t last)
    {
        for (int32_t turn = Simulator::gameturn() + 1; turn <= last; ++turn) {
            Simulator::SetGameturn(turn);
            for (auto& quarter : fixture.Clock().quarters)
                quarter.Simulate(fixture.Region(), *fixture.world);
            if (fixture.world->gameEnded) return turn;
        }
        return std::nullopt;
    }

    Headquarter* hq = nullptr;
};

struct HeadquartersCase {
    const char* name;
    std::function<void(HeadquartersGame&)> blow; ///< Dealt at the start of turn 3.
    bool lost;
    bool removed_dialog; ///< The player is told the headquarters were destroyed.
};

TEST(Headquarters, AHeadquartersAtZeroHealthOrRemovedLosesTheGameTwoTurnsLater)
{
    const std::vector<HeadquartersCase> cases {
        { "standing at full health", [](HeadquartersGame&) {}, false, false },
        { "worn down to zero health", [](HeadquartersGame& g) { g.hq->health = 0.0f; }, true, false },
        { "taken off the map", [](HeadquartersGame& g) { g.tokens->DestroyToken(*g.hq); }, true, true },
    };
    for (const HeadquartersCase& c : cases) {
        SCOPED_TRACE(c.name);
        HeadquartersGame game;
        WorldController& world = *game.fixture.world;
        ASSERT_EQ(game.PlayUntilTheEnd(2), std::nullopt);
        c.blow(game);
        const std::optional<int32_t> ended = game.PlayUntilTheEnd(12);
        if (!c.lost) {
            EXPECT_EQ(ended, std::nullopt);
            EXPECT_EQ(world.playerScoreCard, nullptr);
            continue;
        }
        // Seen on turn 3, the loss waits its two turns.
        EXPECT_EQ(ended, std::optional<int32_t>(5));
        ASSERT_NE(world.playerScoreCard, nullptr);
        EXPECT_FALSE(world.playerScoreCard->gameWin);
        EXPECT_EQ(world.playerScoreCard->reason, ScoreCard::CustomReason::None);
        EXPECT_EQ(world.playerScoreCard->turns_to_wait, 2);
        ASSERT_TRUE(world.results.has_value());
        EXPECT_FALSE(world.results->win);
        const bool told = std::any_of(world.dialogs.begin(), world.dialogs.end(),
            [](const EventDialog& dialog) { return dialog.title == "Headquarters Destroyed"; });
        EXPECT_EQ(told, c.removed_dialog);
        if (c.removed_dialog) {
            EXPECT_EQ(world.nexus, nullptr);
            EXPECT_FALSE(world.AreAllHQsPlaced());
            EXPECT_EQ(world.StepsToHeadquarters(game.fixture.Zone("Alpha")), 10);
        } else {
            // A destroyed headquarters stays on the map in its destroyed look.
            EXPECT_EQ(world.nexus, game.hq);
            EXPECT_EQ(game.hq->healthLook, "destroyed");
        }
    }
}

} // namespace
} // namespace korvun::game::test
