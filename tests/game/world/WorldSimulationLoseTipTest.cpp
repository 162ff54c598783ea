/*
 * Checks how the region explains lost reputation, together with the account history and debug
 * hooks behind it. Tests write totals and recent changes straight into the accounts, then ask
 * GetLoseTip() for the cause, the tense and the numbers. LoseTipSpeaksOfPast() has to agree with
 * the tip's own tense. The last three tests feed Update(), the sliders and the logger instead.
 * Accounts are addressed by position, 0 being insurgent activity, 1 redeployment, 2 corruption and
 * 3 stability, so their order matters here.
 */
#include "game/campaign/ScoreCard.h"
#include "game/world/DebugHooks.h"
#include "game/world/ReputationAccounts.h"

#include "tests/game/world/FixtureWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace korvun::game::test {
namespace {

class RegionLoseTipTest : public ::testing::Test {
protected:
    RegionLoseTipTest() { Region().max_authority = 80.0f; }
    WorldSimulation& Region() const { return fixture.Region(); }
    /// Sets an account's last value and its recent change (all of it in one step).
    void Account(size_t index, float last, float recent = 0.0f)
    {
        ReputationAccounts::Account& account = Region().reputationAccounts.Accounts()[index];
        account.lastValue = last;
        // Clearing the window first makes the recent change equal recent, whatever an earlier call
        // left there.
        account.changes.fill(0.0f);
        account.changes[0] = recent;
    }

    FixtureWorld fixture;
};

TEST_F(RegionLoseTipTest, AtTheStartTheCauseIsInsurgentActivityInThePast)
{
    const LoseReason tip = Region().GetLoseTip();
    EXPECT_EQ(tip.lose_reason, "Insurgent Activity");
    EXPECT_TRUE(tip.past_lose_tip);
    EXPECT_TRUE(Region().LoseTipSpeaksOfPast());
    // rfind with position 0 can match at the very start alone, so this is a prefix test that
    // leaves the rest of the text free.
    EXPECT_EQ(tip.lose_tip.rfind("Insurgent activity reduced Reputation a lot in the past.", 0), 0u);
    EXPECT_FLOAT_EQ(tip.total_relevant_auth_loss, 0.0f);
    EXPECT_TRUE(std::isnan(tip.proportion_of_loss)); // 0 / 0, as a float division
}

TEST_F(RegionLoseTipTest, TheCaseFollowsTheRecentAndTheTotalLosses)
{
    const float authority = Region().authority();
    // Derived from the present authority, so the gap is 10 whatever value the fixture starts with.
    Region().max_authority = authority + 10.0f; // recent threshold: accounts below -1 count
    struct Case {
        const char* name;
        float corruption_last, corruption_recent, stability_last, stability_recent;
        const char* reason;
        bool past;
        const char* tip_start;
    };
    // The totals are the same in the first three rows, so the recent changes move the result. In
    // the second row -1.01 lies below the threshold of -1 and stability wins over the larger
    // corruption total. In the third -1.0 does not, so the largest total is named, in the past
    // tense.
    const Case cases[] = {
        { "now: the recent and the total minimum agree", -20.0f, -5.0f, -10.0f, -1.0f, "Corruption", false,
            "You need to use Anti-Corruption" },
        { "recent: a recent fall of -1.01 elsewhere", -20.0f, 0.0f, -10.0f, -1.01f, "Lack of Stability", false,
            "You need to quickly stabilise zones." },
        { "past: a recent fall of exactly -1", -20.0f, 0.0f, -10.0f, -1.0f, "Corruption", true,
            "Corruption reduced Reputation a lot in the past." },
        { "equal losses: the account earlier in the window", -10.0f, 0.0f, -10.0f, 0.0f, "Corruption", false,
            "You need to use Anti-Corruption" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Account(2, c.corruption_last, c.corruption_recent);
        Account(3, c.stability_last, c.stability_recent);
        const LoseReason tip = Region().GetLoseTip();
        EXPECT_EQ(tip.lose_reason, c.reason);
        EXPECT_EQ(tip.past_lose_tip, c.past);
        // The warnings read the tense every turn without the texts: it must be the tip's own.
        EXPECT_EQ(Region().LoseTipSpeaksOfPast(), c.past);
        EXPECT_EQ(tip.lose_tip.rfind(c.tip_start, 0), 0u) << tip.lose_tip;
        EXPECT_FLOAT_EQ(tip.total_relevant_auth_loss, c.corruption_last + c.stability_last);
    }
}

TEST_F(RegionLoseTipTest, AnEndedGameNamesTheLargestTotalLossNow)
{
    Account(1, -30.0f);
    // Corruption has the larger recent fall, -9 against 0, yet the total of -30 decides once a
    // score card exists. Its share is 30 of 40, or 0.75.
    Account(2, -10.0f, -9.0f);
    fixture.world->playerScoreCard = std::make_unique<ScoreCard>(
        false, fixture.world->ScoreCardValues(Region()), 2, ScoreCard::CustomReason::None);
    const LoseReason tip = Region().GetLoseTip();
    EXPECT_EQ(tip.lose_reason, "Coalition Soldier Redeployment");
    EXPECT_FALSE(tip.past_lose_tip);
    EXPECT_FALSE(Region().LoseTipSpeaksOfPast());
    EXPECT_EQ(tip.lose_tip,
        "You need to be careful when redeploying Coalition soldiers. Try to use national "
        "soldiers instead");
    EXPECT_FLOAT_EQ(tip.proportion_of_loss, 0.75f);
}

TEST_F(RegionLoseTipTest, UnderAVictoryInsurgentActivityChoosesButCountsNothing)
{
    // Account 0 is still picked as the largest loss but is left out of the sums: the relevant
    // total is -10 rather than -50, and its share is 0.
    Account(0, -40.0f);
    Account(2, -10.0f);
    Region().peace_complete = true;
    const LoseReason tip = Region().GetLoseTip();
    EXPECT_EQ(tip.lose_reason, "Insurgent Activity");
    EXPECT_FLOAT_EQ(tip.total_relevant_auth_loss, -10.0f);
    EXPECT_FLOAT_EQ(tip.proportion_of_loss, 0.0f);
}

TEST_F(RegionLoseTipTest, TheRegionStepKeepsTheTipAndTheAccountsTheirLastSixChanges)
{
    ReputationAccounts accounts;
    for (int step = 1; step <= 8; ++step) {
        // The region's figure is a running total, so going from -1 to -8 is a change of -1 a step,
        // and eight steps overfill the window of six.
        Region().total_corruption_authority = -1.0f * static_cast<float>(step);
        accounts.Update(Region());
    }
    EXPECT_FLOAT_EQ(accounts.Accounts()[2].lastValue, -8.0f);
    EXPECT_FLOAT_EQ(accounts.Accounts()[2].RecentChange(), -6.0f); // steps 3 to 8
    EXPECT_EQ(accounts.Accounts()[5].title, "Government Actions:");
    EXPECT_FALSE(accounts.Accounts()[5].isLoss);
}

TEST_F(RegionLoseTipTest, SlidersWriteTheRegionAndStabilityHoldsDuringAClampdown)
{
    DebugSliders sliders;
    Region().OnSliders(sliders);
    ASSERT_EQ(sliders.Sliders().size(), 15u);
    EXPECT_EQ(sliders.Sliders().back().title, "expert_travel_boost");
    EXPECT_FLOAT_EQ(sliders.Find("expert_travel_boost")->min, -1.0f);
    // This slider drops the fraction: 33.9 becomes 33 and, for stability below, 77.6 becomes 77,
    // where rounding would give 34 and 78.
    sliders.Move("gov_perception_max", 33.9f);
    EXPECT_FLOAT_EQ(Region().gov_perception_max, 33.0f);
    sliders.Move("corruption", 0.25f);
    EXPECT_FLOAT_EQ(Region().corruption, 0.25f);
    sliders.Move("peace_complete", 1.0f);
    EXPECT_TRUE(Region().peace_complete);
    // During a clampdown the slider's write has no effect, so the value is compared with the one
    // read just before the move.
    Region().stability_clampdown = 3;
    const float held = Region().stability();
    sliders.Move("stability", 77.0f);
    EXPECT_FLOAT_EQ(Region().stability(), held);
    Region().stability_clampdown = 0;
    sliders.Move("stability", 77.6f);
    EXPECT_FLOAT_EQ(Region().stability(), 77.0f);
}

TEST_F(RegionLoseTipTest, TheDebugBlockListsTheTipAndEveryAccount)
{
    korvun::engine::Log::StringLogAccepter main;
    korvun::engine::Log::StringLogAccepter more;
    Region().OnLogger(main, more);
    EXPECT_EQ(main.ToString().rfind("hostile_perception_max: ", 0), 0u);
    EXPECT_NE(main.ToString().find("lose_reason: Insurgent Activity\n"), std::string::npos) << main.ToString();
    EXPECT_NE(main.ToString().find("L Opium Trade: LOSS: 0.000\n"), std::string::npos) << main.ToString();
    EXPECT_NE(main.ToString().find("R Zones Stability: GAIN: 0.000\n"), std::string::npos);
    EXPECT_NE(more.ToString().find("difficulty: Normal (1)\n"), std::string::npos) << more.ToString();
}

} // namespace
} // namespace korvun::game::test
