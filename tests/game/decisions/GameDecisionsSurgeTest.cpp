/*
 * Checks two decision cards about the coalition's soldiers, surge_happening and
 * iraq_military_resources, from the rule that offers them to the effects of their options. Tests
 * of the options use Force to raise a card whatever its condition says, read the options from
 * rig.card, pick one with Choose and compare the region before and after. CoalitionRig fixes the
 * turn, money and Reputation they start from. The turn and the global state are shared by the
 * whole process, so the rig sets the turn when built and resets the global state when destroyed.
 */
#include "game/decisions/GameDecisions.h"

#include "game/tokens/SoldierKinds.h"
#include "game/world/GlobalState.h"
#include "game/world/Simulator.h"

#include "game/app/tables/Difficulty.h"
#include "game/app/tables/Partner.h"

#include "tests/game/decisions/ArmedDecisionsRig.h"
#include "tests/game/decisions/BuilderCases.h"
#include "tests/game/decisions/CardChecks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvun::game {
namespace {

using test::ArmedDecisionsRig;
using test::OptionIdents;
using test::OptionOf;
using test::OptionTitles;
using test::SetReputation;
using test::TestSymbols;

// Gives the tests a known start: turn 100, 50 in money and Reputation 20. The turn limits expected
// further down, such as 244 and 150 to 169, are counted from that turn 100.
struct CoalitionRig : ArmedDecisionsRig {
    CoalitionRig()
    {
        Simulator::SetGameturn(100);
        Region().dollar_currency = 50.0f;
        SetReputation(Region(), 20.0f);
    }
    // A derived destructor runs before the base one, so the global state is reset while the base
    // rig's members still exist.
    ~CoalitionRig() { GlobalState::Reset(); }
    IntSoldier& Station(const std::string& zone)
    {
        ZoneController& into = Zone(zone);
        auto* soldier = tokens.tokens->SpawnToken<IntSoldier>(into, into.position(), IntSoldier::kTemplatePath, true);
        // Throws because gtest's ASSERT macros need a function returning void. The exception still
        // fails the calling test, and no null reference is handed out.
        if (soldier == nullptr) throw std::runtime_error("no soldier");
        // The soldier must have been through these steps before a test reads the totals: the
        // negotiating test expects total_int_soldiers to be 2 straight after two calls.
        tokens.fixture.harness.Step(2);
        return *soldier;
    }
};

TEST(GameDecisionsSurgeTest, NeitherCoalitionCardExistsUnderTheBillionaire)
{
    CoalitionRig rig;
    // Finding both cards first proves the idents are right, so the null results below come from
    // the partner and not from a misspelt name.
    EXPECT_NE(rig.decisions->Find("surge_happening"), nullptr);
    EXPECT_NE(rig.decisions->Find("iraq_military_resources"), nullptr);
    rig.World().partner = &Partner::Billionaire();
    // The partner decides at registration whether these cards exist, so setting it has no effect
    // on the list until the decisions are registered again.
    rig.RegisterAgain();
    EXPECT_EQ(rig.decisions->Find("surge_happening"), nullptr);
    EXPECT_EQ(rig.decisions->Find("iraq_military_resources"), nullptr);
}

TEST(GameDecisionsSurgeTest, ASurgeIsOfferedOnlyWhileReputationIsBelowThirty)
{
    struct Case {
        const char* name;
        float reputation;
        float stability;
        bool offered;
    };
    // Each refusal has a single cause. At 30 the stability is still 100, so Reputation alone
    // refuses and the limit is exclusive; in the last row Reputation 0 would pass, so the missing
    // stability refuses.
    const Case cases[] = {
        { "low Reputation, certain", 0.0f, 100.0f, true },
        { "at thirty", 30.0f, 100.0f, false },
        { "no stability, no chance", 0.0f, 0.0f, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CoalitionRig rig;
        // The settled Reputation, not what is still to be added or taken.
        rig.Region().starting_authority += c.reputation - rig.Region().authority();
        // Held at the same value in all the cases, so that Reputation and stability alone tell
        // them apart.
        rig.Region().second_chance_auth_perc = 1.0f;
        rig.Region().stability_perc = c.stability;
        EXPECT_EQ(rig.decisions->MeetsGlobalCondition(*rig.decisions->Find("surge_happening")), c.offered);
    }
}

TEST(GameDecisionsSurgeTest, TheSurgeBringsCoalitionUnitsForTwoYearsNationalUnitsOrSubsidies)
{
    // Named so that it lives to the end of the test; an unnamed temporary would be destroyed at
    // the end of this statement. The tests that compare card texts all open this way.
    const korvun::engine::SymbolSet symbols = TestSymbols();
    CoalitionRig rig;
    WorldSimulation& region = rig.Region();
    region.int_soldier_train_time = 4;
    region.nat_soldier_train_time = 5;
    rig.Force("surge_happening");
    EXPECT_EQ(rig.card->title, "Coalition proposes military surge");
    EXPECT_EQ(
        OptionIdents(*rig.card), (std::vector<std::string> { "military_surge", "afghan_surge", "civilian_boost" }));
    EXPECT_EQ(OptionTitles(*rig.card)[1], "National Surge");
    rig.Choose(OptionOf(*rig.card, "military_surge"));
    // The surge runs for 144 turns from the rig's turn 100, and 100 + 144 = 244.
    EXPECT_EQ(region.troop_surge_turn, 244);
    EXPECT_EQ(rig.InTraining(), 2);

    // Pairs a difficulty with a pointer to the GameDecisions member holding the corruption preset
    // expected in the text. The card is forced again on each pass because the difficulty has
    // changed, and the Brutal card is the one chosen after the loop.
    for (const auto& [difficulty, preset] : { std::pair { Difficulty::Normal, &GameDecisions::corruption_medium },
             std::pair { Difficulty::Brutal, &GameDecisions::corruption_vhigh } }) {
        region.difficulty = difficulty;
        rig.Force("surge_happening");
        const auto& lines = OptionOf(*rig.card, "afghan_surge").flavours;
        // Stops the test here if the second line is absent, since lines[1] would then read past
        // the end.
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_NE(lines[1].find(((*rig.decisions).*preset).name), std::string::npos) << lines[1];
    }
    rig.Choose(OptionOf(*rig.card, "afghan_surge"));
    // Two national units join the two coalition units already in training, so the count is 4 and
    // not 2.
    EXPECT_EQ(rig.InTraining(), 4);
    EXPECT_EQ(rig.card->results.front().title, "National Soldiers training");

    rig.Force("surge_happening");
    // Read after Force and before Choose, so the differences of 5 belong to the option alone.
    const float support = region.gov_perception_max;
    const float hostility = region.hostile_perception_max;
    const float inflation = region.civ_temp_inflation;
    rig.Choose(OptionOf(*rig.card, "civilian_boost"));
    EXPECT_FLOAT_EQ(region.gov_perception_max, support + 5.0f);
    EXPECT_FLOAT_EQ(region.hostile_perception_max, hostility - 5.0f);
    EXPECT_FLOAT_EQ(region.civ_temp_inflation, inflation + 5.0f);
    EXPECT_EQ(rig.card->results.front().title, "Development Subsidies");
}

TEST(GameDecisionsSurgeTest, TheDrawdownWaitsForTheCoalitionsOtherWarAndLastsWhileUnitsRemain)
{
    CoalitionRig rig;
    rig.Region().total_int_soldiers = 5;
    EXPECT_FALSE(rig.decisions->MeetsGlobalCondition(*rig.decisions->Find("iraq_military_resources")))
        << "not before the coalition is drawn into another war";
    // Force raises the card although its condition has just answered false, which lets the lasting
    // rule be tested apart from the offering rule.
    rig.Force("iraq_military_resources");
    EXPECT_TRUE(rig.decisions->ProcessEngaged(*rig.card));
    rig.Region().total_int_soldiers = 0;
    EXPECT_FALSE(rig.decisions->ProcessEngaged(*rig.card)) << "dropped once the last coalition unit is gone";
}

TEST(GameDecisionsSurgeTest, RefusingTheDrawdownCostsReputationByTheUnits)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    CoalitionRig rig;
    rig.Region().total_int_soldiers = 4;
    rig.Force("iraq_military_resources");
    EXPECT_EQ(
        OptionIdents(*rig.card), (std::vector<std::string> { "refuse_withdrawal", "allow_withdrawal", "negotiate" }));
    EXPECT_EQ(OptionOf(*rig.card, "refuse_withdrawal").flavours,
        (std::vector<std::string> { "Prevent Coalition from withdrawing its soldiers.\nLose 9 Reputation." }));
    EXPECT_NE(OptionOf(*rig.card, "allow_withdrawal").achievement, nullptr);
    // The price is booked in auth_change_other, so that field is compared and not the settled
    // Reputation.
    const float reputation = rig.Region().auth_change_other;
    rig.Choose(OptionOf(*rig.card, "refuse_withdrawal"));
    EXPECT_FLOAT_EQ(rig.Region().auth_change_other, reputation - 9.0f);
    EXPECT_EQ(rig.card->results.front().title, "Soldiers kept");

    // Four units made refusing cost 9, and with Reputation at only 3 the option must come up
    // locked.
    SetReputation(rig.Region(), 3.0f);
    rig.Force("iraq_military_resources");
    EXPECT_TRUE(OptionOf(*rig.card, "refuse_withdrawal").isLocked());
}

TEST(GameDecisionsSurgeTest, AllowingTheDrawdownWithdrawsAUnitAndTakesAwayItsTourCard)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    CoalitionRig rig;
    IntSoldier& soldier = rig.Station("Bravo");
    // Set again after Station has stepped the harness, so the replacement turn is counted from
    // exactly 100.
    Simulator::SetGameturn(100);
    soldier.withdraw_timer = 0.0f;
    ASSERT_TRUE(soldier.TriggerWithdrawDecision());
    // The tour card has to be engaged beforehand, or the empty list expected after the choice
    // would prove nothing.
    ASSERT_EQ(rig.decisions->engaged.size(), 1u);
    rig.Force("iraq_military_resources");
    rig.Choose(OptionOf(*rig.card, "allow_withdrawal"));
    EXPECT_TRUE(soldier.isWithdrawing);
    // The replacement comes 50 to 69 turns after turn 100, so a range is checked and not one
    // value.
    EXPECT_GE(rig.Region().reenforcements_available_turn, 150);
    EXPECT_LT(rig.Region().reenforcements_available_turn, 170);
    ASSERT_EQ(rig.decisions->engaged.size(), 0u) << "its tour card went, and the drawdown card was decided";
    EXPECT_EQ(rig.card->results.front().title, "Soldier Withdrawn");

    // With nobody left to take, the result still comes and no replacement turn is set.
    CoalitionRig empty;
    // The region counts one unit while no soldier was stationed, so the option finds nobody to
    // withdraw.
    empty.Region().total_int_soldiers = 1;
    empty.Force("iraq_military_resources");
    empty.Choose(OptionOf(*empty.card, "allow_withdrawal"));
    // The largest 32-bit signed integer, which stands here for no replacement turn being set.
    EXPECT_EQ(empty.Region().reenforcements_available_turn, 2147483647);
    EXPECT_EQ(empty.card->results.front().title, "Soldier Withdrawn");
}

TEST(GameDecisionsSurgeTest, NegotiatingShowsItsChancesWithTheUnitStillCountedAndWithdrawsItFirst)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    CoalitionRig rig;
    rig.Station("Bravo");
    rig.Station("Charlie");
    rig.Region().total_nat_soldiers = 0;
    rig.Region().average_zone_stability_progress = 0.5f;
    ASSERT_EQ(rig.Region().total_int_soldiers, 2);
    rig.Force("iraq_military_resources");
    const auto& lines = OptionOf(*rig.card, "negotiate").flavours;
    // The first line is skipped, and the comparison covers the chance lines with their order and
    // number, so an extra compensation line would fail it.
    const std::vector<std::string> shown { lines.begin() + 1, lines.end() };
    EXPECT_EQ(shown,
        (std::vector<std::string> { GameDecisions::default_chance(0.7f) + " Rapid replacement.",
            GameDecisions::default_chance(0.2f) + " Angers Coalition forces." }))
        << "no compensation line at half stability";
    rig.Choose(OptionOf(*rig.card, "negotiate"));
    EXPECT_EQ(rig.Region().total_int_soldiers, 1) << "a unit is withdrawn before the chances roll";
    // The withdrawal is the first result whichever way the chances roll, so this check needs no
    // fixed seed.
    EXPECT_EQ(rig.card->results.front().title, "Soldier Withdrawn");
}

} // namespace
} // namespace korvun::game
