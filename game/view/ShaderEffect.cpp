/*
 * Drives a shader float up and down over time and passes each changed value to an adapter that
 * writes it to a renderer's property block or to a set of materials. The show and hide calls only
 * set the fader's direction, the hide timer and, for materials, the keyword. The float itself is
 * written from the per-frame update, which runs the timer first, then the fader, then the adapter.
 * The public constructors differ only in the adapter they build and meet in one private
 * constructor.
 */
#include "game/view/ShaderEffect.h"

#include "eng/render/Material.h"
#include "eng/render/PropertyBlock.h"
#include "eng/render/Renderer.h"
#include "eng/render/Shader.h"

#include <algorithm>
#include <utility>

namespace korvun::engine {

// The renderer is held by plain pointer, so it must outlive the effect. The block must not be
// null, as Update dereferences it unchecked.
ShaderEffect::ShaderEffectBlock::ShaderEffectBlock(eng::Renderer& renderer, std::shared_ptr<eng::PropertyBlock> block)
    : m_renderer(&renderer)
    , m_block(std::move(block))
{
}

void ShaderEffect::ShaderEffectBlock::Update(const RendererMeta& shown, const Interpolator<float>& fading)
{
    m_block->SetFloat(shown.propertyId, fading.current);
    m_renderer->SetPropertyBlock(*m_block);
}

ShaderEffect::ShaderEffectRenderer::ShaderEffectRenderer(eng::Renderer& renderer)
    : ShaderEffectBlock(renderer, std::make_shared<eng::PropertyBlock>())
{
}

void ShaderEffect::ShaderEffectRenderer::Update(const RendererMeta& shown, const Interpolator<float>& fading)
{
    // The refresh has to come before the base call, which sets the float on top of what was read
    // and sends the whole block back.
    m_renderer->GetPropertyBlock(*m_block);
    ShaderEffectBlock::Update(shown, fading);
}

ShaderEffect::ShaderEffectMaterials::ShaderEffectMaterials(std::vector<std::shared_ptr<eng::Material>> materials)
    : m_materials(std::move(materials))
{
}

void ShaderEffect::ShaderEffectMaterials::Show(const RendererMeta& shown)
{
    // The keyword goes on at the show itself, before the fader has moved, so the first written
    // value already finds it enabled.
    if (!shown.keyword) return;
    for (const auto& material : m_materials)
        if (material) material->EnableKeyword(*shown.keyword);
}

void ShaderEffect::ShaderEffectMaterials::Update(const RendererMeta& shown, const Interpolator<float>& fading)
{
    for (const auto& material : m_materials)
        if (material) material->SetFloat(shown.property, fading.current);
    // The keyword stays on while the fade rises or has any way left to fall. The step that brings
    // t to 0 changes the value, so it still reaches this method and turns the keyword off.
    if (fading._dir > 0 || fading.t > 0.0f || !shown.keyword) return;
    for (const auto& material : m_materials)
        if (material) material->DisableKeyword(*shown.keyword);
}

ShaderEffect::ShaderEffect(std::unique_ptr<IShaderEffectAdapter> adapter, std::optional<std::string> keyword,
    std::string property, float speed, bool playsDuringPause)
    : effect(std::move(adapter))
    , fader(0.0f, 1.0f, speed, EasingMode::Linear, false, 0.0f)
    , playDuringPause(playsDuringPause)
{
    meta.keyword = std::move(keyword);
    meta.property = std::move(property);
    // Looked up from the stored name, because the parameter has been moved from by now.
    meta.propertyId = eng::Shader::PropertyToID(meta.property);
    fader.Stop(-1);
}

ShaderEffect::ShaderEffect(eng::Renderer& renderer, std::string property, float speed, bool playsDuringPause)
    : ShaderEffect(
        std::make_unique<ShaderEffectRenderer>(renderer), std::nullopt, std::move(property), speed, playsDuringPause)
{
}

ShaderEffect::ShaderEffect(eng::Renderer& renderer, std::shared_ptr<eng::PropertyBlock> block, std::string property,
    float speed, bool playsDuringPause)
    : ShaderEffect(std::make_unique<ShaderEffectBlock>(renderer, std::move(block)), std::nullopt, std::move(property),
        speed, playsDuringPause)
{
}

ShaderEffect::ShaderEffect(std::shared_ptr<eng::Material> material, std::optional<std::string> keyword,
    std::string fadeProperty, float speed, bool playsDuringPause)
    : ShaderEffect(std::vector<std::shared_ptr<eng::Material>> { std::move(material) }, std::move(keyword),
        std::move(fadeProperty), speed, playsDuringPause)
{
}

ShaderEffect::ShaderEffect(std::vector<std::shared_ptr<eng::Material>> materials, std::optional<std::string> keyword,
    std::string fadeProperty, float speed, bool playsDuringPause)
    : ShaderEffect(std::make_unique<ShaderEffectMaterials>(std::move(materials)), std::move(keyword),
        std::move(fadeProperty), speed, playsDuringPause)
{
}

void ShaderEffect::Show(float seconds)
{
    // A pending hide is only ever put off: with 2 seconds left, 1 keeps 2 and 3 makes it 3. Once
    // the fade in has reached 1, the timer is left as it stands.
    const bool shown_and_rising = fader._dir > 0 && fader.t >= 1.0f;
    if (!shown_and_rising) showTimer = std::max(showTimer, seconds);
    fader.FadeIn();
    effect->Show(meta);
}

void ShaderEffect::Show()
{
    fader.FadeIn();
    // Cancels a hide still due from a timed show.
    showTimer = 0.0f;
    effect->Show(meta);
}

void ShaderEffect::Show(bool doShow)
{
    if (doShow)
        Show();
    else
        Hide();
}

void ShaderEffect::Hide()
{
    fader.FadeOut();
}

void ShaderEffect::Update(float deltaTime, float deltaTimeWithoutPause)
{
    // The timer runs on the pausing clock even when the fade itself plays during a pause. It comes
    // before the fader, so the fade out begins in the frame in which the time runs out.
    if (showTimer > 0.0f) {
        showTimer -= deltaTime;
        if (showTimer <= 0.0f) {
            showTimer = 0.0f;
            Hide();
        }
    }
    const float before = fader.current;
    const bool stepped
        = InterpolatorExtensions::Interpolate(fader, playDuringPause ? deltaTimeWithoutPause : deltaTime);
    if (stepped && fader.current != before) effect->Update(meta, fader);
}

} // namespace korvun::engine
