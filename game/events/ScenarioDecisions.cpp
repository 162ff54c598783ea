#include "game/events/ScenarioDecisions.h"

namespace korvun::game {

void ScenarioDecisions::LoadDecisions(const com::korvunworks::foundation::Scenario* scenario)
{
    static_cast<void>(scenario);
}

} // namespace korvun::game
