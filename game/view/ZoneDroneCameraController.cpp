/*
 * Sends a camera slowly along a dolly track and keeps it turned to a target point, drawing into a
 * texture that other views fetch through Picture. Creation readies the track, the texture and the
 * drift, and leaves the camera's entity inactive. Each frame then advances the drift and aims
 * again, while callers place the rig over a zone and switch the camera on and off.
 */
#include "game/view/ZoneDroneCameraController.h"

#include "game/view/CameraAim.h"
#include "game/view/DollyTrack.h"

#include "game/world/ZoneController.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Time.h"
#include "eng/core/Transform.h"
#include "eng/render/Camera.h"
#include "eng/render/RenderTexture.h"

#include <algorithm>

namespace korvun::game {

void ZoneDroneCameraController::OnCreated()
{
    // A dolly already set wins; otherwise it is taken from the virtual camera's entity.
    if (dolly.Get() == nullptr)
        if (eng::Entity* rig = virtualCamera.Get()) dolly = rig->Get<korvun::engine::DollyTrack>();
    interpolator.emplace(kTrackStart, kTrackEnd, droneCamSpeed, korvun::engine::EasingMode::Wave, true, 0.0f);
    // A target texture already on the camera is kept. A made one has its sides held to 1 to 2048,
    // so a width of 0 gives 1 and 5000 gives 2048.
    if (eng::Camera* eye = camera.Get(); eye != nullptr && eye->targetTexture == nullptr)
        eye->targetTexture = std::make_shared<eng::RenderTexture>(
            std::clamp(pictureWidth, 1, 2048), std::clamp(pictureHeight, 1, 2048));
    if (korvun::engine::DollyTrack* track = dolly.Get()) track->SetPathPosition(kTrackStart);
    Aim();
    Deactivate();
}

void ZoneDroneCameraController::OnFrame()
{
    // Empty until OnCreated has run.
    if (!interpolator) return;
    if (!korvun::engine::InterpolatorExtensions::Interpolate(*interpolator, eng::Time::deltaTime())) return;
    if (korvun::engine::DollyTrack* track = dolly.Get()) track->SetPathPosition(interpolator->current);
    Aim();
}

void ZoneDroneCameraController::Aim()
{
    eng::Camera* eye = camera.Get();
    const eng::Transform* target = camTarget.Get();
    if (eye != nullptr && target != nullptr)
        korvun::engine::LookAt(eye->GetEntity().GetTransform(), target->Position());
}

void ZoneDroneCameraController::UpdatePosition(const ZoneController& zone)
{
    const eng::Vector2 c = zone.polygon.ComputeCentroid();
    eng::Transform& rig = GetEntity().GetTransform();
    const eng::Transform* target = camTarget.Get();
    // The target must move with the rig for this to work: with the target 3 ahead and a centroid
    // at y 20, the rig goes to y 17 and the target lands on 20. Without a target the rig itself
    // stands at the centroid.
    const float ahead = target != nullptr ? target->Position().y - rig.Position().y : 0.0f;
    rig.SetLocalPosition({ c.x, c.y - ahead, rig.Position().z });
    Aim();
}

void ZoneDroneCameraController::Activate()
{
    if (eng::Camera* eye = camera.Get()) eye->GetEntity().SetActive(true);
}

void ZoneDroneCameraController::Deactivate()
{
    if (eng::Camera* eye = camera.Get()) eye->GetEntity().SetActive(false);
}

bool ZoneDroneCameraController::IsActive() const
{
    const eng::Camera* eye = camera.Get();
    return eye != nullptr && eye->GetEntity().ActiveSelf();
}

std::shared_ptr<eng::RenderTexture> ZoneDroneCameraController::Picture() const
{
    const eng::Camera* eye = camera.Get();
    return eye != nullptr ? eye->targetTexture : nullptr;
}

void ZoneDroneCameraController::Reflect(eng::Fields& fields)
{
    fields.Add("camera", camera);
    fields.Add("virtualCamera", virtualCamera);
    fields.Add("dolly", dolly);
    fields.Add("camTarget", camTarget);
    fields.Add("droneCamSpeed", droneCamSpeed);
    fields.Add("pictureWidth", pictureWidth);
    fields.Add("pictureHeight", pictureHeight);
}

} // namespace korvun::game
