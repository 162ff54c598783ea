#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Script.h"

namespace korvun::game {

class WorldController;

/// What the rules ask to be heard and seen that no view of its own answers: their sounds play through the game's
/// sound system, the insurgents' dots of a zone they reveal show for the time asked, and a scenario file opened
/// during a game is answered with a popup over the front screen. Lives on the world's
/// object, added once by the game's assembly (`ConnectWorldPresentation`).
class WorldPresentation : public eng::Script {
    ENG_SCRIPT(WorldPresentation, 0)

public:
    void Attach(WorldController& world);

private:
    eng::Connection m_sound;
    eng::Connection m_reveal;
    eng::Connection m_scenarioFile;
};

/// Connects the presentation to a built world, once.
WorldPresentation& ConnectWorldPresentation(WorldController& world);

} // namespace korvun::game
