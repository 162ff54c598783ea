#pragma once

#include "eng/core/Math.h"

namespace eng {
class Entity;
class Scene;
} // namespace eng

namespace korvun::game {

class WorldController;

/// The small scenes the in-game windows film, each copied into the map's scene out of the map cameras' sight (a
/// layer of its own, which only its own cameras draw) and bound to its window. Nothing (logged) when the data
/// folder lacks the scene or the game screen lacks the window.

/// The template copied aside into the scene at `aside`, on the layer of that name set aside for it: its cameras
/// draw that layer alone and every other camera, made before or after, leaves it out. None (logged, saying
/// `without`) when the data folder lacks the template.
eng::Entity* CopyAside(
    eng::Scene& scene, const char* path, const char* layerName, eng::Vector3 aside, const char* without);

/// The layout's command centre, bound to the game screen's command window, whose picture films it.
void AddCommandCentre(WorldController& world, eng::Scene& interfaceScene, bool desktop);
/// The news window's still news picture.
void AddNewsPicture(WorldController& world, eng::Scene& interfaceScene);

} // namespace korvun::game
