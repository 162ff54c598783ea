/*
 * Checks what an initiative costs, whether it can be paid for, and how purchases feed the
 * inflation that raises later prices. A rig builds a card from a few sheet rows, the test sets
 * fields of the region, and the card reads and changes that same region. Prices come from
 * GetCostToDo, Buy takes the money and adds inflation, SimulateQ0 lets the inflation fade, and
 * ScrambleTechs rewrites the costs themselves. Most expected values are worked out by hand from
 * the row's cost.
 */
#include "game/initiatives/TechCard.h"
#include "tests/game/initiatives/CardRig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvun::game {
namespace {

using test::CardRig;

struct Price {
    const char* name;
    const char* tab;
    float cost;
    float discount;
    float m; ///< The tab's multiplier modifier.
    float f; ///< The civilian tab's flat modifier.
    float inflation; ///< Held in one bucket of the region.
    float sensitivity;
    int32_t withInflation;
    int32_t withoutInflation;
};

TEST(TechCardCostsTest, ThePriceTakesTheTabModifiersTheDiscountAndAShareOfAllInflation)
{
    const std::vector<Price> cases {
        { "plain", "Government", 10, 0, 0, 0, 0, 1, 10, 10 },
        { "civilian modifiers round up", "Civilian", 10, 0, -0.2f, -2, 0, 1, 7, 7 },
        { "military multiplier", "Military", 10, 0, 0.5f, -2, 0, 1, 15, 15 },
        { "government ignores the civilian modifiers", "Government", 10, 0, -0.2f, -2, 0, 1, 10, 10 },
        { "a discount never makes a cost pay", "Government", 3, 5, 0, 0, 0, 1, 0, 0 },
        { "a paying initiative pays more with a discount", "Government", -20, 5, 0, 0, 0, 1, -25, -25 },
        { "inflation of another bucket counts too", "Civilian", 4, 0, 0, 0, 2.5f, 1, 7, 4 },
        { "half sensitive", "Military", 4, 0, 0, 0, 3, 0.5f, 6, 4 },
        { "towards positive infinity", "Government", -3.5f, 0, 0, 0, 0, 1, -3, -3 },
    };
    for (const Price& c : cases) {
        SCOPED_TRACE(c.name);
        CardRig rig("ident,tab_classification,dollar_cost_to_do,inflation_sensitivity\nit," + std::string(c.tab) + ","
            + std::to_string(c.cost) + "," + std::to_string(c.sensitivity) + "\n");
        WorldSimulation& region = rig.region();
        // Despite their names, these two fields scale the dollar cost here. Both get the same
        // value, so the government case shows that its tab reads neither of them.
        region.civilian_tech_time_discount = c.m;
        region.military_tech_time_discount = c.m;
        region.civilian_tech_time_discount_num_change = c.f;
        // Put in the government's base bucket for all cases, so the civilian and military rows
        // that pay it show that the buckets are summed.
        region.gov_base_inflation = c.inflation;
        rig.Get("it").dollar_cost_discount = c.discount;
        EXPECT_EQ(rig.card.GetCostToDo(rig.Get("it"), true), c.withInflation);
        EXPECT_EQ(rig.card.GetCostToDo(rig.Get("it"), false), c.withoutInflation);
        // With inflation switched off for the region, asking for the inflated price must give the
        // plain one.
        region.disable_inflation = true;
        EXPECT_EQ(rig.card.GetCostToDo(rig.Get("it"), true), c.withoutInflation);
    }
}

// The price comes from support_cost_to_do, so the dollar cost of 30 and the inflation of 5 must
// not show. 10 - 9 would be 1 but is held at 2, and 10 - 3 = 7 passes through.
TEST(TechCardCostsTest, APerkInitiativeIsPricedInReputationWithAFloor)
{
    CardRig rig("ident,tab_classification,sub_classification,support_cost_to_do,dollar_cost_to_do\n"
                "favour,Government,perktech,10,30\n");
    rig.region().supportCostDiscount = 9.0f;
    rig.region().gov_temp_inflation = 5.0f;
    EXPECT_EQ(rig.card.GetCostToDo(rig.Get("favour"), true), 2);
    rig.region().supportCostDiscount = 3.0f;
    EXPECT_EQ(rig.card.GetCostToDo(rig.Get("favour"), true), 7);
}

// Money equal to the cost is enough. A cost of zero or less can be taken even at -10 dollars,
// because it asks for no money.
TEST(TechCardCostsTest, AffordabilityAllowsOverdraftsAndFreeInitiatives)
{
    struct Case {
        const char* name;
        float cost;
        float money;
        bool overdraft;
        bool affordable;
    };
    const std::vector<Case> cases {
        { "enough", 5, 5, false, true },
        { "short", 5, 4.5f, false, false },
        { "overdraft", 50, 0, true, true },
        { "free", 0, -10, false, true },
        { "paying", -4, -10, false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CardRig rig("ident,tab_classification,dollar_cost_to_do\nit,Civilian," + std::to_string(c.cost) + "\n");
        rig.region().dollar_currency = c.money;
        rig.region().allow_funds_overdraft = c.overdraft;
        EXPECT_EQ(rig.card.CanAfford(rig.Get("it")), c.affordable);
    }
}

TEST(TechCardCostsTest, BuyingRaisesItsTabsInflationAfterPayingThePriceBeforeIt)
{
    CardRig rig("ident,tab_classification,dollar_cost_to_do,inflation_modifier\n"
                "wells,Civilian,4,1\nroads,Civilian,6,2\nfree,Civilian,6,0\ndrones,Multiplayer,6,1\n");
    WorldSimulation& region = rig.region();
    region.dollar_currency = 100.0f;
    ASSERT_EQ(rig.card.Buy("wells"), ui::TechCard::Refusal::None);
    // The first purchase pays the bare 4, since its own inflation is added after the price is
    // taken.
    EXPECT_FLOAT_EQ(region.dollar_currency, 96.0f);
    EXPECT_FLOAT_EQ(region.civ_temp_inflation, 0.09f);
    EXPECT_FLOAT_EQ(region.civ_base_inflation, 0.0f);
    EXPECT_FLOAT_EQ(region.recent_num_civ_tech, 1.0f);
    // The second purchase pays the first one's inflation and adds more of its own.
    ASSERT_EQ(rig.card.Buy("roads"), ui::TechCard::Refusal::None);
    // 6 plus the 0.09 left by the wells is 6.09, which rounds up to 7.
    EXPECT_FLOAT_EQ(region.dollar_currency, 96.0f - 7.0f);
    // The rise is 0.72, which brings the temporary bucket to 0.81. The base bucket moves for the
    // first time here, by 0.018.
    EXPECT_FLOAT_EQ(region.civ_temp_inflation, 0.09f + 2.0f * 4.0f * 0.09f);
    EXPECT_FLOAT_EQ(region.civ_base_inflation, 1.0f * 2.0f * 0.09f * 0.1f);
    // The wells cost 4 either way and the roads 7 instead of 6, so the two totals differ by 1.
    EXPECT_FLOAT_EQ(region.initiatives_money_spend - region.initiatives_money_spend_no_inflation, 1.0f);
    const float temp = region.civ_temp_inflation;
    ASSERT_EQ(rig.card.Buy("free"), ui::TechCard::Refusal::None);
    // This row is free of inflation, not of charge: its modifier of 0 adds nothing to the bucket,
    // yet the purchase still counts as recent.
    EXPECT_FLOAT_EQ(region.civ_temp_inflation, temp);
    EXPECT_FLOAT_EQ(region.recent_num_civ_tech, 3.0f);
    // The multiplayer tab shares the military bucket.
    ASSERT_EQ(rig.card.Buy("drones"), ui::TechCard::Refusal::None);
    EXPECT_FLOAT_EQ(region.recent_num_mil_tech, 1.0f);
    EXPECT_FLOAT_EQ(region.mil_temp_inflation, 0.09f);
}

// The temporary bucket loses more in a turn than the base one, 0.05 against 0.003 from 1. A bucket
// that is already negative is brought up to 0.
TEST(TechCardCostsTest, InflationFadesEachTurnAndNeverBelowNothing)
{
    CardRig rig;
    WorldSimulation& region = rig.region();
    region.gov_temp_inflation = 1.0f;
    region.mil_base_inflation = 1.0f;
    region.recent_num_civ_tech = 2.0f;
    region.civ_temp_inflation = -0.5f;
    rig.card.SimulateQ0(region, *rig.clock.world);
    EXPECT_FLOAT_EQ(region.gov_temp_inflation, 0.95f);
    EXPECT_FLOAT_EQ(region.mil_base_inflation, 0.997f);
    EXPECT_FLOAT_EQ(region.recent_num_civ_tech, 1.94f);
    EXPECT_FLOAT_EQ(region.civ_temp_inflation, 0.0f);
}

TEST(TechCardCostsTest, ThePreviewOfARelativeChangeIsTheChangeOfTotalInflation)
{
    CardRig rig;
    WorldSimulation& region = rig.region();
    region.civ_temp_inflation = 1.0f;
    region.gov_base_inflation = 2.0f;
    region.mil_temp_inflation = 1.0f;
    // The buckets of all tabs count together: 1 + 2 + 1 = 4, and 4 * -0.2 = -0.8.
    EXPECT_FLOAT_EQ(ui::TechCard::ComputeInflationPreviewChange(region, -0.2f), -0.8f);
}

// An expensive category costs 1.4 times as much plus 5, so 10 becomes 19. The floor of 1 comes
// after the rise: 0.2 gives 5.28, where flooring first would give 6.4. A negative cost, which pays
// the player, is left as it is.
TEST(TechCardCostsTest, ExpensiveCategoriesCostMoreAndNoPositiveCostFallsBelowOne)
{
    CardRig rig("ident,tab_classification,category,dollar_cost_to_do\n"
                "wells,Civilian,water,10\nschools,Civilian,education,10\ncheap,Civilian,water,0.2\n"
                "paying,Civilian,water,-5\n");
    rig.card.expensive_techs.insert(ui::TechCard::Category::water);
    rig.card.ScrambleTechs();
    EXPECT_FLOAT_EQ(rig.Get("wells").dollar_cost_to_do, 19.0f);
    EXPECT_FLOAT_EQ(rig.Get("schools").dollar_cost_to_do, 10.0f);
    EXPECT_FLOAT_EQ(rig.Get("cheap").dollar_cost_to_do, 5.28f);
    EXPECT_FLOAT_EQ(rig.Get("paying").dollar_cost_to_do, -5.0f);
    // With no expensive category left, the second pass shows the floor alone, lifting 0.5 to 1.
    rig.card.expensive_techs.clear();
    rig.Get("wells").dollar_cost_to_do = 0.5f;
    rig.card.ScrambleTechs();
    EXPECT_FLOAT_EQ(rig.Get("wells").dollar_cost_to_do, 1.0f);
}

} // namespace
} // namespace korvun::game
