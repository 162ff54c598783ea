/*
 * Builds animator controllers from JSON text and shares loaded ones through one cache for the
 * process. Load hands Parse to that cache, and Parse works in a fixed order: parameters, then a
 * layer's states, then its transitions, because transitions are stored as indices into lists that
 * must already be filled. FindParameter resolves parameter names, while states are found by the
 * hash of their name. The first problem ends the parse with a Failure that names the controller,
 * so a finished controller holds no unresolved index.
 */
#include "eng/anim/AnimatorController.h"

#include "eng/anim/AnimationClip.h"
#include "eng/io/Json.h"
#include "eng/res/ParsedResourceCache.h"

#include <nlohmann/json.hpp>

#include <map>

namespace eng {

namespace {

// Load and ForgetLoaded must reach the same cache. A function-local static is built on the first
// call, so it does not depend on the order in which other globals are set up.
ParsedResourceCache<const AnimatorController>& LoadedControllers()
{
    static ParsedResourceCache<const AnimatorController> loaded;
    return loaded;
}

} // namespace

// Case matters, since the raw bytes are hashed. The last cast keeps the bits and changes only how
// they are read: "a" hashes to 3826002220, which is returned as -468965076.
int32_t AnimatorStringToHash(std::string_view name)
{
    uint32_t hash = 2166136261u;
    for (char c : name) {
        // Where char is signed, a byte of 0x80 or more would widen to a negative number and flip
        // the upper 24 bits as well, so UTF-8 names would hash differently from one platform to
        // another.
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<int32_t>(hash);
}

// Parse refuses a second state with the same hash in a layer, so the first match is the only one.
// The index counts within this layer and means nothing in another.
int AnimatorLayer::Find(int32_t hash) const
{
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].hash == hash) return static_cast<int>(i);
    return -1;
}

// An exact, case-sensitive match. Parse uses it twice: to spot a duplicate before adding a
// parameter, and to turn a condition's parameter name into its index.
int AnimatorController::FindParameter(std::string_view parameter_name) const
{
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameter_name) return static_cast<int>(i);
    return -1;
}

// Problems reach the caller as a Failure in two ways: checks made here return through refuse, and
// a missing key or wrong type throws inside the JSON library and is converted by the catch at the
// end. Either way the half-built controller is dropped.
IoValue<std::shared_ptr<const AnimatorController>> AnimatorController::Parse(
    std::string name, std::string_view json_text)
{
    auto refuse = [&](const std::string& cause) {
        return IoValue<std::shared_ptr<const AnimatorController>>::Failure(
            "Animator controller '" + name + "': " + cause);
    };
    nlohmann::json json = eng::ParseJsonOrDiscarded(json_text);
    if (json.is_discarded() || !json.is_object()) return refuse("not a JSON object");
    auto controller = std::make_shared<AnimatorController>();
    controller->name = name;
    try {
        static const std::map<std::string, AnimatorParameterType, std::less<>> types
            = { { "float", AnimatorParameterType::Float }, { "int", AnimatorParameterType::Int },
                  { "bool", AnimatorParameterType::Bool }, { "trigger", AnimatorParameterType::Trigger } };
        // The parameter list may be left out, as value() then supplies an empty array. The layers
        // are fetched with at(), which throws when they are missing.
        for (const nlohmann::json& entry : json.value("parameters", nlohmann::json::array())) {
            AnimatorParameter parameter;
            parameter.name = entry.at("name").get<std::string>();
            auto type = types.find(entry.value("type", std::string("float")));
            if (type == types.end()) return refuse("parameter '" + parameter.name + "' has an unknown type");
            parameter.type = type->second;
            parameter.default_value = entry.value("default", 0.0f);
            // Must run before the push_back, or the new parameter would find itself. A second one
            // of the same name could not be reached, as FindParameter stops at the first.
            if (controller->FindParameter(parameter.name) >= 0)
                return refuse("two parameters are named '" + parameter.name + "'");
            controller->parameters.push_back(std::move(parameter));
        }
        static const std::map<std::string, ConditionMode, std::less<>> modes = { { "if", ConditionMode::If },
            { "ifNot", ConditionMode::IfNot }, { "greater", ConditionMode::Greater }, { "less", ConditionMode::Less },
            { "equals", ConditionMode::Equals }, { "notEqual", ConditionMode::NotEqual } };
        const nlohmann::json& layers = json.at("layers");
        if (!layers.is_array() || layers.empty()) return refuse("no layers");
        for (const nlohmann::json& layer_json : layers) {
            AnimatorLayer layer;
            layer.name = layer_json.value("name", std::string("Base Layer"));
            const nlohmann::json& states = layer_json.at("states");
            for (const nlohmann::json& state_json : states) {
                AnimatorState state;
                state.name = state_json.at("name").get<std::string>();
                state.hash = AnimatorStringToHash(state.name);
                // The comparison is by hash, so two different names that share a hash are refused
                // too; Find could not tell them apart.
                if (layer.Find(state.hash) >= 0)
                    return refuse("layer '" + layer.name + "' has two states named '" + state.name + "'");
                // A state without a clip is allowed, but one that names a clip must get it, or the
                // whole controller is refused.
                if (std::string clip = state_json.value("clip", std::string()); !clip.empty()) {
                    state.clip = AnimationClip::Load(clip);
                    if (!state.clip)
                        return refuse("state '" + state.name + "' plays clip '" + clip + "', which did not load");
                }
                state.speed = state_json.value("speed", 1.0f);
                // Needs the clip loaded above, whose own flag is the default. An empty state does
                // not loop unless the JSON says so.
                state.loop = state_json.value("loop", state.clip ? state.clip->loop : false);
                layer.states.push_back(std::move(state));
            }
            if (layer.states.empty()) return refuse("layer '" + layer.name + "' has no states");
            // Returns the text of the first problem, or an empty string on success. It resolves
            // targets against the current layer, so it may run only once that layer's states are
            // complete; "from" serves the messages alone.
            auto read_transitions = [&](const nlohmann::json& list, std::vector<AnimatorTransition>& into,
                                        const std::string& from) -> std::string {
                for (const nlohmann::json& entry : list) {
                    AnimatorTransition transition;
                    std::string to = entry.at("to").get<std::string>();
                    transition.to = layer.Find(AnimatorStringToHash(to));
                    if (transition.to < 0) return "a transition from '" + from + "' goes to unknown state '" + to + "'";
                    // The contains() test is required: operator[] on a const json must not be
                    // given a key that is absent.
                    if (entry.contains("exitTime")) {
                        transition.has_exit_time = true;
                        transition.exit_time = entry["exitTime"].get<float>();
                    }
                    for (const nlohmann::json& condition_json : entry.value("conditions", nlohmann::json::array())) {
                        AnimatorCondition condition;
                        std::string parameter = condition_json.at("parameter").get<std::string>();
                        condition.parameter = controller->FindParameter(parameter);
                        if (condition.parameter < 0)
                            return "a transition from '" + from + "' tests unknown parameter '" + parameter + "'";
                        auto mode = modes.find(condition_json.value("mode", std::string("if")));
                        if (mode == modes.end())
                            return "a transition from '" + from + "' has an unknown condition mode";
                        condition.mode = mode->second;
                        condition.threshold = condition_json.value("threshold", 0.0f);
                        transition.conditions.push_back(condition);
                    }
                    // Such a transition would have nothing to wait for, so it is refused.
                    if (!transition.has_exit_time && transition.conditions.empty())
                        return "a transition from '" + from + "' has neither conditions nor an exit time";
                    into.push_back(std::move(transition));
                }
                return {};
            };
            // A second pass, because a state may lead to one listed after it, as "idle" does to
            // "turn" in the header's example. The first pass added one state per JSON entry or
            // gave up, so index i means the same state in both lists. No state is added from here
            // on, which keeps the references into layer.states valid.
            for (std::size_t i = 0; i < states.size(); ++i) {
                std::string problem = read_transitions(states[i].value("transitions", nlohmann::json::array()),
                    layer.states[i].transitions, layer.states[i].name);
                if (!problem.empty()) return refuse(problem);
            }
            std::string problem
                = read_transitions(layer_json.value("anyState", nlohmann::json::array()), layer.any_state, "any state");
            if (!problem.empty()) return refuse(problem);
            // Without "defaultState" the layer starts in its first state, which exists because an
            // empty layer was refused above.
            std::string default_state = layer_json.value("defaultState", layer.states.front().name);
            layer.default_state = layer.Find(AnimatorStringToHash(default_state));
            if (layer.default_state < 0)
                return refuse("layer '" + layer.name + "' starts in unknown state '" + default_state + "'");
            controller->layers.push_back(std::move(layer));
        }
    } catch (const nlohmann::json::exception& e) {
        return refuse(std::string("a field has the wrong type or is missing: ") + e.what());
    }
    return std::shared_ptr<const AnimatorController>(std::move(controller));
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view resource_path)
{
    return LoadedControllers().Load(resource_path, &AnimatorController::Parse);
}

void AnimatorController::ForgetLoaded()
{
    LoadedControllers().Forget();
}

} // namespace eng
