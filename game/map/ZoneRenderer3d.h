#pragma once

#include "game/map/ZoneRenderer.h"

#include "eng/core/ComponentType.h"
#include "eng/render/PropertyBlock.h"

#include <vector>

namespace korvun::game {

class ZoneEffects;

/// The desktop layout's zone look: the fill is driven through its renderer's property block, so every zone keeps
/// sharing one material; the selection shows as its own outline object and a pulse on the fill; bars, scanner and
/// greyscale go to the zone effects of the decorations below the zone and to its trees.
class ZoneRenderer3d : public ZoneRenderer {
    ENG_SCRIPT(ZoneRenderer3d, 5)

public:
    ZoneRenderer3d();
    ~ZoneRenderer3d() override;

    void Create() override;
    void ShowOutline(bool doShow) override;
    void SetSelectionFillColor(eng::Color) override { }
    void ShowSelectionFill(bool) override { }
    void EngageScreenGrabMode(bool engage) override;
    void OnDeselect(ZoneController* next) override;
    void OnSelect(ZoneController* previous, FailReason failReason) override;
    void ForceGrayscale(bool doShow) override;
    void ShowBars() override;
    void ShowBars(float seconds) override;
    void HideBars() override;
    void ShowScanner() override;
    void ShowScanner(float seconds) override;
    void HideScanner() override;
    void ShowGrayscale(bool doShow) override;
    void BeginHover() override { hovered = true; }
    void EndHover() override { hovered = false; }
    /// How strongly the hex lattice shows through the fills of every zone (a debug view sets it).
    void SetHexBlend(float level);

    static constexpr float kRestingHexBlend = 0.2f;
    /// The zone fill's program with the hex lattice; without it "_HexBlend" is not read.
    static constexpr const char* kHexLattice = "HEX_LATTICE";

    int selectedProperty = 0;
    int treeProperty = 0;
    int attributeHexBlend = 0;
    eng::PropertyBlock grayscaleBlock;
    eng::PropertyBlock selectionOutlineBlock;
    eng::PropertyBlock treeBlock;
    eng::Handle<eng::MeshFilter> selectionOutlineMeshFilter;
    eng::Handle<eng::MeshRenderer> selectionOutlineMeshRenderer;
    eng::Handle<ZoneController> zone;
    std::vector<eng::Handle<eng::MeshRenderer>> treeRenderers;
    std::vector<eng::Handle<ZoneEffects>> zoneEffects;
    korvun::engine::Interpolator<float> grayfader;

protected:
    void OnFrame() override;
    void OnDestroyed() override;

private:
    void SetFillKeywords(bool on);
    void SetFillSelected(float value);
    void SetTreesDesaturate(float value);
    template <class Call> void ForEachEffect(Call call);
    int m_selectionValue = 0;
};

} // namespace korvun::game
