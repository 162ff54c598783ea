/*
 * Tests the two cards that follow from airstrikes: the question about the rules of engagement, and
 * the answer to a strike that hit civilians. AirRig sets up money, reputation, an earlier strike
 * and a losing fight in Bravo, and the tests change single values from there. Choices write to the
 * region and the zone, and the next forced card reads those values again, so the order of the
 * forced cards within a test matters. Prices are read from the option's lines before choosing and
 * then compared with the money spent.
 */
#include "game/decisions/GameDecisions.h"

#include "game/app/shell/LaunchData.h"
#include "game/app/shell/LaunchNeighbours.h"
#include "game/app/tables/Partner.h"

#include "tests/game/decisions/ArmedDecisionsRig.h"
#include "tests/game/decisions/BuilderCases.h"
#include "tests/game/decisions/CardChecks.h"

#include "foundation/data/Locale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace korvun::game {
namespace {

using korvun::engine::Locale;
using test::ArmedDecisionsRig;
using test::OptionIdents;
using test::OptionOf;
using test::OptionTitles;
using test::SetReputation;
using test::TestSymbols;

std::string ForbidAbove(float risk)
{
    // The risk is a fraction shown in whole percent, so 0.3 reads as 30. Rounding can hide small
    // differences in the text, which is why the tests also compare the stored chance.
    return Locale::Text(
        "Airstrikes may not be carried out if there is more than a {0:P0} risk of civilian casualties.", risk);
}

/// A region whose airstrikes have struck, with money at hand, and soldiers losing a fight in Bravo.
struct AirRig : ArmedDecisionsRig {
    AirRig()
    {
        WorldSimulation& region = Region();
        region.has_airstrike = true;
        region.airstrike_count = 1;
        // The base for the expected rules: tightening takes three quarters of it, 0.3, and
        // relaxing gives at least 0.44.
        region.acceptable_collateral_chance = 0.4f;
        region.dollar_currency = 100.0f;
        SetReputation(region, 50.0f);
        ZoneSimulate& bravo = Local("Bravo");
        bravo.zone_pop_perc = 0.25f;
        // Little progress and a strength of 1 against 3 make this a losing fight; the rules
        // question needs both.
        bravo.fight_progress = 0.2f;
        bravo.total_soldier_strength = 1.0f;
        bravo.rebel_strength = 3.0f;
    }
    // Finds the price by trying each whole amount in the range, so the range is itself a check.
    // The full stop after the number keeps 2 from matching a line that says 25. When nothing
    // matches, the failure is recorded but the test goes on with -1.
    int32_t PriceShown(const std::string& option, int32_t low, int32_t high)
    {
        for (int32_t price = low; price <= high; ++price)
            for (const std::string& line : OptionOf(*card, option).flavours)
                if (line.find("Costs $" + std::to_string(price) + ".") != std::string::npos) return price;
        ADD_FAILURE() << option << " shows no price from " << low << " to " << high;
        return -1;
    }
};

TEST(GameDecisionsAirstrikesTest, TheRulesComeUpOnlyAfterAStrikeWhereSoldiersLoseAFightTheyForbidHelpIn)
{
    {
        AirRig rig;
        BaseGameDecisions::Decision& decision = *rig.decisions->Find("collateral_risk_question");
        EXPECT_TRUE(rig.decisions->MeetsGlobalCondition(decision));
        rig.Region().airstrike_count = 0;
        EXPECT_FALSE(rig.decisions->MeetsGlobalCondition(decision)) << "not before the first airstrike";
        // Put back so that the next refusal can come only from the missing airstrike ability.
        rig.Region().airstrike_count = 1;
        rig.Region().has_airstrike = false;
        EXPECT_FALSE(rig.decisions->MeetsGlobalCondition(decision));
    }
    struct Case {
        const char* name;
        std::function<void(ZoneSimulate&)> change;
        bool asked;
    };
    // The first case changes nothing and must ask; the others take away one condition each, so a
    // refusal points to that condition.
    const Case cases[] = {
        { "losing with air support forbidden", [](ZoneSimulate&) {}, true },
        { "the fight going well", [](ZoneSimulate& z) { z.fight_progress = 0.5f; }, false },
        { "the soldiers stronger", [](ZoneSimulate& z) { z.total_soldier_strength = 5.0f; }, false },
        { "air support allowed", [](ZoneSimulate& z) { z.zone_pop_perc = 0.0f; }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AirRig rig;
        // Lowers the limit below Bravo's risk, so that air support is forbidden there unless a
        // case says otherwise.
        rig.Region().acceptable_collateral_chance = 0.2f;
        c.change(rig.Local("Bravo"));
        // Has to come after the case's change, because the zone's risk depends on its state. The
        // limit then sits 0.01 above that risk, just enough to allow a strike. The case is found
        // by its name, so renaming it means changing this line too.
        if (std::string(c.name) == "air support allowed")
            rig.Region().acceptable_collateral_chance = rig.Local("Bravo").collateral_chance() + 0.01f;
        EXPECT_EQ(
            rig.decisions->meetsLocalCondition(*rig.decisions->Find("collateral_risk_question"), &rig.Zone("Bravo")),
            c.asked);
    }
}

TEST(GameDecisionsAirstrikesTest, TheRulesAreTightenedKeptOrRelaxedToTheZonesRisk)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    AirRig rig;
    const float zoneRisk = rig.Local("Bravo").collateral_chance();
    // The relaxed limit is the zone's own risk or 0.44, whichever is greater, and at most 1: a
    // risk of 0.35 gives 0.44, a risk of 0.6 gives 0.6.
    const float relaxed = std::clamp(std::max(zoneRisk, 0.44f), 0.0f, 1.0f);
    rig.Force("collateral_risk_question");
    EXPECT_EQ(rig.card->title, "Update Rules of Engagement for Airstrikes");
    EXPECT_EQ(OptionIdents(*rig.card), (std::vector<std::string> { "reduce_risk", "unchange", "increase_risk" }));
    EXPECT_EQ(
        OptionTitles(*rig.card), (std::vector<std::string> { "Tighten rules", "Keep rules unchanged", "Relax rules" }));
    EXPECT_EQ(OptionOf(*rig.card, "reduce_risk").flavours, (std::vector<std::string> { ForbidAbove(0.3f) }));
    EXPECT_EQ(OptionOf(*rig.card, "unchange").flavours, (std::vector<std::string> { ForbidAbove(0.4f) }));
    EXPECT_EQ(OptionOf(*rig.card, "increase_risk").flavours,
        (std::vector<std::string> { Locale::Text(
            "Airstrikes may now be carried out if there is less than a {0:P0} risk of civilian casualties.",
            relaxed) }));
    rig.Choose(OptionOf(*rig.card, "increase_risk"));
    EXPECT_FLOAT_EQ(rig.Region().acceptable_collateral_chance, relaxed);
    EXPECT_EQ(rig.card->results.front().title, "Rules of Engagement relaxed");
    EXPECT_EQ(rig.card->results.front().body, ForbidAbove(relaxed));

    rig.Force("collateral_risk_question");
    rig.Choose(OptionOf(*rig.card, "reduce_risk"));
    // Tightening starts from the limit just relaxed and ends at 0.5 or less: 0.44 gives 0.33,
    // while 0.8 would give 0.6 and is held at 0.5.
    EXPECT_FLOAT_EQ(rig.Region().acceptable_collateral_chance, std::min(0.75f * relaxed, 0.5f));

    rig.Region().acceptable_collateral_chance = 1.0f;
    rig.Force("collateral_risk_question");
    const auto& relax = OptionOf(*rig.card, "increase_risk");
    ASSERT_TRUE(relax.isLocked()) << "the rules already stand at the most";
    EXPECT_EQ(relax.lockedTitle, "Rules cannot be relaxed further");
    rig.Choose(OptionOf(*rig.card, "unchange"));
    EXPECT_FLOAT_EQ(rig.Region().acceptable_collateral_chance, 1.0f);
}

TEST(GameDecisionsAirstrikesTest, EachCardAnswersOneStrikeThatHitCivilians)
{
    AirRig rig;
    BaseGameDecisions::Decision& decision = *rig.decisions->Find("airstrike_collateral_damage");
    EXPECT_FALSE(rig.decisions->MeetsGlobalCondition(decision)) << "no strike has hit civilians anywhere";
    EXPECT_FALSE(rig.decisions->meetsLocalCondition(decision, &rig.Zone("Bravo"))) << "no strike has hit civilians";
    // Two hits are waiting and opening the card uses up one of them, before any option is chosen.
    // The one left over can bring the card again.
    rig.Local("Bravo").airstrike_collateral_hit = 2;
    EXPECT_TRUE(rig.decisions->MeetsGlobalCondition(decision)) << "a strike hit civilians in a zone";
    rig.Force("airstrike_collateral_damage");
    EXPECT_EQ(rig.Local("Bravo").airstrike_collateral_hit, 1);
    EXPECT_EQ(rig.card->title, "Airstike hits civilians in Bravo Town");
    // The idents differ from the titles shown, and OptionOf compares them exactly: the option
    // titled "Apologise" is chosen as "Public Apology".
    EXPECT_EQ(OptionIdents(*rig.card), (std::vector<std::string> { "Public Apology", "coverup", "downplay" }));
    EXPECT_EQ(OptionTitles(*rig.card), (std::vector<std::string> { "Apologise", "Cover Up", "Downplay" }));
}

TEST(GameDecisionsAirstrikesTest, TheFirstApologyIsAlwaysAcceptedAndLaterOnesFailMoreOften)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    AirRig rig;
    // Opens although no hit is waiting in the zone, as forcing does not depend on the decision's
    // conditions.
    rig.Force("airstrike_collateral_damage");
    const auto& first = OptionOf(*rig.card, "Public Apology").flavours;
    EXPECT_EQ(first.size(), 2u) << "no failure line the first time";
    const int32_t price = rig.PriceShown("Public Apology", 1, 3);
    const float neutralToHostile = rig.Local("Bravo").n2r;
    rig.Choose(OptionOf(*rig.card, "Public Apology"));
    EXPECT_EQ(rig.Region().airstrike_collateral_apology, 1);
    EXPECT_FLOAT_EQ(rig.Region().dollar_currency, 100.0f - static_cast<float>(price));
    EXPECT_EQ(rig.card->results.front().title, "Public apology received");
    // The field grows by 1 plus 0.004 for each unit of neutral_supporter: a value of 50 would add
    // 1.2.
    EXPECT_NEAR(rig.Local("Bravo").n2r, neutralToHostile + rig.Local("Bravo").neutral_supporter * 0.004f + 1.0f, 1e-3f);

    // With 7 on the counter the option gains a third line, which gives the chance of failure as
    // 0.9.
    rig.Region().airstrike_collateral_apology = 7;
    rig.Force("airstrike_collateral_damage");
    const auto& later = OptionOf(*rig.card, "Public Apology").flavours;
    ASSERT_EQ(later.size(), 3u);
    EXPECT_EQ(later[2], GameDecisions::default_chance(0.9f) + " Apology fails.");

    rig.Region().dollar_currency = 0.0f;
    rig.Force("airstrike_collateral_damage");
    EXPECT_TRUE(OptionOf(*rig.card, "Public Apology").isLocked());
    EXPECT_TRUE(OptionOf(*rig.card, "downplay").isLocked());
}

TEST(GameDecisionsAirstrikesTest, TheBillionairePaysForTheApologyEvenWithoutTheMoney)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    AirRig rig;
    rig.World().partner = &Partner::Billionaire();
    // The counter is past the first apology, so a failure line would be possible for others, yet
    // the apology is expected to be received.
    rig.Region().airstrike_collateral_apology = 3;
    rig.Region().dollar_currency = 0.0f;
    rig.Force("airstrike_collateral_damage");
    const auto& apology = OptionOf(*rig.card, "Public Apology");
    EXPECT_FALSE(apology.isLocked());
    // A range of a single value demands exactly 7.
    EXPECT_EQ(rig.PriceShown("Public Apology", 7, 7), 7);
    rig.Choose(OptionOf(*rig.card, "Public Apology"));
    // The money goes below zero, from 0 to -7: the price is still charged, it just does not lock
    // the option.
    EXPECT_FLOAT_EQ(rig.Region().dollar_currency, -7.0f);
    // This apology moves the counter by two, from 3 to 5, where the ordinary first one moved it by
    // one.
    EXPECT_EQ(rig.Region().airstrike_collateral_apology, 5);
    ASSERT_EQ(rig.card->results.size(), 2u);
    EXPECT_EQ(rig.card->results[0].ident, "special") << "the governor's result comes first";
    EXPECT_EQ(rig.card->results[1].title, "Public apology received");
}

TEST(GameDecisionsAirstrikesTest, AFoundOutCoverUpCostsMoreEachTimeAndEndsTheCampaignsHonesty)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    AirRig rig;
    auto campaign = std::make_shared<Campaign>();
    rig.World().launchdata->campaign = campaign;
    int32_t saves = 0;
    // The saver is set on the class, not on this campaign, and holds a reference to the local
    // counter.
    Campaign::SetSaver([&saves](const Campaign&) { ++saves; });
    ZoneSimulate& bravo = rig.Local("Bravo");
    bravo.internal_gov_travel = 10.0f; // every cover-up is found out
    bravo.has_surveillance = false;
    const float reputation = rig.Region().auth_change_other;
    rig.Force("airstrike_collateral_damage");
    rig.Choose(OptionOf(*rig.card, "coverup"));
    EXPECT_FALSE(campaign->honesty_is_the_best_policy);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(rig.card->results.front().title, "Cover up unsuccessful");
    EXPECT_FLOAT_EQ(rig.Region().auth_change_other, reputation - 3.0f);
    // The count explains the rising cost: the first cover-up takes 3 Reputation and leaves the
    // count at 3, and the second takes 9, which makes 12 in all.
    EXPECT_FLOAT_EQ(bravo.local_cover_up_count, 3.0f);
    EXPECT_EQ(bravo.local_autospawn, 1);

    rig.Force("airstrike_collateral_damage");
    rig.Choose(OptionOf(*rig.card, "coverup"));
    EXPECT_FLOAT_EQ(rig.Region().auth_change_other, reputation - 3.0f - 9.0f);
    // Cleared before the counter goes out of scope; a later save would otherwise write through a
    // dangling reference.
    Campaign::SetSaver(nullptr);
    rig.World().launchdata->campaign = nullptr;
}

TEST(GameDecisionsAirstrikesTest, DownplayingCostsByTheZonesShareOfThePopulation)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    AirRig rig;
    rig.Force("airstrike_collateral_damage");
    const int32_t price = rig.PriceShown("downplay", 25, 27);
    rig.Choose(OptionOf(*rig.card, "downplay"));
    EXPECT_FLOAT_EQ(rig.Region().dollar_currency, 100.0f - static_cast<float>(price));
    EXPECT_EQ(rig.card->results.front().title, "Civilian casualties downplayed");

    // At most $27 has been spent, so at least $73 is left and money does not lock the second
    // card's option at up to $28.
    rig.Force("airstrike_collateral_damage");
    EXPECT_GE(rig.PriceShown("downplay", 26, 28), 26) << "each downplay before adds a dollar";
}

} // namespace
} // namespace korvun::game
