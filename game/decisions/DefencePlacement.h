#pragma once

#include <cstdint>
#include <functional>

namespace korvun::game {

class WorldController;
class ZoneController;

/// Where the Garrisons and Blockades that reinforcements, supply drops and wishes bring are put: on the known,
/// quiet zones where they serve best, best first.
class DefencePlacement {
public:
    explicit DefencePlacement(WorldController& world)
        : m_world(world)
    {
    }

    /// Up to that many Garrisons on the best sites (known, quiet zones near soldiers and Insurgents); free.
    void SpawnGarrisons(int32_t count);
    /// Up to that many Blockades on the best sites; they may stand side by side.
    void SpawnBlockades(int32_t count);
    /// A Garrison at the zone's fort spot.
    void SpawnFortAt(ZoneController& site, bool optimalPosition);

    /// Where a Garrison, or a Blockade, would serve best: 0 where one stands or a Garrison is proposed.
    static float SiteWeight(ZoneController& site, bool blockade);

private:
    /// The zones a Garrison or Blockade may go to, best first, each taken with its weight until none is left
    /// with any; each one taken is known from then on.
    void Place(int32_t count, bool blockade, const std::function<void(ZoneController&)>& place);

    WorldController& m_world;
};

} // namespace korvun::game
