/*
 * Decides when the coalition proposes a troop surge or a withdrawal, and applies what the player
 * picks. Each decision method is one function serving several phases: inherited flags such as
 * condition_global and present_decision select the branch, a condition branch answers true or
 * false, and the presenting branch registers options and falls through to nullopt. The two
 * decisions hold each other back, since an unreplaced withdrawal blocks the surge and a surge that
 * has fired blocks the withdrawal. Their effects meet in the state returned by global(), above all
 * its turn counters and soldier totals.
 */
#include "game/decisions/SurgeDecisions.h"

#include "game/events/BaseGameEvents.h"
#include "game/tokens/SoldierKinds.h"
#include "game/world/GameDifficulty.h"
#include "game/world/LaunchQueries.h"
#include "game/world/Simulator.h"
#include "game/world/SoldierWithdrawal.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"

#include "game/app/progress/Achievement.h"
#include "game/app/progress/AchievementController.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Difficulty.h"
#include "game/app/tables/Partner.h"

#include "foundation/core/Rand.h"
#include "foundation/core/Utils.h"

#include <cmath>
#include <memory>
#include <string>

namespace korvun::game {

using korvun::Utils;
using korvun::engine::Rand;
using korvun::engine::Rand1;

namespace {

/// Two years of turns: how long a military surge lasts.
constexpr int32_t kSurgeTurns = 144;

/// The coalition's surge and its drawdown belong to neither the Billionaire, competitive matches nor the
/// scenarios that fight without a coalition.
bool CoalitionPlansInThisGame(const WorldController& world)
{
    // Partners are compared by address, so this relies on Partner::Billionaire() handing out one
    // shared object. The test comes before the launch data check and therefore excludes that
    // partner even in a world without launch data.
    if (world.partner == &Partner::Billionaire()) return false;
    if (!world.launchdata) return true;
    const LaunchData& launch = world.launch();
    return !launch_queries::IsVersus(launch) && !launch_queries::IsScenarioNamed(launch, "MadTanx")
        && !launch_queries::IsScenarioNamed(launch, "OilControl");
}

// A world with no BaseGameEvents counts as one where nothing has fired. The withdrawal then cannot
// start, and the surge sees no drawdown.
bool EventHasFired(const WorldController& world, std::string_view ident)
{
    BaseGameEvents* events = BaseGameEvents::Of(world);
    return events != nullptr && events->EventFired(ident);
}

} // namespace

// The table is built on the first call and shared afterwards. Arguments after the method name
// follow the column order listed below, so the last two are mutex and its speed modifier: only the
// withdrawal has a mutex, "narrative" with 1.5. The method names also appear as strings in
// NumFired and DecisionOption calls, so a rename has to reach those too.
const MethodTable<SurgeDecisions, VeskoDecisionAttribute>& SurgeDecisions::Table()
{
    // (maxfire, recent_event_and_dec_counter, reset_event_counter, repeat_interval, deadline, do_not_serialize,
    //  trigger, token, kibana, mutex, mutex_speed_mod)
    static const MethodTable<SurgeDecisions, VeskoDecisionAttribute> table {
        KORVUN_METHOD(SurgeDecisions, surge_happening, 1, 5, true, 0, 20, false, std::nullopt, "default", true,
            std::nullopt, 1.0f),
        KORVUN_METHOD(SurgeDecisions, iraq_military_resources, 1, 6, true, 0, 20, false, std::nullopt, "int_soldier",
            true, "narrative", 1.5f),
    };
    return table;
}

std::optional<bool> SurgeDecisions::surge_happening()
{
    if (condition_enable) return CoalitionPlansInThisGame(world);
    if (condition_global) {
        const WorldSimulation& region = global();
        // The coalition is short of forces while it has not yet replaced the unit it took away.
        const bool drawdown = EventHasFired(world, "military_resource_narrative")
            && DecisionOption("iraq_military_resources", "refuse_withdrawal") == 0
            && !EventHasFired(world, "military_resource_replace");
        // Below the cut-off of 30 the last factor stays above 0.5 and grows as authority falls:
        // authority 0 gives 2.0, 10 gives 1.5 and 20 gives 1.0. A weak government is thus offered
        // the surge more readily, scaled by the second-chance and stability percentages.
        const float authority = region.authority();
        if (authority >= 30.0f || drawdown) return false;
        return Utils::Chance(
            region.second_chance_auth_perc * region.stability_perc * 0.01f * (2.0f - authority / 20.0f));
    }
    if (present_decision) {
        DecisionTitle("Coalition proposes military surge");
        DecisionDescription("The coalition leader is preparing a large, time-limited surge of forces to stabilise "
                            "{region} once and for all. What does {operation} want?");
        DecisionIcon("unflag");
        // Option callbacks take both roles. With outcome false they only supply the title, flavour
        // and costs; with true they also apply the effects, so state changes must stay behind the
        // outcome test.
        AddOption("military_surge", [this](bool outcome) {
            OptionTitle("{int_partner} Surge");
            Flavour("Get 2 extra {int_partner} soldier units for deployment.\nAll {int_partner} soldiers will "
                    "withdraw in two years' time.");
            if (!outcome) return;
            ResultGood(DecisionOutcomeTitle("{int_partner} Surge begins "),
                DecisionOutcomeDescription("{operation} gains large forces for the short term. All {int_partner} "
                                           "soldiers will withdraw automatically in two years' time."));
            WorldSimulation& region = global();
            // Training takes twice the usual coalition time, while the withdrawal turn is counted
            // from now and not from the units' arrival. A surge chosen on turn 100 sets turn 244,
            // so the training time comes out of the two years.
            world.SpawnTrainee(2, Partisan::International, 2 * region.int_soldier_train_time, {}, -1, 0);
            region.troop_surge_turn = Simulator::gameturn() + kSurgeTurns;
            // A world without launch data counts as uncheated, which also keeps launch() from
            // being called when there is none.
            const bool cheated = world.launchdata && world.launch().cheats.NumItems() > 0;
            if (!world.IsTutorialActive() && !cheated) world.Achievements().Unlock(Achievement::military_surge());
        });
        AddOption("afghan_surge", [this](bool outcome) {
            OptionTitle("National Surge");
            Flavour("Start to train two extra National soldier units for deployment in the future.");
            WorldSimulation& region = global();
            if (outcome) {
                ResultGood(DecisionOutcomeTitle("National Soldiers training"),
                    DecisionOutcomeDescription("{operation} is funded to train two extra national soldier units."));
                // Training runs at 80 percent of the normal time, rounded up to whole turns: 12
                // turns become 9.6 and then 10.
                world.SpawnTrainee(2, Partisan::National,
                    static_cast<int32_t>(std::ceil(0.8f * static_cast<float>(region.nat_soldier_train_time))), {}, -1,
                    0);
            }
            const bool gentle = RulesDifficulty(region) <= Difficulty::Normal;
            // Called in both passes with outcome handed on, unlike the spawn above. Difficulties
            // up to Normal use the medium corruption step, harder ones the very high step.
            corruption_increase(outcome, gentle ? corruption_medium : corruption_vhigh, 1.0f);
        });
        AddOption("civilian_boost", [this](bool outcome) {
            OptionTitle("Civilian Surge");
            Flavour("Request an extensive civilian development subsidy package instead.");
            Flavour("Significantly increase Support Level.\nIncrease Inflation.");
            if (outcome) {
                ResultNeutral(DecisionOutcomeTitle("Development Subsidies"),
                    DecisionOutcomeDescription("An extensive civilian development subsidy package was "
                                               "requested.\nSignificantly increase Support Level.\nIncrease "
                                               "Inflation."));
                WorldSimulation& region = global();
                region.gov_perception_max += 5.0f;
                region.hostile_perception_max -= 5.0f;
                region.civ_temp_inflation += 5.0f;
            }
            corruption_increase(outcome, corruption_low, 0.5f);
        });
    }
    return std::nullopt;
}

// Picks the unit first and returns false before touching anything if there is none, so the
// replacement turn moves only when a unit really leaves. On turn 200 the replacement falls around
// turns 250 to 270.
bool SurgeDecisions::WithdrawCoalitionUnit()
{
    IntSoldier* soldier = world.GetForcedWithdrawableSoldier<IntSoldier>();
    if (soldier == nullptr) return false;
    global().reenforcements_available_turn = Simulator::gameturn() + Rand::Int(50, 70);
    shared.RemoveEngagedWithdrawalDecision(soldier, "int_soldier_withdraw");
    soldier->Withdraw();
    return true;
}

std::optional<bool> SurgeDecisions::iraq_military_resources()
{
    if (condition_enable) return CoalitionPlansInThisGame(world);
    if (condition_global) {
        const WorldSimulation& region = global();
        const auto units = static_cast<float>(region.total_int_soldiers);
        // The chance grows with the square of the unit count: two units give 0.32, three give
        // 0.72. The roll stands first, so it is made on every check even when a later test fails;
        // reordering would change how many rolls are made.
        return Utils::Chance(0.08f * units * units) && EventHasFired(world, "military_resource_narrative")
            && region.total_int_soldiers > 1 && NumFired("surge_happening") < 1;
    }
    // Looser than the starting condition, which wants at least two units: a decision already
    // raised stays valid while one unit remains.
    if (valid_check) return global().total_int_soldiers > 0;
    if (present_decision) {
        DecisionTitle("Coalition to withdraw soldiers");
        DecisionDescription("The coalition urgently needs forces for a war in another country and will withdraw one "
                            "soldier unit. It promises a replacement as soon as it can. How should {operation} "
                            "respond?");
        DecisionIcon("intsoldiers");
        AddOption("refuse_withdrawal", [this](bool outcome) {
            // Keeping a larger force costs more: three units cost 8 reputation. The cost is worked
            // out before the outcome test because the funds check and the flavour need it in both
            // passes.
            const int32_t cost = global().total_int_soldiers + 5;
            reputation_funds_check(cost);
            OptionTitle("Prevent");
            Flavour("Prevent Coalition from withdrawing its soldiers.\nLose {0} Reputation.", { std::to_string(cost) });
            if (!outcome) return;
            ResultNeutral(DecisionOutcomeTitle("Soldiers kept"),
                DecisionOutcomeDescription("Prevented Coalition from withdrawing its soldiers.\nLose {0} Reputation.",
                    { std::to_string(cost) }));
            global().auth_change_other -= static_cast<float>(cost);
        });
        AddOption(&Achievement::desert_storm(), "allow_withdrawal", [this](bool outcome) {
            OptionTitle("Allow");
            Flavour("Accept the temporary withdrawal of a coalition soldier unit.");
            if (!outcome) return;
            ResultBad(DecisionOutcomeTitle("Soldier Withdrawn"),
                DecisionOutcomeDescription("Coalition Soldier unit withdraws temporarily."));
            WithdrawCoalitionUnit();
        });
        AddOption("negotiate", [this](bool outcome) {
            OptionTitle("Negotiate");
            Flavour("Explain to the coalition how damaging the loss would be and ask for special treatment.");
            // Remembers whether a unit actually left, because the rapid replacement below may only
            // bring the date forward in that case.
            bool withdrew = false;
            if (outcome) {
                ResultBad(DecisionOutcomeTitle("Soldier Withdrawn"),
                    DecisionOutcomeDescription("Coalition Soldier unit withdraws temporarily."));
                withdrew = WithdrawCoalitionUnit();
            }
            WorldSimulation& region = global();
            // Falls to zero once average stability progress reaches 0.5; progress of 0.2 gives
            // 0.6. The three rolls from here on are independent, so one negotiation can bring
            // compensation, a quick replacement and anger together.
            const float compensation = 1.0f - 2.0f * region.average_zone_stability_progress;
            if (compensation > 0.0f) Flavour("{0} Compensation.", { default_chance(compensation) });
            if (outcome && compensation > 0.0f && Utils::Chance(compensation)) {
                ResultGood(DecisionOutcomeTitle("Compensation provided"),
                    DecisionOutcomeDescription("The coalition apologises and provides funds."));
                region.dollar_currency += static_cast<float>(Rand1::Int(7, 12));
            }
            // Each national unit takes off 0.1, so three leave 0.4 and eight leave nothing, which
            // also hides the line from the flavour.
            const float rapid = 0.7f - 0.1f * static_cast<float>(region.total_nat_soldiers);
            if (rapid > 0.0f) Flavour("{0} Rapid replacement.", { default_chance(rapid) });
            if (outcome && rapid > 0.0f && Utils::Chance(rapid)) {
                ResultGood(DecisionOutcomeTitle("Rapid replacement agreed"),
                    DecisionOutcomeDescription("The coalition will replace this unit before any other."));
                // Overwrites the later turn that WithdrawCoalitionUnit has just set, so this has
                // to run after it.
                if (withdrew) region.reenforcements_available_turn = Simulator::gameturn() + Rand::Int(25, 35);
            }
            const auto coalition = static_cast<float>(region.total_int_soldiers);
            // Coalition units count squared and national ones singly: four national and three
            // coalition units give 0.05 * (4 + 9) = 0.65.
            const float anger = 0.05f * (static_cast<float>(region.total_nat_soldiers) + coalition * coalition);
            if (anger > 0.0f) Flavour("{0} Angers Coalition forces.", { default_chance(anger) });
            if (outcome && anger > 0.0f && Utils::Chance(anger)) {
                ResultBad(DecisionOutcomeTitle("Coalition angered"),
                    DecisionOutcomeDescription("The coalition finds {operation} ungrateful.\nLose 5 Reputation."));
                region.auth_change_other -= 5.0f;
            }
        });
    }
    return std::nullopt;
}

} // namespace korvun::game
