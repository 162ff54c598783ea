#pragma once

namespace eng {
class Scene;
} // namespace eng

namespace korvun::game {

class WorldController;

/// The small scenes the in-game windows film, each copied into the map's scene out of the map cameras' sight (a
/// layer of its own, which only its own cameras draw) and bound to its window. Nothing (logged) when the data
/// folder lacks the scene or the game screen lacks the window.

/// The layout's command centre, bound to the game screen's command window, whose picture films it.
void AddCommandCentre(WorldController& world, eng::Scene& interfaceScene, bool desktop);
/// The news window's still news picture.
void AddNewsPicture(WorldController& world, eng::Scene& interfaceScene);

} // namespace korvun::game
