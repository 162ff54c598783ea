#include "game/map/overlays/MapOverlays.h"

#include "game/map/overlays/AnimatedOverlays.h"
#include "game/map/overlays/WorldOverlaySystem.h"
#include "game/world/Road.h"
#include "game/world/WorldController.h"
#include "game/world/WorldMeta.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/core/Log.h"

#include "eng/core/Entity.h"
#include "eng/core/Scene.h"

namespace korvun::game {

OverlaySystem* MapOverlays::SystemOf(const ZoneController& zone)
{
    return zone.GetEntity().Get<OverlaySystem>();
}

void MapOverlays::Attach(WorldController& world, OverlaySystem::InfrastructureHealth health)
{
    m_world = &world;
    for (ZoneController* zone : world.zones) {
        if (zone == nullptr) continue;
        OverlaySystem* system = SystemOf(*zone);
        if (system == nullptr)
            system = world.desktopLayout ? static_cast<OverlaySystem*>(&zone->GetEntity().Add<OverlaySystem3d>())
                                         : &zone->GetEntity().Add<OverlaySystem2d>();
        system->zone = *zone;
        system->world = world;
        system->infrastructureHealth = health;
        for (Road* road : zone->roads)
            if (road != nullptr) system->overlays.emplace_back(*road);
        // The props the zone's look stands below it join the zone's overlays.
        for (Widget3d* prop : zone->GetEntity().GetAllInChildren<Widget3d>(true))
            system->overlays.emplace_back(*prop);
    }
    eng::Scene& level = world.GetEntity().GetScene();
    WorldOverlaySystem* found = nullptr;
    for (eng::Entity* root : level.RootEntities())
        if (found == nullptr) found = root->GetInChildren<WorldOverlaySystem>(true);
    if (found == nullptr) {
        korvun::engine::Log::Info("No WorldOverlaySystem found in scene '{0}'. Creating new one now.", level.Name());
        eng::Entity& holder = world.meta != nullptr ? world.meta->GetEntity() : world.GetEntity();
        found = &holder.Add<WorldOverlaySystem>();
    }
    found->world = world;
    m_world_system = *found;
    m_connection = world.events.overlay.Connect(
        [this](ZoneSimulate& zone, const std::string& subject) { Apply(zone.zone, subject); });
    // The world's set-up may have run before the looks joined it: what it pushed then is pushed again.
    for (ZoneController* zone : world.zones)
        if (OverlaySystem* system = zone != nullptr ? SystemOf(*zone) : nullptr) system->ApplyAllLevels();
}

void MapOverlays::Apply(ZoneController* zone, std::string_view subject)
{
    const std::optional<AbstractOverlay::Taxonomy> taxonomy = AbstractOverlay::Named(subject);
    if (!taxonomy) return;
    if (zone != nullptr)
        if (OverlaySystem* system = SystemOf(*zone)) system->ApplyLevel(*taxonomy);
    if (*taxonomy == AbstractOverlay::Taxonomy::Eruption)
        if (WorldOverlaySystem* system = m_world_system.Get()) system->ApplyLevel(*taxonomy);
}

void MapOverlays::OnDestroyed()
{
    m_connection.Disconnect();
}

MapOverlays& AddMapOverlays(WorldController& world, OverlaySystem::InfrastructureHealth health)
{
    eng::Entity& entity = world.GetEntity();
    MapOverlays* overlays = entity.Get<MapOverlays>();
    if (overlays == nullptr) {
        overlays = &entity.Add<MapOverlays>();
        overlays->Attach(world, std::move(health));
    }
    return *overlays;
}

} // namespace korvun::game
