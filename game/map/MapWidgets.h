#pragma once

#include "foundation/core/Rand.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Script.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng {
class Entity;
class Transform;
} // namespace eng

namespace korvun::game {

class WorldController;
class ZoneController;

/// A copy of the widget template under `parent`, dispatched toward the target; none (and a warning when the
/// template holds no widget) when nothing could be sent.
eng::Entity* SendMapWidget(
    const std::string& resource, eng::Transform& parent, WorldController& world, ZoneController& target);

/// Sends the map's widgets on their way by their schedule, never in a tutorial: a herd of goats every 10 turns
/// toward a zone of its own choosing (widgets may overlap; goats keep to the map's goat paths, so a map without
/// one has none), and once the headquarters stands its helicopter every 20 turns, out to a zone and back (the
/// flocks of birds are the animation machine's). Its draws are its own, so the game's stay put; the schedule follows
/// the turn number, so a loaded game keeps it.
class MapWidgets : public eng::Script {
    ENG_SCRIPT(MapWidgets, 0)

public:
    struct Entry {
        std::string resource; ///< the widget's template
        int32_t everyTurns;
        bool needsHeadquarters = false; ///< it starts from the headquarters, so it waits until one stands
    };
    /// The schedule.
    static const std::vector<Entry>& Schedule();

    void Attach(WorldController& world);
    /// Sends what the schedule holds for the turn; answers how many widgets went.
    int32_t OnTurn(int32_t turn);
    /// Sends one widget of the template toward the zone; false when the template holds no widget.
    bool Send(const std::string& resource, ZoneController& target);

protected:
    void OnDestroyed() override;

private:
    WorldController* m_world = nullptr;
    eng::Connection m_connection;
    korvun::engine::Rand m_rand { 15 };
};

/// The world's widget schedule, added once.
MapWidgets& AddMapWidgets(WorldController& world);

} // namespace korvun::game
