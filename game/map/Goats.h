#pragma once

#include "game/map/MapAgents.h"

#include "foundation/core/Rand.h"
#include "foundation/geometry/Interpolator.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <string>
#include <vector>

namespace korvun::game {

/// A small herd of goats that shuffles once along the map's goat path, fading in at its start and out over its
/// last quarter, then removes itself. A map without a goat path has no goats. It moves on the game's frame
/// time and never touches the rules.
class Goats : public eng::Script, public IWidget {
    ENG_SCRIPT(Goats, 22)

public:
    static constexpr const char* kShuffleState = "GoatShuffle";
    /// Starts the herd on one of the map's goat paths (drawn from the herd's own generator); the target zone
    /// plays no part.
    void Dispatch(WorldController& world, ZoneController& target) override;
    /// Starts the herd at the path's first point; an empty path removes it at once.
    void Walk(std::vector<eng::Vector2> points);
    /// One step of the walk; false (and the herd removed) once the path has ended.
    bool Step(float dt);
    /// The herd's present opacity, 0 .. 1.
    float Alpha() const { return alpha; }

    AgentProperties agent { 5.0f, 2.5f, 90.0f };
    std::vector<eng::Vector2> path;
    size_t point = 0;
    eng::Vector2 direction;
    float fadeStart = 0.0f; ///< The path index from which the herd fades out.
    bool walking = false;
    std::string animationState; ///< the looping state while walking, empty at rest

protected:
    void OnFrame() override;

private:
    void ShowPictures(bool shown);
    void Place(eng::Vector2 position);

    korvun::engine::Rand m_rand { 3 };
    korvun::engine::Interpolator<float> alpha { 0.0f, 1.0f, 1.0f, korvun::engine::EasingMode::Linear, false, 0.0f };
};

} // namespace korvun::game
