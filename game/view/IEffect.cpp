/*
 * Gives effects empty default actions; the delayed start just stores its state, leaving the
 * playing to a Run override.
 */
#include "game/view/IEffect.h"

namespace korvun::engine {

void IEffect::Play(eng::Vector3, bool) { }

void IEffect::PlayWithDelay(eng::Vector2 position, float delay)
{
    running = true;
    delayTimer.Restart(delay, false);
    delayedPosition = position;
}

void IEffect::Run() { }

void IEffect::SetParent(eng::Transform*) { }

void IEffect::Destroy() { }

} // namespace korvun::engine
