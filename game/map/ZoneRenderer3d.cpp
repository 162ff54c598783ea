/*
 * Shows a zone's state through shader properties, material keywords and an outline object, and
 * passes bars, scanner and greyscale on to the zone effects found below it. Create comes first: it
 * resets the property blocks, sets up the pulse and gathers the effects. Later calls start or stop
 * the two faders, and OnFrame steps them and writes what changed. A property block reaches one
 * renderer, while keywords and the hex blend go to the shared material and so show on every zone
 * drawn with it.
 */
#include "game/map/ZoneRenderer3d.h"

#include "game/map/ZoneEffects.h"
#include "game/world/ZoneController.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/core/Scenes.h"
#include "eng/core/Time.h"
#include "eng/render/Material.h"
#include "eng/render/MeshFilter.h"
#include "eng/render/MeshRenderer.h"
#include "eng/render/Shader.h"

namespace korvun::game {

namespace {
using korvun::engine::EasingMode;
using korvun::engine::InterpolatorExtensions;

constexpr float kDesktopSelectionPulseTop = 0.15f;
} // namespace

ZoneRenderer3d::ZoneRenderer3d()
    : selectedProperty(eng::Shader::PropertyToID("_Selected"))
    , treeProperty(eng::Shader::PropertyToID("_Desaturate"))
    , attributeHexBlend(eng::Shader::PropertyToID("_HexBlend"))
    , grayfader(0.0f, 1.0f, 0.5f, EasingMode::Linear, false, 0.0f)
    , m_selectionValue(eng::Shader::PropertyToID("_SelectionValue"))
{
}

ZoneRenderer3d::~ZoneRenderer3d() = default;

void ZoneRenderer3d::Create()
{
    selectionPulse
        = korvun::engine::Interpolator<float>(0.0f, kDesktopSelectionPulseTop, 2.0f, EasingMode::Wave, true, 0.0f);
    // The pulse is set up but left stopped; OnSelect is what sets it going with Bounce.
    selectionPulse.Stop(-1);
    grayscaleBlock = eng::PropertyBlock();
    selectionOutlineBlock = eng::PropertyBlock();
    treeBlock = eng::PropertyBlock();
    SetFillKeywords(true);
    ShowOutline(false);
    // Emptied first, so that a second Create does not list each effect twice and call it twice.
    zoneEffects.clear();
    for (ZoneEffects* effects : GetEntity().GetAllInChildren<ZoneEffects>(true))
        zoneEffects.emplace_back(effects);
    SetHexBlend(kRestingHexBlend);
    // A controller assigned beforehand is kept; only an empty handle falls back to the one on this
    // entity.
    if (zone.Get() == nullptr) zone = eng::Handle<ZoneController>(GetEntity().Get<ZoneController>());
}

template <class Call> void ZoneRenderer3d::ForEachEffect(Call call)
{
    // An effect that has gone leaves an empty handle in the list, which is passed over rather than
    // removed.
    for (const eng::Handle<ZoneEffects>& held : zoneEffects)
        if (ZoneEffects* effects = held.Get()) call(*effects);
}

void ZoneRenderer3d::OnFrame()
{
    const float frame = eng::Time::deltaTime();
    // The value before the step is kept so that a fader which reports movement but holds the same
    // value costs no property block writes.
    const float gray_before = grayfader.current;
    if (InterpolatorExtensions::Interpolate(grayfader, frame) && grayfader.current != gray_before)
        SetTreesDesaturate(grayfader.current);
    const float pulse_before = selectionPulse.current;
    if (InterpolatorExtensions::Interpolate(selectionPulse, frame) && selectionPulse.current != pulse_before) {
        if (eng::MeshRenderer* fill = fillRenderer.Get()) {
            // The block is read back before one value is set, because _Selected is written to the
            // same renderer through another block and would be lost if this one were written as it
            // stood.
            fill->GetPropertyBlock(grayscaleBlock);
            grayscaleBlock.SetFloat(m_selectionValue, selectionPulse.current);
            fill->SetPropertyBlock(grayscaleBlock);
        }
    }
}

void ZoneRenderer3d::OnDestroyed()
{
    // The fill's material is shared by every zone: the last zone drawn with it leaves it at rest, while one zone
    // going alone leaves the others' scanner and bars as they are.
    eng::MeshRenderer* fill = fillRenderer.Get();
    if (fill == nullptr || !fill->SharedMaterial()) return;
    const std::shared_ptr<eng::Material> shared = fill->SharedMaterial();
    for (const ZoneRenderer3d* other :
        GetEntity().GetScene().GetEngine().GetScenes().FindAllOfType<ZoneRenderer3d>(true)) {
        // The search can return this very renderer, which must not count as another user of the
        // material.
        const eng::MeshRenderer* other_fill = other != this ? other->fillRenderer.Get() : nullptr;
        if (other_fill != nullptr && other_fill->SharedMaterial() == shared) return;
    }
    SetFillKeywords(false);
    SetHexBlend(kRestingHexBlend);
}

void ZoneRenderer3d::SetFillKeywords(bool on)
{
    // Both keywords live on the shared material, so a call for one zone switches them for all
    // zones using it; a missing fill or material makes this do nothing.
    eng::MeshRenderer* fill = fillRenderer.Get();
    if (fill == nullptr) return;
    if (const std::shared_ptr<eng::Material> shared = fill->SharedMaterial()) {
        shared->SetKeyword("_SHOWSCANNER_ON", on);
        shared->SetKeyword("_SHOWBARS_ON", on);
    }
}

void ZoneRenderer3d::SetFillSelected(float value)
{
    eng::MeshRenderer* fill = fillRenderer.Get();
    if (fill == nullptr) return;
    fill->GetPropertyBlock(selectionOutlineBlock);
    selectionOutlineBlock.SetFloat(selectedProperty, value);
    fill->SetPropertyBlock(selectionOutlineBlock);
}

void ZoneRenderer3d::SetTreesDesaturate(float value)
{
    for (const eng::Handle<eng::MeshRenderer>& held : treeRenderers) {
        eng::MeshRenderer* tree = held.Get();
        if (tree == nullptr) continue;
        // One block serves all trees in turn, so it is refilled from each tree before the write;
        // otherwise values of the previous tree would carry over.
        tree->GetPropertyBlock(treeBlock);
        treeBlock.SetFloat(treeProperty, value);
        tree->SetPropertyBlock(treeBlock);
    }
}

void ZoneRenderer3d::SetHexBlend(float level)
{
    eng::MeshRenderer* fill = fillRenderer.Get();
    if (fill == nullptr) return;
    if (const std::shared_ptr<eng::Material> shared = fill->SharedMaterial()) {
        shared->SetFloat(attributeHexBlend, level);
        // The software rasteriser works out a branch its pixels all skip: without the lattice's own program, every
        // zone that shows none would still pay for it.
        shared->SetKeyword(kHexLattice, level > 0.0f);
    }
}

void ZoneRenderer3d::ShowOutline(bool doShow)
{
    ZoneRenderer::ShowOutline(doShow);
    if (eng::MeshFilter* outline = selectionOutlineMeshFilter.Get()) outline->GetEntity().SetActive(doShow);
}

void ZoneRenderer3d::OnSelect(ZoneController* previous, FailReason failReason)
{
    // Stopped before the reason is looked at, so a refused selection also ends a pulse still
    // running from an earlier one.
    selectionPulse.Stop(-1);
    // A selection with a reason against it marks the zone selected and shows nothing.
    if (failReason == FailReason::None) {
        SetFillSelected(1.0f);
        selectionPulse.Bounce(0.0f);
        ShowOutline(true);
    }
    ZoneRenderer::OnSelect(previous, failReason);
}

void ZoneRenderer3d::OnDeselect(ZoneController* next)
{
    ZoneRenderer::OnDeselect(next);
    SetFillSelected(0.0f);
    selectionPulse.Stop(-1);
    ShowOutline(false);
}

void ZoneRenderer3d::EngageScreenGrabMode(bool engage)
{
    if (engage) {
        // The zone stays selected; only its looks leave the picture.
        const bool selected = isSelected;
        OnDeselect(nullptr);
        // Put back after OnDeselect has taken the looks away, because leaving the mode tests
        // isSelected to decide whether to bring them back.
        isSelected = selected;
        SetHexBlend(0.0f);
        SetFillKeywords(false);
        return;
    }
    // Passing FailReason::None makes OnSelect take its visible branch: fill, pulse and outline all
    // return.
    if (isSelected) OnSelect(nullptr, FailReason::None);
    SetFillKeywords(true);
    SetHexBlend(kRestingHexBlend);
}

void ZoneRenderer3d::ForceGrayscale(bool doShow)
{
    // Written at once, past the grayfader, whose own value stays as it was: a fade under way
    // writes over this at its next change.
    SetTreesDesaturate(doShow ? 1.0f : 0.0f);
    ForEachEffect([&](ZoneEffects& effects) { effects.ForceGrayScale(doShow ? 1 : 0); });
}

void ZoneRenderer3d::ShowBars()
{
    barsShown = true;
    ForEachEffect([](ZoneEffects& effects) { effects.ShowBars(true); });
}

void ZoneRenderer3d::ShowBars(float seconds)
{
    barsShown = true;
    // The time is counted by the effects, not here; this class just hands it on and marks the bars
    // as shown.
    ForEachEffect([&](ZoneEffects& effects) { effects.ShowBars(seconds); });
}

void ZoneRenderer3d::HideBars()
{
    barsShown = false;
    ForEachEffect([](ZoneEffects& effects) { effects.ShowBars(false); });
}

void ZoneRenderer3d::ShowScanner()
{
    scannerShown = true;
    ForEachEffect([](ZoneEffects& effects) { effects.ShowScanner(true); });
}

void ZoneRenderer3d::ShowScanner(float seconds)
{
    scannerShown = true;
    ForEachEffect([&](ZoneEffects& effects) { effects.ShowScanner(seconds); });
}

void ZoneRenderer3d::HideScanner()
{
    scannerShown = false;
    ForEachEffect([](ZoneEffects& effects) { effects.ShowScanner(false); });
}

void ZoneRenderer3d::ShowGrayscale(bool doShow)
{
    grayscaleShown = doShow;
    // The trees follow the fader frame by frame through OnFrame, while each effect is told once
    // and handles its own change.
    doShow ? grayfader.FadeIn() : grayfader.FadeOut();
    ForEachEffect([&](ZoneEffects& effects) { effects.ShowGrayscale(doShow); });
}

} // namespace korvun::game
