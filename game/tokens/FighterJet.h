#pragma once

#include "game/tokens/Vehicle.h"

#include "eng/core/ComponentType.h"

#include <cstdint>

namespace korvun::game {

/// The air-strike jet: flies in from the map corner opposite its target, strikes the zone the moment it is
/// over it, turns for home and removes itself once off the map.
class FighterJet : public Vehicle {
    ENG_SCRIPT(FighterJet, 20)

public:
    enum class JetStates : int32_t { dispatching = 0, homeward = 1 };

    void Dispatch(ZoneController& target, WorldController& world) override;
    void OnLoad(WorldController& world) override;
    void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase) override;
    /// One frame of flight by the game-time step.
    void Fly(float dt);

    JetStates state = JetStates::dispatching;
    eng::Vector2 target;
    WorldController* world = nullptr;

protected:
    void OnFrame() override;

private:
    void Strike();
};

} // namespace korvun::game
