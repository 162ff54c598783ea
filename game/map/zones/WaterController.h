#pragma once

#include "game/world/SimulationInterfaces.h"

#include "foundation/geometry/BorderVertex.h"
#include "foundation/geometry/SvgPolygon.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <cstdint>
#include <string>
#include <vector>

namespace korvun::game {

class WaterController;
class WaterRenderer;
class ZoneController;
class ZoneGroups;

/// A zone along a water body's shore.
struct WaterNeighbour {
    eng::Handle<WaterController> water;
    eng::Handle<ZoneController> zone;
};

/// One lake or river of the map: every turn it greys when none of the zones along its shore is shown in colour,
/// and joins the insurgents' or the government's group when every one of them is under that side's control. A
/// flood plain only floods and dries; a hinterland water never groups while it has neighbours.
class WaterController : public eng::Script, public ISimulateQ3, public ISimulationSetup {
    ENG_SCRIPT(WaterController, 0)

public:
    static constexpr int32_t kNoGroup = -1;
    static constexpr int32_t kInsurgentGroup = 0;
    static constexpr int32_t kGovernmentGroup = 1;

    void SimulateQ3(WorldSimulation& global, WorldController& world) override;
    void Setup(WorldSimulation& global, WorldController& world, LoadPhase phase) override;
    /// Hands the flood state to the look.
    void ApplyFlood(bool toApply);
    void Stretch(float x, float y);
    /// None of the zones along its shore is shown in colour (none when it has no neighbours).
    bool NoNeighbourInColour() const;
    /// Whether the look was last told to grey, and to flood.
    bool Grey() const { return m_grey; }
    bool Flooded() const { return m_flooded; }

    std::string ident;
    eng::Handle<WaterRenderer> waterrenderer;
    korvun::engine::SvgPolygon polygon;
    bool hinterland = false;
    bool floodland = false;
    std::vector<WaterNeighbour> neighbours;
    std::vector<korvun::engine::BorderVertex> borderVertices;
    int32_t group = kNoGroup;

protected:
    void OnCreated() override;

private:
    eng::Handle<ZoneGroups> m_groups;
    bool m_grey = false;
    bool m_flooded = false;
};

} // namespace korvun::game
