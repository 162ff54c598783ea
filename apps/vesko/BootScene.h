#pragma once

namespace eng {
class Scene;
}

/// The name the first scene is registered and loaded under.
inline constexpr const char* BOOT_SCENE = "Boot";

/// The scene the game opens with until the menus exist: the background and the game's title.
void BuildBootScene(eng::Scene& scene);
