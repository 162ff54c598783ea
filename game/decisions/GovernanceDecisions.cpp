/*
 * Supplies the political and budget events of a campaign: charity offers, foreign backing for the
 * insurgents, elections and an overfull treasury. One method serves one event in several phases: a
 * flag such as condition_global or present_decision picks the phase, and a phase that gives no
 * verdict ends in nullopt. Presenting a card registers option lambdas that take an outcome flag;
 * their text and checks run for either value, while the changes to the region wait for true. State
 * lasts between cards in the region from global() and in the DecisionOption counts, which make
 * repeated choices dearer or weaker. The events also chain: democracy_begin starts the
 * election_count_down that elections_held waits for.
 */
#include "game/decisions/GovernanceDecisions.h"

#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "game/app/progress/Achievement.h"
#include "game/app/progress/AchievementController.h"
#include "game/app/settings/CloudSettings.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/settings/PlayerSettings.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Partner.h"

#include "customscenarios/MetaVariables.h"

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
using korvun::engine::Log;
using korvun::engine::Rand;
using korvun::engine::Rand1;
using OfficialScenario = com::korvunworks::foundation::MetaVariables::OfficialScenario;

namespace {

/// Halves go to the even neighbour, as every rounded amount of these cards does.
int32_t RoundEven(float value)
{
    // std::nearbyint follows the current floating-point rounding mode, and the default mode is
    // what sends halves to even: 2.5 becomes 2 and 3.5 becomes 4. std::round would give 3 for the
    // first and change prices and reputation amounts.
    return static_cast<int32_t>(std::nearbyint(value));
}

/// The share of the people living where the election can be held safely; none of an empty region.
float SecuredShare(const WorldSimulation& region)
{
    const auto population = static_cast<float>(region.total_population());
    // Guards the division below. The 0 also has a meaning for the callers: they use one minus this
    // share as a chance of disruption, so an empty region counts as wholly insecure.
    if (population <= 0.0f) return 0.0f;
    return region.election_secure_zone_population / population;
}

/// How much of the map the insurgents hold or contest; none of a region without zones.
float ContestedShare(const WorldSimulation& region)
{
    if (region.num_zones <= 0) return 0.0f;
    // The sum is cast before dividing so that the result keeps its fraction: 3 contested and 2
    // controlled zones out of 20 give 0.25.
    return static_cast<float>(region.num_zone_rebels_contesting + region.num_zone_rebel_control)
        / static_cast<float>(region.num_zones);
}

// Put into election_count_down once a vote has been held, whether or not it was disrupted.
constexpr int32_t kElectionCycle = 240;
// Added to election_count_down, not assigned, when the vote is postponed.
constexpr int32_t kElectionDelay = 70;

} // namespace

// Gives the turn on which an initiative was applied, or nullopt if there is none to report.
// Callers must handle the empty case, since turn 0 is not used as a marker.
std::optional<int32_t> GameDecisions::InitiativeAppliedTurn(std::string_view ident) const
{
    // Without a lookup installed, an initiative reads as not applied, so the decisions that depend
    // on one simply stay quiet.
    if (!initiativeAppliedTurn) return std::nullopt;
    return initiativeAppliedTurn(ident);
}

// Registers the decision methods with their scheduling attributes. The arguments are positional
// and many are plain numbers or bools, so two swapped values would still compile; keep them in the
// order listed below. The method names also appear as strings in the DecisionOption calls of this
// file, so a rename has to reach both. The table is built on the first call and lives until the
// program ends, which keeps the returned reference valid.
const MethodTable<GovernanceDecisions, VeskoDecisionAttribute>& GovernanceDecisions::Table()
{
    // (maxfire, recent_event_and_dec_counter, reset_event_counter, repeat_interval, deadline, do_not_serialize,
    //  trigger, token, kibana, mutex, mutex_speed_mod)
    static const MethodTable<GovernanceDecisions, VeskoDecisionAttribute> table {
        KORVUN_METHOD(GovernanceDecisions, ngo_approach_start, 1, 5, true, 0, 20, false, std::nullopt, "default", true,
            std::nullopt, 1.0f),
        KORVUN_METHOD(GovernanceDecisions, diplomacy_foreign_rival, -1, 5, true, 60, 20, false, std::nullopt, "default",
            true, std::nullopt, 1.0f),
        KORVUN_METHOD(GovernanceDecisions, democracy_begin, -1, 7, true, 100, 20, false, std::nullopt, "default", true,
            std::nullopt, 1.0f),
        KORVUN_METHOD(GovernanceDecisions, elections_held, -1, 6, true, 1, 20, false, std::nullopt, "default", true,
            std::nullopt, 1.0f),
        KORVUN_METHOD(GovernanceDecisions, hoarding_money, -1, 5, true, 80, 20, false, std::nullopt, "default", true,
            std::nullopt, 1.0f),
    };
    return table;
}

// Offers the help of charities some time after the international_assistance initiative, with three
// options that trade free initiatives, inflation, corruption and direct funding against each
// other.
std::optional<bool> GovernanceDecisions::ngo_approach_start()
{
    if (condition_global) {
        const WorldSimulation& region = global();
        const std::optional<int32_t> applied = InitiativeAppliedTurn("international_assistance");
        // Turns since the initiative was applied. An unapplied one gives 0, which fails the test
        // for 30 below, so no separate check is needed.
        const int32_t t = applied ? Simulator::gameturn() - *applied : 0;
        // The chance climbs as the wait grows: 1/31 at t = 30, 1/16 at t = 45 and 1 at t = 60.
        // std::max holds the divisor at 1 from then on, where 61 - t would reach zero and turn
        // negative. The roll stands last, so it is made only when the other conditions hold.
        return t >= 30 && region.ngo_approached && Utils::Chance(1.0f / static_cast<float>(std::max(1, 61 - t)));
    }
    if (present_decision) {
        // Rolled once per card and captured by the option, so the price in the text is the price
        // that is charged. A roll inside the lambda could differ between showing the option and
        // choosing it.
        const auto randomRange = std::make_shared<int32_t>(Rand1::Int(-1, 1));
        DecisionTitle("Charities prepared to help");
        DecisionDescription("Major charities and NGOs are prepared to work with {operation} to help stabilise "
                            "{region}. How will {operation} let them operate?");
        DecisionIcon("corruption");
        AddOption("full_access", [this](bool outcome) {
            OptionTitle("Full access");
            Flavour("Charities operate without restrictions and provide free initiatives over time.");
            Flavour("Each free initiative significantly increases inflation and corruption.");
            if (!outcome) return;
            ResultGood(DecisionOutcomeTitle("Full access given"),
                DecisionOutcomeDescription("Charities were allowed to operate without restrictions and will provide "
                                           "free initiatives over time.\nEach free initiative significantly "
                                           "increases inflation and corruption."));
            global().civilian_mutation += 0.8f;
        });
        AddOption("limited_access", [this, randomRange](bool outcome) {
            // A roll of -1 makes the price $2 and a roll of 0 makes it $3.
            const int32_t c = *randomRange + 3;
            OptionTitle("Limited Access");
            Flavour("Charities must follow bureaucratic processes and provide some free initiatives over time.");
            Flavour("Each free initiative slightly increases inflation and corruption.");
            Flavour("Costs ${0}.", { std::to_string(c) });
            // Stands before the outcome guard so that the check also runs while the option is only
            // being shown.
            dollar_funds_check(c);
            if (!outcome) return;
            ResultGood(DecisionOutcomeTitle("Limited access given"),
                DecisionOutcomeDescription("Charities had to follow bureaucratic processes and will provide some "
                                           "free initiatives over time.\nEach free initiative slightly increases "
                                           "inflation and corruption."));
            WorldSimulation& region = global();
            region.dollar_currency -= static_cast<float>(c);
            // Half of what full access adds to civilian_mutation. In return this option sets the
            // two charity stop flags, which full access leaves untouched.
            region.civilian_mutation += 0.4f;
            region.charity_corruption_stop = true;
            region.charity_inflation_stop = true;
        });
        AddOption("funding_only", [this](bool outcome) {
            OptionTitle("Funding only");
            Flavour("Deny charities access and ask them to give {operation} the funds directly.");
            if (!outcome) return;
            ResultGood(DecisionOutcomeTitle("Funding provided"),
                DecisionOutcomeDescription("Charities will provide funds to {operation} over time.\nIncrease annual "
                                           "budget."));
            // A lasting rise per turn, not a single payment: over a year of 72 turns, 0.06 adds up
            // to about $4.3.
            global().base_pot_turn_increase += 0.06f;
        });
    }
    return std::nullopt;
}

// Lets the player answer a foreign power that backs the insurgents. The options differ in what
// decides success: troops and forts for the strike, diplomacy_points for the other two. They end
// in generic_foreign_strength_reduce, except when an accusation backfires.
std::optional<bool> GovernanceDecisions::diplomacy_foreign_rival()
{
    if (condition_global) {
        const WorldSimulation& region = global();
        const float f = region.rebel_max_strength_foreign;
        // The chance grows with the square of the foreign strength: 0.015 at f = 10 but 0.06 at f
        // = 20. Strength of 1 or less, or a region without rebels, rules the event out.
        return region.total_rebels() >= 1 && f > 1.0f && Utils::Chance(0.00015f * f * f)
            && !world.launch().IsScenario(OfficialScenario::Airdrop);
    }
    // The global condition decides whether the event happens, this one which zone can host it: a
    // zone needs a military headquarters.
    if (condition_local) return local().has_militairy_hq;
    if (present_decision) {
        DecisionTitle("Foreign rival supporting Insurgents");
        DecisionDescription("A rival foreign country is destabilising {region} by giving the Insurgents manpower "
                            "and funding. How should {operation} respond?");
        DecisionIcon("news");
        AddOption("counter_strike", [this](bool outcome) {
            WorldSimulation& region = global();
            // The price rises by 2 with each count of earlier strikes: 8, 10, 12.
            const int32_t c = 8 + 2 * DecisionOption("diplomacy_foreign_rival", "counter_strike");
            OptionTitle("Counter-strike");
            Flavour("Use deniable assets to attack and destabilise the foreign rival.");
            Flavour("Costs ${0}.", { std::to_string(c) });
            Flavour("Damage diplomatic relations.");
            dollar_funds_check(c);
            if (outcome) {
                ResultNeutral(DecisionOutcomeTitle("Counter-strike"),
                    DecisionOutcomeDescription("Deniable assets attacked and destabilised the foreign "
                                               "rival.\nDiplomatic relations were damaged."));
                region.dollar_currency -= static_cast<float>(c);
                region.diplomacy_points *= 0.8f;
            }
            // Soldiers and forts weigh equally, and zones under rebel control pull the chance
            // down. With 4 soldiers, 1 fort and 10 such zones it is 0.3 + 0.5 - 0.3 = 0.5.
            const float chance = 0.3f + 0.1f * static_cast<float>(region.total_soldiers + region.num_forts)
                - 0.03f * static_cast<float>(region.num_zone_rebel_control);
            // Called outside the outcome branch because it takes the flag itself and is needed for
            // both values.
            generic_foreign_strength_reduce(outcome, chance, 2.0f);
        });
        AddOption("subtle_pressure", [this](bool outcome) {
            WorldSimulation& region = global();
            OptionTitle("Subtle pressure");
            Flavour("Use diplomatic back channels to get the foreign rival to reduce its support for the "
                    "Insurgents.");
            if (!region.diplomacy_team)
                Locked(Text("Foreign Relations office needed"),
                    Text("{operation} needs the Foreign relations office initiative to choose this option."));
            if (outcome)
                ResultNeutral(DecisionOutcomeTitle("Subtle Pressure"),
                    DecisionOutcomeDescription("Diplomatic back channels were used to get the foreign rival to "
                                               "reduce its support for the Insurgents."));
            // Repeated pressure aims at a larger cut: 1.0 at first, then 1.5, then 2.0. The chance
            // passed below depends on diplomacy_points instead, with 2 points giving 0.6.
            const float reduction
                = 1.0f + 0.5f * static_cast<float>(DecisionOption("diplomacy_foreign_rival", "subtle_pressure"));
            generic_foreign_strength_reduce(outcome, 0.3f * region.diplomacy_points, reduction);
        });
        AddOption("public_accusation", [this](bool outcome) {
            WorldSimulation& region = global();
            OptionTitle("Publicly Accuse");
            Flavour("Announce that the foreign rival is supporting the Insurgents and demand that it stops.");
            // Each diplomacy point takes a tenth off the risk: 4 points leave 0.6, and from 10
            // points on the warning is no longer shown.
            const float p = 1.0f - 0.1f * region.diplomacy_points;
            if (p > 0.0f) Flavour("{0} Accusation backfire.", { default_chance(p) });
            if (outcome) {
                if (Utils::Chance(p)) {
                    ResultBad(DecisionOutcomeTitle("Accusation backfires"),
                        DecisionOutcomeDescription("Relations with the foreign rival have fallen sharply and it has "
                                                   "raised its support for the Insurgents.\nIncrease Insurgent "
                                                   "Capability."));
                    // A backfire strengthens both the foreign and the local side and halves
                    // diplomacy_points, which makes a later accusation or subtle pressure less
                    // likely to work.
                    region.rebel_max_strength_foreign += 2.0f;
                    region.rebel_max_strength_local += 2.0f;
                    region.diplomacy_points *= 0.5f;
                    // Leaves before the achievement and the strength reduction, so a backfired
                    // accusation earns neither.
                    return;
                }
                world.Achievements().Unlock(Achievement::accusation());
            }
            // The chance passed is the complement of the backfire risk, 0.4 with 4 diplomacy
            // points. The cut is half the foreign strength but at least 2: strength 10 gives 5,
            // strength 3 gives 2.
            generic_foreign_strength_reduce(
                outcome, 1.0f - p, std::max(2.0f, 0.5f * region.rebel_max_strength_foreign));
        });
    }
    return std::nullopt;
}

// Asks how to prepare for elections once the democratic_transition initiative is applied. Either
// plan starts the countdown to elections_held, while postponing leaves the question open to
// return.
std::optional<bool> GovernanceDecisions::democracy_begin()
{
    if (condition_global) {
        // The two counts are added so that choosing either plan once ends this event for good.
        // Earlier delays are not counted, so they do not block it.
        return Utils::Chance(0.08f) && IsInitiativeApplied("democratic_transition")
            && DecisionOption("democracy_begin", "imp_dem_system")
                + DecisionOption("democracy_begin", "imp_dem_system_rush")
            < 1;
    }
    if (present_decision) {
        // Both plans share this roll, so the rushed one costs exactly $8 more on any card: a roll
        // of 3 gives $9 and $17.
        const auto randomRange = std::make_shared<int32_t>(Rand1::Int(0, 5));
        DecisionTitle("How should we prepare for democratic elections?");
        DecisionDescription("Successful elections would significantly raise {operation_s} Reputation, but keeping "
                            "them secure will be hard. How should {operation} proceed?");
        DecisionIcon("news");
        AddOption("imp_dem_system", [this, randomRange](bool outcome) {
            const int32_t c = *randomRange + 6;
            OptionTitle("Plan elections");
            Flavour("Begin preparations for free elections to be held in three years.");
            Flavour("Gain {0} Reputation.", { std::to_string(2) });
            Flavour("Costs ${0}.", { std::to_string(c) });
            dollar_funds_check(c);
            if (!outcome) return;
            ResultNeutral(DecisionOutcomeTitle("Plan democratic elections"),
                DecisionOutcomeDescription(
                    "Elections will take place in 3 years.\nGain {0} Reputation.", { std::to_string(2) }));
            WorldSimulation& region = global();
            // Starts the countdown that elections_held reads; its event becomes due when the value
            // stands at 1.
            region.election_count_down = 120;
            region.auth_change_other += 2.0f;
            region.dollar_currency -= static_cast<float>(c);
        });
        AddOption("imp_dem_system_rush", [this, randomRange](bool outcome) {
            const int32_t c = *randomRange + 14;
            OptionTitle("Prioritise elections");
            Flavour("Rush preparations so that elections are held within one year.");
            Flavour("Gain {0} Reputation.", { std::to_string(3) });
            Flavour("Costs ${0}.", { std::to_string(c) });
            dollar_funds_check(c);
            if (!outcome) return;
            ResultNeutral(DecisionOutcomeTitle("Prioritise democratic elections"),
                DecisionOutcomeDescription(
                    "Elections will take place within one year.\nGain {0} Reputation.", { std::to_string(3) }));
            WorldSimulation& region = global();
            // A third of the planned countdown, bought with the higher price and rewarded with 3
            // reputation instead of 2.
            region.election_count_down = 40;
            region.auth_change_other += 3.0f;
            region.dollar_currency -= static_cast<float>(c);
        });
        AddOption("delay", [this](bool outcome) {
            WorldSimulation& region = global();
            // Each earlier postponement adds one to the loss: 2, 3, 4.
            const int32_t r = 2 + DecisionOption("democracy_begin", "delay");
            // Only a player who could afford the cheapest plan is held to its reputation price.
            if (region.dollar_currency > 11.0f) reputation_funds_check(r);
            OptionTitle("Postpone elections");
            Flavour("Security concerns and limited resources mean elections are not viable now.");
            Flavour("Lose {0} Reputation.", { std::to_string(r) });
            if (!outcome) return;
            ResultNeutral(DecisionOutcomeTitle("Postpone elections"),
                DecisionOutcomeDescription("Security concerns and limited resources mean elections are not viable "
                                           "now.\nLose {0} Reputation.",
                    { std::to_string(r) }));
            // The loss applies to everyone who postpones, including a player whose funds were too
            // low for the reputation check above.
            region.auth_change_other -= static_cast<float>(r);
        });
    }
    return std::nullopt;
}

// Runs the vote when its countdown ends. Full elections can win reputation at the highest risk,
// limited ones cost reputation at a lower risk, and a delay moves the date.
std::optional<bool> GovernanceDecisions::elections_held()
{
    if (condition_global) return global().election_count_down == 1;
    if (present_decision) {
        WorldSimulation& presented = global();
        // Clears the due value as soon as the card is shown, so the condition above does not hold
        // again while the player decides. It is also the base the delay option adds to.
        presented.election_count_down = -1;
        // Amounts fixed when the card is presented and shared by its options. The shared pointer
        // keeps them alive in the lambdas after this method has returned.
        struct Card {
            float authority_loss = 0.0f;
            float election_gain = 0.0f;
        };
        auto card = std::make_shared<Card>();
        // Past disruptions make the next failure worse: 9 reputation with none, 13 after one, 17
        // after two.
        card->authority_loss = 9.0f + 4.0f * static_cast<float>(presented.election_disrupt_count);
        // The reward wears off with each count of full elections, from 5 down to 1 at a count of
        // 4, and stays at 1 so that a successful vote still pays.
        card->election_gain
            = std::max(1.0f, 5.0f - static_cast<float>(DecisionOption("elections_held", "hold_elections")));
        DecisionTitle("Democratic elections due to begin");
        DecisionDescription("A successful election gives a big boost to Support Level and Reputation. The "
                            "Insurgents threaten to disrupt the voting, and a failed election has severe "
                            "consequences.");
        DecisionIcon("news");
        AddOption("hold_elections", [this, card](bool outcome) {
            WorldSimulation& region = global();
            const std::string gain = std::to_string(RoundEven(card->election_gain));
            OptionTitle("Full elections");
            Flavour("Meet {operation} commitments to roll out democracy across the whole region.");
            Flavour("Gain {0} Reputation.", { gain });
            // Adds the insecure share of the people to the contested share of the zones. With 0.25
            // of the zones contested and 0.9 of the people secured, the risk is 0.25 + 1 - 0.9 =
            // 0.35.
            const float p = ContestedShare(region) + 1.0f - SecuredShare(region);
            if (p > 0.0f) Flavour("{0} Insurgents will disrupt election.", { default_chance(p) });
            if (!outcome) return;
            // Set before the roll, so the next election is scheduled even if this one is disrupted
            // and the lambda returns early.
            region.election_count_down = kElectionCycle;
            if (p > 0.0f && Utils::Chance(p)) {
                region.auth_change_other -= card->authority_loss;
                ResultBad(DecisionOutcomeTitle("Insurgents disrupts election"),
                    DecisionOutcomeDescription("A lack of security let the Insurgents disrupt the vote with "
                                               "co-ordinated attacks and by strong-arming voters.\nLose {0} "
                                               "Reputation.",
                        { std::to_string(RoundEven(card->authority_loss)) }));
                // Raises the loss on later cards and the reputation price of limited elections.
                // The loss for this vote was fixed on the card and does not change.
                region.election_disrupt_count += 1;
                return;
            }
            ResultNeutral(DecisionOutcomeTitle("Elections held"),
                DecisionOutcomeDescription(
                    "The elections were held without serious disruption.\nGain {0} Reputation", { gain }));
            region.auth_change_other += card->election_gain;
            world.playerSettings().Get().cloud.elections_held += 1;
            world.Achievements().Unlock(Achievement::hold_elections());
        });
        AddOption("secure area only", [this, card](bool outcome) {
            WorldSimulation& region = global();
            // Read before the count is raised below, so the price shown and the reputation taken
            // agree: 1 with no earlier disruption, 3 after two.
            const int32_t r = region.election_disrupt_count + 1;
            reputation_funds_check(r);
            OptionTitle("Limited elections");
            Flavour("Hold elections in secure areas only. This makes {operation} appear weak.");
            Flavour("Lose {0} Reputation.", { std::to_string(r) });
            // Leaves out the contested zones because voting is confined to secure areas. With 0.9
            // of the people secured the risk is 0.1, whatever the insurgents hold.
            const float p = 1.0f - SecuredShare(region);
            if (p > 0.0f) Flavour("{0} Insurgents disrupt the election.", { default_chance(p) });
            if (!outcome) return;
            region.election_count_down = kElectionCycle;
            // Counts against the region even when the limited vote goes undisturbed, so choosing
            // it adds 4 to the loss a later disruption would bring.
            region.election_disrupt_count += 1;
            if (p > 0.0f && Utils::Chance(p)) {
                region.auth_change_other -= card->authority_loss;
                ResultBad(DecisionOutcomeTitle("Insurgents disrupt election"),
                    DecisionOutcomeDescription("A lack of security let the Insurgents disrupt the vote with "
                                               "co-ordinated attacks and by strong-arming voters.\nLose {0} "
                                               "Reputation.",
                        { std::to_string(RoundEven(card->authority_loss)) }));
                return;
            }
            ResultBad(DecisionOutcomeTitle("Limited elections held"),
                DecisionOutcomeDescription("Elections were held in secure areas only, and {operation} looks "
                                           "weak.\nLose {0} Reputation",
                    { std::to_string(r) }));
            // A completed limited vote counts in the player's total like a full one, but it does
            // not unlock the achievement.
            world.playerSettings().Get().cloud.elections_held += 1;
            region.auth_change_other -= static_cast<float>(r);
        });
        AddOption("delay_election", [this](bool outcome) {
            WorldSimulation& region = global();
            reputation_funds_check(2);
            OptionTitle("Delay elections");
            Flavour("Postpone the elections by a year so that security can improve.");
            Flavour("Lose {0} Reputation.", { std::to_string(2) });
            if (outcome) {
                ResultNeutral(DecisionOutcomeTitle("Delayed for security reasons"),
                    DecisionOutcomeDescription("The elections were postponed until the region is more "
                                               "stable.\nLose {0} Reputation.",
                        { std::to_string(2) }));
                // The countdown was set to -1 when the card was shown, so this leaves 69.
                region.election_count_down += kElectionDelay;
                region.auth_change_other -= 2.0f;
            }
            // A first delay is understood abroad; each further one looks more like an excuse.
            bad_international_pr(
                outcome, 0.5f * static_cast<float>(DecisionOption("elections_held", "delay_election")), 3.0f);
        });
    }
    return std::nullopt;
}

// Presses a rich player to spend. The scale s rises by a quarter with each count of this decision
// and carries the threshold, the prices and the effects with it.
std::optional<bool> GovernanceDecisions::hoarding_money()
{
    const float s = 1.0f + 0.25f * static_cast<float>(DecisionOption("hoarding_money"));
    // Worked out before the phases because several of them need the same value: 40 at first, then
    // 50, then 60.
    const auto threshold = static_cast<float>(RoundEven(40.0f * s));
    // The partner is compared by address, so this relies on world.partner pointing at the very
    // object that Partner::Billionaire() returns.
    if (condition_enable)
        return !world.launch().IsScenario(OfficialScenario::Genie) && world.partner != &Partner::Billionaire();
    if (condition_global) {
        const float funds = global().dollar_currency;
        // The fixed floor of 100 decides at first. The threshold overtakes it only at a count of
        // 7, where it is 110.
        return funds >= 100.0f && funds >= threshold && Utils::Chance(0.2f);
    }
    // Looser than the trigger, which also asks for 100: a card raised at 100 stays valid while
    // funds fall, as long as they cover the threshold.
    if (valid_check) return global().dollar_currency >= threshold;
    if (present_decision) {
        // Holds the rolls and what is derived from them, so that text, price and effect agree
        // between showing an option and choosing it.
        struct Card {
            float cost_scale = 1.0f;
            float gov_perception_increase = 0.0f;
            float nat_soldier_strength_increase = 0.0f;
            float corruption_rand_1 = 0.0f;
            float corruption_rand_2 = 0.0f;
            float corruption_rand_3 = 0.0f;
            float outcome_probability = 0.0f;
            int32_t dollar_cost_1 = 0;
            int32_t dollar_cost_2 = 0;
            std::string probability;
        };
        auto card = std::make_shared<Card>();
        // f and g scale both the price and the benefit of their option, so a dearer offer also
        // does more. They stay at or below 1, so neither price exceeds the threshold that
        // valid_check asks for.
        const float f = Rand::Float(0.6f, 1.0f);
        const float g = Rand::Float(0.6f, 1.0f);
        card->corruption_rand_1 = Rand::Float(0.5f, 0.7f);
        card->corruption_rand_2 = Rand::Float(0.5f, 0.9f);
        card->corruption_rand_3 = Rand::Float(0.3f, 0.6f);
        card->cost_scale = s;
        card->dollar_cost_1 = RoundEven(f * threshold);
        card->dollar_cost_2 = RoundEven(g * threshold);
        // The divisor stays at 1 up to a count of 2, and a count of 4 halves the gain. With f =
        // 0.8 and s = 1 the first donation costs $32 and gives 2.8.
        card->gov_perception_increase
            = f * 3.5f * s / std::max(0.5f * static_cast<float>(DecisionOption("hoarding_money", "civil_money")), 1.0f);
        // Keeps its full effect up to a count of 3, then drops to a half at 4 and a third at 5.
        // The std::max prevents a zero or negative divisor at low counts.
        card->nat_soldier_strength_increase
            = g * 3.5f * s / static_cast<float>(std::max(DecisionOption("hoarding_money", "military_money") - 2, 1));
        // With s = 1 this lies between 0.07 and 0.11, and it grows with s each time the decision
        // returns.
        card->outcome_probability = 0.1f * s * Rand::Float(0.6f, 1.0f) + 0.01f;
        card->probability = default_chance(card->outcome_probability);
        // Keeps some chance of escaping the cut however large s becomes. The cap can only take
        // effect once s passes 9.4, at a count of 34 or more.
        card->outcome_probability = std::clamp(card->outcome_probability, 0.0f, 0.95f);
        DecisionTitle("{operation} runs large budget surplus");
        DecisionDescription("Taxpayers and the international community must feel that the money is spent "
                            "effectively. What should {operation} do?");
        DecisionIcon("news");
        AddOption("civil_money", [this, card](bool outcome) {
            WorldSimulation& region = global();
            // The wording changes to "Further increase" only when both counts are above zero.
            const bool first
                = DecisionOption("hoarding_money") == 0 || DecisionOption("hoarding_money", "civil_money") == 0;
            const std::string effect
                = first ? Text("Increase Support Level.") : Text("Further increase Support Level.");
            dollar_funds_check(card->dollar_cost_1);
            OptionTitle("Donate to charity");
            // The placeholders go by index, not by position: the effect is the second argument but
            // appears before the price.
            Flavour(
                "Donate money to local charities.\n{1}\nCosts ${0}.", { std::to_string(card->dollar_cost_1), effect });
            if (outcome) {
                ResultGood(DecisionOutcomeTitle("Donate to charity"),
                    DecisionOutcomeDescription("Donated money to local charities.\n{0}", { effect }));
                region.gov_perception_max += card->gov_perception_increase;
                // Half the gain is also taken from the hostile side: a gain of 2.8 lowers
                // hostile_perception_max by 1.4.
                region.hostile_perception_max -= 0.5f * card->gov_perception_increase;
                region.dollar_currency -= static_cast<float>(card->dollar_cost_1);
                // All three options raise this count when chosen, including the one that keeps the
                // money.
                region.hoarding_decision_fire_count += 1;
            }
            // Stands outside the branch because it takes the outcome flag itself; the rolled value
            // comes from the card so that it stays the same between calls.
            corruption_increase(outcome, corruption_high, card->corruption_rand_1);
        });
        AddOption("military_money", [this, card](bool outcome) {
            WorldSimulation& region = global();
            const bool first
                = DecisionOption("hoarding_money") == 0 || DecisionOption("hoarding_money", "military_money") == 0;
            const std::string effect = first ? Text("Increase National Soldier Strength.")
                                             : Text("Further increase National Soldier Strength.");
            dollar_funds_check(card->dollar_cost_2);
            OptionTitle("Fund Military");
            Flavour("Increase Military budgets.\n{1}\nCosts ${0}.", { std::to_string(card->dollar_cost_2), effect });
            if (outcome) {
                ResultGood(DecisionOutcomeTitle("Fund Military"),
                    DecisionOutcomeDescription("Increased Military budgets.\n{0}", { effect }));
                region.nat_soldier_strength_mult += card->nat_soldier_strength_increase;
                region.dollar_currency -= static_cast<float>(card->dollar_cost_2);
                region.hoarding_decision_fire_count += 1;
            }
            corruption_increase(outcome, corruption_high, card->corruption_rand_2);
        });
        AddOption("keep_money", [this, card](bool outcome) {
            WorldSimulation& region = global();
            OptionTitle("Do nothing");
            Flavour("Keep hold of budget for emergency spending.\n{0} Decrease Annual Budget.", { card->probability });
            if (outcome) {
                if (Utils::Chance(card->outcome_probability)) {
                    // Rounding to even shows here: s = 1.25 gives 2.5, which becomes 2, so the cut
                    // is $4 as it is for s = 1. At s = 1.75, 3.5 becomes 4 and the cut is $6.
                    const int32_t d = RoundEven(2.0f * card->cost_scale) + 2;
                    ResultBad(DecisionOutcomeTitle("Annual Budget Reduced"),
                        DecisionOutcomeDescription("The international community is angry that the money is not "
                                                   "being spent.\nAnnual Budget reduced by ${0}.",
                            { std::to_string(d) }));
                    // The budget is paid out over a year of 72 turns.
                    region.base_pot_turn_increase -= static_cast<float>(d) / 72.0f;
                    Log::Debug("Reduction: {0}", static_cast<float>(d) / 72.0f);
                } else {
                    ResultNeutral(DecisionOutcomeTitle("Annual Budget Unchanged"),
                        DecisionOutcomeDescription("The international community accepts the reasoning for keeping "
                                                   "the money.\nAnnual Budget unchanged."));
                }
                region.hoarding_decision_fire_count += 1;
            }
            corruption_increase(outcome, corruption_medium, card->corruption_rand_3);
        });
    }
    return std::nullopt;
}

} // namespace korvun::game
