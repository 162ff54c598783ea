/*
 * Supplies decision cards about the poppy trade for the opium map, from protests over destroyed
 * fields to a warlord who offers to keep a zone clear. Each method is both the condition and the
 * builder of its card: the phase flag that is set decides whether it answers yes or no or
 * registers the options. Chosen options write to shared region values such as
 * opium_turns_since_field, corruption and support. The two warlord cards form a chain, the second
 * relying on the recorded payment of the first and on the shutdown flag it leaves in the zone.
 */
#include "game/decisions/OpiumDecisions.h"

#include "game/initiatives/TechCard.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/WorldTokenAccess.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "game/app/progress/Achievement.h"
#include "game/app/progress/AchievementController.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"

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
using korvun::engine::Rand;
using korvun::engine::Rand1;

// Nine cards share the mutex name opium with a speed modifier of 5.0. opium_warlord_2 and
// opium_smugglers have mutex names of their own and 1.0, so the follow-up to a paid warlord stands
// outside that group. opium_farmers_under_threat has the one longer deadline, 32 instead of 20.
const MethodTable<OpiumDecisions, VeskoDecisionAttribute>& OpiumDecisions::Table()
{
    // (maxfire, recent_event_and_dec_counter, reset_event_counter, repeat_interval, deadline, do_not_serialize,
    //  trigger, token, kibana, mutex, mutex_speed_mod)
    static const MethodTable<OpiumDecisions, VeskoDecisionAttribute> table {
        KORVUN_METHOD(OpiumDecisions, opium_demand_compensation, 1, 6, true, 0, 20, false, std::nullopt, "default",
            true, "opium", 5.0f),
        KORVUN_METHOD(OpiumDecisions, opium_farmers_under_threat, 1, 6, true, 0, 32, false, std::nullopt, "default",
            true, "opium", 5.0f),
        KORVUN_METHOD(
            OpiumDecisions, opium_warlord_1, 1, 6, true, 0, 20, false, std::nullopt, "default", true, "opium", 5.0f),
        KORVUN_METHOD(OpiumDecisions, opium_warlord_2, 1, 6, true, 0, 20, false, std::nullopt, "default", true,
            "opium_warlord_end_opium", 1.0f),
        KORVUN_METHOD(OpiumDecisions, opium_normal_farmers_struggling, 1, 6, true, 0, 20, false, std::nullopt,
            "default", true, "opium", 5.0f),
        KORVUN_METHOD(OpiumDecisions, opium_international_pressure, 1, 6, true, 0, 20, false, std::nullopt, "default",
            true, "opium", 5.0f),
        KORVUN_METHOD(OpiumDecisions, opium_smugglers, 3, 6, true, 0, 20, false, std::nullopt, "default", true,
            "opium_smuggler", 1.0f),
        KORVUN_METHOD(
            OpiumDecisions, opium_kingpin, 1, 6, true, 0, 20, false, std::nullopt, "default", true, "opium", 5.0f),
        KORVUN_METHOD(OpiumDecisions, opium_addiction_rising, 1, 6, true, 0, 20, false, std::nullopt, "default", true,
            "opium", 5.0f),
        KORVUN_METHOD(OpiumDecisions, opium_soldier_using_opium, 1, 6, true, 0, 20, false, std::nullopt, "default",
            true, "opium", 5.0f),
        KORVUN_METHOD(OpiumDecisions, opium_bank_facilitating_trade, 1, 6, true, 0, 20, false, std::nullopt, "default",
            true, "opium", 5.0f),
    };
    return table;
}

bool OpiumDecisions::OnOpiumMap() const
{
    // False without launch data, in which case launch() is not reached. The comparison is by
    // address, so meta must point at the object OpiumTrail() returns.
    return world.launchdata && world.launch().meta == &Launcher::OpiumTrail();
}

// Tells whether the current zone's poppy field has been found by the player's side. A missing
// zone, a zone without opium, a missing token system and a field with no site on the map all count
// as not discovered, so callers need no checks of their own.
bool OpiumDecisions::OpiumDiscoveredCheck()
{
    // The null test on zone has to stay first, because the next operand reads through the pointer.
    if (zone == nullptr || !zone->local().has_opium || world.tokenSystem == nullptr) return false;
    const std::optional<IWorldTokens::Site> field
        = world.tokenSystem->FindSite(*zone, IWorldTokens::SiteKind::OpiumField);
    return field.has_value() && field->discovered;
}

// Makes opium more attractive as a side effect of another choice, by pushing
// opium_turns_since_field forward by a random amount of at least 12. With outcome false it does
// nothing at all, so an option that calls it does not announce the effect beforehand.
void OpiumDecisions::IncreaseOpiumAppeal(bool outcome)
{
    if (!outcome) return;
    global().opium_turns_since_field += Rand::Int(12, 16);
    ResultBad(DecisionOutcomeTitle("Opium Production increased"),
        DecisionOutcomeDescription("{operation_s} actions have raised the rate of opium production in the region."));
}

std::optional<bool> OpiumDecisions::opium_demand_compensation()
{
    if (condition_enable) return OnOpiumMap();
    if (condition_global) {
        const WorldSimulation& region = global();
        // Needs at least four destroyed fields and a region that does not have the compensation
        // programme yet. The 2% draw and the narrative draw come last, so they are made only when
        // the state already fits.
        return region.opium_enabled && !region.opium_compensation && Simulator::gameturn() > 200
            && region.opium_fields_destroyed > 3 && region.stability_perc < 0.7f && Utils::Chance(0.02f)
            && NarrativeDraw();
    }
    if (present_decision) {
        struct Card {
            int32_t cost = 0;
            int32_t cost2 = 0;
        };
        // Both prices are rolled once here and shared with the callbacks, so the price described
        // is the price charged. The ranges do not overlap: compensation costs 7 or 8, the
        // assistance 4 or 5.
        auto card = std::make_shared<Card>();
        DecisionTitle("Mass protests after repeated Poppy Field destruction");
        DecisionDescription("Former poppy farmers are protesting across {region}: without the income of their fields "
                            "they cannot support their families. How should {operation} proceed?");
        DecisionIcon("opiumfielddestroyed");
        card->cost = Rand1::Int(7, 8);
        card->cost2 = Rand1::Int(4, 5);
        AddOption("compensation", [this, card](bool outcome) {
            OptionTitle("Pay Compensation");
            Flavour("Generously compensate the farmers for the loss of their crops.");
            AddCost(outcome, card->cost);
            GlobalSupportBoost(outcome, support_vhigh);
            corruption_increase(outcome, corruption_medium, 0.7f);
            if (!outcome) return;
            WorldSimulation& region = global();
            // Paying for lost crops invites new ones. The counter jumps by 100, against the 12 or
            // more that IncreaseOpiumAppeal adds, and the spawn delay factor shrinks to 70% of its
            // value, for example from 1.0 to 0.7. That is why one choice reports both a good and a
            // bad result.
            region.opium_turns_since_field += 100;
            region.opium_field_spawn_delay_mod *= 0.7f;
            ResultGood(DecisionOutcomeTitle("Farmers Compensated"),
                DecisionOutcomeDescription("The farmers were compensated for their losses.\nLocal support has risen."));
            ResultBad(DecisionOutcomeTitle("Poppy growing frenzy"),
                DecisionOutcomeDescription(
                    "Farmers are planting as many poppies as they can to cash in on the compensation."));
        });
        AddOption("expand_support", [this, card](bool outcome) {
            // The card arises only while opium_compensation is false, so this option starts out
            // locked. The flag is read again on each run of the callback, which lets the option
            // open if the programme is gained while the card is waiting.
            if (!global().opium_compensation)
                Locked(Text("Employment Support Programme needed"),
                    Text("{operation} needs the Employment Support Programme initiative to choose this option."));
            OptionTitle("Announce Assistance");
            Flavour("Announce that former poppy farmers are welcome in the Employment Support Programme.");
            AddCost(outcome, card->cost2);
            GlobalSupportBoost(outcome, support_medium);
            corruption_increase(outcome, corruption_low, 0.5f);
            if (outcome) {
                global().opium_field_spawn_delay_mod *= 0.9f;
                ResultGood(DecisionOutcomeTitle("Farmers Appeased"),
                    DecisionOutcomeDescription(
                        "Once they join the programme, people can support their families again."));
            }
            PartnerBonus(outcome, Partner::DevelopmentDirector(),
                Text("Combine announcement with the rollout of a new scheme.\nA civilian initiative has been completed "
                     "for free."),
                [this] {
                    // Of() can yield null, and the bonus then does nothing. The choice is limited
                    // to the Civilian tab, in line with the initiative the text promises.
                    if (korvun::ui::TechCard* techs = korvun::ui::TechCard::Of(world))
                        techs->ApplyRandomTechFromTab({ korvun::ui::TechCard::Tab::Civilian }, true, true, true);
                });
        });
        AddOption("do_nothing", [this](bool outcome) {
            OptionTitle("Ignore");
            Flavour("Take no action.");
            GlobalSupportFall(outcome, support_fall_medium);
            // Grows with the number of destroyed fields. The card needs more than three, so the
            // value normally starts at 0.8 for four fields; five give 1.0 and six give 1.2, as
            // nothing caps it here.
            generic_locals_join_insurgents(outcome, 0.2f * static_cast<float>(global().opium_fields_destroyed), 2);
            if (outcome) ResultNeutral(DecisionOutcomeTitle("Ignored"), DecisionOutcomeDescription("No action taken."));
        });
    }
    return std::nullopt;
}

std::optional<bool> OpiumDecisions::opium_farmers_under_threat()
{
    if (condition_enable) return OnOpiumMap();
    if (condition_global) {
        const WorldSimulation& region = global();
        return region.opium_enabled && Simulator::gameturn() > 120 && region.opium_total_production > 0.5f
            && region.stability_perc < 0.75f && Utils::Chance(0.008f) && NarrativeDraw();
    }
    if (condition_local) {
        const ZoneSimulate& here = local();
        // The zone must be rural, border on rebel territory and have no opium. The last point
        // matters to the story: the card speaks of crops that failed, which a zone with a standing
        // field would contradict.
        return here.full_intel && zone->core_zone_type == CoreZoneType::Rural && !here.has_opium
            && here.stability < 0.5f && here.neighbour_rebels_territory_count > 0;
    }
    if (present_decision) {
        auto cost = std::make_shared<int32_t>(0);
        // The options run after this call, when the member zone may have moved on. The copy ties
        // the soldier check to the zone the card was made for.
        ZoneController* cardZone = zone;
        DecisionTitle("Indebted poppy farmers threatened by Insurgents");
        DecisionDescription("Insurgents lent money to farmers in {zone} to grow opium. The crops failed, yet the "
                            "Insurgents still demand to be repaid. What will {operation} do?");
        DecisionIcon("opiumfield");
        *cost = Rand1::Int(4, 6);
        AddOption("protect", [this, cardZone](bool outcome) {
            // A card with no zone is locked like one with no soldiers, and the null test keeps the
            // second operand from reading a missing zone.
            if (cardZone == nullptr || cardZone->local().num_soldiers() < 1)
                Locked(Text("Soldiers required"), Text("You need Soldiers in the zone to do this option."));
            OptionTitle("Protect");
            Flavour("Soldiers in {zone} will defend the farmers from the Insurgents.");
            LocalSupportBoost(outcome, loc_support_medium);
            PartnerBonus(outcome, Partner::General(),
                Text("Superior military tactics enabled soldiers to ambush the Insurgents.\nDecrease Insurgent "
                     "Capability."),
                [this] { global().rebel_max_strength_local -= 2.0f; });
            if (outcome)
                ResultGood(DecisionOutcomeTitle("Protect"),
                    DecisionOutcomeDescription(
                        "Soldiers stopped the farmers from being forced to join the insurgency."));
        });
        AddOption("pay_debt", [this, cost](bool outcome) {
            OptionTitle("Pay Debt");
            Flavour("Give the farmers the money to pay off the Insurgents.");
            AddCost(outcome, *cost);
            Flavour("Increase Insurgent Capability.");
            LocalSupportBoost(outcome, loc_support_medium);
            corruption_increase(outcome, corruption_high, 0.5f);
            IncreaseOpiumAppeal(outcome);
            if (!outcome) return;
            global().opium_turns_since_field += Rand::Int(12, 16);
            ResultNeutral(DecisionOutcomeTitle("Pay Debt"),
                DecisionOutcomeDescription("The farmers were not forced to join the Insurgents."));
        });
        AddOption("do_nothing", [this](bool outcome) {
            OptionTitle("Do nothing");
            Flavour("The farmers must deal with the Insurgents on their own.");
            GlobalSupportFall(outcome, support_fall_medium);
            generic_locals_join_insurgents(outcome, 0.6f, 1);
            if (outcome) ResultNeutral(DecisionOutcomeTitle("Ignored"), DecisionOutcomeDescription("No action taken."));
        });
    }
    return std::nullopt;
}

std::optional<bool> OpiumDecisions::opium_warlord_1()
{
    if (condition_enable) return OnOpiumMap();
    if (condition_global) {
        const WorldSimulation& region = global();
        return region.opium_enabled && Simulator::gameturn() > 220 && region.stability_perc < 0.75f
            && Utils::Chance(0.01f) && NarrativeDraw();
    }
    if (condition_local) {
        const ZoneSimulate& here = local();
        // The site lookup comes last, after the plain flags have ruled out most zones. A field
        // that exists but has not been discovered is not enough, since the warlord's offer would
        // reveal it.
        return here.full_intel && here.has_opium && here.stability < 0.4f && OpiumDiscoveredCheck();
    }
    if (present_decision) {
        ZoneController* cardZone = zone;
        DecisionTitle("Warlord offers end to opium in {zone}");
        DecisionDescription("A local warlord offers to police {zone} with a heavy hand and put an end to its opium "
                            "production for good. How does {operation} respond?");
        DecisionIcon("opiumfieldbusy");
        AddOption("pay", [this, cardZone](bool outcome) {
            OptionTitle("Make a Deal");
            Flavour("Pay the warlord to prevent Poppy Fields appearing in {zone}.");
            LocalSupportFall(outcome, loc_support_fall_low);
            universal_justice_check(outcome, 1.0f, support_fall_high);
            corruption_increase(outcome, corruption_high, 0.8f);
            if (!outcome) return;
            // Clears the field that stands now; the flag set next marks the zone as policed from
            // here on. Both are needed, as removing the field alone would leave no trace for
            // opium_warlord_2, whose local phase looks for that flag.
            cardZone->local().remove_opium_field();
            cardZone->local().opium_warlord_shutdown = true;
            ResultNeutral(DecisionOutcomeTitle("Make a Deal"),
                DecisionOutcomeDescription("The warlord will prevent Opium Production in {zone}."));
        });
        AddOption("arrest", [this](bool outcome) {
            OptionTitle("Arrest Them");
            Flavour("Charge the warlord with corruption offences and try to arrest them.\nReduce Corruption.\nGain "
                    "Reputation.");
            // The escape check stands on the left so that it also runs when outcome is false and
            // can add its part to the description. With the operands swapped, the description
            // would skip it. If the warlord escapes, none of the rewards below are given.
            if (warlord_escapes_arrest(outcome) || !outcome) return;
            WorldSimulation& region = global();
            // Current corruption and its ceiling both lose a tenth, so a level of 50 under a
            // ceiling of 80 becomes 45 under 72 and the proportion between them is kept.
            region.corruption_max *= 0.9f;
            region.corruption *= 0.9f;
            // The result text below prints its own literal 3, so the two have to be changed
            // together.
            region.auth_change_other += 3.0f;
            ResultGood(DecisionOutcomeTitle("Warlord arrested"),
                DecisionOutcomeDescription("The warlord is charged with corruption offences and successfully "
                                           "arrested.\nDecrease Corruption.\nGain {0} Reputation.",
                    { std::to_string(3) }));
        });
        AddOption("reject", [this](bool outcome) {
            OptionTitle("Ignore Them");
            Flavour("Don't communicate with the warlord or take any action.");
            LocalSupportFall(outcome, support_fall_medium);
            generic_locals_join_insurgents(outcome, 0.6f, 1);
            if (outcome)
                ResultNeutral(DecisionOutcomeTitle("Ignore Them"),
                    DecisionOutcomeDescription("The warlord withdraws his offer of policing in {zone}."));
        });
    }
    return std::nullopt;
}

std::optional<bool> OpiumDecisions::opium_warlord_2()
{
    if (condition_enable) return OnOpiumMap();
    if (condition_global) {
        // Depends on the option key pay of opium_warlord_1 having been chosen, and on more than 72
        // turns since that decision, so turn 173 is the first for a deal made on turn 100. No
        // random draw is involved. The count is tested first, so the date is not asked for when no
        // payment was made.
        return global().opium_enabled && DecisionOption("opium_warlord_1", "pay") > 0
            && Simulator::gameturn() - LastDecisionMade("opium_warlord_1") > 72;
    }
    if (condition_local) {
        const ZoneSimulate& here = local();
        // The shutdown flag leads the card back to the zone the warlord was paid for. Stability
        // may be anything under 0.6 here, a looser limit than the 0.4 of the first offer, so a
        // zone that has recovered a little still gets the demand.
        return here.opium_warlord_shutdown && here.full_intel && here.stability < 0.6f;
    }
    if (present_decision) {
        ZoneController* cardZone = zone;
        DecisionTitle("Warlord demands another payment for opium policing");
        DecisionDescription("Despite the earlier deal, the warlord keeping opium out of {zone} wants another payment "
                            "to carry on. How should {operation} proceed?");
        DecisionIcon("corruption");
        AddOption("pay", [this, cardZone](bool outcome) {
            OptionTitle("Send Payment");
            Flavour("Pay the warlord to prevent Poppy Fields appearing in {zone}.");
            LocalSupportFall(outcome, loc_support_fall_low);
            universal_justice_check(outcome, 1.0f, support_fall_high);
            // Passes 0.7 where the first deal passes 0.8. The shutdown flag is not set again,
            // because the local phase required it to be set already.
            corruption_increase(outcome, corruption_high, 0.7f);
            if (!outcome) return;
            // The shutdown has kept new fields out since the first payment: usually there is nothing to remove.
            cardZone->local().remove_opium_field();
            ResultNeutral(DecisionOutcomeTitle("Make a Deal"),
                DecisionOutcomeDescription("The warlord will prevent Opium Production in {zone}."));
        });
        AddOption("arrest", [this, cardZone](bool outcome) {
            OptionTitle("Arrest Them");
            Flavour("Charge the warlord with corruption offences and try to arrest them.");
            Flavour("Gain Reputation.");
            if (warlord_escapes_arrest(outcome) || !outcome) return;
            global().auth_change_other += 3.0f;
            // An arrested warlord no longer polices the zone, so the protection bought earlier
            // ends here. Leaving the flag set would keep the zone marked as under his control
            // after he is gone.
            cardZone->local().opium_warlord_shutdown = false;
            // Only the Reputation this option promises: the first arrest's corruption purge is not repeated.
            ResultGood(DecisionOutcomeTitle("Warlord arrested"),
                DecisionOutcomeDescription(
                    "The warlord is charged with corruption offences and successfully arrested.\nGain {0} Reputation.",
                    { std::to_string(3) }));
        });
        AddOption("reject", [this, cardZone](bool outcome) {
            OptionTitle("Ignore Them");
            Flavour("Don't communicate with the warlord or take any action.");
            LocalSupportFall(outcome, support_fall_low);
            generic_locals_join_insurgents(outcome, 0.6f, 1);
            if (!outcome) return;
            // Refusing the demand ends the arrangement just as an arrest does, but without the
            // Reputation. It happens only once the choice is made; describing the option leaves
            // the flag alone.
            cardZone->local().opium_warlord_shutdown = false;
            ResultNeutral(DecisionOutcomeTitle("Warlord ends protection"),
                DecisionOutcomeDescription("The warlord rescinds his opium prevention efforts in {zone}."));
        });
    }
    return std::nullopt;
}

std::optional<bool> OpiumDecisions::opium_normal_farmers_struggling()
{
    if (condition_enable) return OnOpiumMap();
    if (condition_global) {
        const WorldSimulation& region = global();
        // Needs a total production above 0.9, higher than the 0.5 asked by
        // opium_farmers_under_threat. Both draws must succeed, and the 0.5% one is the smallest
        // fixed chance among these conditions.
        return region.opium_enabled && Simulator::gameturn() > 100 && region.opium_total_production > 0.9f
            && NarrativeDraw() && Utils::Chance(0.005f);
    }
    if (present_decision) {
        auto cost = std::make_shared<int32_t>(0);
        DecisionTitle("Devastating collapse in crop export value");
        DecisionDescription("World prices of wheat and rye have collapsed and the farmers of {region} are struggling, "
                            "while opium stays as profitable as ever. How should {operation} proceed?");
        DecisionIcon("rural");
        *cost = Rand1::Int(6, 7);
        AddOption("subsidise", [this, cost](bool outcome) {
            OptionTitle("Subsidise Farming");
            Flavour("Pay government subsidies to the grain farmers.");
            AddCost(outcome, *cost);
            GlobalSupportBoost(outcome, support_high);
            corruption_increase(outcome, corruption_medium, 0.7f);
            PartnerBonus(outcome, Partner::Economist(),
                Text("Careful application of economic theory allows finely targeted subsidies.\nSlightly increase "
                     "Support Level.\nGain {0}.",
                    { Locale::Money(3) }),
                [this] {
                    // The 3 returned covers part of the subsidy: from a price of 6 or 7 the net
                    // cost is 3 or 4. The amount also appears in the text as Money(3), so the two
                    // must stay equal. Support shifts through the limits, government up by one and
                    // hostile down by one.
                    WorldSimulation& region = global();
                    region.dollar_currency += 3.0f;
                    region.gov_perception_max += 1.0f;
                    region.hostile_perception_max -= 1.0f;
                });
            if (outcome)
                ResultGood(DecisionOutcomeTitle("Farmers Subsided"),
                    DecisionOutcomeDescription(
                        "Thanks to {operation} the farmers kept their farms through the crisis."));
        });
        AddOption("devalue", [this](bool outcome) {
            OptionTitle("Market Manipulation");
            Flavour("Devalue local currency against the dollar, boosting exports.\nPermanently increase inflation.");
            GlobalSupportBoost(outcome, support_medium);
            if (!outcome) return;
            // A multiplier on the standing value, so it builds on earlier changes: 1.0 becomes
            // 1.1, and 1.2 becomes 1.32. Nothing in this card takes it back, which is what the
            // text means by permanent.
            global().inflation_multiplier *= 1.1f;
            ResultNeutral(DecisionOutcomeTitle("Market Manipulation"),
                DecisionOutcomeDescription(
                    "The currency was devalued and exports boosted; inflation is permanently higher."));
        });
        AddOption("do_nothing", [this](bool outcome) {
            OptionTitle("Do nothing");
            Flavour("The farmers are left to find other sources of income.");
            Flavour("Significantly boost Opium Production.");
            GlobalSupportFall(outcome, support_fall_medium);
            if (!outcome) return;
            WorldSimulation& region = global();
            // Ten times the push that paying compensation gives, joined by a production factor of
            // 1.4. Doing nothing is therefore the choice that feeds the opium trade most, as its
            // description warns.
            region.opium_turns_since_field += 1000;
            region.MultiplyOpiumProduction(1.4f);
            ResultBad(DecisionOutcomeTitle("Farms Collapse"),
                DecisionOutcomeDescription(
                    "The wheat and rye farms collapse and some of the farmers turn to growing opium."));
        });
    }
    // This card concerns the whole region and has no local branch, so a local phase also ends here
    // with no verdict.
    return std::nullopt;
}

} // namespace korvun::game
