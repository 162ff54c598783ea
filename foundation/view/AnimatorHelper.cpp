/*
 * Drives one animator through a flag-based handshake between the public calls and a per-frame
 * routine. Play and Loop set the number of plays left and go through BeginAnimation, which records
 * the state, starts it on the animator and starts the routine. Process then reads the animator's
 * time each frame, raises the end event, replays loops and decides when to exit. Stop, and Destroy
 * while the routine runs, only leave flags for it to act on. Event handlers may call back into the
 * helper, so flags are set before events are raised and re-read afterwards.
 */
#include "foundation/view/AnimatorHelper.h"

#include "foundation/core/FoundationSimulator.h"
#include "foundation/core/Log.h"
#include "foundation/core/Utils.h"

#include "eng/anim/Animator.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"

#include <algorithm>
#include <exception>

namespace korvun::engine {

namespace {

/// The animator of a template copied under the parent; null (logged) when there is no such template.
eng::Animator* CopyAnimator(std::string_view resourcePath, eng::Transform* parent, eng::Vector3 localPosition)
{
    const std::shared_ptr<const eng::Template> original = eng::Resources::LoadTemplate(resourcePath);
    if (original == nullptr) {
        Log::Error("There is no animation template '{0}'.", std::string(resourcePath));
        return nullptr;
    }
    eng::Entity& copy = eng::Copy(*original, parent);
    copy.GetTransform().SetLocalPosition(localPosition);
    return copy.GetInChildren<eng::Animator>(true);
}

} // namespace

AnimatorHelper::AnimatorHelper(
    eng::Animator* played, std::string defaultStateName, bool animatesWhenPaused, bool isAlwaysActive)
    : alwaysActive(isAlwaysActive)
    , animateWhenPaused(animatesWhenPaused)
    , defaultState(std::move(defaultStateName))
    , m_animator(played)
    , m_owner(played != nullptr ? &played->GetEntity() : nullptr)
    , m_routine([this] { return Process(); }, false)
{
    if (played == nullptr) {
        Log::Error("Created a new animator helper with 'null' animation.");
        return;
    }
    if (alwaysActive) return;
    played->SetEnabled(false);
    played->GetEntity().SetActive(false);
}

AnimatorHelper::AnimatorHelper(std::string_view resourcePath, eng::Transform* parent, eng::Vector3 localPosition,
    std::string defaultStateName, bool pause)
    : AnimatorHelper(CopyAnimator(resourcePath, parent, localPosition), std::move(defaultStateName), pause, false)
{
}

AnimatorHelper& AnimatorHelper::Play(std::string_view state)
{
    // With 0 here the routine's countdown goes to -1 at the end of the state, so nothing is
    // replayed.
    loop = 0;
    BeginAnimation(state);
    return *this;
}

void AnimatorHelper::Loop(std::string_view state, int32_t numRepetitions)
{
    if (state == currentState && loop >= 1) return;
    loop = numRepetitions;
    BeginAnimation(state);
}

void AnimatorHelper::Loop(int32_t numRepetitions)
{
    loop = numRepetitions;
    BeginAnimation(defaultState);
}

void AnimatorHelper::Stop()
{
    // Only flags change here; the routine hides the object. A begin clears mustStop, so a Play
    // issued before the routine's next step cancels the stop.
    loop = 0;
    mustStop = true;
}

void AnimatorHelper::Destroy()
{
    loop = 0;
    mustStop = true;
    // A running routine may itself be the caller, through an end handler, so the object is left
    // for it to destroy once it has finished using the animator.
    if (!m_routine.IsRunning())
        DestroyOwner();
    else
        mustDestroy = true;
}

bool AnimatorHelper::IsAnimating() const
{
    const eng::Animator* played = m_animator.Get();
    if (played == nullptr) {
        Log::Verbose("IsAnimating() called, but animator is destroyed.");
        return false;
    }
    if (!played->GetEntity().ActiveInHierarchy()) return false;
    // Between a begin and the routine's next step the cleared flag answers instead of the
    // animator's time. A positive loop count covers the moment between two repetitions.
    if (loop > 0 || !allowRoutineExit) return true;
    return played->GetCurrentAnimatorStateInfo(0).normalizedTime < 1.0f;
}

float AnimatorHelper::GetAnimationTime() const
{
    const eng::Animator* played = m_animator.Get();
    if (played == nullptr || !played->IsActiveAndEnabled()) return 1.0f;
    return std::clamp(played->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f, 1.0f);
}

eng::Entity* AnimatorHelper::owner() const
{
    const eng::Animator* played = m_animator.Get();
    return played != nullptr ? &played->GetEntity() : nullptr;
}

eng::Transform* AnimatorHelper::transform() const
{
    eng::Entity* entity = owner();
    return entity != nullptr ? &entity->GetTransform() : nullptr;
}

eng::Vector3 AnimatorHelper::position() const
{
    const eng::Transform* at = transform();
    return at != nullptr ? at->Position() : eng::Vector3 {};
}

void AnimatorHelper::RaiseFinished()
{
    // An exception from a handler stops here, so the routine goes on to its loop, destroy and stop
    // checks instead of ending midway.
    try {
        OnStateFinished.Invoke(*this, currentState);
    } catch (const std::exception& failure) {
        Log::Error("AnimatorHelper.OnStateFinished('{0}') - exception: {1}", Utils::GetObjectPath(owner()),
            std::string(failure.what()));
    }
}

void AnimatorHelper::BeginAnimation(std::string_view state, bool)
{
    if (mustDestroy) {
        Log::Warning("BeginAnimation('{0}') invoked, while mustDestroy = true. Current animation: '{1}'. Not playing "
                     "new animation.",
            std::string(state), currentState);
        return;
    }
    eng::Animator* played = m_animator.Get();
    if (played == nullptr) {
        Log::Warning(
            "BeginAnimation('{0}') invoked on an animator helper whose animation is gone.", std::string(state));
        return;
    }
    // Only a change to another state reports the interrupted one: with 'open' at 0.4, beginning
    // 'close' moves 'open' to 1.0 and raises its end first. Beginning 'open' again simply restarts
    // it, with no end told.
    if (!currentState.empty() && currentState != state && !hasFinishedCurrentState) {
        // The unfinished state jumps to its end so that its end is still told before the next one begins.
        Log::Verbose("The unfinished state '{0}' of {1} is fast-forwarded from {2:F2} so that '{3}' can play.",
            currentState, played->GetEntity().name, GetAnimationTime(), std::string(state));
        played->Play(currentState, 0, 1.0f);
        played->Update(0.0f);
        // Set before the handlers run, so one that begins another state does not come through this
        // branch again and tell the same end twice.
        hasFinishedCurrentState = true;
        bool handler_failed = false;
        try {
            OnStateFinished.Invoke(*this, currentState);
        } catch (const std::exception& failure) {
            handler_failed = true;
            Log::Error("AnimatorHelper.OnStateFinished('{0}') - exception: {1}", Utils::GetObjectPath(owner()),
                std::string(failure.what()));
        }
        // A handler may have called Destroy, in which case nothing new begins. If a handler threw,
        // the begin goes on regardless, which is how the mustDestroy warning below can be reached.
        if (mustDestroy && !handler_failed) {
            Log::Info("OnStateFinished('{0}') suggested AnimatorHelper must stop. Not playing the next animation "
                      "'{1}'. This is highly experimental.",
                currentState, std::string(state));
            return;
        }
        // Handlers can destroy the animator, so the raw pointer taken before the event must not be
        // reused; the handle is asked again.
        played = m_animator.Get();
        if (played == nullptr) return;
    }
    played->SetEnabled(true);
    played->GetEntity().SetActive(true);
    mustStop = false;
    if (mustDestroy)
        Log::Warning("BeginAnimation({0}) invoked while mustDestroy is true. This means an animation is being played "
                     "with an to be destroy AnimatorHelper.",
            std::string(state));
    // Tells a routine that is in the middle of a step, when a handler or a repetition leads here,
    // that it must not exit on the time of the play that has just ended.
    allowRoutineExit = false;
    // The copy is made before the assignment because the view may point into currentState itself,
    // as it does when the routine replays a loop.
    currentState = std::string(state);
    hasFinishedCurrentState = false;
    // The object itself was activated above, so being inactive here means that one of its parents
    // is. The state is already recorded as current, although it does not play.
    if (!played->GetEntity().ActiveInHierarchy()) {
        Log::Warning("The animation '{0}' of {1} was not begun: its object is inactive.", currentState,
            Utils::GetObjectPath(&played->GetEntity()));
        return;
    }
    played->Play(currentState, 0, 0.0f);
    m_routine.Start();
    // Raised for every repetition of a loop too, since the routine replays by calling this method.
    OnStateBegan.Invoke(*this, currentState);
}

void AnimatorHelper::DestroyOwner()
{
    // The owner has its own handle because the animator can vanish before its object does.
    // Clearing that handle before the destruction makes a second call do nothing.
    eng::Entity* entity = m_owner.Get();
    if (entity == nullptr) return;
    m_owner = nullptr;
    eng::Destroy(*entity);
}

eng::Coro AnimatorHelper::Process()
{
    for (;;) {
        // Reset at the top of each step; if it is false further down, a new play began during this
        // very step.
        allowRoutineExit = true;
        eng::Animator* played = m_animator.Get();
        if (played == nullptr) {
            try {
                DestroyOwner();
            } catch (const std::exception& failure) {
                Log::Warning(
                    "The object of a vanished animation could not be destroyed: {0}", std::string(failure.what()));
            }
            co_return;
        }
        if (!played->GetEntity().ActiveInHierarchy()) {
            Log::Verbose(
                "The animator of {0} is not enabled; its animation halts.", Utils::GetObjectPath(&played->GetEntity()));
            co_return;
        }
        // At speed 0 or below the animator is disabled, which freezes the state where it is, and a
        // positive speed enables it again. Helpers that animate when paused or are always active
        // are not disabled.
        const float game_speed = FoundationSimulator::speed();
        if (game_speed <= 0.0f && played->Enabled() && !animateWhenPaused && !alwaysActive)
            played->SetEnabled(false);
        else if (game_speed > 0.0f && !played->Enabled())
            played->SetEnabled(true);
        // Reapplied every step, so a change of either factor shows by the next frame: speed 1.5
        // with a game multiplier of 2 plays at 3.
        if (!animateWhenPaused) played->speed = speed * FoundationSimulator::animationSpeed();

        if (played->IsActiveAndEnabled()) {
            const float t = played->GetCurrentAnimatorStateInfo(0).normalizedTime;
            if (t >= 1.0f) {
                // Without a handler the end stays untold, so a handler subscribed later still hears it.
                if (OnStateFinished.ListenerCount() > 0 && !hasFinishedCurrentState) {
                    hasFinishedCurrentState = true;
                    RaiseFinished();
                }
                // Loop(state, 3) starts with 3: the first end leaves 2 and replays, the second
                // leaves 1 and replays, the third leaves 0 and stops, which makes three plays.
                --loop;
                if (loop >= 1) BeginAnimation(currentState);
                // The time in t belongs to the play that ended, so it must not decide the exit of
                // the new one. The routine waits a frame and reads it afresh.
                if (!allowRoutineExit) {
                    co_yield eng::NextFrame {};
                    continue;
                }
            }
            if (mustDestroy) {
                DestroyOwner();
                co_return;
            }
            // An always active animator ignores the stop flag and plays on until its state ends.
            if (mustStop && !alwaysActive) {
                played->GetEntity().SetActive(false);
                co_return;
            }
            // Nothing is left to play. Unlike after a stop, the object stays visible in its last
            // pose, and the next begin starts the routine again.
            if (t >= 1.0f) co_return;
        }
        co_yield eng::NextFrame {};
    }
}

} // namespace korvun::engine
