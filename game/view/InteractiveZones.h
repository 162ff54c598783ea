#pragma once

#include "game/view/AbstractMinimapFeature.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"

#include <string>
#include <vector>

namespace eng {
class Label;
} // namespace eng

namespace korvun::game {

class MinimapLayer;
class MinimapZoneButton;

/// The region minimap's zones as buttons: one invisible button over each zone, the outline of the zone under the
/// pointer lit, a box beside the pointer with the zone's status text, and a click handed to the minimap's
/// `onZoneSelected`. A zone never seen, or an interface read right to left, shows no box; its outline still
/// lights and it still takes the click.
class InteractiveZones final : public AbstractMinimapFeature {
    ENG_SCRIPT(InteractiveZones, 0)

public:
    void Init(const std::vector<ZoneController*>& zones) override;
    /// A button over the zone, and the lit outline it shows under the pointer.
    void Generate(const ZoneFeatureBundle& bundle) override;
    /// The buttons and outlines take the zones' shapes again after the minimap was fitted to a new size.
    void Refit(const std::vector<ZoneController*>& zones, const std::vector<ZoneFeatureBundle>& bundles) override;
    /// The zone under the pointer shows its outline and text afresh: the mode or the zone may have changed.
    void ReloadFeature() override;

    /// Takes the pointer at a screen point: lights the zone under it and moves the box beside it.
    void HoverAt(eng::Vector2 screen);
    /// The pointer left the minimap.
    void HoverNone();
    /// A click at a screen point selects the zone under it.
    void ClickAt(eng::Vector2 screen);
    /// The button over the zone under a screen point; none outside every zone.
    MinimapZoneButton* ButtonAt(eng::Vector2 screen) const;
    /// The zone whose outline is lit; none.
    ZoneController* Hovered() const { return m_hovered; }
    /// The text the box shows ("" when none).
    const std::string& HoverText() const { return m_hover_text; }
    const std::vector<eng::Handle<MinimapZoneButton>>& Buttons() const { return m_buttons; }

    /// The box's width for a text in the label's size and style: the widest of its lines (a line break
    /// followed by a space starts one), bold tags left out, in whole pixels, and 20 pixels of margin.
    static int CalculateTextWidth(const eng::Label& label, const std::string& text);

    void Reflect(eng::Fields& fields) override;

    /// The layer the lit outline is drawn in, over the zones' own borders; one of its own when the scene gives
    /// none.
    eng::Handle<MinimapLayer> highlight;

private:
    static std::vector<eng::Vector2> ShapeOf(const ZoneFeatureBundle& bundle);
    MinimapBundle OutlineOf(const ZoneFeatureBundle& bundle) const;
    MinimapLayer& Highlight();
    void Light(ZoneController* zone);
    void PlaceBox(eng::Vector2 screen);

    std::vector<ZoneController*> m_zones;
    std::vector<eng::Handle<MinimapZoneButton>> m_buttons;
    std::vector<MinimapBundle> m_outlines; ///< Each zone's lit outline, in the zones' order.
    ZoneController* m_hovered = nullptr;
    eng::Vector2 m_last_at; ///< Where the pointer last lit a zone, for a reload to light it again.
    std::string m_hover_text;
};

} // namespace korvun::game
