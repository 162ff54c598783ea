#pragma once

#include "eng/core/AssetInfo.h"
#include "eng/io/IoResult.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Entity;
struct Sprite;

/// What a clip's curve drives on the object its path names.
enum class ClipProperty {
    PositionX,
    PositionY,
    PositionZ, ///< "localPosition.x" ...
    ScaleX,
    ScaleY,
    ScaleZ, ///< "localScale.x" ...
    RotationX,
    RotationY,
    RotationZ, ///< "localEulerAngles.z" ... (degrees)
    ColorR,
    ColorG,
    ColorB,
    ColorA, ///< "color.r" ...: a sprite renderer's colour, else an interface graphic's
    Alpha, ///< "alpha": a panel group's alpha, else the colour's alpha
    Active, ///< "active": the object is active while the value is 0.5 or more
    MaterialFloat, ///< "material._Fill": a float of the renderer's own material
    Sprite, ///< "sprite": a sprite renderer's or interface image's sprite, from sprite keys
};

struct ClipKey {
    float time = 0.0f;
    float value = 0.0f;
};

struct ClipCurve {
    std::string path; ///< Child path from the animated object ("" is the object itself, "Body/Flag").
    ClipProperty property = ClipProperty::PositionX;
    std::string material_property; ///< For MaterialFloat.
    bool step = false; ///< Holds each key's value until the next (no blending).
    std::vector<ClipKey> keys; ///< Sorted by time.

    /// The value at a time: linear (or held) between keys, the end keys' values outside them.
    float Evaluate(float time) const;
};

struct ClipSpriteKey {
    float time = 0.0f;
    std::string sprite_path;
    std::shared_ptr<Sprite> sprite; ///< Loaded with the clip from the resource store (its placeholder when missing).
};

struct ClipSpriteCurve {
    std::string path;
    std::vector<ClipSpriteKey> keys;
};

/// Keyed values over time for an object and its children, authored as JSON ("animations/hammer"):
///
///     { "length": 0.5, "loop": false,
///       "curves": [ { "path": "", "property": "localScale.x", "keys": [ [0, 1], [0.25, 1.4], [0.5, 1] ] },
///                   { "path": "Glow", "property": "material._Fill", "step": true, "keys": [ [0, 0], [0.3, 1] ] } ],
///       "sprites": [ { "path": "", "keys": [ [0, "animations/hammer_0"], [0.25, "animations/hammer_1"] ] } ] }
class AnimationClip {
public:
    /// The error names the clip and the curve at fault. Sprite keys name pictures loaded from the data folder.
    static IoValue<std::shared_ptr<const AnimationClip>> Parse(std::string name, std::string_view json_text);
    /// The clip at a resource path, read once and shared; missing or broken: nothing, with one error line.
    static std::shared_ptr<const AnimationClip> Load(std::string_view resource_path);
    static void ForgetLoaded();

    std::string name;
    float length = 1.0f; ///< Seconds; never below a millisecond.
    bool loop = false;
    std::vector<ClipCurve> curves;
    std::vector<ClipSpriteCurve> sprites;

    /// Puts the object and its children where the clip has them at a time in seconds (wrapped when it loops,
    /// held at the ends otherwise). Paths that name no child are skipped.
    void SampleInto(Entity& root, float time) const;
};
ENG_ASSET(AnimationClip, "AnimationClip")

/// The property a curve names ("localPosition.x", "material._Fill"...), or nothing.
bool ParseClipProperty(std::string_view text, ClipProperty& property, std::string& material_property);

} // namespace eng
