#pragma once

#include "eng/core/Event.h"
#include "eng/core/Handle.h"

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace eng {
class Animator;
}

namespace korvun::engine {

/// Plays named states of an object's animation state machine once or a number of times, and tells when a
/// played state has finished.
class AnimatorHelper {
public:
    static constexpr int32_t kForever = std::numeric_limits<int32_t>::max();

    /// An animator that is not always active stays hidden until a state is played on it. Without an
    /// animator nothing plays (logged once, here).
    AnimatorHelper(eng::Animator* animator, std::string defaultState, bool animateWhenPaused, bool alwaysActive);
    AnimatorHelper(const AnimatorHelper&) = delete;
    AnimatorHelper& operator=(const AnimatorHelper&) = delete;

    /// Plays the state once from its start.
    void Play(std::string_view state);
    /// Plays the state `repetitions` times in a row; kForever never stops.
    void Loop(std::string_view state, int32_t repetitions);
    /// Loops the default state.
    void Loop(int32_t repetitions) { Loop(defaultState, repetitions); }
    /// Whether a played state has not finished yet.
    bool IsAnimating() const { return !currentState.empty() && repetitionsLeft > 0; }
    eng::Animator* animator() const { return m_animator.Get(); }

    std::string defaultState;
    bool animateWhenPaused = false;
    bool alwaysActive = false;
    std::string currentState; ///< The state played last; empty before the first.
    int32_t repetitionsLeft = 0; ///< Plays of the current state still to come, this one included.
    /// (helper, state) each time a played state has played its last repetition.
    eng::Event<AnimatorHelper&, const std::string&> OnStateFinished;

private:
    void StateFinished(const std::string& state);

    eng::Handle<eng::Animator> m_animator;
    eng::Connection m_finished;
};

} // namespace korvun::engine
