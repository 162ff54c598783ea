#pragma once

#include "VeskoOptions.h"

#include "game/app/shell/LaunchNeighbours.h"
#include "game/world/LevelFile.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace eng {
class Engine;
class SceneLoad;
} // namespace eng

/// One level scene file played as the game builds it: its world starts with its tokens, its zones are filled,
/// outlined and named over its water, and
/// its roads drawn as ribbons, under an orthographic camera that shows the whole map and takes the zones' touches,
/// so the headquarters is placed by touching a zone and its bubble; a debug view may be switched on. In the desktop
/// layout a level that brings its own camera (a desktop scene: terrain, borders, water) is shown through it.
class LevelView {
public:
    /// Starts loading the level; the reason when the file or the view's name is refused.
    /// A tutorial mode plays the level as that tutorial, with the tutorial's launch.
    std::optional<std::string> Open(eng::Engine& engine, const std::filesystem::path& level_file,
        const std::optional<std::string>& debug_view, Layout layout,
        korvun::game::TutorialMode tutorial = korvun::game::TutorialMode::None);
    /// Once the level stands: the game systems, the camera, the zone looks and the debug view. Call after every
    /// frame; the reason when the level could not be loaded or started no world.
    std::optional<std::string> AfterFrame(eng::Engine& engine);

private:
    korvun::game::LevelFile m_level;
    std::shared_ptr<eng::SceneLoad> m_load;
    std::optional<std::string> m_debug_view;
    Layout m_layout = Layout::Phone;
    bool m_pending = false;
    int m_frames = 0;
};
