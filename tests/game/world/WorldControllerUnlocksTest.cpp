/*
 * Ends games on the fixture level and checks what that writes to the player's records: statistics,
 * achievements, unlocked items and advisors, high scores, popups for the menus and analytics hits.
 * End() makes a ScoreCard, hands it to the world's DoUnlocks and collects the queued ExitData,
 * while the world's results tell what was granted. Tests change the launch data, the layout or
 * earlier records after the world exists and before End(), as the game end reads them then.
 * Settings, exit records, game services and the turn counter are shared statics, so the order of
 * loading, installing and restoring them matters.
 */
#include "game/app/progress/Achievement.h"
#include "game/app/progress/UnlockManager.h"
#include "game/app/settings/CloudSettings.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/settings/PlayerSettings.h"
#include "game/app/shell/Analytics.h"
#include "game/app/shell/ExitData.h"
#include "game/app/shell/LaunchNeighbours.h"
#include "game/app/tables/Cheat.h"
#include "game/app/tables/Constants.h"
#include "game/campaign/ScoreCard.h"
#include "game/services/WorldServices.h"

#include "tests/game/app/platform/AnalyticsTestAccess.h"
#include "tests/game/app/settings/GivenSettings.h"
#include "tests/game/world/FixtureWorld.h"

#include "foundation/data/FileStreamStrategy.h"
#include "platform/GameServices.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

/// A finished game on the fixture level (which plays as the first official map) with fresh player settings.
class WorldUnlocksTest : public ::testing::Test {
protected:
    // The difficulty goes into the launch from which the world is built, so it cannot be chosen
    // later in a test body. Derived fixtures pass their own.
    explicit WorldUnlocksTest(int32_t difficulty = 1)
        : fixture(FixtureLaunch(difficulty))
    {
        // Connected before any game ends, so the events raised by DoUnlocks have listeners that
        // turn them into analytics hits and posted scores.
        ConnectWorldServices(*fixture.world);
        fixture.world->PlaceNexus(fixture.Zone("Echo"));
    }

    // Ends the game once and leaves its exit records in `exits`. The reference returned belongs to
    // the world's results, so a test that ends a second game keeps the first result as a copy.
    const GameResults& End(bool win)
    {
        // Empties the static queue first, so that `exits` holds just what DoUnlocks queued.
        static_cast<void>(ExitData::TakeAll());
        const ScoreCard card(win, fixture.world->ScoreCardValues(fixture.Region()), 0, ScoreCard::CustomReason::None);
        fixture.world->DoUnlocks(card);
        exits = ExitData::TakeAll();
        return *fixture.world->results;
    }
    /// The game ends at that turn; the clock goes back to the start afterwards.
    const GameResults& EndAtTurn(bool win, int32_t gameturn)
    {
        // The counter is static and would carry over to the next test, so it is put back to 0 once
        // the game has ended.
        Simulator::SetGameturn(gameturn);
        const GameResults& results = End(win);
        Simulator::SetGameturn(0);
        return results;
    }
    // Records an item as earned directly in the statistics, without the notices and exit records
    // that an unlock at the game's end brings along.
    void MakeEarned(Unlockable item) const
    {
        // Called for its effect alone: the shared settings are loaded before the statistics are
        // changed.
        static_cast<void>(Settings());
        Launcher::Statistics().unlockables.Add(static_cast<int32_t>(item));
    }
    /// The popups queued for the menus, by title and text.
    std::vector<std::pair<std::string, std::string>> QueuedPopups() const
    {
        std::vector<std::pair<std::string, std::string>> popups;
        for (const ExitData& exit : exits)
            if (!exit.popupTitle.empty()) popups.emplace_back(exit.popupTitle, exit.popupDescription);
        return popups;
    }
    /// The items queued for the menus to announce, in order.
    std::vector<Unlockable> QueuedItems() const
    {
        std::vector<Unlockable> items;
        // The three readers sort the records by kind: a popup has a title, an advisor has a
        // staffMember, and a record with neither announces an item.
        for (const ExitData& exit : exits)
            if (exit.popupTitle.empty() && exit.staffMember == nullptr) items.push_back(exit.unlockable);
        return items;
    }
    std::vector<const Staff*> QueuedAdvisors() const
    {
        std::vector<const Staff*> advisors;
        for (const ExitData& exit : exits)
            if (exit.staffMember != nullptr) advisors.push_back(exit.staffMember);
        return advisors;
    }
    GameSettings& Settings() const { return App::sharedSettings(); }
    // Reads the player's saved progress. The names in GameResults::achievements are a separate
    // account of one game's end, so tests can check both.
    bool Earned(const Achievement& achievement) const
    {
        return Settings().progress.completedAchievements.Get(achievement.ordinalValue);
    }

    FixtureWorld fixture;
    // Filled by End(); a later call replaces the records of the earlier one.
    std::vector<ExitData> exits;
};

bool Has(const std::vector<std::string>& names, std::string_view name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// An advisor found in no category counts as NORMAL, so callers need no null check.
StaffCategory::CategoryType CategoryOf(const Staff& advisor)
{
    const StaffCategory* category = Staff::FindCategory(&advisor);
    return category != nullptr ? category->ident : StaffCategory::CategoryType::NORMAL;
}

/// The advisors a result unlocked, in order.
std::vector<const Staff*> RewardedAdvisors(const GameResults& results)
{
    std::vector<const Staff*> rewarded;
    // The list of unlocked names also holds maps, governors and modifiers, so it is matched
    // against the advisors' names. The result follows the order of Staff::All(), not the order of
    // unlocking.
    for (const Staff* advisor : Staff::All())
        if (Has(results.unlocked, advisor->name)) rewarded.push_back(advisor);
    return rewarded;
}

TEST_F(WorldUnlocksTest, ALossCountsInTheStatisticsAndUnlocksOnlyItsAchievement)
{
    // The session's counter is static and other tests in the same run may have raised it, so the
    // check compares with its value from before.
    const int32_t session_losses = Session::games_lost;
    const GameResults& results = End(false);
    EXPECT_TRUE(results.recorded);
    EXPECT_EQ(results.achievements, std::vector<std::string> { "first_lose" });
    EXPECT_TRUE(results.unlocked.empty());
    EXPECT_EQ(Settings().cloud.games_lost, 1);
    EXPECT_EQ(Settings().cloud.games_won, 0);
    EXPECT_EQ(Session::games_lost, session_losses + 1);
    // The loss is counted for the map and for the governor too, not just in the player's totals.
    EXPECT_EQ(Launcher::FloodPlains().gamesLost(), 1);
    EXPECT_EQ(Partner::CivilServant().gamesLost(), 1);
    EXPECT_EQ(Settings().numberWins, 0);
    EXPECT_TRUE(Earned(Achievement::first_lose()));
    // A win at this difficulty would open Khost, as the next test shows; a loss must leave it
    // closed.
    EXPECT_FALSE(UnlockManager::IsAvailable(Unlockable::Khost));
}

TEST_F(WorldUnlocksTest, AWinRaisesTheRecordsAndTheSpeedrun)
{
    // Turn 37 is what must come back as the best speedrun, on the map as well as for the governor
    // on that map.
    const GameResults& results = EndAtTurn(true, 37);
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
    // Checked with ASSERT because back() on an empty vector is undefined.
    ASSERT_FALSE(results.notices.empty());
    EXPECT_EQ(results.notices.back().command, "ShowMapSelectScreen");
}

TEST_F(WorldUnlocksTest, AWinCountsInTheSettingsTheGameWasGivenAndReachesTheirFile)
{
    static_cast<void>(Settings());
    const test_support::TempFolder elsewhere;
    // Makes a new stream strategy for the same file at each call, so the file can be opened again
    // once the first settings object is gone.
    const auto file = [&elsewhere] {
        return std::make_unique<korvun::engine::FileStreamStrategy>(
            std::string(Constants::GameSettingsFile), elsewhere.Path().string());
    };
    {
        // Lives in a block of its own, so these settings are destroyed before the file is read
        // again below.
        GameSettings given(file());
        GivenSettings handed(given);
        fixture.world->GivePlayerSettings(handed);
        End(true);
        // The shared settings are handed back while `handed` and `given` still exist, so the world
        // does not go on using objects that end with this block.
        fixture.world->GivePlayerSettings(App::SharedPlayerSettings());
        EXPECT_EQ(given.numberWins, 1);
        EXPECT_EQ(Settings().numberWins, 0) << "the settings file's own record is not the game's";
        // The game end's write runs in the background; a program's end waits for it, as here.
        ASSERT_FALSE(given.Flush().HasError());
    }
    // A new settings object has nothing but the file to take the win from, so this proves the
    // write and not just the change in memory.
    EXPECT_EQ(GameSettings(file()).numberWins, 1) << "the win was written to the given record's file";
}

TEST_F(WorldUnlocksTest, ALongGameKeepsItsLocalHighScoreAndPostsItToTheMapsLeaderboard)
{
    // A signed-in instance of the services replaces the shared one, and the test keeps its own
    // pointer to read the posted scores afterwards.
    auto services = std::make_shared<platform::GameServices>();
    services->SetLocalUserAuthenticated(true);
    platform::GameServices::InstallShared(services);
    const GameResults& results = EndAtTurn(true, 90); // past every turn the high-score draw can ask for
    // Replaced before the first ASSERT, because a failing ASSERT returns from the test at once and
    // would leave the signed-in instance installed for later tests.
    platform::GameServices::InstallShared(std::make_shared<platform::GameServices>());
    ASSERT_TRUE(results.recorded);
    // The size is asserted before front() is used, which is undefined on an empty container.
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
    // A single modifier is enough to shut off the progression: the win is not recorded, nothing is
    // earned and the next map stays closed.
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
    for (const Staff* advisor : Staff::All())
        Launcher::Statistics().unlockables.Add(static_cast<int32_t>(advisor->unlockable));
    const GameResults& results = End(true);
    // Counted rather than searched for, so a full house granted twice would fail as well.
    EXPECT_EQ(std::count(results.achievements.begin(), results.achievements.end(), "full_house"), 1);
    for (const Staff* advisor : Staff::All())
        EXPECT_EQ(std::find(results.unlocked.begin(), results.unlocked.end(), advisor->name), results.unlocked.end());
}

class WorldUnlocksCasualTest : public WorldUnlocksTest {
protected:
    // Difficulty 0 has to be known when the base class builds its world, hence a fixture class of
    // its own.
    WorldUnlocksCasualTest()
        : WorldUnlocksTest(0)
    {
    }
};

TEST_F(WorldUnlocksCasualTest, ACasualWinNeverOpensTheNextMap)
{
    const GameResults& results = End(true);
    EXPECT_TRUE(Earned(Achievement::first_win()));
    EXPECT_FALSE(UnlockManager::IsAvailable(Unlockable::Khost));
    // Results name a map by its capitalised ident, so this looks for "KHOST" while the
    // availability check takes the enum value.
    EXPECT_EQ(std::find(results.unlocked.begin(), results.unlocked.end(), "KHOST"), results.unlocked.end());
    EXPECT_EQ(results.unlocked.size(), 1u); // the advisor reward alone
}

// ---- Weekly challenges ----

struct ChallengeUploadCase {
    const char* name;
    // 2 counts as Brutal and 1 as Normal, both for the leaderboard and for the counters of won
    // challenges.
    int32_t challenge_difficulty;
    bool win;
    int32_t gameturn;
    const char* leaderboard; ///< Empty: nothing is posted.
};

// GoogleTest finds this overload through the argument's namespace and prints the case's name in
// messages instead of the bytes of the struct.
void PrintTo(const ChallengeUploadCase& c, std::ostream* os)
{
    *os << c.name;
}

class WorldUnlocksChallengeUploadTest : public WorldUnlocksTest,
                                        public ::testing::WithParamInterface<ChallengeUploadCase> { };

TEST_P(WorldUnlocksChallengeUploadTest, AChallengeWinPastTheDrawPostsToItsDifficultysLeaderboardOnly)
{
    const ChallengeUploadCase& c = GetParam();
    auto services = std::make_shared<platform::GameServices>();
    services->SetLocalUserAuthenticated(true);
    platform::GameServices::InstallShared(services);
    // Added after the world was set up, so the set-up was that of a game without a challenge and
    // the game's end is the part that sees it.
    fixture.world->launchdata->challenge = std::make_shared<Challenge>(5150, c.challenge_difficulty, false);
    const GameResults& results = EndAtTurn(c.win, c.gameturn);
    platform::GameServices::InstallShared(std::make_shared<platform::GameServices>());

    EXPECT_TRUE(results.recorded);
    EXPECT_TRUE(Settings().progress.highScores.empty()); // a challenge keeps no local list
    const std::vector<platform::GameServices::Score> posted = services->Scores();
    // An empty name in the case means that nothing may be posted; the text is compared here, not
    // the pointer.
    if (std::string_view(c.leaderboard).empty()) {
        EXPECT_TRUE(posted.empty());
    } else {
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_EQ(posted[0].leaderboard, c.leaderboard);
        EXPECT_EQ(posted[0].score, static_cast<int64_t>(results.score));
    }
    // The win counts independently of the upload. WinAtEightyTurns posts nothing but still raises
    // the normal counter to 1, while BrutalLoss leaves both at 0.
    const bool brutal = c.challenge_difficulty == 2;
    EXPECT_EQ(Settings().cloud.challenges_won_brutal, c.win && brutal ? 1 : 0);
    EXPECT_EQ(Settings().cloud.challenges_won_normal, c.win && !brutal ? 1 : 0);
}

// A post needs a win and a game long enough for the draw: at turn 90 the wins are posted, at turn
// 80 the same win is not, and a loss at 90 is not either. The last argument turns the case name
// into the test's name, so names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Challenges, WorldUnlocksChallengeUploadTest,
    ::testing::Values(ChallengeUploadCase { "NormalWinAfterTheDraw", 1, true, 90, "CHALLENGE_NORMAL" },
        ChallengeUploadCase { "BrutalWinAfterTheDraw", 2, true, 90, "CHALLENGE_BRUTAL" },
        ChallengeUploadCase { "WinAtEightyTurns", 1, true, 80, "" },
        ChallengeUploadCase { "BrutalLoss", 2, false, 90, "" }),
    [](const ::testing::TestParamInfo<ChallengeUploadCase>& param_info) { return std::string(param_info.param.name); });

TEST_F(WorldUnlocksTest, AChallengeKnowsItsLeaderboardAndOnlyItsOwnSeedsHighScore)
{
    static_cast<void>(Settings());
    // The values are the score and then the seed: 900 points belong to seed 31 at Brutal, 400
    // points to seed 32 at Normal.
    Settings().challengeSettings.brutalChallengeHighScore = { 900, 31 };
    Settings().challengeSettings.normalChallengeHighScore = { 400, 32 };
    struct Case {
        int32_t seed;
        int32_t difficulty;
        const char* leaderboard;
        int32_t score;
    };
    const Case cases[] = {
        { 31, 2, "CHALLENGE_BRUTAL", 900 },
        { 32, 1, "CHALLENGE_NORMAL", 400 },
        { 31, 1, "CHALLENGE_NORMAL", 0 }, // the normal class keeps another seed's score
        { 33, 2, "CHALLENGE_BRUTAL", 0 },
    };
    for (const Case& c : cases) {
        // Puts both keys into one number for the failure message; seed 31 at difficulty 2 reads
        // 312.
        SCOPED_TRACE(c.seed * 10 + c.difficulty);
        const Challenge challenge(c.seed, c.difficulty, false);
        EXPECT_EQ(challenge.leaderboardIdent(), c.leaderboard);
        const ChallengeHighScore best = challenge.GetHighScore();
        EXPECT_EQ(best.score, c.score);
        // The seed returned is that of the challenge asked, even when the stored record belongs to
        // another one: seed 33 at Brutal gives score 0 and seed 33, although 31 is stored.
        EXPECT_EQ(best.seed, c.seed);
    }
}

TEST_F(WorldUnlocksTest, AFirstCompletionRewardsFromTheSecondRosterAndASecondWinOfTheSeedCountsNothing)
{
    fixture.world->launchdata->challenge = std::make_shared<Challenge>(4242, 1, false);
    // Kept as a copy, since the same world ends a second game below.
    const GameResults first = End(true);
    EXPECT_EQ(Settings().cloud.challenges_won_normal, 1);
    // The stored seed is what lets a later win of the same challenge be told from a first
    // completion.
    EXPECT_EQ(Settings().challengeSettings.lastCompletedNormalChallengeSeed, 4242);
    EXPECT_TRUE(Has(first.achievements, "challenge_normal_win"));
    const std::vector<const Staff*> first_reward = RewardedAdvisors(first);
    ASSERT_EQ(first_reward.size(), 1u);
    // A first completion takes its reward from the TARVEN category, which is the second roster.
    EXPECT_EQ(CategoryOf(*first_reward[0]), StaffCategory::CategoryType::TARVEN);
    // The advisor named in the results must also be the one queued for the menus.
    EXPECT_EQ(QueuedAdvisors(), first_reward);

    // With the second roster all earned, the repeat win can only reward from the first one.
    for (const Staff* advisor : Staff::All())
        if (CategoryOf(*advisor) == StaffCategory::CategoryType::TARVEN) MakeEarned(advisor->unlockable);
    const GameResults second = End(true);
    // The counter stays at 1, because the repeat win of seed 4242 is not counted again. It still
    // earns an advisor, as the next checks show.
    EXPECT_EQ(Settings().cloud.challenges_won_normal, 1);
    EXPECT_EQ(Settings().cloud.challenges_won_brutal, 0);
    const std::vector<const Staff*> second_reward = RewardedAdvisors(second);
    ASSERT_EQ(second_reward.size(), 1u);
    EXPECT_EQ(CategoryOf(*second_reward[0]), StaffCategory::CategoryType::NORMAL);
}

TEST_F(WorldUnlocksTest, AFirstCompletionWithTheSecondRosterEarnedRewardsNoAdvisor)
{
    for (const Staff* advisor : Staff::All())
        if (CategoryOf(*advisor) == StaffCategory::CategoryType::TARVEN) MakeEarned(advisor->unlockable);
    fixture.world->launchdata->challenge = std::make_shared<Challenge>(77, 2, false);
    const GameResults& results = End(true);
    EXPECT_EQ(Settings().cloud.challenges_won_brutal, 1);
    // There is no falling back to the first roster on a first completion: advisors of the NORMAL
    // category are still open here, yet none is given. The win itself is counted all the same.
    EXPECT_TRUE(RewardedAdvisors(results).empty());
    EXPECT_TRUE(QueuedAdvisors().empty());
}

// ---- Campaigns ----

struct CampaignCase {
    // Rows are filled by position, so the order of these fields must match the table below. The
    // fields up to low_reputation, plus win, describe the game; the rest are expected results.
    const char* name;
    bool with_advisor;
    int32_t gameturn;
    bool peace_complete;
    // The count entered for the governor in the campaign's partnersPlayed before the game ends.
    int32_t governor_games;
    bool win;
    bool low_reputation;
    // The first three expectations are flags left on the campaign, the last two are achievements
    // granted by this game's end.
    bool no_advisors_used;
    bool arbitrary_deadline;
    bool the_art_of_war;
    bool insomniac;
    bool strong_and_stable;
};

void PrintTo(const CampaignCase& c, std::ostream* os)
{
    *os << c.name;
}

class WorldUnlocksCampaignTest : public WorldUnlocksTest, public ::testing::WithParamInterface<CampaignCase> { };

TEST_P(WorldUnlocksCampaignTest, TheGameEndKeepsTheCampaignsAchievementsPossibleOrRulesThemOut)
{
    const CampaignCase& c = GetParam();
    auto campaign = std::make_shared<Campaign>();
    campaign->partnersPlayed.SetItem(Partner::CivilServant().ident, c.governor_games);
    // The launch data shares this object, so flags cleared by the game's end can be read through
    // `campaign` afterwards.
    fixture.world->launchdata->campaign = campaign;
    if (c.with_advisor) fixture.world->launchdata->staff.Add(StaffNamed("Chef").ordinal);
    WorldSimulation& region = fixture.Region();
    region.peace_complete = c.peace_complete;
    // Takes off as much as authority() lies above 10. If it stood at 62, starting_authority would
    // drop by 52, which brings the reputation down to about 10 whatever the level starts with.
    if (c.low_reputation) region.starting_authority -= region.authority() - 10.0f;
    const GameResults& results = EndAtTurn(c.win, c.gameturn);

    EXPECT_EQ(campaign->no_advisors_used, c.no_advisors_used);
    EXPECT_EQ(campaign->arbitrary_deadline, c.arbitrary_deadline);
    EXPECT_EQ(campaign->the_art_of_war, c.the_art_of_war);
    EXPECT_EQ(Has(results.achievements, "insomniac"), c.insomniac);
    EXPECT_EQ(Has(results.achievements, "strong_and_stable"), c.strong_and_stable);
    // A campaign's map is no progression of its own.
    EXPECT_FALSE(UnlockManager::IsAvailable(Unlockable::Khost));
}

// Each of the first three rows rules out one flag: an advisor on the team, a finish at turn 1000,
// or a completed peace. The achievements need a win: "insomniac" comes with a governor count of 3
// but not of 2, and is missing after a loss with 5; "strong_and_stable" comes with a low
// reputation and is missing when that game is lost.
INSTANTIATE_TEST_SUITE_P(Campaigns, WorldUnlocksCampaignTest,
    ::testing::Values(CampaignCase { "AdvisorAlong", true, 37, false, 0, true, false, false, true, true, false, false },
        CampaignCase { "FinishedAfter2014", false, 1000, false, 0, true, false, true, false, true, false, false },
        CampaignCase { "PeaceCompleted", false, 37, true, 0, false, false, true, true, false, false, false },
        CampaignCase { "WornOutGovernorWins", false, 37, false, 3, true, false, true, true, true, true, false },
        CampaignCase { "GovernorPlayedTwice", false, 37, false, 2, true, false, true, true, true, false, false },
        CampaignCase { "WornOutGovernorLoses", false, 37, false, 5, false, false, true, true, true, false, false },
        CampaignCase { "LowReputationWin", false, 37, false, 0, true, true, true, true, true, false, true },
        CampaignCase { "LowReputationLoss", false, 37, false, 0, false, true, true, true, true, false, false }),
    [](const ::testing::TestParamInfo<CampaignCase>& param_info) { return std::string(param_info.param.name); });

// ---- The phone layout's Brutal rewards ----

/// Every standard map won at Brutal in the realistic simulation, by each of the governors given.
void WinEveryStandardMapAtBrutal(std::span<const Partner* const> governors)
{
    for (const Launcher* map : Launcher::All()) {
        // Maps of other tiers get no record, so the rewards must come without them.
        if (map->contentTier != ContentTier::Standard) continue;
        map->SetHighestCompletedDifficultyRealisticSimulation(2);
        // The map's own best and the governor's best on that map are separate records, and both
        // are filled.
        for (const Partner* governor : governors)
            governor->SetHighestRealisticForLevel(*map, 2);
    }
    // The governor's overall best is again a record of its own, so it is set besides the ones for
    // each map.
    for (const Partner* governor : governors)
        governor->SetHighestCompletedDifficultyRealisticSimulation(2);
}

struct BrutalRewardCase {
    const char* name;
    std::vector<const Partner*> brutal_governors;
    std::vector<std::string> special_governors; ///< Unlocked with their popups, in order.
    bool cheats;
};

void PrintTo(const BrutalRewardCase& c, std::ostream* os)
{
    *os << c.name;
}

// Collects the governors of the Standard tier in table order, leaves out the last `drop` of them
// and then adds the Warlord if asked, so the Warlord is not among those dropped.
std::vector<const Partner*> StandardGovernors(bool with_warlord, size_t drop = 0)
{
    std::vector<const Partner*> governors;
    for (const Partner* governor : Partner::All())
        if (governor->contentTier == ContentTier::Standard) governors.push_back(governor);
    // `drop` must not exceed the number found, because the unsigned difference would wrap to a
    // huge size.
    governors.resize(governors.size() - drop);
    if (with_warlord) governors.push_back(&Partner::Warlord());
    return governors;
}

class WorldUnlocksBrutalTest : public WorldUnlocksTest, public ::testing::WithParamInterface<BrutalRewardCase> { };

TEST_P(WorldUnlocksBrutalTest, BrutalWinsOpenTheSpecialGovernorsAndTheGameModifiers)
{
    const BrutalRewardCase& c = GetParam();
    static_cast<void>(Settings());
    // The records are filled before End(), so the one win that follows makes the game check them
    // and hand out the rewards.
    WinEveryStandardMapAtBrutal(c.brutal_governors);
    const GameResults& results = End(true);

    std::vector<std::pair<std::string, std::string>> expected_popups;
    for (const std::string& ident : c.special_governors) {
        const Partner& governor = Partner::GetByIdent(ident);
        EXPECT_TRUE(UnlockManager::IsAvailable(governor.unlockable_ident)) << ident;
        EXPECT_TRUE(Has(results.unlocked, ident)) << ident;
        // Title and text are put together from the governor's title, in the order of the case,
        // because the popups are compared as an ordered list.
        expected_popups.emplace_back("Vesko " + governor.title,
            "You have beaten every previous Governor at Brutal difficulty and unlocked " + governor.title + "!");
    }
    std::vector<std::pair<std::string, std::string>> governor_popups;
    // The same win may queue other popups, so just those with this phrase are kept for the
    // comparison.
    for (const auto& popup : QueuedPopups())
        if (popup.second.find("every previous Governor") != std::string::npos) governor_popups.push_back(popup);
    EXPECT_EQ(governor_popups, expected_popups);
    for (const ExitData& exit : exits)
        if (exit.popupDescription.find("every previous Governor") != std::string::npos) {
            EXPECT_EQ(exit.popupImage, "special");
            EXPECT_EQ(exit.popupButton, "Show me");
            EXPECT_EQ(exit.popupCommand, ExitData::Command::ShowMapSelectScreen);
        }
    // The modifiers' state must agree in both places, the player's unlocked items and the names in
    // the results.
    EXPECT_EQ(UnlockManager::IsAvailable(Unlockable::Cheats), c.cheats);
    EXPECT_EQ(Has(results.unlocked, "CHEATS"), c.cheats);
}

// All standard governors at Brutal open the Warlord; with the Warlord at Brutal too, the Tank
// Commander and the modifiers follow in the same game end. With one standard governor short
// nothing opens, even though the Warlord's own records are complete.
INSTANTIATE_TEST_SUITE_P(Phone, WorldUnlocksBrutalTest,
    ::testing::Values(BrutalRewardCase { "StandardGovernorsAtBrutal", StandardGovernors(false), { "WARLORD" }, false },
        BrutalRewardCase { "WarlordAtBrutalToo", StandardGovernors(true), { "WARLORD", "TANKCOMMANDER" }, true },
        BrutalRewardCase { "OneStandardGovernorShort", StandardGovernors(true, 1), {}, false }),
    [](const ::testing::TestParamInfo<BrutalRewardCase>& param_info) { return std::string(param_info.param.name); });

// ---- The desktop layout's chain ----

struct DesktopChainCase {
    const char* name;
    int32_t difficulty;
    // Entered with MakeEarned before the game ends, so they bring no popups of their own.
    std::vector<Unlockable> earned_before;
    std::vector<std::string> popup_texts; ///< In order, each titled "New unlocks".
    std::vector<Unlockable> announced; ///< Items newly earned, in order.
};

void PrintTo(const DesktopChainCase& c, std::ostream* os)
{
    *os << c.name;
}

// The parameter comes first so the world can be made at the case's difficulty.
class WorldUnlocksDesktopTest : public ::testing::WithParamInterface<DesktopChainCase>, public WorldUnlocksTest {
protected:
    // GetParam() can be used here because GoogleTest sets the parameter before it constructs the
    // fixture.
    WorldUnlocksDesktopTest()
        : WorldUnlocksTest(GetParam().difficulty)
    {
    }
};

TEST_P(WorldUnlocksDesktopTest, ADesktopWinWalksTheMapTheGovernorAndTheGameModifiers)
{
    const DesktopChainCase& c = GetParam();
    for (const Unlockable item : c.earned_before)
        MakeEarned(item);
    // Switches the world to the desktop's chain of unlocks; the other tests leave the flag alone
    // and get the phone's.
    fixture.world->desktopLayout = true;
    const GameResults& results = End(true);

    std::vector<std::pair<std::string, std::string>> expected_popups;
    for (const std::string& text : c.popup_texts)
        expected_popups.emplace_back("New unlocks", text);
    // Both lists are compared as a whole, so an extra popup or item fails just like a missing one
    // or a changed order.
    EXPECT_EQ(QueuedPopups(), expected_popups);
    EXPECT_EQ(QueuedItems(), c.announced);
    // These two are available in all three cases, through this win or from before.
    for (const Unlockable item : { Unlockable::Khost, Unlockable::Economist })
        EXPECT_TRUE(UnlockManager::IsAvailable(item));
    // False just for the casual win with nothing earned before; the other cases reach it by
    // difficulty 1 or by the earlier unlock.
    EXPECT_EQ(UnlockManager::IsAvailable(Unlockable::Cheats), c.difficulty > 0 || !c.earned_before.empty());
    // The phone's own chain stays out of the desktop's.
    for (const UnlockNotice& notice : results.notices)
        EXPECT_NE(notice.command, "ShowMapSelectScreen");
}

// The popup uses the map's displayed name, so Unlockable::Khost appears as Mountain Pass.
constexpr const char* kMapText = "Congratulations, you have unlocked the Mountain Pass map.";
constexpr const char* kGovernorText = "Congratulations, you have unlocked the Economist Governor.";
constexpr const char* kCheatsText
    = "Congratulations, you have unlocked Game Modifiers. These can be used on any beaten maps";

// Unlike on the phone, a casual win opens the next map here, but the modifiers need a difficulty
// above 0. When all three items were earned before, nothing is announced a second time.
INSTANTIATE_TEST_SUITE_P(Desktop, WorldUnlocksDesktopTest,
    ::testing::Values(DesktopChainCase { "NormalWin", 1, {}, { kMapText, kGovernorText, kCheatsText },
                          { Unlockable::Khost, Unlockable::Economist, Unlockable::Cheats } },
        DesktopChainCase { "CasualWinStillOpensTheNextMap", 0, {}, { kMapText, kGovernorText },
            { Unlockable::Khost, Unlockable::Economist } },
        DesktopChainCase {
            "EverythingEarnedBefore", 1, { Unlockable::Khost, Unlockable::Economist, Unlockable::Cheats }, {}, {} }),
    [](const ::testing::TestParamInfo<DesktopChainCase>& param_info) { return std::string(param_info.param.name); });

// ---- Game modifiers' own records ----

struct ModifierBestCase {
    const char* name;
    // Ordinals of the modifiers in use. The list must not be empty, since the test reads its
    // front().
    std::vector<int32_t> modifiers;
    bool win;
    int32_t expected_best; ///< For the first modifier: overall, on the map and with the governor.
};

void PrintTo(const ModifierBestCase& c, std::ostream* os)
{
    *os << c.name;
}

class WorldUnlocksModifierTest : public ::testing::WithParamInterface<ModifierBestCase>, public WorldUnlocksTest {
protected:
    // Played at difficulty 2, so a raised best reads 2 and stands clearly apart from the -1 of a
    // modifier without one.
    WorldUnlocksModifierTest()
        : WorldUnlocksTest(2)
    {
    }
};

TEST_P(WorldUnlocksModifierTest, OnlyAWinWithASingleModifierRaisesThatModifiersBests)
{
    const ModifierBestCase& c = GetParam();
    for (const int32_t ordinal : c.modifiers)
        fixture.world->launchdata->cheats.Add(ordinal);
    const GameResults& results = End(c.win);
    // The game is not recorded in the player's progress, even when it raises the modifier's own
    // bests.
    EXPECT_FALSE(results.recorded);
    // An ordinal that belongs to no modifier gives null and skips this block. For the case with
    // ordinal 40, the loop below then checks that no known modifier was touched.
    if (const Cheat* first = Cheat::FindByOrdinal(c.modifiers.front())) {
        EXPECT_EQ(first->highestCompletedDifficulty(), c.expected_best);
        EXPECT_EQ(first->GetHighestForLevel(Launcher::FloodPlains()), c.expected_best);
        EXPECT_EQ(first->GetHighestForPartner(Partner::CivilServant()), c.expected_best);
        // -1 means no win so far. A map and a governor that were not played must keep it, so the
        // best is filed under the right keys.
        EXPECT_EQ(first->GetHighestForLevel(Launcher::Khost()), -1);
        EXPECT_EQ(first->GetHighestForPartner(Partner::Economist()), -1);
    }
    for (const Cheat* cheat : Cheat::All()) {
        // The first modifier was checked above. The loop covers the others, including the second
        // one of a pair, which gains nothing either.
        if (cheat->ordinal == c.modifiers.front()) continue;
        EXPECT_EQ(cheat->highestCompletedDifficulty(), -1) << cheat->ident;
    }
    // Raising a modifier's best queues nothing for the menus to announce.
    EXPECT_TRUE(exits.empty());
}

// A lone modifier with a win gets the fixture's difficulty, 2, as its best. A loss leaves -1, and
// so does a win with modifiers 0 and 2 together.
INSTANTIATE_TEST_SUITE_P(Modifiers, WorldUnlocksModifierTest,
    ::testing::Values(ModifierBestCase { "MoneyAloneWins", { 0 }, true, 2 },
        ModifierBestCase { "InsurgentAloneWins", { 6 }, true, 2 },
        ModifierBestCase { "MoneyAloneLoses", { 0 }, false, -1 },
        ModifierBestCase { "TwoModifiersWin", { 0, 2 }, true, -1 },
        ModifierBestCase { "UnknownModifierWins", { 40 }, true, -1 }),
    [](const ::testing::TestParamInfo<ModifierBestCase>& param_info) { return std::string(param_info.param.name); });

// ---- What the analytics events carry ----

struct AnalyticsTextCase {
    const char* name;
    // One "cheats" event is expected for each known modifier, so this list decides the event count
    // in those cases.
    std::vector<int32_t> modifiers;
    int32_t challenge_difficulty; ///< 0: no challenge.
    const char* event;
    size_t events; ///< How many such events are sent.
    const char* carried_text;
};

void PrintTo(const AnalyticsTextCase& c, std::ostream* os)
{
    *os << c.name;
}

class WorldUnlocksAnalyticsTest : public ::testing::WithParamInterface<AnalyticsTextCase>, public WorldUnlocksTest { };

TEST_P(WorldUnlocksAnalyticsTest, TheGameEndsEventsNameTheModeTheDifficultyAndTheModifiers)
{
    const AnalyticsTextCase& c = GetParam();
    for (const int32_t ordinal : c.modifiers)
        fixture.world->launchdata->cheats.Add(ordinal);
    if (c.challenge_difficulty > 0)
        fixture.world->launchdata->challenge = std::make_shared<Challenge>(12, c.challenge_difficulty, false);
    End(true);
    std::vector<std::string> payloads;
    for (const auto& [ident, payload] : AnalyticsTestAccess::QueuedHits())
        if (ident == c.event) payloads.push_back(payload);
    // Asserted, because front() is read next and must not be called on an empty list.
    ASSERT_EQ(payloads.size(), c.events);
    // Just the oldest payload is searched, so with modifiers 3 and 5 the text has to come from the
    // event sent first.
    EXPECT_NE(payloads.front().find(c.carried_text), std::string::npos) << payloads.front();
}

// Modifiers 3 and 5 give two events, while 3 and 40 give one, because an ordinal without a
// modifier is skipped and does not stop the rest.
INSTANTIATE_TEST_SUITE_P(Analytics, WorldUnlocksAnalyticsTest,
    ::testing::Values(AnalyticsTextCase { "RealisticWin", {}, 0, "gamewon", 1, "STANDARD_REALISTIC" },
        AnalyticsTextCase { "ChallengeWinNamesItsDifficulty", {}, 1, "challenge_win", 1, "Normal" },
        AnalyticsTextCase { "ModifierByIdent", { 3, 5 }, 0, "cheats", 2, "no_corr_or_inflat" },
        AnalyticsTextCase { "UnknownModifierSkipped", { 3, 40 }, 0, "cheats", 1, "no_corr_or_inflat" }),
    [](const ::testing::TestParamInfo<AnalyticsTextCase>& param_info) { return std::string(param_info.param.name); });

} // namespace
} // namespace korvun::game::test
