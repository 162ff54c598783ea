/*
 * Supplies the four decision cards of the oil map, each written as one method that runs in several
 * phases. Phase flags select the work of a run: say whether the card belongs to this map, whether
 * the region and a zone allow it now, or build it. Building rolls the card's random numbers once
 * and registers options whose callbacks share them; a callback describes the option when outcome
 * is false and applies it when true. The equipment failures also carry state from one card to the
 * next, through oil_profits_mod and the record of earlier choices.
 */
#include "game/decisions/OilMapDecisions.h"

#include "game/tokens/GenericBuildingToken.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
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
#include <array>
#include <memory>
#include <string>

namespace korvun::game {

using korvun::Utils;
using korvun::engine::Locale;
using korvun::engine::Rand;
using korvun::engine::Rand1;

namespace {

// Each local phase in this theme starts with this test, so no card lands in a zone without a
// derrick.
bool HasDerrick(const ZoneController& zone)
{
    return zone.HasGenericBuilding(static_cast<int32_t>(GenericBuildingToken::Type::OilDerrick));
}

} // namespace

// Built on the first call and shared afterwards, as a function-local static. Three cards have a
// maxfire of 1; oil_equipment_damaged has -1, and its own method decides when it stops coming
// back.
const MethodTable<OilMapDecisions, VeskoDecisionAttribute>& OilMapDecisions::Table()
{
    // (maxfire, recent_event_and_dec_counter, reset_event_counter, repeat_interval, deadline, do_not_serialize,
    //  trigger, token, kibana, mutex, mutex_speed_mod)
    static const MethodTable<OilMapDecisions, VeskoDecisionAttribute> table {
        KORVUN_METHOD(OilMapDecisions, oil_sandworms, 1, 6, true, 0, 20, false, std::nullopt, "default", true,
            std::nullopt, 1.0f),
        KORVUN_METHOD(OilMapDecisions, oil_company_demands, 1, 6, true, 0, 20, false, std::nullopt, "default", true,
            std::nullopt, 1.0f),
        KORVUN_METHOD(
            OilMapDecisions, oil_rights, 1, 6, true, 0, 20, false, std::nullopt, "default", true, std::nullopt, 1.0f),
        KORVUN_METHOD(OilMapDecisions, oil_equipment_damaged, -1, 6, true, 0, 20, false, std::nullopt, "default", true,
            std::nullopt, 1.0f),
    };
    return table;
}

bool OilMapDecisions::OnOilMap() const
{
    // launchdata is tested first, so launch() is not called without it and the answer is then
    // false. The map is recognised by address: meta has to point at the very object BlackGold()
    // returns, and an equal copy would not match.
    return world.launchdata && world.launch().meta == &Launcher::BlackGold();
}

// The first phase flag found set decides the run. The run that builds the card, and a phase with
// no branch here, fall through to nullopt, which is neither yes nor no.
std::optional<bool> OilMapDecisions::oil_sandworms()
{
    if (condition_enable) return OnOilMap();
    if (condition_global) {
        const WorldSimulation& region = global();
        // Possible from turn 221. Two draws must succeed, so with a narrative chance of 0.5 about
        // one check in 200 passes. The narrative draw is not made unless everything before it
        // held.
        return region.oil_enabled && Simulator::gameturn() > 220 && Utils::Chance(0.01f)
            && region.stability_perc < 0.75f && Utils::Chance(region.narrative_lack_of_activity_chance());
    }
    if (condition_local) {
        const ZoneSimulate& here = local();
        // Dereferences zone, so the local phase needs one to be set. Only rebel control is ruled
        // out here, while oil_company_demands and oil_rights ask for government control.
        return HasDerrick(*zone) && !here.rebel_active && !here.zone_rebel_control && here.full_intel;
    }
    if (present_decision) {
        struct Card {
            float randomChance = 0.0f;
            int32_t randomCost = 0;
        };
        // The option callbacks outlive this call, so each keeps a copy of the pointer and the odds
        // and costs described are the ones applied later. Locals captured by reference would be
        // gone by then.
        auto card = std::make_shared<Card>();
        DecisionTitle("Oil drilling endangering local fauna");
        DecisionDescription("Sand Worms, a local delicacy harvested for their spicy flavour, are losing their habitat "
                            "to the oil drilling. How should {operation} proceed?");
        DecisionIcon("event_worm");
        card->randomChance = Rand::Float(0.5f, 0.8f);
        card->randomCost = Rand1::Int(6, 8);
        AddOption("rescue", [this, card](bool outcome) {
            OptionTitle("Rescue");
            Flavour("Turn the dunes into a sanctuary for the species.");
            AddCost(outcome, card->randomCost);
            GlobalSupportBoost(outcome, support_high);
            if (!outcome) return;
            world.Achievements().Unlock(Achievement::shai_hulud());
            ResultGood(DecisionOutcomeTitle("Protected"),
                DecisionOutcomeDescription("The Sand Worms survive for future generations."));
        });
        AddOption("relocate", [this, card](bool outcome) {
            // randomChance is the chance of survival: a roll of 0.8 gives a 20% death chance, a
            // roll of 0.5 gives 50%. The text and the draw use the same value.
            const float death = 1.0f - card->randomChance;
            OptionTitle("Relocate");
            Flavour("Move the Sand Worm population to another region.");
            // Whole-number division rounds the half price down: rescue costs of 6, 7 and 8 become
            // 3, 3 and 4.
            AddCost(outcome, card->randomCost / 2);
            Flavour(Locale::Text("{0:P0} Chance Sand Worms die.", death));
            if (!outcome) return;
            if (Utils::Chance(death)) {
                ResultBad(DecisionOutcomeTitle("New habitat unsuitable"),
                    DecisionOutcomeDescription("Sand Worms become extinct."));
                GlobalSupportFall(true, support_fall_medium);
            } else {
                ResultGood(DecisionOutcomeTitle("Relocate"), DecisionOutcomeDescription("Worms thrive in new habitat"));
                GlobalSupportBoost(true, support_medium);
            }
        });
        AddOption("continue", [this, card](bool outcome) {
            // Dividing the survival chance by 6.45 makes this the riskiest option. A roll of 0.8
            // leaves about 88% death and a roll of 0.5 about 92%.
            const float death = 1.0f - card->randomChance / 6.45f;
            OptionTitle("Continue");
            Flavour("Expand oil production while the Sand Worms find a new home.");
            Flavour(Locale::Text("{0:P0} Chance Sand Worms die.", death));
            if (!outcome) return;
            if (Utils::Chance(death)) {
                ResultBad(DecisionOutcomeTitle("Habitat Destroyed"),
                    DecisionOutcomeDescription("Sand Worms become extinct."));
                GlobalSupportFall(true, support_fall_vhigh);
            } else {
                ResultGood(DecisionOutcomeTitle("Sand Worms move"),
                    DecisionOutcomeDescription("The creatures migrated and adapted to a new region."));
                GlobalSupportBoost(true, support_medium);
            }
        });
    }
    return std::nullopt;
}

std::optional<bool> OilMapDecisions::oil_company_demands()
{
    if (condition_enable) return OnOilMap();
    if (condition_global) {
        const WorldSimulation& region = global();
        // Stability has to lie strictly between 0.2 and 0.75; the other oil cards set no lower
        // limit.
        return Simulator::gameturn() > 220 && region.stability_perc > 0.2f && region.stability_perc < 0.75f
            && Utils::Chance(0.01f) && Utils::Chance(region.narrative_lack_of_activity_chance());
    }
    if (condition_local) {
        const ZoneSimulate& here = local();
        return HasDerrick(*zone) && !here.rebel_active && here.zone_gov_control && here.full_intel;
    }
    if (present_decision) {
        struct Card {
            float randomChance = 0.0f;
            int32_t billonaire_bailout_discount = 0;
        };
        auto card = std::make_shared<Card>();
        DecisionTitle("Oil Company demands support");
        DecisionDescription("The shareholders of a large multinational Oil Company threaten to stop oil production in "
                            "{zone} because it is not profitable enough. How should {operation} proceed?");
        DecisionIcon("corruption");
        card->randomChance = Rand::Float(0.6f, 0.8f);
        if (world.partner == &Partner::Billionaire()) card->billonaire_bailout_discount = Rand1::Int(1, 2);
        // Runs after the partner check and replaces its roll instead of adding to it, so a first
        // roll of 2 can become 4. With neither condition the dividend stays 0.
        if (global().billionaire_excess_fund_investment) card->billonaire_bailout_discount = Rand1::Int(2, 5);
        AddOption("A", [this, card](bool outcome) {
            const int32_t dividend = card->billonaire_bailout_discount;
            OptionTitle("Bailout");
            Flavour("Give the company funds so that it keeps operating in {zone}.");
            GlobalSupportFall(outcome, loc_support_fall_medium);
            PartnerBonus(outcome, Partner::Billionaire(),
                Text("The Billionaire personally profits from this decision and pays a dividend to {operation}.\nGain "
                     "{0}.",
                    { Locale::Money(dividend) }),
                [this, dividend] {
                    // Current corruption and its ceiling rise by the same amount, so the dividend
                    // is paid for without using up the room between them.
                    WorldSimulation& g = global();
                    g.corruption_max += corruption_low.value;
                    g.corruption += corruption_low.value;
                    g.dollar_currency += static_cast<float>(dividend);
                });
            if (outcome)
                ResultNeutral(DecisionOutcomeTitle("Bailed Out"),
                    DecisionOutcomeDescription("Oil Production continues in {zone}."));
        });
        AddOption("B", [this](bool outcome) {
            OptionTitle("Nationalise");
            Flavour("The local government takes the company over to keep production going in {zone}.");
            // Each anti-corruption team takes 0.09 off this argument, down to a floor of 0.4. No
            // team gives 0.75 and three give 0.48; a fourth would give 0.39 and is held at 0.4, so
            // more teams change nothing.
            corruption_increase(
                outcome, corruption_vhigh, std::max(0.75f - 0.09f * global().num_anti_corrupt_team, 0.4f));
            if (outcome)
                ResultNeutral(DecisionOutcomeTitle("Nationalised"),
                    DecisionOutcomeDescription("Oil Production continues in {zone}."));
        });
        AddOption("C", [this, card](bool outcome) {
            OptionTitle("Reject");
            Flavour("Ignore the demand and hope that the shareholders stay.");
            Flavour("{0} Drillzero Inc. abandons Oil Derrick.", { default_chance(card->randomChance) });
            if (!outcome) return;
            // Drawn after the outcome check, so describing the option settles nothing. The charge
            // of 4 belongs to the withdrawal alone.
            if (Utils::Chance(card->randomChance)) {
                ResultBad(DecisionOutcomeTitle("Drillzero Inc. withdraws"),
                    DecisionOutcomeDescription("Oil Production ceases in {zone}."));
                AddCost(true, 4);
            } else {
                ResultNeutral(DecisionOutcomeTitle("Drillzero Inc. remains"),
                    DecisionOutcomeDescription("Oil Production continues in {zone}."));
            }
        });
    }
    return std::nullopt;
}

std::optional<bool> OilMapDecisions::oil_rights()
{
    if (condition_enable) return OnOilMap();
    if (condition_global) {
        const WorldSimulation& region = global();
        // Can appear from turn 121, a hundred turns earlier than the worms or the company's
        // demands.
        return region.oil_enabled && Simulator::gameturn() > 120 && Utils::Chance(0.01f)
            && region.stability_perc < 0.75f && Utils::Chance(region.narrative_lack_of_activity_chance());
    }
    if (condition_local) {
        const ZoneSimulate& here = local();
        return HasDerrick(*zone) && !here.rebel_active && here.zone_gov_control && here.full_intel;
    }
    if (present_decision) {
        DecisionTitle("Locals demand Oil proceeds");
        DecisionDescription("The people of {zone} demand a larger share of the profits from their natural resources. "
                            "How should {operation} proceed?");
        DecisionIcon("scenario_oilrigs");
        AddOption("increase_share", [this](bool outcome) {
            OptionTitle("Increase share");
            Flavour("Give the locals a further percentage of the oil profits.");
            LocalSupportBoost(outcome, loc_support_vhigh);
            corruption_increase(outcome, corruption_low, 1.0f);
            AddCost(outcome, 6);
            if (outcome)
                ResultNeutral(DecisionOutcomeTitle("Profits Given"),
                    DecisionOutcomeDescription("Local people are pleased with {operation_s} decision."));
        });
        AddOption("reduce_share", [this](bool outcome) {
            OptionTitle("Reduce Share");
            Flavour("Divert oil profits from locals to {operation}.");
            LocalSupportFall(outcome, loc_support_fall_medium);
            generic_locals_join_insurgents(outcome, 0.4f, 2);
            GiveMoney(outcome, 4);
            if (outcome)
                ResultNeutral(DecisionOutcomeTitle("Profits Received"),
                    DecisionOutcomeDescription("Diverted profits from locals to {operation}."));
            // The bonus adds 6 straight to the currency, apart from the 4 passed to GiveMoney, so
            // with the Banker the two come to 10.
            PartnerBonus(outcome, Partner::Banker(),
                Text("The Banker invests the oil profits on the stock market, with great results."),
                [this] { global().dollar_currency += 6.0f; });
        });
        AddOption("ignore", [this](bool outcome) {
            OptionTitle("Ignore");
            Flavour("Maintain existing profit share.");
            generic_locals_join_insurgents(outcome, 0.2f, 3);
            if (outcome) ResultNeutral(DecisionOutcomeTitle("Ignored"), DecisionOutcomeDescription("No action taken."));
        });
    }
    return std::nullopt;
}

std::optional<bool> OilMapDecisions::oil_equipment_damaged()
{
    if (condition_enable) return OnOilMap();
    if (condition_global) {
        const WorldSimulation& region = global();
        if (!region.oil_enabled || !region.insurgency_started) return false;
        float p = 0.02f;
        // Earlier choices pick the odds. Before the first one, a 1% draw must succeed and p
        // becomes the narrative chance; afterwards p is a flat 2%. With a narrative chance of 0.5
        // that is 0.5% per check at first and 2% for a repeat.
        if (DecisionOption("oil_equipment_damaged") < 1) {
            if (!Utils::Chance(0.01f)) return false;
            p = region.narrative_lack_of_activity_chance();
        }
        // One past choice of investigate ends the card for good, while repair and nothing leave it
        // free to return. The key has to match the one given to AddOption below.
        return Utils::Chance(p) && DecisionOption("oil_equipment_damaged", "investigate") < 1;
    }
    if (condition_local) {
        const ZoneSimulate& here = local();
        return HasDerrick(*zone) && !here.rebel_active && !here.zone_rebel_control && here.full_intel;
    }
    // Once the cause has been found, no other report of the failures still makes sense.
    if (valid_check) return DecisionOption("oil_equipment_damaged", "investigate") < 1;
    if (present_decision) {
        struct Card {
            int32_t randomCost1 = 0;
            int32_t randomCost2 = 0;
            std::string profitsReturned;
        };
        auto card = std::make_shared<Card>();
        DecisionTitle("Oil profits declining");
        DecisionDescription("Oil yields have dropped sharply since last quarter through unexplained equipment "
                            "failures. What will {operation} do?");
        DecisionIcon("scenario_oilrigs");
        // The loss starts when the card is built, before anything is chosen. The value is
        // assigned, not multiplied, so repeated failures stay at 0.85 and do not add up.
        global().oil_profits_mod = 0.85f;
        card->randomCost1 = Rand1::Int(1, 3);
        card->randomCost2 = Rand1::Int(3, 5);
        // The two ranges meet at 3. If both rolls land there, the repair drops to 2, so
        // investigating costs more than repairing in every case.
        if (card->randomCost2 == card->randomCost1) card->randomCost1 = card->randomCost2 - 1;
        card->profitsReturned = Locale::Text("Profits returned to {0:P0}.", 1);
        AddOption("repair", [this, card](bool outcome) {
            OptionTitle("Emergency Repairs");
            Flavour("Send specialist teams to repair the equipment at once.");
            AddCost(outcome, card->randomCost1);
            if (!outcome) return;
            ResultGood(DecisionOutcomeTitle("Emergency Repairs"),
                Locale::Text("Repairs have solved the issue for now...") + "\n" + card->profitsReturned);
            global().oil_profits_mod = 1.0f;
        });
        // Copied because the callbacks run later, when the member zone may point elsewhere.
        ZoneController* cardZone = zone;
        AddOption("investigate", [this, card, cardZone](bool outcome) {
            OptionTitle("Investigate");
            Flavour("Carry out a full investigation of the cause while the equipment is repaired.");
            AddCost(outcome, card->randomCost2);
            // Null is checked before the zone is read, so a card without a zone locks the same way
            // as one without soldiers.
            if (cardZone == nullptr || cardZone->local().num_soldiers() < 1)
                Locked(Text("Soldiers required"), Text("You need Soldiers in the zone to do this option."));
            if (!outcome) return;
            static constexpr std::array<const char*, 3> kCauses { "Manufacturing Defects", "Poor Staff Training",
                "Sabotage" };
            // The upper bound has to be exclusive for the index to stay at 0 to 2, and it must
            // grow with the array. The cause changes only the title: all three restore full
            // profits.
            const std::string cause = Locale::Text(kCauses[static_cast<size_t>(Rand::Int(0, 3))]);
            ResultNeutral(cause,
                Locale::Text("The investigation has concluded and drilling has resumed at optimum efficiency.") + "\n"
                    + card->profitsReturned);
            global().oil_profits_mod = 1.0f;
        });
        AddOption("nothing", [this](bool outcome) {
            // Read from the live modifier, so the text follows the value set when the card was
            // built: 1.0 - 0.85 shows as 15%. This option writes nothing back, which is why the
            // loss lasts.
            const std::string decrease
                = Locale::Text("Oil profits decreased by {0:P0}.", 1.0f - global().oil_profits_mod);
            OptionTitle("Accept Losses");
            Flavour(decrease);
            Flavour("Accept the lost revenue and carry on drilling.");
            if (outcome) ResultNeutral(DecisionOutcomeTitle("Accept Losses"), decrease);
        });
    }
    return std::nullopt;
}

} // namespace korvun::game
