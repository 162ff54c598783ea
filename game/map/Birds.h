#pragma once

#include "game/map/MapAgents.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <cstdint>
#include <string>
#include <vector>

namespace korvun::game {

/// A flock of birds that flies in over one edge of the map, passes over its target zone and leaves 250
/// units beyond the far edge, flapping all the way; then it removes itself. It moves on the game's frame
/// time, so it stands still while the game is paused, and it draws from a generator of its own.
class Birds : public eng::Script, public IWidget {
    ENG_SCRIPT(Birds, 22)

public:
    static constexpr const char* kFlapState = "GenericFlap";
    /// How far beyond the map's edge the flock flies out.
    static constexpr float kBeyondEdge = 250.0f;

    void Dispatch(WorldController& world, ZoneController& target) override;
    /// The flight from edge to edge over the target point of a map of that size; x of the start is drawn
    /// between the edge on the target's side and the target with `edgeToTarget` in [0, 1).
    static std::vector<eng::Vector2> FlightPath(eng::Vector2 target, eng::Vector2 worldsize, float edgeToTarget);
    /// Starts flying the path from its first point.
    void Fly(std::vector<eng::Vector2> path);
    /// One step of the flight; false (and the flock removed) once the path has ended.
    bool Step(float dt);

    AgentProperties agent { 75.0f, 2.25f, -90.0f };
    std::vector<eng::Vector2> path;
    size_t point = 0;
    eng::Vector2 direction;
    float heading = 0.0f; ///< degrees about z
    bool shown = false;
    std::string animationState; ///< the looping state while flying, empty at rest

protected:
    void OnFrame() override;

private:
    void Place(eng::Vector2 position);
};

} // namespace korvun::game
