/*
 * Builds the three answers to a zone's plea for help: basic aid, extensive aid or none. Each
 * function returns an action that can run two ways: with outcome false it writes the title, price
 * and risks but leaves funds and support alone, and with outcome true it also posts a result and
 * applies the changes. The shared consequence helpers are called outside the outcome test because
 * they describe their risk in both runs and roll for it only in the second.
 */
#include "game/decisions/GameDecisions.h"

#include "game/world/WorldSimulation.h"
#include "game/world/ZoneSimulate.h"

#include <string>

namespace korvun::game {

// Both parameters are captured by value, support_gain included although it arrives as a reference,
// so the action can run after the caller's arguments are gone. It also holds this, which has to
// outlive it.
GameDecisions::OptionAction GameDecisions::send_basic_aid(int32_t dollar_cost, const NamedFloat& support_gain)
{
    return [=, this](bool outcome) {
        dollar_funds_check(dollar_cost);
        security_check();
        OptionTitle("Basic aid");
        Flavour("Provide basic aid to help with the immediate recovery.\n{1}.\nCosts ${0}.",
            { std::to_string(dollar_cost), support_gain.name });
        if (outcome) {
            ResultNeutral(DecisionOutcomeTitle("Basic emergency aid provided"),
                DecisionOutcomeDescription(
                    "Provided basic aid to help with the immediate recovery.\n{0}.", { support_gain.name }));
            global().dollar_currency -= static_cast<float>(dollar_cost);
            local().gov_perception_local_mod += support_gain.value;
        }
        corruption_increase(outcome, corruption_low, 0.7f);
    };
}

GameDecisions::OptionAction GameDecisions::send_Unlimited_aid(int32_t dollar_cost, const NamedFloat& support_gain)
{
    return [=, this](bool outcome) {
        dollar_funds_check(dollar_cost);
        intel_check();
        security_check();
        OptionTitle("Extensive aid");
        Flavour("Provide extensive aid and recovery support.\n{1}.\nCosts ${0}.",
            { std::to_string(dollar_cost), support_gain.name });
        if (outcome) {
            ResultNeutral(DecisionOutcomeTitle("Unlimited aid provided"),
                DecisionOutcomeDescription("Provide extensive aid and recovery support.\n{0}.", { support_gain.name }));
            global().dollar_currency -= static_cast<float>(dollar_cost);
            // The zone's next step folds the pending change into its support.
            local().gov_perception_local_change += support_gain.value;
        }
        corruption_increase(outcome, corruption_high, 0.7f);
    };
}

GameDecisions::OptionAction GameDecisions::no_aid()
{
    return [this](bool outcome) {
        OptionTitle("No aid");
        Flavour("Do nothing due to ‘logistical and security challenges’.");
        if (outcome)
            ResultNeutral(DecisionOutcomeTitle("Aid offer declined"),
                DecisionOutcomeDescription("Did nothing due to ‘logistical and security challenges’."));
        generic_local_support_level_fall(outcome, 1.0f, loc_support_fall_medium);
        generic_locals_join_insurgents(outcome, 0.5f, 1);
        // Poor reach makes this likelier: gov_reach 0.5 gives a factor of 1.0, and 0 gives 1.5.
        insurgents_help_locals(outcome, 1.5f - local().gov_reach);
    };
}

} // namespace korvun::game
