#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class Entity;
} // namespace eng

namespace korvun::game {

class TerrainHeights;
class WorldController;
class ZoneController;

/// The heavy rain of the floods and mudslides: while such a disaster's card
/// stands over a zone (from the turn it comes onto the map until its deadline),
/// a sheet of falling rain hangs over that zone, under the clouds. One rain
/// texture falls for every storm, and only while one lasts.
class ZoneRain final : public eng::Script {
    ENG_SCRIPT(ZoneRain, 0)

public:
    ZoneRain();
    ~ZoneRain() override;

    /// The decisions whose disasters come with rain.
    static bool BringsRain(const std::string& decision);
    /// Rain over the zone until the game turn `until` (storms over the same zone
    /// join into the longer one).
    void Begin(ZoneController& zone, int32_t until);
    /// The zones it rains on now, in the order the storms began.
    std::vector<const ZoneController*> RainingOn() const;

    void Listen(WorldController& world);
    void Reflect(eng::Fields&) override { }

    /// The rain's sheet in world units, a zone's breadth.
    static constexpr float kSheetSize = 190.0f;
    /// Over the map's pieces, under the clouds.
    static constexpr int kSortingOrder = 890;

protected:
    void OnFrame() override;

private:
    struct Storm {
        eng::Handle<ZoneController> zone;
        eng::Handle<eng::Entity> sheet;
        int32_t until = 0;
    };
    eng::Entity& Texture();

    bool m_desktop = false;
    std::unique_ptr<TerrainHeights> m_terrain; ///< The desktop map's ground, which the sheets hang over.
    std::vector<Storm> m_storms;
    eng::Handle<eng::Entity> m_texture;
    std::vector<eng::Connection> m_connections;
};

/// The rain of the world's map, made once and listening to its decisions.
ZoneRain& AddRain(WorldController& world);

} // namespace korvun::game
