#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Script.h"

#include <vector>

namespace korvun::game {

class WorldController;
class ZoneController;
class ZoneRenderer;

/// The map's drawing of every zone of a world: gives each zone its renderer with the zone's outline and keeps
/// the renderer following the zone's selection and hover. Lives on the world's object; the program that builds
/// a game with a map to look at adds it (`AddZoneLooks`), the rules never draw.
class ZoneLooks : public eng::Script {
    ENG_SCRIPT(ZoneLooks, 5)

public:
    /// Gives every zone of the world its look (the zones that have one keep it).
    void Attach(WorldController& world);

private:
    std::vector<eng::Connection> m_connections;
};

/// Adds the zone looks to a built world, once.
ZoneLooks& AddZoneLooks(WorldController& world);

/// The zone's drawing; none before the looks were added.
ZoneRenderer* LookOf(const ZoneController& zone);

} // namespace korvun::game
