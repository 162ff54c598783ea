#pragma once

#include "foundation/core/Log.h"

namespace korvun::game {

class DebugSliders;
class WorldController;

/// The debug window's two value tables of a running world: the turn, the insurgent dots' rows, then the selected
/// zone's (the region's when none is selected), then those of the turn clock's other systems that write rows.
void LogWorld(WorldController& world, korvun::engine::Log::IVisitor& variables, korvun::engine::Log::IVisitor& more);
/// The debug window's live sliders of a running world: the insurgent dots' first, then the selected zone's or the
/// region's.
void WorldSliders(WorldController& world, DebugSliders& sliders);

} // namespace korvun::game
