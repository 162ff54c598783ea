/*
 * Checks the numbers and texts behind the region window: which causes of reputation change are
 * listed, how they are saved, what is plotted, and how security, peace talks and local concerns
 * are worded. Most tests build Bundles by hand through Cause or set fields on a fixture region,
 * then call a static function and compare its result, so no layout is needed. A Bundle is fed
 * running totals, not changes; it keeps the last total and its six latest changes, and the
 * ranking, the texts and the save tests all rest on that pair.
 */
#include "game/view/AuthorityCard.h"
#include "game/view/RegionWindow.h"
#include "game/view/SecurityCard.h"

#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "tests/game/world/FixtureWorld.h"
#include "tests/support/LogCapture.h"

#include "foundation/data/LoadContext.h"
#include "foundation/data/SaveContext.h"

#include "eng/core/Entity.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

using Bundle = AuthorityCard::Bundle;

// The values are successive totals, so each Add records the difference from the one before. An
// empty list gives a cause with no history, which the loading tests use as a target.
Bundle Cause(const std::string& ident, bool loss, std::vector<float> values)
{
    Bundle bundle(ident, ident + ":", ui::Line(0, 100, 2, eng::Color::White(), ident, 0, false), loss);
    for (const float value : values)
        bundle.Add(value);
    return bundle;
}

/// Gives the region this reputation of a maximum of 100.
void SetReputation(WorldSimulation& region, float reputation)
{
    // With the maximum at 100, the reputation still to win is simply 100 less the argument: 60
    // leaves 40, 80 leaves 20.
    region.max_authority = 100.0f;
    // authority() is a computed value, so the starting amount is shifted by the gap between the
    // wanted and the current one.
    region.starting_authority += reputation - region.authority();
}

// Comparing by ident checks both the choice and the order, and a failure prints names where
// pointers would say nothing.
std::vector<std::string> Idents(const std::vector<Bundle*>& bundles)
{
    std::vector<std::string> idents;
    for (const Bundle* bundle : bundles)
        idents.push_back(bundle->ident);
    return idents;
}

TEST(AuthorityCard, TheLevelTitleIsTheFirstThresholdAtOrAboveTheShare)
{
    const auto ranges = AuthorityCard::MakeTitleRanges();
    struct Case {
        float ratio;
        const char* title;
    };
    // A threshold belongs to the title it closes: 0.8 is still "adequate" and 0.81 already "high".
    // A share above every threshold, such as 1.5, keeps the last title.
    for (const Case& c : { Case { 0.05f, "Reputation: dangerously low" }, Case { 0.1f, "Reputation: dangerously low" },
             Case { 0.2f, "Reputation: very low" }, Case { 0.4f, "Reputation: low" }, Case { 0.5f, "Reputation: low" },
             Case { 0.8f, "Reputation: adequate" }, Case { 0.81f, "Reputation: high" },
             Case { 1.5f, "Reputation: high" } })
        EXPECT_EQ(ranges.Get(c.ratio), c.title) << c.ratio;
}

TEST(AuthorityCard, AQuietLossIsACauseOnlyWhenItIsLargeAgainstTheReputationStillToWin)
{
    FixtureWorld fixture;
    WorldSimulation& region = fixture.Region();
    // A month of small changes: -3 in all, the last six changes summing to -0.05.
    std::vector<Bundle> bundles;
    // Seven totals make seven changes: -2.95 from zero, five of 0 and one of -0.05. Only six are
    // kept, so the first drops out and the recent change is -0.05 while the total stays -3.
    bundles.push_back(Cause("quiet", true, { -2.95f, -2.95f, -2.95f, -2.95f, -2.95f, -2.95f, -3.0f }));
    ASSERT_NEAR(bundles[0].RecentChange(), -0.05f, 1e-4f);
    // A tenth of the 40 still to win is 4, more than the loss of 3, so the quiet cause isn't
    // listed.
    SetReputation(region, 60.0f);
    EXPECT_TRUE(AuthorityCard::GetMajorCausesOfReputationChange(bundles, region, true, 3).empty())
        << "-3 is not below a tenth of the 40 still to win";
    // Now 20 are left to win and a tenth is 2, so the same loss of 3 counts.
    SetReputation(region, 80.0f);
    EXPECT_EQ(Idents(AuthorityCard::GetMajorCausesOfReputationChange(bundles, region, true, 3)),
        (std::vector<std::string> { "quiet" }));
}

TEST(AuthorityCard, FourCausesOnThreeRowsLeaveTheLastRowToTheLargestTotalLeftOut)
{
    FixtureWorld fixture;
    WorldSimulation& region = fixture.Region();
    SetReputation(region, 90.0f);
    std::vector<Bundle> bundles;
    bundles.push_back(Cause("steady", true, { -1.0f }));
    bundles.push_back(Cause("fast", true, { 0.0f, -5.0f }));
    bundles.push_back(Cause("faster", true, { 0.0f, -6.0f }));
    // The drop to -30 is the oldest of seven changes and has left the six kept, so this cause has
    // a recent change of 0 but by far the largest total.
    bundles.push_back(Cause("old", true, { -30.0f, -30.0f, -30.0f, -30.0f, -30.0f, -30.0f, -30.0f }));
    bundles.push_back(Cause("gain", false, { 9.0f }));
    bundles.push_back(Cause("slow", true, { 0.0f, -0.5f }));
    // The flag asks for losses, which leaves "gain" out. The result holds pointers to bundles, so
    // the vector is filled before the call.
    const std::vector<Bundle*> sorted = AuthorityCard::GetSortedBundles(bundles, true);
    EXPECT_EQ(Idents(sorted), (std::vector<std::string> { "faster", "fast", "steady", "slow", "old" }))
        << "the largest recent loss first; quiet ones by their totals";
    // By recent change "steady" would be third, but the last row goes to the largest total among
    // those left out: 30 for "old" against 1 for "steady".
    EXPECT_EQ(Idents(AuthorityCard::GetMajorCausesOfReputationChange(bundles, region, true, 3)),
        (std::vector<std::string> { "faster", "fast", "old" }));
    EXPECT_EQ(Idents(AuthorityCard::GetMajorCausesOfReputationChange(bundles, region, true, 4)),
        (std::vector<std::string> { "faster", "fast", "steady", "old" }));
    EXPECT_EQ(Idents(AuthorityCard::GetMajorCausesOfReputationChange(bundles, region, false, 2)),
        (std::vector<std::string> { "gain" }));
    // With no rows there is no last row to give away, and the result must simply be empty.
    EXPECT_TRUE(AuthorityCard::GetMajorCausesOfReputationChange(bundles, region, true, 0).empty());
}

TEST(AuthorityCard, ACausesRowNamesItsMonthAndItsTotalAsLosses)
{
    const Bundle cause = Cause("IDENT-A", true, { -1.0f, -3.5f });
    // The changes -1 and -2.5 add up to a month of -3.5. Both figures are written without the
    // minus, the month with two decimals and the total with one.
    EXPECT_EQ(AuthorityCard::CauseText(cause), "IDENT-A: 3.50 last month (3.5 total)");
    // An exact zero is a dash, while a tiny non-zero value rounds to "0", so nothing and almost
    // nothing look different.
    EXPECT_EQ(AuthorityCard::FormatNumber(0.0f), " -");
    EXPECT_EQ(AuthorityCard::FormatNumber(0.0004f), "0");
    EXPECT_EQ(AuthorityCard::FormatNumber(-2.26f), "-2.3");
}

TEST(AuthorityCardBundle, ItsRecentChangesReadBackEqualAndARingOfAnotherSizeIsRefused)
{
    // Eight changes, -1, -1, -2, -3, -4, -5, -6 and -7, wrap round the six kept places, leaving
    // the last six with a sum of -27. They differ from each other so that replacing the wrong one
    // changes the sum.
    Bundle saved = Cause("IDENT-C", true, { -1, -2, -4, -7, -11, -16, -22, -29 });
    saved.line.AddPoint(0, 5);
    korvun::engine::SaveContext writer(korvun::engine::CurrentSerializationVersion, false);
    saved.Serialize(writer, korvun::engine::Phase::Saving);
    Bundle loaded = Cause("IDENT-C", true, {});
    korvun::engine::LoadContext reader(writer);
    loaded.Serialize(reader, korvun::engine::Phase::Loading);
    EXPECT_EQ(loaded.Last(), -29.0f);
    EXPECT_FLOAT_EQ(loaded.RecentChange(), saved.RecentChange());
    // The new change of -1 must push out the -2, giving -26 on both sides. That works only if the
    // write position was restored along with the values.
    loaded.Add(-30.0f);
    saved.Add(-30.0f);
    EXPECT_FLOAT_EQ(loaded.RecentChange(), saved.RecentChange()) << "the oldest change is the one replaced";
    EXPECT_EQ(loaded.line.points, saved.line.points);

    // A record written by hand in the order Bundle reads it: the last total, then the ring's
    // fields, whose first is its size, here 7.
    korvun::engine::SaveContext bad(korvun::engine::CurrentSerializationVersion, false);
    float last = -1.0f;
    int32_t ring[] = { 7, 0, 0, 0 };
    bad.Serialize(last);
    for (int32_t& field : ring)
        bad.Serialize(field);
    Bundle untouched = Cause("IDENT-C", true, { -4.0f });
    korvun::engine::LoadContext badReader(bad);
    try {
        untouched.Serialize(badReader, korvun::engine::Phase::Loading);
        ADD_FAILURE() << "a ring of seven was read";
    } catch (const korvun::engine::DataFormatError& error) {
        EXPECT_NE(std::string(error.what()).find("keeps 7 recent changes"), std::string::npos) << error.what();
    }
    // The record's own total, -1, comes before the bad size, yet the bundle still holds -4: a
    // refused record must change nothing.
    EXPECT_EQ(untouched.Last(), -4.0f);
}

TEST(RegionWindowRecord, CausesComeBackByTheirIdentsWhateverTheirOrderOrNumber)
{
    RegionStatistics statistics;
    std::vector<Bundle> saved;
    saved.push_back(Cause("IDENT-H", true, { -8.0f }));
    // No cause in kept has this ident. Its record sits between two known ones, so reading it
    // wrongly would also spoil IDENT-A after it.
    saved.push_back(Cause("IDENT-UNKNOWN", true, { -99.0f }));
    saved.push_back(Cause("IDENT-A", true, { -1.0f, -2.0f }));
    korvun::engine::SaveContext writer(korvun::engine::CurrentSerializationVersion, false);
    RegionWindow::SerializeRecord(writer, korvun::engine::Phase::Saving, statistics, saved);
    // A marker behind the record: it reads back whole only if loading consumed exactly what saving
    // wrote.
    writer.Write(std::string("after"));

    std::vector<Bundle> kept;
    kept.push_back(Cause("IDENT-A", true, {}));
    kept.push_back(Cause("IDENT-B", true, { -6.0f }));
    kept.push_back(Cause("IDENT-H", true, {}));
    RegionStatistics loadedStatistics;
    korvun::engine::LoadContext reader(writer);
    // Has to exist before the loading call, as the error is logged during it.
    test_support::LogCapture log;
    RegionWindow::SerializeRecord(reader, korvun::engine::Phase::Loading, loadedStatistics, kept);
    EXPECT_TRUE(log.Contains("Error", "Couldn't find bundle ident 'IDENT-UNKNOWN' for loading."));
    EXPECT_EQ(reader.ReadString(), "after") << "the unknown cause's record was read past";
    EXPECT_EQ(kept[0].Last(), -2.0f);
    EXPECT_FLOAT_EQ(kept[0].RecentChange(), -2.0f);
    EXPECT_EQ(kept[1].Last(), -6.0f) << "a cause the save lacks stays as built";
    EXPECT_EQ(kept[2].Last(), -8.0f);
}

TEST(RegionWindow, LossesArePlottedBelowTheAxisOnTurnZeroOneAndEveryFifthTurn)
{
    FixtureWorld fixture;
    WorldSimulation& region = fixture.Region();
    RegionWindow& window = eng::CreateEntity("RegionWindow").Add<RegionWindow>();
    window.Setup(region, *fixture.world, LoadPhase::Finished);
    region.total_maintenance = 3.5f;
    std::vector<float> xs;
    // SimulateQ0 isn't given the turn, so the static game turn is set first. Of turns 0 to 6 only
    // 0, 1 and 5 leave a point, and the first two share x = 0.
    for (int32_t turn = 0; turn <= 6; ++turn) {
        Simulator::SetGameturn(turn);
        window.SimulateQ0(region, *fixture.world);
    }
    const ui::Line& deployment = window.bundles()[1].line;
    for (const eng::Vector2 point : deployment.points)
        xs.push_back(point.x);
    EXPECT_EQ(xs, (std::vector<float> { 0, 0, 5 }));
    // Points store their height as a share of the range of 100, so maintenance of 3.5 lies at
    // -0.035.
    EXPECT_FLOAT_EQ(deployment.points.back().y * 100.0f, -3.5f);
    EXPECT_TRUE(window.bundles()[5].line.points.empty()) << "gains are not plotted";
    EXPECT_EQ(window.statistics().money.points.size(), 3u);
    EXPECT_EQ(&window.bundles()[1].account(), &region.reputationAccounts.Accounts()[1])
        << "the causes are the region's own accounts";
}

TEST(SecurityCard, AHiddenInsurgencyShowsQuestionMarksAndAnEmptyBar)
{
    FixtureWorld fixture;
    WorldSimulation& region = fixture.Region();
    region.rebel_hidden = true;
    region.insurgency_started = true;
    region.opium_enabled = true;
    const SecurityCard::Texts hidden = SecurityCard::Describe(region, fixture.Clock());
    EXPECT_EQ(hidden.rebelPresence, "??");
    EXPECT_EQ(hidden.rebelStrength, "Insurgent Capability: ??");
    EXPECT_EQ(hidden.rebelActive,
        "Active Fighters: ?? (Opium: ?"
        "?)");
    EXPECT_EQ(hidden.rebelStrengthFill, 0.0f);

    region.rebel_hidden = false;
    // A factor of 1.25 is shown as the part above 1, hence 25%.
    region.opium_rebel_combat_mod = 1.25f;
    region.rebel_rebel = 7;
    const SecurityCard::Texts shown = SecurityCard::Describe(region, fixture.Clock());
    EXPECT_EQ(shown.rebelActive.substr(shown.rebelActive.find('(')), "(Opium: 25%)");
    // The 19 characters include the space after the 7, so 70 would not pass.
    EXPECT_EQ(shown.rebelActive.substr(0, 19), "Active Fighters: 7 ");
}

TEST(SecurityCard, TheNegotiationsStatusFollowsTheirProgress)
{
    struct Case {
        bool started;
        bool complete;
        float progress;
        float peace;
        const char* status;
    };
    // The unfinished talks differ by progress, from below zero to 0.1 to 0.3, except the
    // wrapping-up case, whose peace share of 0.8 lies above the 0.5 set below. The finished deal
    // lies above it too, but its complete flag decides.
    for (const Case& c : {
             Case { false, false, 0.0f, 0.0f, "No diplomatic contact" },
             Case { true, false, -0.1f, 0.2f, "Peace Negotiations failing" },
             Case { true, false, 0.1f, 0.2f, "Peace Negotiations struggling" },
             Case { true, false, 5.0f, 0.8f, "Peace Negotiations wrapping up" },
             Case { true, false, 0.3f, 0.2f, "Negotiations in progress" },
             Case { true, true, 1.0f, 1.0f, "Peace Deal agreed" },
         }) {
        SCOPED_TRACE(c.status);
        // A new world for each case, so no flag set for one carries over to the next.
        FixtureWorld fixture;
        WorldSimulation& region = fixture.Region();
        region.taliban_negotiation_started = c.started;
        region.peace_complete = c.complete;
        region.negotiation_progress = c.progress;
        region.negotiation_peace_perc = c.peace;
        region.peace_deal_succeed_perc = 0.5f;
        region.total_negotiation_points = 80.0f;
        const SecurityCard::Texts texts = SecurityCard::Describe(region, fixture.Clock());
        EXPECT_EQ(texts.peaceStatus, c.status);
        EXPECT_EQ(texts.peaceAlpha, c.started ? 1.0f : 0.35f);
    }
}

TEST(SecurityCard, TalksWithoutHeadwayPromiseNoDate)
{
    FixtureWorld fixture;
    WorldSimulation& region = fixture.Region();
    region.taliban_negotiation_started = true;
    region.peace_deal_succeed_perc = 0.5f;
    // With no progress and no acceleration there is no pace to work a date out from, so a sentence
    // takes its place.
    region.negotiation_progress = 0.0f;
    region.accelerate_negotiation_progress = 0.0f;
    const SecurityCard::Texts texts = SecurityCard::Describe(region, fixture.Clock());
    EXPECT_EQ(texts.expectedTime, "Insurgents don't feel they need to negotiate. Put more pressure on them.");
    region.negotiation_progress = 2.0f;
    region.total_negotiation_points = 76.0f;
    const SecurityCard::Texts ahead = SecurityCard::Describe(region, fixture.Clock());
    // rfind with position 0 can match only at the start, which makes this a prefix test; the rest
    // depends on the numbers.
    EXPECT_EQ(ahead.expectedTime.rfind("Peace deal ready in: \n", 0), 0u) << ahead.expectedTime;
}

} // namespace
} // namespace korvun::game::test

namespace korvun::game::test {
namespace {

TEST(RegionWindow, TheThreeConcernsVoicedMostAreListedWithTheirZones)
{
    using Type = projects::PriorityType;
    // Water is voiced three times, Health and Jobs twice each and Education once.
    const std::vector<Type> voiced { Type::Water, Type::Health, Type::Water, Type::Jobs, Type::Health, Type::Water,
        Type::Education, Type::Jobs };
    const auto ranked = RegionWindow::RankConcerns(voiced);
    // The ranking returns every concern voiced; cutting it to three rows is left to the caller.
    ASSERT_EQ(ranked.size(), 4u);
    EXPECT_EQ(ranked[0], std::make_pair(Type::Water, 3));
    EXPECT_EQ(ranked[3], std::make_pair(Type::Education, 1)) << "the one left out of three rows";
    // Health and Jobs tie, so only their counts are checked and their order stays open.
    EXPECT_EQ(ranked[1].second, 2);
    EXPECT_EQ(ranked[2].second, 2);
    EXPECT_TRUE(RegionWindow::RankConcerns({}).empty());
    EXPECT_EQ(RegionWindow::ConcernCountText(1), "1 zone");
    EXPECT_EQ(RegionWindow::ConcernCountText(2), "2 zones");
}

} // namespace
} // namespace korvun::game::test
