/*
 * Checks which scripted events each kind of launch registers, when they fire and what they do to
 * the region, the dialogs and the news. Helpers build the launch data: campaigns from finished
 * maps, the volcano map, or a match with its versus flag. A typical test hands the launch to a
 * ScriptedEventsRig, narrows the events with KeepOnly, sets the region and zones, runs passes at
 * chosen turns and reads the outcome back. The volcano and match tests put many cases in EventCase
 * tables for RunEventCase. Setup has to come before the pass, since a pass acts on the state it
 * finds.
 */
#include "game/events/GameEvents.h"

#include "game/campaign/ScoreCard.h"
#include "game/initiatives/Tech.h"
#include "game/initiatives/TechCard.h"
#include "game/world/Neighbour.h"
#include "game/world/WorldEvents.h"

#include "game/app/shell/LaunchData.h"
#include "game/app/shell/LaunchNeighbours.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"

#include "tests/game/events/EventCaseRig.h"
#include "tests/game/initiatives/CardRig.h"
#include "tests/game/world/OpponentReport.h"

#include "foundation/data/Locale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace korvun {
namespace {

using game::Campaign;
using game::Gauntlet;
using game::ScoreCard;
using test::EventCase;
using test::ScriptedEventsRig;
using Narrative = Campaign::EventNarrative;
using korvun::engine::Locale;

// Joined, these three lists are the idents the registration test looks up for each kind of game;
// the volcano and match lists are also the full sets those kinds expect. An ident left out here is
// never looked for, so a new event has to be added before its absence from other kinds is checked.
const std::vector<const char*> kCampaignEvents { "reward_for_previous_gauntlets", "campaign_cholera", "campaign_jobs",
    "campaign_telecom" };
// Two idents read the other way round from their dialogs: the cases below tie
// eruption_zone_cleared to "Volcanic eruption in" and eruption_zone_started to "Eruption stops
// in".
const std::vector<const char*> kEruptionEvents { "eruption_zone_pick_zone", "emergency_military_access",
    "eruption_zone_warning", "eruption_zone_cleared", "eruption_zone_started", "eruption_use_soldiers",
    "eruption_farms" };
// Co-operative and competitive matches register the same four. The difference is in the firing:
// taliban_forces_spotted_versus is registered in a co-operative match but expected to stay silent
// there.
const std::vector<const char*> kMatchEvents { "taliban_coming_soon_coop", "taliban_forces_spotted_versus",
    "insurgent_surge_start", "insurgent_surge_end" };

/// The initiatives the crises and the volcano ask about.
const std::string kCard = game::test::CardRig::Quoted("ident,tab_classification,name,init_group_1,category,"
                                                      "dollar_cost_to_do\n"
                                                      "basic_sanitation,Civilian,Basic Sanitation,services,Basic,5\n"
                                                      "advanced_sanitation,Civilian,Advanced Sanitation,services,"
                                                      "Basic,5\n"
                                                      "telecoms_1,Civilian,Telecoms 1,development,Basic,5\n"
                                                      "telecoms_2,Civilian,Telecoms 2,development,Basic,5\n"
                                                      "deploy_us_soldiers_1,Military,Coalition Soldiers,,Basic,5\n"
                                                      "eruption_fast_move,Military,Rapid Evacuation,,Basic,5\n");

// Applies an initiative to a card that was joined to a rig. The ident has to be one of the rows of
// kCard, because Find's result is dereferenced at once.
void Apply(ui::TechCard& card, const char* ident)
{
    card.Apply(*card.Find(ident), 1, true, false, false);
}

/// A won map of the campaign, finished at that game turn with those funds and that reputation.
std::shared_ptr<Gauntlet> WonMap(const char* name, float turn, float funds, float authority, bool won = true)
{
    auto map = std::make_shared<Gauntlet>();
    map->gauntletName = name;
    // Set for a lost map too: completed only says that the map has ended, while won goes into the
    // score card. Lost Valley relies on this to be a finished map that earns nothing.
    map->completed = true;
    ScoreCard::EndValues values;
    // The turn may carry a fraction, and the cases expect only its whole part to count: 30.6 pays
    // out at turn 30, 40.9 at turn 40.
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
    campaign->currentGauntlet = std::make_shared<Gauntlet>();
    campaign->currentGauntlet->gauntletName = "Current Valley";
    // The current map is held twice through the same object, as currentGauntlet and as the last of
    // gauntlets. Code that walks gauntlets for earlier maps therefore also meets the map in play
    // and has to tell it apart.
    campaign->gauntlets.push_back(campaign->currentGauntlet);
    return campaign;
}

// The campaign is shared, not copied, so a test that keeps its own pointer can read
// e_narrative_turn after the rig has run.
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
    // Starts at 1 because the current map is not a won one: map 3 adds two won maps, and map 1
    // adds none.
    for (int32_t i = 1; i < map; ++i)
        earlier.push_back(WonMap("Earlier", 500.0f, 10.0f, 10.0f));
    auto campaign = CampaignOf(earlier);
    campaign->e_narrative_enabled = crisis;
    campaign->e_narrative_map = crisisMap;
    // 0 stands for a crisis that has not struck yet. Another value is the turn at which it did,
    // and later maps repeat the crisis at that turn.
    campaign->e_narrative_turn = struckAt;
    return campaign;
}

// The second argument is the governor, none here; the launcher is what makes this a volcano game.
std::shared_ptr<game::LaunchData> EruptionLaunch()
{
    return game::test::FixtureLaunch(1, nullptr, game::Launcher::Eruption());
}

// Adds a lobby and match metadata to a fixture launch. With versus true the match is competitive,
// with false co-operative; a null governor means that no partner is chosen.
std::shared_ptr<game::LaunchData> MatchLaunch(bool versus, const game::Partner* governor = nullptr)
{
    auto launch = game::test::FixtureLaunch(1, governor);
    launch->lobbyID = 7;
    launch->multiplayerMetadata = game::MultiplayerMetadata { versus, 0 };
    return launch;
}

/// The news lines the world posts while the rig lives.
struct NewsLog {
    // The slot captures this, so the log must not be moved once built. It also needs a rig that is
    // already there, because it connects to that rig's world.
    explicit NewsLog(ScriptedEventsRig& rig)
        : listening(rig.fixture.world->events.news.Connect(
            [this](const std::string& line, int32_t priority) { lines.emplace_back(line, priority); }))
    {
    }
    std::vector<std::pair<std::string, int32_t>> lines;
    // Declared after lines so that lines exists before the first news can arrive, and is destroyed
    // only after the connection.
    eng::Connection listening;
};

// Each kind is checked both ways: its own idents are registered and those of the other kinds are
// not. The campaign rows show when a crisis event is registered: on the crisis map itself, or on a
// later map if the crisis has a recorded turn. The reward event needs at least one earlier map.
TEST(LaunchKindEventsTest, EachKindOfGameRegistersExactlyItsOwnEvents)
{
    struct Kind {
        const char* name;
        std::shared_ptr<game::LaunchData> launch;
        std::vector<const char*> registered;
    };
    // One won map makes the current one map 2, equal to e_narrative_map below, so the crisis is
    // registered although no turn is set for it here.
    auto won = CampaignOf({ WonMap("Khost", 200.0f, 20.0f, 40.0f) });
    won->e_narrative_enabled = Narrative::JOBS;
    won->e_narrative_map = 2;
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
            // Compares text, not addresses: equal string literals need not share one, so a plain
            // find on the char pointers could miss a match.
            const bool expected = std::find_if(kind.registered.begin(), kind.registered.end(), [&](const char* r) {
                return std::string_view(r) == ident;
            }) != kind.registered.end();
            EXPECT_EQ(rig.Registered(ident), expected) << ident;
        }
    }
}

// Follows the reward from a won map's final values to the region, the dialog and the news line.
// Funds decide the money and authority the reputation, so each row fixes one pair of inputs and
// both results.
TEST(LaunchKindEventsTest, AMapWonAtThisTurnSendsFundsAndReputationByItsFinalValues)
{
    struct Case {
        const char* name;
        float funds;
        float authority;
        int32_t money;
        int32_t reputation;
    };
    // The money fits the logarithm of the funds to base 1.25, rounded and at least 1: 1000 gives
    // ln 1000 / ln 1.25, about 30.96, so 31, while 0 and -40 have no logarithm and give 1. The
    // reputation fits 0.15 times the authority less 1, also at least 1: 30 gives 3.5 and rounds to
    // 4, 50 gives 6.5 and rounds to 6, 100 gives 14, and 10 gives 0.5 but still lends 1.
    const Case cases[] = {
        { "funds of 1.25 send 1; reputation 20 lends 2", 1.25f, 20.0f, 1, 2 },
        { "funds of 1.25^10 send 10; reputation 10 lends 1", static_cast<float>(std::pow(1.25, 10.0)), 10.0f, 10, 1 },
        { "debts still send 1; a half rounds to the even 4", -40.0f, 30.0f, 1, 4 },
        { "no funds send 1; 6.5 rounds down to the even 6", 0.0f, 50.0f, 1, 6 },
        { "large funds send their logarithm", 1000.0f, 100.0f, 31, 14 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedEventsRig rig(CampaignLaunch(CampaignOf({ WonMap("Khost", 30.6f, c.funds, c.authority) })));
        NewsLog news(rig);
        // Leaves the reward as the one event in play, so that the changes below are its work
        // alone.
        test::KeepOnly(rig.events, "reward_for_previous_gauntlets");
        // A known start makes the change readable: in the first row the funds end at 50 + 1 = 51
        // and auth_change_other, cleared here, ends at 2.
        rig.Region().dollar_currency = 50.0f;
        rig.Region().auth_change_other = 0.0f;
        rig.Pass(30);
        ASSERT_EQ(rig.events.EventCount("reward_for_previous_gauntlets"), 1);
        EXPECT_FLOAT_EQ(rig.Region().dollar_currency, 50.0f + static_cast<float>(c.money));
        EXPECT_FLOAT_EQ(rig.Region().auth_change_other, static_cast<float>(c.reputation));
        const game::EventDialog* dialog = rig.Dialog("Nearby region stabilised!");
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->image, "news");
        EXPECT_EQ(dialog->zone, nullptr);
        // The numbered places take the arguments in order: the map's name, the money as
        // Locale::Money writes it, the reputation. {operation} and {region} get no argument here.
        EXPECT_EQ(dialog->text,
            Locale::Text("{0} was successfully stabilised by {operation}. Your reputation increases accordingly and "
                         "excess funds from the stable region are made available.\n{operation} in {region} gains {1} "
                         "and {2} reputation.",
                "Khost", Locale::Money(c.money), c.reputation));
        ASSERT_EQ(news.lines.size(), 1u);
        EXPECT_EQ(news.lines[0], std::make_pair(std::string("Khost was stabilised, citizens rejoice."), 1));
    }
}

// Four earlier maps separate the conditions: Khost at 40.2 and Badghis at 40.9 both count as turn
// 40, Herat at 41.0 is a turn later, and Lost Valley ended at 40 but was lost. Turn 40 thus
// rewards two maps in a single firing, and Herat brings the second firing.
TEST(LaunchKindEventsTest, OnlyMapsWonAtExactlyThisTurnAreRewardedAndTwoSuchAreOneFiring)
{
    auto campaign = CampaignOf({ WonMap("Khost", 40.2f, 1.25f, 20.0f), WonMap("Herat", 41.0f, 1.25f, 20.0f),
        WonMap("Badghis", 40.9f, 1.25f, 20.0f), WonMap("Lost Valley", 40.0f, 1.25f, 20.0f, false) });
    // The current map, were it finished at this turn, is not an earlier map.
    campaign->currentGauntlet->completed = true;
    // The map that WonMap makes is dropped at once; the shared pointer keeps its score card alive
    // for the current map.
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
    // The order counts too: the lines follow the order of the maps in the campaign, Khost before
    // Badghis.
    EXPECT_EQ(lines,
        (std::vector<std::string> {
            "Khost was stabilised, citizens rejoice.", "Badghis was stabilised, citizens rejoice." }));
    // Authority 20 lends 2 for each of the two maps, so the rewards of one firing add up to 4.
    EXPECT_FLOAT_EQ(rig.Region().auth_change_other, 4.0f);
    rig.Pass(41);
    EXPECT_EQ(rig.events.EventCount("reward_for_previous_gauntlets"), 2);
    // Firings are what is limited, not maps: turn 40 used up one of the five for two maps.
    EXPECT_EQ(rig.events.lookup.at("reward_for_previous_gauntlets")->meta.maxfire, 5);
}

/// A crisis case: the campaign's map and crisis, what the region funded, and what the crisis brings.
struct CrisisCase {
    const char* name;
    const char* ident;
    Narrative crisis;
    // Idents applied to the card before the crisis; each has to be a row of kCard.
    std::vector<const char*> funded;
    // Written straight into the card as the count of the development group, so the jobs rows need
    // no initiatives of their own.
    int32_t developmentApplied;
    const char* title;
    const char* image;
    const char* body;
    // Expected auth_change_other after the pass, counted from zero.
    float reputation;
    // Expected change of gov_perception_max, negative where support falls.
    float support;
};

// Checks how each crisis is graded. Cholera and telecoms look at named initiatives, jobs at the
// number of development initiatives applied. In all three the best grade raises support and
// reputation, the middle one raises support only, and the worst lowers support and leaves
// reputation alone.
TEST(LaunchKindEventsTest, ACrisisJudgesWhatTheRegionFundedAndRemembersItsTurn)
{
    const char* const kTalent
        = "The hugely popular 'Talent Search!' television show has recently added a phone in vote option.";
    // The jobs rows sit on the edges of the grades: 2 fails, 3 and 5 give the same partial help, 6
    // protects fully, so the steps lie between 2 and 3 and between 5 and 6. For the phone lines,
    // telecoms_2 alone earns the middle grade; the best takes both.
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
        // Taken by reference: a copy would collect the applied initiatives while the joined card
        // stayed without them.
        ui::TechCard& card = test::JoinCard(rig, kCard);
        for (const char* ident : c.funded)
            Apply(card, ident);
        // Comes after Apply so that the row's number is the one that stands. telecoms_1 and
        // telecoms_2 belong to the development group themselves, and their rows still set it to 0.
        card.init_group_1.SetItem("development", c.developmentApplied);
        test::KeepOnly(rig.events, c.ident);
        rig.Region().auth_change_other = 0.0f;
        // This value is not reset, so the check below takes a difference; auth_change_other was
        // cleared, so its value is the change.
        const float supportBefore = rig.Region().gov_perception_max;
        rig.Pass(80);
        ASSERT_EQ(rig.events.EventCount(c.ident), 1);
        const game::EventDialog* dialog = rig.Dialog(c.title);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->image, c.image);
        EXPECT_EQ(dialog->zone, nullptr);
        // The telecoms dialog opens with the talent show sentence in each grade, then gives the
        // grade's own text. The two are looked up in Locale separately and joined with a space.
        const std::string body = std::string_view(c.ident) == "campaign_telecom"
            ? Locale::Text(kTalent) + " " + Locale::Text(c.body)
            : Locale::Text(c.body);
        EXPECT_EQ(dialog->text, body);
        EXPECT_FLOAT_EQ(rig.Region().auth_change_other, c.reputation);
        EXPECT_FLOAT_EQ(rig.Region().gov_perception_max - supportBefore, c.support);
        // The recorded turn is 80 before and after: a crisis repeated on a later map leaves the
        // campaign's record as it was.
        EXPECT_EQ(campaign->e_narrative_turn, 80);
    }
}

// Takes the crisis through three setups: its own map, where chance picks the turn and the campaign
// records it; a later map, where it returns at the recorded turn; and a later map where that turn
// goes by unused.
TEST(LaunchKindEventsTest, TheCrisisStrikesLateOnItsMapByChanceThenAtThatTurnOnEveryLaterMap)
{
    {
        SCOPED_TRACE("the crisis map: never up to turn 55, then by a small chance");
        auto campaign = CrisisCampaign(Narrative::CHOLERA, 2, 2, 0);
        ScriptedEventsRig rig(CampaignLaunch(campaign));
        test::KeepOnly(rig.events, "campaign_cholera");
        // 55 turns of 20 passes make 1100 tries. At 1 in 100 each, the chance of no firing at all
        // would be about 0.00002, so a count of 0 shows the turn limit at work and not luck.
        for (int32_t turn = 1; turn <= 55; ++turn)
            for (int32_t again = 0; again < 20; ++again)
                rig.Pass(turn);
        EXPECT_EQ(rig.events.EventCount("campaign_cholera"), 0);
        int32_t passes = 0;
        // passes counts the turns tried from 56 on, the one that fires included, because the loop
        // header raises it before the count is tested again. A strike at turn 56 leaves passes at
        // 1, hence the expected 55 + passes below. The bound of 3000 only ends a run in which the
        // crisis never comes.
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
        // Turn 81 is tried before 80 to show that the turn has to match exactly: 81 is past the
        // recorded turn and still brings nothing.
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
        // This turn is set and simulated directly instead of through rig.Pass, so that the quiet
        // count written next is what the events find. The crisis thereby loses the only turn at
        // which it could strike.
        game::Simulator::SetGameturn(80);
        rig.events.turnsSinceLastEvent = 3; // below the 6 quiet turns it needs, even after this pass adds one
        rig.events.SimulateQ1(rig.Region(), *rig.fixture.world);
        // However quiet the 319 turns from 81 to 399 are, none makes up for the missed one.
        for (int32_t turn = 81; turn < 400; ++turn)
            rig.Pass(turn);
        EXPECT_EQ(rig.events.EventCount("campaign_jobs"), 0);
        EXPECT_EQ(campaign->e_narrative_turn, 80);
    }
}

// ---- The volcano map ----

/// The volcano is active; every zone has erupted once already (and so weighs little) but the one given, and
/// none is picked, erupting or a camp.
std::function<void(ScriptedEventsRig&)> OnlyFresh(const char* fresh)
{
    // The closure keeps the pointer, not the text, so the name has to outlive it, as a string
    // literal does. Setups that want another state call this first and change it afterwards,
    // because the fields below are rewritten for each zone.
    return [=](ScriptedEventsRig& rig) {
        rig.Region().eruption_enabled = true;
        rig.Region().eruption_zone_timer_max = 20.0f;
        // 0 means that no pick was made yet. A pick writes its turn here, so the checks read this
        // field to tell whether one took place and when.
        rig.Region().eruption_start_turn = 0;
        // Enough zones to keep the headquarters rule out of play; the cases about that rule lower
        // it.
        rig.Region().num_zone_gov_control = 3;
        for (game::ZoneController* zone : rig.fixture.world->zones) {
            game::ZoneSimulate& state = zone->local();
            state.eruption_zone_count = zone == &rig.Zone(fresh) ? 0 : 1;
            state.eruption_zone_picked = false;
            state.eruption_zone_active = false;
            state.has_rebel_base = false;
            state.has_militairy_hq = false;
        }
    };
}

/// Exactly that zone was picked at that turn.
std::function<void(ScriptedEventsRig&)> PickedAt(const char* zone, int32_t turn)
{
    // Goes over the whole map, so a second picked zone fails as surely as a missing one. The timer
    // may be 20, the eruption_zone_timer_max that OnlyFresh sets, or more, but has to stay under
    // 32.
    return [=](ScriptedEventsRig& rig) {
        for (game::ZoneController* each : rig.fixture.world->zones)
            EXPECT_EQ(each->local().eruption_zone_picked, each == &rig.Zone(zone)) << each->ident();
        const float timer = rig.Zone(zone).local().eruption_zone_timer;
        EXPECT_GE(timer, 20.0f);
        EXPECT_LT(timer, 32.0f);
        EXPECT_EQ(rig.Region().eruption_start_turn, turn);
    };
}

void NonePicked(ScriptedEventsRig& rig)
{
    for (game::ZoneController* each : rig.fixture.world->zones)
        EXPECT_FALSE(each->local().eruption_zone_picked && each->local().eruption_zone_count > 0) << each->ident();
    EXPECT_EQ(rig.Region().eruption_start_turn, 0);
}

TEST(LaunchKindEventsTest, TheVolcanoPicksTheZoneThatWeighsMostAndSparesWhatItMust)
{
    // OnlyFresh makes one zone outweigh the rest, so the pick can be named in advance although a
    // draw is part of the weight. Where a town, a camp or the headquarters is spared, the event is
    // still expected to fire; only the favoured zone is passed over.
    const std::vector<EventCase> cases {
        { "a zone that never erupted is picked", "eruption_zone_pick_zone", OnlyFresh("Delta"), true, nullptr, nullptr,
            nullptr, PickedAt("Delta", 41), 41 },
        { "not before turn 41", "eruption_zone_pick_zone", OnlyFresh("Delta"), false, nullptr, nullptr, nullptr,
            NonePicked, 40 },
        { "not while the volcano sleeps", "eruption_zone_pick_zone",
            [](ScriptedEventsRig& rig) {
                // Has to come first, since it switches the volcano on and the next line switches
                // it off again.
                OnlyFresh("Delta")(rig);
                rig.Region().eruption_enabled = false;
            },
            false, nullptr, nullptr, nullptr, NonePicked, 100 },
        { "a town is spared before turn 220", "eruption_zone_pick_zone", OnlyFresh("Bravo"), true, nullptr, nullptr,
            nullptr,
            [](ScriptedEventsRig& rig) {
                EXPECT_FALSE(rig.Zone("Bravo").local().eruption_zone_picked);
                // The recorded turn proves that a pick was made at 219, so Bravo was passed over
                // in favour of another zone.
                EXPECT_EQ(rig.Region().eruption_start_turn, 219);
            },
            219 },
        { "a town is picked from turn 220", "eruption_zone_pick_zone", OnlyFresh("Bravo"), true, nullptr, nullptr,
            nullptr, PickedAt("Bravo", 220), 220 },
        { "a camp is spared before turn 220", "eruption_zone_pick_zone",
            [](ScriptedEventsRig& rig) {
                OnlyFresh("Echo")(rig);
                rig.Zone("Echo").local().has_rebel_base = true;
            },
            true, nullptr, nullptr, nullptr,
            [](ScriptedEventsRig& rig) { EXPECT_FALSE(rig.Zone("Echo").local().eruption_zone_picked); }, 100 },
        { "the headquarters' zone is spared while the government holds one zone", "eruption_zone_pick_zone",
            [](ScriptedEventsRig& rig) {
                OnlyFresh("Alpha")(rig);
                rig.Zone("Alpha").local().has_militairy_hq = true;
                // The rule guards the government's last zone: with the same headquarters flag, 1
                // spares Alpha and the 2 of the next row lets it be picked.
                rig.Region().num_zone_gov_control = 1;
            },
            true, nullptr, nullptr, nullptr,
            [](ScriptedEventsRig& rig) { EXPECT_FALSE(rig.Zone("Alpha").local().eruption_zone_picked); }, 100 },
        { "and picked once it holds two", "eruption_zone_pick_zone",
            [](ScriptedEventsRig& rig) {
                OnlyFresh("Alpha")(rig);
                rig.Zone("Alpha").local().has_militairy_hq = true;
                rig.Region().num_zone_gov_control = 2;
            },
            true, nullptr, nullptr, nullptr, PickedAt("Alpha", 100), 100 },
        { "no zone while every one is picked or erupting", "eruption_zone_pick_zone",
            [](ScriptedEventsRig& rig) {
                OnlyFresh("Alpha")(rig);
                // Zones are picked and erupting by turns, so both states have to rule a zone out.
                // Their counts are all 0, which would otherwise make them strong candidates. The
                // event still fires, but with nothing to choose it leaves eruption_start_turn at
                // 0.
                bool erupting = false;
                for (game::ZoneController* zone : rig.fixture.world->zones) {
                    zone->local().eruption_zone_active = erupting;
                    zone->local().eruption_zone_picked = !erupting;
                    zone->local().eruption_zone_count = 0;
                    erupting = !erupting;
                }
            },
            true, nullptr, nullptr, nullptr,
            [](ScriptedEventsRig& rig) { EXPECT_EQ(rig.Region().eruption_start_turn, 0); }, 100 },
    };
    // Builds a new launch for each row, so none meets what an earlier row did to its launch.
    for (const EventCase& c : cases)
        test::RunEventCase(c, EruptionLaunch());
}

// A draw is part of each weight, so two ways of checking are used. Where a penalty outweighs the
// draw, one pass decides; where a factor only tilts the odds, 60 draws are counted.
TEST(LaunchKindEventsTest, TheVolcanoWeighsTheZonesByTheirPastAndPlace)
{
    // Two fresh zones: the one on the edge, or beside an eruption, weighs less whatever the draw; the valley
    // and the mountain weigh more only while few zones have erupted.
    {
        SCOPED_TRACE("the zone away from the edge");
        ScriptedEventsRig rig(EruptionLaunch());
        OnlyFresh("Alpha")(rig);
        // Makes Delta as fresh as Alpha, so that the edge flag, set by hand for both, decides
        // between them.
        rig.Zone("Delta").local().eruption_zone_count = 0;
        rig.Zone("Alpha").is_on_edge_of_map = true;
        rig.Zone("Delta").is_on_edge_of_map = false;
        test::KeepOnly(rig.events, "eruption_zone_pick_zone");
        rig.Pass(100);
        EXPECT_TRUE(rig.Zone("Delta").local().eruption_zone_picked);
        EXPECT_FALSE(rig.Zone("Alpha").local().eruption_zone_picked);
    }
    {
        SCOPED_TRACE("the zone not beside an eruption");
        ScriptedEventsRig rig(EruptionLaunch());
        // Alpha and another fresh zone, and a third erupting beside Alpha but not beside the other.
        const auto borders = [](const game::ZoneController& a, const game::ZoneController* b) {
            // Reads only a's own list of links, so the question is whether a names b, not the
            // reverse.
            return std::any_of(a.neighbours.begin(), a.neighbours.end(),
                [&](const game::Neighbour& link) { return link.Zone() == b; });
        };
        game::ZoneController& alpha = rig.Zone("Alpha");
        game::ZoneController* other = nullptr;
        game::ZoneController* erupting = nullptr;
        // Looks for x beside Alpha and y away from x, neither of them Alpha. The first fit is
        // kept: once other is set, the condition fails for the remaining pairs and the loops run
        // on without effect. y may itself border Alpha; only its distance from x matters.
        for (game::ZoneController* x : rig.fixture.world->zones)
            for (game::ZoneController* y : rig.fixture.world->zones)
                if (other == nullptr && x != &alpha && y != &alpha && x != y && borders(alpha, x) && !borders(*y, x)) {
                    erupting = x;
                    other = y;
                }
        ASSERT_NE(other, nullptr) << "the fixture map has a zone beside Alpha and away from another";
        OnlyFresh("Alpha")(rig);
        other->local().eruption_zone_count = 0;
        // Evens out the rest: the same edge flag, the same tags and no past eruption for either.
        // With another difference left, the pick would prove nothing about the eruption next door.
        other->is_on_edge_of_map = alpha.is_on_edge_of_map;
        alpha.tags = other->tags = { "rural" };
        // Set after OnlyFresh, which clears this flag in each zone. Being active also takes the
        // third zone out of the choice.
        erupting->local().eruption_zone_active = true;
        test::KeepOnly(rig.events, "eruption_zone_pick_zone");
        rig.Pass(100);
        EXPECT_TRUE(other->local().eruption_zone_picked) << other->ident();
        EXPECT_FALSE(alpha.local().eruption_zone_picked);
    }
    // The valley's 1.2 lifts a zone over an equal one more often than not, but only while at most two zones
    // have erupted in all; with more it wins about half the draws.
    int32_t valleyWins[2] = { 0, 0 };
    // Total 0 lies within the limit of two erupted zones and 3 beyond it, so the two runs differ
    // only in whether the valley's factor applies.
    for (const int32_t total : { 0, 3 }) {
        ScriptedEventsRig rig(EruptionLaunch());
        test::KeepOnly(rig.events, "eruption_zone_pick_zone");
        rig.Zone("Alpha").tags = { "rural" };
        rig.Zone("Delta").tags = { "rural", "valley" };
        for (int32_t draw = 0; draw < 60; ++draw) {
            // The last draw left a zone picked, so the zones are made fresh again each time. The
            // total is rewritten as well, so each draw of a run starts from the same number.
            OnlyFresh("Alpha")(rig);
            rig.Zone("Delta").local().eruption_zone_count = 0;
            rig.Region().eruption_num_zones_total = total;
            rig.Pass(100 + 80 * draw); // the volcano picks at most every 80 turns
            // A draw that brought no firing would be counted as a loss for the valley, so the test
            // stops there instead.
            ASSERT_EQ(rig.events.EventCount("eruption_zone_pick_zone"), draw + 1);
            if (rig.Zone("Delta").local().eruption_zone_picked) ++valleyWins[total == 0 ? 0 : 1];
        }
    }
    // Of 60 draws, 6 in 7 is about 51 and half is 30. The bounds leave room for chance: 42 lies 9
    // below the first mean, and 18 to 42 reaches 12 to either side of the second, each a little
    // over three standard deviations.
    EXPECT_GE(valleyWins[0], 42) << "about 6 in 7 draws";
    EXPECT_LE(valleyWins[1], 42) << "about half the draws";
    EXPECT_GE(valleyWins[1], 18);
}

TEST(LaunchKindEventsTest, TheVolcanoWarnsEruptsAndCalmsInItsZones)
{
    // The setups capture this by reference, which holds because the rows are run before the test
    // returns.
    const auto active = [](ScriptedEventsRig& rig) { rig.Region().eruption_enabled = true; };
    // Each event is tried with its conditions met and again with one missing, so a silent row
    // points at the condition it lacks.
    const std::vector<EventCase> cases {
        { "soldiers recommended once a zone was picked", "emergency_military_access",
            [&](ScriptedEventsRig& rig) {
                active(rig);
                // Stands for an earlier pick; the next row leaves it out and expects silence.
                rig.Region().eruption_start_turn = 1;
            },
            true, "Volcanic Instability - Military Initiatives recommended", "scenario_beforethestorm", nullptr },
        { "not before the first pick", "emergency_military_access", active, false },
        { "not once coalition soldiers are funded", "emergency_military_access",
            [&](ScriptedEventsRig& rig) {
                active(rig);
                // Keeps the pick in place, so that the funded soldiers are what silences the
                // event.
                rig.Region().eruption_start_turn = 1;
                Apply(test::JoinCard(rig, kCard), "deploy_us_soldiers_1");
            },
            false },
        { "the warning 16 turns after the pick", "eruption_zone_warning",
            [&](ScriptedEventsRig& rig) {
                active(rig);
                // A pick at 20 and a pass at 36 are 16 turns apart, and the warning comes. The
                // next row passes at 35, only 15 turns on, and stays silent.
                rig.Region().eruption_start_turn = 20;
                rig.Zone("Echo").local().eruption_zone_picked = true;
            },
            true, "Eruption warning in", "explosion", "Echo", {}, 36 },
        { "not 15 turns after", "eruption_zone_warning",
            [&](ScriptedEventsRig& rig) {
                active(rig);
                rig.Region().eruption_start_turn = 20;
                rig.Zone("Echo").local().eruption_zone_picked = true;
            },
            false, nullptr, nullptr, nullptr, {}, 35 },
        { "no warning without a picked zone", "eruption_zone_warning",
            [&](ScriptedEventsRig& rig) {
                active(rig);
                rig.Region().eruption_start_turn = 20;
            },
            false, nullptr, nullptr, nullptr, {}, 36 },
        { "the eruption announced in its zone", "eruption_zone_cleared",
            [&](ScriptedEventsRig& rig) {
                active(rig);
                // Both halves are needed: the zone has to be erupting and the trigger has to name
                // it. The next two rows leave out one half each.
                rig.Zone("Foxtrot").local().eruption_zone_active = true;
                rig.events.Trigger("zone_eruption", &rig.Zone("Foxtrot"));
            },
            true, "Volcanic eruption in", "event_eruption", "Foxtrot" },
        { "a zone that does not erupt is not announced", "eruption_zone_cleared",
            [&](ScriptedEventsRig& rig) {
                active(rig);
                rig.events.Trigger("zone_eruption", &rig.Zone("Foxtrot"));
            },
            false },
        { "the eruption waits for its trigger", "eruption_zone_cleared",
            [&](ScriptedEventsRig& rig) {
                active(rig);
                rig.Zone("Foxtrot").local().eruption_zone_active = true;
            },
            false },
        { "the calm announced where the hazard cleared", "eruption_zone_started",
            [&](ScriptedEventsRig& rig) {
                active(rig);
                // The calm takes its zone from the trigger; unlike the eruption, it needs no flag
                // set on the zone.
                rig.events.Trigger("zone_cleared", &rig.Zone("Charlie"));
            },
            true, "Eruption stops in", "news_onsite", "Charlie" },
        { "the calm waits for its trigger", "eruption_zone_started", active, false },
        { "soldiers for evacuations after four eruptions", "eruption_use_soldiers",
            [&](ScriptedEventsRig& rig) {
                active(rig);
                test::JoinCard(rig, kCard);
                // Four erupted zones are enough and three are not, the same limit as for the farms
                // below.
                rig.Region().eruption_num_zones_total = 4;
            },
            true, "Use Soldiers to evacuate zones", "intsoldiers", nullptr,
            [](ScriptedEventsRig& rig) {
                const game::EventDialog* dialog = test::DialogWith(rig, "Use Soldiers");
                ASSERT_NE(dialog, nullptr);
                EXPECT_NE(dialog->text.find("Fund the Rapid Evacuation initiative"), std::string::npos) << dialog->text;
            },
            30, 3000 },
        { "not after three", "eruption_use_soldiers",
            [&](ScriptedEventsRig& rig) {
                active(rig);
                rig.Region().eruption_num_zones_total = 3;
            },
            false, nullptr, nullptr, nullptr, {}, 30, 3000 },
        { "not once the evacuation initiative is funded", "eruption_use_soldiers",
            [&](ScriptedEventsRig& rig) {
                active(rig);
                Apply(test::JoinCard(rig, kCard), "eruption_fast_move");
                // Well past the limit of four, so the silence comes from the funded initiative.
                rig.Region().eruption_num_zones_total = 9;
            },
            false, nullptr, nullptr, nullptr, {}, 30, 3000 },
        { "the ash feeds the farms after four eruptions", "eruption_farms",
            [&](ScriptedEventsRig& rig) {
                active(rig);
                rig.Region().eruption_num_zones_total = 4;
                // A known start, so that the lift to 0.6 can be checked exactly.
                rig.Region().rural_civilian_terrain_mod = 0.5f;
            },
            true, "Farmers Celebrate Increased Crop Yields", "rural", nullptr,
            [](ScriptedEventsRig& rig) { EXPECT_FLOAT_EQ(rig.Region().rural_civilian_terrain_mod, 0.6f); }, 30, 20000 },
        { "not after three", "eruption_farms",
            [&](ScriptedEventsRig& rig) {
                active(rig);
                rig.Region().eruption_num_zones_total = 3;
            },
            false, nullptr, nullptr, nullptr, {}, 30, 3000 },
    };
    for (const EventCase& c : cases)
        test::RunEventCase(c, EruptionLaunch());
}

// ---- Two-player matches ----

TEST(LaunchKindEventsTest, TheMatchRumourComesWithTheInvasionOrThePartnersWarning)
{
    struct Case {
        const char* name;
        bool versus;
        // The General changes "authorised" to "recommended" in the texts, yet the military
        // initiatives open all the same.
        const game::Partner* governor;
        // 17 counts as near and 18 as far, so the limit lies between them.
        int32_t shock;
        // Written into the partner's report; it brings the rumour in a co-operative match only.
        bool partnerWarned;
        const char* title; ///< None: no rumour.
        const char* body;
        const char* news;
    };
    const char* const kAuthorised = "Insurgency rumoured - Military Initiatives authorised";
    const char* const kAuthorisedBody = "Insurgents are preparing to attack the region. Military Initiatives are now "
                                        "available, deploy soldiers to defend the region.";
    const Case cases[] = {
        { "the invasion near", false, nullptr, 17, false, kAuthorised, kAuthorisedBody,
            "Military Initiatives unlocked" },
        { "the invasion near, a competitive match", true, nullptr, 17, false, kAuthorised, kAuthorisedBody,
            "Military Initiatives unlocked" },
        { "the general only recommends", false, &game::Partner::General(), 0, false,
            "Insurgency rumoured - Military Initiatives recommended",
            "Insurgents are preparing to attack the region. Deploy soldiers to defend the region.",
            "Military Initiatives recommended" },
        { "the invasion far, the partner not warned", false, nullptr, 18, false, nullptr, nullptr, nullptr },
        { "the invasion far, the co-operative partner warned", false, nullptr, 40, true, kAuthorised, kAuthorisedBody,
            "Military Initiatives unlocked" },
        { "a competitive opponent's warning is no warning", true, nullptr, 40, true, nullptr, nullptr, nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two games in one process, each holding the other's region as its partner's.
        ScriptedEventsRig partner(MatchLaunch(c.versus));
        ScriptedEventsRig rig(MatchLaunch(c.versus, c.governor));
        game::OpponentWorldInfo partnerReport;
        // Report fills the structure from the partner's world, so the row's own warning is written
        // after it and is the value that stands.
        game::test::Report(partnerReport, *partner.fixture.world);
        partnerReport.coop_insurgent_shock_override = c.partnerWarned;
        // The region is given a plain pointer, so the report has to stay alive while the pass
        // runs.
        rig.Region().opponentWorld = &partnerReport;
        ui::TechCard& card = test::JoinCard(rig, kCard);
        // Locked beforehand so that the effect shows: the rumour has to unlock it, and without a
        // rumour it has to stay locked.
        card.PadlockTech("deploy_us_soldiers_1", true);
        NewsLog news(rig);
        test::KeepOnly(rig.events, "taliban_coming_soon_coop");
        rig.Region().invasion_shock = c.shock;
        rig.Pass(30);
        // A row without a title expects silence, the padlock included. It leaves the loop body
        // here because its texts are null and could not be compared below.
        if (c.title == nullptr) {
            EXPECT_EQ(rig.events.EventCount("taliban_coming_soon_coop"), 0);
            EXPECT_TRUE(card.Find("deploy_us_soldiers_1")->padlock);
            continue;
        }
        ASSERT_EQ(rig.events.EventCount("taliban_coming_soon_coop"), 1);
        const game::EventDialog* dialog = rig.Dialog(c.title);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->text, c.body);
        EXPECT_EQ(dialog->image, "rebelsymbol");
        EXPECT_EQ(dialog->zone, nullptr);
        ASSERT_EQ(news.lines.size(), 1u);
        EXPECT_EQ(news.lines[0], std::make_pair(std::string(c.news), 2));
        EXPECT_FALSE(card.Find("deploy_us_soldiers_1")->padlock) << "the military initiatives open";
    }
}

// Sets the insurgents of the whole map: 3 in each named zone and 0 elsewhere, with the region's
// total kept equal to the sum, so Echo and Delta give 6. insurgency_started is cleared, so that a
// true found after the pass is the event's doing.
void RebelsIn(ScriptedEventsRig& rig, const std::vector<const char*>& zones)
{
    int32_t total = 0;
    for (game::ZoneController* zone : rig.fixture.world->zones) {
        const bool here = std::find_if(zones.begin(), zones.end(), [&](const char* z) { return zone == &rig.Zone(z); })
            != zones.end();
        zone->local().rebel_rebel = here ? 3 : 0;
        total += zone->local().rebel_rebel;
    }
    rig.Region().rebel_rebel = total;
    rig.Region().insurgency_started = false;
}

TEST(LaunchKindEventsTest, TheCompetitiveMatchReportsItsFirstInsurgentsAndTheAssaultComesAndGoes)
{
    const auto started = [](bool expected) {
        // The inner closure copies expected, since it runs after the outer call has returned.
        return [=](ScriptedEventsRig& rig) { EXPECT_EQ(rig.Region().insurgency_started, expected); };
    };
    const std::vector<EventCase> versus {
        { "the first zone in map order with insurgents", "taliban_forces_spotted_versus",
            [](ScriptedEventsRig& rig) {
                // Echo is named first but Delta is expected: the report follows the world's order
                // of zones, not the order of this list.
                RebelsIn(rig, { "Echo", "Delta" });
            },
            true, "Insurgents reported in", "rebelsymbol", "Delta", started(true) },
        { "no insurgents, no report", "taliban_forces_spotted_versus",
            [](ScriptedEventsRig& rig) { RebelsIn(rig, {}); }, false, nullptr, nullptr, nullptr, started(false) },
    };
    for (const EventCase& c : versus)
        test::RunEventCase(c, MatchLaunch(true));
    // Delta has insurgents here as in the row that fires, so the kind of match is what keeps the
    // event silent.
    test::RunEventCase({ "a co-operative match has no such report", "taliban_forces_spotted_versus",
                           [](ScriptedEventsRig& rig) { RebelsIn(rig, { "Delta" }); }, false, nullptr, nullptr, nullptr,
                           started(false) },
        MatchLaunch(false));

    {
        SCOPED_TRACE("fires once");
        ScriptedEventsRig rig(MatchLaunch(true));
        test::KeepOnly(rig.events, "taliban_forces_spotted_versus");
        RebelsIn(rig, { "Charlie" });
        // Nothing in the loop takes the insurgents away or sets the zones anew, so over 30 passes
        // the event itself has to refuse a second firing.
        for (int32_t turn = 30; turn < 60; ++turn)
            rig.Pass(turn);
        EXPECT_EQ(rig.events.EventCount("taliban_forces_spotted_versus"), 1);
    }

    // The assault names the partner's region: the partner here plays Khost.
    ScriptedEventsRig partner(MatchLaunch(false));
    // Has to be changed before Report is called, because the report is filled from the partner's
    // world.
    partner.fixture.world->launchdata->meta = &game::Launcher::Khost();
    game::OpponentWorldInfo partnerReport;
    game::test::Report(partnerReport, *partner.fixture.world);
    // Captures the report by reference and hands its address to each rig, so the report is
    // declared outside the rows and lasts until the loop over them is done.
    const auto partnered = [&partnerReport](ScriptedEventsRig& rig) { rig.Region().opponentWorld = &partnerReport; };
    const std::string khost = Locale::Text(game::Launcher::Khost().region_name);
    const std::vector<EventCase> assault {
        { "the assault coming", "insurgent_surge_start",
            [&](ScriptedEventsRig& rig) {
                partnered(rig);
                // The start follows this flag of the region, while the end, further down, follows
                // a trigger with the same name as its event. Each has a row with only the partner
                // set, which stays silent.
                rig.Region().coop_insurgent_surge = true;
            },
            true, "Insurgent Assault incoming!", "rebelsymbol", nullptr,
            [&](ScriptedEventsRig& rig) {
                EXPECT_EQ(rig.Dialog("Insurgent Assault incoming!")->text,
                    "A large Insurgent force has left " + khost
                        + " and is targeting your Region. Deploy more soldiers to repel the Insurgents! Greater "
                          "numbers of Soldiers will end the Insurgent Assault more quickly.");
            } },
        { "no assault", "insurgent_surge_start", partnered, false },
        { "the assault over", "insurgent_surge_end",
            [&](ScriptedEventsRig& rig) {
                partnered(rig);
                rig.events.Trigger("insurgent_surge_end");
            },
            true, "Insurgent Assault stopped!", "rebelsymbol", nullptr,
            [&](ScriptedEventsRig& rig) {
                EXPECT_EQ(rig.Dialog("Insurgent Assault stopped!")->text,
                    "The Insurgent force is retreating back to " + khost + ".");
            } },
        { "the end waits for the assault to end", "insurgent_surge_end", partnered, false },
    };
    for (const EventCase& c : assault)
        test::RunEventCase(c, MatchLaunch(false));
}

} // namespace
} // namespace korvun
