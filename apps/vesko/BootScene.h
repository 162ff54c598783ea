#pragma once

#include "VeskoOptions.h"

namespace eng {
class Scene;
}

/// The name the first scene is registered and loaded under.
inline constexpr const char* BOOT_SCENE = "Boot";

/// The scene the game opens with until the menus exist: the background, the game's title, the settings and
/// the pause menu (see BootMenus).
void BuildBootScene(eng::Scene& scene, OpenScreen openAtStart, Layout layout, bool debug = false);
