#pragma once

#include "foundation/core/Routine.h"

#include "eng/anim/Animator.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/coro/Coro.h"

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace eng {
class Entity;
class Transform;
} // namespace eng

namespace korvun::engine {

/// Plays named states of one animation state machine and tells when each begins and when it has played to its
/// end: once, a number of times, stopped (the object hides) or destroyed when done. While a state plays it
/// watches the animator once a frame on the shared routine runner, and it ties the playback speed to the
/// game's speed, so animations freeze while the game stands still unless told to go on.
class AnimatorHelper {
public:
    /// (helper, state name).
    using Event = eng::Event<AnimatorHelper&, const std::string&>;
    /// The repetitions of a loop that never ends.
    static constexpr int32_t kForever = std::numeric_limits<int32_t>::max();

    /// An animator that is not always active is disabled and its object hidden until the first play. A missing
    /// animator is logged; the helper is still made and plays nothing.
    AnimatorHelper(eng::Animator* animator, std::string defaultState, bool animateWhenPaused, bool alwaysActive);
    /// Copies the animator template stored under the resource path under the parent, at the local position.
    AnimatorHelper(std::string_view resourcePath, eng::Transform* parent, eng::Vector3 localPosition,
        std::string defaultState, bool pause);
    AnimatorHelper(const AnimatorHelper&) = delete;
    AnimatorHelper& operator=(const AnimatorHelper&) = delete;

    /// Plays the default state, or the given one, once from its start.
    AnimatorHelper& Play() { return Play(defaultState); }
    AnimatorHelper& Play(std::string_view state);
    /// Plays the state this many times in all (once for 1 or less); kForever never ends. Asking again for the
    /// state that loops already changes nothing.
    void Loop(std::string_view state, int32_t numRepetitions);
    /// Loops the default state, restarting it even when it loops already.
    void Loop(int32_t numRepetitions);
    /// Ends the animation within a frame and hides the object (unless always active); no end is reported.
    void Stop();
    /// Destroys the object: at once while idle, else at the routine's next step, after any end of that step.
    void Destroy();
    /// Whether a state is being played: true from a begin until the routine has seen it end.
    bool IsAnimating() const;
    /// Whether `state` is the state last begun (also once it has ended).
    bool IsPlaying(std::string_view state) const { return state == currentState; }
    /// How far the current state has played, 0 to 1; 1 without a live, enabled animator.
    float GetAnimationTime() const;
    /// Begins the state (the flag changes nothing).
    void BeginAnimation(std::string_view state, bool forceCompleteCurrentAnimation = false);

    eng::Animator* animator() const { return m_animator.Get(); }
    /// The animator's object; null once the animator is gone.
    eng::Entity* owner() const;
    eng::Transform* transform() const;
    eng::Vector3 position() const;
    bool isRoutineRunning() const { return m_routine.IsRunning(); }

    Event OnStateFinished; ///< Raised when a state has played to its end.
    Event OnStateBegan; ///< Raised when a state starts.
    std::string currentState; ///< The state last begun; empty before the first.
    bool hasFinishedCurrentState = false;
    int32_t loop = 0; ///< Plays left, counting the one running.
    bool allowRoutineExit = true; ///< False from a begin until the routine's next step.
    bool mustStop = false;
    bool alwaysActive = false; ///< Never disable the animator nor hide its object.
    bool mustDestroy = false;
    bool animateWhenPaused = false; ///< Keep playing, at the animator's own speed, while the game is paused.
    std::string defaultState;
    float speed = 1.0f; ///< Playback speed before the game's animation multiplier.

private:
    eng::Coro Process();
    /// Reports the end of the current state; false when a handler asked for the object's destruction.
    void RaiseFinished();
    void DestroyOwner();

    eng::Handle<eng::Animator> m_animator;
    eng::Handle<eng::Entity> m_owner;
    Routine m_routine;
};

} // namespace korvun::engine
