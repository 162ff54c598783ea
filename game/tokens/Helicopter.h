#pragma once

#include "game/map/MapAgents.h"

#include "foundation/geometry/Interpolator.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <string>
#include <vector>

namespace korvun::game {

/// A helicopter that flies from the headquarters to a zone's centre and back, then removes itself. A map
/// widget: it only shows, and moves on the game's frame time.
class Helicopter : public eng::Script, public IWidget {
    ENG_SCRIPT(Helicopter, 22)

public:
    static constexpr const char* kTemplate = "prefabs/tokens/HelicopterWidget";
    static constexpr const char* kFlySound = "audio/Helicopter_flyby-v3";
    static constexpr const char* kFlyState = "HelicopterFly";

    /// From the headquarters' zone to the target; without a headquarters it removes itself.
    void Dispatch(WorldController& world, ZoneController& target) override;
    /// One step of the flight; false (and the helicopter removed) once it is back.
    bool Step(float dt);
    bool Returning() const { return m_returning; }

    AgentProperties agent { 75.0f, 100.0f, -90.0f };
    ZoneController* from = nullptr;
    ZoneController* to = nullptr;
    std::vector<eng::Vector2> path;
    size_t point = 0;
    eng::Vector2 direction;
    float heading = 0.0f;
    bool flying = false;
    std::string animationState; ///< the looping state while flying, empty at rest

protected:
    void OnFrame() override;

private:
    void Start(std::vector<eng::Vector2> points);

    korvun::engine::Interpolator<float> interpolateAlpha { 1.0f, 0.0f, 0.25f, korvun::engine::EasingMode::Linear, false,
        0.0f };
    bool m_returning = false;
};

} // namespace korvun::game
