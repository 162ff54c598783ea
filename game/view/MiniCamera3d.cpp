/*
 * Circles a centre object with whichever of two cameras is switched on. Both start off, and the
 * two Enable methods each turn one on and the other off. Each frame Orbit turns the active camera
 * through Turn and adds the degrees Turn reports to that camera's running angle.
 */
#include "game/view/MiniCamera3d.h"

#include "game/view/CameraAim.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Time.h"
#include "eng/core/Transform.h"

namespace korvun::engine {

namespace {

void Switch(eng::Transform* object, bool on)
{
    if (object != nullptr) object->GetEntity().SetActive(on);
}

bool Shown(const eng::Transform* object)
{
    return object != nullptr && object->GetEntity().ActiveSelf();
}

} // namespace

void MiniCamera3d::OnCreated()
{
    Switch(drone.Get(), false);
    Switch(overview.Get(), false);
}

void MiniCamera3d::EnableDroneCamera()
{
    Switch(drone.Get(), true);
    Switch(overview.Get(), false);
}

void MiniCamera3d::EnableWorldCamera()
{
    Switch(drone.Get(), false);
    Switch(overview.Get(), true);
}

void MiniCamera3d::OnFrame()
{
    Orbit(eng::Time::deltaTime());
}

void MiniCamera3d::Orbit(float dt)
{
    // At quality level 0 neither the cameras nor the stored angles change.
    if (korvun::game::App::sharedSettings().video.qualitylevel == 0) return;
    // The rotation flag holds back the drone only; the overview turns whenever it is on. At speed
    // 2 and direction 1, a frame of 0.5 s turns 1 degree, and direction -1 reverses it.
    if (eng::Transform* eye = drone.Get(); Shown(eye) && rotation)
        m_droneAngle += Turn(*eye, dt * droneRotateSpeed * static_cast<float>(directionOfRotation));
    if (eng::Transform* eye = overview.Get(); Shown(eye))
        m_overviewAngle += Turn(*eye, dt * overviewRotateSpeed * static_cast<float>(overviewDirectionOfRotation));
}

float MiniCamera3d::Turn(eng::Transform& eye, float degrees)
{
    const eng::Transform* centre = hq.Get();
    // Reporting 0 keeps the stored angle equal to the turning really done.
    if (centre == nullptr) return 0.0f;
    // The camera is aimed at the centre first and then swung about that same point.
    LookAt(eye, centre->Position());
    RotateAround(eye, centre->Position(), axisOfRotation, degrees);
    return degrees;
}

void MiniCamera3d::Reflect(eng::Fields& fields)
{
    MiniCamera::Reflect(fields);
    fields.Add("drone", drone);
    fields.Add("overview", overview);
    fields.Add("hq", hq);
    fields.Add("droneRotateSpeed", droneRotateSpeed);
    fields.Add("rotation", rotation);
    fields.Add("directionOfRotation", directionOfRotation);
    fields.Add("axisOfRotation", axisOfRotation);
    fields.Add("overviewRotateSpeed", overviewRotateSpeed);
    fields.Add("overviewDirectionOfRotation", overviewDirectionOfRotation);
}

} // namespace korvun::engine
