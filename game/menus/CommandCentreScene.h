#pragma once

namespace eng {
class Scene;
} // namespace eng

namespace korvun::game {

class WorldController;

/// The command centre's small scene of the layout, copied into the map's scene out of the map cameras' sight
/// (a layer of its own, which only its cameras draw) and bound to the game screen's command window, whose
/// picture films it. Nothing (logged) when the data folder lacks the scene or the screen has no command window.
void AddCommandCentre(WorldController& world, eng::Scene& interfaceScene, bool desktop);

} // namespace korvun::game
