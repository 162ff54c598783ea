/*
 * Checks what a decision option promises on its card and what it then does to the region and the
 * zone once it is chosen. A large table of builder calls goes through test::RunBuilderCases, while
 * the remaining tests drive a DecisionsRig by hand. There Bench runs a callback with outcome false
 * to collect the option's lines, and Choose runs the same callback with outcome true to apply the
 * consequences, so one lambda serves both passes. Stability, corruption and the random seed have
 * to be set beforehand, because chances and amounts are worked out from them.
 */
#include "game/decisions/GameDecisions.h"

#include "game/app/tables/Difficulty.h"

#include "tests/game/decisions/BuilderCases.h"
#include "tests/game/decisions/DecisionsRig.h"

#include "foundation/core/Rand.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace korvun::game {
namespace {

using test::BuilderCase;
using test::DecisionsRig;
using test::Expected;
using test::TestSymbols;
using R = WorldSimulation;
using Z = ZoneSimulate;

// The rows fall into three kinds. A certain consequence shows 100% and lists its result and the
// fields it moves. One that cannot happen, or is too rare, shows no line and lists a field that
// must stay put. One with a chance in between ends in true and checks its line alone, since
// whether it strikes depends on the draw.
TEST(GameDecisionsConsequencesTest, ChanceLinesFollowTheStateAndCertainConsequencesApply)
{
    // Setup for the rows that need nothing changed in the region or zone before the builder is
    // called.
    const auto none = [](R&, Z&) {};
    // A row gives its name, the setup, the builder call, the expected chance lines, an optional
    // slot left empty here, the expected result, then the region fields and the zone fields with
    // their changes. Lines start to show at 1%: corruption at 0.01 is shown and at 0.009 it is
    // not. The overrun's full chance of 1.0 shows as 70%, so 0.0142 comes to 0.00994 and stays
    // hidden.
    const std::vector<BuilderCase> cases = {
        { "corruption for certain", none,
            [](GameDecisions& g, bool o) { g.corruption_increase(o, g.corruption_high, 1.0f); },
            { "<i>100% chance:</i> Significantly increase Corruption" }, std::nullopt,
            Expected { "bad", "Corruption Increases",
                "The Mission's decision offers opportunities for unethical people to illegally enrich "
                "themselves.\nSignificantly increase Corruption" },
            { { &R::corruption, 0.064f }, { &R::corruption_max, 0.064f } }, {} },
        { "corruption cancelled by anti-corruption teams", [](R& r, Z&) { r.corruption_reduction_perc = 1.0f / 15.0f; },
            [](GameDecisions& g, bool o) { g.corruption_increase(o, g.corruption_high, 1.0f); }, {}, std::nullopt,
            std::nullopt, { { &R::corruption, 0.0f } }, {} },
        { "corruption too rare to show", none,
            [](GameDecisions& g, bool o) { g.corruption_increase(o, g.corruption_low, 0.009f); }, {}, std::nullopt,
            std::nullopt, { { &R::corruption, 0.0f } }, {} },
        { "corruption just common enough", none,
            [](GameDecisions& g, bool o) { g.corruption_increase(o, g.corruption_medium, 0.01f); },
            { "<i>1% chance:</i> Increase Corruption" }, std::nullopt, std::nullopt, {}, {}, true },
        { "overrun too rare to show", none, [](GameDecisions& g, bool o) { g.cost_overrun(o, 100, 0.0142f, 1.0f); }, {},
            std::nullopt, std::nullopt, { { &R::dollar_currency, 0.0f } }, {} },
        { "overrun likely", none, [](GameDecisions& g, bool o) { g.cost_overrun(o, 100, 1.0f, 1.0f); },
            { "<i>70% chance:</i> Costs overrun." }, std::nullopt, std::nullopt, {}, {}, true },
        { "backlash halved by remote outreach", [](R& r, Z&) { r.average_zone_stability_progress = 0.0f; },
            [](GameDecisions& g, bool o) {
                // The initiative lookup is replaced inside the builder call, just before the
                // consequence asks it, so the reduced chance is what both the line and the draw
                // see. This one grants a single initiative and denies the rest.
                g.initiativeApplied = [](std::string_view ident) { return ident == "remote_outreach_2"; };
                // The chance passed in is a full 1.0, yet the line reads 35%: the region's
                // stability progress of 0 and the outreach initiative have both been worked in by
                // the builder.
                g.generic_conservative_backlash(o, 1.0f, 1.0f);
            },
            { "<i>35% chance:</i> Conservative backlash." }, std::nullopt, std::nullopt, {}, {}, true },
        { "backlash quartered by both outreaches", [](R& r, Z&) { r.average_zone_stability_progress = 0.075f; },
            [](GameDecisions& g, bool o) {
                // Matching on the word instead of a full ident grants both outreach initiatives
                // with one test, whatever level the builder asks for.
                g.initiativeApplied
                    = [](std::string_view ident) { return ident.find("outreach") != std::string_view::npos; };
                g.generic_conservative_backlash(o, 1.0f, 1.0f);
            },
            { "<i>10% chance:</i> Conservative backlash." }, std::nullopt, std::nullopt, {}, {}, true },
        { "backlash in a stable region", [](R& r, Z&) { r.average_zone_stability_progress = 1.0f; },
            [](GameDecisions& g, bool o) { g.generic_conservative_backlash(o, 1.0f, 1.0f); }, {}, std::nullopt,
            std::nullopt, { { &R::hostile_perception_max, 0.0f } }, {} },
        { "backlash for certain", [](R& r, Z&) { r.average_zone_stability_progress = -1.0f; },
            [](GameDecisions& g, bool o) { g.generic_conservative_backlash(o, 1.0f, 1.5f); },
            { "<i>100% chance:</i> Conservative backlash." }, std::nullopt,
            Expected { "bad", "Conservative backlash",
                "Many people see The Mission's decision as an attack on traditional values.\nDecrease Support "
                "Level, particularly in Rural and Remote zones." },
            { { &R::rural_civilian_terrain_mod, -0.15f }, { &R::remote_civilian_terrain_mod, -0.15f },
                { &R::hostile_perception_max, 3.0f } },
            {} },
        { "zone support falls", [](R&, Z& z) { z.stability = 0.0f; },
            [](GameDecisions& g, bool o) { g.generic_local_support_level_fall(o, 1.0f, g.loc_support_fall_medium); },
            { "<i>100% chance:</i> Decrease zone Support Level." }, std::nullopt,
            Expected { "bad", "Zone Support Level falls",
                "The Mission's decision angers local people in Bravo Town.\nDecrease zone Support Level." },
            {}, { { &Z::gov_perception_local_mod, -2.5f }, { &Z::hostile_perception_local_gov_mod, 1.5f } } },
        { "region support falls", [](R& r, Z&) { r.stability_perc = 0.5f; },
            [](GameDecisions& g, bool o) { g.generic_regional_support_level_fall(o, 1.0f, g.support_fall_medium); },
            { "<i>100% chance:</i> Decrease Support Level." }, std::nullopt,
            Expected { "bad", "Support Level falls",
                "The Mission's decision angers the local population.\nDecrease Support Level." },
            { { &R::gov_perception_max, -2.0f }, { &R::hostile_perception_max, 1.2f } }, {} },
        { "insurgents help at most 95%", [](R& r, Z&) { r.max_rebel_territory = 20.0f; },
            [](GameDecisions& g, bool o) { g.insurgents_help_locals(o, 1.0f); },
            { "<i>95% chance:</i> Insurgents help locals." }, std::nullopt, std::nullopt, {}, {}, true },
        { "good publicity", none, [](GameDecisions& g, bool o) { g.generic_good_pr(o, 2.0f, 3.0f); },
            { "<i>100% chance:</i> Publicity boosts Reputation" }, std::nullopt,
            Expected {
                "good", "Reputation boost", "Word has got out about The Mission's decision.\nGain 3 Reputation." },
            { { &R::auth_change_other, 3.0f } }, {} },
        { "protests",
            [](R& r, Z&) {
                // Without government supporters and without stability progress nothing lowers the
                // chance, so the protest is certain and its hostility of 2 can be checked exactly.
                r.gov_supporter_perc = 0.0f;
                r.average_zone_stability_progress = 0.0f;
            },
            [](GameDecisions& g, bool o) { g.generic_regional_protests(o, 1.0f, 2.0f); },
            { "<i>100% chance:</i> Protests." }, std::nullopt,
            Expected { "bad", "Protests reduce Support Level",
                "People across the region feel The Mission doesn't care about them.\nIncrease hostility." },
            { { &R::hostile_perception_max, 2.0f } }, {} },
        { "recruits without talks",
            [](R& r, Z&) {
                // No stability progress and a negative negotiation speed leave nothing to hold
                // recruitment back. The 3 passed to the builder then arrives whole in
                // rebel_max_strength_local.
                r.average_zone_stability_progress = 0.0f;
                r.new_negotiation_speed = -1.0f;
            },
            [](GameDecisions& g, bool o) { g.generic_locals_join_insurgents(o, 1.0f, 3); },
            { "<i>100% chance:</i> Insurgent recruitment bonus." }, std::nullopt,
            Expected { "bad", "Insurgent recruitment bonus",
                "Due to The Mission's decision, there is an increase in local population joining the "
                "Insurgents.\nIncrease Insurgent Capability." },
            { { &R::rebel_max_strength_local, 3.0f } }, {} },
        { "no hypocrisy without the pledge", [](R& r, Z&) { r.universal_justice = false; },
            [](GameDecisions& g, bool o) { g.universal_justice_check(o, 2.0f, g.support_fall_medium); }, {},
            std::nullopt, std::nullopt, { { &R::gov_perception_max, 0.0f } }, {} },
        { "hypocrisy under the pledge", [](R& r, Z&) { r.universal_justice = true; },
            [](GameDecisions& g, bool o) { g.universal_justice_check(o, 2.0f, g.support_fall_medium); },
            { "<i>100% chance:</i> Anger over justice hypocrisy" }, std::nullopt,
            Expected { "bad", "Anger over Universal Justice Hypocrisy",
                "People feel let down: The Mission's decision contradicts the pledge to apply justice evenly and "
                "fairly to everyone.\nDecrease Support Level." },
            { { &R::gov_perception_max, -2.0f }, { &R::hostile_perception_max, 2.0f } }, {} },
        { "the rival cuts support", none,
            [](GameDecisions& g, bool o) { g.generic_foreign_strength_reduce(o, 1.0f, 1.5f); },
            { "<i>100% chance:</i> Rival slightly cuts support for Insurgents." }, std::nullopt,
            Expected { "good", "Insurgents lose support",
                "The foreign rival has slightly cut the funding and manpower that they are providing to the "
                "Insurgents... for now.\nDecrease Insurgent Capability." },
            { { &R::rebel_max_strength_foreign, -1.5f } }, {} },
        { "no rival line without a chance", none,
            [](GameDecisions& g, bool o) { g.generic_foreign_strength_reduce(o, 0.0f, 1.5f); }, {}, std::nullopt,
            std::nullopt, { { &R::rebel_max_strength_foreign, 0.0f } }, {} },
        { "international anger rounds its reputation up", none,
            [](GameDecisions& g, bool o) { g.bad_international_pr(o, 2.0f, 2.5f); },
            { "<i>100% chance:</i> International anger." }, std::nullopt,
            Expected { "bad", "International anger damages Reputation",
                "The Mission's actions have become a headline news item and have angered the International "
                "community.\nLose 3 Reputation." },
            { { &R::auth_change_other, -2.5f } }, {} },
        { "the warlord gets away",
            [](R& r, Z& z) {
                // The zone is stacked in the warlord's favour until the escape reaches 100%: half
                // corruption, strong hostile support, and no security, soldiers or government
                // support. local_autospawn starts at 0 so that the 2 found afterwards is exactly
                // what the escape added. The call itself returns whether he got away, which is why
                // its result has to equal outcome: false while the lines are collected, true when
                // chosen.
                r.corruption_max = 0.5f;
                z.security_level_max = 0.0f;
                z.hostile_support_perc = 0.6f;
                z.gov_support_perc = 0.0f;
                z.num_int_soldiers = 0;
                z.num_nat_soldiers = 0;
                z.local_autospawn = 0;
            },
            [](GameDecisions& g, bool o) { EXPECT_EQ(g.warlord_escapes_arrest(o), o); },
            { "<i>100% chance:</i> Warlord escapes." }, std::nullopt,
            Expected { "bad", "Warlord escapes arrest",
                "After The Mission failed to apprehend them, the warlord and his forces joined the Insurgents." },
            { { &R::rebel_max_strength_local, 1.0f } }, {}, false,
            [](const R&, const Z& z) { EXPECT_EQ(z.local_autospawn, 2); } },
        { "no objection with a tiny chance", [](R& r, Z&) { r.peace_deal_succeed_perc = 0.0f; },
            [](GameDecisions& g, bool o) { g.insurgent_negotiate_object(o, 0.005f); }, {}, std::nullopt, std::nullopt,
            { { &R::total_negotiation_points, 0.0f } }, {} },
        { "objections at the hardest difficulty",
            [](R& r, Z&) {
                // The difficulty sets how far the talks are thrown back. Here 6 points leave
                // total_negotiation_points, which has 10 to lose, and turn up in
                // temp_negotiation_points, which starts empty.
                r.difficulty = Difficulty::MegaBrutal;
                r.peace_deal_succeed_perc = 0.0f;
                r.total_negotiation_points = 10.0f;
                r.temp_negotiation_points = 0.0f;
            },
            [](GameDecisions& g, bool o) { g.insurgent_negotiate_object(o, 1.0f); },
            { "<i>100% chance:</i> Insurgent objections." }, std::nullopt,
            Expected { "bad", "Insurgent objections disrupt talks",
                "The peace talks have been set back significantly: the Insurgents feel unfairly treated, and "
                "negotiations will take longer." },
            { { &R::total_negotiation_points, -6.0f }, { &R::temp_negotiation_points, 6.0f } }, {} },
    };
    test::RunBuilderCases(cases);
}

// Runs two drawn consequences under 40 fixed seeds and collects the amounts in sets. Comparing
// whole sets checks two things at once: a value outside the range fails, and so does a value
// inside it that never came up. A 0 in either set would mean that a consequence supposed to be
// certain did not strike.
TEST(GameDecisionsConsequencesTest, DrawnAmountsStayInTheirRanges)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    std::set<int32_t> overruns;
    std::set<int32_t> recruits;
    // A new rig for each seed keeps one round's spending and recruits out of the next.
    for (int32_t seed = 1; seed <= 40; ++seed) {
        DecisionsRig rig;
        // The generator is shared, so it is seeded after the rig has been built; draws made during
        // construction then cannot shift the ones being measured.
        korvun::engine::Rand::Default().Seed(seed);
        rig.Region().dollar_currency = 100.0f;
        ZoneSimulate& zone = rig.Local("Bravo");
        // An unstable zone makes the bankruptcy certain, and the autospawn count starts at zero so
        // that its final value is the number drawn.
        zone.stability = 0.0f;
        zone.relative_zone_size = 4.0f;
        zone.local_autospawn = 0;
        // Both consequences sit in one option and draw from the same generator one after the
        // other. Swapping the two calls would change which amounts a given seed yields.
        rig.Choose(rig.Bench("Bravo", [&](bool outcome) {
            // A chance of 2.0 is above certainty, which leaves room for whatever factor the
            // builder applies to it. The impact of 0.5 turns the 10 into a highest cost of 5.
            rig.decisions->cost_overrun(outcome, 10, 2.0f, 0.5f);
            rig.decisions->farmers_bankrupted(outcome, 1.0f, 2);
        }));
        // The region began with 100, so the difference is the cost: 97 left means 3 is inserted.
        overruns.insert(static_cast<int32_t>(100.0f - rig.Region().dollar_currency));
        recruits.insert(zone.local_autospawn);
    }
    EXPECT_EQ(overruns, (std::set<int32_t> { 1, 2, 3, 4, 5 })) << "ten dollars at half the impact: $1 to $5";
    EXPECT_EQ(recruits, (std::set<int32_t> { 1, 2, 3 })) << "two joining: one to three insurgents";
}

// cover_up reports whether the secret holds, and the callback stores that answer. Being chosen is
// not enough and neither is luck: the three rows show a cover-up that was merely displayed, one
// exposed for 4 Reputation, and one that held for free.
TEST(GameDecisionsConsequencesTest, ACoverUpHoldsOnlyWhenChosenAndNotFoundOut)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    // One row sets the corruption and the chance of discovery, says whether the option is taken,
    // and gives the answer and the Reputation change to expect.
    struct Case {
        float corruption;
        float chance;
        bool choose;
        bool held;
        float reputationChange;
    };
    const Case cases[] = {
        { 0.0f, 1.0f, false, false, 0.0f }, // only refreshed
        { 0.6f, 2.0f, true, false, -4.0f }, // found out for certain
        { 0.0f, 0.0f, true, true, 0.0f }, // never found out
    };
    for (const Case& c : cases) {
        DecisionsRig rig;
        rig.Region().corruption = c.corruption;
        rig.Region().intel = 1.0f;
        const float before = rig.Region().auth_change_other;
        // Empty until the callback has run, so a callback that was never called cannot pass for a
        // cover-up that failed.
        std::optional<bool> held;
        // Bench already runs the callback once, which leaves held at false. The callback keeps
        // references to held, c and rig, so it must not be used beyond this loop round.
        DecisionsRig::Option& option
            = rig.Bench("Bravo", [&](bool outcome) { held = rig.decisions->cover_up(outcome, c.chance, 4.0f); });
        // This differs from the rival's line in the table above, which disappears when its chance
        // is 0.
        EXPECT_EQ(option.flavours.size(), 1u) << "the line shows even without a chance";
        // Choosing runs the callback a second time and overwrites the false stored by Bench.
        if (c.choose) rig.Choose(option);
        EXPECT_EQ(held, c.held);
        EXPECT_FLOAT_EQ(rig.Region().auth_change_other, before + c.reputationChange);
    }
}

// With a chance of 0 the good ending is ruled out, so the loss needs no seed: the card shows no
// chance line, and choosing the option yields the second title together with the penalty.
TEST(GameDecisionsConsequencesTest, AHostageWithoutAChanceIsAlwaysLost)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    DecisionsRig rig;
    rig.Region().starting_rebel_max = 10;
    const float before = rig.Region().auth_change_other;
    // The two titles are for the good and the bad ending, in that order. The 0.0f is the chance of
    // release and the 5 is the Reputation at stake, which reappears in the result text and in the
    // final balance.
    DecisionsRig::Option& option = rig.Bench("Bravo", [&](bool outcome) {
        rig.decisions->person_release_or_kill(outcome, "Hostage released", "Hostage lost", 0.0f, 5, 0.6f, false);
    });
    EXPECT_TRUE(option.flavours.empty());
    rig.Choose(option);
    // The size is asserted because front() on an empty list would be undefined behaviour.
    ASSERT_EQ(rig.card->results.size(), 1u);
    EXPECT_EQ(rig.card->results.front().ident, "bad");
    EXPECT_EQ(rig.card->results.front().title, "Hostage lost");
    EXPECT_EQ(rig.card->results.front().body, "They have vanished along with their captors.\nLose 5 Reputation.");
    EXPECT_FLOAT_EQ(rig.Region().auth_change_other, before - 5.0f);
}

} // namespace
} // namespace korvun::game
