// The world's component types, kept in every program that links the world so level scenes can name them.

#include "game/world/AndroidStartScenarioGame.h"
#include "game/world/CommandWorldRecord.h"
#include "game/world/DebugViewHover.h"
#include "game/world/Lattice.h"
#include "game/world/PathController.h"
#include "game/world/Paths.h"
#include "game/world/Road.h"
#include "game/world/Simulator.h"
#include "game/world/WaterFill.h"
#include "game/world/WorldController.h"
#include "game/world/WorldMeta.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneFill.h"
#include "game/world/ZonePositions.h"

// Names the world's component types in one list under the library name game_world. The list and
// the includes above go together: a type can be named here only after a header has declared it, so
// a new component needs both its include and its entry.
ENG_COMPONENT_LIBRARY(game_world, korvun::game::Simulator, korvun::game::WorldController, korvun::game::WorldMeta,
    korvun::game::WaterFill, korvun::game::ZoneFill, korvun::game::Paths, korvun::game::PathController,
    korvun::game::Lattice, korvun::game::ZoneController, korvun::game::ZonePositions, korvun::game::Road,
    korvun::game::AndroidStartScenarioGame, korvun::game::DebugViewHover, korvun::game::CommandCentreCount)
