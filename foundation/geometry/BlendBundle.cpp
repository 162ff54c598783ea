/*
 * Drives a material's float properties from one tween and holds back a texture swap until that
 * tween has come to rest. Apply stores the swap as a continuation and sends the tween backward;
 * Update later runs it, and the continuation sends the tween forward again. Without calls to
 * Update a requested texture is never set.
 */
#include "foundation/geometry/BlendBundle.h"

#include "eng/render/Material.h"
#include "eng/render/RenderTexture.h"
#include "eng/render/Shader.h"
#include "eng/render/Texture.h"
#include "eng/res/Resources.h"

namespace korvun::engine {

namespace {

std::vector<int> PropertyIds(const std::vector<std::string>& names)
{
    std::vector<int> ids;
    ids.reserve(names.size());
    for (const std::string& name : names)
        ids.push_back(eng::Shader::PropertyToID(name));
    return ids;
}

} // namespace

// The two constructors take the texture and blend names in opposite order, so they change places
// on the way through.
BlendBundle::BlendBundle(std::shared_ptr<eng::Material> material, std::string_view textureProperty,
    std::string_view blendProperty, float from, float to, float speed)
    : BlendBundle(
        std::move(material), std::vector<std::string> { std::string(blendProperty) }, textureProperty, from, to, speed)
{
}

BlendBundle::BlendBundle(std::shared_ptr<eng::Material> material, const std::vector<std::string>& blendPropertyNames,
    std::string_view textureProperty, float from, float to, float speed)
    : mat(std::move(material))
    , materialProperty(eng::Shader::PropertyToID(textureProperty))
    , blendProperties(PropertyIds(blendPropertyNames))
    , interpolator(from, to, speed, EasingMode::Linear, false, 0.0f)
{
}

void BlendBundle::Update(float dt)
{
    UpdateBlendProperties(interpolator.current);
    InterpolatorExtensions::Interpolate(interpolator, dt);
    if (interpolator.ShouldInterpolate() || !onBlendComplete) return;
    // Taken out first: the continuation may set a new one (or the owner may drop this bundle from inside it).
    OnBlendComplete done = std::move(onBlendComplete);
    // A moved-from std::function is left in an unspecified state, and IsBlending and the next
    // Update test this one for emptiness.
    onBlendComplete = nullptr;
    done();
}

void BlendBundle::Apply(std::string_view path, bool reloadSameTex)
{
    if (!reloadSameTex && path == previousState) return;
    Apply(eng::Resources::LoadTexture(path));
    previousState = std::string(path);
}

void BlendBundle::Apply(std::shared_ptr<eng::Texture> texture)
{
    onBlendComplete = [this, shown = std::move(texture)]() mutable {
        if (mat) mat->SetTexture(materialProperty, std::move(shown));
        interpolator.Stop(1);
    };
    interpolator.Stop(-1);
}

void BlendBundle::Apply(std::shared_ptr<eng::RenderTexture> renderTexture)
{
    Apply(std::shared_ptr<eng::Texture>(std::move(renderTexture)));
}

void BlendBundle::Apply(int direction)
{
    interpolator.Stop(direction >= 1 ? 1 : -1);
}

void BlendBundle::OnWillShowFirstTime()
{
    interpolator.Stop(-1);
    // Writes a literal 0, whatever `from` is; the next Update overwrites it with the tween's
    // current value.
    UpdateBlendProperties(0);
}

void BlendBundle::OnWillBecomeHidden()
{
    interpolator.Goto(-1);
    // The step is zero, so no time passes. The material's floats are not written here but at the
    // next Update, and a waiting continuation stays set.
    InterpolatorExtensions::Interpolate(interpolator, 0);
}

void BlendBundle::UpdateBlendProperties(float value)
{
    if (!mat) return;
    for (const int id : blendProperties)
        mat->SetFloat(id, value);
}

} // namespace korvun::engine
