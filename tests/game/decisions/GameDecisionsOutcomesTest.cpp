/*
 * Checks what a decision option shows when it is built and what it changes once chosen, through
 * builder calls that receive an outcome flag. Plain cases sit in a table handed to a shared
 * runner, while the governor bonus and peace progress have their own tests because they also
 * depend on a callback count or an emitted signal. Those two follow one order: prepare a fresh
 * rig, build an option on zone "Bravo", choose it, then compare the simulation state, result card
 * or signal values. Locals captured by reference in the lambdas carry what happened back to the
 * assertions, so they must stay in scope until the choice is made.
 */
#include "game/decisions/GameDecisions.h"

#include "game/app/tables/Partner.h"

#include "tests/game/decisions/BuilderCases.h"
#include "tests/game/decisions/DecisionsRig.h"

#include "foundation/data/Locale.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace korvun::game {
namespace {

using korvun::engine::Locale;
using test::BuilderCase;
using test::DecisionsRig;
using test::Expected;
using test::SetReputation;
using test::TestSymbols;

// Sets the whole balance instead of adding to it, so the number in a row is exactly what the cost
// is compared with: 1500 meets a cost of 1500, while 1499 locks the option.
void Money(WorldSimulation& region, float dollars)
{
    region.dollar_currency = dollars;
}

// Pairs of rows pin the edges. Reputation 3 allows a loss of 3 but reputation 2 does not, and a
// zero amount drops the text line for dollar_bonus, GiveReputation and auth_loss, whereas
// GiveMoney still prints "Gain $0."
TEST(GameDecisionsOutcomesTest, BuildersShowTheirLineLockWhenShortAndApplyOnlyWhenChosen)
{
    // For rows whose outcome needs no special starting state; they run on whatever the rig sets up
    // by default.
    const auto none = [](WorldSimulation&, ZoneSimulate&) {};
    // Each row gives a name, the setup, the builder call, the option's lines, the lock's title and
    // text, the result card, then region changes and zone changes. The numbers are differences,
    // not final values: starting from 1500, a cost of 1500 is written as -1500, not 0. Rows with a
    // lock leave both change lists empty. Support rows pair opposite signs, so a region-wide boost
    // of 2 for the government is also -2 for the hostile side, and a zone boost of 4.5 lands in
    // the zone list alone.
    const std::vector<BuilderCase> cases = {
        { "cost with exactly enough funds", [](WorldSimulation& r, ZoneSimulate&) { Money(r, 1500); },
            [](GameDecisions& g, bool o) { g.AddCost(o, 1500); }, { "Costs $1,500." }, std::nullopt, std::nullopt,
            { { &WorldSimulation::dollar_currency, -1500.0f } }, {} },
        { "cost one dollar short", [](WorldSimulation& r, ZoneSimulate&) { Money(r, 1499); },
            [](GameDecisions& g, bool o) { g.AddCost(o, 1500); }, { "Costs $1,500." },
            std::make_pair("Insufficient Funds", "To choose this option, The Mission needs $1500."), std::nullopt, {},
            {} },
        { "cost short with overdraft allowed",
            [](WorldSimulation& r, ZoneSimulate&) {
                // Far below the 1500 cost, so only the overdraft flag can keep this option
                // unlocked.
                Money(r, 10);
                // With overdraft the full 1500 is still deducted, not just the 10 available, which
                // takes the balance to -1490.
                r.allow_funds_overdraft = true;
            },
            [](GameDecisions& g, bool o) { g.AddCost(o, 1500); }, { "Costs $1,500." }, std::nullopt, std::nullopt,
            { { &WorldSimulation::dollar_currency, -1500.0f } }, {} },
        { "money given", none, [](GameDecisions& g, bool o) { g.GiveMoney(o, 0); }, { "Gain $0." }, std::nullopt,
            std::nullopt, { { &WorldSimulation::dollar_currency, 0.0f } }, {} },
        { "funds received", none, [](GameDecisions& g, bool o) { g.dollar_bonus(o, 250); }, { "Gain $250." },
            std::nullopt, Expected { "good", "Funds received", "The Mission gains $250" },
            { { &WorldSimulation::dollar_currency, 250.0f } }, {} },
        { "no funds bonus of nothing", none, [](GameDecisions& g, bool o) { g.dollar_bonus(o, 0); }, {}, std::nullopt,
            std::nullopt, { { &WorldSimulation::dollar_currency, 0.0f } }, {} },
        { "reputation given", none, [](GameDecisions& g, bool o) { g.GiveReputation(o, 4); }, { "Gain 4 Reputation." },
            std::nullopt, std::nullopt, { { &WorldSimulation::auth_change_other, 4.0f } }, {} },
        { "no reputation below one", none, [](GameDecisions& g, bool o) { g.GiveReputation(o, 0); }, {}, std::nullopt,
            std::nullopt, { { &WorldSimulation::auth_change_other, 0.0f } }, {} },
        { "reputation lost with exactly enough", [](WorldSimulation& r, ZoneSimulate&) { SetReputation(r, 3); },
            [](GameDecisions& g, bool o) { g.auth_loss(o, 3); }, { "Lose 3 Reputation." }, std::nullopt,
            Expected { "bad", "Reputation decreases", "The Mission loses 3 reputation" },
            { { &WorldSimulation::auth_change_other, -3.0f } }, {} },
        { "reputation lost beyond what the player has", [](WorldSimulation& r, ZoneSimulate&) { SetReputation(r, 2); },
            [](GameDecisions& g, bool o) { g.auth_loss(o, 3); }, { "Lose 3 Reputation." },
            std::make_pair("Reputation too low",
                "The Mission has insufficient Reputation to choose this option. You have 2 but you need 4 "
                "Reputation."),
            std::nullopt, {}, {} },
        { "no reputation loss of nothing", none, [](GameDecisions& g, bool o) { g.auth_loss(o, 0); }, {}, std::nullopt,
            std::nullopt, { { &WorldSimulation::auth_change_other, 0.0f } }, {} },
        { "region support gained", none, [](GameDecisions& g, bool o) { g.region_support_gain(o, g.support_high); },
            { "Significantly increase Support Level" }, std::nullopt,
            Expected { "good", "Support Level increases",
                "The Mission's decision pleases the population of Vesko.\nSignificantly increase Support Level." },
            { { &WorldSimulation::gov_perception_max, 3.0f } }, {} },
        { "region support lost", none, [](GameDecisions& g, bool o) { g.region_support_fall(o, g.support_fall_mega); },
            { "Catastrophically decrease Support Level" }, std::nullopt,
            Expected { "bad", "Support Level falls",
                "The Mission's decision angers the population of Vesko.\nCatastrophically decrease Support Level." },
            { { &WorldSimulation::gov_perception_max, -15.0f } }, {} },
        { "support boosted region-wide", none,
            [](GameDecisions& g, bool o) { g.GlobalSupportBoost(o, g.support_medium); }, { "Increase Support Level." },
            std::nullopt, std::nullopt,
            { { &WorldSimulation::gov_perception_max, 2.0f }, { &WorldSimulation::hostile_perception_max, -2.0f } },
            {} },
        { "support lowered region-wide", none,
            [](GameDecisions& g, bool o) { g.GlobalSupportFall(o, g.support_fall_low); },
            { "Slightly decrease Support Level." }, std::nullopt, std::nullopt,
            { { &WorldSimulation::gov_perception_max, -1.0f }, { &WorldSimulation::hostile_perception_max, 1.0f } },
            {} },
        { "zone support boosted", none, [](GameDecisions& g, bool o) { g.LocalSupportBoost(o, g.loc_support_high); },
            { "Significantly increase zone Support Level." }, std::nullopt, std::nullopt, {},
            { { &ZoneSimulate::gov_perception_local_mod, 4.5f },
                { &ZoneSimulate::hostile_perception_local_gov_mod, -4.5f } } },
        { "zone support lowered", none,
            [](GameDecisions& g, bool o) { g.LocalSupportFall(o, g.loc_support_fall_medium); },
            { "Decrease zone Support Level." }, std::nullopt, std::nullopt, {},
            { { &ZoneSimulate::gov_perception_local_mod, -2.5f },
                { &ZoneSimulate::hostile_perception_local_gov_mod, 2.5f } } },
        { "corruption gained", none, [](GameDecisions& g, bool o) { g.GainCorruption(o, g.corruption_vhigh); },
            { "Very significantly increase corruption." }, std::nullopt, std::nullopt,
            { { &WorldSimulation::corruption, 0.11f }, { &WorldSimulation::corruption_max, 0.11f } }, {} },
        { "no further extension", [](WorldSimulation& r, ZoneSimulate&) { r.coalition_no_extend = true; },
            [](GameDecisions& g, bool) { g.no_extend_check(); }, {},
            std::make_pair("Extended Deployment",
                "There is no option to extend deployment of coalition soldiers "
                "further."),
            std::nullopt, {}, {} },
        { "no intel", [](WorldSimulation&, ZoneSimulate& z) { z.full_intel = false; },
            [](GameDecisions& g, bool) { g.intel_check(); }, {},
            std::make_pair("No Intel", "The Mission doesn't know enough about the zone to choose this option."),
            std::nullopt, {}, {} },
        { "insecure zone", [](WorldSimulation&, ZoneSimulate& z) { z.security_level_perc = 0.99f; },
            [](GameDecisions& g, bool) { g.security_check(); }, {},
            std::make_pair("Security too low", "The zone is insecure. You can't choose this option"), std::nullopt, {},
            {} },
        { "secure zone with intel",
            [](WorldSimulation&, ZoneSimulate& z) {
                z.full_intel = true;
                // Together with the 0.99 of the insecure row this brackets the limit: 0.99 must
                // lock and 1.0 must pass.
                z.security_level_perc = 1.0f;
            },
            [](GameDecisions& g, bool) {
                // Both checks run on the same option, so a lock from either one would fail the
                // row. They take no outcome flag, which is why the lambda leaves its bool unnamed.
                g.intel_check();
                g.security_check();
            },
            {}, std::nullopt, std::nullopt, {}, {} },
    };
    test::RunBuilderCases(cases);
}

// The bonus is always offered for the economist; only the governor in office differs between the
// two passes.
TEST(GameDecisionsOutcomesTest, TheGovernorBonusComesOnlyWithThatGovernor)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    for (const bool governs : { true, false }) {
        SCOPED_TRACE(governs ? "the economist governs" : "another governor");
        DecisionsRig rig;
        rig.World().partner = governs ? &Partner::Economist() : &Partner::CivilServant();
        // A counter instead of a flag, so a callback run both while building and on choosing would
        // give 2 and fail.
        int32_t applied = 0;
        DecisionsRig::Option& option = rig.Bench("Bravo", [&](bool outcome) {
            rig.decisions->PartnerBonus(outcome, Partner::Economist(), "Budgets stretch further.", [&] { ++applied; });
        });
        const std::vector<std::string> lines = governs
            ? std::vector<std::string> { "", "<i>100% chance:</i> Governor Bonus." }
            : std::vector<std::string> {};
        // Compared before the choice, because the bonus line has to be visible while the player is
        // still deciding. The whole vector is matched, so an extra line or a different order fails
        // too.
        EXPECT_EQ(option.flavours, lines);
        rig.Choose(option);
        EXPECT_EQ(applied, governs ? 1 : 0);
        if (!governs) continue;
        // Fatal on purpose: calling front() on an empty vector is undefined, so the test must stop
        // here if no result was added.
        ASSERT_FALSE(rig.card->results.empty());
        const auto& result = rig.card->results.front();
        EXPECT_EQ(result.ident, "special");
        EXPECT_EQ(result.title, "The Governor");
        EXPECT_EQ(result.body, "Budgets stretch further.");
        EXPECT_EQ(result.cornerImage, std::optional<std::string>(Partner::Economist().sprite));
    }
}

// Progress is a fraction of one, while the signal carries points out of a hundred.
TEST(GameDecisionsOutcomesTest, PeaceProgressCompletesAtOneAndFloatsWholePoints)
{
    struct Case {
        float before;
        float value;
        float after;
        bool complete;
        // Empty means no signal is expected. 0.004 is 0.4 points, less than a whole one, so
        // nothing is shown; 0.125 is 12.5 points and shows 12.
        std::optional<int32_t> shown;
    };
    // In the first row 0.8 + 0.3 would be 1.1, so the stored value stops at 1.0 and completes the
    // peace. The points shown still come from the full 0.3, giving 30 and not the 20 that were
    // left.
    const Case cases[] = {
        { 0.8f, 0.3f, 1.0f, true, 30 },
        { 0.2f, 0.004f, 0.204f, false, std::nullopt },
        { 0.5f, 0.125f, 0.625f, false, 12 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // A new rig per case keeps the completion flag set by the first row from leaking into the
        // later rows, which expect it to be false.
        DecisionsRig rig;
        rig.Region().negotiation_peace_perc = c.before;
        std::optional<int32_t> shown;
        std::string icon;
        // Connected before the choice, since the signal is expected while the outcome is applied.
        const eng::Connection watching = rig.decisions->peaceProgressShown.Connect(
            [&](const ZoneController& zone, int32_t points, const std::string& path) {
                // Compares addresses, so the signal must pass the rig's own zone object and not a
                // copy of it.
                EXPECT_EQ(&zone, &rig.Zone("Bravo"));
                shown = points;
                icon = path;
            });
        rig.Choose(rig.Bench("Bravo", [&](bool outcome) {
            // add_peace_perc takes no outcome flag, so the lambda has to test it; otherwise any
            // call with a false outcome would add progress as well.
            if (outcome) rig.decisions->add_peace_perc(c.value);
        }));
        // Sums such as 0.2 + 0.004 are not exact in float, hence the tolerant comparison.
        EXPECT_FLOAT_EQ(rig.Region().negotiation_peace_perc, c.after);
        EXPECT_EQ(rig.Region().peace_victory_override, c.complete);
        // Two empty optionals compare equal, so this one line covers both the silent case and the
        // exact number of points.
        EXPECT_EQ(shown, c.shown);
        if (shown) {
            EXPECT_EQ(icon, "notification icons/icon_peace");
        }
    }
}

} // namespace
} // namespace korvun::game
