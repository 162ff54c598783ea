#pragma once

#include "game/view/MiniCamera.h"

#include "eng/core/Handle.h"
#include "eng/core/Math.h"

#include <cstdint>

namespace eng {
class Transform;
}

namespace korvun::engine {

/// A small 3D scene around a headquarters model, seen by a drone camera or an overview camera (one at a
/// time), each circling the headquarters. The orbit stands still at the lowest video quality; the angles it
/// turned are kept, so a scene that moves the cameras can put the orbit back.
class MiniCamera3d final : public MiniCamera {
    ENG_SCRIPT(MiniCamera3d, 0)

public:
    /// Drone on, overview off.
    void EnableDroneCamera();
    /// Drone off, overview on.
    void EnableWorldCamera();
    /// One frame of the orbit with that frame time.
    void Orbit(float dt);

    float droneAngle() const { return m_droneAngle; }
    float overviewAngle() const { return m_overviewAngle; }

    void Reflect(eng::Fields& fields) override;

    eng::Handle<eng::Transform> drone;
    eng::Handle<eng::Transform> overview;
    eng::Handle<eng::Transform> hq;
    float droneRotateSpeed = 2.0f;
    bool rotation = true;
    int32_t directionOfRotation = 1;
    eng::Vector3 axisOfRotation { 0.0f, 15.0f, 0.0f };
    float overviewRotateSpeed = 1.0f;
    int32_t overviewDirectionOfRotation = 1;

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    /// Turns one camera about the headquarters; the degrees turned.
    float Turn(eng::Transform& eye, float degrees);

    float m_droneAngle = 0.0f;
    float m_overviewAngle = 0.0f;
};

} // namespace korvun::engine
