// The developer tools' component types, kept in every program that links them.

#include "game/debug/DebugButtons.h"
#include "game/debug/DebugFeatures.h"
#include "game/debug/DebugOverlay.h"
#include "game/debug/DebugSliderRows.h"
#include "game/debug/DebugTable.h"
#include "game/debug/DebugTools.h"
#include "game/debug/DebugWindow.h"

#include "eng/core/ComponentType.h"

ENG_COMPONENT_LIBRARY(game_debug, korvun::game::DebugButtons, korvun::game::DebugFeatures, korvun::debug::DebugOverlay,
    korvun::game::DebugSliderRows, korvun::game::DebugTable, korvun::game::DebugToolButtons, korvun::game::DebugWindow)
