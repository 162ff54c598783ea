#pragma once

#include "game/tokens/Vehicle.h"

#include "eng/core/ComponentType.h"

#include <cstdint>

namespace korvun::game {

/// The air-strike jet: flies in from the map corner on its target's side, strikes the zone the moment it is
/// over it, swings round for the nearer top or bottom edge and removes itself once off the map.
class FighterJet : public Vehicle {
    ENG_SCRIPT(FighterJet, 20)

public:
    enum class JetStates : int32_t { dispatching = 0, homeward = 1 };

    static constexpr const char* kFlybySound = "audio/Plane_flyby-v1";
    static constexpr const char* kHitSound = "audio/Airstrike_hit-v2";

    void Reflect(eng::Fields& f) override;
    void Dispatch(ZoneController& target, WorldController& world) override;
    /// Aims the jet at `destination` from where it stands.
    void OnLoad(WorldController& world) override;
    void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase) override;
    /// One frame of flight by the game-time step.
    void Fly(float dt);
    /// The corner a strike on a zone centred there starts from.
    static eng::Vector2 StartFor(eng::Vector2 target, float mapWidth, float mapHeight);
    /// Where the jet heads after striking: a little on past its x (`along` in [0, 1) of the turn-around
    /// threshold, away from its entry side) and off the edge it is heading for.
    eng::Vector2 HomewardDestination(float along) const;
    bool Shown() const;

    eng::Vector2 startPos;
    eng::Vector2 destination;
    JetStates state = JetStates::dispatching;
    eng::Vector2 desiredDirection;
    float steeringForce = 0.35f;
    float turnAroundThreshold = -25.0f;
    /// Degrees added to the heading so that the picture faces the way the jet flies.
    float facingAngle = 90.0f;
    WorldController* world = nullptr;
    bool spawnLeft = false;

protected:
    void OnFrame() override;

private:
    void Strike();
    void Face();
    void Show(bool shown);
};

} // namespace korvun::game
