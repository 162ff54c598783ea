#include "game/menus/MenuCampaignMinimap.h"

#include "game/menus/MenuMinimapZone.h"
#include "game/menus/MenuWidgets.h"

#include "game/app/shell/Campaign.h"
#include "game/campaign/ScoreCard.h"

#include "foundation/geometry/MeshTool2d.h"
#include "foundation/geometry/MutableMesh.h"
#include "foundation/geometry/SvgPolygon.h"
#include "foundation/geometry/UiMeshRenderer.h"

#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/render/Material.h"
#include "eng/ui/UiRect.h"

#include <algorithm>
#include <string>
#include <utility>

namespace korvun::game {

using korvun::engine::MeshTool2d;
using korvun::engine::MutableMesh;
using korvun::engine::SvgPolygon;
using korvun::engine::UiMeshRenderer;

namespace {

/// A four-cornered zone outline, counter-clockwise, each side bent at its middle so that merged shapes keep enough
/// points to be outlined.
std::vector<eng::Vector2> Zone(eng::Vector2 a, eng::Vector2 b, eng::Vector2 c, eng::Vector2 d)
{
    // The bend is the same whichever way a side runs, so two zones sharing a side bend it alike.
    const auto mid = [](eng::Vector2 p, eng::Vector2 q) {
        return eng::Vector2 { (p.x + q.x) / 2 + 6, (p.y + q.y) / 2 + 4 };
    };
    return { a, mid(a, b), b, mid(b, c), c, mid(c, d), d, mid(d, a) };
}

struct PresetLayout {
    const char* name;
    std::vector<std::vector<eng::Vector2>> zones;
};

/// The hand-made layouts: five zones each, in a 400 x 260 region around the minimap's centre.
std::vector<PresetLayout> Layouts()
{
    std::vector<PresetLayout> layouts;
    // Five bands from west to east, their borders leaning.
    PresetLayout bands { "Minimap Preset Valleys", {} };
    const float xs[] = { -200, -120, -40, 40, 120, 200 };
    for (size_t i = 0; i < 5; ++i) {
        const float lean = 14;
        const float left = xs[i], right = xs[i + 1];
        const float leftLean = i == 0 ? 0 : lean, rightLean = i == 4 ? 0 : lean;
        bands.zones.push_back(Zone({ left - leftLean, -130 }, { right - rightLean, -130 }, { right + rightLean, 130 },
            { left + leftLean, 130 }));
    }
    layouts.push_back(std::move(bands));
    // Three zones in the north over two in the south.
    PresetLayout ridge { "Minimap Preset Ridge", {} };
    ridge.zones.push_back(Zone({ -200, 0 }, { -60, 10 }, { -70, 130 }, { -200, 130 }));
    ridge.zones.push_back(Zone({ -60, 10 }, { 70, -5 }, { 60, 130 }, { -70, 130 }));
    ridge.zones.push_back(Zone({ 70, -5 }, { 200, 0 }, { 200, 130 }, { 60, 130 }));
    ridge.zones.push_back(Zone({ -200, -130 }, { 10, -130 }, { 0, 5 }, { -200, 0 }));
    ridge.zones.push_back(Zone({ 10, -130 }, { 200, -130 }, { 200, 0 }, { 0, 5 }));
    layouts.push_back(std::move(ridge));
    return layouts;
}

} // namespace

MenuCampaignMinimap& MenuCampaignMinimap::Build(eng::Transform& parent)
{
    eng::UiRect& rect = AddRect(parent, "Campaign Minimap", { 0, 0 }, { 1, 1 });
    MenuCampaignMinimap& minimap = rect.GetEntity().Add<MenuCampaignMinimap>();
    minimap.cam = &rect.GetEntity();
    for (const PresetLayout& layout : Layouts()) {
        eng::UiRect& presetRect = AddRect(rect.GetTransform(), layout.name, { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 0, 0 });
        MenuMinimapPreset& preset = presetRect.GetEntity().Add<MenuMinimapPreset>();
        for (size_t i = 0; i < layout.zones.size(); ++i)
            MenuMinimapZone::Build(presetRect.GetTransform(), "Zone " + std::to_string(i), layout.zones[i]);
        preset.ResetFromChildren();
        presetRect.GetEntity().SetActive(false);
        minimap.minimaps.emplace_back(&preset);
    }
    const auto group = [&rect](const char* name, eng::Color colour) {
        auto& renderer = AddRect(rect.GetTransform(), name, { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 0, 0 })
                             .GetEntity()
                             .Add<UiMeshRenderer>();
        renderer.color = colour;
        return &renderer;
    };
    minimap.zoneGroupWon = group("Won Zones", MenuMinimapZone::kWon);
    minimap.zoneGroupLost = group("Lost Zones", MenuMinimapZone::kLost);
    rect.GetEntity().SetActive(false);
    return minimap;
}

void MenuCampaignMinimap::OnEnabled()
{
    Script::OnEnabled();
    if (eng::Entity* shown = cam.Get()) shown->SetActive(true);
}

void MenuCampaignMinimap::Show(bool active)
{
    if (eng::Entity* shown = cam.Get()) shown->SetActive(active);
}

MenuMinimapPreset* MenuCampaignMinimap::PresetFor(Campaign& campaign)
{
    std::vector<std::pair<std::string, int32_t>> named;
    for (const eng::Handle<MenuMinimapPreset>& preset : minimaps)
        named.emplace_back(
            preset ? preset->GetEntity().name : "", preset ? static_cast<int32_t>(preset->zones.size()) : 0);
    const std::optional<size_t> chosen = campaign.PickMinimap(named);
    return chosen ? minimaps[*chosen].Get() : nullptr;
}

void MenuCampaignMinimap::ConfigureWithCampaign(Campaign& campaign)
{
    MenuMinimapPreset* preset = PresetFor(campaign);
    for (const eng::Handle<MenuMinimapPreset>& each : minimaps)
        if (MenuMinimapPreset* shown = each.Get()) shown->GetEntity().SetActive(shown == preset);
    if (preset == nullptr) return;
    SvgPolygon::List won, lost;
    std::vector<eng::Matrix4x4> wonMatrices, lostMatrices;
    const size_t count = std::min(campaign.gauntlets.size(), preset->zones.size());
    for (size_t i = 0; i < count; ++i) {
        MenuMinimapZone* zone = preset->zones[i].Get();
        const Gauntlet* map = campaign.gauntlets[i].get();
        if (zone == nullptr || map == nullptr) continue;
        zone->SetSelected(false);
        const eng::Matrix4x4& zoneToWorld = zone->GetEntity().GetTransform().LocalToWorldMatrix();
        if (map->completed && map->scoreCard && map->scoreCard->gameWin) {
            won.push_back(zone->svgPolygon);
            wonMatrices.push_back(zoneGroupWon->GetEntity().GetTransform().WorldToLocalMatrix() * zoneToWorld);
            zone->MarkCompleted();
        } else if (map->completed) {
            lost.push_back(zone->svgPolygon);
            lostMatrices.push_back(zoneGroupLost->GetEntity().GetTransform().WorldToLocalMatrix() * zoneToWorld);
            zone->MarkDefeated();
        } else {
            const bool playable = campaign.IsPlayable(*map);
            zone->MarkUncompleted(playable);
            zone->SetSelected(playable);
        }
    }
    for (UiMeshRenderer* group : { zoneGroupWon.Get(), zoneGroupLost.Get() })
        if (group != nullptr && group->material) group->material->SetFloat("_Center", 1);
    if (UiMeshRenderer* group = zoneGroupWon.Get()) SetupZoneGroup(*group, won, wonMatrices);
    if (UiMeshRenderer* group = zoneGroupLost.Get()) SetupZoneGroup(*group, lost, lostMatrices);
}

void MenuCampaignMinimap::SetupZoneGroup(
    UiMeshRenderer& group, const SvgPolygon::List& polygons, const std::vector<eng::Matrix4x4>& matrices)
{
    if (polygons.empty()) {
        group.SetSharedMesh(nullptr);
        return;
    }
    std::vector<MutableMesh> ribbons;
    for (const std::shared_ptr<SvgPolygon>& merged : SvgPolygon::Merge(polygons, matrices))
        if (merged)
            ribbons.push_back(MeshTool2d(*merged).GenerateOutline(
                kGroupThickness, MeshTool2d::Outline::Inside, false, MeshTool2d::OverlapStrategy::None, 15));
    std::optional<MutableMesh> joined = MutableMesh::Merge(ribbons);
    group.SetSharedMesh(joined ? std::make_shared<MutableMesh>(std::move(*joined)) : nullptr);
}

void MenuCampaignMinimap::SelectGauntlet(const Gauntlet& gauntlet, Campaign& campaign)
{
    MenuMinimapPreset* preset = PresetFor(campaign);
    if (preset == nullptr || preset->zones.empty()) return;
    for (size_t i = 0; i < preset->zones.size(); ++i)
        if (MenuMinimapZone* zone = preset->zones[i].Get())
            zone->SetSelected(i < campaign.gauntlets.size() && campaign.gauntlets[i].get() == &gauntlet);
}

} // namespace korvun::game
