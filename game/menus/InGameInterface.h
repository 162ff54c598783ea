#pragma once

#include "game/world/DebugRenderMode.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Script.h"

#include <optional>
#include <string>

namespace eng {
class Engine;
class Scene;
} // namespace eng

namespace korvun::game {

class WorldController;

/// Brings a world that has just started in its level scene into play: every game system, a saved game waiting
/// to be resumed, the map camera of the layout fitted around the zones (a desktop level that brings its own camera
/// keeps it), the zones' outlines, the game screen over the map and the pause menu the back key opens. The map's
/// objects go into the level's scene, the interface into `interfaceScene`. The reason when the level or its data
/// folder lacks what the game needs.
std::optional<std::string> BringUpInterface(eng::Engine& engine, WorldController& world, eng::Scene& interfaceScene,
    bool desktop, std::optional<DebugRenderMode> debugView = std::nullopt);

/// The in-game interface scene's one script: waits for the level's world to start, then brings up the interface
/// over it. A world that never starts, or an interface that cannot be brought up, is reported in the log and
/// left on the loading picture.
class GameInterface : public eng::Script {
    ENG_SCRIPT(GameInterface, 0)

public:
    /// The level's world starts on its first frame; the interface waits that long.
    static constexpr int kFramesToBuildTheWorld = 2;
    /// Frames after which a level without a starting world is given up.
    static constexpr int kFramesToGiveUp = 30;

    bool desktop = false;
    /// Set once the interface stands, or the reason it could not.
    bool done = false;
    std::optional<std::string> refused;

protected:
    void OnFrame() override;

private:
    int m_frames = 0;
};

} // namespace korvun::game
