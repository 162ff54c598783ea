/*
 * Checks the scripted events that belong to one kind of launch: a campaign, the volcano map or a
 * match. Small builders make finished maps, string them into a campaign and hang it on a launch; a
 * rig built from that launch then runs event passes at chosen turns. The tests read back how often
 * an event fired and what it left in the region, the dialogs and the news. Test and launch share
 * the campaign by pointer, so the crisis turn kept in it can be read after the passes. Region
 * values are set or noted before a pass, since the checks compare against that start.
 */
#include "tests/game/events/LaunchKindEventsSteps.h"

#include <gtest/gtest.h>

namespace korvun {
namespace {

using game::Campaign;
using game::Gauntlet;
using game::ScoreCard;
using korvun::engine::Locale;
using test::Apply;
using test::EruptionLaunch;
using test::kCard;
using test::MatchLaunch;
using test::NewsLog;
using test::ScriptedEventsRig;
using Narrative = Campaign::EventNarrative;

// The three lists serve twice. Joined, they are the idents asked of every launch; singly, the
// eruption and match lists are also the whole expectation for their launches. An event that is in
// none of them goes unchecked by the registration test.
const std::vector<const char*> kCampaignEvents { "reward_for_previous_gauntlets", "campaign_cholera", "campaign_jobs",
    "campaign_telecom" };
const std::vector<const char*> kEruptionEvents { "eruption_zone_pick_zone", "emergency_military_access",
    "eruption_zone_warning", "eruption_zone_cleared", "eruption_zone_started", "eruption_use_soldiers",
    "eruption_farms" };
const std::vector<const char*> kMatchEvents { "taliban_coming_soon_coop", "taliban_forces_spotted_versus",
    "insurgent_surge_start", "insurgent_surge_end" };

/// A won map of the campaign, finished at that game turn with those funds and that reputation.
std::shared_ptr<Gauntlet> WonMap(const char* name, float turn, float funds, float authority, bool won = true)
{
    auto map = std::make_shared<Gauntlet>();
    map->gauntletName = name;
    // Stays true for a lost map as well: only the score card's `won` tells a lost map from a won
    // one.
    map->completed = true;
    ScoreCard::EndValues values;
    // Fractions matter here: the reward tests expect a map finished at 40.9 to count for turn 40,
    // and one finished at 41.0 for turn 41.
    values.gameturn = turn;
    values.dollar_currency = funds;
    values.authority = authority;
    map->scoreCard = std::make_shared<ScoreCard>(won, values, 0, ScoreCard::CustomReason::None);
    return map;
}

/// A campaign whose earlier maps are those given, now on a new map.
std::shared_ptr<Campaign> CampaignOf(std::vector<std::shared_ptr<Gauntlet>> earlier)
{
    auto campaign = std::make_shared<Campaign>();
    campaign->gauntlets = std::move(earlier);
    // The current map is also the last entry of `gauntlets`, and both point to the same object. A
    // search through the list therefore meets it too, and a change made through `currentGauntlet`
    // shows in the list.
    campaign->currentGauntlet = std::make_shared<Gauntlet>();
    campaign->currentGauntlet->gauntletName = "Current Valley";
    campaign->gauntlets.push_back(campaign->currentGauntlet);
    return campaign;
}

// Puts the campaign on the ordinary fixture launch. A test that keeps its own pointer to the
// campaign sees what the events write into it, which is how the crisis turn is checked.
std::shared_ptr<game::LaunchData> CampaignLaunch(std::shared_ptr<Campaign> campaign)
{
    auto launch = game::test::FixtureLaunch();
    launch->campaign = std::move(campaign);
    return launch;
}

/// A campaign on its map number `map` (maps won + 1) that carries that crisis.
std::shared_ptr<Campaign> CrisisCampaign(Narrative crisis, int32_t crisisMap, int32_t map, int32_t struckAt)
{
    std::vector<std::shared_ptr<Gauntlet>> earlier;
    // The count stops one short of `map`, since the current map is added by CampaignOf: map 3 gets
    // two won maps, and map 1 gets none and so has nothing to be rewarded for.
    for (int32_t i = 1; i < map; ++i)
        earlier.push_back(WonMap("Earlier", 500.0f, 10.0f, 10.0f));
    auto campaign = CampaignOf(earlier);
    campaign->e_narrative_enabled = crisis;
    campaign->e_narrative_map = crisisMap;
    // Zero stands for a crisis that has not struck; a later map with zero here is expected to
    // register no crisis event.
    campaign->e_narrative_turn = struckAt;
    return campaign;
}

// Builds a rig for each launch and asks it for every ident of all three lists, so an event that
// turns up in the wrong kind of game fails just as a missing one does.
TEST(LaunchKindEventsTest, EachKindOfGameRegistersExactlyItsOwnEvents)
{
    struct Kind {
        const char* name;
        std::shared_ptr<game::LaunchData> launch;
        std::vector<const char*> registered;
    };
    // One won map makes the current map the second, which is also the crisis map set below. No
    // crisis turn is set, as on its own map the crisis has yet to strike.
    auto won = CampaignOf({ WonMap("Khost", 200.0f, 20.0f, 40.0f) });
    won->e_narrative_enabled = Narrative::JOBS;
    won->e_narrative_map = 2;
    // The crisis rows mark out the rule. On map 2 the crisis event is there before it has struck;
    // on map 3 it is there when the struck turn is 80 but not when it is 0; on map 1, before the
    // crisis map, it is absent. The reward needs only an earlier map.
    const Kind kinds[] = {
        { "a standard game", game::test::FixtureLaunch(), {} },
        { "a campaign's second map, the crisis map", CampaignLaunch(won),
            { "reward_for_previous_gauntlets", "campaign_jobs" } },
        { "a campaign's first map", CampaignLaunch(CrisisCampaign(Narrative::CHOLERA, 2, 1, 0)), {} },
        { "a later map after the crisis struck", CampaignLaunch(CrisisCampaign(Narrative::TELECOMS, 2, 3, 80)),
            { "reward_for_previous_gauntlets", "campaign_telecom" } },
        { "a later map; the crisis never struck", CampaignLaunch(CrisisCampaign(Narrative::TELECOMS, 2, 3, 0)),
            { "reward_for_previous_gauntlets" } },
        { "the volcano map", EruptionLaunch(), kEruptionEvents },
        { "a co-operative match", MatchLaunch(false), kMatchEvents },
        { "a competitive match", MatchLaunch(true), kMatchEvents },
    };
    std::vector<const char*> all = kCampaignEvents;
    all.insert(all.end(), kEruptionEvents.begin(), kEruptionEvents.end());
    all.insert(all.end(), kMatchEvents.begin(), kMatchEvents.end());
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        ScriptedEventsRig rig(kind.launch);
        for (const char* ident : all) {
            // Compares through string_view because two `const char*` would compare addresses, and
            // equal literals need not share one.
            const bool expected = std::find_if(kind.registered.begin(), kind.registered.end(), [&](const char* r) {
                return std::string_view(r) == ident;
            }) != kind.registered.end();
            // A non-fatal check, so one run reports every ident that is wrong, with the kind of
            // game from the trace.
            EXPECT_EQ(rig.Registered(ident), expected) << ident;
        }
    }
}

// Runs one won map per case through the reward and checks the funds, the reputation, the dialog
// and the news line it brings.
TEST(LaunchKindEventsTest, AMapWonAtThisTurnSendsFundsAndReputationByItsFinalValues)
{
    struct Case {
        const char* name;
        float funds;
        float authority;
        int32_t money;
        int32_t reputation;
    };
    // Money is the logarithm of the funds to base 1.25, rounded and at least 1: 1000 gives about
    // 30.96, so 31. The expected reputations fit 0.15 x authority - 1, rounded with halves to even
    // and at least 1: authority 30 gives 3.5 and so 4, 50 gives 6.5 and so 6, and 10 gives 0.5,
    // which the minimum lifts to 1.
    const Case cases[] = {
        { "funds of 1.25 send 1; reputation 20 lends 2", 1.25f, 20.0f, 1, 2 },
        { "funds of 1.25^10 send 10; reputation 10 lends 1", static_cast<float>(std::pow(1.25, 10.0)), 10.0f, 10, 1 },
        { "debts still send 1; a half rounds to the even 4", -40.0f, 30.0f, 1, 4 },
        { "no funds send 1; 6.5 rounds down to the even 6", 0.0f, 50.0f, 1, 6 },
        { "large funds send their logarithm", 1000.0f, 100.0f, 31, 14 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The map was finished at 30.6 and the pass below runs at turn 30, so the match is on the
        // whole turn, with the fraction dropped rather than rounded up to 31.
        ScriptedEventsRig rig(CampaignLaunch(CampaignOf({ WonMap("Khost", 30.6f, c.funds, c.authority) })));
        NewsLog news(rig);
        test::KeepOnly(rig.events, "reward_for_previous_gauntlets");
        // Known starting values turn the checks into plain sums: the first case must end with 51
        // in funds and a reputation change of 2.
        rig.Region().dollar_currency = 50.0f;
        rig.Region().auth_change_other = 0.0f;
        rig.Pass(30);
        ASSERT_EQ(rig.events.EventCount("reward_for_previous_gauntlets"), 1);
        EXPECT_FLOAT_EQ(rig.Region().dollar_currency, 50.0f + static_cast<float>(c.money));
        EXPECT_FLOAT_EQ(rig.Region().auth_change_other, static_cast<float>(c.reputation));
        const game::EventDialog* dialog = rig.Dialog("Nearby region stabilised!");
        // Fatal, unlike the checks after it, because they read through the pointer.
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->image, "news");
        EXPECT_EQ(dialog->zone, nullptr);
        // The expected text goes through Locale::Text as well, so {operation} and {region} need
        // not be spelled out here; {0} is the map, {1} the money and {2} the reputation.
        EXPECT_EQ(dialog->text,
            Locale::Text("{0} was successfully stabilised by {operation}. Your reputation increases accordingly and "
                         "excess funds from the stable region are made available.\n{operation} in {region} gains {1} "
                         "and {2} reputation.",
                "Khost", Locale::Money(c.money), c.reputation));
        // The size is asserted first, since the next line reads element 0.
        ASSERT_EQ(news.lines.size(), 1u);
        EXPECT_EQ(news.lines[0], std::make_pair(std::string("Khost was stabilised, citizens rejoice."), 1));
    }
}

// Covers which maps a turn picks out. Maps won in the same turn share a single firing but are each
// paid, while a lost map and the current map are passed over.
TEST(LaunchKindEventsTest, OnlyMapsWonAtExactlyThisTurnAreRewardedAndTwoSuchAreOneFiring)
{
    // For turn 40, Khost (40.2) and Badghis (40.9) match, Herat (41.0) is left for the next turn,
    // and Lost Valley has the right turn but was lost.
    auto campaign = CampaignOf({ WonMap("Khost", 40.2f, 1.25f, 20.0f), WonMap("Herat", 41.0f, 1.25f, 20.0f),
        WonMap("Badghis", 40.9f, 1.25f, 20.0f), WonMap("Lost Valley", 40.0f, 1.25f, 20.0f, false) });
    // The current map, were it finished at this turn, is not an earlier map.
    campaign->currentGauntlet->completed = true;
    // Borrows the score card of a throwaway won map, so the current map meets every other
    // condition for turn 40. Were it counted, a third news line and 2 more reputation would show
    // below.
    campaign->currentGauntlet->scoreCard = WonMap("Current", 40.0f, 1.25f, 20.0f)->scoreCard;
    ScriptedEventsRig rig(CampaignLaunch(campaign));
    NewsLog news(rig);
    test::KeepOnly(rig.events, "reward_for_previous_gauntlets");
    rig.Region().auth_change_other = 0.0f;
    rig.Pass(39);
    EXPECT_EQ(rig.events.EventCount("reward_for_previous_gauntlets"), 0) << "no map was won at turn 39";
    rig.Pass(40);
    EXPECT_EQ(rig.events.EventCount("reward_for_previous_gauntlets"), 1);
    std::vector<std::string> lines;
    for (const auto& [line, priority] : news.lines)
        lines.push_back(line);
    // Compares the order as well: the news follows the order of the maps in the campaign.
    EXPECT_EQ(lines,
        (std::vector<std::string> {
            "Khost was stabilised, citizens rejoice.", "Badghis was stabilised, citizens rejoice." }));
    // Authority 20 lends 2 for each map, so the two maps of this one firing add up to 4.
    EXPECT_FLOAT_EQ(rig.Region().auth_change_other, 4.0f);
    // Herat's turn: the event must be able to fire again after turn 40, which its maxfire of 5
    // leaves room for.
    rig.Pass(41);
    EXPECT_EQ(rig.events.EventCount("reward_for_previous_gauntlets"), 2);
    EXPECT_EQ(rig.events.lookup.at("reward_for_previous_gauntlets")->meta.maxfire, 5);
}

/// A crisis case: the campaign's map and crisis, what the region funded, and what the crisis brings.
struct CrisisCase {
    const char* name;
    const char* ident;
    Narrative crisis;
    // Idents applied to the card one by one before the pass; the cholera and telecoms cases are
    // judged by these.
    std::vector<const char*> funded;
    // The number written into the card's "development" group, by which the jobs cases are judged.
    int32_t developmentApplied;
    const char* title;
    const char* image;
    const char* body;
    // Checked as the whole of `auth_change_other`, which the test sets to 0 first, whereas
    // `support` is checked as a change from the value before the pass.
    float reputation;
    float support;
};

// Plays each crisis on a later map at the turn it struck, and checks that its dialog, reputation
// and support follow from what the card holds.
TEST(LaunchKindEventsTest, ACrisisJudgesWhatTheRegionFundedAndRemembersItsTurn)
{
    // Opens the body of all three telecoms outcomes, so it is kept apart from the table and joined
    // on when the expected text is built.
    const char* const kTalent
        = "The hugely popular 'Talent Search!' television show has recently added a phone in vote option.";
    // The jobs rows sit on both sides of each limit: 2 fails and 3 helps, 5 still only helps and 6
    // protects. For telecoms, `telecoms_2` without `telecoms_1` already counts as the middle
    // outcome.
    const std::vector<CrisisCase> cases {
        { "cholera met by both sanitations", "campaign_cholera", Narrative::CHOLERA,
            { "basic_sanitation", "advanced_sanitation" }, 0, "Cholera outbreak in multiple regions", "river",
            "The disease infected almost no one in {region} due to the roll out of advanced sanitation initiatives. "
            "Significant boost to support and reputation.",
            4, 1 },
        { "cholera met by basic sanitation", "campaign_cholera", Narrative::CHOLERA, { "basic_sanitation" }, 0,
            "Cholera outbreak in multiple regions", "river",
            "The disease only infected some people in {region} due to the roll out of basic sanitation initiatives. "
            "Regional support slightly increased.",
            0, 1 },
        { "cholera unmet", "campaign_cholera", Narrative::CHOLERA, {}, 0, "Cholera outbreak in multiple regions",
            "river",
            "The disease has infected many people in {region} due to a lack of sanitation initiatives. Regional "
            "support decreased.",
            0, -3 },
        { "two development initiatives fail the economy", "campaign_jobs", Narrative::JOBS, {}, 2,
            "Economic crisis impacts multiple regions", "protest",
            "{operation} failed to develop the economy in {region} with devastating consequences for the local people. "
            "Regional support decreased.",
            0, -3 },
        { "three help a little", "campaign_jobs", Narrative::JOBS, {}, 3, "Economic crisis impacts multiple regions",
            "protest",
            "{operation} partially developed the economy in {region} with which helped mitigate consequences for the "
            "local people. Regional support slightly increased.",
            0, 1 },
        { "five still only help", "campaign_jobs", Narrative::JOBS, {}, 5, "Economic crisis impacts multiple regions",
            "protest",
            "{operation} partially developed the economy in {region} with which helped mitigate consequences for the "
            "local people. Regional support slightly increased.",
            0, 1 },
        { "six protect everyone", "campaign_jobs", Narrative::JOBS, {}, 6, "Economic crisis impacts multiple regions",
            "protest",
            "{operation} efforts to develop the economy in {region} completely protected local people from the "
            "consequences of the crisis. Regional support and reputation significantly increased.",
            4, 2 },
        { "both telecoms hold the phone lines", "campaign_telecom", Narrative::TELECOMS, { "telecoms_1", "telecoms_2" },
            0, "Phone line demand spikes in multiple regions", "news",
            "Fortunately the phone network was able to fully handle demand as advanced telecoms initiatives were "
            "funded in {region}. Significantly boosting support and reputation.",
            5, 2 },
        { "one telecoms mostly holds", "campaign_telecom", Narrative::TELECOMS, { "telecoms_2" }, 0,
            "Phone line demand spikes in multiple regions", "news",
            "The phone network was able to mostly handle demand as basic telecoms initiatives were funded in {region}. "
            "Regional support slightly increased.",
            0, 1 },
        { "no telecoms crash the lines", "campaign_telecom", Narrative::TELECOMS, {}, 0,
            "Phone line demand spikes in multiple regions", "news",
            "Sadly the phone network crashed for hours as telecoms initiatives were not funded in {region}. Regional "
            "support decreased.",
            0, -2 },
    };
    for (const CrisisCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A later map of the campaign: the crisis struck at turn 80 on map 2, and strikes here at turn 80 too.
        auto campaign = CrisisCampaign(c.crisis, 2, 3, 80);
        ScriptedEventsRig rig(CampaignLaunch(campaign));
        ui::TechCard& card = test::JoinCard(rig, kCard);
        for (const char* ident : c.funded)
            Apply(card, ident);
        // Set after the initiatives are applied, so that the case's own number stands whatever
        // applying them may have counted.
        card.init_group_1.SetItem("development", c.developmentApplied);
        test::KeepOnly(rig.events, c.ident);
        rig.Region().auth_change_other = 0.0f;
        const float supportBefore = rig.Region().gov_perception_max;
        rig.Pass(80);
        ASSERT_EQ(rig.events.EventCount(c.ident), 1);
        const game::EventDialog* dialog = rig.Dialog(c.title);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->image, c.image);
        EXPECT_EQ(dialog->zone, nullptr);
        // Only the telecoms crisis has the opening sentence; each part is localised by itself and
        // a single space joins them.
        const std::string body = std::string_view(c.ident) == "campaign_telecom"
            ? Locale::Text(kTalent) + " " + Locale::Text(c.body)
            : Locale::Text(c.body);
        EXPECT_EQ(dialog->text, body);
        EXPECT_FLOAT_EQ(rig.Region().auth_change_other, c.reputation);
        EXPECT_FLOAT_EQ(rig.Region().gov_perception_max - supportBefore, c.support);
        EXPECT_EQ(campaign->e_narrative_turn, 80);
    }
}

// Follows when a crisis may strike in three separate campaigns: on its own map, on a later map,
// and on a later map that misses the turn.
TEST(LaunchKindEventsTest, TheCrisisStrikesLateOnItsMapByChanceThenAtThatTurnOnEveryLaterMap)
{
    {
        SCOPED_TRACE("the crisis map: never up to turn 55, then by a small chance");
        auto campaign = CrisisCampaign(Narrative::CHOLERA, 2, 2, 0);
        ScriptedEventsRig rig(CampaignLaunch(campaign));
        test::KeepOnly(rig.events, "campaign_cholera");
        // Twenty passes a turn make 1100 in all. At a chance of 1 in 100 the crisis would stay
        // away through that many by luck only about once in 60,000 runs, so a count of 0 shows
        // that the turn holds it back.
        for (int32_t turn = 1; turn <= 55; ++turn)
            for (int32_t again = 0; again < 20; ++again)
                rig.Pass(turn);
        EXPECT_EQ(rig.events.EventCount("campaign_cholera"), 0);
        int32_t passes = 0;
        // `passes` also counts the pass that fires, because the step runs before the condition is
        // asked again. A strike at turn 60 leaves it at 5, and 55 + 5 is the turn the campaign
        // must have recorded.
        for (int32_t turn = 56; turn < 3000 && rig.events.EventCount("campaign_cholera") == 0; ++turn, ++passes)
            rig.Pass(turn);
        ASSERT_EQ(rig.events.EventCount("campaign_cholera"), 1);
        EXPECT_GT(passes, 1) << "a 1 in 100 chance, not a certainty";
        EXPECT_EQ(campaign->e_narrative_turn, 55 + passes);
    }
    {
        SCOPED_TRACE("a later map: only at the turn it struck");
        auto campaign = CrisisCampaign(Narrative::JOBS, 2, 4, 80);
        ScriptedEventsRig rig(CampaignLaunch(campaign));
        test::KeepOnly(rig.events, "campaign_jobs");
        // The turns on either side come before turn 80, so the count of 0 is read before the one
        // firing that is due.
        rig.Pass(79);
        rig.Pass(81);
        EXPECT_EQ(rig.events.EventCount("campaign_jobs"), 0);
        rig.Pass(80);
        EXPECT_EQ(rig.events.EventCount("campaign_jobs"), 1);
    }
    {
        SCOPED_TRACE("a later map where events were too recent at that turn never meets it");
        auto campaign = CrisisCampaign(Narrative::JOBS, 2, 3, 80);
        ScriptedEventsRig rig(CampaignLaunch(campaign));
        test::KeepOnly(rig.events, "campaign_jobs");
        // Sets the turn and calls SimulateQ1 directly instead of using `rig.Pass`, so that the
        // count of quiet turns written next is what the pass starts from: 3 becomes 4, still under
        // 6.
        game::Simulator::SetGameturn(80);
        rig.events.turnsSinceLastEvent = 3; // below the 6 quiet turns it needs, even after this pass adds one
        rig.events.SimulateQ1(rig.Region(), *rig.fixture.world);
        // Turn 80 does not come back, so the crisis is missed for this map, and the campaign must
        // still hold 80 afterwards.
        for (int32_t turn = 81; turn < 400; ++turn)
            rig.Pass(turn);
        EXPECT_EQ(rig.events.EventCount("campaign_jobs"), 0);
        EXPECT_EQ(campaign->e_narrative_turn, 80);
    }
}

} // namespace
} // namespace korvun
