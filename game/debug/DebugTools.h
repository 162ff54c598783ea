#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Script.h"

#include <vector>

namespace eng {
class Button;
class Engine;
} // namespace eng

namespace korvun::game {

class GameSettings;

class DebugFeatures;
class DebugWindow;
class GameView;
class PerfToggles;

/// The developer tools of a running game, added to its screen when the game runs with them.
struct DebugTools {
    DebugWindow* window = nullptr;
    DebugFeatures* features = nullptr;
    eng::Button* openWindow = nullptr; ///< The screen's button that opens the debug window.
    eng::Button* openFeatures = nullptr; ///< The one that opens the features page.
    PerfToggles* perfToggles = nullptr; ///< The desktop map's; none on the phone.
};

/// The screen's two buttons that open the developer windows; it keeps their clicks bound.
class DebugToolButtons : public eng::Script {
    ENG_SCRIPT(DebugToolButtons, 0)

public:
    std::vector<eng::Connection> clicks;
};

/// Adds the debug window, the features page and their buttons to the game screen, whose world is running, and
/// gives the world's turn clock its debug places; on the desktop also the map's performance toggles.
DebugTools InstallDebugTools(GameView& gameView, GameSettings& settings);
/// The same for the game screen on show once its world has joined it, unless it has them already; answers
/// whether they were added now.
bool InstallDebugToolsOnScreen(eng::Engine& engine, GameSettings& settings);

} // namespace korvun::game
