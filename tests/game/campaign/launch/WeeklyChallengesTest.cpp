// The week's two challenges: made the same from the same seed offset and week (against a kept fixture), kept
// from the challenge-start service's reply on 127.0.0.1, and left as they were when the service fails.
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"
#include "game/campaign/launch/ChallengeDescription.h"
#include "game/campaign/launch/ChallengeManager.h"

#include "eng/core/Fields.h"
#include "eng/io/Folders.h"
#include "eng/io/Json.h"
#include "eng/net/CurlTransport.h"
#include "eng/res/Resources.h"
#include "eng/test/Harness.h"
#include "tests/game/app/platform/GameServiceEndpointTestAccess.h"
#include "tests/game/campaign/launch/LocalChallengeService.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PersistentTempFolder.h"
#include "tests/support/SourceDir.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <limits>
#include <sstream>
#include <thread>

namespace korvun::game {
namespace {

using namespace std::chrono;

/// One kept week: the service's offset, the week number and the two challenges it gives.
struct KeptWeek {
    int32_t seedOffset = 0;
    int32_t week = 0;
    ChallengeDescription standard;
    ChallengeDescription brutal;
    // These names are the keys of the kept JSON file, for writing and for reading alike, so
    // renaming one means writing the fixture again.
    void Reflect(eng::Fields& f)
    {
        f.Add("seedOffset", seedOffset);
        f.Add("week", week);
        f.Add("standard", standard);
        f.Add("brutal", brutal);
    }
};

// The root of the fixture: an object whose `weeks` list is compared by position with the weeks
// made in the test.
struct KeptWeeks {
    std::vector<KeptWeek> weeks;
    void Reflect(eng::Fields& f) { f.Add("weeks", weeks); }
};

// Points into the source tree and not the build folder, so an updating run rewrites the kept file
// itself.
std::filesystem::path FixturePath()
{
    return std::filesystem::path(VESKO_SOURCE_DIR) / "tests/fixtures/campaign/weekly-challenges.json";
}

/// A service time inside week `week`: the first week begins on Wednesday 1999-12-29 at noon UTC.
eng::Clock::UtcTime InWeek(int32_t week)
{
    // Two days past the start puts the time on a Friday at noon, well clear of the change on
    // either side. `InWeek(0)` is 1999-12-31 12:00 and `InWeek(1)` is 2000-01-07 12:00.
    return sys_days(year(1999) / December / 29) + hours(12) + days(7 * week) + days(2);
}

class WeeklyChallengesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The folder is set before the reset, so whatever is loaded afterwards comes from the
        // source tree's data.
        eng::SetPackagedDataFolder(std::filesystem::path(VESKO_SOURCE_DIR) / "data");
        eng::Resources::Reset();
    }
    void SetUp() override { App::ForgetSharedSettings(); }
    // The shared settings and the server time are static and outlive the managers. Left as they
    // were, they would hand the next test a kept reply or a week that it never asked for.
    void TearDown() override
    {
        App::ForgetSharedSettings();
        ChallengeManager::serverDateTime().reset();
    }

    // Each manager gets words of its own, because they are moved into it. The settings are the
    // shared ones, so what one manager keeps there the next one finds; the test of the good reply
    // depends on this.
    ChallengeManager Made()
    {
        ChallengeManager::OperationWords words = ChallengeManager::ReadOperationWords();
        return ChallengeManager(App::SharedPlayerSettings(), std::move(words.left), std::move(words.right));
    }

    test_support::PersistentTempFolder persistent;
};

TEST_F(WeeklyChallengesTest, TheWeekBeginsOnWednesdayNoonAndMovesTheSeedOnByAHundred)
{
    // The last second of week 0, which began on 1999-12-29 at noon and ends seven days later. The
    // offset 40 comes back unchanged here, and one second later week 1 makes it 40 + 100 = 140.
    const eng::Clock::UtcTime before = sys_days(year(2000) / January / 5) + hours(11) + minutes(59) + seconds(59);
    EXPECT_EQ(ChallengeManager::WeeklySeed(before, 40), 40);
    EXPECT_EQ(ChallengeManager::WeeklySeed(before + seconds(1), 40), 140);
    EXPECT_EQ(ChallengeManager::WeeklySeed(InWeek(1300), 7), 7 + 130000);
}

TEST_F(WeeklyChallengesTest, AServiceTimeOrOffsetAtTheEndOfItsRangeGivesSeedsThatWrapRound)
{
    // The clock's last second, held for any later time the service names; a time before 1970 is 1970.
    const int64_t latest = duration_cast<seconds>(eng::Clock::UtcTime::duration::max()).count();
    const eng::Clock::UtcTime last = ChallengeManager::DateTimeFromServerTimestamp(latest);
    EXPECT_EQ(duration_cast<seconds>(last.time_since_epoch()).count(), latest);
    EXPECT_EQ(ChallengeManager::DateTimeFromServerTimestamp(std::numeric_limits<int64_t>::max()), last);
    EXPECT_EQ(ChallengeManager::DateTimeFromServerTimestamp(-5), eng::Clock::UtcTime {});
    // Whole weeks from Wednesday 1999-12-29 noon to the last second, a hundred seeds each, in 32 bits.
    const int64_t weeks = (latest - 946468800) / 86400 / 7;
    // Going through `uint32_t` drops the bits above the lower 32, which is the wrapping expected
    // of the seed, without the test's own sum overflowing.
    const auto wrapped = [](int64_t seed) { return static_cast<int32_t>(static_cast<uint32_t>(seed)); };
    EXPECT_EQ(ChallengeManager::WeeklySeed(last, 7), wrapped(7 + 100 * weeks));
    const int32_t most = std::numeric_limits<int32_t>::max();
    // The sum is made in 64 bits first: 2147483647 + 200 = 2147483847, which wraps to -2147483449.
    EXPECT_EQ(ChallengeManager::WeeklySeed(InWeek(2), most), wrapped(int64_t { most } + 200));

    ChallengeManager manager = Made();
    // This overload is given the standard challenge's seed itself, so neither a service time nor
    // an offset has to be set first.
    manager.GenerateNewChallengeLaunchData(most);
    ASSERT_EQ(manager.weeklyChallenges.size(), 2u);
    EXPECT_EQ(manager.weeklyChallenges[0]->challenge->seed, most);
    EXPECT_EQ(manager.weeklyChallenges[1]->challenge->seed, std::numeric_limits<int32_t>::min())
        << "the brutal challenge's seed follows the standard one's round the top of the range";
}

TEST_F(WeeklyChallengesTest, ThreeWeeksGiveTheKeptChallengesFieldByField)
{
    // Pairs of offset and week in the order in which the fixture holds them. Adding, removing or
    // moving one means writing the fixture again, as the weeks are matched by index.
    const std::pair<int32_t, int32_t> asked[] = { { 0, 0 }, { 31, 1352 }, { 977, 2100 } };
    KeptWeeks made;
    for (const auto& [offset, week] : asked) {
        ChallengeManager manager = Made();
        // Offset and service time together make the seed, so both must be in place before the call
        // that generates.
        manager.seedOffset = offset;
        ChallengeManager::serverDateTime() = InWeek(week);
        manager.GenerateNewChallengeLaunchData();
        ASSERT_EQ(manager.weeklyChallenges.size(), 2u);
        KeptWeek kept { offset, week, ChallengeDescription::Of(*manager.weeklyChallenges[0]),
            ChallengeDescription::Of(*manager.weeklyChallenges[1]) };
        // For offset 31 and week 1352 the standard seed is 31 + 135200 = 135231, and the brutal
        // one 135232.
        EXPECT_EQ(kept.standard.seed, offset + 100 * week);
        EXPECT_EQ(kept.brutal.seed, kept.standard.seed + 1);
        EXPECT_EQ(kept.standard.difficulty, 1);
        EXPECT_EQ(kept.brutal.difficulty, 2);
        made.weeks.push_back(kept);
    }
    // With the variable set to 1 the run writes what it made and then skips, so an updating run
    // does not count as a comparison that passed. The checks of seed and difficulty above have
    // been made by then.
    if (const char* update = std::getenv("VESKO_UPDATE_CHALLENGE_FIXTURE"); update && std::string(update) == "1") {
        std::ofstream(FixturePath()) << eng::ToJsonText(made, eng::JsonLayout::Indented) << "\n";
        GTEST_SKIP() << "wrote " << FixturePath();
    }
    std::ifstream file(FixturePath());
    ASSERT_TRUE(file) << FixturePath();
    std::stringstream text;
    text << file.rdbuf();
    KeptWeeks kept;
    ASSERT_FALSE(eng::FromJsonText(kept, text.str()).HasError());
    // Stops the test here on a different number of weeks, because the loop below uses one index
    // for both lists.
    ASSERT_EQ(kept.weeks.size(), made.weeks.size());
    for (size_t i = 0; i < kept.weeks.size(); ++i) {
        // Fields are compared one by one and not as whole descriptions, so a failure names the
        // field that moved.
        for (const auto& [was, is] : { std::pair { &kept.weeks[i].standard, &made.weeks[i].standard },
                 std::pair { &kept.weeks[i].brutal, &made.weeks[i].brutal } }) {
            SCOPED_TRACE(std::to_string(kept.weeks[i].seedOffset) + " week " + std::to_string(kept.weeks[i].week));
            EXPECT_EQ(is->seed, was->seed);
            EXPECT_EQ(is->map, was->map);
            EXPECT_EQ(is->flipMap, was->flipMap);
            EXPECT_EQ(is->region_name, was->region_name);
            EXPECT_EQ(is->operationName, was->operationName);
            EXPECT_EQ(is->governor, was->governor);
            EXPECT_EQ(is->advisors, was->advisors);
            EXPECT_EQ(is->perks, was->perks);
            EXPECT_EQ(is->modifiers, was->modifiers);
            EXPECT_EQ(is->initialPlayerZones, was->initialPlayerZones);
            EXPECT_EQ(is->initialEnemyZones, was->initialEnemyZones);
            EXPECT_EQ(is->tankDepots, was->tankDepots);
            EXPECT_EQ(is->specialistDepots, was->specialistDepots);
            EXPECT_EQ(is->caves, was->caves);
        }
    }
}

TEST_F(WeeklyChallengesTest, AWeeksTwoChallengesNeverShareAMapOrAGovernorAndKeepTheirLimits)
{
    // Steps of 7 from 0 to 399 try 58 seeds, which keeps the run short while still varying the
    // draws.
    for (int32_t seed = 0; seed < 400; seed += 7) {
        ChallengeManager manager = Made();
        manager.GenerateNewChallengeLaunchData(seed);
        const LaunchData& standard = *manager.weeklyChallenges[0];
        const LaunchData& brutal = *manager.weeklyChallenges[1];
        EXPECT_NE(standard.meta, brutal.meta) << seed;
        EXPECT_NE(standard.partner, brutal.partner) << seed;
        for (const LaunchData* launch : { &standard, &brutal }) {
            EXPECT_NE(launch->partner, &Partner::Billionaire());
            const Challenge& challenge = *launch->challenge;
            // Caves and enemy zones have a higher limit in the brutal challenge; the other limits
            // checked here are the same for both.
            EXPECT_LE(challenge.caves, launch == &standard ? 6 : 9);
            EXPECT_LE(challenge.initialPlayerZones, 3);
            EXPECT_LE(challenge.initialEnemyZones, launch == &standard ? 5 : 7);
            EXPECT_LE(challenge.tankDepots, 2);
            EXPECT_LE(launch->staff.NumItems(), 6);
            EXPECT_NE(launch->operationName, "Hopeful Dawn") << "the name words are loaded";
        }
    }
}

TEST_F(WeeklyChallengesTest, AWonSeedShowsOnlyItsOwnChallengeAsCompleted)
{
    // Both settings hold 500 and are set before the week is made. The standard challenge has seed
    // 500 and matches, while the brutal one has 501 and does not, even though its own setting also
    // says 500.
    App::sharedSettings().challengeSettings.lastCompletedNormalChallengeSeed = 500;
    App::sharedSettings().challengeSettings.lastCompletedBrutalChallengeSeed = 500;
    ChallengeManager manager = Made();
    manager.GenerateNewChallengeLaunchData(500);
    EXPECT_TRUE(manager.weeklyChallenges[0]->challenge->isCompleted);
    EXPECT_FALSE(manager.weeklyChallenges[1]->challenge->isCompleted) << "the brutal one is seed + 1";
    test_support::LogCapture log;
    // Index 2 is one past the end of a week of two. The call must log the error and leave the
    // selection as it was, which is still null here.
    manager.SelectChallenge(2);
    EXPECT_TRUE(log.Contains("Error", "Attempted to select challenge at index 2 which is out-of-bounds."));
    EXPECT_EQ(manager.selectedChallengeLaunchData, nullptr);
    manager.SelectChallenge(1);
    // The pointers are compared, so the selection has to be the week's own entry and not a copy of
    // it.
    EXPECT_EQ(manager.selectedChallengeLaunchData, manager.weeklyChallenges[1]);
}

/// Sunday 2025-12-28 00:00 UTC, the service's time in its good reply, an hour before the test's clock.
constexpr int64_t kServiceTime = 1766880000;

// Runs the manager against the local service through the real curl transport. `kServiceTime` has
// to equal the timestamp in the service's good reply, since the tests work out the expected seed
// and the kept timestamp from it.
class ChallengeServiceTest : public WeeklyChallengesTest {
protected:
    void SetUp() override
    {
        WeeklyChallengesTest::SetUp();
        harness.GetBackend().SetTransport(std::make_unique<eng::CurlTransport>());
        GameServiceEndpointTestAccess::SetBaseUrl(service.BaseUrl());
    }
    void TearDown() override
    {
        // The address is shared state, and the port behind it closes with this fixture, so it must
        // not be left for later tests.
        GameServiceEndpointTestAccess::SetBaseUrl("");
        WeeklyChallengesTest::TearDown();
    }
    // Steps the engine until `done` holds, sleeping a millisecond each time so that the network
    // gets real time to answer. After 10000 frames it gives up without failing, so the caller has
    // to check the condition afterwards.
    template <class Done> void StepUntil(Done done)
    {
        for (int frame = 0; frame < 10000 && !done(); ++frame) {
            harness.Step();
            std::this_thread::sleep_for(milliseconds(1));
        }
    }

    // Declared before the harness and so destroyed after it: the server is still there while the
    // engine and its transport shut down.
    LocalChallengeService service;
    eng::test::Harness harness { ChallengeManager::DateTimeFromServerTimestamp(kServiceTime) + hours(1) };
};

TEST_F(ChallengeServiceTest, AGoodReplyBuildsTheWeekAndServesAgainFromTheSettingsUntilWednesdayNoon)
{
    ChallengeManager manager = Made();
    int built = 0;
    const eng::Connection whenBuilt = manager.onChallengeDataCreated.Connect([&] { ++built; });
    manager.GetLatestChallengeData(harness.GetEngine(), 0);
    StepUntil([&] { return built > 0; });
    ASSERT_EQ(built, 1);
    // The service time lies 1356.5 weeks after the first Wednesday noon, so the week is 1356 and
    // the seed 31 + 135600 = 135631.
    const int32_t seed = ChallengeManager::WeeklySeed(ChallengeManager::DateTimeFromServerTimestamp(kServiceTime), 31);
    EXPECT_EQ(manager.weeklyChallenges[0]->challenge->seed, seed);
    EXPECT_EQ(App::sharedSettings().challengeSettings.challengeSeedCache.timestamp, kServiceTime);

    ChallengeManager next = Made();
    const eng::Connection whenNextBuilt = next.onChallengeDataCreated.Connect([&] { ++built; });
    // No frame is stepped between this call and the checks, so the second week can only come from
    // the reply that the first manager left in the shared settings.
    next.GetLatestChallengeData(harness.GetEngine(), 0);
    EXPECT_EQ(built, 2) << "the kept reply serves at once";
    EXPECT_EQ(service.requests.load(), 1);
    EXPECT_EQ(
        ChallengeDescription::Of(*next.weeklyChallenges[1]), ChallengeDescription::Of(*manager.weeklyChallenges[1]));
}

TEST_F(ChallengeServiceTest, AMalformedOrRefusedReplyIsNeverTrustedAndTheWeekStaysAsItWas)
{
    struct Case {
        LocalChallengeService::Mode mode;
        const char* warning;
    };
    for (const Case& c : { Case { LocalChallengeService::Mode::Malformed, "Failed to parse JSON from" },
             Case { LocalChallengeService::Mode::Refused, "challenge closed" } }) {
        service.mode = c.mode;
        ChallengeManager manager = Made();
        // A week is made first, so that there is something for the failed request to damage.
        manager.GenerateNewChallengeLaunchData(12);
        const ChallengeDescription before = ChallengeDescription::Of(*manager.weeklyChallenges[0]);
        int failed = 0;
        const eng::Connection whenFailed = manager.onChallengeDataRetrievalFailed.Connect([&] { ++failed; });
        // The capture begins after the week is made, so the warnings searched below come from the
        // request alone.
        test_support::LogCapture log;
        manager.GetLatestChallengeData(harness.GetEngine(), 0);
        StepUntil([&] { return failed > 0; });
        ASSERT_EQ(failed, 1) << c.warning;
        const std::vector<std::string> warnings = log.At("Warning");
        EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(), [&](const std::string& line) {
            return line.find(c.warning) != std::string::npos;
        })) << c.warning;
        EXPECT_EQ(ChallengeDescription::Of(*manager.weeklyChallenges[0]), before);
        // Both cases run on the same shared settings, so a reply kept by the first would still be
        // there for the second, which could then be served without asking.
        EXPECT_EQ(App::sharedSettings().challengeSettings.challengeSeedCache.timestamp, 0) << "nothing kept";
    }
}

TEST_F(ChallengeServiceTest, OpeningTheChallengesIsRememberedUntilTheNextWeekBegins)
{
    ChallengeManager manager = Made();
    EXPECT_FALSE(ChallengeManager::HasSeenLatestChallenges(App::sharedSettings())) << "never opened";
    manager.DismissChallengeNotification();
    EXPECT_TRUE(ChallengeManager::HasSeenLatestChallenges(App::sharedSettings()));
    // A reference into the settings, so that the test can move the stored moment back below.
    int64_t& ticks = App::sharedSettings().challengeSettings.challengeNotificationDismissedServerTicks;
    // 100-nanosecond ticks since 0001-01-01: the test's clock, Sunday 2025-12-28 01:00 UTC.
    EXPECT_EQ(ticks, 639024768000000000 + 36000000000);
    // Eight days in ticks of 100 nanoseconds. Being longer than a week, the step lands before the
    // latest Wednesday noon whatever the weekday: here on Saturday 20 December, while the running
    // week began on the 24th.
    ticks -= 8LL * 24 * 3600 * 10000000;
    EXPECT_FALSE(ChallengeManager::HasSeenLatestChallenges(App::sharedSettings())) << "opened the week before";
    // From Sunday 01:00 to Wednesday 31 December at noon is 3 days and 11 hours, or 83 hours,
    // which leaves three hours to spare.
    EXPECT_GT(manager.countdownToNextChallenge(), hours(80)) << "Wednesday noon is more than three days away";
}

TEST_F(ChallengeServiceTest, WithNoServiceConfiguredTheFailureIsReportedAtOnce)
{
    // Takes away the address that `SetUp` has just given, while the local service itself goes on
    // running.
    GameServiceEndpointTestAccess::SetBaseUrl("");
    ChallengeManager manager = Made();
    int failed = 0;
    const eng::Connection whenFailed = manager.onChallengeDataRetrievalFailed.Connect([&] { ++failed; });
    manager.GetLatestChallengeData(harness.GetEngine(), 0);
    StepUntil([&] { return failed > 0; });
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(manager.weeklyChallenges.empty());
    // As the service is up and counting, 0 shows that no request was sent, not that one went
    // unanswered.
    EXPECT_EQ(service.requests.load(), 0);
}

} // namespace
} // namespace korvun::game
