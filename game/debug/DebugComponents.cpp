// The developer tools' component types, kept in every program that links them.

#include "game/debug/AudioTests.h"
#include "game/debug/DebugButtons.h"
#include "game/debug/DebugFeatures.h"
#include "game/debug/DebugOverlay.h"
#include "game/debug/DebugSliderRows.h"
#include "game/debug/DebugTable.h"
#include "game/debug/DebugTools.h"
#include "game/debug/DebugWindow.h"
#include "game/debug/HexArea.h"
#include "game/debug/HexAreaEditor.h"
#include "game/debug/MenuDebug.h"
#include "game/debug/MenuDebug2d.h"
#include "game/debug/MenuDebug3d.h"
#include "game/debug/PerfToggles.h"
#include "game/debug/RebelDot3D.h"
#include "game/debug/WritingTests.h"

#include "eng/core/ComponentType.h"

// Enters the debug tools' component types in one library named game_debug. The macro takes the
// types themselves, so each must be declared by the includes above, though not always by a header
// of its own name: DebugToolButtons and MapPlacementTool have none in the list. The names are
// written out in full because the types come from several namespaces.
ENG_COMPONENT_LIBRARY(game_debug, korvun::game::DebugButtons, korvun::game::DebugFeatures, korvun::debug::DebugOverlay,
    korvun::game::DebugSliderRows, korvun::game::DebugTable, korvun::game::DebugToolButtons, korvun::game::DebugWindow,
    korvun::game::PerfToggles, korvun::menu::MenuDebug, korvun::menu::MenuDebug2d, korvun::menu::MenuDebug3d,
    korvun::tests::AudioTests, korvun::experimental::RebelDot3D, korvun::experimental::WritingTests,
    korvun::engine::editor::HexArea, korvun::engine::editor::MapPlacementTool, korvun::engine::editor::HexAreaEditor)
