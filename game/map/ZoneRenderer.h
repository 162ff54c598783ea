#pragma once

#include "game/world/FailReason.h"

#include "foundation/geometry/Interpolator.h"

#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <memory>

namespace eng {
class Material;
class MeshFilter;
class MeshRenderer;
} // namespace eng

namespace korvun::game {

class ZoneController;

/// A zone's look on the map, one per zone beside its `ZoneController`: the fill and outline meshes, the selection
/// highlight with its pulse, the hover highlight, the "bars" effect (shown on zones where a dragged token or
/// ability cannot be used), the "scanner" grid that points a zone out, and the greyscale fade of a zone shown
/// desaturated. It holds no game state: the zone, token drags, event popups, tutorials and the world tell it what
/// to show. `ZoneRenderer2d` (phone) and `ZoneRenderer3d` (desktop) draw it.
class ZoneRenderer : public eng::Script {
public:
    ZoneRenderer();
    ~ZoneRenderer() override;

    /// The creation work, once the renderer's meshes and materials are in place.
    virtual void Create() { }
    virtual void ShowOutline(bool doShow);
    virtual void SetSelectionFillColor(eng::Color colour) = 0;
    virtual void ShowSelectionFill(bool state) = 0;
    /// Around a screen capture: the capture shows the map without the selection and the effects.
    virtual void EngageScreenGrabMode(bool engage) = 0;
    virtual void OnDeselect(ZoneController* next);
    virtual void OnSelect(ZoneController* previous, FailReason failReason);
    /// Takes the greyscale look at once, without a fade.
    virtual void ForceGrayscale(bool) { }
    virtual void ShowBars() = 0;
    virtual void ShowBars(float seconds) = 0;
    virtual void HideBars() = 0;
    virtual void ShowScanner() = 0;
    virtual void ShowScanner(float seconds) = 0;
    virtual void HideScanner() = 0;
    /// Fades to grey or back to colour; called every frame with the zone's flag, so it does nothing while the
    /// fade already runs that way.
    virtual void ShowGrayscale(bool doShow) = 0;
    virtual void BeginHover() = 0;
    virtual void EndHover() = 0;

    /// Moved through the renderer's own calls: a phone renderer whose frame found it at rest steps it again only
    /// after one.
    korvun::engine::Interpolator<float> selectionPulse;
    /// The zone's greyscale sprites draw with this material, so they fade together with the zone.
    std::shared_ptr<eng::Material> grayscaleMaterial;
    eng::Handle<eng::MeshFilter> outlineFilter;
    eng::Handle<eng::MeshRenderer> outlineRenderer;
    eng::Handle<eng::MeshFilter> fillFilter;
    eng::Handle<eng::MeshRenderer> fillRenderer;
    int attribColor = 0;
    bool isSelected = false;

    // What the renderer was last told, for the callers that ask (a drag's outline) and for tests.
    bool outlineShown = false;
    bool barsShown = false;
    bool scannerShown = false;
    bool grayscaleShown = false;
    bool hovered = false;
};

} // namespace korvun::game
