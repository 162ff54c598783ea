#pragma once

#include "game/map/overlays/OverlaySystem.h"
#include "game/map/overlays/WorldOverlaySystem.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Script.h"

#include <string_view>

namespace korvun::game {

class WorldController;
class ZoneController;

/// Connects the map's overlay systems to the world: gives every zone its system (the phone or the desktop one,
/// unless the level brought one), finds or makes the world's system, and re-applies a subject whenever the rules
/// ask for it again (an eruption's subject on the zone's system, then the world's). Lives on the world's object.
class MapOverlays : public eng::Script {
    ENG_SCRIPT(MapOverlays, 0)

public:
    void Attach(WorldController& world, OverlaySystem::InfrastructureHealth health);
    /// Re-applies a subject by the name the world gives it; an unknown name applies nothing.
    void Apply(ZoneController* zone, std::string_view subject);

    /// The zone's overlay system; none before the map's overlays are attached.
    static OverlaySystem* SystemOf(const ZoneController& zone);
    WorldOverlaySystem* WorldSystem() const { return m_world_system.Get(); }

protected:
    void OnDestroyed() override;

private:
    WorldController* m_world = nullptr;
    eng::Handle<WorldOverlaySystem> m_world_system;
    eng::Connection m_connection;
};

/// The world's overlay systems, attached once; `health` reads the map's infrastructure project.
MapOverlays& AddMapOverlays(WorldController& world, OverlaySystem::InfrastructureHealth health = {});

} // namespace korvun::game
