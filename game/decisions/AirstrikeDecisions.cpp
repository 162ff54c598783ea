/*
 * Runs two region-level decisions about airstrikes: what risk to civilians the rules of engagement
 * accept, and how to answer a strike that killed civilians. Both methods are called in phases: a
 * global condition, then a zone condition, then a presentation that sets the texts and adds
 * options. An option body with outcome false only describes itself; with outcome true it also
 * applies its effects. Values rolled for a card sit in a shared Card captured by the option
 * bodies, so the odds and bands shown are the ones used. Apologies are counted for the region and
 * failed cover-ups for the zone, and both counts make later answers riskier.
 */
#include "game/decisions/AirstrikeDecisions.h"
#include "game/events/ZoneScreen.h"

#include "game/world/GameDifficulty.h"
#include "game/world/LaunchQueries.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "game/app/shell/LaunchData.h"
#include "game/app/shell/LaunchNeighbours.h"
#include "game/app/tables/Difficulty.h"
#include "game/app/tables/Partner.h"

#include "foundation/core/Log.h"
#include "foundation/core/Rand.h"
#include "foundation/core/Utils.h"
#include "foundation/data/Locale.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace korvun::game {

using korvun::Utils;
using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::Rand;
using korvun::engine::Rand1;

namespace {

bool LaunchedScenario(const WorldController& world, std::string_view name)
{
    // The launchdata test comes first so that launch() is not called without launch data. Without
    // it the result is false, and the scenario exclusions below do not apply.
    return world.launchdata && launch_queries::IsScenarioNamed(world.launch(), name);
}

/// Soldiers losing a fight in which the rules of engagement forbid air support.
bool AirSupportForbiddenInLostFight(const WorldSimulation& region, const ZoneSimulate& fought)
{
    // The comparisons are strict, so a zone whose chance equals the accepted risk is not
    // forbidden. Relaxing the rules exactly to the zone's chance is therefore enough to end this
    // condition.
    return fought.fight_progress < 0.3f && fought.collateral_chance() > region.acceptable_collateral_chance
        && fought.total_soldier_strength < fought.rebel_strength;
}

/// Neutrals turning hostile: a share of them and always one person.
void NeutralsTurn(ZoneSimulate& struck, float share)
{
    // Adds to the pending flow and leaves neutral_supporter itself alone. With 1000 neutrals and a
    // share of 0.004 this adds 4 + 1 = 5; with no neutrals it still adds 1.
    struck.n2r += struck.neutral_supporter * share + 1.0f;
}

/// Supporters turning neutral: a share of them and always one person.
void SupportersTurn(ZoneSimulate& struck, float share)
{
    // With 500 supporters and a share of 0.06 this adds 30 + 1 = 31 to the flow, on top of what is
    // already in it.
    struck.g2n += struck.gov_supporter * share + 1.0f;
}

/// An airstrike hit the zone's civilians and no card has answered it yet.
bool StrikeHitCivilians(const ZoneSimulate& struck)
{
    return struck.airstrike_collateral_hit >= 1;
}

// The risk is passed as a fraction from 0 to 1, which the P0 placeholder in the rule texts turns
// into a whole percentage.
std::string RuleLine(const char* format, float risk)
{
    return Locale::Text(format, risk);
}

} // namespace

// The table is a function-local static: it is built on the first call and the returned reference
// stays valid from then on. The values after each method name follow the order given in the
// comment below, so inserting or dropping one shifts the meaning of the rest.
const MethodTable<AirstrikeDecisions, VeskoDecisionAttribute>& AirstrikeDecisions::Table()
{
    // (maxfire, recent_event_and_dec_counter, reset_event_counter, repeat_interval, deadline, do_not_serialize,
    //  trigger, token, kibana, mutex, mutex_speed_mod)
    static const MethodTable<AirstrikeDecisions, VeskoDecisionAttribute> table {
        // Airstrikes
        KORVUN_METHOD(AirstrikeDecisions, collateral_risk_question, -1, 5, true, 40, 20, false, std::nullopt, "default",
            true, std::nullopt, 1.0f),
        KORVUN_METHOD(AirstrikeDecisions, airstrike_collateral_damage, -1, 0, true, 0, 21, false, std::nullopt,
            "default", true, std::nullopt, 1.0f),
    };
    return table;
}

// Asks for a new accepted risk, either because a losing fight is denied air support or because
// civilian hits have piled up. The chosen option writes acceptable_collateral_chance, which
// AirSupportForbiddenInLostFight reads on later checks.
std::optional<bool> AirstrikeDecisions::collateral_risk_question()
{
    if (condition_global) {
        const WorldSimulation& region = global();
        return region.has_airstrike && !LaunchedScenario(world, "Airdrop") && region.airstrike_count > 0;
    }
    if (condition_local) {
        const WorldSimulation& region = global();
        const ZoneSimulate& candidate = local();
        // A lost fight without air support qualifies at once, with no roll and no headquarters
        // needed.
        if (AirSupportForbiddenInLostFight(region, candidate)) return true;
        // The other way in is a 10% roll in a headquarters zone. The hits needed grow with the
        // times asked: more than 2 before the first question, more than 4 after one, more than 6
        // after two.
        return candidate.has_militairy_hq && Utils::Chance(0.1f)
            && region.airstrike_collateral_hit_total > 2 * NumFired("collateral_risk_question") + 2;
    }
    if (present_decision) {
        const WorldSimulation& region = global();
        const bool forbidden = AirSupportForbiddenInLostFight(region, local());
        const int32_t asked = NumFired("collateral_risk_question");
        DecisionTitle("Update Rules of Engagement for Airstrikes");
        // Only the wording depends on this. The region-wide concern needs more than 4 hits per
        // earlier question, so with one question asked 4 hits still give the text about the
        // soldiers in the zone and 5 give the broader one.
        if (forbidden && region.airstrike_collateral_hit_total > 4 * asked)
            DecisionDescription("There is concern within {operation} that the Rules of Engagement need adjusting: "
                                "civilian deaths have to be weighed against what our soldiers need. What risk is "
                                "acceptable?");
        else if (forbidden)
            DecisionDescription("Our soldiers in {zone} need air support that the Rules of Engagement forbid because "
                                "of the risk to civilians. What risk is acceptable?");
        else
            DecisionDescription("There is concern that the Rules of Engagement need tightening to prevent civilian "
                                "deaths. What risk is acceptable?");
        DecisionIcon("airstrike");
        struct Card {
            float riskband_down = 0.0f;
            float riskband_up = 0.0f;
        };
        // The option bodies hold the card by shared pointer, so both bands outlive this call and
        // stay as computed here even when the region's accepted risk changes.
        auto card = std::make_shared<Card>();
        // Tightening takes a quarter off and never leaves more than 0.5: an accepted risk of 0.4
        // becomes 0.3, while 0.8 would give 0.6 and becomes 0.5.
        card->riskband_down = std::clamp(std::min(0.75f * region.acceptable_collateral_chance, 0.5f), 0.0f, 1.0f);
        // Relaxing adds a tenth, or goes up to this zone's own chance if that is higher. From 0.4,
        // a zone at 0.6 gives 0.6, which permits the strike there; a zone at 0.2 gives 0.44. The
        // clamp stops it at 1.
        card->riskband_up
            = std::clamp(std::max(local().collateral_chance(), 1.1f * region.acceptable_collateral_chance), 0.0f, 1.0f);
        static constexpr const char* kForbidAbove
            = "Airstrikes may not be carried out if there is more than a {0:P0} risk of civilian casualties.";
        AddOption("reduce_risk", [this, card](bool outcome) {
            OptionTitle("Tighten rules");
            Flavour(RuleLine(kForbidAbove, card->riskband_down));
            if (!outcome) return;
            ResultNeutral(
                DecisionOutcomeTitle("Rules of Engagement tightened"), RuleLine(kForbidAbove, card->riskband_down));
            global().acceptable_collateral_chance = card->riskband_down;
        });
        AddOption("unchange", [this](bool outcome) {
            // Read from the region each time the body runs, because this option has no band of its
            // own on the card.
            const float current = global().acceptable_collateral_chance;
            OptionTitle("Keep rules unchanged");
            Flavour(RuleLine(kForbidAbove, current));
            if (!outcome) return;
            ResultNeutral(DecisionOutcomeTitle("Rules of Engagement unchanged"), RuleLine(kForbidAbove, current));
        });
        AddOption("increase_risk", [this, card](bool outcome) {
            // Exact float equality works here because the clamp yields exactly 1.0: at an accepted
            // risk of 1.0 the raw band of 1.1 is cut back to the same value. At 0.4 the band is at
            // least 0.44 and the option stays open.
            if (global().acceptable_collateral_chance == card->riskband_up)
                Locked("Rules cannot be relaxed further",
                    "Airstrikes are already being carried out at maximum risk to civilian casualties.");
            OptionTitle("Relax rules");
            Flavour(RuleLine("Airstrikes may now be carried out if there is less than a {0:P0} risk of civilian "
                             "casualties.",
                card->riskband_up));
            if (!outcome) return;
            ResultNeutral(
                DecisionOutcomeTitle("Rules of Engagement relaxed"), RuleLine(kForbidAbove, card->riskband_up));
            global().acceptable_collateral_chance = card->riskband_up;
        });
    }
    return std::nullopt;
}

// Offers an apology, a cover-up or a downplay for one strike that killed civilians. Presenting the
// card already uses up one of the zone's hits, whichever option is taken later.
std::optional<bool> AirstrikeDecisions::airstrike_collateral_damage()
{
    // The global phase only looks for a zone with an unanswered hit; the 90% roll is left to the
    // check of the single zone.
    if (condition_global) return !LaunchedScenario(world, "FlyingFortress") && SomeZoneMay<StrikeHitCivilians>(world);
    if (condition_local) return StrikeHitCivilians(local()) && Utils::Chance(0.9f);
    // Stands before the presentation so that a call with always_outcome set neither uses up a hit
    // nor builds a card.
    if (always_outcome) return std::nullopt;
    if (present_decision) {
        // A zone with 3 unanswered hits keeps 2 after this card, so it can qualify again for the
        // others.
        ZoneSimulate& struckZone = local();
        // Each card answers one strike that hit civilians; a card restored from a save takes none it lacks.
        struckZone.airstrike_collateral_hit = std::max(0, struckZone.airstrike_collateral_hit - 1);
        DecisionTitle("Airstike hits civilians in {zone}");
        DecisionDescription("The airstrike that {operation} authorised hit Insurgents in {zone} but also killed many "
                            "civilians. How should we respond?");
        DecisionIcon("airstrike");
        const WorldSimulation& region = global();
        struct Card {
            int32_t randomRange = 0;
            float outcome_probability_1 = 0.0f;
            float outcome_probability_2 = 0.0f;
        };
        auto card = std::make_shared<Card>();
        // Rolled once per card and used in the prices of both the apology and the downplay, so the
        // price shown does not move between runs of an option body.
        card->randomRange = Rand1::Int(-1, 1);
        const auto apologies = static_cast<float>(region.airstrike_collateral_apology);
        // The chance that an apology fails grows with the square of the region's count: 0 at none,
        // about 0.18 at 3, about 0.72 at 6. From 7 on the cap of 0.9 applies.
        card->outcome_probability_1 = std::clamp(apologies * apologies * 0.02f * Rand::Float(0.95f, 1.05f), 0.0f, 0.9f);
        const float coverUps = struckZone.local_cover_up_count;
        const auto chosen = static_cast<float>(DecisionOption("airstrike_collateral_damage", "coverup"));
        const bool hardest = RulesDifficulty(region) == Difficulty::MegaBrutal;
        // On the hardest difficulty travel is capped at 0.1, while the wider spread and the later
        // hostile-support factor push the chance up again.
        const float travel = hardest ? std::min(struckZone.internal_gov_travel, 0.1f) : struckZone.internal_gov_travel;
        const float spread = hardest ? 2.5f : 2.0f;
        // With travel 0.1, a cover-up count of 3, chosen at 2 and a spread of 2, the roll lies
        // between 0.9 and 7.1. The sum is then 0.09 to 0.71 plus 0.3 plus 0.02, and the chance
        // about 0.27 to 0.67. The count stops adding its 0.1 steps at 5, and chosen stops adding
        // at 0.174.
        card->outcome_probability_2 = 0.65f
            * (travel * Rand::Float(0.9f, spread * coverUps + 1.1f) + std::min(coverUps, 5.0f) * 0.1f
                + std::min(0.01f * chosen, 0.174f));
        // Even without hostile support this multiplies the chance by 1.5; at 0.3 hostile support
        // the factor is 1.8.
        if (hardest) card->outcome_probability_2 *= struckZone.hostile_support_perc + 1.5f;

        AddOption("Public Apology", [this, card](bool outcome) {
            WorldSimulation& state = global();
            ZoneSimulate& struck = local();
            const bool billionaire = world.partner == &Partner::Billionaire();
            // The Billionaire's price follows the apology count: 1 at a count of 0, 5 at 2, 9 at
            // 4. It is fixed before the count is raised further down.
            const int32_t cost = billionaire ? 2 * state.airstrike_collateral_apology + 1 : card->randomRange + 2;
            if (!billionaire) dollar_funds_check(cost);
            OptionTitle("Apologise");
            Flavour("Apologise, pay compensation to the families and hold an internal review.");
            Flavour("Costs ${0}.\nSlightly decrease Support Level.", { std::to_string(cost) });
            PartnerBonus(outcome, Partner::Billionaire(),
                Text("The Billionaire used personal resources to settle the incident at little cost to "
                     "{operation}.\nSpent {0}.",
                    { Locale::Money(cost) }),
                [this] {
                    WorldSimulation& paid = global();
                    // The maximum rises by the same amount as the corruption, so the gap between
                    // the two stays the same.
                    paid.corruption_max += corruption_low.value;
                    paid.corruption += corruption_low.value;
                });
            // This branch returns before the failure roll, so an apology settled by the
            // Billionaire cannot fail. It still adds 2 to the apology count, as much as a failed
            // one.
            if (billionaire) {
                if (!outcome) return;
                ResultNeutral(DecisionOutcomeTitle("Public apology received"),
                    DecisionOutcomeDescription(
                        "Despite the tragic loss of life the apology is accepted.\nDecrease Support Level."));
                NeutralsTurn(struck, 0.004f);
                state.airstrike_collateral_apology += 2;
                state.dollar_currency -= static_cast<float>(cost);
                return;
            }
            // Before the region's first apology the chance is 0 and the line is left out.
            if (card->outcome_probability_1 > 0.0f)
                Flavour("{0} Apology fails.", { default_chance(card->outcome_probability_1) });
            if (!outcome) return;
            state.dollar_currency -= static_cast<float>(cost);
            if (Utils::Chance(card->outcome_probability_1)) {
                // An accepted apology adds 1 and a failed one 2. One of each makes 3, so the next
                // failure costs 4 Reputation instead of 1 and turns more people.
                if (state.airstrike_collateral_apology < 3) {
                    ResultBad(DecisionOutcomeTitle("{operation} apology fails"),
                        DecisionOutcomeDescription("People are losing patience with repeated apologies.\nDecrease "
                                                   "Support Level.\nLose 1 Reputation."));
                    state.auth_change_other -= 1.0f;
                    SupportersTurn(struck, 0.06f);
                    NeutralsTurn(struck, 0.02f);
                } else {
                    ResultBad(DecisionOutcomeTitle("Worldwide condemnation"),
                        DecisionOutcomeDescription("The apology sparks anger: similar words changed nothing "
                                                   "before.\nDecrease Support Level.\nLose 4 Reputation."));
                    state.auth_change_other -= 4.0f;
                    SupportersTurn(struck, 0.1f);
                    NeutralsTurn(struck, 0.03f);
                }
                state.airstrike_collateral_apology += 2;
                return;
            }
            ResultNeutral(DecisionOutcomeTitle("Public apology received"),
                DecisionOutcomeDescription(
                    "Despite the tragic loss of life the apology is accepted.\nDecrease Support Level."));
            NeutralsTurn(struck, 0.004f);
            state.airstrike_collateral_apology += 1;
        });
        AddOption("coverup", [this, card](bool outcome) {
            ZoneSimulate& struck = local();
            OptionTitle("Cover Up");
            Flavour("Deny any responsibility for the airstrike.");
            Flavour("{0} Cover up fails.", { default_chance(card->outcome_probability_2) });
            // Worked out before the count is raised below: 3 Reputation at a count of 0, 5 at 1
            // and 9 at 3. The count is a float, hence the rounding.
            const int32_t loss = static_cast<int32_t>(std::nearbyint(2.0f * struck.local_cover_up_count + 3.0f));
            if (!outcome) return;
            // Comes before the failure roll, so choosing a cover-up ends the honesty achievement
            // for this campaign whether or not it succeeds. The campaign is saved at once to keep
            // that.
            if (world.launchdata && world.launch().isCampaign()) {
                Log::Info("Airstrike Coverup. Honesty is the best policy Achievement is disabled");
                world.launch().campaign->honesty_is_the_best_policy = false;
                world.launch().campaign->Save();
            }
            if (Utils::Chance(card->outcome_probability_2)) {
                ResultBad(DecisionOutcomeTitle("Cover up unsuccessful"),
                    DecisionOutcomeDescription("Communities at home and abroad are outraged.\nDecrease Support "
                                               "Level.\nLose {0} Reputation.",
                        { std::to_string(loss) }));
                SupportersTurn(struck, 0.15f);
                NeutralsTurn(struck, 0.04f);
                struck.local_autospawn += 1;
                global().auth_change_other -= static_cast<float>(loss);
                // Only a failed cover-up raises the count, by 1 under surveillance and by 3
                // without. That raises both the failure chance and the Reputation loss of the
                // zone's later cover-ups.
                struck.local_cover_up_count += struck.has_surveillance ? 1.0f : 3.0f;
                return;
            }
            ResultNeutral(DecisionOutcomeTitle("{zone} airstrike covered up"),
                DecisionOutcomeDescription("Airstrike successfully denied."));
            NeutralsTurn(struck, 0.005f);
        });
        AddOption("downplay", [this, card](bool outcome) {
            ZoneSimulate& struck = local();
            // With a population share of 0.052 the last term is 6.2 rounded up to 7; an option
            // count of 2 and a roll of -1 then give a price of 8.
            const int32_t cost = card->randomRange + DecisionOption("airstrike_collateral_damage", "downplay")
                + static_cast<int32_t>(std::ceil(100.0f * struck.zone_pop_perc + 1.0f));
            dollar_funds_check(cost);
            OptionTitle("Downplay");
            Flavour("Use payoffs and false information to downplay the tragedy and protect {operation_s} Reputation.");
            Flavour("Costs ${0}.", { std::to_string(cost) });
            if (outcome) {
                ResultNeutral(DecisionOutcomeTitle("Civilian casualties downplayed"),
                    DecisionOutcomeDescription("Payoffs and false information were used to downplay the tragedy."));
                global().dollar_currency -= static_cast<float>(cost);
                NeutralsTurn(struck, 0.004f);
            }
            // Both helpers take the outcome themselves and are called in either case, which is why
            // the block above does not return early.
            corruption_increase(outcome, corruption_medium, 1.0f);
            bad_international_pr(outcome, struck.zone_pop_perc + 0.2f, 5.0f);
        });
    }
    return std::nullopt;
}

} // namespace korvun::game
