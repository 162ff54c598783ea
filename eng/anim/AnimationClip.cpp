/*
 * Turns JSON text into immutable animation clips and poses an entity tree from them. Parse checks
 * the whole document before it loads any sprite, and Load runs it through a shared cache.
 * SampleInto then maps a time into the clip, finds each curve's target by path, and writes number
 * curves through Apply and sprite curves directly. A clip keeps no playback position, so the
 * caller supplies the time and one clip can drive several entities.
 */
#include "eng/anim/AnimationClip.h"

#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/io/Json.h"
#include "eng/render/Material.h"
#include "eng/render/Renderer.h"
#include "eng/render/Sprite.h"
#include "eng/render/SpriteRenderer.h"
#include "eng/render/Texture.h"
#include "eng/res/ParsedResourceCache.h"
#include "eng/ui/Graphic.h"
#include "eng/ui/Image.h"
#include "eng/ui/PanelGroup.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

struct PropertyName {
    std::string_view text;
    ClipProperty property;
};
// Matching is exact and case-sensitive. Material properties are absent because their names are
// open-ended; ParseClipProperty recognises them by prefix.
constexpr PropertyName kPropertyNames[] = {
    { "localPosition.x", ClipProperty::PositionX },
    { "localPosition.y", ClipProperty::PositionY },
    { "localPosition.z", ClipProperty::PositionZ },
    { "localScale.x", ClipProperty::ScaleX },
    { "localScale.y", ClipProperty::ScaleY },
    { "localScale.z", ClipProperty::ScaleZ },
    { "localEulerAngles.x", ClipProperty::RotationX },
    { "localEulerAngles.y", ClipProperty::RotationY },
    { "localEulerAngles.z", ClipProperty::RotationZ },
    { "color.r", ClipProperty::ColorR },
    { "color.g", ClipProperty::ColorG },
    { "color.b", ClipProperty::ColorB },
    { "color.a", ClipProperty::ColorA },
    { "alpha", ClipProperty::Alpha },
    { "active", ClipProperty::Active },
};

// An empty path means the root itself; other paths are looked up from the root's transform, and
// callers must handle a null result.
Transform* Target(Entity& root, const std::string& path)
{
    return path.empty() ? &root.GetTransform() : root.GetTransform().Find(path);
}

void SetColorChannel(Color& colour, ClipProperty property, float value)
{
    switch (property) {
    case ClipProperty::ColorR:
        colour.r = value;
        break;
    case ClipProperty::ColorG:
        colour.g = value;
        break;
    case ClipProperty::ColorB:
        colour.b = value;
        break;
    // Both ColorA and Alpha arrive here, so a fade without a PanelGroup ends up in the colour's
    // alpha.
    default:
        colour.a = value;
        break;
    }
}

/// The vector with one axis replaced: the property's offset from the X property of its group picks the axis.
Vector3 WithAxis(Vector3 vector, ClipProperty property, ClipProperty x_property, float value)
{
    // This relies on X, Y and Z being consecutive in ClipProperty: ScaleZ minus ScaleX gives 2,
    // which selects z.
    int axis = static_cast<int>(property) - static_cast<int>(x_property);
    (axis == 0 ? vector.x : axis == 1 ? vector.y : vector.z) = value;
    return vector;
}

void Apply(Entity& entity, const ClipCurve& curve, float value)
{
    Transform& transform = entity.GetTransform();
    switch (curve.property) {
    case ClipProperty::PositionX:
    case ClipProperty::PositionY:
    case ClipProperty::PositionZ:
        // The current vector is read back and only one axis replaced, so separate x and y curves
        // on one entity do not overwrite each other.
        transform.SetLocalPosition(WithAxis(transform.LocalPosition(), curve.property, ClipProperty::PositionX, value));
        break;
    case ClipProperty::ScaleX:
    case ClipProperty::ScaleY:
    case ClipProperty::ScaleZ:
        transform.SetLocalScale(WithAxis(transform.LocalScale(), curve.property, ClipProperty::ScaleX, value));
        break;
    case ClipProperty::RotationX:
    case ClipProperty::RotationY:
    case ClipProperty::RotationZ:
        transform.SetLocalEulerAngles(
            WithAxis(transform.LocalEulerAngles(), curve.property, ClipProperty::RotationX, value));
        break;
    case ClipProperty::Alpha:
        // A PanelGroup takes precedence for Alpha. Without one, control falls through and the
        // value goes to the sprite's or graphic's own colour.
        if (auto* group = entity.Get<PanelGroup>()) {
            group->alpha = value;
            break;
        }
        [[fallthrough]];
    case ClipProperty::ColorR:
    case ClipProperty::ColorG:
    case ClipProperty::ColorB:
    case ClipProperty::ColorA:
        if (auto* sprite = entity.Get<SpriteRenderer>())
            SetColorChannel(sprite->color, curve.property, value);
        else if (auto* graphic = entity.Get<Graphic>())
            SetColorChannel(graphic->color, curve.property, value);
        break;
    case ClipProperty::Active:
        // Values from 0.5 up mean active. Comparing first avoids calling SetActive on every sample
        // when nothing changes.
        if (entity.ActiveSelf() != (value >= 0.5f)) entity.SetActive(value >= 0.5f);
        break;
    case ClipProperty::MaterialFloat:
        if (auto* renderer = entity.Get<Renderer>()) renderer->GetMaterial().SetFloat(curve.material_property, value);
        break;
    case ClipProperty::Sprite:
        break;
    }
}

ParsedResourceCache<const AnimationClip>& Loaded()
{
    static ParsedResourceCache<const AnimationClip> loaded;
    return loaded;
}

} // namespace

bool ParseClipProperty(std::string_view text, ClipProperty& property, std::string& material_property)
{
    for (const PropertyName& known : kPropertyNames)
        if (known.text == text) {
            property = known.property;
            return true;
        }
    // The prefix is 9 characters long, and the size check demands at least one more, so
    // "material." alone is refused while "material.glow" yields "glow".
    if (text.starts_with("material.") && text.size() > 9) {
        property = ClipProperty::MaterialFloat;
        material_property = std::string(text.substr(9));
        return true;
    }
    return false;
}

// Times outside the keys hold the first or last value, and a curve without keys gives 0.
float ClipCurve::Evaluate(float time) const
{
    if (keys.empty()) return 0.0f;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The two checks above leave a time strictly inside the key range, so the search result has a
    // key on both sides. Where keys share a time, the last of them becomes the previous key.
    auto after
        = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const ClipKey& key) { return t < key.time; });
    const ClipKey& next = *after;
    const ClipKey& previous = *(after - 1);
    if (step || next.time <= previous.time) return previous.value;
    // With keys (0, 10) and (2, 20), time 0.5 gives a blend of 0.25 and a result of 12.5.
    float blend = (time - previous.time) / (next.time - previous.time);
    return previous.value + (next.value - previous.value) * blend;
}

IoValue<std::shared_ptr<const AnimationClip>> AnimationClip::Parse(std::string name, std::string_view json_text)
{
    auto refuse = [&](const std::string& cause) {
        return IoValue<std::shared_ptr<const AnimationClip>>::Failure("Animation clip '" + name + "': " + cause);
    };
    nlohmann::json json = eng::ParseJsonOrDiscarded(json_text);
    if (json.is_discarded() || !json.is_object()) return refuse("not a JSON object");
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    // Missing keys and wrongly typed fields make the JSON library throw; the handler below turns
    // that into a refusal like the others.
    try {
        clip->length = json.value("length", 1.0f);
        clip->loop = json.value("loop", false);
        if (!std::isfinite(clip->length) || clip->length <= 0.0f) return refuse("length must be above 0");
        // Very short lengths are raised to 0.001, after zero, negative and non-finite ones have
        // been refused. SampleInto divides by this value in fmod, so it must stay above zero.
        clip->length = std::max(clip->length, 0.001f);
        const nlohmann::json& curves = json.contains("curves") ? json["curves"] : nlohmann::json::array();
        for (std::size_t i = 0; i < curves.size(); ++i) {
            const nlohmann::json& entry = curves[i];
            std::string where = "curve " + std::to_string(i);
            ClipCurve curve;
            curve.path = entry.value("path", std::string());
            std::string property = entry.value("property", std::string());
            if (!ParseClipProperty(property, curve.property, curve.material_property))
                return refuse(where + " animates '" + property + "', which clips cannot animate");
            // Active is always stepped, because blending would cross the 0.5 threshold between
            // keys. Going from 1 at time 0 to 0 at time 2 would otherwise switch off just after 1
            // instead of at 2.
            curve.step = entry.value("step", false) || curve.property == ClipProperty::Active;
            for (const nlohmann::json& key : entry.at("keys")) {
                if (!key.is_array() || key.size() != 2 || !key[0].is_number() || !key[1].is_number())
                    return refuse(where + " has a key that is not [time, value]");
                ClipKey parsed { key[0].get<float>(), key[1].get<float>() };
                if (!std::isfinite(parsed.time) || !std::isfinite(parsed.value))
                    return refuse(where + " has a key that is not a finite number");
                // Evaluate's binary search needs sorted keys. Equal times are accepted and produce
                // an instant jump.
                if (!curve.keys.empty() && parsed.time < curve.keys.back().time)
                    return refuse(where + " has keys out of time order");
                curve.keys.push_back(parsed);
            }
            if (curve.keys.empty()) return refuse(where + " has no keys");
            clip->curves.push_back(std::move(curve));
        }
        const nlohmann::json& sprites = json.contains("sprites") ? json["sprites"] : nlohmann::json::array();
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            std::string where = "sprite curve " + std::to_string(i);
            ClipSpriteCurve curve;
            curve.path = sprites[i].value("path", std::string());
            for (const nlohmann::json& key : sprites[i].at("keys")) {
                if (!key.is_array() || key.size() != 2 || !key[0].is_number() || !key[1].is_string())
                    return refuse(where + " has a key that is not [time, \"sprite path\"]");
                ClipSpriteKey parsed { key[0].get<float>(), key[1].get<std::string>(), nullptr };
                if (!Resources::IsSafePath(parsed.sprite_path))
                    return refuse(where + " names '" + parsed.sprite_path + "', which is not a resource path");
                if (!curve.keys.empty() && parsed.time < curve.keys.back().time)
                    return refuse(where + " has keys out of time order");
                curve.keys.push_back(std::move(parsed));
            }
            if (curve.keys.empty()) return refuse(where + " has no keys");
            clip->sprites.push_back(std::move(curve));
        }
    } catch (const nlohmann::json::exception& e) {
        return refuse(std::string("a field has the wrong type or is missing: ") + e.what());
    }
    // Sprites are loaded only after every curve has passed, so a refused clip loads none.
    for (ClipSpriteCurve& curve : clip->sprites)
        for (ClipSpriteKey& key : curve.keys)
            key.sprite = Resources::LoadSprite(key.sprite_path);
    return std::shared_ptr<const AnimationClip>(std::move(clip));
}

std::shared_ptr<const AnimationClip> AnimationClip::Load(std::string_view resource_path)
{
    return Loaded().Load(resource_path, &AnimationClip::Parse);
}

// Clips already handed out stay alive for as long as a caller holds their shared_ptr.
void AnimationClip::ForgetLoaded()
{
    Loaded().Forget();
}

void AnimationClip::SampleInto(Entity& root, float time) const
{
    // A looping clip of length 2 sampled at 5 is read at 1, and at exactly 2 it wraps to 0. A clip
    // that does not loop holds its final pose instead. Negative times count as 0 in both cases.
    float at = loop ? std::fmod(std::max(time, 0.0f), length) : std::clamp(time, 0.0f, length);
    // Curves whose target is not found are skipped. The rest run in stored order, so the later of
    // two curves on the same property wins.
    for (const ClipCurve& curve : curves)
        if (Transform* target = Target(root, curve.path)) Apply(target->GetEntity(), curve, curve.Evaluate(at));
    for (const ClipSpriteCurve& curve : sprites) {
        Transform* target = Target(root, curve.path);
        if (!target) continue;
        auto key = std::upper_bound(curve.keys.begin(), curve.keys.end(), at,
            [](float t, const ClipSpriteKey& candidate) { return t < candidate.time; });
        // Sprites never blend: the latest key at or before the time is shown, and before the first
        // key its sprite is used already.
        const ClipSpriteKey& shown = key == curve.keys.begin() ? curve.keys.front() : *(key - 1);
        if (auto* renderer = target->GetEntity().Get<SpriteRenderer>())
            renderer->sprite = shown.sprite;
        else if (auto* image = target->GetEntity().Get<Image>())
            image->sprite = shown.sprite;
    }
}

} // namespace eng
