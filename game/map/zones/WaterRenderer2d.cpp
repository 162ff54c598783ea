/*
 * Drives two fades and a looping ripple clock into the water's materials. Requests only start a
 * fade; OnFrame advances it and writes the new value, so nothing moves while the mesh renderer is
 * missing. Greying and the ripple time go to the renderer's GetMaterial, while the drought's
 * intensity, texture and flow speed go to its SharedMaterial. OnCreated has to read the default
 * texture before any drought is switched off, because switching off writes that texture back.
 */
#include "game/map/zones/WaterRenderer2d.h"

#include "game/world/Simulator.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Time.h"
#include "eng/render/Material.h"
#include "eng/render/MeshRenderer.h"
#include "eng/render/Shader.h"

namespace korvun::game {

namespace {
using korvun::engine::EasingMode;
using korvun::engine::InterpolatorExtensions;
// Written to the shared material each time drought mode is switched off, which includes the call
// at creation.
constexpr float kRestingFlowSpeed = 0.1f;
} // namespace

// The shader property ids are looked up once here, so OnFrame can write by id instead of by name.
WaterRenderer2d::WaterRenderer2d()
    : grayfader(0.0f, 1.0f, 0.5f, EasingMode::Linear, false, 0.0f)
    , droughtfader(0.0f, 1.0f, 0.3f, EasingMode::Linear, false, 0.0f)
    , m_animTime(eng::Shader::PropertyToID("_AnimTime"))
    , m_grayIntensity(eng::Shader::PropertyToID("_GrayIntensity"))
    , m_droughtIntensity(eng::Shader::PropertyToID("_DroughtIntensity"))
{
}

WaterRenderer2d::~WaterRenderer2d() = default;

void WaterRenderer2d::Reflect(eng::Fields& f)
{
    f.Add("meshRenderer", meshRenderer);
    f.Add("cycleTime", cycleTime);
}

void WaterRenderer2d::OnCreated()
{
    if (eng::MeshRenderer* renderer = meshRenderer.Get())
        if (const std::shared_ptr<eng::Material> shared = renderer->SharedMaterial())
            defaultTex = shared->GetTexture("_WaterTex");
    // Must follow the read of defaultTex above: this call puts that texture into the shared
    // material.
    SetDroughtMode(false);
}

void WaterRenderer2d::SetDroughtMode(bool isEnabled)
{
    if (isEnabled) {
        droughtfader.FadeIn();
        return;
    }
    // The texture and flow speed are restored at once, while the intensity only starts to fade.
    // Without a renderer or material the fade out still begins.
    if (eng::MeshRenderer* renderer = meshRenderer.Get())
        if (const std::shared_ptr<eng::Material> shared = renderer->SharedMaterial()) {
            shared->SetTexture("_WaterTex", defaultTex);
            shared->SetFloat("_FlowSpeed", kRestingFlowSpeed);
        }
    droughtfader.FadeOut();
}

void WaterRenderer2d::ApplyGrayscale(bool toApply)
{
    toApply ? grayfader.FadeIn() : grayfader.FadeOut();
}

void WaterRenderer2d::OnFrame()
{
    eng::MeshRenderer* renderer = meshRenderer.Get();
    if (renderer == nullptr) return;
    // The value before the step is kept so that the material is written only in frames where the
    // fade really moved.
    const float gray_before = grayfader.current;
    // Greying runs on the frame's delta time, whereas the drought fade and the ripples below
    // follow the simulator's animation time.
    if (InterpolatorExtensions::Interpolate(grayfader, eng::Time::deltaTime()) && grayfader.current != gray_before) {
        eng::Material& own = renderer->GetMaterial();
        own.EnableKeyword("GRAYSCALE");
        own.SetFloat(m_grayIntensity, grayfader.current);
    }
    const float animation = Simulator::animationTime();
    const float drought_before = droughtfader.current;
    if (InterpolatorExtensions::Interpolate(droughtfader, animation) && droughtfader.current != drought_before)
        if (const std::shared_ptr<eng::Material> shared = renderer->SharedMaterial())
            shared->SetFloat(m_droughtIntensity, droughtfader.current);
    time += animation;
    // Sent before the wrap, so the shader may see a value just past the cycle: with a cycle of 5,
    // 4.99 + 0.02 sends 5.01, and the next frame counts up from 0.
    renderer->GetMaterial().SetFloat(m_animTime, time);
    // Back to the cycle's start, not to the remainder: the shader's ripples repeat over one cycle.
    if (time > cycleTime) time = 0.0f;
}

} // namespace korvun::game
