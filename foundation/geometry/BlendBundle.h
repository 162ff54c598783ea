#pragma once

#include "foundation/geometry/Interpolator.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Material;
class RenderTexture;
class Texture;
} // namespace eng

namespace korvun::engine {

/// Cross-fades a texture slot of a material: the blend value falls to `from` (the picture hidden), the texture is
/// swapped while it is hidden, and the value rises back to `to` with the new picture. The owner calls Update once
/// a frame; each frame writes the value reached in the previous one, then advances the tween.
class BlendBundle {
public:
    using OnBlendComplete = std::function<void()>;

    /// One blend property.
    BlendBundle(std::shared_ptr<eng::Material> material, std::string_view textureProperty,
        std::string_view blendProperty, float from, float to, float speed);
    /// Several blend properties that carry the same value.
    BlendBundle(std::shared_ptr<eng::Material> material, const std::vector<std::string>& blendPropertyNames,
        std::string_view textureProperty, float from, float to, float speed);
    /// A pending continuation refers to its bundle, so a bundle stays where it was made.
    BlendBundle(const BlendBundle&) = delete;
    BlendBundle& operator=(const BlendBundle&) = delete;

    std::shared_ptr<eng::Material> mat;
    int materialProperty = 0; ///< The texture slot that is swapped.
    std::vector<int> blendProperties; ///< The floats that carry the blend.
    Interpolator<float> interpolator; ///< From `from` (texture hidden) to `to` (texture shown).
    std::string previousState; ///< The resource path last applied by path.
    OnBlendComplete onBlendComplete; ///< Runs once when the tween comes to rest.

    /// The per-frame step.
    void Update(float dt);
    /// Cross-fades to the texture at a resource path, unless it is the one shown already (`reloadSameTex` fades
    /// to it again). A path that names no picture fades to the resources' placeholder.
    void Apply(std::string_view path, bool reloadSameTex);
    /// Cross-fades to a given texture; a cross-fade under way sets only the latest texture.
    void Apply(std::shared_ptr<eng::Texture> texture);
    void Apply(std::shared_ptr<eng::RenderTexture> renderTexture);
    /// Fades in (1 or more) or out (below 1) without changing the texture.
    void Apply(int direction);
    /// Before the owner is first shown: the value at 0, the tween resting backward.
    void OnWillShowFirstTime();
    /// The owner goes away: the tween jumps to `from` and rests there.
    void OnWillBecomeHidden();
    /// Writes a value to every blend property.
    void UpdateBlendProperties(float value);
    /// Whether the tween still moves or a continuation waits.
    bool IsBlending() const { return interpolator.ShouldInterpolate() || static_cast<bool>(onBlendComplete); }
};

} // namespace korvun::engine
