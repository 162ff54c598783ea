#include "game/map/overlays/ProjectOverlays.h"

#include "game/app/tables/Launcher.h"
#include "game/map/ZoneShapes.h"
#include "game/map/overlays/BridgeOverlays.h"
#include "game/map/overlays/MapOverlays.h"
#include "game/map/overlays/Overlay.h"
#include "game/map/overlays/OverlayPictures.h"
#include "game/world/LaunchQueries.h"
#include "game/world/WorldController.h"
#include "game/world/WorldMeta.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"

#include "foundation/core/Format.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Transform.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace korvun::game {

namespace {

constexpr const char* kProjectsHolder = "Projects";
/// The project picture's own width in map units, and how far the dam reaches onto either bank.
constexpr float kPictureWidth = 60.0f;
constexpr float kDamOntoTheBanks = 12.0f;
/// How far from the zone's middle the dam may stand, and the steps in which the river is searched for it.
constexpr float kDamReach = 250.0f;
constexpr float kDamStep = 2.0f;

/// Where the dam spans its river: straight across the water where the water comes nearest the zone's middle
/// (the head of the river it holds back), or none when no water comes within reach of the zone.
std::optional<BridgeOverlays::Crossing> DamSpan(const ZoneController& zone, const WorldMeta& meta)
{
    const eng::Vector2 middle = zone.position();
    std::optional<BridgeOverlays::Crossing> nearest;
    float nearestDistance = kDamReach;
    for (const WaterOutline& outline : meta.water) {
        if (outline.floodland || outline.hinterland) continue;
        const std::vector<std::vector<eng::Vector2>> water { ZoneShapes::WorldPoints(outline.polygon) };
        const eng::Rect box = outline.polygon.absBounds();
        for (float y = box.y + kDamStep / 2; y < box.y + box.height; y += kDamStep) {
            const std::vector<eng::Vector2> across { { box.x - 1.0f, y }, { box.x + box.width + 1.0f, y } };
            for (const BridgeOverlays::Crossing& crossing : BridgeOverlays::CrossingsOf(across, water)) {
                const float distance = eng::Vector2::Distance((crossing.from + crossing.to) * 0.5f, middle);
                if (crossing.halfWay || distance >= nearestDistance) continue;
                nearestDistance = distance;
                nearest = crossing;
            }
        }
    }
    return nearest;
}

bool OnDamMap(const WorldController& world)
{
    return world.launchdata != nullptr && launch_queries::MapIdent(*world.launchdata) == Launcher::AzureDam().ident;
}

} // namespace

std::string ProjectOverlays::PictureName(bool dam, int level)
{
    return korvun::engine::Format("sprites/overlays/{0}_level_{1}", dam ? "dam" : "project", level);
}

void ProjectOverlays::Attach(WorldController& world)
{
    const bool dam = OnDamMap(world);
    // The dam stands on its map whatever the game; another map's site is built on only where the region has a
    // project.
    if (!dam && (world.simulation == nullptr || !world.simulation->region_has_lip)) return;
    AddMapOverlays(world);
    eng::Transform& under = OverlayPictureHolder(GetEntity().GetTransform(), kProjectsHolder);
    const std::optional<TerrainHeights> terrain = PictureTerrain(world);
    std::vector<std::pair<std::string, std::string>> levels;
    for (int level = 0; level < kLevels; ++level)
        levels.emplace_back(korvun::engine::Format("level_{0}", level), PictureName(dam, level));
    for (ZoneController* zone : world.zones) {
        if (zone == nullptr || !zone->HasTag("lip") || ProjectOf(*zone) != nullptr) continue;
        // The dam spans the river in its zone; another project stands at the zone's middle, as its token does.
        eng::Vector2 at = zone->position();
        float width = kPictureWidth;
        std::optional<float> ground;
        const TerrainHeights* heights = terrain ? &*terrain : nullptr;
        if (dam && world.meta != nullptr)
            if (const std::optional<BridgeOverlays::Crossing> span = DamSpan(*zone, *world.meta)) {
                at = (span->from + span->to) * 0.5f;
                width = eng::Vector2::Distance(span->from, span->to) + 2.0f * kDamOntoTheBanks;
                ground = GroundOverWater(heights, span->from, span->to);
            }
        eng::Entity& picture = eng::CreateEntity(ZonePictureName(*zone, "project"), &under);
        AddOverlayPicture(picture, world, heights, at, levels, ground);
        picture.GetTransform().SetLocalScale({ std::max(1.0f, width / kPictureWidth), 1.0f, 1.0f });
        DamOverlay& overlay = picture.Add<DamOverlay>();
        JoinZoneOverlays(overlay, *zone, AbstractOverlay::Taxonomy::LIP);
    }
}

DamOverlay* ProjectOverlays::ProjectOf(const ZoneController& zone) const
{
    eng::Transform* under = GetEntity().GetTransform().Find(kProjectsHolder);
    eng::Transform* picture = under != nullptr ? under->Find(ZonePictureName(zone, "project")) : nullptr;
    return picture != nullptr ? picture->GetEntity().Get<DamOverlay>() : nullptr;
}

ProjectOverlays& AddProjectOverlays(WorldController& world)
{
    eng::Entity& entity = world.GetEntity();
    ProjectOverlays* projects = entity.Get<ProjectOverlays>();
    if (projects == nullptr) {
        projects = &entity.Add<ProjectOverlays>();
        projects->Attach(world);
    }
    return *projects;
}

} // namespace korvun::game
