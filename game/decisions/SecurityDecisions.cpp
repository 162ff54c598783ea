/*
 * Builds four one-time security and press cards, from the conditions that let them appear to the
 * costs and penalties of their options. A card method answers its global condition, then where it
 * has one its local condition, and builds the card when present_decision is set. Random amounts
 * are drawn while the card is being built and shared with the option callbacks, so the price a
 * player reads is based on the same draw as the price charged. Callbacks take an outcome flag:
 * texts, locks and fund checks come on either value, while direct changes to the region or zone
 * wait for true.
 */
#include "game/decisions/SecurityDecisions.h"

#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "game/app/progress/Achievement.h"
#include "game/app/tables/Partner.h"
#include "game/app/tables/SimulationTypes.h"

#include "foundation/core/Rand.h"
#include "foundation/core/Utils.h"
#include "foundation/data/Locale.h"

#include <cmath>
#include <memory>
#include <string>

namespace korvun::game {

using korvun::Utils;
using korvun::engine::Locale;
using korvun::engine::Rand1;

// Arguments are positional, in the order of the comment inside. The four rows share a maxfire of
// 1, a deadline of 20 and the "narrative" mutex with its 1.5 speed modifier; journalist_kidnap
// alone sets a repeat_interval, of 200.
const MethodTable<SecurityDecisions, VeskoDecisionAttribute>& SecurityDecisions::Table()
{
    // (maxfire, recent_event_and_dec_counter, reset_event_counter, repeat_interval, deadline, do_not_serialize,
    //  trigger, token, kibana, mutex, mutex_speed_mod)
    static const MethodTable<SecurityDecisions, VeskoDecisionAttribute> table {
        KORVUN_METHOD(SecurityDecisions, police_chief_abuse, 1, 6, true, 0, 20, false, std::nullopt, "default", true,
            "narrative", 1.5f),
        KORVUN_METHOD(SecurityDecisions, warlord_decision, 1, 6, true, 0, 20, false, std::nullopt, "default", true,
            "narrative", 1.5f),
        KORVUN_METHOD(SecurityDecisions, journalist_kidnap, 1, 6, true, 200, 20, false, std::nullopt, "default", true,
            "narrative", 1.5f),
        KORVUN_METHOD(SecurityDecisions, journalist_embed, 1, 6, true, 0, 20, false, std::nullopt, "default", true,
            "narrative", 1.5f),
    };
    return table;
}

// Follows up an earlier story event: without police_chief_narrative having fired, this card cannot
// come. Its options then move the same security bonus in different directions.
std::optional<bool> SecurityDecisions::police_chief_abuse()
{
    // The terms are evaluated left to right, so NarrativeDraw is reached only after the 1.6% roll
    // and the story test have both passed.
    if (condition_global) return Utils::Chance(0.016f) && StoryEventFired("police_chief_narrative") && NarrativeDraw();
    if (present_decision) {
        // Drawn once per card and held by shared pointer, because the callback outlives this
        // function and can run more than once. Drawing inside the callback could quote one price
        // and charge another.
        const auto randomRange = std::make_shared<int32_t>(Rand1::Int(-1, 1));
        DecisionTitle("New police chief committing human rights abuses");
        DecisionDescription("Community leaders report that the new ex-militia police chief uses brutal tactics "
                            "against civilians and ignores human rights to raise security.");
        DecisionIcon("natsoldiers");
        AddOption("let_continue", [this](bool outcome) {
            OptionTitle("Ignore");
            Flavour("Let the police chief continue: the end justifies the means.");
            Flavour("Keep security bonus.");
            if (outcome)
                ResultNeutral(DecisionOutcomeTitle("Ignored police chief"),
                    DecisionOutcomeDescription("The police chief was allowed to continue: the end justified the "
                                               "means.\nKept security bonus."));
            // The protest and justice helpers are given the outcome flag themselves, which is why
            // they stand outside the if block and run on either value.
            generic_regional_protests(outcome, 2.0f, 0.8f);
            universal_justice_check(outcome, 1.0f, support_fall_high);
        });
        AddOption(&Achievement::arrest_chief(), "arrest_him", [this](bool outcome) {
            OptionTitle("Arrest");
            Flavour("Arrest the police chief: {operation} cannot be seen to condone such actions.");
            Flavour("Lose security bonus.");
            if (!outcome) return;
            ResultNeutral(DecisionOutcomeTitle("Arrested chief"),
                DecisionOutcomeDescription("The police chief was arrested: {operation} could not be seen to "
                                           "condone such actions.\nLost security bonus."));
            // A relative change, so whatever else has added to the bonus is kept rather than
            // wiped.
            global().global_security_level_bonus -= 0.3f;
        });
        AddOption("reward_police_chief", [this, randomRange](bool outcome) {
            // The offset moves the price around 4: an offset of -1 makes it 3 and an offset of 0
            // leaves it at 4. The same c feeds the fund check, the text and the charge.
            const int32_t c = *randomRange + 4;
            dollar_funds_check(c);
            OptionTitle("Reward");
            Flavour("Give the police chief a promotion and a bigger budget.");
            Flavour("Increase security bonus.");
            Flavour("Costs ${0}.", { std::to_string(c) });
            if (outcome) {
                ResultNeutral(DecisionOutcomeTitle("Chief rewarded"),
                    DecisionOutcomeDescription("The police chief was given a promotion and a bigger "
                                               "budget.\nIncreased security bonus."));
                WorldSimulation& region = global();
                region.global_security_level_bonus += 0.1f;
                region.dollar_currency -= static_cast<float>(c);
            }
            generic_regional_protests(outcome, 2.0f, 1.0f);
            generic_locals_join_insurgents(outcome, 1.0f, 2);
            universal_justice_check(outcome, 1.0f, support_fall_vhigh);
        });
    }
    return std::nullopt;
}

// Looks for a quiet countryside zone with hostile sympathies and low stability. Price, effect and
// corruption risk then scale with that zone's hostile support.
std::optional<bool> SecurityDecisions::warlord_decision()
{
    if (condition_global) return NarrativeDraw() && global().insurgency_started && Utils::Chance(0.004f);
    if (condition_local) {
        const ZoneSimulate& here = local();
        const CoreZoneType type = zone->core_zone_type;
        // Both rolls must succeed. With stability 0.3 and hostile support 0.5 the odds are 0.4
        // times 0.5, or 0.2; at stability 0.7 the first roll has no chance left. Rebels in the
        // zone or in a neighbouring one rule it out, as does an active or picked eruption zone.
        return (type == CoreZoneType::Rural || type == CoreZoneType::Remote)
            && here.rebel_rebel + here.neighbours_with_rebels <= 0 && Utils::Chance(0.7f - here.stability)
            && Utils::Chance(here.hostile_support_perc) && !here.eruption_zone_active && !here.eruption_zone_picked;
    }
    if (present_decision) {
        const auto randomRange = std::make_shared<int32_t>(Rand1::Int(0, 2));
        DecisionTitle("Warlord offers support in {zone}");
        DecisionDescription("A local warlord offers to support {operation} in return for payment and patronage.");
        DecisionIcon("corruption");
        AddOption("pay_in_full", [this, randomRange](bool outcome) {
            ZoneSimulate& here = local();
            // Hostile support of 0.35 with an offset of 1 gives 3.5 + 1 = 4.5, rounded up to 5.
            // The offset is fixed for the card but support is read on each run, so the price
            // follows the zone while the card waits.
            const auto c
                = static_cast<int32_t>(std::ceil(10.0f * here.hostile_support_perc + static_cast<float>(*randomRange)));
            dollar_funds_check(c);
            // Partners are compared by address, so this relies on Billionaire() returning the one
            // shared object.
            if (world.partner == &Partner::Billionaire())
                Locked(Text("Locked"), Text("The Billionaire will not work with third-party middlemen."));
            OptionTitle("Pay them");
            Flavour("Give the warlord what they want.");
            Flavour("Decrease number of local hostiles.");
            Flavour("Costs ${0}.", { std::to_string(c) });
            if (outcome) {
                ResultNeutral(DecisionOutcomeTitle("Paid in full"),
                    DecisionOutcomeDescription("The warlord was given what they wanted.\nDecreased number of local "
                                               "hostiles."));
                global().dollar_currency -= static_cast<float>(c);
                // Both shifts are shares of the present population: 10 hostile supporters take 7
                // off n2r, and 100 neutral ones add 4 to n2g. They are added to the running
                // values, so other changes made to those fields are kept.
                here.n2r -= 0.7f * here.hostile_supporter;
                here.n2g += 0.04f * here.neutral_supporter;
            }
            // The zone's hostile share is raised by 0.1 here, so paying carries more corruption
            // risk than ignoring the warlord, which passes the share unraised.
            corruption_increase(outcome, corruption_medium, here.hostile_support_perc + 0.1f);
        });
        AddOption("arrest", [this](bool outcome) {
            OptionTitle("Arrest Them");
            Flavour("Charge the warlord with corruption offences and try to arrest them.");
            Flavour("Reduce Corruption.");
            Flavour("Gain Reputation.");
            // The escape helper must stay first in the test: it then runs with a false outcome
            // too, where the second operand alone would skip it. A warlord who escapes ends the
            // callback before any of the rewards below.
            if (warlord_escapes_arrest(outcome) || !outcome) return;
            ResultNeutral(DecisionOutcomeTitle("Warlord arrested"),
                DecisionOutcomeDescription("The warlord was charged with corruption offences and "
                                           "arrested.\nDecrease Corruption.\nGain {0} Reputation.",
                    { std::to_string(3) }));
            WorldSimulation& region = global();
            // The ceiling and the current level shrink together by a tenth, so 0.5 becomes 0.45 in
            // both.
            region.corruption_max *= 0.9f;
            region.corruption *= 0.9f;
            // This amount is also written as a literal in the result text above; the two have to
            // change together.
            region.auth_change_other += 3.0f;
        });
        AddOption("dont_pay", [this](bool outcome) {
            ZoneSimulate& here = local();
            OptionTitle("Ignore Them");
            Flavour("Do not communicate with the warlord or take any action.");
            Flavour("Significantly decrease Support Level in {zone}.");
            if (outcome) {
                ResultNeutral(DecisionOutcomeTitle("Warlord ignored"),
                    DecisionOutcomeDescription("{operation} did not communicate with the warlord or take any "
                                               "action.\nSignificantly decrease Support Level in {zone}."));
                // The slighted warlord turns the zone against the operation, as the line says.
                here.gov_perception_local_mod -= loc_support_fall_high.value;
                // The same value is added on the hostile side, so the gap between the two
                // modifiers widens by twice that value.
                here.hostile_perception_local_gov_mod += loc_support_fall_high.value;
            }
            corruption_increase(outcome, corruption_low, here.hostile_support_perc);
        });
    }
    return std::nullopt;
}

// Needs a sizeable insurgency in the region and, in the zone, a rebel base with no soldiers. Its
// three options end in the same release-or-kill helper, called with different numbers, and that
// helper settles the journalist's fate.
std::optional<bool> SecurityDecisions::journalist_kidnap()
{
    if (condition_global) return Utils::Chance(0.005f) && global().total_rebels() >= 6 && NarrativeDraw();
    if (condition_local) {
        const ZoneSimulate& here = local();
        // The base alone is not enough: some rebels must be present to hold the journalist.
        // Requiring no soldiers also means the rescue option is locked when the card first
        // appears.
        return here.has_rebel_base && here.num_soldiers() < 1 && here.total_rebels() > 0;
    }
    if (present_decision) {
        // The two amounts rolled for one card, kept together so that all three options work from
        // the same stakes.
        struct Card {
            int32_t reputation_cost = 0;
            int32_t dollar_cost = 0;
        };
        // The callbacks copy the shared pointer, which keeps the amounts alive after this method
        // has returned.
        auto card = std::make_shared<Card>();
        card->reputation_cost = Rand1::Int(4, 6);
        card->dollar_cost = Rand1::Int(6, 8);
        DecisionTitle("Foreign Journalist kidnapped");
        DecisionDescription("A prominent journalist was kidnapped while working in {zone}, and a local Insurgent "
                            "group has issued demands. What will {operation} do to free them?");
        DecisionIcon("news_onsite");
        AddOption("Ignore", [this, card](bool outcome) {
            OptionTitle("Ignore");
            Flavour("Refuse to negotiate with Insurgents.");
            if (outcome)
                ResultNeutral(DecisionOutcomeTitle("Ignore"),
                    DecisionOutcomeDescription("{operation} refused to negotiate with Insurgents."));
            person_release_or_kill(outcome, Locale::Text("Journalist released"), Locale::Text("Journalist missing"),
                0.1f, card->reputation_cost, 0.6f, false);
        });
        AddOption("ransom", [this, card](bool outcome) {
            dollar_funds_check(card->dollar_cost);
            OptionTitle("Pay ransom");
            Flavour("Pay ${0} to try and secure the journalist’s release.\nIncrease Insurgent Capability.",
                { std::to_string(card->dollar_cost) });
            if (outcome) {
                ResultBad(DecisionOutcomeTitle("Ransom paid"),
                    DecisionOutcomeDescription("${0} paid to Insurgents to try and secure the journalist’s "
                                               "release.\nIncrease Insurgent Capability.",
                        { std::to_string(card->dollar_cost) }));
                WorldSimulation& region = global();
                // The insurgents gain from the ransom itself: their local strength limit rises by
                // 3 whether or not the journalist is then released.
                region.dollar_currency -= static_cast<float>(card->dollar_cost);
                region.rebel_max_strength_local += 3.0f;
            }
            person_release_or_kill(outcome, Locale::Text("Journalist released"), Locale::Text("Journalist missing"),
                0.8f, card->reputation_cost, 0.2f, false);
        });
        AddOption("Attempt rescue raid", [this, card](bool outcome) {
            // The zone is read on every run of the callback, so the lock below reflects the
            // soldiers present now and not those at the time of the kidnapping.
            ZoneSimulate& here = local();
            // The card only comes where no soldiers stand: some must reach the zone while it waits.
            if (here.num_soldiers() < 1)
                Locked(Text("Option Locked"), Text("You need to have soldiers in the zone to unlock this option."));
            OptionTitle("Rescue Raid");
            Flavour("Launch a military rescue mission to free the journalist.");
            if (outcome) {
                ResultNeutral(DecisionOutcomeTitle("Rescue raid authorised"),
                    DecisionOutcomeDescription("Military forces have launched a raid to free the "
                                               "journalist.\nInsurgent casualties reported."));
                // One is taken off r2rr as soon as the raid is authorised, before the helper
                // decides how the rescue itself ends.
                here.r2rr -= 1.0f;
            }
            // A raid puts a fifth more Reputation at stake than the other two options. A rolled
            // cost of 4 gives 4.8, which is rounded up to 5.
            const auto stake = static_cast<int32_t>(std::ceil(1.2f * static_cast<float>(card->reputation_cost)));
            person_release_or_kill(outcome, Locale::Text("Journalist released"), Locale::Text("Journalist missing"),
                1.0f, stake, 1.0f, true);
        });
    }
    return std::nullopt;
}

// Can come only once the insurgency has started and at least one soldier is in the region. It has
// no local condition, and its options touch no zone.
std::optional<bool> SecurityDecisions::journalist_embed()
{
    if (condition_global) {
        const WorldSimulation& region = global();
        // The 0.1% roll comes first, so the remaining tests are reached only on the rare call
        // where it succeeds.
        return Utils::Chance(0.001f) && region.total_soldiers >= 1 && NarrativeDraw() && region.insurgency_started;
    }
    if (present_decision) {
        DecisionTitle("Journalist requesting access to {operation}");
        DecisionDescription("An acclaimed journalist of an established international newspaper asks to embed "
                            "herself in {operation_s} HQ to work on a story.");
        DecisionIcon("news_onsite");
        AddOption("approve", [this](bool outcome) {
            OptionTitle("Approve");
            Flavour("Allow the journalist to embed in the HQ and attend intelligence briefings.");
            if (outcome) {
                ResultNeutral(DecisionOutcomeTitle("Approved"),
                    DecisionOutcomeDescription("The journalist was allowed to embed in the HQ and attend "
                                               "intelligence briefings."));
                // Approval is the only option that fires this trigger, so story content waiting on
                // it stays closed after a refusal.
                FireStoryTrigger("hq_journalist_true");
            }
            generic_good_pr(outcome, 1.0f, 1.0f);
        });
        AddOption("refuse invitation", [this](bool outcome) {
            OptionTitle("Refuse");
            Flavour("Refuse to let the journalist embed in the HQ.");
            if (outcome)
                ResultNeutral(DecisionOutcomeTitle("Journalist refused"),
                    DecisionOutcomeDescription("The journalist was refused permission to embed in the HQ."));
            bad_international_pr(outcome, 2.0f, 2.0f);
        });
    }
    return std::nullopt;
}

} // namespace korvun::game
