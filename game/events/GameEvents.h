#pragma once

#include "game/events/BaseGameEvents.h"

namespace korvun {

/// The game's own event system, one per game: its scripted events, then the scenario's own.
class GameEvents : public BaseGameEvents {
public:
    using BaseGameEvents::BaseGameEvents;

    void LoadEvents(const com::korvunworks::foundation::Scenario* scenario) override;

    /// Makes the world's event system and gives it its place in the world's order; the one it has when it
    /// already has one; none when the world's order is not built yet.
    static BaseGameEvents* AddTo(game::WorldController& world);
};

} // namespace korvun
