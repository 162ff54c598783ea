/*
 * Ends a game by hand and checks what the result leaves behind: statistics, achievements, unlocks,
 * high scores and a leaderboard post. A test arranges the turn number, the modifiers or the
 * difficulty first, because End() builds the score card and runs DoUnlocks() at once. Results are
 * then read from the GameResults held by the world and from the settings shared by the
 * application. The turn number and the game services are process-wide, so tests that change them
 * put them back before a fatal assertion could return early.
 */
#include "game/app/Achievement.h"
#include "game/app/CloudSettings.h"
#include "game/app/Constants.h"
#include "game/app/UnlockManager.h"
#include "game/campaign/ScoreCard.h"

#include "tests/game/world/FixtureWorld.h"

#include "platform/GameServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

/// A finished game on the fixture level (which plays as the first official map) with fresh player settings.
class WorldUnlocksTest : public ::testing::Test {
protected:
    explicit WorldUnlocksTest(int32_t difficulty = 1)
        : fixture(FixtureLaunch(difficulty))
    {
        fixture.world->PlaceNexus(fixture.Zone("Echo"));
    }

    const GameResults& End(bool win)
    {
        // The card lives just for this call, while the returned reference points into the world
        // and stays good as long as its results are not replaced.
        const ScoreCard card(win, fixture.Region(), *fixture.world, 0, ScoreCard::CustomReason::None);
        fixture.world->DoUnlocks(card);
        return *fixture.world->results;
    }
    GameSettings& Settings() const { return App::sharedSettings(); }
    bool Earned(const Achievement& achievement) const
    {
        return Settings().progress.completedAchievements.Get(achievement.ordinalValue);
    }

    FixtureWorld fixture;
};

TEST_F(WorldUnlocksTest, ALossCountsInTheStatisticsAndUnlocksOnlyItsAchievement)
{
    // The session counter may already hold losses from other tests, so its growth is compared
    // rather than its value.
    const int32_t session_losses = Session::games_lost;
    const GameResults& results = End(false);
    EXPECT_TRUE(results.recorded);
    EXPECT_EQ(results.achievements, std::vector<std::string> { "first_lose" });
    EXPECT_TRUE(results.unlocked.empty());
    EXPECT_EQ(Settings().cloud.games_lost, 1);
    EXPECT_EQ(Settings().cloud.games_won, 0);
    EXPECT_EQ(Session::games_lost, session_losses + 1);
    EXPECT_EQ(Launcher::FloodPlains().gamesLost(), 1);
    EXPECT_EQ(Partner::CivilServant().gamesLost(), 1);
    EXPECT_EQ(Settings().numberWins, 0);
    EXPECT_TRUE(Earned(Achievement::first_lose()));
    EXPECT_FALSE(UnlockManager::IsAvailable(Unlockable::Khost));
}

TEST_F(WorldUnlocksTest, AWinRaisesTheRecordsAndTheSpeedrun)
{
    // The speedrun is taken from the game turn at the moment the game ends, so 37 has to be set
    // beforehand to become the record of both the map and the partner.
    Simulator::SetGameturn(37);
    const GameResults& results = End(true);
    Simulator::SetGameturn(0);
    EXPECT_EQ(Settings().cloud.games_won, 1);
    EXPECT_EQ(Settings().numberWins, 1);
    EXPECT_EQ(Launcher::FloodPlains().gamesWon(), 1);
    EXPECT_EQ(Launcher::FloodPlains().highestCompletedDifficultyRealisticSimulation(), 1);
    EXPECT_EQ(Launcher::FloodPlains().bestSpeedrun(), 37);
    EXPECT_EQ(Partner::CivilServant().GetBestSpeedrunForLevel(Launcher::FloodPlains()), 37);
    EXPECT_EQ(Partner::CivilServant().GetHighestRealisticForLevel(Launcher::FloodPlains()), 1);
    EXPECT_TRUE(Earned(Achievement::first_win()));
    EXPECT_TRUE(UnlockManager::IsAvailable(Unlockable::Khost));
    EXPECT_TRUE(UnlockManager::IsAvailable(Unlockable::Economist));
    // Calling back() on an empty list is undefined, hence the fatal check.
    ASSERT_FALSE(results.notices.empty());
    EXPECT_EQ(results.notices.back().command, "ShowMapSelectScreen");
}

TEST_F(WorldUnlocksTest, ALongGameKeepsItsLocalHighScoreAndPostsItToTheMapsLeaderboard)
{
    auto services = std::make_shared<platform::GameServices>();
    // The player is signed in before the game ends, as the score is posted from within End().
    services->SetLocalUserAuthenticated(true);
    platform::GameServices::InstallShared(services);
    Simulator::SetGameturn(90); // past every turn the high-score draw can ask for
    const GameResults& results = End(true);
    Simulator::SetGameturn(0);
    // Swapping in a new instance keeps the signed-in player out of later tests. The local pointer
    // keeps the old one alive, so its scores can still be read below.
    platform::GameServices::InstallShared(std::make_shared<platform::GameServices>());
    ASSERT_TRUE(results.recorded);
    ASSERT_EQ(Settings().progress.highScores.size(), 1u);
    const HighScoreEntry& kept = Settings().progress.highScores.front();
    EXPECT_EQ(kept.map, Launcher::FloodPlains().ident);
    EXPECT_EQ(kept.govID, Partner::GetPartnerLeaderboardID(Partner::CivilServant().ident));
    const std::vector<platform::GameServices::Score> posted = services->Scores();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].leaderboard, Launcher::FloodPlains().HighScoreIdent());
    EXPECT_EQ(posted[0].score, static_cast<int64_t>(kept.score));
}

TEST_F(WorldUnlocksTest, GameModifiersRecordNothingButTheirEvents)
{
    // One modifier is enough to make CanUnlock() false, and the win that follows then leaves
    // counters, achievements and unlocks as they were.
    fixture.world->launchdata->cheats.Add(3);
    EXPECT_FALSE(fixture.world->CanUnlock());
    const GameResults& results = End(true);
    EXPECT_FALSE(results.recorded);
    EXPECT_TRUE(results.achievements.empty());
    EXPECT_TRUE(results.unlocked.empty());
    EXPECT_EQ(Settings().cloud.games_won, 0);
    EXPECT_FALSE(Earned(Achievement::first_win()));
    EXPECT_FALSE(UnlockManager::IsAvailable(Unlockable::Khost));
}

TEST_F(WorldUnlocksTest, WithEveryAdvisorAvailableNoneIsRewardedAndTheFullHouseIsEarned)
{
    static_cast<void>(Settings());
    // With each advisor marked as unlocked beforehand, the win has none left to hand out. The
    // count of 1 below also catches a full_house that is reported twice.
    for (const Staff* advisor : Staff::All())
        Launcher::Statistics().unlockables.Add(static_cast<int32_t>(advisor->unlockable));
    const GameResults& results = End(true);
    EXPECT_EQ(std::count(results.achievements.begin(), results.achievements.end(), "full_house"), 1);
    for (const Staff* advisor : Staff::All())
        EXPECT_EQ(std::find(results.unlocked.begin(), results.unlocked.end(), advisor->name), results.unlocked.end());
}

class WorldUnlocksCasualTest : public WorldUnlocksTest {
protected:
    // TEST_F builds its fixture without arguments, so a derived class is what fixes the difficulty
    // at 0.
    WorldUnlocksCasualTest()
        : WorldUnlocksTest(0)
    {
    }
};

TEST_F(WorldUnlocksCasualTest, ACasualWinNeverOpensTheNextMap)
{
    const GameResults& results = End(true);
    EXPECT_TRUE(Earned(Achievement::first_win()));
    // The same win at difficulty 1 opens this map, so the difficulty alone holds it back;
    // first_win is earned either way.
    EXPECT_FALSE(UnlockManager::IsAvailable(Unlockable::Khost));
    EXPECT_EQ(std::find(results.unlocked.begin(), results.unlocked.end(), "KHOST"), results.unlocked.end());
    EXPECT_EQ(results.unlocked.size(), 1u); // the advisor reward alone
}

} // namespace
} // namespace korvun::game::test
