/*
 * Alternates rests and animations, frame by frame. A running timer means a rest; once it has
 * elapsed it is stopped and a random state is played, and it starts again with a new random length
 * when the helper no longer reports an animation.
 */
#include "game/view/RandomAnimator.h"

#include "foundation/core/Log.h"
#include "foundation/core/Utils.h"

#include "eng/anim/Animator.h"
#include "eng/core/Fields.h"

namespace korvun::engine {

void RandomAnimator::Reflect(eng::Fields& f)
{
    f.Add("animator", animator);
    f.Add("states", states);
    f.Add("min", min).Min(0.0);
    f.Add("max", max).Min(0.0);
}

void RandomAnimator::OnCreated()
{
    m_helper.helper = std::make_unique<AnimatorHelper>(animator.Get(), std::string(), false, true);
    timer = korvun::game::Timer(m_rand.RandomFloat(min, max), korvun::game::TimerType::GameTime, false);
}

void RandomAnimator::OnFrame()
{
    AnimatorHelper* played = helper();
    if (played == nullptr) return;
    if ((!timer.running() || timer.paused()) && !played->IsAnimating()) {
        timer.Restart(m_rand.RandomFloat(min, max), false);
        return;
    }
    if (timer.running() && timer.Elapsed()) {
        // Stopping before playing lets the check above tell a playing animation from a rest, and
        // keeps the elapsed timer from firing again on the next frame.
        timer.Stop();
        Next();
    }
}

void RandomAnimator::Next()
{
    // There is no index to draw from an empty list.
    if (states.empty()) {
        Log::Warning("RandomAnimator {0} has no states to play.", Utils::GetObjectPath(this));
        return;
    }
    const auto drawn = static_cast<size_t>(m_rand.RandomInt(0, static_cast<int32_t>(states.size())));
    if (AnimatorHelper* played = helper()) played->Play(states[drawn]);
}

} // namespace korvun::engine
