#pragma once

#include "game/map/MapDot.h"

#include "foundation/core/Rand.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"

#include <cstdint>
#include <vector>

namespace eng {
class Transform;
} // namespace eng

namespace korvun::game {

class TerrainHeights;
class ZoneController;

/// One of the three soldiers a deployed unit shows on the map: it wanders between random hexes of the unit's
/// zone, off its border, in the colour of its side; a tank's dots are twice as large and set out slower.
class DumbDot final : public MapDot {
    ENG_SCRIPT(DumbDot, 23)

public:
    static constexpr const char* kTemplatePath = "prefabs/DumbDot";
    static constexpr float kSwayLimit = 10.0f;
    static constexpr int kDotsPerSoldier = 3;

    DumbDot();

    void Reflect(eng::Fields& f) override;

    /// A walking pace of its own, in [5, 15) map units a second.
    float GetRandomSpeed() override;
    /// A random hex of the zone off its border.
    Hex* GetNewRandomGoal() override;
    /// Starts the dot for a unit that settled in its zone at `from`, at the unit's height: national or coalition
    /// colours, a tank's size and pace. `seed` starts the dot's own generator, so the game's draws stay put.
    void InitWithSoldier(ZoneController& at, bool national, bool tank, eng::Vector3 from, int32_t seed);
    /// Makes a unit's dots under `parent` from the template; none when it is missing.
    static std::vector<eng::Handle<DumbDot>> SpawnFor(
        eng::Transform& parent, ZoneController& at, bool national, bool tank, eng::Vector3 from, int32_t seed);

    ZoneController* zone = nullptr;
    eng::Color natColour { 0.36f, 0.62f, 0.27f, 1.0f }; ///< The look of a national soldier.
    eng::Color intColour { 0.27f, 0.47f, 0.78f, 1.0f }; ///< The look of a coalition soldier.

    static constexpr float kGroundScale = 1.75f;

protected:
    const ZoneSimulate* FightingZone() const override;
    /// On the desktop's terrain the ground under the dot, else the unit's height.
    float Height() const override;

private:
    korvun::engine::Rand m_draws { 1 };
    /// The desktop's ground the dot walks over; none on the flat phone map.
    const TerrainHeights* m_ground = nullptr;
};

} // namespace korvun::game
