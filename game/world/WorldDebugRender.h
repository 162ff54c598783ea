#pragma once

#include "game/world/DebugRenderMode.h"

namespace korvun::game {

class WorldController;
class ZoneController;

/// The map's debug views: the world's hidden structure drawn through the debug drawer under named keys, so
/// each view can be cleared as a whole. The view shown is the world's `debugRenderMode`.
class WorldDebugRender {
public:
    explicit WorldDebugRender(WorldController& world)
        : m_world(world)
    {
    }

    /// Switches the map's debug view and draws it; answers the view now shown (some views draw once and answer
    /// `Normal`).
    DebugRenderMode SetDebugRenderMode(DebugRenderMode mode);
    /// The debug views that follow the selection, drawn for the zone just selected.
    void RenderSelectionDebug(ZoneController& zone);

private:
    /// The road connections of every zone, or of one.
    void DrawRoadNeighbours(const ZoneController* only = nullptr);

    WorldController& m_world;
};

} // namespace korvun::game
