/*
 * Implements seven insurgency decisions set in villages, farms and ancient sites, and the table
 * that lists them. A decision method is one function with several jobs: member flags choose
 * whether it answers a region-wide condition, a zone condition or, in one case, a validity check,
 * or presents the decision. Presenting draws the random amounts, writes the text and adds the
 * options as lambdas. A lambda run with outcome false describes its option; run with true, it also
 * reports results and changes the zone and world simulations. Values drawn while presenting are
 * shared with the lambdas, so that description and result agree.
 */
#include "game/decisions/InsurgencyDecisions.h"

#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "game/app/progress/Achievement.h"
#include "game/app/progress/AchievementController.h"
#include "game/app/tables/Partner.h"
#include "game/app/tables/SimulationTypes.h"

#include "foundation/core/Rand.h"
#include "foundation/core/Utils.h"
#include "foundation/data/Locale.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

namespace korvun::game {

using korvun::Utils;
using korvun::engine::Locale;
using korvun::engine::Rand;
using korvun::engine::Rand1;

namespace {

/// A reputation amount that may be a half: "1", "1.5".
std::string Decimal(float value)
{
    // Room to spare: %g writes at most six significant digits with a sign and exponent, and
    // snprintf cuts a longer text instead of writing past the array.
    char text[32];
    // %g drops trailing zeros, so 1.0f gives "1" and 1.5f gives "1.5", where std::to_string would
    // give "1.500000".
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

} // namespace

// The table is a function-local static: it is built on the first call and the same object is
// returned afterwards, so references to it stay valid until the program ends. The rows are
// positional and follow the column list below, so a value added or moved must be changed in each
// row. The rows agree in every column but maxfire, which is 0 for underground_cell and 1 for the
// others.
const MethodTable<InsurgencyDecisions, VeskoDecisionAttribute>& InsurgencyDecisions::Table()
{
    // (maxfire, recent_event_and_dec_counter, reset_event_counter, repeat_interval, deadline, do_not_serialize,
    //  trigger, token, kibana, mutex, mutex_speed_mod)
    static const MethodTable<InsurgencyDecisions, VeskoDecisionAttribute> table {
        KORVUN_METHOD(InsurgencyDecisions, rural_infestation, 1, 6, true, 0, 20, false, std::nullopt, "default", true,
            "narrative", 1.5f),
        KORVUN_METHOD(InsurgencyDecisions, field_ambushes, 1, 6, true, 0, 20, false, std::nullopt, "default", true,
            "narrative", 1.5f),
        KORVUN_METHOD(InsurgencyDecisions, archeology, 1, 6, true, 0, 20, false, std::nullopt, "default", true,
            "narrative", 1.5f),
        KORVUN_METHOD(InsurgencyDecisions, bombing_statues, 1, 6, true, 0, 20, false, std::nullopt, "default", true,
            "narrative", 1.5f),
        KORVUN_METHOD(InsurgencyDecisions, tribal_arms_deal, 1, 6, true, 0, 20, false, std::nullopt, "default", true,
            "narrative", 1.5f),
        KORVUN_METHOD(InsurgencyDecisions, soldier_frisking, 1, 6, true, 0, 20, false, std::nullopt, "default", true,
            "narrative", 1.5f),
        KORVUN_METHOD(InsurgencyDecisions, underground_cell, 0, 6, true, 0, 20, false, std::nullopt, "default", true,
            "narrative", 1.5f),
    };
    return table;
}

// Farmers lose a harvest to aphids. The flags are tested in order and the first one set decides
// the answer; with none of them set the method returns no value. The three options trade money
// against support, and each can go on to farmers_bankrupted with its own figures.
std::optional<bool> InsurgencyDecisions::rural_infestation()
{
    // The cheap and rare 0.002 chance comes first. Because && stops at the first false,
    // NarrativeDraw runs only when that chance has succeeded, so moving it forward would change
    // how often it is called.
    if (condition_global) return Utils::Chance(0.002f) && NarrativeDraw() && global().insurgency_started;
    if (condition_local) {
        const ZoneSimulate& here = local();
        // The zone must be rural, fully secured and fully scouted. This dereferences zone, so a
        // zone has to be set before the local condition is asked for.
        return zone->core_zone_type == CoreZoneType::Rural && here.security_level_perc >= 1.0f && here.full_intel
            && DecisionTheme::ClearOfEruption(here);
    }
    if (present_decision) {
        // One draw serves both paid options, which keeps their prices in step: a draw of -1 makes
        // advice cost 3 and pesticides 6. The lambdas hold the shared pointer by value, so the
        // number outlives this call and is the same each time an option runs.
        const auto r = std::make_shared<int32_t>(Rand1::Int(-1, 1));
        DecisionTitle("Aphid infestation affecting crop yields");
        DecisionDescription("Farmers in {zone} report harvests ruined by an aphid infestation. What will {operation} "
                            "give them?");
        DecisionIcon("desert");
        AddOption("pracitical_training", [this, r](bool outcome) {
            const int32_t c = 4 + *r;
            // Checked in the description pass as well as the outcome pass, and before the cost is
            // subtracted further down.
            dollar_funds_check(c);
            OptionTitle("Advice");
            Flavour("Give the farmers limited practical advice on saving their crops.");
            Flavour("Costs ${0}.", { std::to_string(c) });
            if (outcome) {
                ResultNeutral(DecisionOutcomeTitle("Practical training provided"),
                    DecisionOutcomeDescription("The farmers were given limited practical advice on saving their "
                                               "crops."));
                global().dollar_currency -= static_cast<float>(c);
            }
            // Called outside the outcome block with the flag passed on, so the helper takes part
            // in both passes. The figures differ by option: 0.8 and 2 here, 0.5 and 1 for
            // pesticides, 1.0 and 4 for doing nothing.
            farmers_bankrupted(outcome, 0.8f, 2);
        });
        AddOption("chemical_training", [this, r](bool outcome) {
            WorldSimulation& region = global();
            const int32_t c = 7 + *r;
            dollar_funds_check(c);
            OptionTitle("Pesticides");
            Flavour("Provide pesticides and train the farmers to use them.");
            Flavour("Increase Support Level.");
            Flavour("Costs ${0}.", { std::to_string(c) });
            // The dividend is 1 unless excess-fund investment is on, which adds the funds above
            // 40, held between 1 and 5. Funds of 43 give 1 + 3 = 4, funds of 30 give 1 + 1 = 2,
            // and funds of 60 give 1 + 5 = 6. It is worked out on each run of the option, from the
            // funds before this option's cost is taken.
            const float dividend = 1.0f
                + (region.billionaire_excess_fund_investment ? std::clamp(region.dollar_currency - 40.0f, 1.0f, 5.0f)
                                                             : 0.0f);
            PayBillionaireDividend(outcome, dividend);
            // Partners are compared by address, so this relies on Partner::Billionaire() returning
            // the same object on every call and on world.partner pointing at that object, not at a
            // copy.
            const bool billionaire = world.partner == &Partner::Billionaire();
            if (outcome) {
                ResultGood(DecisionOutcomeTitle("Chemical training provided"),
                    DecisionOutcomeDescription("Pesticides and training were provided.\nIncrease Support Level."));
                // With the billionaire partner the operation keeps its money, and the
                // farmers_bankrupted step below is skipped too. The support gain is the same for
                // every partner.
                if (!billionaire) region.dollar_currency -= static_cast<float>(c);
                local().gov_perception_local_mod += 3.0f;
            }
            if (!billionaire) farmers_bankrupted(outcome, 0.5f, 1);
        });
        AddOption("do_nothing", [this](bool outcome) {
            OptionTitle("Do nothing");
            Flavour("{operation} is unable to help.\nDecrease Support Level.");
            if (outcome) {
                ResultNeutral(DecisionOutcomeTitle("Did nothing"),
                    DecisionOutcomeDescription("{operation} did nothing to help.\nDecrease Support Level."));
                // Refusing to help raises the hostile modifier by 3, while the pesticide option
                // raises the government one by the same amount; the two are separate fields of the
                // zone.
                local().hostile_perception_local_gov_mod += 3.0f;
            }
            farmers_bankrupted(outcome, 1.0f, 4);
        });
    }
    return std::nullopt;
}

// Insurgents ambush foreign soldiers from wheat fields. Unlike the other decisions here,
// presenting this one makes the rebels stronger at once, and the two options that burn the fields
// undo that.
std::optional<bool> InsurgencyDecisions::field_ambushes()
{
    if (condition_global) return Utils::Chance(0.004f);
    if (condition_local) {
        const ZoneSimulate& here = local();
        // Asks for a fight that has gone on for a while, with a counter above 10, and is not close
        // to won, with progress below 0.7. Foreign soldiers must be present, since they are the
        // ones asking for permission.
        return zone->core_zone_type == CoreZoneType::Rural && zone->HasTag("grassland") && here.num_int_soldiers > 0
            && here.fight_counter > 10.0f && here.fight_progress < 0.7f && DecisionTheme::ClearOfEruption(here);
    }
    // Only the presence of foreign soldiers is tested again here. The fight counter, progress and
    // zone tags of the local condition are not, so the decision stays valid when the fight moves
    // on but not when the soldiers leave.
    if (valid_check) return local().num_int_soldiers > 0;
    if (present_decision) {
        DecisionTitle("Insurgents launching ambushes from wheat fields");
        DecisionDescription("Coalition soldiers ask permission to destroy the wheat fields from which the Insurgents "
                            "ambush them. What should {operation} do?");
        DecisionIcon("soldiersfighting");
        // Doubles rebel strength as soon as the decision is shown. Burning the fields multiplies
        // by 0.5, so a modifier of 1.2 goes to 2.4 and back to 1.2; doing nothing leaves it at
        // 2.4. Scaling, unlike restoring a saved value, keeps changes made by other code in
        // between. If this factor changes, the 0.5 in both burning options must change with it.
        local().rebel_strength_mod *= 2.0f;
        const auto r = std::make_shared<int32_t>(Rand1::Int(-1, 1));
        AddOption("compensate_farmer", [this, r](bool outcome) {
            const int32_t c = 5 + *r;
            dollar_funds_check(c);
            OptionTitle("Destroy & compensate");
            Flavour("Burn the fields, compensate the farmers and help them start again.");
            // The placeholder is {1} because the argument list starts with the cost; {0} would
            // print the price here.
            Flavour("{1}.", { std::to_string(c), loc_support_fall_medium.name });
            Flavour("Costs ${0}.", { std::to_string(c) });
            if (!outcome) return;
            ResultNeutral(DecisionOutcomeTitle("Destroyed & compensated"),
                DecisionOutcomeDescription(
                    "The fields were burned and the farmer compensated.\n{0}.", { loc_support_fall_medium.name }));
            global().dollar_currency -= static_cast<float>(c);
            ZoneSimulate& here = local();
            // Cancels the doubling made when the decision was presented.
            here.rebel_strength_mod *= 0.5f;
            // The support-fall constants hold positive sizes, so a fall is subtracted. The name
            // shown in the text and the value applied come from the same constant and cannot drift
            // apart.
            here.gov_perception_local_mod -= loc_support_fall_medium.value;
        });
        AddOption("destroy_fields", [this](bool outcome) {
            OptionTitle("Destroy fields");
            Flavour("Burn the fields to end the ambushes.");
            Flavour("{0}.", { loc_support_fall_high.name });
            if (outcome) {
                ResultNeutral(DecisionOutcomeTitle("Fields destroyed"),
                    DecisionOutcomeDescription(
                        "The fields were burned to end the ambushes.\n{0}.", { loc_support_fall_high.name }));
                ZoneSimulate& here = local();
                // Moves 3% of the zone's neutral supporters plus a fixed 1, so there is an effect
                // even where there are none: 200 neutral supporters give 0.03 * 200 + 1 = 7.
                here.n2r += 0.03f * here.neutral_supporter + 1.0f;
                here.gov_perception_local_mod -= loc_support_fall_high.value;
                here.rebel_strength_mod *= 0.5f;
            }
            farmers_bankrupted(outcome, 1.0f, 2);
        });
        // Changes no state, but it is not free: the doubled rebel strength from the presentation
        // stays in place.
        AddOption("do_nothing", [this](bool outcome) {
            OptionTitle("Do nothing");
            Flavour("The farms are not destroyed: the soldiers must learn to deal with the ambushes.");
            if (outcome)
                ResultNeutral(DecisionOutcomeTitle("Did nothing"),
                    DecisionOutcomeDescription(
                        "The farms were not destroyed: the soldiers must learn to deal with the ambushes."));
        });
    }
    return std::nullopt;
}

// Children find a ruined temple in a remote mountain zone. The options are to pay for a dig, sell
// the land for money at the cost of support and corruption, or leave the site alone for a gain in
// support.
std::optional<bool> InsurgencyDecisions::archeology()
{
    // Two draws must both succeed, and the second is made only after the first. With a
    // lack-of-activity chance of 0.5 the odds per check are 0.002 * 0.7 * 0.5 = 0.0007, so the
    // decision grows likelier as that chance rises.
    if (condition_global)
        return Utils::Chance(0.002f) && Utils::Chance(0.7f * global().narrative_lack_of_activity_chance());
    if (condition_local) {
        const ZoneSimulate& here = local();
        return zone->core_zone_type == CoreZoneType::Remote && zone->HasTag("mountain") && here.full_intel
            && here.security_level_perc >= 1.0f && DecisionTheme::ClearOfEruption(here);
    }
    if (present_decision) {
        // Holds the values drawn or measured once at presentation, for the lambdas to share.
        struct Card {
            int32_t randomRange = 0;
            float billionaire_investment_bonus = 0.0f;
        };
        auto card = std::make_shared<Card>();
        card->randomRange = Rand1::Int(-1, 1);
        // Taken from the funds at the moment of presentation, so later income or spending does not
        // alter the offer. The part above 40 is held between 5 and 25: funds of 50 give 10, funds
        // of 30 give 5 and funds of 100 give 25.
        card->billionaire_investment_bonus = std::clamp(global().dollar_currency - 40.0f, 5.0f, 25.0f);
        DecisionTitle("Archeological finds discovered in {zone}");
        DecisionDescription("Children in a remote part of the region have found the ruins of an ancient temple. How "
                            "should {operation} proceed?");
        DecisionIcon("news");
        AddOption("fund_loads", [this, card](bool outcome) {
            // The same draw shifts the price of the dig and the sale income: a draw of -1 makes
            // the dig cost 6 and the sale bring in 4.
            const int32_t c = 7 + card->randomRange;
            dollar_funds_check(c);
            OptionTitle("Fund excavation");
            Flavour("Fund an archaeological team to excavate the site.");
            Flavour("Costs ${0}.", { std::to_string(c) });
            if (outcome) {
                ResultNeutral(DecisionOutcomeTitle("Excavation funded"),
                    DecisionOutcomeDescription("An archaeological team was funded to excavate the site."));
                global().dollar_currency -= static_cast<float>(c);
            }
            // Both helpers get the outcome flag and so run in either pass; they stand outside the
            // block above for that reason.
            corruption_increase(outcome, corruption_low, 0.5f);
            generic_good_pr(outcome, 0.8f, 4.0f);
        });
        AddOption("privatise", [this, card](bool outcome) {
            WorldSimulation& region = global();
            const int32_t g = 5 + card->randomRange;
            OptionTitle("Privatise");
            Flavour("Sell the land of the find to a private consortium.");
            Flavour("Gain ${0}.", { std::to_string(g) });
            // Without excess-fund investment the dividend is a plain 1. With it, the stored bonus
            // is added, so a bonus of 10 gives 11.
            const float dividend
                = 1.0f + (region.billionaire_excess_fund_investment ? card->billionaire_investment_bonus : 0.0f);
            PayBillionaireDividend(outcome, dividend);
            if (outcome) {
                ResultNeutral(DecisionOutcomeTitle("Discovery privatised"),
                    DecisionOutcomeDescription(
                        "The land of the find was sold to a private consortium.\nGain ${0}.", { std::to_string(g) }));
                region.dollar_currency += static_cast<float>(g);
            }
            generic_local_support_level_fall(outcome, 1.0f, loc_support_fall_high);
            corruption_increase(outcome, corruption_medium, 0.6f);
        });
        AddOption("do_nothing", [this](bool outcome) {
            OptionTitle("Do nothing");
            Flavour("Leave the discovery untouched so as not to disturb the nearby villages.");
            Flavour("{0}.", { loc_support_medium.name });
            if (!outcome) return;
            ResultNeutral(DecisionOutcomeTitle("Do nothing"),
                DecisionOutcomeDescription("The discovery was left untouched so as not to disturb the nearby "
                                           "villages.\n{0}.",
                    { loc_support_medium.name }));
            local().gov_perception_local_mod += loc_support_medium.value;
            // The achievement is reached through this option alone, and only when it is really
            // chosen, since the description pass has already returned above.
            world.Achievements().Unlock(Achievement::ancient_temple());
        });
    }
    return std::nullopt;
}

// Insurgents destroy ancient sites in a mountain zone they control. The stakes are reputation,
// drawn once and used by all three options, each of which awards, risks or halves it in its own
// way.
std::optional<bool> InsurgencyDecisions::bombing_statues()
{
    // The rarest of the decisions here, at 0.00016 per check.
    if (condition_global) return Utils::Chance(0.00016f);
    if (condition_local) {
        const ZoneSimulate& here = local();
        return zone->core_zone_type == CoreZoneType::Remote && zone->HasTag("mountain") && here.zone_rebel_control
            && DecisionTheme::ClearOfEruption(here);
    }
    if (present_decision) {
        struct Card {
            int32_t reputation_gain = 0;
            int32_t dollar_cost = 0;
            float neg_chance = 0.0f;
        };
        // Gain, bribe and negotiation chance are fixed before any option is described, so the
        // figures the player reads are the ones applied and tested later.
        auto card = std::make_shared<Card>();
        card->reputation_gain = Rand1::Int(2, 4);
        card->dollar_cost = Rand1::Int(5, 7);
        card->neg_chance = Rand::Float(0.1f, 0.7f);
        DecisionTitle("Insurgents targeting ancient sites in {zone}");
        DecisionDescription("Footage shows Insurgents destroying ancient buddhist sites in {zone}. How should "
                            "{operation} respond?");
        DecisionIcon("explosion");
        AddOption("publicly_shame", [this, card](bool outcome) {
            // Half the drawn gain, which may not be whole: a gain of 3 gives 1.5. That is why it
            // goes through Decimal and not std::to_string.
            const float half = 0.5f * static_cast<float>(card->reputation_gain);
            OptionTitle("Publicly shame");
            Flavour("Release the footage and pledge to bring those responsible to justice.");
            Flavour("Gain {0} Reputation.", { Decimal(half) });
            if (!outcome) return;
            WorldSimulation& region = global();
            ResultGood(DecisionOutcomeTitle("Publicly shame"),
                DecisionOutcomeDescription("The footage was released.\nGain {0} Reputation.", { Decimal(half) }));
            region.auth_change_other += half;
            // A second result on top of the good one. This option involves no chance: the
            // reputation gain and the stronger insurgents come together.
            ResultBad(DecisionOutcomeTitle("Insurgents strengthened"),
                DecisionOutcomeDescription("Insurgent leaders use the notoriety to recruit.\nIncrease Insurgent "
                                           "Capability."));
            region.rebel_max_strength_local += 1.0f;
        });
        AddOption("military_offensive", [this, card](bool outcome) {
            ZoneSimulate& here = local();
            WorldSimulation& region = global();
            const auto gain = static_cast<float>(card->reputation_gain);
            // Locking the option does not end the lambda, so its title and lines are still written
            // after the reason for the lock.
            if (here.num_soldiers() < 1)
                Locked(Text("Soldiers required"), Text("You need Soldiers in the zone to do this option."));
            OptionTitle("Deploy Military");
            Flavour("Deploy Soldiers to protect the sites.\nGain {0} Reputation.",
                { std::to_string(card->reputation_gain) });
            if (outcome) {
                ResultGood(DecisionOutcomeTitle("Deploy Military"),
                    DecisionOutcomeDescription("{operation} soldiers force the Insurgents to retreat from the "
                                               "sites.\nGain {0} Reputation.",
                        { std::to_string(card->reputation_gain) }));
                region.auth_change_other += gain;
            }
            // The less the fight has progressed, the greater the risk of damage, and missing intel
            // doubles it. Progress of 0.7 gives 0.3, or 0.6 without full intel. At full progress
            // the risk is zero, and the method returns before showing a line or making a draw.
            float p = 1.0f - here.fight_progress;
            if (!here.full_intel) p *= 2.0f;
            if (p <= 0.0f) return;
            Flavour("{0} Additional destruction.", { default_chance(p) });
            if (!outcome || !Utils::Chance(p)) return;
            ResultBad(DecisionOutcomeTitle("Additional destruction caused"),
                DecisionOutcomeDescription("Fighting between {operation} and the Insurgents has caused further "
                                           "damage.\nLose {0} Reputation.\n{1}.",
                    { Decimal(1.5f * gain), loc_support_fall_medium.name }));
            // The gain above has already been added, so this turns it into a net loss of half its
            // size: with a gain of 3, +3 and -4.5 leave -1.5.
            region.auth_change_other -= 1.5f * gain;
            here.gov_perception_local_mod -= loc_support_fall_medium.value;
        });
        // The first string identifies the option, while the title the player sees is set by
        // OptionTitle and differs here.
        AddOption("Enlist UNESCO", [this, card](bool outcome) {
            WorldSimulation& region = global();
            const int32_t c = card->dollar_cost;
            dollar_funds_check(c);
            OptionTitle("Negotiate");
            Flavour("Ask UNESCO to negotiate with the Insurgents.");
            Flavour("Bribes cost ${0}.", { std::to_string(c) });
            if (outcome) {
                ResultNeutral(DecisionOutcomeTitle("Negotiations begin"),
                    DecisionOutcomeDescription("UNESCO was asked to negotiate with the Insurgents.\nBribes cost ${0} "
                                               "and increase Insurgent Capability.",
                        { std::to_string(c) }));
                // The bribe is paid and the insurgents grow stronger before the talks are decided,
                // so both hold whether the talks succeed or fail.
                region.dollar_currency -= static_cast<float>(c);
                region.rebel_max_strength_local += 1.0f;
            }
            const float n = card->neg_chance;
            Flavour("{0} Destruction stops.", { default_chance(n) });
            if (!outcome) return;
            const auto gain = static_cast<float>(card->reputation_gain);
            // Success brings the full gain and failure costs half of it: for a gain of 3, either
            // +3 or -1.5.
            if (Utils::Chance(n)) {
                ResultGood(DecisionOutcomeTitle("Insurgents stop destruction"),
                    DecisionOutcomeDescription("The Insurgents agreed to stop the destruction.\nGain {0} Reputation.",
                        { std::to_string(card->reputation_gain) }));
                region.auth_change_other += gain;
            } else {
                ResultBad(DecisionOutcomeTitle("Negotiations fail"),
                    DecisionOutcomeDescription(
                        "The Insurgents refused to negotiate.\nLose {0} Reputation.", { Decimal(0.5f * gain) }));
                region.auth_change_other -= 0.5f * gain;
            }
        });
    }
    return std::nullopt;
}

// A tribe accuses its neighbour of arming the insurgents. One stored chance that the tip is false
// drives two options in opposite directions: a raid goes wrong when the tip is false, and a
// dismissal goes wrong when it is true.
std::optional<bool> InsurgencyDecisions::tribal_arms_deal()
{
    if (condition_global) return Utils::Chance(0.0016f) && global().insurgency_started && NarrativeDraw();
    if (condition_local) {
        const ZoneSimulate& here = local();
        return !zone->HasTag("city") && here.stability < 0.5f && DecisionTheme::ClearOfEruption(here);
    }
    if (present_decision) {
        struct Card {
            float intel_false_chance = 0.0f;
            int32_t randomRange = 0;
        };
        auto card = std::make_shared<Card>();
        const ZoneSimulate& presented = local();
        // Doubles the share of hostile support and adds 0.1, with another 0.1 when no soldiers are
        // there to look. Hostile support of 0.2 without soldiers gives 0.4 + 0.1 + 0.1 = 0.6. The
        // sum can pass 1, for example 1.3 at 0.6 with soldiers, and is limited only later, in
        // chanceLine.
        card->intel_false_chance
            = 2.0f * presented.hostile_support_perc + 0.1f + (presented.num_soldiers() < 1 ? 0.1f : 0.0f);
        // Without full intel the estimate is replaced, not adjusted: the tip is an even bet
        // whatever the zone is like.
        if (!presented.full_intel) card->intel_false_chance = 0.5f;
        card->randomRange = Rand1::Int(-1, 1);
        DecisionTitle("Rumours of Insurgent gun smugglers in {zone}");
        DecisionDescription("A village representative tells {operation} that a neighbouring tribe is procuring "
                            "weapons for the Insurgents. How should we respond?");
        DecisionIcon("news_onsite");
        // Without soldiers, forts or government control nobody can judge the rumour.
        const auto chanceLine = [this](float p, const char* line) -> float {
            // Reads the zone when an option runs, not when the decision is presented, so soldiers
            // or forts that arrive in between can turn an unknown chance into a stated one.
            const ZoneSimulate& here = local();
            const bool blind = here.num_soldiers() < 1 && here.num_forts < 1 && !here.zone_gov_control;
            const std::string label = blind ? Locale::Text("<i>Unknown chance:</i>") : Locale::Text(default_chance(p));
            // Limits the chance to the range 0 to 0.95, so no outcome driven by it is certain. The
            // limited value is returned for the draw, and callers must use it in place of the one
            // they passed in.
            const float drawn = std::clamp(p, 0.0f, 0.95f);
            // A chance of zero gets no line. Callers test the returned value in the same way and
            // then skip the draw.
            if (drawn > 0.0f) Flavour(line, { label });
            return drawn;
        };
        AddOption("Launch raid", [this, card, chanceLine](bool outcome) {
            OptionTitle("Launch raid");
            Flavour("Launch an immediate raid on the possible weapons caches.");
            if (outcome)
                ResultNeutral(DecisionOutcomeTitle("Weapons raid initiated"),
                    DecisionOutcomeDescription("An immediate raid on the possible weapons caches was launched."));
            // Must run before the outcome test, because it also writes the chance line that the
            // description needs.
            const float p = chanceLine(card->intel_false_chance, "{0} It's a local tribal dispute.");
            if (!outcome || p <= 0.0f) return;
            if (Utils::Chance(p)) {
                ResultBad(DecisionOutcomeTitle("Intel false - no Insurgents"),
                    DecisionOutcomeDescription("{operation} was used in a local tribal dispute and the accused tribe "
                                               "is angered.\n{0}.",
                        { loc_support_fall_vhigh.name }));
                ZoneSimulate& here = local();
                // Splits the very high fall between two modifiers: a value of 5 would take 3 from
                // the government side and add 4 to the hostile side.
                here.gov_perception_local_mod += -0.6f * loc_support_fall_vhigh.value;
                here.hostile_perception_local_gov_mod += 0.8f * loc_support_fall_vhigh.value;
            } else {
                ResultGood(DecisionOutcomeTitle("Intel confirmed - Insurgents found"),
                    DecisionOutcomeDescription("A smuggling ring was found and its weapons seized.\nDecrease Insurgent "
                                               "Capability."));
                global().rebel_max_strength_local -= 2.0f;
            }
        });
        AddOption("Resolve it themselves", [this, card, chanceLine](bool outcome) {
            OptionTitle("Dismiss concerns");
            Flavour("It is a minor tribal dispute unrelated to the Insurgents: {operation} refuses to get involved.");
            if (outcome)
                ResultNeutral(
                    DecisionOutcomeTitle("Dismissed concerns"), DecisionOutcomeDescription("Refused to get involved."));
            // The complement of the raid's chance. A stored value of 0.6 gives 0.4 here; a stored
            // value of 1.3 gives -0.3, which is limited to 0, so dismissing then carries no risk
            // and shows no line.
            const float p
                = chanceLine(1.0f - card->intel_false_chance, "{0} Neighbouring tribe is working for the Insurgents.");
            if (!outcome || p <= 0.0f || !Utils::Chance(p)) return;
            ResultBad(DecisionOutcomeTitle("Weapons reach the Insurgents"),
                DecisionOutcomeDescription("Witnesses saw crates of weapons pass to the Insurgents.\nIncrease "
                                           "Insurgent Capability."));
            global().rebel_max_strength_local += 2.0f;
        });
        AddOption("Buy them off", [this, card](bool outcome) {
            const int32_t c = 5 + card->randomRange;
            dollar_funds_check(c);
            OptionTitle("Pay off");
            Flavour("Offer financial incentives for both tribes to cooperate with {operation}.");
            Flavour("Spend ${0} to gain Supporters.", { std::to_string(c) });
            if (outcome) {
                ResultNeutral(DecisionOutcomeTitle("Paid off both tribes"),
                    DecisionOutcomeDescription("Financial incentives were offered for both tribes to cooperate with "
                                               "{operation}.\nSpent ${0} to gain Supporters.",
                        { std::to_string(c) }));
                global().dollar_currency -= static_cast<float>(c);
                ZoneSimulate& here = local();
                // Both flows are lowered by a share of the supporters plus a fixed 1, which gives
                // an effect even in an empty zone. With 200 neutral and 50 hostile supporters, g2n
                // falls by 0.02 * 200 + 1 = 5 and n2r by 0.1 * 50 + 1 = 6.
                here.g2n -= 0.02f * here.neutral_supporter + 1.0f;
                here.n2r -= 0.1f * here.hostile_supporter + 1.0f;
            }
            corruption_increase(outcome, corruption_medium, 0.6f);
        });
    }
    return std::nullopt;
}

// Villagers complain about searches by foreign soldiers. Support falls when the decision is
// presented, and the options then deepen, partly undo or fully undo that. The effects are on
// region-wide values, not on the zone.
std::optional<bool> InsurgencyDecisions::soldier_frisking()
{
    if (condition_global) {
        const WorldSimulation& region = global();
        // The added 0.05 keeps the decision possible when the lack-of-activity chance is zero. At
        // 0.25 the second draw has a chance of 0.3, which makes 0.003 * 0.3 = 0.0009 per check.
        return Utils::Chance(0.003f) && region.insurgency_started && region.total_int_soldiers >= 1
            && Utils::Chance(region.narrative_lack_of_activity_chance() + 0.05f);
    }
    if (condition_local) {
        const ZoneSimulate& here = local();
        return here.num_int_soldiers >= 1 && zone->core_zone_type == CoreZoneType::Rural
            && DecisionTheme::ClearOfEruption(here);
    }
    if (present_decision) {
        WorldSimulation& presented = global();
        // Applied on presentation, before a choice is made. The amounts the options give back are
        // matched to these two, so they need to be changed together.
        presented.gov_perception_max -= 1.0f;
        presented.hostile_perception_max += 1.0f;
        const auto r = std::make_shared<int32_t>(Rand1::Int(-1, 1));
        DecisionTitle("Coalition stop and search causing anger");
        DecisionDescription("Villagers complain that male coalition soldiers frisk local women. The soldiers deny "
                            "it and say women are searched only by female soldiers. Support has fallen. How should "
                            "we proceed?");
        DecisionIcon("intsoldiers");
        AddOption("back_soldiers", [this](bool outcome) {
            OptionTitle("Back soldiers");
            Flavour("Ignore the villagers' complaints and trust the soldiers.");
            Flavour("Consequences unknown.");
            if (!outcome) return;
            ResultBad(DecisionOutcomeTitle("Backed soldiers"),
                DecisionOutcomeDescription("The searches keep raising tensions.\nDecrease Support Level."));
            // Comes on top of the 1 lost at presentation, 3 in all, and the hostile increase
            // stays.
            global().gov_perception_max -= 2.0f;
        });
        AddOption("back_villagers", [this](bool outcome) {
            OptionTitle("Back villagers");
            Flavour("Forbid coalition soldiers ever to search local women.");
            Flavour("Consequences unknown.");
            if (!outcome) return;
            ResultNeutral(DecisionOutcomeTitle("Backed villagers"),
                DecisionOutcomeDescription("Coalition soldiers were forbidden ever to search local women.\nIncrease "
                                           "Support Level.\nDecrease Coalition soldier combat strength."));
            WorldSimulation& region = global();
            // Gives back the support lost at presentation, but not the hostile increase of 1, and
            // costs the foreign soldiers combat strength.
            region.gov_perception_max += 1.0f;
            region.int_soldier_strength_mult -= 2.0f;
        });
        AddOption("Investigate further", [this, r](bool outcome) {
            const int32_t c = 4 + *r;
            dollar_funds_check(c);
            OptionTitle("Investigate further");
            Flavour("Send {operation} envoys on patrol with the accused forces.");
            Flavour("Costs {0}.", { Locale::Money(c) });
            Flavour("Consequences unknown.");
            if (!outcome) return;
            WorldSimulation& region = global();
            ResultNeutral(DecisionOutcomeTitle("Investigation complete"),
                DecisionOutcomeDescription("Envoys were sent on patrol with the accused forces.\nAwaiting report..."));
            region.dollar_currency -= static_cast<float>(c);
            ResultGood(DecisionOutcomeTitle("Situation resolved"),
                DecisionOutcomeDescription("The searches were done by female soldiers whom the villagers did not "
                                           "recognise as women. Helmets will come off during searches.\nIncrease "
                                           "Support Level."));
            // Reverses both changes made at presentation, leaving only the cost. There is no draw:
            // paying for the investigation settles the matter.
            region.gov_perception_max += 1.0f;
            region.hostile_perception_max -= 1.0f;
        });
    }
    return std::nullopt;
}

// An informant warns of a hidden cell planning an attack. Night raids and daytime raids both end
// in RaidOutcome, while dismissing the warning makes its own draw on whether the cell is real.
std::optional<bool> InsurgencyDecisions::underground_cell()
{
    if (condition_global) return Utils::Chance(0.001f) && global().insurgency_started && NarrativeDraw();
    if (condition_local) {
        const ZoneSimulate& here = local();
        return !zone->HasTag("city") && here.stability > 0.2f && !here.zone_rebel_control && here.full_intel
            && DecisionTheme::ClearOfEruption(here);
    }
    if (present_decision) {
        DecisionTitle("Rumours of underground Insurgent cell in {zone}");
        DecisionDescription("A civilian informant says an underground Insurgent cell may be planning a suicide bomb "
                            "attack in {zone}: a chance for {operation} to prevent a tragedy. What action should we "
                            "take?");
        DecisionIcon("rebelsymbol");
        AddOption("authorise_night_raids", [this](bool outcome) {
            ZoneSimulate& here = local();
            if (here.num_soldiers() < 1)
                Locked(Text("Soldiers required"), Text("You need Soldiers in the zone to do this option."));
            OptionTitle("Authorise Night Raids");
            Flavour("Conduct night raids in the suspected villages.");
            Flavour("Significantly decrease local Support Level.");
            Flavour("Significantly increase local Hostility.");
            if (outcome) {
                ResultNeutral(DecisionOutcomeTitle("Authorised Night Raids"),
                    DecisionOutcomeDescription("Night raids were conducted.\nSignificantly decrease local Support "
                                               "Level.\nSignificantly increase local Hostility.\nAwaiting report..."));
                // The price in support is paid for the raids themselves, before their success is
                // decided and whatever it turns out to be.
                here.gov_perception_local_mod -= 4.0f;
                here.hostile_perception_local_gov_mod += 2.0f;
            }
            float p = 0.1f;
            // Foreign soldiers are tested first, so where both kinds are present the range 0.6 to
            // 0.75 applies, not the 0.4 to 0.6 of national ones. With neither, the starting 0.1
            // remains.
            if (here.num_int_soldiers >= 1)
                p = Rand::Float(0.6f, 0.75f);
            else if (here.num_nat_soldiers >= 1)
                p = Rand::Float(0.4f, 0.6f);
            // Without interpreters and guides the raids can find nothing, whatever troops are
            // present. The lambda then ends before the chance line and before RaidOutcome, while
            // the support changes above stand.
            if (!IsInitiativeApplied("interpreters_&_guides")) p = 0.0f;
            if (p <= 0.0f) return;
            Flavour("{0} Insurgents discovered.", { Locale::Text(default_chance(p)) });
            if (!outcome) return;
            RaidOutcome(Utils::Chance(p), "The night raids captured the cell.\nDecrease Insurgent Capability.",
                local().hostile_support_perc > 0.75f, true);
        });
        AddOption("dismiss_concerns", [this](bool outcome) {
            ZoneSimulate& here = local();
            OptionTitle("Dismiss concerns");
            Flavour("Rumours alone are not enough to act upon.");
            if (outcome)
                ResultNeutral(DecisionOutcomeTitle("Dismissed concerns"),
                    DecisionOutcomeDescription("Rumours alone were not enough to act upon."));
            // The share of hostile support is used directly as the chance: 0.3 means the rumour
            // proves true three times in ten, and zero means no risk and no line. The number
            // itself is kept from the player.
            const float p = here.hostile_support_perc;
            if (p <= 0.0f) return;
            Flavour("Unknown chance rumours are true.");
            if (!outcome || !Utils::Chance(p)) return;
            ResultBad(DecisionOutcomeTitle("Rumours true - Insurgent cell emerges"),
                DecisionOutcomeDescription("The cell carried out a devastating attack that killed civilians.\nDecrease "
                                           "Local Support Level."));
            // The cell comes into the open: the zone's rebels are flagged visible and between one
            // and three are added to its spawn count.
            here.rebel_visual_activity = true;
            here.force_rebels_visible = true;
            here.local_autospawn += Rand::Int(1, 3);
            // The attack the operation was warned of turns the zone against it, as its report says.
            here.gov_perception_local_mod -= loc_support_fall_medium.value;
        });
        AddOption("increase_daytime_raids", [this](bool outcome) {
            OptionTitle("Increase daytime raids");
            Flavour("The rumours are worth investigating, without the loss of support that night raids would cause.");
            Flavour("Slightly decrease local Support Level.");
            const bool militia = IsInitiativeApplied("local_militia");
            // Either initiative halves the chance of a find from 0.1 to 0.05; having both does not
            // lower it further.
            const float p = militia || IsInitiativeApplied("local_police_recruitment") ? 0.05f : 0.1f;
            if (outcome) {
                ResultNeutral(DecisionOutcomeTitle("Increase daytime raids"),
                    DecisionOutcomeDescription("The rumours were investigated without night raids.\nSlightly "
                                               "decrease local Support Level.\nAwaiting report..."));
                // Daytime searches still inconvenience the villages, as the line says.
                local().gov_perception_local_mod -= loc_support_fall_low.value;
            }
            Flavour("{0} Insurgents discovered.", { default_chance(p) });
            if (!outcome) return;
            if (Utils::Chance(p)) {
                // The capture text is used only for a find. The last two arguments are ignored in
                // that case, so their values do not matter.
                RaidOutcome(true, "The daytime raids captured the cell.\nDecrease Insurgent Capability.", false, false);
                // Only the militia brings this extra loss, and only when the raids succeed; police
                // recruitment affects the chance alone.
                if (militia) local().gov_perception_local_mod -= 3.0f;
                return;
            }
            // Reached when nothing was captured, and splits that case 60 to 40 between false
            // rumours and an escape. Starting from 0.1 this makes 10% captured, 54% false rumours
            // and 36% escaped.
            RaidOutcome(false, "", Utils::Chance(0.6f), false);
        });
    }
    return std::nullopt;
}

// Reports the end of a raid and applies its effects at once. It takes no outcome flag, so callers
// must return from their description pass before calling it. A find takes precedence over
// falseRumours, and escapeHurts matters only when neither applies.
void InsurgencyDecisions::RaidOutcome(bool found, const std::string& capture, bool falseRumours, bool escapeHurts)
{
    WorldSimulation& region = global();
    if (found) {
        ResultGood(DecisionOutcomeTitle("Raids successful - Insurgents found"), DecisionOutcomeDescription(capture));
        // The reduction is region-wide, although the raid took place in one zone.
        region.rebel_max_strength_local -= 2.0f;
        return;
    }
    // False rumours are reported as neutral and change nothing here; the support already spent by
    // the caller is not returned.
    if (falseRumours) {
        ResultNeutral(DecisionOutcomeTitle("Raids unsuccessful - false rumours"),
            DecisionOutcomeDescription("No Insurgent activity was found."));
        return;
    }
    // Both texts are built once because the two branches differ only in whether the result counts
    // as bad or neutral.
    const std::string title = DecisionOutcomeTitle("Raids unsuccessful - Insurgents escape");
    const std::string body = DecisionOutcomeDescription("Insurgent activity was found, but the planners escaped.");
    if (escapeHurts)
        ResultBad(title, body);
    else
        ResultNeutral(title, body);
    // An escape has the same effect however it was reported: two more spawns in this zone, and a
    // region-wide strength gain equal to what a capture would have removed.
    local().local_autospawn += 2;
    region.rebel_max_strength_local += 2.0f;
}

} // namespace korvun::game
