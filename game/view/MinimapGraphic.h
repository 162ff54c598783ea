#pragma once

#include "game/view/CustomColors.h"

#include "foundation/geometry/MutableMesh.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/ui/Graphic.h"
#include "eng/ui/PointerEvents.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {
class Entity;
class Label;
} // namespace eng

namespace korvun::game {

class InteractiveZones;
class AbstractMinimapFeature;
class ShadingProfile;
class ZoneController;

/// The region's zones drawn small inside an interface rectangle, each filled with the colour its shading
/// profile gives it and outlined, on a backdrop, with its lakes and rivers, its roads and the region's own
/// border drawn over the zones and the features (icons, names) placed over it. A click on a zone hands it
/// to `onZoneSelected`; while the pointer rests on a zone, `onZoneHover` gives the text the hover box shows.
class MinimapGraphic final : public eng::Graphic,
                             public eng::IPointerClickHandler,
                             public eng::IPointerEnterHandler,
                             public eng::IPointerExitHandler {
    ENG_SCRIPT(MinimapGraphic, 0)

public:
    /// One zone of the zones layer, in the minimap's own space.
    struct Entry {
        ZoneController* zone = nullptr;
        korvun::engine::MutableMesh fill; ///< The zone's shape, scaled into the rectangle.
        korvun::engine::MutableMesh outline; ///< A ribbon inside its edge.
        eng::Color colour;
    };

    /// Builds the zones layer once (later calls do nothing); the first build shades by population support.
    void GenerateMesh(const std::vector<ZoneController*>& zones);
    bool Generated() const { return m_generated; }
    /// Sets the profile and recolours the zones.
    void SetShadingProfile(const ShadingProfile& shading);
    const ShadingProfile* Profile() const { return m_profile; }
    /// Recolours the zones and reloads every feature.
    void ReloadGui();
    /// A map position in the rectangle's space, plus offset.
    eng::Vector2 ScalePosition(eng::Vector2 position, eng::Vector2 offset) const;
    /// The map rectangle (world units) the whole of the minimap's rectangle stands for; empty before the zones.
    eng::Rect ShownMapRect() const;
    /// The same from the rectangle's middle: where a child anchored at the middle of an object that fills the
    /// minimap (the features' icons and names) stands over that map position.
    eng::Vector2 FromMiddle(eng::Vector2 position) const;
    /// The zone under a screen point, by the zone buttons; none outside every zone.
    ZoneController* ZoneAt(eng::Vector2 screen) const;
    const std::vector<Entry>& ZonesLayer() const { return m_entries; }
    /// The layers drawn with the zones, in the minimap's own space, each in one colour.
    const korvun::engine::MutableMesh& BackdropLayer() const { return m_backdrop; }
    const korvun::engine::MutableMesh& WaterLayer() const { return m_water; }
    const korvun::engine::MutableMesh& RoadsLayer() const { return m_roads; }
    const korvun::engine::MutableMesh& RegionBorderLayer() const { return m_region_border; }
    /// The water bodies the water layer holds, each once, by ident.
    const std::vector<std::string>& WaterDrawn() const { return m_water_drawn; }
    /// The first feature of that kind among the minimap's children.
    template <class T> T* GetFeatureOfType()
    {
        for (AbstractMinimapFeature* feature : Features())
            if (auto* found = dynamic_cast<T*>(feature)) return found;
        return nullptr;
    }
    /// The features among the minimap's children, found (and handed the minimap) on first use.
    const std::vector<AbstractMinimapFeature*>& Features();
    /// The zone buttons that take the pointer; a minimap whose scene gives none makes its own.
    InteractiveZones* Buttons() const;
    /// The text the hover box shows for the zone under the pointer ("" when none).
    const std::string& HoverText() const;
    /// Takes the pointer at a screen point, through the zone buttons.
    void HoverAt(eng::Vector2 screen);

    bool HitTest(eng::Vector2 screen_point) const override;
    void OnPointerClick(eng::PointerEvent& event) override;
    void OnPointerEnter(eng::PointerEvent& event) override;
    void OnPointerExit(eng::PointerEvent& event) override;

    void Reflect(eng::Fields& fields) override;

    std::function<void(ZoneController&)> onZoneSelected;
    std::function<std::string(ZoneController&)> onZoneHover;
    eng::Color outlineColour { 0.42f, 0.44f, 0.48f, 1.0f };
    eng::Color hoverOutlineColour { 1.0f, 1.0f, 1.0f, 1.0f };
    float outlineWidth = 1.5f; ///< Pixels, inside each zone's edge.
    float padding = 8.0f; ///< Pixels between the map and the rectangle's edge.
    eng::Color backdropColour = CustomColors::Minimap::hinterlands; ///< Under the zones, round the whole region.
    float backdropPadding = 15.0f; ///< Pixels the backdrop reaches beyond the zones.
    eng::Color waterColour = CustomColors::Minimap::water;
    eng::Color roadColour = korvun::engine::Colors::Yellow;
    float roadWidth = 1.5f; ///< Pixels.
    eng::Color regionBorderColour
        = CustomColors::Minimap::border; ///< The region's outer border, over the zones' own outlines.
    float regionBorderWidth = 2.5f; ///< Pixels, inside the region's edge.
    /// Over a picture of the map: no backdrop, and the zones' colours let the picture show through.
    bool overPicture = false;
    float pictureFillAlpha = 0.6f;
    eng::Handle<eng::Entity> hoverBox; ///< Shown beside the pointer over a zone with a hover text.
    eng::Handle<eng::Label> hoverLabel;

protected:
    void OnCreated() override;
    void OnFrame() override;
    void BuildMesh(eng::Mesh& mesh) override;
    bool NeedsRebuild() const override;

private:
    void Recolour();
    void Layout();
    void LayOutWaterAndRoads();
    void LayOutRegionBorder();

    std::vector<ZoneController*> m_zones;
    std::vector<Entry> m_entries;
    korvun::engine::MutableMesh m_backdrop;
    korvun::engine::MutableMesh m_water;
    korvun::engine::MutableMesh m_roads;
    korvun::engine::MutableMesh m_region_border;
    std::vector<std::string> m_water_drawn;
    std::vector<AbstractMinimapFeature*> m_features;
    eng::Handle<InteractiveZones> m_interactive;
    bool m_found_features = false;
    const ShadingProfile* m_profile = nullptr;
    eng::Rect m_map_bounds;
    eng::Rect m_laid_out_for; ///< The rectangle the outlines were scaled into.
    bool m_pointer_inside = false;
    bool m_generated = false;
};

} // namespace korvun::game
