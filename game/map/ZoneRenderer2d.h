#pragma once

#include "game/map/ZoneRenderer.h"

#include "eng/core/ComponentType.h"

#include <array>
#include <memory>

namespace korvun::engine {
class Fader;
class ShaderEffect;
} // namespace korvun::engine

namespace korvun::game {

/// The phone layout's zone look: the effects run on the zone's own fill material, the selection shows as a band
/// along the border with a pulsing highlight over the zone, and the pointer's hover lights the highlight. Its
/// effects and fades move only through its own calls (the selection pulse too), so a renderer whose frame found
/// them all at rest makes no test until one of those calls.
class ZoneRenderer2d : public ZoneRenderer {
    ENG_SCRIPT(ZoneRenderer2d, 5)

public:
    ZoneRenderer2d();
    ~ZoneRenderer2d() override;

    void Create() override;
    void ShowOutline(bool doShow) override;
    void SetSelectionFillColor(eng::Color colour) override;
    void ShowSelectionFill(bool state) override;
    void EngageScreenGrabMode(bool) override { }
    void OnDeselect(ZoneController* next) override;
    void OnSelect(ZoneController* previous, FailReason failReason) override;
    void ShowBars() override;
    void ShowBars(float seconds) override;
    void HideBars() override;
    void ShowScanner() override;
    void ShowScanner(float seconds) override;
    void HideScanner() override;
    void ShowGrayscale(bool doShow) override;
    void ForceGrayscale(bool doShow) override;
    void BeginHover() override;
    void EndHover() override;

    /// Index 0 the selection fill, index 1 the highlight overlay over it.
    std::array<eng::Handle<eng::MeshFilter>, 2> selectionMeshfilter;
    std::array<eng::Handle<eng::MeshRenderer>, 2> selectionMeshrenderer;
    std::unique_ptr<korvun::engine::Fader> hoverFader;

protected:
    void OnFrame() override;
    void OnDestroyed() override;

private:
    /// The fill's own material, which the effects and the greyscale drive.
    eng::Material* FillMaterial() const;
    eng::Material* OutlineMaterial() const;
    /// The scanner's and the bars' step, on the game's clocks.
    void StepEffects();
    /// The selection pulse's and the greyscale fade's step.
    void StepFades();
    /// What may start an effect or a fade wakes the renderer's frame.
    void Wake() { m_resting = false; }

    korvun::engine::Interpolator<float> m_grayFader;
    std::unique_ptr<korvun::engine::ShaderEffect> m_scanner;
    std::unique_ptr<korvun::engine::ShaderEffect> m_bars;
    int m_grayIntensity = 0;
    /// The last frame found the effects and the fades at rest, and no call has moved one since.
    bool m_resting = false;
};

} // namespace korvun::game
