#pragma once

#include "eng/anim/AnimationSystem.h"
#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Script.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class AnimatorController;
struct AnimatorState;

/// Where one layer of an animator is: its state and how far it has played (1 is one full play; a looping state
/// goes on past 1).
struct AnimatorStateInfo {
    int32_t shortNameHash = 0;
    float normalizedTime = 0.0f;
    float length = 0.0f; ///< Seconds of one play at the state's own speed.
    float speed = 1.0f;
    bool loop = false;
    std::string name; ///< Empty when the layer has no state.

    bool IsName(std::string_view state_name) const { return !name.empty() && name == state_name; }
};

/// Plays the named states of a controller's layers on its object and children, once a frame after the
/// routines (or at once through Update). Parameters (floats, ints, bools, triggers) drive the controller's
/// transitions. stateBegan fires when a layer enters a state, stateFinished each time a state plays to its end
/// (every cycle for a looping state).
class Animator final : public Script, public AnimationSystem::Stepped {
    ENG_SCRIPT(Animator, 0)

public:
    /// Play's "keep the time as it is" value.
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    Animator() = default;
    /// A copy plays the same controller from its default states; its events start with no listeners.
    Animator(const Animator& other);
    Animator& operator=(const Animator&) = delete;
    ~Animator() override;

    float speed = 1.0f; ///< Multiplies every state's speed; 0 holds the pose.

    static int32_t StringToHash(std::string_view name);

    std::shared_ptr<const AnimatorController> runtimeAnimatorController() const { return m_controller; }
    /// Puts every layer in its default state at time 0 (no began events until the next step or play).
    void SetController(std::shared_ptr<const AnimatorController> controller);

    /// Plays a state from a normalised time (kKeepTime: from 0, or where it is when it plays already), on the
    /// given layer or, with -1, on the first layer that has it. An unknown state logs and changes nothing.
    void Play(std::string_view state_name, int layer = -1, float normalizedTime = kKeepTime);
    void Play(int32_t state_hash, int layer = -1, float normalizedTime = kKeepTime);
    /// Advances every layer by this many seconds (times the speeds) and applies the pose now; 0 applies it
    /// where it is.
    void Update(float delta_time);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    int layerCount() const;
    std::string GetLayerName(int layer) const;
    bool HasState(int layer, int32_t state_hash) const;

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int32_t value);
    int32_t GetInteger(std::string_view name) const;

    Event<Animator&, int, const std::string&> stateBegan; ///< (animator, layer, state name)
    Event<Animator&, int, const std::string&> stateFinished;

    void Reflect(Fields& fields) override;
    void StepAnimation(float delta_time) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    struct Layer {
        int state = -1;
        double time = 0.0; ///< Seconds played in the state, speeds applied.
        bool entered = false; ///< Entered since the last step: that step shows it where it starts.
        bool began_pending = false; ///< Entered without a began event yet (set up with the controller).
    };
    const AnimatorState* StateOf(const Layer& layer, int index) const;
    void Enter(int layer, int state, double time);
    void Advance(float delta_time, bool apply_transitions);
    /// The parameter's index when it exists with one of the two types; otherwise logs once and answers -1.
    int Parameter(std::string_view name, int type_a, int type_b) const;

    std::shared_ptr<const AnimatorController> m_controller;
    std::vector<Layer> m_layers;
    std::vector<float> m_values;
};

} // namespace eng
