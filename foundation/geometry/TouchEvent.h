#pragma once

#include "eng/core/Math.h"
#include "eng/input/Input.h"

#include <optional>
#include <vector>

namespace eng {
class Collider2D;
class Entity;
struct PointerRecord;
} // namespace eng

namespace korvun::engine {

class InputEvents;

/// One touch as one dispatch hands it to handlers: where it is on the interface and in the world, how it
/// moved, and what lies under it.
class TouchEvent {
public:
    /// More than 4 pixels along x or y since the last frame.
    bool hasMoved() const;
    float deltaTime() const { return raw.delta_time; }
    /// The interface's last pointer record for this finger, or null.
    const eng::PointerRecord* pointerEventData() const;
    /// The interface objects under the pointer, found on first use (the top-most one: the interface's
    /// raycast answers one).
    const std::vector<eng::Entity*>& raycastGuiResults();
    bool IsOver(const eng::Collider2D* collider) const;
    /// A 2D collider or interface hit belongs to the entity.
    bool IsProbablyOver(const eng::Entity* object);

    eng::Vector2 world;
    eng::Vector2 displacement; ///< This frame's movement minus the last recorded one.
    bool isOverGui = false;
    eng::Vector2 screen; ///< In the interface camera's world, or pixels without one.
    eng::Touch raw;
    int observations = 0;
    int ignores = 0;
    InputEvents* system = nullptr;
    eng::TouchPhase phase = eng::TouchPhase::Began;
    std::vector<eng::Collider2D*> colliders2d; ///< Valid during this dispatch only.

private:
    std::optional<std::vector<eng::Entity*>> _raycastGuiResults;
};

} // namespace korvun::engine
