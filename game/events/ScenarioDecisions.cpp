/*
 * Hands a launched scenario on to LoadScenarioDecisions; without a scenario no decisions are
 * loaded.
 */
#include "game/events/ScenarioDecisions.h"

#include "customscenarios/Scenario.h"

namespace korvun::game {

void ScenarioDecisions::LoadDecisions(const com::korvunworks::foundation::Scenario* scenario)
{
    if (scenario != nullptr) LoadScenarioDecisions(*scenario);
}

} // namespace korvun::game
