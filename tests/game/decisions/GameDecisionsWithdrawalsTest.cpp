/*
 * Plays withdrawal cards from the moment a soldier's tour ends to the choice made, and checks
 * prices, timers, locks and removal. The usual path is Station, which places a unit and steps the
 * world, then TourOver, which opens the card and keeps it in rig.card, then Choose on one of its
 * options. The game turn is static state, and tests move it between opening and choosing to set
 * how many of a card's twenty turns are left. Timers must be written after the last Station call,
 * because its steps count tours down.
 */
#include "game/decisions/GameDecisions.h"

#include "game/tokens/SoldierKinds.h"
#include "game/world/GlobalState.h"
#include "game/world/Simulator.h"

#include "game/app/tables/Partner.h"

#include "tests/game/decisions/ArmedDecisionsRig.h"
#include "tests/game/decisions/BuilderCases.h"
#include "tests/game/decisions/CardChecks.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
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

/// The armed rig with soldiers to send home, plenty of money and Reputation, at turn 50.
struct ServiceRig : ArmedDecisionsRig {
    // These figures feed the exact numbers expected below. The warlord time of 30 is the base of
    // the bonus bounds, 1.1 * 30 + 20 to 1.2 * 30 + 20, and with the coalition time of 40 an
    // extension adds 20 or 40 turns. A change here means working the tables out again.
    ServiceRig()
    {
        Simulator::SetGameturn(50);
        Region().dollar_currency = 100.0f;
        SetReputation(Region(), 80.0f);
        Region().coalition_deployment_time = 40;
        Region().warlord_deployment_time = 30;
        Region().int_withdraw_cost_mod = 1.0f;
    }
    // The forced pause is reached through static calls and would outlive the rig, so the state is
    // reset before the next case builds its own.
    ~ServiceRig() { GlobalState::Reset(); }
    // Throws instead of asserting, since the fatal gtest assertions work only in functions that
    // return void. The two steps let the world run with the new unit and also shorten the tours of
    // units already placed.
    template <typename Kind> Kind& Station(const std::string& zone)
    {
        ZoneController& into = Zone(zone);
        Kind* soldier = tokens.tokens->SpawnToken<Kind>(into, into.position(), Kind::kTemplatePath, true);
        if (soldier == nullptr) throw std::runtime_error("no soldier");
        tokens.fixture.harness.Step(2);
        return *soldier;
    }
    /// The soldier's tour runs out at turn 50: it asks for its card.
    std::shared_ptr<Card> TourOver(Soldier& soldier)
    {
        // Fixes the turn the card counts from: opened at 50 with twenty turns to run, it has 16
        // left at turn 54 and 6 at turn 64. Tests that move the turn must do so after this call.
        Simulator::SetGameturn(50);
        soldier.withdraw_timer = 0.0f;
        EXPECT_TRUE(soldier.TriggerWithdrawDecision());
        // Calling back() on an empty vector is undefined, so a missing card ends the test here.
        if (decisions->engaged.empty()) throw std::runtime_error("no card was forced");
        // The newest card is last. Holding it in the rig lets a test still read its results or its
        // token after the decisions have dropped it.
        card = decisions->engaged.back();
        return card;
    }
};

// Ties the card to its soldier through context, zone and marker position, then shows that reaching
// peace stops a second soldier from opening one.
TEST(GameDecisionsWithdrawalsTest, ASoldierWhoseTourRanOutAsksAboutItselfAndTheMarkerFollowsIt)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    ServiceRig rig;
    IntSoldier& soldier = rig.Station<IntSoldier>("Bravo");
    test_support::LogCapture log;
    rig.TourOver(soldier);
    EXPECT_TRUE(log.Contains("Info", "Triggering int_soldier_withdraw decision"));
    EXPECT_EQ(rig.card->decision->ident, "int_soldier_withdraw");
    EXPECT_EQ(rig.card->context, &soldier);
    EXPECT_EQ(rig.card->zone, &rig.Zone("Bravo"));
    EXPECT_EQ(OptionIdents(*rig.card),
        (std::vector<std::string> { "int_soldier_withdraw", "short term extension", "long term extension" }));
    EXPECT_EQ(OptionTitles(*rig.card), (std::vector<std::string> { "Send Home", "Short extension", "Long extension" }));
    // Both guards are fatal, so that neither an empty callable is called nor an empty optional
    // dereferenced below.
    ASSERT_TRUE(rig.card->transformToTrack);
    ASSERT_TRUE(rig.card->transformToTrack().has_value());
    EXPECT_FLOAT_EQ(rig.card->transformToTrack()->x, soldier.position().x);

    IntSoldier& late = rig.Station<IntSoldier>("Charlie");
    // Set after both units are placed, so peace is the one thing that separates this soldier from
    // the first. The count of one below is the first soldier's card, still open.
    rig.Region().peace_complete = true;
    late.withdraw_timer = 0.0f;
    EXPECT_FALSE(late.TriggerWithdrawDecision()) << "no tours end once peace is reached";
    EXPECT_EQ(rig.decisions->engaged.size(), 1u);
}

// Pins the price lines for a first and a later extension in both currencies. In each pair the
// Reputation price is 3 above the money price (6 and 3, 11 and 8, 14 and 11, 20 and 17), and the
// long extension costs 5 more than the short one with 3 units and 6 more with 6 units.
TEST(GameDecisionsWithdrawalsTest, ExtensionsArePricedByTheUnitsAndTheExtensionsSoFar)
{
    struct Case {
        const char* name;
        int32_t units;
        int32_t unitExtended;
        int32_t gameExtended;
        bool money;
        std::string shortLine;
        std::string longLine;
    };
    const Case cases[] = {
        { "first, in Reputation", 3, 0, 0, false, "This unit will do one more tour of duty.\nLose 6 Reputation.",
            "This unit will do two more tours of duty.\nLose 11 Reputation." },
        { "first, in money", 3, 0, 0, true, "This unit will do one more tour of duty.\nCosts $3.",
            "This unit will do two more tours of duty.\nCosts $8." },
        { "later, in Reputation", 6, 2, 5, false, "This unit will do one more tour of duty.\nLose 14 Reputation.",
            "This unit will do two more tours of duty.\nLose 20 Reputation." },
        { "later, in money", 6, 2, 5, true, "This unit will do one more tour of duty.\nCosts $11.",
            "This unit will do two more tours of duty.\nCosts $17." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServiceRig rig;
        IntSoldier& soldier = rig.Station<IntSoldier>("Bravo");
        // The counts have to be in place before TourOver, because the lines are read straight
        // after the card opens, with no further processing.
        rig.Region().total_int_soldiers = c.units;
        rig.Region().global_withdraw_extended_count = c.gameExtended;
        rig.Region().extend_int_with_money = c.money;
        soldier.withdraw_extended_count = c.unitExtended;
        rig.TourOver(soldier);
        // Comparing the whole list also proves that the price line is the sole line shown.
        EXPECT_EQ(OptionOf(*rig.card, "short term extension").flavours, (std::vector<std::string> { c.shortLine }));
        EXPECT_EQ(OptionOf(*rig.card, "long term extension").flavours, (std::vector<std::string> { c.longLine }));
    }
}

// The new timer is the extension plus what was left on the card: 20 + 16 = 36 for the short one
// and 40 + 16 = 56 for the long one.
TEST(GameDecisionsWithdrawalsTest, AnExtensionPaysAndRestartsTheTourWithTheTurnsLeft)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    struct Case {
        const char* option;
        bool money;
        float price;
        float tour;
        std::string resultTitle;
        std::string resultBody;
    };
    const Case cases[] = {
        { "short term extension", false, 6.0f, 20.0f, "Short term extension",
            "Extended this unit's tour of duty.\nLose 6 Reputation." },
        { "long term extension", true, 8.0f, 40.0f, "Long term extension",
            "Extended this unit's tour of duty (x2) for $8." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        ServiceRig rig;
        IntSoldier& soldier = rig.Station<IntSoldier>("Bravo");
        rig.Region().total_int_soldiers = 3;
        rig.Region().extend_int_with_money = c.money;
        rig.TourOver(soldier);
        Simulator::SetGameturn(54); // four turns of the twenty gone
        // Both balances are taken just before the choice, so the differences below come from the
        // choice alone.
        const float funds = rig.Region().dollar_currency;
        const float maintenance = rig.Region().auth_change_maintenance;
        rig.Choose(OptionOf(*rig.card, c.option));
        // Fatal, because front() on an empty list is undefined.
        ASSERT_EQ(rig.card->results.size(), 1u);
        EXPECT_EQ(rig.card->results.front().title, c.resultTitle);
        EXPECT_EQ(rig.card->results.front().body, c.resultBody);
        EXPECT_FLOAT_EQ(soldier.withdraw_timer, c.tour + 16.0f);
        // The price leaves exactly one of the two balances. The zero in the other branch checks
        // that the currency not in use stays untouched.
        EXPECT_FLOAT_EQ(rig.Region().dollar_currency, funds - (c.money ? c.price : 0.0f));
        EXPECT_FLOAT_EQ(rig.Region().auth_change_maintenance, maintenance - (c.money ? 0.0f : c.price));
        // The doubled extension also counts once, for the unit and for the region, and these
        // counts raise later prices.
        EXPECT_EQ(soldier.withdraw_extended_count, 1);
        EXPECT_EQ(rig.Region().global_withdraw_extended_count, 1);
        EXPECT_FALSE(soldier.isWithdrawing);
    }
}

TEST(GameDecisionsWithdrawalsTest, ARefusedExtensionIsLockedAndAShortPurseLockLastsOverIt)
{
    ServiceRig rig;
    IntSoldier& soldier = rig.Station<IntSoldier>("Bravo");
    rig.Region().coalition_no_extend = true;
    rig.TourOver(soldier);
    const auto& refused = OptionOf(*rig.card, "short term extension");
    ASSERT_TRUE(refused.isLocked());
    EXPECT_EQ(refused.lockedTitle, "Extended Deployment");
    // The refusal covers extensions alone, so the player can still send the unit home.
    EXPECT_FALSE(OptionOf(*rig.card, "int_soldier_withdraw").isLocked());

    rig.Region().extend_int_with_money = true;
    rig.Region().dollar_currency = 0.0f;
    // The region changed after the card opened, so the card is processed again to refresh its
    // locks. The options are then looked up anew instead of through the earlier reference.
    rig.decisions->ProcessEngaged(*rig.card);
    EXPECT_NE(OptionOf(*rig.card, "long term extension").lockedTitle, "Extended Deployment")
        << "the funds lock comes later and is the one shown";
    // Needed beside the check above, which an option with no lock at all would pass too.
    EXPECT_TRUE(OptionOf(*rig.card, "long term extension").isLocked());
}

// Six unused turns over four units make 1.5, handed out as whole turns, so each timer goes from 10
// to 11. The leaving unit, the one whose tour is already at zero and the national one are neither
// counted nor changed.
TEST(GameDecisionsWithdrawalsTest, SendingAUnitHomeHandsTheUnusedTurnsToTheCoalitionUnitsStillCounting)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    ServiceRig rig;
    IntSoldier& leaving = rig.Station<IntSoldier>("Bravo");
    std::vector<IntSoldier*> others;
    for (const char* zone : { "Alpha", "Charlie", "Delta", "Echo" })
        others.push_back(&rig.Station<IntSoldier>(zone));
    IntSoldier& finished = rig.Station<IntSoldier>("Foxtrot");
    NatSoldier& national = rig.Station<NatSoldier>("Alpha");
    // Every tour is set once the units stand: each turn of stationing counts them down.
    for (IntSoldier* other : others)
        other->withdraw_timer = 10.0f;
    national.withdraw_timer = 10.0f;
    rig.TourOver(leaving);
    finished.withdraw_timer = 0.0f;
    // Has to follow TourOver, which puts the turn back to 50: 50 + 20 - 64 leaves 6.
    Simulator::SetGameturn(64); // six turns left
    const float support = rig.Region().gov_perception_max;
    test_support::LogCapture log;
    rig.Choose(OptionOf(*rig.card, "int_soldier_withdraw"));

    for (const IntSoldier* other : others)
        EXPECT_FLOAT_EQ(other->withdraw_timer, 11.0f) << "six turns over four units";
    EXPECT_FLOAT_EQ(finished.withdraw_timer, 0.0f);
    EXPECT_FLOAT_EQ(national.withdraw_timer, 10.0f);
    EXPECT_TRUE(log.Contains("Info", "Gave 1 days extra withdraw_timer to 4 int_soldiers"))
        << ::testing::PrintToString(log.At("Info"));
    EXPECT_TRUE(leaving.isWithdrawing);
    EXPECT_FLOAT_EQ(rig.Region().gov_perception_max, support + 0.5f);
    EXPECT_EQ(rig.card->results.front().title, "Soldiers withdrawn");
    EXPECT_EQ(rig.decisions->DecisionOption("int_soldier_withdraw", "int_soldier_withdraw"), 1);
}

// Covers two ways a card goes without a choice: processing finds its soldier withdrawing, or it is
// removed by soldier and decision ident together.
TEST(GameDecisionsWithdrawalsTest, ACardWhoseSoldierLeftOrWasLostGoesWithoutAnyChoice)
{
    ServiceRig rig;
    IntSoldier& soldier = rig.Station<IntSoldier>("Bravo");
    rig.TourOver(soldier);
    soldier.Withdraw();
    EXPECT_FALSE(rig.decisions->ProcessEngaged(*rig.card)) << "a withdrawing soldier's card is dropped";

    rig.World().partner = &Partner::Warlord();
    NatSoldier& restless = rig.Station<NatSoldier>("Charlie");
    rig.TourOver(restless);
    ASSERT_EQ(rig.card->decision->ident, "warlord_soldier_withdraw");
    // Counted at this point because other cards may be open too; the removal must take away
    // exactly one.
    const size_t open = rig.decisions->engaged.size();
    EXPECT_FALSE(rig.decisions->RemoveEngagedWithdrawalDecision(&restless, "int_soldier_withdraw"))
        << "only a card of that decision";
    EXPECT_FALSE(rig.decisions->RemoveEngagedWithdrawalDecision(&soldier, "warlord_soldier_withdraw"))
        << "only a card about that soldier";
    // The world's event is the second way to the same removal, so it must be connected before it
    // is called.
    ASSERT_TRUE(rig.World().events.removeDecisionAbout);
    EXPECT_TRUE(rig.World().events.removeDecisionAbout(&restless, "warlord_soldier_withdraw"));
    EXPECT_EQ(rig.decisions->engaged.size(), open - 1);
    EXPECT_EQ(rig.decisions->DecisionOption("warlord_soldier_withdraw"), 0) << "no choice is counted";
    // A repeated removal finds nothing and answers false, so callers may ask twice.
    EXPECT_FALSE(rig.decisions->RemoveEngagedWithdrawalDecision(&restless, "warlord_soldier_withdraw"));
}

TEST(GameDecisionsWithdrawalsTest, RemovingAnOverdueCardLetsGoOfThePauseItHeld)
{
    ServiceRig rig;
    rig.World().partner = &Partner::Warlord();
    NatSoldier& restless = rig.Station<NatSoldier>("Charlie");
    rig.TourOver(restless);
    // Sets up by hand what an overdue card holds: its own flag and the named retain. The two
    // belong together, and the name must match the one the removal releases.
    rig.card->retainedPause = true;
    GlobalState::ForcedPause().Retain("GameDecisions");
    ASSERT_TRUE(GlobalState::ForcedPause().IsNamedRetainRetained("GameDecisions"));
    EXPECT_TRUE(rig.decisions->RemoveEngagedWithdrawalDecision(&restless, "warlord_soldier_withdraw"));
    EXPECT_FALSE(GlobalState::ForcedPause().IsNamedRetainRetained("GameDecisions"));
    EXPECT_FALSE(rig.card->token.Get()) << "its marker goes too";
}

// Takes one unit through three cards in a row: the bonus is paid, then a blind eye is turned, then
// the unit is disbanded. Each step relies on the extension count and the choices left by the one
// before.
TEST(GameDecisionsWithdrawalsTest, ARestlessWarlordUnitIsDisbandedPaidOrLetLoose)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    ServiceRig rig;
    rig.World().partner = &Partner::Warlord();
    EXPECT_TRUE(rig.decisions->MeetsGlobalCondition(*rig.decisions->Find("warlord_soldier_withdraw")));
    NatSoldier& restless = rig.Station<NatSoldier>("Charlie");
    rig.TourOver(restless);
    EXPECT_EQ(rig.card->title, "Warlord National Soldier Unit restless");
    EXPECT_EQ(OptionIdents(*rig.card), (std::vector<std::string> { "disband", "pay_off", "unleash" }));
    EXPECT_EQ(OptionTitles(*rig.card), (std::vector<std::string> { "Disband", "Pay Bonus", "Turn a Blind Eye" }));
    // Looks the option up at each call, since every TourOver puts a new card in the rig.
    const auto recruits = [&rig] {
        const auto& lines = OptionOf(*rig.card, "unleash").flavours;
        return std::count_if(lines.begin(), lines.end(),
            [](const std::string& line) { return line.find("Insurgent recruitment bonus") != std::string::npos; });
    };
    rig.Region().new_negotiation_speed = 0.0f;
    rig.Region().average_zone_stability_progress = 0.0f;
    rig.decisions->ProcessEngaged(*rig.card);
    EXPECT_EQ(recruits(), 0) << "no Insurgent line before the first blind eye";

    const std::string bonus = "Pay the unit a bonus. It keeps the soldiers happy for now.\nCosts $";
    EXPECT_EQ(OptionOf(*rig.card, "pay_off").flavours, (std::vector<std::string> { bonus + "6." }));
    rig.Choose(OptionOf(*rig.card, "pay_off"));
    // 100 dollars less the 6 shown on the option.
    EXPECT_FLOAT_EQ(rig.Region().dollar_currency, 94.0f);
    EXPECT_EQ(restless.withdraw_extended_count, 1);
    // The turn is still 50, so all twenty turns are added to 1.1 to 1.2 times the deployment time
    // of 30, giving 53 to 56. The small slack at the lower end allows for float rounding.
    EXPECT_GE(restless.withdraw_timer, 1.1f * 30.0f + 20.0f - 1e-3f);
    EXPECT_LT(restless.withdraw_timer, 1.2f * 30.0f + 20.0f);

    rig.TourOver(restless);
    // One extension so far has raised the bonus from 6 to 7 dollars.
    EXPECT_EQ(OptionOf(*rig.card, "pay_off").flavours, (std::vector<std::string> { bonus + "7." }));
    rig.Choose(OptionOf(*rig.card, "unleash"));
    // Turning a blind eye counts as an extension just as the bonus does.
    EXPECT_EQ(restless.withdraw_extended_count, 2);
    EXPECT_EQ(rig.card->results.back().title, "Turn a Blind Eye");
    rig.TourOver(restless);
    EXPECT_EQ(recruits(), 1) << "after a blind eye Insurgents may recruit";

    IntSoldier& coalition = rig.Station<IntSoldier>("Alpha");
    NatSoldier& national = rig.Station<NatSoldier>("Delta");
    coalition.withdraw_timer = 10.0f;
    national.withdraw_timer = 10.0f;
    // Stationing the two units stepped the world, so the turn is set back to leave the card its
    // full twenty. With one coalition unit to receive them, 10 + 20 gives 30.
    Simulator::SetGameturn(50);
    rig.Choose(OptionOf(*rig.card, "disband"));
    EXPECT_TRUE(restless.isWithdrawing);
    EXPECT_FLOAT_EQ(coalition.withdraw_timer, 30.0f) << "the twenty turns left go to the coalition unit";
    EXPECT_FLOAT_EQ(national.withdraw_timer, 10.0f);
    EXPECT_EQ(rig.card->results.front().title, "National Soldiers disbanded");
}

// The part turn is dropped: 7.6 turns late counts as 7, so the card dates from turn 43 and has 43
// + 20 - 50 = 13 turns left. TourOver is not used here because it would set the timer to zero.
TEST(GameDecisionsWithdrawalsTest, ACardAskedForLateKeepsTheDeadlineTheTourLeft)
{
    ServiceRig rig;
    IntSoldier& soldier = rig.Station<IntSoldier>("Bravo");
    soldier.withdraw_timer = -7.6f; // as restored from a save seven turns and more past its tour
    Simulator::SetGameturn(50);
    ASSERT_TRUE(soldier.TriggerWithdrawDecision());
    rig.card = rig.decisions->engaged.back();
    EXPECT_EQ(rig.card->engagedtime, 50 - 7);
    EXPECT_EQ(rig.card->timeleft(), 13);
}

} // namespace
} // namespace korvun::game
