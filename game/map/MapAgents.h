#pragma once

namespace korvun::game {

class WorldController;
class ZoneController;

/// How a map agent moves: map units a second, degrees a second it may turn, and the degrees added to its
/// heading so that its picture faces the way it travels.
struct AgentProperties {
    AgentProperties(float travel, float rotation, float starting)
        : travelSpeed(travel)
        , rotationSpeed(rotation)
        , startingAngle(starting)
    {
    }
    float travelSpeed;
    float rotationSpeed;
    float startingAngle;
};

/// Something that crosses the map once, sent toward a zone, and then removes itself. It never touches the
/// rules.
class IWidget {
public:
    virtual ~IWidget() = default;
    virtual void Dispatch(WorldController& world, ZoneController& target) = 0;
};

} // namespace korvun::game
