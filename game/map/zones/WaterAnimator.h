#pragma once

#include "foundation/geometry/Interpolator.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <vector>

namespace korvun::game {

class TerrainHeights;
class WaterController;
class WaterRenderer2d;
class WorldController;

/// The region's water as a whole: it sinks away from the camera and dries the phone map's water while a drought
/// lasts, and floods every water body when a dam breaks. Its object holds the map's water bodies.
class WaterAnimator : public eng::Script {
    ENG_SCRIPT(WaterAnimator, 0)

public:
    /// The height of the desktop's lakes and rivers, flat over their beds (negative: towards the camera).
    static constexpr float kDesktopWaterLevel = -2.6f;

    WaterAnimator();
    ~WaterAnimator() override;

    /// How far the water sinks in a drought (away from the camera).
    static constexpr float kDroughtDepth = 0.15f;

    void BeginDrought();
    void EndDrought();
    bool InDrought() const { return m_drought; }
    /// Listens to the world's droughts and floods, from the drought it is in now.
    void Listen(WorldController& world);
    /// The animator of the world's map; none before the water was drawn.
    static WaterAnimator* Of(const WorldController& world);

    float speed = 0.5f;
    korvun::engine::Interpolator<eng::Vector3> interpolator;
    std::vector<eng::Handle<WaterRenderer2d>> water;
    /// The water bodies below it, flood plains included, in the scene's order.
    std::vector<eng::Handle<WaterController>> bodies;

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    std::vector<eng::Connection> m_connections;
    bool m_drought = false;
};

/// Draws the map's lakes and rivers, each a water body on its place on the turn clock, each river with its flood
/// plain; once for a world. On a desktop map they lie on the terrain.
WaterAnimator& AddWater(WorldController& world, const TerrainHeights* terrain);

} // namespace korvun::game
