#pragma once

#include "foundation/core/Rand.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <cstdint>
#include <vector>

namespace eng {
class Entity;
} // namespace eng

namespace korvun::game {

class Hex;
class WorldController;
class ZoneController;
class ZoneSimulate;

/// The town of a zone on the map: the little people (city dots) that mill about its urban hexes. It makes
/// its dots when it joins its zone and lets them fade away when it goes. The dots draw from the city's own
/// generator, never from the game's.
class City : public eng::Script {
    ENG_SCRIPT(City, 21)

public:
    static constexpr const char* kDotTemplate = "PC/prefabs/CityDot3d";

    void Reflect(eng::Fields& f) override;
    /// Takes the zone's urban hexes off its border and makes up to `maxDots` dots at the zone's centre.
    void Attach(ZoneController& zone);
    /// A random urban hex of the town, none when it has none.
    Hex* RandomTraversableHex();
    /// The position of a random urban hex; the zone's centre (with a warning) when the town has none.
    eng::Vector2 RandomTraversablePosition();
    /// The zone's state, for its fight.
    const ZoneSimulate* Zone() const;
    const std::vector<eng::Handle<eng::Entity>>& Dots() const { return m_dots; }
    korvun::engine::Rand& Draws() { return m_rand; }

    /// The size of the dots against their template's; setting it rescales every dot.
    float DotSize() const { return m_dotSize; }
    void SetDotSize(float size);

    int32_t maxDots = 8;
    float dotSpeed = 1.0f;
    eng::Vector3 originalDotScale { 1.0f, 1.0f, 1.0f }; ///< The dot template's own scale.
    eng::Vector3 dotsOffset { 0.0f, 0.0f, -0.2f }; ///< Lifts the dots above the zone's colours.

protected:
    void OnDestroyed() override;

private:
    ZoneController* m_zone = nullptr;
    std::vector<Hex*> m_urban;
    std::vector<eng::Handle<eng::Entity>> m_dots;
    korvun::engine::Rand m_rand { 1 };
    float m_dotSize = 1.0f;
};

/// A town for every zone of the world with urban ground, added once under a "Cities" object of the world.
void AddCities(WorldController& world);

} // namespace korvun::game
