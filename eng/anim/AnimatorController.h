#pragma once

#include "eng/core/AssetInfo.h"
#include "eng/io/IoResult.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class AnimationClip;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float default_value = 0.0f; ///< Ints, bools and triggers are held as floats too (0 or 1 for the last two).
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    int parameter = 0; ///< Index into the controller's parameters.
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.0f;
};

struct AnimatorTransition {
    int to = 0; ///< State index in the same layer.
    std::vector<AnimatorCondition> conditions;
    bool has_exit_time = false;
    float exit_time = 1.0f; ///< Normalised time from which the transition may be taken.
};

struct AnimatorState {
    std::string name;
    int32_t hash = 0;
    std::shared_ptr<const AnimationClip> clip; ///< None: an empty state one second long.
    float speed = 1.0f;
    bool loop = false; ///< The clip's own flag unless the state says otherwise.
    std::vector<AnimatorTransition> transitions;
};

struct AnimatorLayer {
    std::string name;
    int default_state = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> any_state; ///< Taken from whatever state plays.

    /// The state with this hash, or -1.
    int Find(int32_t hash) const;
};

/// The state machines of an animator, authored as JSON ("animations/controllers/Soldier"):
///
///     { "parameters": [ { "name": "turn", "type": "trigger" }, { "name": "speed", "type": "float" } ],
///       "layers": [ { "name": "Base Layer", "defaultState": "idle",
///         "states": [ { "name": "idle", "clip": "animations/soldier_idle", "loop": true,
///                       "transitions": [ { "to": "turn", "conditions": [ { "parameter": "turn" } ] } ] },
///                     { "name": "turn", "clip": "animations/soldier_turn",
///                       "transitions": [ { "to": "idle", "exitTime": 1 } ] } ],
///         "anyState": [] } ] }
///
/// Conditions: "if" / "ifNot" (bools and triggers), "greater" / "less" (floats and ints), "equals" /
/// "notEqual" (ints), each against "threshold". A transition with "exitTime" waits until the state has played
/// that far.
class AnimatorController {
public:
    static IoValue<std::shared_ptr<const AnimatorController>> Parse(std::string name, std::string_view json_text);
    static std::shared_ptr<const AnimatorController> Load(std::string_view resource_path);
    static void ForgetLoaded();

    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    /// The parameter with this name, or -1.
    int FindParameter(std::string_view parameter_name) const;
};
ENG_ASSET(AnimatorController, "AnimatorController")

/// The hash animators know states by (also stored in saves): 32-bit FNV-1a of the name's bytes.
int32_t AnimatorStringToHash(std::string_view name);

} // namespace eng
