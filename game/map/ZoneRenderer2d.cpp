/*
 * Draws the phone's zone look by switching renderers and by setting keywords, colours and floats
 * on their materials. Create needs the mesh and material handles filled in and builds the effects;
 * calls that come before it find those null and only record their flags. Calls that start or stop
 * a bars, scanner, pulse or grey change wake the renderer first, and OnFrame then steps whatever
 * moves until all of it stands still.
 */
#include "game/map/ZoneRenderer2d.h"

#include "game/view/ShaderEffect.h"
#include "game/world/Simulator.h"

#include "foundation/view/Fader.h"

#include "eng/core/Entity.h"
#include "eng/core/Time.h"
#include "eng/render/Material.h"
#include "eng/render/MeshFilter.h"
#include "eng/render/MeshRenderer.h"
#include "eng/render/Shader.h"

namespace korvun::game {

namespace {
using korvun::engine::EasingMode;
using korvun::engine::InterpolatorExtensions;

constexpr float kPhoneSelectionPulseTop = 0.35f;
constexpr float kHoverAlpha = 0.3f;
constexpr float kScannerSpeed = 0.75f;
constexpr float kBarsSpeed = 12.0f;
} // namespace

ZoneRenderer2d::ZoneRenderer2d()
    : m_grayFader(0.0f, 1.0f, 0.5f, EasingMode::Linear, false, 0.0f)
    , m_grayIntensity(eng::Shader::PropertyToID("_GrayIntensity"))
{
}

ZoneRenderer2d::~ZoneRenderer2d() = default;

// The pointer is borrowed and does not keep the material alive, so callers use it at once. It is
// null when the renderer is gone or has no material.
eng::Material* ZoneRenderer2d::FillMaterial() const
{
    eng::MeshRenderer* fill = fillRenderer.Get();
    return fill != nullptr ? fill->SharedMaterial().get() : nullptr;
}

eng::Material* ZoneRenderer2d::OutlineMaterial() const
{
    eng::MeshRenderer* outline = outlineRenderer.Get();
    return outline != nullptr ? outline->SharedMaterial().get() : nullptr;
}

void ZoneRenderer2d::Create()
{
    Wake();
    selectionPulse
        = korvun::engine::Interpolator<float>(0.0f, kPhoneSelectionPulseTop, 2.0f, EasingMode::Wave, true, 0.0f);
    // The assignment above replaced the interpolator that the base constructor had stopped, so the
    // new one must be stopped as well.
    selectionPulse.Stop(-1);
    // The zone's greyscale sprites fade with this copy, and no other zone's do.
    if (grayscaleMaterial) grayscaleMaterial = std::make_shared<eng::Material>(*grayscaleMaterial);
    // From here the highlight is shown and hidden through the renderers' enabled flags in
    // ShowSelectionFill, not through this object.
    if (eng::MeshFilter* selection = selectionMeshfilter[0].Get()) selection->GetEntity().SetActive(true);
    attribColor = eng::Shader::PropertyToID("_Color");
    if (eng::MeshRenderer* fill = fillRenderer.Get()) {
        // Scanner and bars work on the same shared fill material, each with its own keyword and
        // alpha property, so one can run without disturbing the other. The grey fade writes to
        // that material too.
        m_scanner = std::make_unique<korvun::engine::ShaderEffect>(
            fill->SharedMaterial(), "SHOWSCANNER", "_AlphaGrid", kScannerSpeed, true);
        m_bars = std::make_unique<korvun::engine::ShaderEffect>(
            fill->SharedMaterial(), "SHOWBARS", "_AlphaBars", kBarsSpeed, true);
    }
    // Hover and the selection pulse both draw on this second overlay; hover tops out at an alpha
    // of 0.3, a little under the pulse's 0.35.
    if (eng::MeshRenderer* overlay = selectionMeshrenderer[1].Get()) {
        hoverFader = std::make_unique<korvun::engine::Fader>(*overlay, 0.0f);
        hoverFader->maxAlpha = kHoverAlpha;
        hoverFader->showSpeed = 1.0f;
        hoverFader->hideSpeed = 1.0f;
    }
    ShowSelectionFill(false);
    // The highlight starts where the pulse rests: a selection that does not pulse leaves the zone as it is
    // instead of covering it in white.
    SetSelectionFillColor({ 1.0f, 1.0f, 1.0f, selectionPulse.current });
    ShowOutline(false);
}

void ZoneRenderer2d::OnFrame()
{
    // Every zone's renderer steps each frame, and most frames all its effects and fades stand still: once a frame
    // finds them so, the next frames test nothing until a call wakes the renderer. The steps, which read the
    // game's clocks, are calls of their own.
    if (m_resting) return;
    // An effect that Create did not build counts as resting.
    const bool effects = (m_scanner && !m_scanner->AtRest()) || (m_bars && !m_bars->AtRest());
    if (effects) StepEffects();
    const bool fades = selectionPulse.ShouldInterpolate() || m_grayFader.ShouldInterpolate();
    if (fades) StepFades();
    // Both flags were taken before the steps, so the frame that finishes a fade still counts as
    // busy. A fade that ends in frame 10 lets frame 11 find everything still and set the rest, and
    // frame 12 returns at once.
    m_resting = !effects && !fades;
}

void ZoneRenderer2d::StepEffects()
{
    const float game_frame = Simulator::deltaTime();
    const float unpaused_frame = Simulator::deltaTimeWithoutPause();
    if (m_scanner) m_scanner->Update(game_frame, unpaused_frame);
    if (m_bars) m_bars->Update(game_frame, unpaused_frame);
}

void ZoneRenderer2d::StepFades()
{
    // The fades run on the engine's frame time, not on the simulator's clocks that StepEffects
    // hands out.
    const float frame = eng::Time::deltaTime();
    const float pulse_before = selectionPulse.current;
    // The step must stay the left operand, so that it runs each time; the material is written only
    // when the step really changed the value.
    if (InterpolatorExtensions::Interpolate(selectionPulse, frame) && selectionPulse.current != pulse_before)
        SetSelectionFillColor({ 1.0f, 1.0f, 1.0f, selectionPulse.current });
    const float gray_before = m_grayFader.current;
    if (InterpolatorExtensions::Interpolate(m_grayFader, frame) && m_grayFader.current != gray_before) {
        // The fill and the sprites' own copy get the same intensity in the same frame, so a zone
        // and its sprites turn grey together. Fading back lowers the intensity and leaves the
        // keyword on.
        for (eng::Material* material : { FillMaterial(), grayscaleMaterial.get() }) {
            if (material == nullptr) continue;
            material->EnableKeyword("GRAYSCALE");
            material->SetFloat(m_grayIntensity, m_grayFader.current);
        }
    }
}

void ZoneRenderer2d::OnDestroyed()
{
    if (hoverFader) hoverFader->Destroy();
}

void ZoneRenderer2d::ShowOutline(bool doShow)
{
    ZoneRenderer::ShowOutline(doShow);
    if (eng::Material* outline = OutlineMaterial()) outline->SetKeyword("ZONESELECTED", doShow);
    // Unlit, its program discards every pixel: the rasteriser would still set up and shade it.
    if (eng::MeshRenderer* outline = outlineRenderer.Get()) outline->enabled = doShow;
}

// The pulse shows as this colour's alpha: StepFades passes white with the pulse's current value.
void ZoneRenderer2d::SetSelectionFillColor(eng::Color colour)
{
    if (eng::MeshRenderer* overlay = selectionMeshrenderer[1].Get())
        overlay->GetMaterial().SetColor(attribColor, colour);
}

// Switches both highlight renderers, but sets the alpha of the first one only and keeps its hue.
// The second one's alpha belongs to the pulse and the hover.
void ZoneRenderer2d::ShowSelectionFill(bool state)
{
    for (const eng::Handle<eng::MeshRenderer>& held : selectionMeshrenderer)
        if (eng::MeshRenderer* renderer = held.Get()) renderer->enabled = state;
    if (eng::MeshRenderer* fill = selectionMeshrenderer[0].Get()) {
        eng::Material& material = fill->GetMaterial();
        eng::Color colour = material.MainColor();
        colour.a = state ? 1.0f : 0.0f;
        material.SetColor(attribColor, colour);
    }
}

void ZoneRenderer2d::OnSelect(ZoneController* previous, FailReason failReason)
{
    Wake();
    ShowSelectionFill(true);
    // Stopped first, so a zone selected again in mid-pulse starts over, and one now selected with
    // a reason against it does not carry on the old pulse.
    selectionPulse.Stop(-1);
    // A selection that came with a reason against it shows the band but does not pulse.
    if (failReason == FailReason::None) selectionPulse.Bounce(0.0f);
    ZoneRenderer::OnSelect(previous, failReason);
}

void ZoneRenderer2d::OnDeselect(ZoneController* next)
{
    Wake();
    ZoneRenderer::OnDeselect(next);
    selectionPulse.Stop(-1);
    ShowSelectionFill(false);
}

// The hover fader is not among the things OnFrame steps, so neither hover call needs to wake the
// renderer.
void ZoneRenderer2d::BeginHover()
{
    hovered = true;
    if (hoverFader) hoverFader->FadeIn();
}

void ZoneRenderer2d::EndHover()
{
    hovered = false;
    if (hoverFader) hoverFader->FadeOut();
}

void ZoneRenderer2d::ShowBars()
{
    Wake();
    barsShown = true;
    if (m_bars) m_bars->Show();
}

// The flag keeps what was asked for: it stays true after the seconds have run out, until HideBars
// is called.
void ZoneRenderer2d::ShowBars(float seconds)
{
    Wake();
    barsShown = true;
    if (m_bars) m_bars->Show(seconds);
}

void ZoneRenderer2d::HideBars()
{
    Wake();
    barsShown = false;
    if (m_bars) m_bars->Hide();
}

void ZoneRenderer2d::ShowScanner()
{
    Wake();
    scannerShown = true;
    if (m_scanner) m_scanner->Show();
}

void ZoneRenderer2d::ShowScanner(float seconds)
{
    Wake();
    scannerShown = true;
    if (m_scanner) m_scanner->Show(seconds);
}

void ZoneRenderer2d::HideScanner()
{
    Wake();
    scannerShown = false;
    if (m_scanner) m_scanner->Hide();
}

// Every call wakes the renderer, even one that repeats the current state, so a caller that sends
// the flag each frame makes OnFrame test its effects and fades each time.
void ZoneRenderer2d::ShowGrayscale(bool doShow)
{
    Wake();
    grayscaleShown = doShow;
    doShow ? m_grayFader.FadeIn() : m_grayFader.FadeOut();
}

void ZoneRenderer2d::ForceGrayscale(bool doShow)
{
    Wake();
    // The argument is an end of the fade, not an intensity: 1 for grey, -1 for full colour.
    m_grayFader.Goto(doShow ? 1 : -1);
}

} // namespace korvun::game
