/*
 * Derives the interface frame step from the engine's delta time and the pause factor alone,
 * untouched by the chosen game speed, and resets the shared multipliers.
 */
#include "foundation/core/FoundationSimulator.h"

#include "eng/core/Time.h"

namespace korvun::engine {

float FoundationSimulator::realTime()
{
    return eng::Time::deltaTime() * pauseMultiplier;
}

void FoundationSimulator::ResetFoundationStaticVariables()
{
    pauseMultiplier = 1.0f;
    deltaTimeMultiplier = 1.0f;
    deltaTimeAnimationMultiplier = 1.0f;
    mpTimeMultiplier = 1.0f;
    mpTimeSlower = 1.0f;
}

} // namespace korvun::engine
