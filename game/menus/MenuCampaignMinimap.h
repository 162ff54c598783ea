#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <memory>
#include <vector>

namespace eng {
class Entity;
class Transform;
} // namespace eng

namespace korvun::engine {
class SvgPolygon;
class UiMeshRenderer;
} // namespace korvun::engine

namespace korvun::game {

class Campaign;
class Gauntlet;
class MenuMinimapPreset;

/// The campaign drawn as an imaginary region in the menus: one zone per map, marked won, lost, playable or not
/// yet playable, the won zones and the lost zones each outlined as one merged shape. The campaign is shown on a
/// preset with one zone per map, which it keeps for its whole life.
class MenuCampaignMinimap final : public eng::Script {
    ENG_SCRIPT(MenuCampaignMinimap, 0)

public:
    static constexpr float kGroupThickness = 20;

    /// What the minimap is drawn in; shown while a campaign's screens are open.
    eng::Handle<eng::Entity> cam;
    eng::Handle<korvun::engine::UiMeshRenderer> zoneGroupWon;
    eng::Handle<korvun::engine::UiMeshRenderer> zoneGroupLost;
    std::vector<eng::Handle<MenuMinimapPreset>> minimaps;

    void ConfigureWithCampaign(Campaign& campaign);
    /// Only that map's zone is selected; none when the map is not the campaign's.
    void SelectGauntlet(const Gauntlet& gauntlet, Campaign& campaign);
    void Show(bool active);
    /// The preset the campaign is shown on; none without presets.
    MenuMinimapPreset* PresetFor(Campaign& campaign);

    /// The minimap with its hand-made presets, filling the parent.
    static MenuCampaignMinimap& Build(eng::Transform& parent);

protected:
    void OnEnabled() override;

private:
    /// One merged outline of the polygons, each under its matrix; nothing drawn without polygons.
    static void SetupZoneGroup(korvun::engine::UiMeshRenderer& group,
        const std::vector<std::shared_ptr<korvun::engine::SvgPolygon>>& polygons,
        const std::vector<eng::Matrix4x4>& matrices);
};

} // namespace korvun::game
