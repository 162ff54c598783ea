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
#include <cmath>
#include <string>
#include <utility>

namespace korvun::game {

using korvun::engine::MeshTool2d;
using korvun::engine::MutableMesh;
using korvun::engine::SvgPolygon;
using korvun::engine::UiMeshRenderer;

namespace {

/// The minimap's units on screen: a unit of the presets is this many interface units, so that the markers' one-unit
/// outlines and the groups' bands stand clear on the phone's screen.
constexpr float kPresetScale = 2.0f;

/// A hand-made layout of imaginary regions, drawn like a map: corners, borders between them (each border one
/// polyline that both its zones share, so that their outlines meet exactly and merge), and zones as rings of
/// borders. Every border is broken into short pieces that wander from the straight line by a fixed pattern.
struct PresetLayout {
    const char* name;
    std::vector<eng::Vector2> corners;
    /// Two corners each, and how far the border wanders (the coast more than the inland borders).
    struct Border {
        int from, to;
        float wander;
    };
    std::vector<Border> borders;
    /// Each zone's borders in order around it; a negative entry -(i + 1) runs border i backwards.
    std::vector<std::vector<int>> zones;
};

/// A border's points from its first corner to its last, the corners included.
std::vector<eng::Vector2> BorderPoints(const PresetLayout& layout, size_t index)
{
    const PresetLayout::Border& border = layout.borders[index];
    const eng::Vector2 a = layout.corners[static_cast<size_t>(border.from)];
    const eng::Vector2 b = layout.corners[static_cast<size_t>(border.to)];
    const eng::Vector2 along = b - a;
    const float length = std::sqrt(along.x * along.x + along.y * along.y);
    const eng::Vector2 across = length > 0 ? eng::Vector2 { -along.y / length, along.x / length } : eng::Vector2 {};
    constexpr int kPieces = 6;
    std::vector<eng::Vector2> points { a };
    for (int i = 1; i < kPieces; ++i) {
        const float t = static_cast<float>(i) / kPieces;
        // A fixed wander per border and piece: the same on every start, and shared by the border's two zones.
        const float wave = std::sin(static_cast<float>(index) * 2.39f + static_cast<float>(i) * 1.71f)
            + 0.5f * std::sin(static_cast<float>(index) * 0.93f + static_cast<float>(i) * 3.07f);
        points.push_back(a + along * t + across * (border.wander * wave * 0.67f));
    }
    points.push_back(b);
    return points;
}

std::vector<eng::Vector2> ZoneOutline(const PresetLayout& layout, const std::vector<int>& ring)
{
    std::vector<eng::Vector2> outline;
    for (const int entry : ring) {
        std::vector<eng::Vector2> points = BorderPoints(layout, static_cast<size_t>(entry >= 0 ? entry : -entry - 1));
        if (entry < 0) std::reverse(points.begin(), points.end());
        // Each border's last corner is the next one's first.
        outline.insert(outline.end(), points.begin(), points.end() - 1);
    }
    // Counter-clockwise, as the mesh tools take outlines.
    float area = 0;
    for (size_t i = 0; i < outline.size(); ++i) {
        const eng::Vector2 p = outline[i], q = outline[(i + 1) % outline.size()];
        area += p.x * q.y - q.x * p.y;
    }
    if (area < 0) std::reverse(outline.begin(), outline.end());
    return outline;
}

/// The hand-made layouts, five zones each, in a 200 x 130 region around the minimap's centre.
std::vector<PresetLayout> Layouts()
{
    std::vector<PresetLayout> layouts;
    // Five valleys from the western hills to the eastern plain, the coast wandering around them.
    layouts.push_back({ "Minimap Preset Valleys",
        { { -96, -52 }, { -52, -62 }, { -8, -58 }, { 36, -63 }, { 92, -50 }, { 99, 6 }, { 88, 58 }, { 40, 63 },
            { -6, 60 }, { -50, 64 }, { -94, 50 }, { -100, -2 }, { -58, 2 }, { -14, -4 }, { 30, 3 }, { 62, -4 } },
        { { 0, 1, 6 }, { 1, 2, 6 }, { 2, 3, 6 }, { 3, 4, 6 }, { 4, 5, 6 }, { 5, 6, 6 }, { 6, 7, 6 }, { 7, 8, 6 },
            { 8, 9, 6 }, { 9, 10, 6 }, { 10, 11, 6 }, { 11, 0, 6 }, { 1, 12, 5 }, { 12, 9, 5 }, { 2, 13, 5 },
            { 13, 8, 5 }, { 3, 14, 5 }, { 14, 7, 5 }, { 4, 15, 4 }, { 15, 6, 5 } },
        { { 0, 12, 13, 9, 10, 11 }, { 1, 14, 15, 8, -14, -13 }, { 2, 16, 17, 7, -16, -15 }, { 3, 18, 19, 6, -18, -17 },
            { 4, 5, -20, -19 } } });
    // Two zones on the northern ridge's flanks and one on its crest, two on the southern plain: west to east.
    layouts.push_back({ "Minimap Preset Ridge",
        { { -98, -8 }, { -94, -56 }, { -30, -62 }, { 34, -60 }, { 96, -54 }, { 100, 0 }, { 90, 58 }, { 30, 62 },
            { -36, 60 }, { -92, 50 }, { -34, 4 }, { 22, -6 }, { 52, 2 } },
        { { 0, 1, 6 }, { 1, 2, 6 }, { 2, 3, 6 }, { 3, 4, 6 }, { 4, 5, 6 }, { 5, 6, 6 }, { 6, 7, 6 }, { 7, 8, 6 },
            { 8, 9, 6 }, { 9, 0, 6 }, { 0, 10, 5 }, { 10, 11, 5 }, { 11, 12, 5 }, { 12, 5, 5 }, { 10, 8, 5 },
            { 11, 2, 5 }, { 12, 7, 5 } },
        { { 10, 14, 8, 9 }, { 0, 1, -16, -12, -11 }, { 11, 12, 16, 7, -15 }, { 2, 3, 4, -14, -13, 15 },
            { 13, 5, 6, -17 } } });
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
        presetRect.GetTransform().SetLocalScale({ kPresetScale, kPresetScale, 1 });
        MenuMinimapPreset& preset = presetRect.GetEntity().Add<MenuMinimapPreset>();
        for (size_t i = 0; i < layout.zones.size(); ++i)
            MenuMinimapZone::Build(
                presetRect.GetTransform(), "Zone " + std::to_string(i), ZoneOutline(layout, layout.zones[i]));
        preset.ResetFromChildren();
        presetRect.GetEntity().SetActive(false);
        minimap.minimaps.emplace_back(&preset);
    }
    const auto group = [&rect](const char* name, eng::Color colour) {
        eng::UiRect& place = AddRect(rect.GetTransform(), name, { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 0, 0 });
        place.GetTransform().SetLocalScale({ kPresetScale, kPresetScale, 1 });
        auto& renderer = place.GetEntity().Add<UiMeshRenderer>();
        renderer.color = colour;
        return &renderer;
    };
    // The groups' bands lie inside their zones' joint border, lighter than a won zone's fill.
    minimap.zoneGroupWon = group("Won Zones", MenuMinimapZone::kWonBand);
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
