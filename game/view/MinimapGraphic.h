#pragma once

#include "game/view/CustomColors.h"

#include "game/view/MinimapBundle.h"

#include "foundation/geometry/MeshTool2d.h"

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
class MinimapKeyBundle;
class MinimapLayer;
class ShadingProfile;
class ZoneController;

/// The region's zones drawn small inside an interface rectangle. What it shows is its features, in the order
/// its scene gives them among its children: layers of zone fills coloured by the current shading profile, their
/// background, borders, the region's merged border, water, roads and a backdrop, then icons, names and the zone
/// buttons. A click on a zone hands it to `onZoneSelected`; while the pointer rests on a zone, `onZoneHover`
/// gives the text the hover box shows; the legend rows in `key` show the profile's keys.
class MinimapGraphic final : public eng::Graphic,
                             public eng::IPointerClickHandler,
                             public eng::IPointerEnterHandler,
                             public eng::IPointerExitHandler {
    ENG_SCRIPT(MinimapGraphic, 0)

public:
    /// Builds every feature once from the zones (later calls do nothing); the first build shades by population
    /// support.
    void GenerateMesh(const std::vector<ZoneController*>& zones);
    bool Generated() const { return generated; }
    /// Sets the profile, redraws and shows its keys in the legend.
    void SetShadingProfile(const ShadingProfile& shading);
    const ShadingProfile* Profile() const { return m_profile; }
    /// Every feature redraws (nothing before the first build).
    void Draw();
    /// The legend's rows show the current profile's keys; rows beyond its keys are hidden.
    void UpdateKey();
    /// Redraws and reloads every feature.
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
    /// The zones it was built from, in their order.
    const std::vector<ZoneController*>& ShownZones() const { return m_zones; }
    /// Over a picture of the map: the backdrop hidden and the zone fills letting the picture show through.
    void ShowOverPicture();
    /// The first feature of that kind among the minimap's children.
    template <class T> T* GetFeatureOfType()
    {
        for (AbstractMinimapFeature* feature : Features())
            if (auto* found = dynamic_cast<T*>(feature)) return found;
        return nullptr;
    }
    /// The layer of the first layer feature of that kind.
    template <class T> MinimapLayer* GetLayerOfType()
    {
        T* feature = GetFeatureOfType<T>();
        return feature != nullptr ? feature->layer.Get() : nullptr;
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
    bool generated = false;
    /// The extent of the zone fills in the minimap's space (the backdrop grows it by its padding).
    float minX = 0.0f;
    float maxX = 0.0f;
    float minY = 0.0f;
    float maxY = 0.0f;
    float borderThickness = 1.5f; ///< Pixels: the zones' border bands.
    korvun::engine::MeshTool2d::Outline borderOutline = korvun::engine::MeshTool2d::Outline::Inside;
    eng::Vector2 scaling; ///< Pixels a map unit.
    eng::Color hoverOutlineColour { 1.0f, 1.0f, 1.0f, 1.0f };
    float padding = 8.0f; ///< Pixels between the map and the rectangle's edge.
    float pictureFillAlpha = 0.6f; ///< The zone fills' opacity over a picture of the map.
    std::vector<eng::Handle<MinimapKeyBundle>> key; ///< The legend's rows.
    eng::Handle<eng::Entity> hoverBox; ///< Shown beside the pointer over a zone with a hover text.
    eng::Handle<eng::Label> hoverLabel;

protected:
    void OnCreated() override;
    void OnFrame() override;
    void BuildMesh(eng::Mesh& mesh) override;
    bool NeedsRebuild() const override;

private:
    /// The zones' fills in the minimap's space as now fitted, the extent widened by each.
    std::vector<ZoneFeatureBundle> ZoneBundles();
    void RefitIfResized();

    std::vector<ZoneController*> m_zones;
    std::vector<AbstractMinimapFeature*> m_features;
    eng::Handle<InteractiveZones> m_interactive;
    bool m_found_features = false;
    const ShadingProfile* m_profile = nullptr;
    eng::Rect m_map_bounds;
    eng::Rect m_laid_out_for; ///< The rectangle the features were fitted to.
    bool m_pointer_inside = false;
};

} // namespace korvun::game
