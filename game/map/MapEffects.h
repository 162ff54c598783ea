#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include "foundation/core/Rand.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Entity;
} // namespace eng

namespace korvun::engine {
class EffectSystem;
class IEffect;
} // namespace korvun::engine

namespace korvun::game {

class WorldController;
class ZoneController;
class ZoneSimulate;

/// Shows the effects the rules and tokens ask for over a zone (`WorldEvents.effect`) on the map, through the
/// effect factory and the world's effect system, which it makes with its layers when the scene has none. Each
/// frame it also shows what the zones' insurgent flags ask for: a bombing over a zone under attack, at most one
/// a zone at a time, and the insurgent marker over a fully known zone where insurgents rose.
class MapEffects : public eng::Script {
    ENG_SCRIPT(MapEffects, 0)

public:
    /// Names of the effect system's layers, from the ground up.
    static constexpr const char* kLayers[] = { "Bottom", "Middle", "Top" };

    void Attach(WorldController& world);
    /// The effect system the map's effects play in.
    korvun::engine::EffectSystem* System() const;
    /// Shows one named effect over the zone; a name that has no effect of its own plays the particle
    /// template "prefabs/Particles/{name}", or the template at that path when the name holds a folder.
    void Show(const std::string& name, ZoneSimulate& zone);
    /// Plays a particle template named as `Show` names it at a point of the zone, on the layer of that name.
    void ShowAt(const std::string& name, eng::Vector2 position, std::string_view layer, const ZoneController& zone);
    /// The bombing running over the zone of that index; none when there is none.
    korvun::engine::IEffect* BombingOver(size_t zone) const;

protected:
    void OnFrame() override;
    void OnDestroyed() override;

private:
    void ShowZoneActivity(size_t index, ZoneController& zone, korvun::engine::EffectSystem& system);

    WorldController* m_world = nullptr;
    eng::Connection m_connection;
    eng::Handle<eng::Entity> m_system;
    /// One slot a zone, in the world's zone order.
    std::vector<std::shared_ptr<korvun::engine::IEffect>> m_bombings;
    /// The insurgent marker last fired over each zone, while the effect system runs it.
    std::vector<std::weak_ptr<korvun::engine::IEffect>> m_markers;
    /// Where in a zone a bombing falls: the map's own draws, so the game's generator stays put.
    korvun::engine::Rand m_draws { 52 };
};

/// The world's map effects, added once.
MapEffects& AddMapEffects(WorldController& world);

} // namespace korvun::game
