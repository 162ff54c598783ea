#include "foundation/view/AnimatorHelper.h"

#include "foundation/core/Log.h"

#include "eng/anim/Animator.h"
#include "eng/core/Entity.h"

namespace korvun::engine {

AnimatorHelper::AnimatorHelper(
    eng::Animator* animator, std::string defaultStateName, bool animatesWhenPaused, bool isAlwaysActive)
    : defaultState(std::move(defaultStateName))
    , animateWhenPaused(animatesWhenPaused)
    , alwaysActive(isAlwaysActive)
    , m_animator(animator)
{
    if (animator == nullptr) {
        Log::Error("Created a new animator helper with 'null' animation.");
        return;
    }
    m_finished = animator->stateFinished.Connect(
        [this](eng::Animator&, int, const std::string& state) { StateFinished(state); });
    if (!alwaysActive) animator->GetEntity().SetActive(false);
}

void AnimatorHelper::Play(std::string_view state)
{
    Loop(state, 1);
}

void AnimatorHelper::Loop(std::string_view state, int32_t repetitions)
{
    currentState = std::string(state);
    repetitionsLeft = repetitions;
    eng::Animator* played = m_animator.Get();
    if (played == nullptr || repetitions < 1) return;
    played->GetEntity().SetActive(true);
    played->Play(state, -1, 0.0f);
}

void AnimatorHelper::StateFinished(const std::string& state)
{
    if (state != currentState || repetitionsLeft < 1) return;
    if (repetitionsLeft != kForever) --repetitionsLeft;
    if (repetitionsLeft > 0) {
        if (eng::Animator* played = m_animator.Get()) played->Play(state, -1, 0.0f);
        return;
    }
    const std::string finished = state;
    OnStateFinished.Invoke(*this, finished);
}

} // namespace korvun::engine
