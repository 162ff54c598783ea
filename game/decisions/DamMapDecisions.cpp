/*
 * Offers seven decision cards about a dam and the convoys that supply it, and applies the chosen
 * option to the region's simulation. Each method serves one phase per call: the inherited flag
 * that is set picks a condition, a validity check or the presentation, and phases without a yes or
 * no end in nullopt. Presenting rolls the costs once and registers option lambdas, which run with
 * outcome false to describe themselves and true to take effect. The cards influence each other
 * through shared fields, chiefly convoy_force_stop, the convoy delay and
 * convoy_supplies_missing_mod, and through recorded choices: driver_skimming_review waits for the
 * review option of drivers_suspicion.
 */
#include "game/decisions/DamMapDecisions.h"

#include "game/tokens/Convoy.h"
#include "game/tokens/Infrastructure.h"
#include "game/tokens/WorldTokens.h"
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

#include "foundation/core/Log.h"
#include "foundation/core/Rand.h"
#include "foundation/core/Utils.h"
#include "foundation/data/Locale.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

namespace korvun::game {

using korvun::Utils;
using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::Rand;
using korvun::engine::Rand1;

namespace {

/// Six turns a month; a part month shows as a whole one.
int32_t Months(int32_t turns)
{
    // Adding 5 before the integer division rounds up: 6 turns give 1 month, 7 give 2, 40 give 7.
    // Zero and negative counts show as 0.
    return (std::max(turns, 0) + 5) / 6;
}

std::string MonthsText(int32_t turns)
{
    return std::to_string(Months(turns));
}

// Matches the whole tag exactly, case included; a zone without tags gives false.
bool HasTag(const ZoneController& zone, const char* tag)
{
    return std::find(zone.tags.begin(), zone.tags.end(), tag) != zone.tags.end();
}

/// The world's dam; none before it is built, or on a world without tokens.
Infrastructure* WorldDam(const WorldController& world)
{
    // Callers treat a missing dam differently: dam_emergency_repairs simply does not qualify,
    // while wildlife_impacted throws. The pointer has to be tested before health is read.
    return world.tokens == nullptr ? nullptr : world.tokens->GetToken<Dam>();
}

/// A delay counts from the moment the next regular convoy would have left.
void DelayConvoys(WorldSimulation& region, int32_t turns)
{
    // Assigns instead of adding, so a new delay replaces whatever was still running. With the next
    // convoy due in 4 turns, a delay of 40 stores 44.
    region.convoy_delay_count = turns + region.convoy_turns_until_spawn();
}

// Starts the grievance afresh once the strike card is answered. The card needs at least three
// recent losses and a long enough wait since the last decision, so zeroing both fields closes its
// condition on two counts.
void ResetStrikeCounters(WorldSimulation& region)
{
    region.convoy_num_trucks_destroyed_recently = 0;
    region.convoy_turns_since_last_decision = 0;
}

} // namespace

// The table is built on the first call and the same object is returned afterwards. Its values are
// positional, and neighbouring integers can be swapped without a compile error, so check each row
// against the column list. The three rows in the "narrative" mutex, all with speed mod 1.5, are
// the ones whose conditions also roll narrative_lack_of_activity_chance.
const MethodTable<DamMapDecisions, VeskoDecisionAttribute>& DamMapDecisions::Table()
{
    // (maxfire, recent_event_and_dec_counter, reset_event_counter, repeat_interval, deadline, do_not_serialize,
    //  trigger, token, kibana, mutex, mutex_speed_mod)
    static const MethodTable<DamMapDecisions, VeskoDecisionAttribute> table {
        KORVUN_METHOD(DamMapDecisions, convoy_damage, -1, 5, true, 24, 20, false, std::nullopt, "default", true,
            std::nullopt, 1.0f),
        KORVUN_METHOD(DamMapDecisions, wildlife_impacted, 1, 5, true, 0, 20, false, std::nullopt, "default", true,
            "narrative", 1.5f),
        KORVUN_METHOD(DamMapDecisions, dam_emergency_repairs, 1, 1, true, 0, 20, false, std::nullopt, "default", true,
            std::nullopt, 1.0f),
        KORVUN_METHOD(DamMapDecisions, construction_blackout, 1, 5, true, 0, 20, false, std::nullopt, "default", true,
            "narrative", 1.5f),
        KORVUN_METHOD(DamMapDecisions, drivers_suspicion, -1, 5, true, 36, 20, false, std::nullopt, "default", true,
            std::nullopt, 1.0f),
        KORVUN_METHOD(DamMapDecisions, driver_skimming_review, 1, 5, true, 5, 20, false, std::nullopt, "default", true,
            std::nullopt, 1.0f),
        KORVUN_METHOD(DamMapDecisions, heavy_truck_disruption, 1, 5, true, 0, 20, false, std::nullopt, "default", true,
            "narrative", 1.5f),
    };
    return table;
}

// Gates every card in this theme through its condition_enable phase. launchdata is tested first so
// that launch() is not reached without it, and the launcher is compared by address, so only the
// AzureDam object itself matches, not an equal copy.
bool DamMapDecisions::OnDamMap() const
{
    return world.launchdata && world.launch().meta == &Launcher::AzureDam();
}

std::optional<bool> DamMapDecisions::convoy_damage()
{
    if (condition_enable) return OnDamMap();
    if (condition_global) {
        const WorldSimulation& region = global();
        const int32_t recently = region.convoy_num_trucks_destroyed_recently;
        const int32_t answered = DecisionOption("convoy_damage");
        // The wait grows with earlier answers, counted up to four, and shrinks with losses. With 3
        // trucks lost, a first card needs more than 72 turns, and after two answers more than 2 *
        // 27 + 72 = 126. Beyond 12 trucks the factor turns negative and the wait drops below 72:
        // 14 trucks after four answers need more than 48.
        return region.lip_num_needing_convoy >= 1 && recently >= 3 && region.convoy_truck_destroyed_window >= 1
            && region.convoy_turns_since_last_decision > std::min(answered, 4) * (36 - 3 * recently) + 72;
    }
    // The card stands only while something still needs a convoy, because a strike has no bearing
    // on a supply run that is finished.
    if (valid_check) return global().lip_num_needing_convoy > 0;
    // A withdrawn card is never answered: the stop it set would otherwise outlast it.
    if (on_valid_check_fail) global().convoy_force_stop = false;
    if (present_decision) {
        // time_cost is in turns and becomes months only in the texts, while DelayConvoys takes it
        // as it is.
        struct Card {
            int32_t time_cost = 0;
            int32_t auth_cost = 0;
            int32_t dollar_cost = 0;
            float billionaire_strike_cost = 0.0f;
        };
        WorldSimulation& region = global();
        // Convoys stop as soon as the card is shown, before any answer. Each option must therefore
        // clear the flag, and a new option that forgets to would leave convoys halted.
        region.convoy_force_stop = true;
        // Read once so that the strike length, the reputation cost and the pay rise all scale with
        // the same count. For the pay rise, a stability progress of 0 with three trucks gives 4.5,
        // rounded to 4, and with five trucks 7.5, rounded to 8.
        const int32_t recently = region.convoy_num_trucks_destroyed_recently;
        // The option lambdas copy this pointer, not the numbers, so the amounts described are the
        // amounts applied, and a change one run makes to the card is seen by the next.
        auto card = std::make_shared<Card>();
        // With a roll of 5, one earlier accepted strike and 3 lost trucks this is 5 + 10 + 12 + 20
        // = 47 turns, shown as 8 months. Giving in to strikes makes the next one longer.
        card->time_cost = Rand1::Int(0, 10) + 10 * DecisionOption("convoy_damage", "convoy_strike") + 4 * recently + 20;
        // The sum can come out at -1 or 0 when the first roll is low and nothing else adds to it;
        // the threaten option raises it to 1 before using it.
        card->auth_cost
            = Rand1::Int(-1, 2) + Rand1::Int(0, recently) + DecisionOption("convoy_damage", "convoy_threaten");
        // An exact half goes to the even neighbour.
        card->dollar_cost = static_cast<int32_t>(std::nearbyint(
            (2.5 * static_cast<double>(region.average_zone_stability_progress) + 1.5) * static_cast<double>(recently)));
        // Kept as a float because it is subtracted straight from the float dollar_currency.
        card->billionaire_strike_cost = static_cast<float>(Rand1::Int(1, 3) + 1);
        DecisionTitle("Convoy drivers going on strike");
        DecisionDescription("The Convoy drivers are angry that nobody protects them from Insurgent attacks: {0} trucks "
                            "have been destroyed. They are ready to go on strike. What will {operation} do?",
            { std::to_string(recently) });
        DecisionIcon("convoy");
        AddOption("convoy_fund", [this, card](bool outcome) {
            OptionTitle("Increase Pay");
            Flavour("Offer the drivers hazard pay for the risks they run.");
            // Called in both passes, ahead of the early return, so the price is part of the
            // description as well as of the choice. Nothing else in this option touches the money.
            AddCost(outcome, card->dollar_cost);
            if (!outcome) return;
            WorldSimulation& r = global();
            ResultGood(DecisionOutcomeTitle("Increase Pay"),
                DecisionOutcomeDescription("The drivers accept hazard pay and go back to work.\nCosts {0}.",
                    { Locale::Money(card->dollar_cost) }));
            r.convoy_force_stop = false;
            ResetStrikeCounters(r);
        });
        AddOption("convoy_threaten", [this, card](bool outcome) {
            WorldSimulation& r = global();
            // Must come before the funds check and the texts, so that the check, the risk abroad
            // and the final deduction all see the same cost of at least 1. Without it a cost of -1
            // would turn the deduction into a gain.
            card->auth_cost = std::max(card->auth_cost, 1);
            reputation_funds_check(card->auth_cost);
            OptionTitle("Threaten");
            Flavour("Accuse the drivers of treason and arrest anyone who refuses to drive.");
            const float spent = card->billionaire_strike_cost;
            PartnerBonus(outcome, Partner::Billionaire(),
                Text("The Billionaire uses their considerable personal resources to ensure the situation is "
                     "resolved favourably and with minimal cost to {operation}.\nSpent {0}.",
                    { Locale::Money(spent, 0) }),
                [this, spent] {
                    // Raises corruption_max along with corruption by the same value, so the
                    // distance between the two stays as it was. The money is taken here directly
                    // and not through AddCost.
                    WorldSimulation& g = global();
                    g.corruption_max += corruption_high.value;
                    g.corruption += corruption_high.value;
                    g.dollar_currency -= spent;
                });
            // With this partner the option leaves in both passes before the justice, corruption
            // and publicity calls, so those risks are neither described nor applied, and
            // auth_change_other is left alone.
            if (world.partner == &Partner::Billionaire()) {
                if (!outcome) return;
                ResultNeutral(DecisionOutcomeTitle("Strikes End"),
                    DecisionOutcomeDescription(
                        "The drivers return to work after talks with the Billionaire's representatives."));
                r.convoy_force_stop = false;
                ResetStrikeCounters(r);
                return;
            }
            // Repeated threats raise the odds of bad press: none on record gives 0.2, two give
            // 0.4. The corruption odds follow the losses instead, 0.54 for three trucks.
            const int32_t threats = DecisionOption("convoy_damage", "convoy_threaten");
            universal_justice_check(outcome, 1.0f, support_fall_high);
            corruption_increase(
                outcome, corruption_medium, 0.18f * static_cast<float>(r.convoy_num_trucks_destroyed_recently));
            bad_international_pr(
                outcome, 0.2f + 0.1f * static_cast<float>(threats), static_cast<float>(card->auth_cost));
            // The three risk calls stand above this return because they take outcome themselves
            // and must also run while the option is only being described.
            if (!outcome) return;
            ResultBad(DecisionOutcomeTitle("Threaten Repercussions"),
                DecisionOutcomeDescription("Failing to complete Convoy missions will have severe repercussions."));
            r.convoy_force_stop = false;
            r.auth_change_other -= static_cast<float>(card->auth_cost);
            // Has to stay last: the corruption odds above are worked out from the truck count that
            // this clears.
            ResetStrikeCounters(r);
        });
        AddOption("convoy_strike", [this, card](bool outcome) {
            const std::string months = MonthsText(card->time_cost);
            OptionTitle("Accept Strikes");
            Flavour("Wait out the strike action.\nThere will be no new Convoys for {0} months.", { months });
            if (!outcome) return;
            WorldSimulation& r = global();
            ResultBad(DecisionOutcomeTitle("Allow Strikes"),
                DecisionOutcomeDescription("No new Convoys for {0} months", { months }));
            // Exchanges the open-ended stop for a timed one. Clearing the flag alone would let the
            // next convoy leave on schedule, so the delay below is what makes the strike last.
            r.convoy_force_stop = false;
            ResetStrikeCounters(r);
            DelayConvoys(r, card->time_cost);
        });
    }
    return std::nullopt;
}

std::optional<bool> DamMapDecisions::wildlife_impacted()
{
    if (condition_enable) return OnDamMap();
    if (condition_global) {
        const WorldSimulation& region = global();
        // Both rolls must succeed, and they come after the cheap tests, so no random number is
        // drawn until construction has started and three convoys have arrived. A stability of
        // exactly 0.1 still qualifies.
        if (!region.lip_started || region.convoy_num_arrived <= 2 || !Utils::Chance(0.01f)
            || !Utils::Chance(region.narrative_lack_of_activity_chance()) || region.stability_perc < 0.1f)
            return false;
        const Infrastructure* dam = WorldDam(world);
        // A started project without a dam is treated as a broken world state and not as an unmet
        // condition. It surfaces only on the rare calls that pass the rolls above.
        if (dam == nullptr) throw std::runtime_error("the world has no dam");
        // The fish can only be blocked by a dam that is mostly standing, hence the floor of 0.8 on
        // its health.
        return dam->health >= 0.8f;
    }
    if (condition_local) return HasTag(*zone, "lip");
    if (present_decision) {
        struct Card {
            int32_t dollar_cost_1 = 0;
            int32_t rep_cost_1 = 0;
            int32_t dollar_cost_2 = 0;
            int32_t rep_cost_2 = 0;
        };
        // Separate rolls for the two paid options, fixed at presentation: the first pair is a
        // price and a reputation gain, the second an income and the size of the possible
        // reputation loss.
        auto card = std::make_shared<Card>();
        card->dollar_cost_1 = 6 + Rand1::Int(0, 2);
        card->rep_cost_1 = 2 + Rand1::Int(0, 1);
        card->dollar_cost_2 = 6 + Rand1::Int(0, 2);
        card->rep_cost_2 = 2 + Rand1::Int(0, 2);
        DecisionTitle("Marine Conservatists Request {operation} Aid");
        DecisionDescription("Conservationists worry that the dam stops the fish of the river from migrating upstream. "
                            "They suggest that {operation} fund their protection.");
        DecisionIcon("dam");
        AddOption("fish_cannon", [this, card](bool outcome) {
            OptionTitle("Protect Fish");
            Flavour("Fund a fish cannon that lifts the fish over the dam.");
            AddCost(outcome, card->dollar_cost_1);
            // The text uses only {1}, so the reputation must stay second in the list even though
            // the money in first place is not printed here.
            Flavour("Gain {1} Reputation.", { Locale::Money(card->dollar_cost_1), std::to_string(card->rep_cost_1) });
            if (!outcome) return;
            ResultGood(DecisionOutcomeTitle("Fish Cannon Installed"),
                DecisionOutcomeDescription("Fish can now migrate upstream over the dam.\nGain {0} Reputation.",
                    { std::to_string(card->rep_cost_1) }));
            // Reputation moves through auth_change_other, with the opposite sign to the deduction
            // made for threatening the drivers.
            global().auth_change_other += static_cast<float>(card->rep_cost_1);
            world.Achievements().Unlock(Achievement::flying_fish());
        });
        AddOption("cut_corners", [this, card](bool outcome) {
            // One string serves both the offer and the result, which keeps the promised sum and
            // the reported sum in step.
            const std::string text = "Let companies fish the river intensively for a cut of the profits.\nGain {0}.";
            OptionTitle("Harvest Fish");
            Flavour(text, { Locale::Money(card->dollar_cost_2) });
            if (!outcome) return;
            ResultNeutral(DecisionOutcomeTitle("Harvest Fish"),
                DecisionOutcomeDescription(text, { Locale::Money(card->dollar_cost_2) }));
            global().dollar_currency += static_cast<float>(card->dollar_cost_2);
            // The anger abroad is rolled on choosing only, so the option shows no chance line for it.
            bad_international_pr(true, 1.0f, static_cast<float>(card->rep_cost_2));
        });
        AddOption("do_nothing", [this](bool outcome) {
            OptionTitle("Ignore Concerns");
            Flavour("Ignore the Marine Conservation report.");
            // Guards only the result text instead of returning early, since the publicity risk
            // below has to be called in both passes to show its odds.
            if (outcome)
                ResultNeutral(DecisionOutcomeTitle("Ignore Concerns"),
                    DecisionOutcomeDescription("The Marine Conservation report was ignored."));
            bad_international_pr(outcome, 0.5f, 2.0f);
        });
    }
    return std::nullopt;
}

std::optional<bool> DamMapDecisions::dam_emergency_repairs()
{
    if (condition_enable) return OnDamMap();
    if (condition_local) {
        const WorldSimulation& region = global();
        const ZoneSimulate& here = local();
        // The null test on the dam must precede the health read, and the && order ensures that. A
        // zone with rebels still qualifies if soldiers are present. The roll is 0.3 times the
        // difficulty factor, so a factor of 1.5 gives 0.45.
        return HasTag(*zone, "lip") && WorldDam(world) != nullptr && (here.rebel_rebel < 1 || here.num_soldiers() > 0)
            && Utils::Chance(0.3f * region.generic_difficulty_prob_mod) && WorldDam(world)->health <= 0.05f
            && region.lip_turns_since_last_repaired > 20;
    }
    if (valid_check) return global().lip_num_needing_convoy > 0;
    if (present_decision) {
        struct Card {
            int32_t dollar_cost_1 = 0;
            int32_t dollar_cost_2 = 0;
        };
        auto card = std::make_shared<Card>();
        card->dollar_cost_1 = Rand1::Int(3, 5);
        card->dollar_cost_2 = Rand1::Int(10, 18);
        // The zone is copied for the permanent repair now, so that option works on the card's zone
        // even if the member points elsewhere by the time it runs.
        ZoneController* cardZone = zone;
        DecisionTitle("Dam needs emergency repairs");
        DecisionDescription("The dam is in a critical state and needs immediate repairs to prevent its collapse.");
        DecisionIcon("dam");
        AddOption("emergency_nothing", [this](bool outcome) {
            OptionTitle("Ignore");
            Flavour("Emergency repairs will not be carried out.");
            if (!outcome) return;
            ResultBad(DecisionOutcomeTitle("Ignore"),
                DecisionOutcomeDescription("No repairs are carried out. Without immediate action the dam will "
                                           "collapse."));
        });
        AddOption("emergency_small_fund", [this, card](bool outcome) {
            OptionTitle("Temporary Repairs");
            Flavour("Carry out small temporary repairs to prevent the immediate collapse.");
            AddCost(outcome, card->dollar_cost_1);
            if (!outcome) return;
            ResultNeutral(DecisionOutcomeTitle("Temporary Repairs"),
                DecisionOutcomeDescription("Temporary repairs hold the dam together for now."));
            // Buys time without healing anything. The value 6 is well short of the more than 20
            // turns this card asks for, and just above the 5 that drivers_suspicion accepts, so a
            // repair does not open that card.
            global().lip_turns_since_last_repaired = 6;
        });
        AddOption("emergency_large_fund", [this, card, cardZone](bool outcome) {
            OptionTitle("Permanant Fixes");
            Flavour("Fund large-scale emergency work to restore the dam.");
            AddCost(outcome, card->dollar_cost_2);
            if (!outcome) return;
            ResultGood(DecisionOutcomeTitle("Permanant Fixes"),
                DecisionOutcomeDescription("Large-scale emergency work restores the dam."));
            // A card without a zone yields an empty list, which takes the same path as a zone
            // holding no infrastructure: a log line, no healing and an untouched repair counter.
            const auto projects = cardZone == nullptr ? std::vector<Infrastructure*>()
                                                      : WorldTokens::TokensOf<Infrastructure>(cardZone->tokens);
            if (projects.empty()) {
                Log::Debug("Failed to heal dam");
                return;
            }
            // The healing grows with the price: 10 restores 0.05 of health, 18 restores 0.09.
            projects.front()->Heal(static_cast<float>(card->dollar_cost_2) / 200.0f);
            global().lip_turns_since_last_repaired = 6;
        });
    }
    return std::nullopt;
}

std::optional<bool> DamMapDecisions::construction_blackout()
{
    if (condition_enable) return OnDamMap();
    if (condition_global) {
        const WorldSimulation& region = global();
        // Asks for a calmer region than wildlife_impacted does, 0.2 against 0.1, but for one
        // convoy fewer, two arrivals being enough.
        return region.lip_started && region.convoy_num_arrived > 1 && Utils::Chance(0.01f)
            && Utils::Chance(region.narrative_lack_of_activity_chance()) && region.stability_perc >= 0.2f;
    }
    if (condition_local) {
        const ZoneSimulate& here = local();
        // The site must be free of rebels, both present and in control, and must still need
        // deliveries, since the card's whole effect is to hold convoys back.
        return HasTag(*zone, "lip") && !here.rebels_present && !here.zone_rebel_control
            && global().lip_num_needing_convoy > 0;
    }
    if (present_decision) {
        struct Card {
            int32_t time_cost_1 = 0;
            int32_t dollar_cost = 0;
            int32_t time_cost_2 = 0;
        };
        // The waits centre on 40 and 80 turns, which show as 7 and 14 months, so paying for
        // overtime roughly halves the outage.
        auto card = std::make_shared<Card>();
        card->time_cost_1 = 40 + Rand1::Int(-5, 5);
        card->dollar_cost = 7 + Rand1::Int(0, 2);
        card->time_cost_2 = 80 + Rand1::Int(-8, 8);
        // Set on presentation, so convoys are already held while the player decides; each of the
        // three options below clears it.
        global().convoy_force_stop = true;
        DecisionTitle("Dam site power outage");
        DecisionDescription("An electrical fault has left the workers at the dam without power. Convoys are paused "
                            "until the power returns.");
        DecisionIcon("dam");
        AddOption("fix", [this](bool outcome) {
            const std::string text
                = "Dispatch spare generators to instantly restore power.\nConvoys resume immediately.";
            OptionTitle("Provide Generators");
            // Looked up whenever the option runs, not when the card is made, so an initiative
            // applied while the card is open counts. The description continues after the lock, so
            // a locked option still shows what it would do.
            if (!IsInitiativeApplied("electricity_1"))
                Locked(Text("Electricity 1 needed"),
                    Text("{operation} needs the Electricity 1 Initiative to choose this option."));
            Flavour(text);
            if (!outcome) return;
            ResultGood(DecisionOutcomeTitle("Provide Generators"), DecisionOutcomeDescription(text));
            global().convoy_force_stop = false;
        });
        AddOption("fund", [this, card](bool outcome) {
            const std::string months = MonthsText(card->time_cost_1);
            OptionTitle("Overtime Shifts");
            Flavour("Enforce overtime shifts to restore the power quickly.");
            AddCost(outcome, card->dollar_cost);
            // As with the fish cannon, only {1} is printed here, so the months have to remain the
            // second argument.
            Flavour("Convoys resume in {1} months.", { Locale::Money(card->dollar_cost), months });
            if (!outcome) return;
            WorldSimulation& r = global();
            ResultGood(DecisionOutcomeTitle("Overtime Shifts"),
                DecisionOutcomeDescription("Overtime shifts are enforced.\nConvoys resume in {0} months.", { months }));
            // The delay takes over from the stop cleared on the next line. It counts from the next
            // departure: 40 turns with a convoy due in 5 makes 45.
            DelayConvoys(r, card->time_cost_1);
            r.convoy_force_stop = false;
        });
        AddOption("do_nothing", [this, card](bool outcome) {
            const std::string months = MonthsText(card->time_cost_2);
            const std::string text = "Workers will restore power slowly.\nConvoys resume in {0} months.";
            OptionTitle("Standard Shifts");
            Flavour(text, { months });
            if (!outcome) return;
            WorldSimulation& r = global();
            ResultBad(DecisionOutcomeTitle("Ignore"), DecisionOutcomeDescription(text, { months }));
            DelayConvoys(r, card->time_cost_2);
            r.convoy_force_stop = false;
        });
    }
    return std::nullopt;
}

std::optional<bool> DamMapDecisions::drivers_suspicion()
{
    if (condition_enable) return OnDamMap();
    if (condition_global) {
        const WorldSimulation& region = global();
        // The card is rare at first, at 2 percent a check, and four times likelier once it has
        // come up before.
        const float chance = DecisionOption("drivers_suspicion") == 0 ? 0.02f : 0.08f;
        // Stays shut while another card holds the convoys, and for good once the investigation was
        // chosen, from where driver_skimming_review carries the story on.
        return region.convoy_num_arrived >= 4 && Utils::Chance(chance) && region.lip_num_needing_convoy >= 1
            && !region.convoy_force_stop && region.lip_turns_since_last_repaired <= 5
            && DecisionOption("drivers_suspicion", "review") == 0;
    }
    if (valid_check) return global().lip_num_needing_convoy > 0;
    if (present_decision) {
        struct Card {
            int32_t dollar_cost_1 = 0;
            int32_t time_cost = 0;
            int32_t dollar_cost_2 = 0;
        };
        WorldSimulation& region = global();
        auto card = std::make_shared<Card>();
        card->dollar_cost_1 = Rand1::Int(2, 3);
        card->time_cost = Rand1::Int(54, 66);
        // Priced from the shortfall as it stood before this presentation enlarges it below, with
        // fractions cut off. A shortfall of 0.25 costs 11, and none at all still costs 1.
        card->dollar_cost_2 = static_cast<int32_t>(40.0f * region.convoy_supplies_missing_mod + 1.0f);
        // Every presentation finds a larger shortfall, the more so the more often it was found before.
        region.convoy_supplies_missing_mod += Rand::Float(0.005f, 0.03f);
        // Applied after the random addition, so that grows too. A shortfall of 0.10 plus a roll of
        // 0.02, with a count of two, becomes 0.12 * 2.6 = 0.312.
        region.convoy_supplies_missing_mod *= 1.0f + 0.8f * static_cast<float>(DecisionOption("drivers_suspicion"));
        // The upper limit is itself rolled, between 0.85 and 0.95, so some material always arrives
        // and repeated large shortfalls do not all show the same figure.
        region.convoy_supplies_missing_mod
            = std::clamp(region.convoy_supplies_missing_mod, 0.0f, Rand::Float(0.85f, 0.95f));
        DecisionTitle("Materials missing from recent Convoy deliveries");
        DecisionDescription("Stock checks at the dam site show a {0} shortage of the materials that Convoys "
                            "delivered. What should {operation} do?",
            { Locale::Text("{0:P1}", region.convoy_supplies_missing_mod) });
        DecisionIcon("convoy");
        AddOption("review", [this, card](bool outcome) {
            const std::string months = MonthsText(card->time_cost);
            OptionTitle("Investigate");
            Flavour("Halt future Convoys while a full investigation is carried out.");
            AddCost(outcome, card->dollar_cost_1);
            Flavour("Investigation will take {1} months.", { Locale::Money(card->dollar_cost_1), months });
            if (!outcome) return;
            WorldSimulation& r = global();
            ResultNeutral(DecisionOutcomeTitle("Investigate"),
                DecisionOutcomeDescription("Convoys are halted for the investigation.\nNo new Convoys for {0} months "
                                           "while the investigation is carried out.",
                    { months }));
            // Here the stop is set, not cleared, and it does not lapse with the delay below.
            // driver_skimming_review lifts it when its card is answered or withdrawn.
            r.convoy_force_stop = true;
            DelayConvoys(r, card->time_cost);
        });
        AddOption("over_compensate", [this, card](bool outcome) {
            const std::string text = "Order more materials on future Convoys to make up the shortfall.";
            OptionTitle("Order Extra");
            Flavour(text);
            AddCost(outcome, card->dollar_cost_2);
            if (!outcome) return;
            ResultGood(DecisionOutcomeTitle("Order Extra"),
                DecisionOutcomeDescription(text + "\nCosts {0}.", { Locale::Money(card->dollar_cost_2) }));
            // Clears the shortfall but not the record of earlier cards, so it can build up again
            // from zero, and faster than the first time.
            global().convoy_supplies_missing_mod = 0.0f;
        });
        // Changes no state, so the enlarged shortfall stays in force and is the starting point for
        // the next presentation.
        AddOption("nothing", [this](bool outcome) {
            const std::string text = "Decide that this isn't a priority at the moment.";
            OptionTitle("Ignore");
            Flavour(text);
            if (outcome) ResultNeutral(DecisionOutcomeTitle("Ignore"), DecisionOutcomeDescription(text));
        });
    }
    return std::nullopt;
}

std::optional<bool> DamMapDecisions::driver_skimming_review()
{
    if (condition_enable) return OnDamMap();
    if (condition_global) {
        const WorldSimulation& region = global();
        // Choosing the review bars drivers_suspicion from qualifying again, so its last decision
        // is the review itself. The comparison is strict: 72 turns later is still too early, 73 is
        // enough.
        return region.lip_num_needing_convoy >= 1 && DecisionOption("drivers_suspicion", "review") >= 1
            && Simulator::gameturn() - LastDecisionMade("drivers_suspicion") > 72;
    }
    if (valid_check) return global().lip_num_needing_convoy > 0;
    // The investigation's stop ends with this card, answered or withdrawn.
    if (on_valid_check_fail) global().convoy_force_stop = false;
    if (present_decision) {
        struct Card {
            float skimming_cost = 0.0f;
            int32_t dollar_cost = 0;
        };
        auto card = std::make_shared<Card>();
        card->skimming_cost = Rand::Float(0.35f, 0.45f);
        // Police on the roads make the safeguards cheaper.
        const int32_t k = IsInitiativeApplied("local_police_recruitment") ? 2
            : IsInitiativeApplied("local_police_expansion")               ? 4
                                                                          : 1;
        // Integer division drops the remainder: a roll of 7 costs 7, 3 or 1 for a divisor of 1, 2
        // or 4. As rolls start at 6, the price does not reach zero.
        card->dollar_cost = Rand1::Int(6, 10) / k;
        // The shortfall ends when the card appears, not when it is answered, so arresting the
        // drivers and adding safeguards need not touch it. Only the deal sets it again.
        global().convoy_supplies_missing_mod = 0.0f;
        DecisionTitle("Convoy drivers responsible for missing materials");
        DecisionDescription("The investigation revealed that Convoy drivers steal materials from their trucks to sell "
                            "on the black market. What should {operation} do?");
        DecisionIcon("convoy");
        AddOption("arrest", [this](bool outcome) {
            OptionTitle("Arrest Them");
            Flavour("Arrest the drivers responsible.\nFewer trucks in Convoys going forwards.");
            if (!outcome) return;
            WorldSimulation& r = global();
            ResultGood(DecisionOutcomeTitle("Arrest Them"),
                DecisionOutcomeDescription(
                    "Arrested the drivers responsible.\nFewer trucks in Convoys going forwards."));
            // Adds up with the same reduction from heavy_truck_disruption, so taking both lowers
            // the modifier by 2.
            r.convoy_num_trucks_mod -= 1;
            r.convoy_force_stop = false;
        });
        AddOption("safeguard", [this, card](bool outcome) {
            const std::string text = "Put security safeguards in place so that no more materials can be stolen.";
            OptionTitle("Implement Safeguards");
            Flavour(text);
            AddCost(outcome, card->dollar_cost);
            if (!outcome) return;
            ResultGood(DecisionOutcomeTitle("Implement Safeguards"),
                DecisionOutcomeDescription(text + "\nCosts {0}.", { Locale::Money(card->dollar_cost) }));
            global().convoy_force_stop = false;
        });
        AddOption("get_involved", [this, card](bool outcome) {
            const std::string text = "Look the other way in return for a cut of the proceeds.\nReceive $2 every time a "
                                     "Convoy arrives at the dam site.\n{0} of Convoy materials will go 'missing'.";
            // Formatted from the rolled share that is stored below, so 0.4 reads as 40% and
            // matches what convoys will lose.
            const std::string share = Locale::Text("{0:P0}", card->skimming_cost);
            OptionTitle("Make a Deal");
            Flavour(text, { share });
            if (!outcome) return;
            WorldSimulation& r = global();
            ResultNeutral(DecisionOutcomeTitle("Make a Deal"), DecisionOutcomeDescription(text, { share }));
            // The corruption is rolled on choosing only, so the option shows no chance line for it.
            corruption_increase(true, corruption_high, 1.0f);
            // The option pays nothing out by itself; it records the deal in this flag and brings
            // the shortfall back at the agreed share.
            r.convoy_skimming_supplies = true;
            r.convoy_supplies_missing_mod = card->skimming_cost;
            r.convoy_force_stop = false;
        });
    }
    return std::nullopt;
}

std::optional<bool> DamMapDecisions::heavy_truck_disruption()
{
    if (condition_enable) return OnDamMap();
    if (condition_global) {
        const WorldSimulation& region = global();
        // The rarest of the narrative cards, at 0.7 percent before the second roll, and only while
        // deliveries are still due, as two of its options change how later convoys travel.
        return region.lip_started && region.convoy_num_arrived > 1 && Utils::Chance(0.007f)
            && Utils::Chance(region.narrative_lack_of_activity_chance()) && region.lip_num_needing_convoy > 0;
    }
    if (condition_local) {
        const ZoneSimulate& here = local();
        // A convoy has to be in this urban zone at the moment of the check, so the complaint
        // concerns a place the trucks are actually passing through.
        return !here.rebels_present && !here.zone_rebel_control && !WorldTokens::TokensOf<Convoy>(zone->tokens).empty()
            && zone->core_zone_type == CoreZoneType::Urban;
    }
    if (present_decision) {
        // A single shared integer does the work of the Card structs in the other methods: rolled
        // once, then read by both passes of the pay_off option.
        auto dollar_cost = std::make_shared<int32_t>(8 + Rand1::Int(0, 2));
        DecisionTitle("Convoys causing complaints");
        DecisionDescription("Locals report that the repeated Convoys cause significant damage to their roads and "
                            "property.");
        DecisionIcon("dam");
        AddOption("less_trucks", [this](bool outcome) {
            const std::string text = "Limit the number of trucks in each Convoy.\n{0}.";
            OptionTitle("Reduce Convoy Size");
            Flavour(text, { support_high.name });
            if (!outcome) return;
            WorldSimulation& r = global();
            ResultGood(
                DecisionOutcomeTitle("Reduce Convoy Size"), DecisionOutcomeDescription(text, { support_high.name }));
            // The support gain is applied from the same object whose name the text prints, so
            // changing the tier means changing both uses.
            r.gov_perception += support_high.value;
            r.convoy_num_trucks_mod -= 1;
        });
        AddOption("slow_partial", [this](bool outcome) {
            const std::string text = "Order Convoys to drive slowly when in urbans zones.\n{0}.";
            OptionTitle("Limit Speeds");
            Flavour(text, { support_medium.name });
            if (!outcome) return;
            WorldSimulation& r = global();
            ResultGood(DecisionOutcomeTitle("Limit Speeds"), DecisionOutcomeDescription(text, { support_medium.name }));
            r.gov_perception += support_medium.value;
            // Subtracts from the current value instead of setting one, so the result depends on
            // what the field held before. The table's maxfire of 1 for this card matters here,
            // since a second subtraction would stack.
            r.convoy_urban_speed_perc -= 0.6f;
        });
        AddOption("pay_off", [this, dollar_cost](bool outcome) {
            OptionTitle("Compensate");
            Flavour("Pay for the damage the Convoys caused.");
            AddCost(outcome, *dollar_cost);
            // No early return here, because the corruption risk that follows must run for the
            // description as well as for the choice.
            if (outcome)
                ResultNeutral(DecisionOutcomeTitle("Compensate"),
                    DecisionOutcomeDescription(
                        "{operation} pays for the damage.\nCosts {0}.", { Locale::Money(*dollar_cost) }));
            corruption_increase(outcome, corruption_low, 0.4f);
        });
    }
    return std::nullopt;
}

} // namespace korvun::game
