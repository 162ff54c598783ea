/*
 * Puts one of two materials on a 3D map's water and drives the grey tint through a per-renderer
 * shader property. Creation looks up the property id and then applies the quality setting, which
 * the settings card applies again after a change. Grey requests either start a fade that the frame
 * step carries on or write the value at once, and both end in SetDesaturate.
 */
#include "game/app/settings/MapQualityTargets.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Time.h"
#include "eng/render/Material.h"
#include "eng/render/MeshRenderer.h"
#include "eng/render/Shader.h"
#include "foundation/core/Log.h"

namespace korvun::game {

namespace {
constexpr float kColouredDesaturate = 0.4f;
}

WaterRenderer3d::WaterRenderer3d()
    : grayfader(kColouredDesaturate, 1.0f, 0.5f, korvun::engine::EasingMode::Linear, false, 0.0f)
{
}

void WaterRenderer3d::Reflect(eng::Fields& f)
{
    f.Add("meshRendererWater", meshRendererWater);
    f.Add("waterMaterial", waterMaterial);
    f.Add("optimisedWaterMaterial", optimisedWaterMaterial);
}

void WaterRenderer3d::OnCreated()
{
    grayscaleWaterBlock = eng::PropertyBlock();
    grayscaleWaterId = eng::Shader::PropertyToID("_Desaturate");
    ApplyQualitySetting();
}

eng::MeshRenderer* WaterRenderer3d::Renderer() const
{
    if (eng::MeshRenderer* named = meshRendererWater.Get()) return named;
    return GetEntity().Get<eng::MeshRenderer>();
}

// Reads the shared settings itself, so a caller must store the new choice first. With no material
// or renderer the water keeps what it had and an error is logged.
void WaterRenderer3d::ApplyQualitySetting()
{
    const std::shared_ptr<eng::Material>& chosen
        = App::sharedSettings().video.highqualityWater ? waterMaterial : optimisedWaterMaterial;
    eng::MeshRenderer* renderer = Renderer();
    if (!chosen || !renderer) {
        korvun::engine::Log::Error("Could not swap water material. It's not setup in the scene.");
        return;
    }
    renderer->SetSharedMaterial(chosen);
}

void WaterRenderer3d::ApplyGrayscale(bool toApply)
{
    toApply ? grayfader.FadeIn() : grayfader.FadeOut();
}

void WaterRenderer3d::ForceGrayscale(bool toApply)
{
    SetDesaturate(toApply ? 1.0f : 0.0f);
}

void WaterRenderer3d::OnFrame()
{
    const float before = grayfader.current;
    // Comparing with the earlier value avoids rewriting the property block on frames where the
    // fade did not move.
    if (korvun::engine::InterpolatorExtensions::Interpolate(grayfader, eng::Time::deltaTime())
        && grayfader.current != before)
        SetDesaturate(grayfader.current);
}

void WaterRenderer3d::SetDesaturate(float value)
{
    eng::MeshRenderer* renderer = Renderer();
    if (renderer == nullptr) return;
    // The renderer's block is read first so that writing it back keeps the other properties it
    // carries.
    renderer->GetPropertyBlock(grayscaleWaterBlock);
    grayscaleWaterBlock.SetFloat(grayscaleWaterId, value);
    renderer->SetPropertyBlock(grayscaleWaterBlock);
}

} // namespace korvun::game
