/*
 * Runs the cards about the region's forces: garrison sites, lost or deserting national soldiers,
 * their air support and replacement Experts. The framework calls a card method in phases marked by
 * flags; condition phases return yes or no, and the presenting phase sets the text and adds the
 * options as lambdas. An option called with outcome false describes itself and checks its price,
 * and with true it also applies its effects to the region state. Prices drawn at random are
 * therefore fixed at presentation and kept in a shared card object, so that the price shown is the
 * price charged.
 */
#include "game/decisions/ReinforcementDecisions.h"

#include "game/decisions/DefencePlacement.h"
#include "game/events/ZoneScreen.h"

#include "game/tokens/Ability.h"
#include "game/tokens/AbilitySystem.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "game/app/settings/CloudSettings.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/settings/PlayerSettings.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Partner.h"

#include "customscenarios/MetaVariables.h"
#include "customscenarios/TechVariables.h"

#include "foundation/core/Log.h"
#include "foundation/core/Rand.h"
#include "foundation/core/Utils.h"
#include "foundation/data/Locale.h"

#include <memory>
#include <string>

namespace korvun::game {

using com::korvunworks::foundation::MetaVariables;
using com::korvunworks::foundation::TechVariables;
using korvun::Utils;
using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::Rand;
using korvun::engine::Rand1;

namespace {

/// The card's drawn spread of a price, fixed while it is open.
struct SpreadCard {
    // Added to the option's base price: a draw of 1 on the airforce's base of 13 makes the price
    // 14.
    int32_t randomRange = 0;
};

/// The garrison ability of the player; none (logged by the lookup) without it.
Ability* GarrisonAbility(WorldController& world)
{
    // An entity without an AbilitySystem yields null here, so callers must test the result before
    // changing a cooldown.
    auto* abilities = world.GetEntity().Get<AbilitySystem>();
    if (abilities == nullptr) {
        Log::Warning("Unable to locate ability of type {0}", std::string("Fort"));
        return nullptr;
    }
    return abilities->GetAbility(TechVariables::AbilityType::Fort);
}

/// The zone was chosen for a garrison and not yet built on or rejected.
bool FortSiteChosen(const ZoneSimulate& site)
{
    // One predicate serves both the global and the local condition of auto_fort_placement, so the
    // two cannot disagree on what counts as a site. Either answer to that card clears the flag
    // again.
    return site.spawn_fort_here;
}

/// One unit in training without attachments; it draws its own service countdown on arrival.
void TrainOne(WorldController& world, Partisan party, int32_t turns, int32_t count = 1)
{
    // SpawnTrainee takes the count first, whereas here it comes last, where it can default to 1.
    // Both callers rely on that default and pass the region's nat_soldier_train_time as turns.
    world.SpawnTrainee(count, party, turns, {}, -1, 0);
}

} // namespace

// Entries follow the positional order given below. afghan_air and nat_soldier_deserting have
// maxfire 1 and share the mutex "narrative" with a speed modifier of 1.5; the other three have
// maxfire -1 and no mutex. auto_fort_placement alone has reset_event_counter false and a token of
// its own, "nat_soldier".
const MethodTable<ReinforcementDecisions, VeskoDecisionAttribute>& ReinforcementDecisions::Table()
{
    // (maxfire, recent_event_and_dec_counter, reset_event_counter, repeat_interval, deadline, do_not_serialize,
    //  trigger, token, kibana, mutex, mutex_speed_mod)
    static const MethodTable<ReinforcementDecisions, VeskoDecisionAttribute> table {
        KORVUN_METHOD(ReinforcementDecisions, auto_fort_placement, -1, 4, false, 0, 20, false, std::nullopt,
            "nat_soldier", true, std::nullopt, 1.0f),
        KORVUN_METHOD(ReinforcementDecisions, nat_soldier_down, -1, 1, true, 0, 20, false, std::nullopt, "default",
            true, std::nullopt, 1.0f),
        KORVUN_METHOD(ReinforcementDecisions, afghan_air, 1, 6, true, 0, 20, false, std::nullopt, "default", true,
            "narrative", 1.5f),
        KORVUN_METHOD(ReinforcementDecisions, nat_soldier_deserting, 1, 6, true, 0, 20, false, std::nullopt, "default",
            true, "narrative", 1.5f),
        KORVUN_METHOD(ReinforcementDecisions, expert_ready, -1, 0, true, 0, 20, false, std::nullopt, "default", true,
            std::nullopt, 1.0f),
    };
    // The table is built on the first call and lives until the program ends, so the returned
    // reference stays valid.
    return table;
}

// The global phase asks whether some zone is marked as a site, the local phase whether this zone
// is. Both answers take one off potential_num_forts and clear the zone's mark, so a settled site
// no longer meets the condition.
std::optional<bool> ReinforcementDecisions::auto_fort_placement()
{
    if (condition_global) return SomeZoneMay<FortSiteChosen>(world);
    if (condition_local) return FortSiteChosen(local());
    if (present_decision) {
        DecisionTitle("Site in {zone} chosen for {operation} Garrison");
        DecisionDescription("{zone} is an ideal place for a new Garrison guarded by national forces. It would support "
                            "our soldiers in combat and cut off the Insurgents' escape routes.");
        DecisionIcon("natsoldiers");
        auto card = std::make_shared<SpreadCard>();
        card->randomRange = Rand1::Int(-1, 2);
        // The zone is looked up now and captured by the options, so a later answer still acts on
        // the zone this card was about. Without a decision it is null, and the options then show
        // their text but change nothing.
        ZoneController* site = decision() != nullptr ? decision()->zone : nullptr;
        AddOption("Build it", [this, card, site](bool outcome) {
            // A draw of -1 gives a price of 3, a draw of 2 a price of 6. It is recomputed on each
            // call from the fixed draw, so it comes out the same every time.
            const int32_t cost = card->randomRange + 4;
            // The funds check stands ahead of the outcome test, so it also runs when the option is
            // only being described.
            dollar_funds_check(cost);
            OptionTitle("Build Garrison");
            Flavour("Authorise the construction of a Garrison and a national military presence in {zone}.");
            Flavour("Costs ${0}.", { std::to_string(cost) });
            if (!outcome || site == nullptr) return;
            world.playerSettings().Get().cloud.garrisons_built += 1;
            DefencePlacement(world).SpawnFortAt(*site, false);
            WorldSimulation& region = global();
            region.dollar_currency -= static_cast<float>(cost);
            region.potential_num_forts -= 1;
            // Left set, the mark would make this zone pass FortSiteChosen again and bring the card
            // back for a Garrison already built.
            site->local().spawn_fort_here = false;
            // The building and the charge are already done here, so a missing ability skips the
            // cooldown change and nothing else.
            if (Ability* garrison = GarrisonAbility(world)) garrison->ModifyCooldown(1.0f);
            ResultNeutral(DecisionOutcomeTitle("Garrison built in {zone}"),
                DecisionOutcomeDescription("National forces have set up a small Garrison. It gathers Intel and "
                                           "supports our forces in combat."));
        });
        AddOption("Don't build a Fort", [this, site](bool outcome) {
            OptionTitle("Reject location");
            Flavour("The choice of {zone} will be re-assessed.");
            if (!outcome || site == nullptr) return;
            global().potential_num_forts -= 1;
            site->local().spawn_fort_here = false;
            // Recorded on the zone rather than the region, so the rejection counts against this
            // site alone.
            site->local().garrison_reject_mod = 1.0f;
            if (Ability* garrison = GarrisonAbility(world)) {
                // A rejection drops the extra delay and passes 0.45 where building passes 1.0, in
                // line with the promise below of another site soon.
                garrison->extra_delay_between_uses = 0;
                garrison->ModifyCooldown(0.45f);
            }
            ResultNeutral(DecisionOutcomeTitle("Location rejected"),
                DecisionOutcomeDescription(
                    "The recon team keeps looking and will propose another site for a Garrison soon."));
        });
    }
    // Reached after presenting and in phases this card has no answer for; an empty result stays
    // distinct from a refusal, which is false.
    return std::nullopt;
}

// The card's life hangs on expert_killed and expert_killed_turn_delay. The global phase needs the
// flag set, the delay run out and no earlier rejection; presenting clears the flag, and the chosen
// option decides whether it is set again.
std::optional<bool> ReinforcementDecisions::expert_ready()
{
    if (condition_enable)
        return world.partner == &Partner::DevelopmentDirector()
            || (world.launchdata && world.launch().IsScenario(MetaVariables::OfficialScenario::Omnigovernor));
    if (condition_global) {
        const WorldSimulation& region = global();
        // DecisionOption gives how often an option has been chosen, so a single "reject_unit"
        // blocks the card for good, whatever the flag says.
        return region.expert_killed && Simulator::gameturn() >= region.expert_killed_turn_delay
            && DecisionOption("expert_ready", "reject_unit") == 0;
    }
    if (present_decision) {
        // Clearing the flag as the card opens keeps the global condition from holding again while
        // it awaits an answer.
        global().expert_killed = false;
        DecisionTitle("Replacement Experts available");
        DecisionDescription("A new team of Experts is ready to deploy. What will {operation} do?");
        DecisionIcon("city");
        struct Card {
            int32_t hired = 0;
            int32_t dollar_cost = 0;
            int32_t reputation_cost = 0;
            int32_t turn_delay = 0;
        };
        auto card = std::make_shared<Card>();
        // Earlier hirings drive both prices. With 2 hirings and a draw of 8, the dollar cost is 8
        // + 12 = 20 and the Reputation cost is 4; the first hiring costs no Reputation.
        card->hired = DecisionOption("expert_ready", "buy_new_unit");
        card->dollar_cost = Rand1::Int(5, 10) + 6 * card->hired;
        card->reputation_cost = 2 * card->hired;
        // Each earlier firing lengthens the wait by 10 turns: with NumFired at 2 and a draw of 3,
        // the delay is 3 + 20 + 50 = 73 turns.
        card->turn_delay = Rand::Int(0, 5) + 10 * NumFired("expert_ready") + 50;
        AddOption("buy_new_unit", [this, card](bool outcome) {
            // Both prices are checked before the outcome test, since the option draws on
            // Reputation as well as dollars.
            reputation_funds_check(card->reputation_cost);
            dollar_funds_check(card->dollar_cost);
            OptionTitle("Hire Replacements");
            // The hazard pay text is kept for repeat hirings, because hired is 0 the first time
            // and the surcharge is then nil.
            if (card->hired > 0)
                Flavour("Hire the replacement Experts.\nHazard pay required as {0} teams of Experts have been killed "
                        "previously.\nCosts ${1}.",
                    { std::to_string(card->hired), std::to_string(card->dollar_cost) });
            else
                Flavour("Hire replacement Experts.\nCosts ${0}.", { std::to_string(card->dollar_cost) });
            if (!outcome) return;
            ResultGood(DecisionOutcomeTitle("Replacements Hired"),
                DecisionOutcomeDescription("Replacement Experts hired and available to deploy."));
            // One Expert unit goes into training for 5 turns, without attachments.
            world.SpawnTrainee(1, Partisan::Expert, 5, {}, -1, 0);
            WorldSimulation& region = global();
            region.dollar_currency -= static_cast<float>(card->dollar_cost);
            region.auth_change_other -= static_cast<float>(card->reputation_cost);
            region.expert_killed = false;
        });
        AddOption("delay_unit", [this, card](bool outcome) {
            OptionTitle("Delay Decision");
            Flavour("Replacement Experts are not a priority now.\n{operation} will decide again at a later date.");
            if (!outcome) return;
            ResultNeutral(DecisionOutcomeTitle("Decision Delayed"),
                DecisionOutcomeDescription("{operation} will decide again at a later date."));
            WorldSimulation& region = global();
            // The wait counts from the turn of the answer, not of the presentation. Answered on
            // turn 100 with a delay of 73, the card can return from turn 173 on. The flag has to
            // be set again as well, since presenting cleared it and the global condition needs
            // both.
            region.expert_killed_turn_delay = Simulator::gameturn() + card->turn_delay;
            region.expert_killed = true;
        });
        AddOption("reject_unit", [this](bool outcome) {
            OptionTitle("Reject");
            Flavour("Don't hire the replacement Experts.\nThis decision is final.");
            if (!outcome) return;
            ResultBad(DecisionOutcomeTitle("Reject"),
                DecisionOutcomeDescription("Don't hire the replacement Experts.\nThis decision is final."));
            // The flag goes back to true, yet the card does not return: the global condition also
            // requires that "reject_unit" was never chosen.
            global().expert_killed = true;
        });
    }
    return std::nullopt;
}

std::optional<bool> ReinforcementDecisions::nat_soldier_down()
{
    // The global condition never holds, so this card does not come up through the condition
    // phases; it has to be presented directly.
    if (condition_global) return false;
    if (present_decision) {
        DecisionTitle("National soldier has died");
        DecisionDescription("A national soldier unit in {zone} was overwhelmed by Insurgent forces. How should we "
                            "proceed?");
        DecisionIcon("rebelsymbol");
        // One constant feeds the text, the funds check and the charge, so the three cannot drift
        // apart.
        constexpr int32_t kDollarCost = 6;
        AddOption("fund_replacement", [this](bool outcome) {
            OptionTitle("Fund Recruitment");
            Flavour("Fund the recruitment of new national soldiers.\nCosts {0}.", { Locale::Money(kDollarCost) });
            dollar_funds_check(kDollarCost);
            if (!outcome) return;
            WorldSimulation& region = global();
            TrainOne(world, Partisan::National, region.nat_soldier_train_time);
            // Both ways of replacing the unit raise corruption_max by 0.1; only doing nothing
            // leaves it alone.
            region.corruption_max += 0.1f;
            region.dollar_currency -= static_cast<float>(kDollarCost);
            ResultGood(DecisionOutcomeTitle("Soldier in training"),
                DecisionOutcomeDescription("{operation} is training a new national soldier unit."));
        });
        AddOption("recruit_militia", [this](bool outcome) {
            OptionTitle("Recruit Militia");
            Flavour("Replace the lost soldiers with the militia of a local warlord allied to {operation}.");
            if (outcome) {
                WorldSimulation& region = global();
                // The same unit and training time as the funded replacement, but no dollars are
                // taken; the price is paid in corruption instead.
                TrainOne(world, Partisan::National, region.nat_soldier_train_time);
                region.corruption_max += 0.1f;
                ResultGood(DecisionOutcomeTitle("Militia Recruited"),
                    DecisionOutcomeDescription(
                        "{operation} trains local militia fighters into a national soldier unit."));
            }
            // Called for either value of outcome, which it is handed, so it stands outside the
            // block above. Returning early when outcome is false would skip it while the option is
            // being described.
            corruption_increase(outcome, corruption_vhigh, 1.0f);
        });
        AddOption("nothing_happens", [this](bool outcome) {
            OptionTitle("Do nothing");
            Flavour("Accept the loss as a consequence of war.");
            // No region state changes here; the option only reports its result.
            if (!outcome) return;
            ResultBad(DecisionOutcomeTitle("No replacement"),
                DecisionOutcomeDescription("{operation} declines to replace the lost unit."));
        });
    }
    return std::nullopt;
}

std::optional<bool> ReinforcementDecisions::afghan_air()
{
    if (condition_global) {
        const WorldSimulation& region = global();
        // The chance is about 1 in 625 for each evaluation. It is rolled before the unit counts
        // are looked at, so a random number is used even when the region has too few soldiers. At
        // least two national units and one coalition unit are needed.
        return Utils::Chance(0.0016f) && region.total_nat_soldiers > 1 && region.total_int_soldiers > 0;
    }
    if (present_decision) {
        DecisionTitle("National airforce 'inadequate'");
        DecisionDescription("The coalition controls all air support. National forces are asking for more of it for "
                            "logistics and medical evacuations. What will {operation} do?");
        DecisionIcon("natsoldiers");
        auto card = std::make_shared<SpreadCard>();
        card->randomRange = Rand1::Int(-1, 1);
        AddOption("new_airpower", [this, card](bool outcome) {
            const int32_t cost = card->randomRange + 13;
            dollar_funds_check(cost);
            OptionTitle("New airforce");
            Flavour("Fully fund a modern national airforce for logistics and medical evacuations.");
            Flavour("Increase National soldier strength.\nCosts ${0}.", { std::to_string(cost) });
            if (!outcome) return;
            ResultGood(DecisionOutcomeTitle("New airforce funded"),
                DecisionOutcomeDescription("A modern national airforce for logistics and medical evacuations is "
                                           "funded.\nIncrease National soldier strength."));
            WorldSimulation& region = global();
            // The paid option gives the largest gain, 1.2 against 1.0 for sharing, and costs the
            // coalition nothing in strength.
            region.nat_soldier_strength_mult += 1.2f;
            region.dollar_currency -= static_cast<float>(cost);
        });
        AddOption("shared_airforce", [this](bool outcome) {
            OptionTitle("Shared airforce");
            Flavour("National forces may use coalition air support when it is free.");
            Flavour("Slightly increase National soldier strength.\nSlightly decrease Coalition soldier strength.");
            if (!outcome) return;
            ResultNeutral(DecisionOutcomeTitle("Shared airforce"),
                DecisionOutcomeDescription("National forces may use coalition air support when it is free.\nSlightly "
                                           "increase National soldier strength.\nSlightly decrease Coalition soldier "
                                           "strength."));
            WorldSimulation& region = global();
            region.nat_soldier_strength_mult += 1.0f;
            // Sharing takes from the coalition exactly what it gives the national forces: 1.0 each
            // way.
            region.int_soldier_strength_mult -= 1.0f;
        });
        AddOption("no_airpower", [this](bool outcome) {
            OptionTitle("No airforce");
            Flavour("Refuse the national forces any air support of their own.");
            // There is no early return in this option, because the morale risk below has to be
            // shown while outcome is still false.
            if (outcome)
                ResultNeutral(DecisionOutcomeTitle("No airforce"),
                    DecisionOutcomeDescription("{operation} refuses the national forces air support."));
            WorldSimulation& region = global();
            // The risk grows with the number of rebels: none gives 0.1, 10 give 0.4, and 30 bring
            // it to 1.0.
            const float p = static_cast<float>(region.total_rebels()) * 0.03f + 0.1f;
            if (p > 0.0f) Flavour("{0} National soldier morale drop.", { default_chance(p) });
            // outcome is tested first, so describing the option rolls nothing; the roll happens
            // once, when the option is chosen. On a hit the bad result follows the neutral one
            // already reported.
            if (outcome && Utils::Chance(p)) {
                ResultBad(DecisionOutcomeTitle("Morale drops among National soldiers"),
                    DecisionOutcomeDescription("National soldiers resent the lack of air support and feel that their "
                                               "lives are not valued.\nNational soldier strength reduced."));
                region.nat_soldier_strength_mult -= 1.0f;
            }
        });
    }
    return std::nullopt;
}

// Presenting the card itself costs the national soldiers 1.0 of strength, and each option is
// measured against that loss: pay nets +1.0, threats 0 and embedding +2.0. The loss stands outside
// the options, so it is taken once per presentation.
std::optional<bool> ReinforcementDecisions::nat_soldier_deserting()
{
    // About 1 in 333 for each evaluation, and only with at least two national units in the region;
    // the local phase then wants a zone that has at least one.
    if (condition_global) return Utils::Chance(0.003f) && global().total_nat_soldiers > 1;
    if (condition_local) return local().num_nat_soldiers > 0;
    if (present_decision) {
        DecisionTitle("High desertion rates among National soldiers'");
        DecisionDescription("Many national soldiers are deserting and combat effectiveness is falling. What should "
                            "{operation} do?");
        DecisionIcon("natsoldiers");
        auto card = std::make_shared<SpreadCard>();
        card->randomRange = Rand1::Int(-1, 2);
        // The desertion weakens the national soldiers whatever is chosen.
        global().nat_soldier_strength_mult -= 1.0f;
        AddOption("train_and_pay", [this, card](bool outcome) {
            const int32_t cost = card->randomRange + 6;
            dollar_funds_check(cost);
            OptionTitle("Increase Pay");
            Flavour("Pay higher wages and put more funds into training across {region}.");
            Flavour("Costs ${0}.", { std::to_string(cost) });
            Flavour("Increase National soldier strength.");
            if (!outcome) return;
            ResultNeutral(DecisionOutcomeTitle("Increase Pay"),
                DecisionOutcomeDescription("Pay higher wages and put more funds into training across "
                                           "{region}.\nIncrease National soldier strength."));
            WorldSimulation& region = global();
            // More than makes up for the 1.0 lost at presentation, leaving a net gain of 1.0.
            region.nat_soldier_strength_mult += 2.0f;
            region.dollar_currency -= static_cast<float>(cost);
        });
        AddOption("threaten", [this](bool outcome) {
            OptionTitle("Threaten");
            Flavour("Deserters will be treated as colluding with the Insurgents and executed if caught.");
            Flavour("Prevent National soldier strength falling");
            if (outcome) {
                ResultNeutral(DecisionOutcomeTitle("Threaten"),
                    DecisionOutcomeDescription("Deserters will be treated as colluding with the Insurgents and "
                                               "executed if caught.\nPrevent National soldier strength falling."));
                // Cancels the loss taken at presentation and no more, which is why the text speaks
                // of preventing a fall rather than of an increase.
                global().nat_soldier_strength_mult += 1.0f;
            }
            // This check and the next receive outcome and run either way, so they sit outside the
            // block above. The 1 added to the unit count keeps the last argument above zero even
            // with no national soldiers left.
            generic_locals_join_insurgents(outcome, 0.8f, global().total_nat_soldiers + 1);
            universal_justice_check(outcome, 1.0f, support_fall_high);
        });
        AddOption("embed_coalition", [this](bool outcome) {
            WorldSimulation& region = global();
            // Tested on every call rather than at presentation, so the lock follows the current
            // unit counts: 3 coalition units against 5 national ones lock the option.
            if (region.total_int_soldiers < region.total_nat_soldiers)
                Locked("Option Locked", "You need to have more Coalition soldiers to do this");
            OptionTitle("Embed Coalition soldiers");
            Flavour("Place coalition soldiers in every national unit to fill the missing numbers.");
            Flavour("Significantly increase National soldier strength.\nDecrease Coalition soldier strength.");
            if (!outcome) return;
            ResultNeutral(DecisionOutcomeTitle("Embed Coalition soldiers"),
                DecisionOutcomeDescription("Place coalition soldiers in every national unit to fill the missing "
                                           "numbers.\nSignificantly increase National soldier strength.\nDecrease "
                                           "Coalition soldier strength."));
            region.nat_soldier_strength_mult += 3.0f;
            // The coalition loses more, 4.0, than the national soldiers gain, 3.0, so the
            // strongest boost on this card is paid for in coalition strength instead of dollars.
            region.int_soldier_strength_mult -= 4.0f;
        });
    }
    return std::nullopt;
}

} // namespace korvun::game
