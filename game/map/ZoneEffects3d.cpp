/*
 * Drives three shader effects on one mesh renderer: scanner, bars and greyscale. Create needs
 * meshRenderer to be set and builds the first two; until then their Show calls do nothing. The
 * Show methods only start a change, and OnFrame advances it. Greyscale is written through a
 * property block, which leaves the shared material's own value alone.
 */
#include "game/map/ZoneEffects3d.h"

#include "game/view/ShaderEffect.h"
#include "game/world/Simulator.h"

#include "eng/core/Time.h"
#include "eng/render/Material.h"
#include "eng/render/MeshRenderer.h"
#include "eng/render/Shader.h"

namespace korvun::game {

namespace {
using korvun::engine::EasingMode;
using korvun::engine::InterpolatorExtensions;
} // namespace

ZoneEffects3d::ZoneEffects3d()
    : grayfader(0.0f, 1.0f, 0.5f, EasingMode::Linear, false, 0.0f)
    , m_desaturate(eng::Shader::PropertyToID("_Desaturate"))
{
}

ZoneEffects3d::~ZoneEffects3d() = default;

void ZoneEffects3d::Create()
{
    eng::MeshRenderer* renderer = meshRenderer.Get();
    // A decoration without a mesh to draw on shows no effects.
    if (renderer == nullptr) return;
    if (const std::shared_ptr<eng::Material> shared = renderer->SharedMaterial()) {
        // Keywords are set on the shared material, so they apply to every renderer that uses it.
        shared->EnableKeyword("_SHOWSCANNER_ON");
        shared->EnableKeyword("_SHOWBARS_ON");
    }
    scanner = std::make_unique<korvun::engine::ShaderEffect>(*renderer, "_AlphaGrid", 0.75f, true);
    bars = std::make_unique<korvun::engine::ShaderEffect>(*renderer, "_AlphaBars", 12.0f, true);
    grayscaleBlock = eng::PropertyBlock();
}

void ZoneEffects3d::OnFrame()
{
    const float before = grayfader.current;
    // The block is written only when the fade has moved the value, so an idle decoration costs no
    // block update per frame.
    if (InterpolatorExtensions::Interpolate(grayfader, eng::Time::deltaTime()) && grayfader.current != before)
        SetDesaturate(grayfader.current);
    // The scanner and bars take the simulator's two time steps, while the greyscale fade above
    // runs on engine time.
    if (scanner) scanner->Update(Simulator::deltaTime(), Simulator::deltaTimeWithoutPause());
    if (bars) bars->Update(Simulator::deltaTime(), Simulator::deltaTimeWithoutPause());
}

void ZoneEffects3d::SetDesaturate(float value)
{
    eng::MeshRenderer* renderer = meshRenderer.Get();
    if (renderer == nullptr) return;
    // The block also carries the effects' fades: read it back so they survive.
    renderer->GetPropertyBlock(grayscaleBlock);
    grayscaleBlock.SetFloat(m_desaturate, value);
    renderer->SetPropertyBlock(grayscaleBlock);
}

void ZoneEffects3d::ShowScanner(bool doShow)
{
    if (scanner) scanner->Show(doShow);
}

void ZoneEffects3d::ShowBars(bool doShow)
{
    if (bars) bars->Show(doShow);
}

void ZoneEffects3d::ShowBars(float seconds)
{
    if (bars) bars->Show(seconds);
}

void ZoneEffects3d::ShowScanner(float seconds)
{
    if (scanner) scanner->Show(seconds);
}

void ZoneEffects3d::ShowGrayscale(bool doShow)
{
    doShow ? grayfader.FadeIn() : grayfader.FadeOut();
}

void ZoneEffects3d::ForceGrayScale(int doShow)
{
    // Bypasses grayfader and leaves its current value as it was; the forced value stays until a
    // fade next moves.
    SetDesaturate(static_cast<float>(doShow));
}

} // namespace korvun::game
