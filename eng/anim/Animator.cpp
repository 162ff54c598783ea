/*
 * Runs a controller's state machine and poses the object from it. SetController builds one runtime
 * layer per authored layer and one float per parameter, and the other methods index these in
 * parallel with the controller. Play and the parameter setters only change that state; Advance,
 * reached from the frame step or from Update, moves time, fires events, takes transitions and then
 * samples the clips. Event handlers run in the middle of Advance and may call Play, so it reads a
 * layer's state again after invoking them.
 */
#include "eng/anim/Animator.h"

#include "eng/anim/AnimationClip.h"
#include "eng/anim/AnimatorController.h"
#include "eng/core/Console.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Fields.h"

#include <cmath>

namespace eng {

namespace {
// Seconds one play takes before the animator's own speed is applied: a 0.5 s clip at state speed 2
// takes 0.25 s. A state without a clip counts as a 1 s clip, the sign of the speed is ignored, and
// speed 0 gives infinity, which callers must test for before dividing.
float StateLength(const AnimatorState& state)
{
    float clip_length = state.clip ? state.clip->length : 1.0f;
    float speed = std::abs(state.speed);
    return speed > 0.0f ? clip_length / speed : std::numeric_limits<float>::infinity();
}

bool Holds(const AnimatorCondition& condition, float value)
{
    // Parameters of every type are stored as floats, with bools and triggers as 0 or 1, so one
    // comparison serves them all. Equals and NotEqual compare exactly, without a tolerance.
    switch (condition.mode) {
    case ConditionMode::If:
        return value != 0.0f;
    case ConditionMode::IfNot:
        return value == 0.0f;
    case ConditionMode::Greater:
        return value > condition.threshold;
    case ConditionMode::Less:
        return value < condition.threshold;
    case ConditionMode::Equals:
        return value == condition.threshold;
    case ConditionMode::NotEqual:
        return value != condition.threshold;
    }
    return false;
}
} // namespace

Animator::Animator(const Animator& other)
    : Script(other)
    , speed(other.speed)
{
    SetController(other.m_controller);
}

// The animation system drops ids whose object is gone; nothing to tell it here, even while the engine goes.
Animator::~Animator() = default;

int32_t Animator::StringToHash(std::string_view name)
{
    return AnimatorStringToHash(name);
}

// Rebuilds m_layers and m_values in the controller's own order, which is what lets a layer or
// parameter index be used on both sides. Parameter values set earlier return to their defaults. A
// null controller leaves both lists empty, so layerCount is 0.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller)
{
    m_controller = std::move(controller);
    m_layers.clear();
    m_values.clear();
    if (!m_controller) return;
    for (const AnimatorParameter& parameter : m_controller->parameters)
        m_values.push_back(parameter.default_value);
    for (const AnimatorLayer& layer : m_controller->layers) {
        Layer state;
        state.state = layer.default_state;
        state.entered = true;
        // The began event is left for Advance to send, so listeners connected after this call
        // still hear it.
        state.began_pending = true;
        m_layers.push_back(state);
    }
}

const AnimatorState* Animator::StateOf(const Layer& layer, int index) const
{
    // Null means the layer has no state. The index itself is not checked, so callers pass one
    // below layerCount.
    if (!m_controller || layer.state < 0) return nullptr;
    return &m_controller->layers[static_cast<std::size_t>(index)].states[static_cast<std::size_t>(layer.state)];
}

void Animator::Enter(int layer_index, int state, double time)
{
    Layer& layer = m_layers[static_cast<std::size_t>(layer_index)];
    layer.state = state;
    layer.time = time;
    layer.entered = true;
    layer.began_pending = false;
    // Sent last, once the layer is fully updated: a handler that queries the animator sees the new
    // state, and one that calls Play comes back through Enter without its choice being overwritten
    // here.
    stateBegan.Invoke(*this, layer_index, StateOf(layer, layer_index)->name);
}

void Animator::Play(std::string_view state_name, int layer, float normalizedTime)
{
    Play(StringToHash(state_name), layer, normalizedTime);
}

void Animator::Play(int32_t state_hash, int layer, float normalizedTime)
{
    if (!m_controller) {
        Console::PrintError("Animator on '" + GetEntity().name + "' has no controller: nothing to play");
        return;
    }
    int found_layer = -1;
    int found_state = -1;
    for (int i = 0; i < layerCount(); ++i) {
        // A negative layer searches them all in order, and the first one holding the state wins.
        if (layer >= 0 && i != layer) continue;
        found_state = m_controller->layers[static_cast<std::size_t>(i)].Find(state_hash);
        if (found_state >= 0) {
            found_layer = i;
            break;
        }
    }
    if (found_layer < 0) {
        Console::PrintError("Animator on '" + GetEntity().name + "' has no state with hash "
            + std::to_string(state_hash) + (layer >= 0 ? " on layer " + std::to_string(layer) : std::string()));
        return;
    }
    Layer& current = m_layers[static_cast<std::size_t>(found_layer)];
    const AnimatorState& state
        = m_controller->layers[static_cast<std::size_t>(found_layer)].states[static_cast<std::size_t>(found_state)];
    double time = 0.0;
    if (normalizedTime == kKeepTime) {
        // No second began event is sent. An explicit time skips this test, so Play with 0 restarts
        // a state that is already playing.
        if (current.state == found_state) return; // playing already: it goes on where it is
    } else if (std::isfinite(normalizedTime)) {
        // Normalised time becomes seconds at the state's speed: 0.5 in a state lasting 0.25 s
        // starts at 0.125 s.
        time = static_cast<double>(normalizedTime) * StateLength(state);
    }
    Enter(found_layer, found_state, time);
}

void Animator::Advance(float delta_time, bool apply_transitions)
{
    if (!m_controller) return;
    for (int index = 0; index < layerCount(); ++index) {
        Layer& layer = m_layers[static_cast<std::size_t>(index)];
        // The state is fetched after this call because a began handler may have played another
        // one.
        if (layer.began_pending) Enter(index, layer.state, layer.time);
        const AnimatorState* state = StateOf(layer, index);
        if (!state) continue;
        float length = StateLength(*state);
        // A state of infinite length has no normalised time; it stays at 0 below, so it doesn't
        // finish by playing on.
        bool measurable = length > 0.0f && std::isfinite(length);
        double before = measurable ? layer.time / length : 0.0;
        bool entered = layer.entered;
        if (entered)
            layer.entered = false; // a state shows where it starts on its first step
        else
            layer.time += static_cast<double>(delta_time) * speed;
        double after = measurable ? layer.time / length : 0.0;
        // Each whole play completed in this step ends once (1e-6 absorbs the rounding of summed frame times).
        // A state entered at its end (played at normalised time 1) has ended too.
        double ends_before = entered ? (state->loop ? std::floor(after + 1e-6) : 0.0) : std::floor(before + 1e-6);
        double ends_after = std::floor(after + 1e-6);
        if (state->loop) {
            for (double end = ends_before + 1.0; end <= ends_after; end += 1.0)
                stateFinished.Invoke(*this, index, state->name);
        } else if (ends_before < 1.0 && ends_after >= 1.0) {
            stateFinished.Invoke(*this, index, state->name);
        }
        // The flag was cleared above, so finding it set means Play ran in a finished handler.
        // Transitions are skipped to let that choice stand, and the pose pass below shows the new
        // state at its start.
        if (layer.state < 0 || m_layers[static_cast<std::size_t>(index)].entered) continue; // a handler played
        if (apply_transitions) {
            const AnimatorLayer& authored = m_controller->layers[static_cast<std::size_t>(index)];
            auto ready = [&](const AnimatorTransition& transition) {
                // Exit time is compared with total normalised time, not the time within a cycle:
                // once a looping state has passed 0.75, an exit time of 0.75 stays satisfied in
                // later cycles.
                if (transition.has_exit_time && after + 1e-6 < transition.exit_time) return false;
                for (const AnimatorCondition& condition : transition.conditions)
                    if (!Holds(condition, m_values[static_cast<std::size_t>(condition.parameter)])) return false;
                return true;
            };
            const AnimatorTransition* taken = nullptr;
            // These come before the state's own transitions, and the first ready one in authored
            // order wins. Those leading to the current state are passed over; otherwise a bool
            // that stays true would restart it on every step.
            for (const AnimatorTransition& transition : authored.any_state)
                if (transition.to != layer.state && ready(transition)) {
                    taken = &transition;
                    break;
                }
            if (!taken)
                for (const AnimatorTransition& transition : state->transitions)
                    if (ready(transition)) {
                        taken = &transition;
                        break;
                    }
            if (taken) {
                // Only triggers named by the taken transition are cleared; others stay set.
                // Clearing comes before Enter, so a trigger set again by a began handler survives,
                // and later layers in this step already see the used one as 0.
                for (const AnimatorCondition& condition : taken->conditions)
                    if (m_controller->parameters[static_cast<std::size_t>(condition.parameter)].type
                        == AnimatorParameterType::Trigger)
                        m_values[static_cast<std::size_t>(condition.parameter)] = 0.0f; // a trigger is used up
                Enter(index, taken->to, 0.0);
                // The pose pass below already shows the state's start, so the next step should
                // advance it rather than show the start again.
                m_layers[static_cast<std::size_t>(index)].entered = false;
            }
        }
    }
    // The pose: layers in order, later ones over earlier ones.
    for (int index = 0; index < layerCount(); ++index) {
        const Layer& layer = m_layers[static_cast<std::size_t>(index)];
        const AnimatorState* state = StateOf(layer, index);
        if (state && state->clip) {
            // Layer time runs in seconds at the state's speed, so multiplying by that speed gives
            // clip time: 0.25 s at speed 2 is 0.5 s into the clip. A state that doesn't loop goes
            // on counting after its end, hence the clamp to the clip's length.
            float clip_time = static_cast<float>(layer.time * std::abs(state->speed));
            if (!state->loop) clip_time = std::min(clip_time, state->clip->length);
            state->clip->SampleInto(GetEntity(), clip_time);
        }
    }
}

void Animator::Update(float delta_time)
{
    // Without this, a state just entered through Play would spend the call showing its start and
    // ignore the delta. With a delta of 0 the flag is kept for the next step.
    for (Layer& layer : m_layers)
        if (delta_time > 0.0f) layer.entered = false;
    Advance(delta_time, true);
}

void Animator::StepAnimation(float delta_time)
{
    // The system steps from a copy of its list, so an animator disabled earlier in the same frame
    // is still called and must decline here. Update makes no such check.
    if (!IsActiveAndEnabled()) return;
    Advance(delta_time, true);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer_index) const
{
    AnimatorStateInfo info;
    if (layer_index < 0 || layer_index >= layerCount()) return info;
    const Layer& layer = m_layers[static_cast<std::size_t>(layer_index)];
    const AnimatorState* state = StateOf(layer, layer_index);
    if (!state) return info;
    info.shortNameHash = state->hash;
    info.name = state->name;
    info.length = StateLength(*state);
    info.speed = state->speed;
    info.loop = state->loop;
    // The small addition lets a sum of frame times that falls just short of a whole play read as
    // 1. States of infinite length report 0.
    info.normalizedTime
        = std::isfinite(info.length) && info.length > 0.0f ? static_cast<float>(layer.time / info.length + 1e-7) : 0.0f;
    return info;
}

int Animator::layerCount() const
{
    return static_cast<int>(m_layers.size());
}

std::string Animator::GetLayerName(int layer) const
{
    if (!m_controller || layer < 0 || layer >= layerCount()) return {};
    return m_controller->layers[static_cast<std::size_t>(layer)].name;
}

bool Animator::HasState(int layer, int32_t state_hash) const
{
    if (!m_controller || layer < 0 || layer >= layerCount()) return false;
    return m_controller->layers[static_cast<std::size_t>(layer)].Find(state_hash) >= 0;
}

// The returned index is valid in m_values too. Callers that accept a single type pass -1 as the
// second.
int Animator::Parameter(std::string_view name, int type_a, int type_b) const
{
    int index = m_controller ? m_controller->FindParameter(name) : -1;
    if (index >= 0) {
        int type = static_cast<int>(m_controller->parameters[static_cast<std::size_t>(index)].type);
        if (type == type_a || type == type_b) return index;
    }
    Console::PrintError(
        "Animator on '" + GetEntity().name + "' has no parameter '" + std::string(name) + "' of that type");
    return -1;
}

void Animator::SetTrigger(std::string_view name)
{
    int index = Parameter(name, static_cast<int>(AnimatorParameterType::Trigger), -1);
    // Stays set until a transition that tests it is taken or ResetTrigger is called; setting it
    // twice counts once.
    if (index >= 0) m_values[static_cast<std::size_t>(index)] = 1.0f;
}

void Animator::ResetTrigger(std::string_view name)
{
    int index = Parameter(name, static_cast<int>(AnimatorParameterType::Trigger), -1);
    if (index >= 0) m_values[static_cast<std::size_t>(index)] = 0.0f;
}

void Animator::SetBool(std::string_view name, bool value)
{
    // Triggers are accepted as well, so writing true or false to one has the effect of SetTrigger
    // or ResetTrigger.
    int index = Parameter(
        name, static_cast<int>(AnimatorParameterType::Bool), static_cast<int>(AnimatorParameterType::Trigger));
    if (index >= 0) m_values[static_cast<std::size_t>(index)] = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(std::string_view name) const
{
    int index = Parameter(
        name, static_cast<int>(AnimatorParameterType::Bool), static_cast<int>(AnimatorParameterType::Trigger));
    return index >= 0 && m_values[static_cast<std::size_t>(index)] != 0.0f;
}

void Animator::SetFloat(std::string_view name, float value)
{
    int index = Parameter(name, static_cast<int>(AnimatorParameterType::Float), -1);
    if (index >= 0) m_values[static_cast<std::size_t>(index)] = value;
}

float Animator::GetFloat(std::string_view name) const
{
    int index = Parameter(name, static_cast<int>(AnimatorParameterType::Float), -1);
    return index >= 0 ? m_values[static_cast<std::size_t>(index)] : 0.0f;
}

void Animator::SetInteger(std::string_view name, int32_t value)
{
    int index = Parameter(name, static_cast<int>(AnimatorParameterType::Int), -1);
    // Stored as a float so conditions can compare it with their threshold; whole numbers up to
    // 16,777,216 either side of zero are held exactly.
    if (index >= 0) m_values[static_cast<std::size_t>(index)] = static_cast<float>(value);
}

int32_t Animator::GetInteger(std::string_view name) const
{
    int index = Parameter(name, static_cast<int>(AnimatorParameterType::Int), -1);
    return index >= 0 ? static_cast<int32_t>(m_values[static_cast<std::size_t>(index)]) : 0;
}

void Animator::Reflect(Fields& fields)
{
    // Writing the field replaces only the pointer, so SetController must run to rebuild the layers
    // and values that match it.
    fields.Add("runtimeAnimatorController", m_controller).OnWrite([this] { SetController(m_controller); });
    fields.Add("speed", speed);
}

void Animator::OnEnabled()
{
    AnimationSystem::Of(Engine::Current()).Add(*this);
}

void Animator::OnDisabled()
{
    // Layers and parameters are left alone, so an animator enabled again goes on from where it
    // stopped, now last in the stepping order.
    AnimationSystem::Of(Engine::Current()).Remove(*this);
}

} // namespace eng
