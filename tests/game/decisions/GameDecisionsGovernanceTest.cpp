/*
 * Plays the cards of government through the decision system: charities, the rival abroad, planning
 * and holding elections, and the spending of a surplus. Offer rules are tried as tables of small
 * changes to a fresh rig, while effects are tested by opening a card, reading its options and then
 * choosing one. Region values are therefore recorded before the choice and compared with what
 * follows. Some prices, losses and count-downs build on earlier answers, so several tests keep one
 * rig through a run of cards, and the last test drives the election chain turn by turn.
 */
#include "game/decisions/GameDecisions.h"

#include "game/app/settings/CloudSettings.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/app/tables/Partner.h"

#include "tests/game/decisions/BuilderCases.h"
#include "tests/game/decisions/DecisionsRig.h"
#include "tests/game/decisions/ThemeCards.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korvun::game {
namespace {

using test::DecisionsRig;
using test::TestSymbols;

/// A change to the rig and whether the region (or, with a zone, that zone) then takes the card.
struct EngagementCase {
    const char* name;
    std::function<void(DecisionsRig&)> arrange;
    bool offered;
};

// Runs a table of offer cases. Each case gets its own rig, so nothing arranged for one reaches the
// next. One try is enough where the outcome is certain; where the offer is drawn by chance, more
// tries make a wrong refusal unlikely and put a stricter test on cases that expect none.
void ExpectRegionCases(const char* ident, const std::vector<EngagementCase>& cases, int32_t tries = 1)
{
    for (const EngagementCase& c : cases) {
        SCOPED_TRACE(c.name);
        DecisionsRig rig;
        c.arrange(rig);
        EXPECT_EQ(test::OfferedWithin(rig, ident, tries), c.offered);
    }
}

/// The charities' international assistance applied at game turn 10.
void AssistanceAppliedAtTurn10(DecisionsRig& rig, int32_t now)
{
    // Replaces the hook that the decisions ask for the turn an initiative was applied. Other
    // idents get an empty optional, so only this initiative counts as applied.
    rig.decisions->initiativeAppliedTurn = [](std::string_view ident) -> std::optional<int32_t> {
        if (ident == "international_assistance") return 10;
        return std::nullopt;
    };
    rig.Region().ngo_approached = true;
    Simulator::SetGameturn(now);
}

/// Every zone quiet and every person living where the vote is safe.
void SafeElection(WorldSimulation& region)
{
    region.num_zones = 6;
    region.num_zone_rebel_control = 0;
    region.num_zone_rebels_contesting = 0;
    // The secured part becomes the whole population, which the tests below rely on for elections
    // that are held undisturbed.
    region.election_secure_zone_population = static_cast<float>(region.total_population());
}

void UnsafeElection(WorldSimulation& region)
{
    // The insurgent counts are left as they are. Having no secured population is enough to make
    // disruption certain.
    region.num_zones = 6;
    region.election_secure_zone_population = 0.0f;
}

TEST(GameDecisionsGovernanceTest, CharitiesComeThirtyTurnsAfterAssistanceAndSurelyAfterSixty)
{
    // Assistance at turn 10 makes turn 39 the 29th turn after, one short of thirty, and turn 70
    // the 60th, where the chance has reached 1. The last two cases start from that certain state
    // and take away one condition each.
    ExpectRegionCases("ngo_approach_start",
        {
            { "turn 39, too soon", [](DecisionsRig& rig) { AssistanceAppliedAtTurn10(rig, 39); }, false },
            { "turn 70, certain", [](DecisionsRig& rig) { AssistanceAppliedAtTurn10(rig, 70); }, true },
            { "charities not approached",
                [](DecisionsRig& rig) {
                    AssistanceAppliedAtTurn10(rig, 70);
                    rig.Region().ngo_approached = false;
                },
                false },
            { "no such initiative in the game",
                [](DecisionsRig& rig) {
                    AssistanceAppliedAtTurn10(rig, 70);
                    rig.decisions->initiativeAppliedTurn = [](std::string_view) { return std::nullopt; };
                },
                false },
        });
    // At turn 70 (60 turns after) the chance is 1: every ask passes.
    DecisionsRig rig;
    AssistanceAppliedAtTurn10(rig, 70);
    for (int32_t i = 0; i < 20; ++i)
        EXPECT_TRUE(test::OfferedWithin(rig, "ngo_approach_start", 1));
}

TEST(GameDecisionsGovernanceTest, CharitiesGetFullLimitedOrNoAccess)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    struct Case {
        const char* option;
        const char* result;
        // What the option leaves behind: the value of civilian_mutation, the rise in
        // base_pot_turn_increase, whether both charity stops are set, and whether the shown price
        // is paid.
        float mutation;
        float income;
        bool stopped;
        bool paid;
    };
    const Case cases[] = {
        { "full_access", "Full access given", 0.8f, 0.0f, false, false },
        { "limited_access", "Limited access given", 0.4f, 0.0f, true, true },
        { "funding_only", "Funding provided", 0.0f, 0.06f, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        DecisionsRig rig;
        WorldSimulation& region = rig.Region();
        region.dollar_currency = 50.0f;
        const float income = region.base_pot_turn_increase;
        test::ThemeCard& card = test::Open(rig, "ngo_approach_start");
        EXPECT_EQ(card.title, "Charities prepared to help");
        EXPECT_EQ(card.image, "corruption");
        EXPECT_EQ(
            test::OptionTitles(card), (std::vector<std::string> { "Full access", "Limited Access", "Funding only" }));
        // The price is read from limited access whichever option the case chooses, as that is the
        // one that pays. The assertion guards the dereferences after it.
        const std::optional<int32_t> cost = test::CostShown(test::OptionOf(card, "limited_access"));
        ASSERT_TRUE(cost.has_value());
        EXPECT_GE(*cost, 2);
        EXPECT_LE(*cost, 4);
        EXPECT_EQ(test::ChooseOption(rig, c.option), c.result);
        EXPECT_FLOAT_EQ(region.civilian_mutation, c.mutation);
        EXPECT_FLOAT_EQ(region.base_pot_turn_increase, income + c.income);
        EXPECT_EQ(region.charity_corruption_stop, c.stopped);
        EXPECT_EQ(region.charity_inflation_stop, c.stopped);
        EXPECT_FLOAT_EQ(region.dollar_currency, 50.0f - (c.paid ? static_cast<float>(*cost) : 0.0f));
    }
}

TEST(GameDecisionsGovernanceTest, TheForeignRivalCardComesToTheHeadquartersWhileItArmsTheInsurgents)
{
    const auto armed = [](DecisionsRig& rig) {
        rig.Region().rebel_max_strength_foreign = 100.0f; // 0.00015 x 100² is past certain
        rig.Region().rebel_rebel = 3;
    };
    ExpectRegionCases("diplomacy_foreign_rival",
        {
            { "armed insurgents", armed, true },
            { "no insurgents",
                [&](DecisionsRig& rig) {
                    // Starts from the armed state and clears the insurgents in their three counts,
                    // so support from abroad alone is shown not to be enough.
                    armed(rig);
                    rig.Region().rebel_rebel = 0;
                    rig.Region().rebel_rebel_traveling = 0;
                    rig.Region().rebel_rebel_hiding = 0;
                },
                false },
            { "rival gives nothing",
                [&](DecisionsRig& rig) {
                    armed(rig);
                    rig.Region().rebel_max_strength_foreign = 1.0f;
                },
                false },
        });
    // The zone rule is asked apart from the chance of an offer: Echo, the headquarters, qualifies
    // and Bravo does not.
    DecisionsRig rig;
    EXPECT_TRUE(test::ZoneQualifies(rig, "diplomacy_foreign_rival", "Echo"));
    EXPECT_FALSE(test::ZoneQualifies(rig, "diplomacy_foreign_rival", "Bravo"));
}

TEST(GameDecisionsGovernanceTest, EachCounterStrikeCostsTwoMoreAndStrainsRelations)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    DecisionsRig rig;
    WorldSimulation& region = rig.Region();
    region.dollar_currency = 100.0f;
    region.diplomacy_points = 5.0f;
    // The rig is kept through the loop because the price rises with earlier strikes. Funds go from
    // 100 to 92, 82 and 70, and the diplomacy points shrink by a fifth each time, from 5 to 4, 3.2
    // and 2.56.
    for (const int32_t expected : { 8, 10, 12 }) {
        test::ThemeCard& card = test::Open(rig, "diplomacy_foreign_rival", "Echo");
        EXPECT_EQ(card.title, "Foreign rival supporting Insurgents");
        test::ThemeOption& strike = test::OptionOf(card, "counter_strike");
        EXPECT_EQ(strike.title, "Counter-strike");
        EXPECT_EQ(test::CostShown(strike), expected);
        const float funds = region.dollar_currency;
        const float points = region.diplomacy_points;
        EXPECT_EQ(test::ChooseOption(rig, "counter_strike"), "Counter-strike");
        ASSERT_EQ(rig.card->results.size(), 2u) << "the rival cuts its support or the efforts fail";
        EXPECT_FLOAT_EQ(region.dollar_currency, funds - static_cast<float>(expected));
        EXPECT_FLOAT_EQ(region.diplomacy_points, 0.8f * points);
    }
}

TEST(GameDecisionsGovernanceTest, PressureNeedsTheOfficeAndAccusationsBackfireWithoutStanding)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    {
        DecisionsRig rig;
        rig.Region().diplomacy_team = false;
        test::ThemeOption& pressure
            = test::OptionOf(test::Open(rig, "diplomacy_foreign_rival", "Echo"), "subtle_pressure");
        ASSERT_TRUE(pressure.isLocked());
        EXPECT_EQ(pressure.lockedTitle, "Foreign Relations office needed");
        EXPECT_EQ(
            pressure.lockedMessage, "The Mission needs the Foreign relations office initiative to choose this option.");
    }
    struct Case {
        float points;
        bool backfireLine;
        const char* result;
        float foreignChange;
        float localChange;
    };
    // Standing decides the outcome at both ends. At 10 points the foreign strength drops from 10
    // to 5; at 0 points the backfire is certain and announced on the option, and foreign and local
    // strength both rise by 2.
    const Case cases[] = {
        // With ten points the accusation holds and the rival cuts max(2, half of 10).
        { 10.0f, false, "Insurgents lose support", -5.0f, 0.0f },
        { 0.0f, true, "Accusation backfires", 2.0f, 2.0f },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        DecisionsRig rig;
        WorldSimulation& region = rig.Region();
        region.diplomacy_points = c.points;
        region.rebel_max_strength_foreign = 10.0f;
        const float local = region.rebel_max_strength_local;
        test::ThemeOption& accuse
            = test::OptionOf(test::Open(rig, "diplomacy_foreign_rival", "Echo"), "public_accusation");
        EXPECT_EQ(accuse.title, "Publicly Accuse");
        EXPECT_EQ(test::ShowsLine(accuse, "<i>100% chance:</i> Accusation backfire."), c.backfireLine);
        EXPECT_EQ(test::ChooseOption(rig, "public_accusation"), c.result);
        EXPECT_EQ(rig.card->results.size(), 1u);
        EXPECT_FLOAT_EQ(region.rebel_max_strength_foreign, 10.0f + c.foreignChange);
        EXPECT_FLOAT_EQ(region.rebel_max_strength_local, local + c.localChange);
        EXPECT_FLOAT_EQ(region.diplomacy_points, c.points) << "halved from 0, or untouched";
    }
}

TEST(GameDecisionsGovernanceTest, ElectionsArePlannedOnceTheTransitionIsApplied)
{
    const auto transition = [](DecisionsRig& rig) {
        rig.decisions->initiativeApplied = [](std::string_view ident) { return ident == "democratic_transition"; };
    };
    // The offer is drawn, so 200 tries are allowed. That also gives weight to the refusal without
    // the transition, as one failed draw would prove little.
    ExpectRegionCases("democracy_begin",
        {
            { "transition applied", transition, true },
            { "no transition", [](DecisionsRig&) {}, false },
        },
        200);
    DecisionsRig rig;
    transition(rig);
    rig.Region().dollar_currency = 100.0f;
    test::Open(rig, "democracy_begin");
    EXPECT_EQ(test::ChooseOption(rig, "imp_dem_system"), "Plan democratic elections");
    EXPECT_FALSE(test::OfferedWithin(rig, "democracy_begin", 200)) << "a plan is made once a game";
}

TEST(GameDecisionsGovernanceTest, PlanningSetsTheCountDownAndPostponingCostsMoreEachTime)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    struct Case {
        const char* option;
        const char* result;
        int32_t countDown;
        float reputation;
        int32_t cheapest;
        int32_t dearest;
    };
    const Case cases[] = {
        { "imp_dem_system", "Plan democratic elections", 120, 2.0f, 6, 11 },
        { "imp_dem_system_rush", "Prioritise democratic elections", 40, 3.0f, 14, 19 },
        { "delay", "Postpone elections", -1, -2.0f, 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        DecisionsRig rig;
        WorldSimulation& region = rig.Region();
        region.dollar_currency = 100.0f;
        // Postponing is locked at reputation 0 when a plan can be paid, as the end of this test
        // shows, so the cases begin with 20.
        test::SetReputation(region, 20.0f);
        const float reputation = region.auth_change_other;
        test::ThemeCard& card = test::Open(rig, "democracy_begin");
        EXPECT_EQ(card.title, "How should we prepare for democratic elections?");
        EXPECT_EQ(
            test::OptionIdents(card), (std::vector<std::string> { "imp_dem_system", "imp_dem_system_rush", "delay" }));
        // Postponing shows no price, so a missing one counts as 0 here and must meet the bounds 0
        // and 0.
        const int32_t cost = test::CostShown(test::OptionOf(card, c.option)).value_or(0);
        EXPECT_GE(cost, c.cheapest);
        EXPECT_LE(cost, c.dearest);
        EXPECT_EQ(test::ChooseOption(rig, c.option), c.result);
        EXPECT_EQ(region.election_count_down, c.countDown);
        EXPECT_FLOAT_EQ(region.auth_change_other, reputation + c.reputation);
        EXPECT_FLOAT_EQ(region.dollar_currency, 100.0f - static_cast<float>(cost));
    }

    DecisionsRig rig;
    WorldSimulation& region = rig.Region();
    region.dollar_currency = 100.0f;
    test::SetReputation(region, 20.0f);
    // The first postponement, which costs 2 reputation, is answered in full, because the loss of 3
    // on the second card depends on it.
    test::Open(rig, "democracy_begin");
    test::ChooseOption(rig, "delay");
    test::ThemeOption& again = test::OptionOf(test::Open(rig, "democracy_begin"), "delay");
    EXPECT_TRUE(test::ShowsLine(again, "Lose 3 Reputation."));
    // Poor and disliked: postponing is always allowed while no plan is affordable.
    test::SetReputation(region, 0.0f);
    region.dollar_currency = 11.0f;
    EXPECT_FALSE(test::OptionOf(test::Open(rig, "democracy_begin"), "delay").isLocked());
    // The ordinary plan costs at most 11, so 12 covers it whatever price is drawn, and at
    // reputation 0 postponing is then locked.
    region.dollar_currency = 12.0f;
    EXPECT_TRUE(test::OptionOf(test::Open(rig, "democracy_begin"), "delay").isLocked());
}

TEST(GameDecisionsGovernanceTest, TheElectionCardComesWhenTheCountDownIsDueAndTakesIt)
{
    // The card is due at exactly 1. A count of 2 still waits, and -1 means that no election is
    // coming.
    ExpectRegionCases("elections_held",
        {
            { "due", [](DecisionsRig& rig) { rig.Region().election_count_down = 1; }, true },
            { "counting down", [](DecisionsRig& rig) { rig.Region().election_count_down = 2; }, false },
            { "none pending", [](DecisionsRig& rig) { rig.Region().election_count_down = -1; }, false },
        });
    const korvun::engine::SymbolSet symbols = TestSymbols();
    DecisionsRig rig;
    rig.Region().election_count_down = 1;
    test::ThemeCard& card = test::Open(rig, "elections_held");
    // Opening the card takes the count to -1, so a card left open is not followed by another for
    // the same election. The choice then writes the next count.
    EXPECT_EQ(rig.Region().election_count_down, -1) << "one card per election";
    EXPECT_EQ(card.title, "Democratic elections due to begin");
    EXPECT_EQ(test::OptionIdents(card),
        (std::vector<std::string> { "hold_elections", "secure area only", "delay_election" }));
    EXPECT_EQ(test::OptionTitles(card),
        (std::vector<std::string> { "Full elections", "Limited elections", "Delay elections" }));
}

TEST(GameDecisionsGovernanceTest, ElectionOutcomesMoveReputationTheCycleAndTheDisruptionCount)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    struct Case {
        const char* name;
        bool secure;
        const char* option;
        const char* result;
        float reputation;
        int32_t countDown;
        int32_t disrupted;
        int32_t counted;
    };
    // Full elections with everyone secured gain 5 and add no disruption. Limited ones are counted
    // as held yet also add to the disruptions and cost 1. With nobody secured both kinds cost 9
    // and are not counted. An election, held or disrupted, starts a cycle of 240, a delay one of
    // 69.
    const std::vector<Case> cases = {
        { "full, all secure", true, "hold_elections", "Elections held", 5.0f, 240, 0, 1 },
        { "full, none secure", false, "hold_elections", "Insurgents disrupts election", -9.0f, 240, 1, 0 },
        { "limited, all secure", true, "secure area only", "Limited elections held", -1.0f, 240, 1, 1 },
        { "limited, none secure", false, "secure area only", "Insurgents disrupt election", -9.0f, 240, 1, 0 },
        { "delayed", true, "delay_election", "Delayed for security reasons", -2.0f, 69, 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DecisionsRig rig;
        WorldSimulation& region = rig.Region();
        if (c.secure)
            SafeElection(region);
        else
            UnsafeElection(region);
        test::SetReputation(region, 30.0f);
        region.election_count_down = 1;
        const float reputation = region.auth_change_other;
        // The held counter lies in the shared settings and not in the rig, so it keeps its value
        // between cases. Comparing with the value found beforehand keeps the cases independent.
        const int32_t held = App::sharedSettings().cloud.elections_held;
        test::ThemeCard& card = test::Open(rig, "elections_held");
        EXPECT_EQ(test::ShowsLine(
                      test::OptionOf(card, "hold_elections"), "<i>100% chance:</i> Insurgents will disrupt election."),
            !c.secure);
        EXPECT_FALSE(
            test::ShowsLine(test::OptionOf(card, "delay_election"), "<i>100% chance:</i> International anger."))
            << "a first delay carries no anger";
        EXPECT_EQ(test::ChooseOption(rig, c.option), c.result);
        EXPECT_FLOAT_EQ(region.auth_change_other, reputation + c.reputation);
        EXPECT_EQ(region.election_count_down, c.countDown);
        EXPECT_EQ(region.election_disrupt_count, c.disrupted);
        EXPECT_EQ(App::sharedSettings().cloud.elections_held, held + c.counted);
    }
}

TEST(GameDecisionsGovernanceTest, TheGainShrinksWithEachElectionAndTheLossGrowsWithEachDisruption)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    DecisionsRig rig;
    WorldSimulation& region = rig.Region();
    SafeElection(region);
    test::SetReputation(region, 60.0f);
    // The gain drops by 1 with each election held and stays at 1 from the fifth on. The sixth
    // round shows that it does not reach 0.
    for (const int32_t gain : { 5, 4, 3, 2, 1, 1 }) {
        region.election_count_down = 1;
        test::ThemeOption& hold = test::OptionOf(test::Open(rig, "elections_held"), "hold_elections");
        EXPECT_TRUE(test::ShowsLine(hold, "Gain " + std::to_string(gain) + " Reputation."));
        test::ChooseOption(rig, "hold_elections");
    }
    // SafeElection has already zeroed the insurgent counts and they are not raised here; removing
    // the secured population is enough to turn the outcome.
    UnsafeElection(region);
    // The loss is 9 plus 4 for each disruption already counted: 9, 13, 17. The full elections held
    // before added none.
    for (const float loss : { 9.0f, 13.0f, 17.0f }) {
        region.election_count_down = 1;
        test::Open(rig, "elections_held");
        const float before = region.auth_change_other;
        EXPECT_EQ(test::ChooseOption(rig, "hold_elections"), "Insurgents disrupts election");
        EXPECT_FLOAT_EQ(region.auth_change_other, before - loss);
    }
    // A second delay risks international anger.
    region.election_count_down = 1;
    test::Open(rig, "elections_held");
    test::ChooseOption(rig, "delay_election");
    region.election_count_down = 1;
    const test::ThemeOption& delay = test::OptionOf(test::Open(rig, "elections_held"), "delay_election");
    EXPECT_EQ(delay.flavours.size(), 3u) << "the anger line follows the option's own";
}

TEST(GameDecisionsGovernanceTest, ASurplusCardIsOfferedOnlyToRichGamesWithoutTheBillionaire)
{
    ExpectRegionCases("hoarding_money",
        {
            { "funds 100", [](DecisionsRig& rig) { rig.Region().dollar_currency = 100.0f; }, true },
            { "funds 99", [](DecisionsRig& rig) { rig.Region().dollar_currency = 99.0f; }, false },
        },
        100);
    DecisionsRig rig;
    // The partner must be in place before Setup, which registers the cards. A second decision
    // system is set up for this, as the rig's own was built under the former partner.
    rig.World().partner = &Partner::Billionaire();
    test::BenchDecisions billionaires(rig.World());
    billionaires.Setup(rig.Region(), rig.World(), LoadPhase::SpawningPrimary);
    EXPECT_EQ(billionaires.Find("hoarding_money"), nullptr);
    // Shows that registration did take place, so the absence of the surplus card is due to the
    // partner.
    EXPECT_NE(billionaires.Find("elections_held"), nullptr);
}

TEST(GameDecisionsGovernanceTest, SurplusSpendingAppliesItsDrawnAmountsAndAWaitingCardGoesWhenTheMoneyDoes)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    struct Case {
        const char* option;
        const char* flavourStart;
    };
    const Case cases[] = {
        { "civil_money", "Donate money to local charities.\nIncrease Support Level.\nCosts $" },
        { "military_money", "Increase Military budgets.\nIncrease National Soldier Strength.\nCosts $" },
        { "keep_money", "Keep hold of budget for emergency spending.\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        DecisionsRig rig;
        WorldSimulation& region = rig.Region();
        region.dollar_currency = 150.0f;
        const float support = region.gov_perception_max;
        const float strength = region.nat_soldier_strength_mult;
        test::ThemeCard& card = test::Open(rig, "hoarding_money");
        EXPECT_EQ(card.title, "The Mission runs large budget surplus");
        test::ThemeOption& option = test::OptionOf(card, c.option);
        ASSERT_FALSE(option.flavours.empty());
        EXPECT_EQ(option.flavours.front().rfind(c.flavourStart, 0), 0u) << option.flavours.front();
        const int32_t cost = test::CostShown(option).value_or(0);
        // Compared as std::string, since c.option is a bare pointer and comparing it with a
        // literal would compare addresses.
        if (c.option != std::string("keep_money")) {
            EXPECT_GE(cost, 24) << "between 0.6 and 1 of the threshold 40";
            EXPECT_LE(cost, 40);
        }
        test::ChooseOption(rig, c.option);
        EXPECT_EQ(region.hoarding_decision_fire_count, 1);
        EXPECT_FLOAT_EQ(region.dollar_currency, 150.0f - static_cast<float>(cost));
        if (c.option == std::string("civil_money")) {
            // The amount is drawn between 0.6 and 1 times 3.5, that is from 2.1 to 3.5. The small
            // margin takes up float rounding.
            EXPECT_GE(region.gov_perception_max - support, 0.6f * 3.5f - 1e-4f);
            EXPECT_LE(region.gov_perception_max - support, 3.5f + 1e-4f);
        }
        if (c.option == std::string("military_money")) {
            EXPECT_GE(region.nat_soldier_strength_mult - strength, 0.6f * 3.5f - 1e-4f);
            EXPECT_LE(region.nat_soldier_strength_mult - strength, 3.5f + 1e-4f);
        }
    }

    DecisionsRig rig;
    rig.Region().dollar_currency = 150.0f;
    test::Open(rig, "hoarding_money");
    // An offer needs funds of 100, but an open card is held to the lower threshold of 40; 39 is
    // just under it.
    rig.Region().dollar_currency = 39.0f;
    rig.Turn(5);
    EXPECT_TRUE(rig.decisions->engaged.empty()) << "below the threshold the card goes without a result";
}

} // namespace
} // namespace korvun::game

namespace korvun::game {
namespace {

/// The election chain through the turn loop: planning once the transition is applied, the count-down that the
/// region step runs (stood in here, one a turn while above 1), the due card, and the next cycle.
TEST(GameDecisionsGovernanceTest, TheElectionChainRunsFromThePlanToTheNextCycle)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    DecisionsRig rig;
    rig.decisions->initiativeApplied = [](std::string_view ident) { return ident == "democratic_transition"; };
    WorldSimulation& region = rig.Region();
    region.dollar_currency = 60.0f; // no surplus card in the way
    test::SetReputation(region, 40.0f);
    SafeElection(region);
    const int32_t held = App::sharedSettings().cloud.elections_held;
    std::vector<std::pair<int32_t, std::string>> answered;
    // Plays the turns from the first bound up to but not including the second, until a card with
    // the ident is open, answers it and returns that turn, or -1 if none came. Starting the next
    // call one turn later keeps the turns in sequence.
    const auto play = [&](int32_t from, int32_t to, const std::string& ident, const std::string& option) {
        for (int32_t turn = from; turn < to; ++turn) {
            // Counts down before the turn is played and stops at 1, the value at which the card is
            // due. At 1 nothing is taken off, so the count cannot slip to 0 before the card sees
            // it.
            if (region.election_count_down > 1) region.election_count_down -= 1;
            // Reports a long gap since the last card on each turn, so that a pause between cards
            // does not shift the turns expected below.
            rig.decisions->SetTurnsSinceLastEngagement(100);
            rig.Turn(turn);
            for (const auto& open : rig.decisions->engaged) {
                if (open->decision->ident != ident) continue;
                // The helper answers the card held in rig.card, so the open one found here is put
                // there first.
                rig.card = open;
                test::ChooseOption(rig, option);
                answered.emplace_back(turn, ident);
                // Leaves at once, since an answer may change the list of engaged cards that the
                // loop is walking.
                return turn;
            }
        }
        return -1;
    };
    const int32_t planned = play(1, 400, "democracy_begin", "imp_dem_system_rush");
    ASSERT_GT(planned, 0) << "the plan never came";
    EXPECT_EQ(region.election_count_down, 40);
    const int32_t due = play(planned + 1, planned + 100, "elections_held", "hold_elections");
    // The plan sets 40 on its own turn. The next turn brings 39, and 38 turns after that the count
    // is 1, which makes 39 in all. In the same way 240 gives 239 turns and the delay's 69 gives
    // 68.
    EXPECT_EQ(due, planned + 39) << "due when the count-down reaches 1";
    EXPECT_EQ(region.election_count_down, 240);
    EXPECT_EQ(App::sharedSettings().cloud.elections_held, held + 1);
    const int32_t delayed = play(due + 1, due + 300, "elections_held", "delay_election");
    EXPECT_EQ(delayed, due + 239) << "the next election 239 turns on";
    EXPECT_EQ(region.election_count_down, 69);
    EXPECT_EQ(play(delayed + 1, delayed + 100, "elections_held", "hold_elections"), delayed + 68);
    EXPECT_EQ(rig.decisions->DecisionOption("democracy_begin"), 1) << "planned once a game";
}

} // namespace
} // namespace korvun::game
