#pragma once

#include "game/view/CustomColors.h"
#include "game/view/MinimapLayerFeature.h"

#include "foundation/core/Colors.h"
#include "foundation/geometry/MeshTool2d.h"
#include "foundation/geometry/SvgPolygon.h"

#include <functional>
#include <string>
#include <vector>

namespace korvun::game {
class ShadingProfile;
}

namespace korvun::ui {

/// The zones' fills, coloured by the minimap's current profile at every fill, one bundle per zone in the zones'
/// order; it refills every frame, so the colours follow the zones.
class Zones final : public MinimapLayerFeature {
    ENG_SCRIPT(Zones, 0)

public:
    void Build(game::MinimapGraphic& owner) override;
    void Init(const std::vector<game::ZoneController*>& zones) override;
    void Generate(const game::ZoneFeatureBundle& bundle) override;
    void UpdateFeature() override { Draw(); }
    void Draw() override;

    std::function<const game::ShadingProfile*()> getShading;
};

/// The zones' fills again, sharing their vertices, in whatever colours they hold unless its layer has a
/// profile of its own (the phone's plain background under the coloured zones).
class ZonesBackground final : public MinimapLayerFeature {
    ENG_SCRIPT(ZonesBackground, 0)

public:
    void Init(const std::vector<game::ZoneController*>& zones) override;
    void Generate(const game::ZoneFeatureBundle& bundle) override;
};

/// Settings the border layers share: the band's colour and thickness (none: the minimap's) and its side.
class BorderSettings {
public:
    void ReflectBorder(eng::Fields& fields);

    eng::Color colour = game::CustomColors::Minimap::border;
    float borderThickness = 0.0f; ///< Pixels; 0 takes the minimap's.
    korvun::engine::MeshTool2d::Outline borderOutline = korvun::engine::MeshTool2d::Outline::Inside;

protected:
    void TakeMinimapBorder(const game::MinimapGraphic& owner);
};

/// Every zone's own edge as a band, one bundle per zone.
class Borders final : public MinimapLayerFeature, public BorderSettings {
    ENG_SCRIPT(Borders, 0)

public:
    void Build(game::MinimapGraphic& owner) override;
    void Init(const std::vector<game::ZoneController*>& zones) override;
    void Generate(const game::ZoneFeatureBundle& bundle) override;
    void Reflect(eng::Fields& fields) override;
};

/// The edge of everything its outlines cover together (the zones: the region's own border), merged once after
/// the last zone into one band inside that edge.
class ExtraBorders : public MinimapLayerFeature, public BorderSettings {
    ENG_SCRIPT(ExtraBorders, 0)

public:
    void Build(game::MinimapGraphic& owner) override;
    void Init(const std::vector<game::ZoneController*>& zones) override;
    void Generate(const game::ZoneFeatureBundle& bundle) override;
    void PostGenerate() override;
    void Reflect(eng::Fields& fields) override;

    /// The merged edge of the outlines (map units) as one bundle in the layer.
    void CreateExtraBorderMesh(const std::vector<korvun::engine::SvgPolygon>& outlines, game::MinimapLayer& into);
    static korvun::engine::SvgPolygon UpscalePolygon(const korvun::engine::SvgPolygon& polygon) { return polygon; }
    static korvun::engine::SvgPolygon DownscalePolygon(const korvun::engine::SvgPolygon& polygon) { return polygon; }

    std::vector<korvun::engine::SvgPolygon> plys;
};

/// The shores of the region's lakes and rivers, neighbouring bodies merged into one edge.
class ExtraWaterBorders final : public ExtraBorders {
    ENG_SCRIPT(ExtraWaterBorders, 0)

public:
    void Init(const std::vector<game::ZoneController*>& zones) override;
    void Generate(const game::ZoneFeatureBundle& bundle) override;
    void PostGenerate() override;

private:
    void Collect(const game::ZoneController* zone);
    std::vector<std::string> m_taken;
};

/// A backdrop round the whole region: the zones' extent grown by the padding on every side.
class Hinterlands final : public MinimapLayerFeature {
    ENG_SCRIPT(Hinterlands, 0)

public:
    void Init(const std::vector<game::ZoneController*>& zones) override;
    void PostGenerate() override;
    void Reflect(eng::Fields& fields) override;

    float padding = 15.0f; ///< Pixels.
    eng::Color colour = game::CustomColors::Minimap::hinterlands;
};

/// Every zone's roads as thin lines; a road two zones list is drawn for both.
class Roads final : public MinimapLayerFeature {
    ENG_SCRIPT(Roads, 0)

public:
    void Init(const std::vector<game::ZoneController*>& zones) override;
    void Generate(const game::ZoneFeatureBundle& bundle) override;
    void Reflect(eng::Fields& fields) override;

    eng::Color colour = korvun::engine::Colors::Yellow;
    float width = 1.5f; ///< Pixels.
};

/// The region's lakes and rivers, each drawn once however many zones it borders; flood plains and the
/// hinterland's water lie outside the region and are left out.
class Water final : public MinimapLayerFeature {
    ENG_SCRIPT(Water, 0)

public:
    void Init(const std::vector<game::ZoneController*>& zones) override;
    void Generate(const game::ZoneFeatureBundle& bundle) override;
    void PostGenerate() override;
    void Reflect(eng::Fields& fields) override;

    /// The bodies drawn, by ident, in the order drawn.
    std::vector<std::string> renderedWater;
    eng::Color colour = game::CustomColors::Minimap::water;

private:
    void DrawBodiesOf(game::ZoneController* zone);
    std::vector<game::ZoneController*> m_zones;
};

} // namespace korvun::ui
