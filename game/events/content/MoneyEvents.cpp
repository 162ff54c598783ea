// Money: the overdraft warnings, the budget deadline, the end of a scenario's golden age and the oil-derrick
// messages of the oil map. Messages only; none of them changes a value.

#include "game/events/GameEvents.h"

#include "game/world/LaunchQueries.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneSimulate.h"

#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"

namespace korvun {

using game::Simulator;
using OfficialScenario = com::korvunworks::foundation::MetaVariables::OfficialScenario;

// The null test has to come before the dereference, as && stops at the first false operand;
// without launch data the answer is simply false. Maps are compared by ident, and the oil handlers
// below all give this result as their condition_enable answer.
bool GameEvents::OnOilMap() const
{
    return world.launchdata != nullptr
        && game::launch_queries::MapIdent(*world.launchdata) == game::Launcher::BlackGold().ident;
}

// Shows the shape shared by the handlers: the condition flags and outcome say what is being asked.
// A condition branch returns true or false, the outcome branch shows the dialog, and std::nullopt
// is what remains when the handler has no test for the question or has just carried out its
// outcome.
std::optional<bool> GameEvents::negative_money()
{
    // Both parts are needed: a balance below zero counts only where overdrafts are allowed.
    // Exactly 0 is not negative, so the test first holds below it.
    if (condition_global) return global().allow_funds_overdraft && global().dollar_currency < 0;
    if (outcome)
        ShowDialog(EventText("Negative funds"),
            EventText("Excess spending has caused {operation_s} funds to go negative. Significant debt will damage "
                      "{operation_s} reputation."),
            "inflation", nullptr, true);
    return std::nullopt;
}

std::optional<bool> GameEvents::very_negative_money()
{
    // The limit is inclusive and lies inside the range of negative_money: at -20 both conditions
    // hold, at -19 only the milder one does.
    if (condition_global) return global().allow_funds_overdraft && global().dollar_currency <= -20;
    if (outcome)
        ShowDialog(EventText("Significant negative funds"),
            EventText("{operation_s} reputation is being considerably impacted by significant debt!"), "inflation",
            nullptr, true);
    return std::nullopt;
}

std::optional<bool> GameEvents::budget_deadline_hit()
{
    // A deadline below 1 means there is none, which keeps a zero from matching at once. With a
    // deadline of 24 the test is false in turn 23 and stays true from turn 24 on. The Airdrop
    // scenario is excluded whatever its deadline.
    if (condition_global)
        return global().budget_deadline >= 1 && Simulator::gameturn() >= global().budget_deadline
            && !InScenario(OfficialScenario::Airdrop);
    if (outcome)
        ShowDialog(EventText("Budget Frozen!"),
            EventText("{operation} has exceeded a deadline set by key financial sponsors, all future payments to the "
                      "region are halted."),
            "inflation", nullptr, true);
    return std::nullopt;
}

std::optional<bool> GameEvents::golden_age_ends()
{
    // Values below 1 switch the test off. With golden_age_turns at 10 it is false in turn 9 and
    // true from turn 10 onwards, so a check that comes a turn late still finds it true.
    if (condition_global) return global().golden_age_turns >= 1 && Simulator::gameturn() >= global().golden_age_turns;
    if (outcome)
        ShowDialog(EventText("Subprime Mortgage Crisis"),
            EventText("The region's financial backers had their funds in mortgages. Reckless subprime lending has "
                      "crashed the market, and {operation_s} future income will be significantly diminished."),
            "inflation", nullptr, true);
    return std::nullopt;
}

std::optional<bool> GameEvents::subprime_collapse()
{
    if (condition_global) return global().golden_age_turns >= 1 && Simulator::gameturn() < global().golden_age_turns;
    if (outcome)
        ShowDialog(EventText("Subprime Collapse"),
            EventText("The regional economy is collapsing: significant investment in {region} rested on subprime "
                      "loans, and those loans have now collapsed."),
            "inflation", nullptr, true);
    return std::nullopt;
}

std::optional<bool> GameEvents::oil_intro()
{
    if (condition_enable) return OnOilMap();
    // The comparison is strict, so turn 15 is the first that passes. The map and oil_enabled are
    // tested separately: condition_enable asks for the map, this line for the rule.
    if (condition_global) return global().oil_enabled && Simulator::gameturn() > 14;
    if (outcome)
        ShowDialog(EventText("Secure the Oil"),
            EventText("Oil Derricks are vital to {operation_s} budget. They will generate funds when you have full "
                      "Intel on them."),
            "scenario_oilrigs", nullptr, true);
    return std::nullopt;
}

std::optional<bool> GameEvents::oil_rebel_raid()
{
    if (condition_enable) return OnOilMap();
    // Counts from the start of the insurgency and not from the start of the game: 12 turns are not
    // enough, 13 are.
    if (condition_global) return global().oil_enabled && global().turns_since_insurgency_started > 12;
    if (outcome)
        ShowDialog(EventText("Insurgent Raids"),
            EventText("Intel suggests that Insurgent forces are radically altering their tactics to aggressively "
                      "target Oil Derricks."),
            "rebelsymbol", nullptr, true);
    return std::nullopt;
}

// A zone event: the test reads local(), and the outcome passes zone to the dialog, which the
// {zone} in its title refers to.
std::optional<bool> GameEvents::oil_rebel_control()
{
    if (condition_enable) return OnOilMap();
    // Rebel control alone is not enough. A single soldier in the zone makes num_soldiers() 1 and
    // the test false, so a derrick still being fought over is not reported as seized.
    if (condition_local) return global().oil_enabled && local().zone_rebel_control && local().num_soldiers() < 1;
    if (outcome)
        ShowDialog(EventText("Insurgents seize Oil Derrick in {zone}"),
            EventText("They will sell the oil to fund the Insurgency. The Oil Derrick will not provide {operation} "
                      "with funds while Insurgents are present."),
            "scenario_oilrigs", zone, true);
    return std::nullopt;
}

std::optional<bool> GameEvents::oil_rebel_control_2()
{
    if (condition_enable) return OnOilMap();
    // These are the same three tests as in oil_rebel_control, so both conditions hold for the same
    // zones. A change to what counts as a seized derrick belongs in both places.
    if (condition_local) return global().oil_enabled && local().zone_rebel_control && local().num_soldiers() < 1;
    if (outcome)
        ShowDialog(EventText("Urgent: Insurgents control Oil Derrick in {zone}"),
            EventText("They continue to use the oil to fund the Insurgency, greatly increasing their strength. Retake "
                      "the Oil Derrick."),
            "scenario_oilrigs", zone, true);
    return std::nullopt;
}

std::optional<bool> GameEvents::oil_no_intel()
{
    if (condition_enable) return OnOilMap();
    // Leaves out zones under rebel control, so this hint and the two seizure messages can't hold
    // for one zone at the same time. Full intel ends it as well.
    if (condition_local) return global().oil_enabled && !local().full_intel && !local().zone_rebel_control;
    if (outcome)
        ShowDialog(EventText("Oil Derricks require Intel"),
            EventText("Oil Derricks are vital to {operation_s} budget. They will generate funds when you have full "
                      "Intel on them."),
            "scenario_oilrigs", zone, true);
    return std::nullopt;
}

} // namespace korvun
