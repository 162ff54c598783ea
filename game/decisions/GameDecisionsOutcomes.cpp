/*
 * Supplies the costs, gains, support shifts and locks that decision options are built from. A
 * method with an outcome flag adds its text on both passes, but changes the simulation only when
 * outcome is true, so previewing an option costs nothing. Region-wide effects are written through
 * global() and effects on a single zone through local(). The check methods change no totals: they
 * call Locked when a requirement is not met. PartnerBonus wraps an extra effect that belongs to
 * one particular partner, and PayBillionaireDividend is built on it.
 */
#include "game/decisions/GameDecisions.h"

#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "game/app/progress/Achievement.h"
#include "game/app/progress/AchievementController.h"
#include "game/app/tables/Partner.h"
#include "game/world/LaunchQueries.h"

#include "foundation/data/Locale.h"

#include <cmath>
#include <string>

namespace korvun::game {

using korvun::engine::Locale;

namespace {

const char* const kBillionaireDividend = "The Billionaire personally profits from this decision and pays a dividend to "
                                         "{operation}.\nGain {0}.";

} // namespace

void GameDecisions::AddCost(bool outcome, int32_t cost)
{
    Flavour("Costs {0}.", { Locale::Money(cost) });
    // The check has to see the balance before the cost is taken. With funds of 800 and a cost of
    // 500 the option passes; checked after the deduction, the remaining 300 would be compared with
    // 500 and the option would be locked.
    dollar_funds_check(cost);
    if (outcome) global().dollar_currency -= static_cast<float>(cost);
}

void GameDecisions::GiveMoney(bool outcome, int32_t cost)
{
    Flavour("Gain {0}.", { Locale::Money(cost) });
    if (outcome) global().dollar_currency += static_cast<float>(cost);
}

void GameDecisions::dollar_bonus(bool outcome, int32_t change)
{
    // Zero returns before any text is added, so a caller may pass a computed amount that came to
    // nothing without showing a line about gaining $0.
    if (change == 0) return;
    Flavour("Gain {0}.", { Locale::Money(change) });
    if (!outcome) return;
    ResultGood(DecisionOutcomeTitle("Funds received"),
        DecisionOutcomeDescription("{operation} gains {0}", { Locale::Money(change) }));
    global().dollar_currency += static_cast<float>(change);
}

void GameDecisions::GiveReputation(bool outcome, int32_t reputation)
{
    // Zero and negative amounts add neither text nor reputation; losses go through auth_loss,
    // which takes the size of the loss as a positive number.
    if (reputation < 1) return;
    Flavour("Gain {0} Reputation.", { std::to_string(reputation) });
    if (outcome) global().auth_change_other += static_cast<float>(reputation);
}

void GameDecisions::auth_loss(bool outcome, int32_t change)
{
    if (change == 0) return;
    Flavour("Lose {0} Reputation.", { std::to_string(change) });
    // Runs on the preview pass as well, so an unaffordable loss locks the option before it can be
    // chosen.
    reputation_funds_check(change);
    if (!outcome) return;
    ResultBad(DecisionOutcomeTitle("Reputation decreases"),
        DecisionOutcomeDescription("{operation} loses {0} reputation", { std::to_string(change) }));
    global().auth_change_other -= static_cast<float>(change);
}

void GameDecisions::region_support_gain(bool outcome, const NamedFloat& support_gain)
{
    Flavour(support_gain.name);
    if (!outcome) return;
    ResultGood(DecisionOutcomeTitle("Support Level increases"),
        DecisionOutcomeDescription(
            "{operation_s} decision pleases the population of {region}.\n{0}.", { support_gain.name }));
    // Moves the government side alone. GlobalSupportBoost is the variant that also takes the same
    // amount from the hostile side.
    global().gov_perception_max += support_gain.value;
}

void GameDecisions::region_support_fall(bool outcome, const NamedFloat& support_fall)
{
    Flavour(support_fall.name);
    if (!outcome) return;
    ResultBad(DecisionOutcomeTitle("Support Level falls"),
        DecisionOutcomeDescription(
            "{operation_s} decision angers the population of {region}.\n{0}.", { support_fall.name }));
    global().gov_perception_max -= support_fall.value;
}

void GameDecisions::GlobalSupportBoost(bool outcome, const NamedFloat& change)
{
    Flavour("{0}.", { change.name });
    if (!outcome) return;
    // The two sides move by equal and opposite amounts: a change of 0.1 adds 0.1 to the government
    // maximum and takes 0.1 from the hostile one. GlobalSupportFall mirrors this exactly.
    global().gov_perception_max += change.value;
    global().hostile_perception_max -= change.value;
}

void GameDecisions::GlobalSupportFall(bool outcome, const NamedFloat& change)
{
    Flavour("{0}.", { change.name });
    if (!outcome) return;
    global().gov_perception_max -= change.value;
    global().hostile_perception_max += change.value;
}

void GameDecisions::LocalSupportBoost(bool outcome, const NamedFloat& change)
{
    Flavour("{0}.", { change.name });
    if (!outcome) return;
    // Same opposite movement as the global variant, but written to the modifiers of the current
    // zone, so other zones keep theirs.
    local().gov_perception_local_mod += change.value;
    local().hostile_perception_local_gov_mod -= change.value;
}

void GameDecisions::LocalSupportFall(bool outcome, const NamedFloat& change)
{
    Flavour("{0}.", { change.name });
    if (!outcome) return;
    local().gov_perception_local_mod -= change.value;
    local().hostile_perception_local_gov_mod += change.value;
}

void GameDecisions::GainCorruption(bool outcome, const NamedFloat& change)
{
    Flavour("{0}.", { change.name });
    if (!outcome) return;
    // The current value and its maximum rise together, so the gap between them stays as it was.
    global().corruption += change.value;
    global().corruption_max += change.value;
}

void GameDecisions::dollar_funds_check(int32_t dollar_cost)
{
    // Funds equal to the cost are enough: 500 covers a cost of 500. With allow_funds_overdraft set
    // the option stays open whatever the balance.
    if (global().dollar_currency < static_cast<float>(dollar_cost) && !global().allow_funds_overdraft)
        Locked(Text("Insufficient Funds"),
            Text("To choose this option, {operation} needs ${0}.", { std::to_string(dollar_cost) }));
}

void GameDecisions::reputation_funds_check(int32_t reputation_cost)
{
    // Compares the figure from visualAuthority(), which is also the one quoted in the lock text.
    // The Reputation cheat lifts the requirement entirely.
    const float reputation = global().visualAuthority();
    if (reputation >= static_cast<float>(reputation_cost)
        || launch_queries::HasCheat(world.launch(), CheatOrdinal::Reputation))
        return;
    Locked(Text("Reputation too low"),
        Locale::Text("{operation} has insufficient Reputation to choose this option. You have {1:F0} but you need "
                     "{0:F0} Reputation.",
            static_cast<float>(reputation_cost + 1), reputation));
}

void GameDecisions::no_extend_check()
{
    if (global().coalition_no_extend)
        Locked(Text("Extended Deployment"),
            Text("There is no option to extend deployment of coalition soldiers further."));
}

void GameDecisions::intel_check()
{
    if (!local().full_intel)
        Locked(Text("No Intel"), Text("{operation} doesn't know enough about the zone to choose this option."));
}

void GameDecisions::security_check()
{
    // Anything short of full security locks the option: 0.99 is refused, 1.0 passes.
    if (local().security_level_perc < 1.0f)
        Locked(Text("Security too low"), Text("The zone is insecure. You can't choose this option"));
}

void GameDecisions::PartnerBonus(bool outcome, const Partner& partner, const std::string& outcomeDescription,
    const std::function<void()>& outcomeFunction)
{
    // Partners are compared by address, so the argument must be the table's own entry, such as
    // Partner::Billionaire(), and not a copy. With no partner set, nothing is shown or applied.
    if (world.partner != &partner) return;
    Flavour("");
    Flavour("{0} Governor Bonus.", { default_chance(1.0f) });
    if (!outcome) return;
    ResultSpecial(Text("{governor}"), outcomeDescription, &partner);
    // The function runs at once and only on the outcome pass, so it may capture the caller's
    // locals by value and needs no outcome test of its own. It may be empty when the bonus is text
    // alone.
    if (outcomeFunction) outcomeFunction();
    world.Achievements().Unlock(Achievement::roll_initiative());
}

// Has no outcome flag, so each call takes effect; callers must hold it back until the option is
// really chosen.
void GameDecisions::add_peace_perc(float value)
{
    WorldSimulation& region = global();
    region.negotiation_peace_perc += value;
    // Reaching 1.0 sets the victory override and caps the total. A total of 0.9 plus 0.25 is
    // stored as 1.0, while the popup below still reports 25 points because it uses the value
    // passed in.
    if (region.negotiation_peace_perc >= 1.0f) {
        region.peace_victory_override = true;
        region.negotiation_peace_perc = 1.0f;
    }
    // Rounds down, not towards zero: 0.125 shows 12 points and -0.125 shows -13. A gain below one
    // point shows nothing, though it was still added to the total.
    const auto points = static_cast<int32_t>(std::floor(value * 100.0f));
    if (points != 0 && zone != nullptr) peaceProgressShown.Invoke(*zone, points, std::string(kPeaceIcon));
}

void GameDecisions::PayBillionaireDividend(bool outcome, float dividend)
{
    // The text is formatted before PartnerBonus tests the partner, so it must stay free of side
    // effects. The changes sit in the lambda, which is run only for this partner and on the
    // outcome pass.
    PartnerBonus(
        outcome, Partner::Billionaire(), Text(kBillionaireDividend, { Locale::Money(dividend, 0) }), [this, dividend] {
            WorldSimulation& region = global();
            region.corruption_max += corruption_low.value;
            region.corruption += corruption_low.value;
            region.dollar_currency += dividend;
        });
}

} // namespace korvun::game
