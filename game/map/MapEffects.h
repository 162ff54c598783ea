#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <string>

namespace eng {
class Entity;
} // namespace eng

namespace korvun::engine {
class EffectSystem;
} // namespace korvun::engine

namespace korvun::game {

class WorldController;
class ZoneSimulate;

/// Shows the effects the rules and tokens ask for over a zone (`WorldEvents.effect`) on the map, through the
/// effect factory and the world's effect system, which it makes with its layers when the scene has none.
class MapEffects : public eng::Script {
    ENG_SCRIPT(MapEffects, 0)

public:
    /// Names of the effect system's layers, from the ground up.
    static constexpr const char* kLayers[] = { "Bottom", "Middle", "Top" };

    void Attach(WorldController& world);
    /// The effect system the map's effects play in.
    korvun::engine::EffectSystem* System() const;
    /// Shows one named effect over the zone; a name that has no effect of its own plays the particle
    /// template "prefabs/Particles/{name}".
    void Show(const std::string& name, ZoneSimulate& zone);

protected:
    void OnDestroyed() override;

private:
    eng::Connection m_connection;
    eng::Handle<eng::Entity> m_system;
};

/// The world's map effects, added once.
MapEffects& AddMapEffects(WorldController& world);

} // namespace korvun::game
