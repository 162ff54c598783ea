/*
 * Fades a flood's material in or out and moves its flow along. ApplyFlood only starts a fade;
 * OnFrame carries it out on the engine's frame time, while the flow runs on the simulator's
 * animation time.
 */
#include "game/map/zones/FloodRenderer.h"

#include "game/world/Simulator.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Time.h"
#include "eng/render/Material.h"
#include "eng/render/MeshFilter.h"
#include "eng/render/MeshRenderer.h"
#include "eng/render/Shader.h"

namespace korvun::game {

namespace {
using korvun::engine::InterpolatorExtensions;
}

FloodRenderer::FloodRenderer()
    : _AnimTime(eng::Shader::PropertyToID("_AnimTime"))
    , _Alpha(eng::Shader::PropertyToID("_Alpha"))
    , alphafader(0.0f, 1.0f, 1.0f, korvun::engine::EasingMode::Linear, false, 0.0f)
{
}

void FloodRenderer::Reflect(eng::Fields& f)
{
    f.Add("meshFilter", meshFilter);
    f.Add("meshRenderer", meshRenderer);
    f.Add("cycleTime", cycleTime);
}

void FloodRenderer::OnCreated()
{
    if (eng::MeshRenderer* renderer = meshRenderer.Get()) {
        eng::Material& own = renderer->GetMaterial();
        own.SetFloat("_FlowSpeed", 0.1f);
        own.SetFloat("_Flood", 1.0f);
        own.SetFloat("_GrayIntensity", 1.0f);
        // Starts invisible, in step with the fader's own start value of 0.
        own.SetFloat(_Alpha, 0.0f);
    }
    alphafader.Stop(-1);
}

void FloodRenderer::ApplyFlood(bool toApply)
{
    toApply ? alphafader.FadeIn() : alphafader.FadeOut();
}

void FloodRenderer::OnFrame()
{
    eng::MeshRenderer* renderer = meshRenderer.Get();
    if (renderer == nullptr) return;
    // Kept because Interpolate changes the fader in place; the alpha is written only when it
    // really moved.
    const float before = alphafader.current;
    if (InterpolatorExtensions::Interpolate(alphafader, eng::Time::deltaTime()) && alphafader.current != before)
        renderer->GetMaterial().SetFloat(_Alpha, alphafader.current);
    time += Simulator::animationTime();
    renderer->GetMaterial().SetFloat(_AnimTime, time);
    // Wraps after the write: with a cycle of 5, a time of 5.01 is still sent, and the next frame
    // counts from 0.
    if (time > cycleTime) time = 0.0f;
}

} // namespace korvun::game
