/*
 * Fits a flat scene to its picture once, then pans the camera along y. SetAspectRatio scales the
 * scene, works out how far the camera may travel and creates posLerp; OnFrame advances posLerp and
 * copies its value to the camera. Until posLerp exists, no frame moves anything.
 */
#include "game/view/MiniCamera2d.h"

#include "foundation/core/Log.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Time.h"
#include "eng/core/Transform.h"
#include "eng/render/Camera.h"
#include "eng/render/Sprite.h"
#include "eng/render/SpriteRenderer.h"

namespace korvun::engine {

void MiniCamera2d::SetAspectRatio(eng::Rect rect, float scale)
{
    // posLerp doubles as the "already fitted" mark. The early returns below leave it empty, so a
    // later call can still do the fit.
    if (posLerp) {
        Log::Info("SetAspectRatio called but camera already moving");
        return;
    }
    if (rect.width == 0.0f) {
        Log::Warning("SetAspectRatio() with a rectangle that has 0 width.");
        return;
    }
    eng::Camera* cam = camera.Get();
    eng::Transform* scene = world.Get();
    eng::SpriteRenderer* floor = ground.Get();
    if (cam == nullptr || scene == nullptr || floor == nullptr || floor->sprite == nullptr || rect.height == 0.0f)
        return;
    const eng::Vector3 was = scene->LocalScale();
    scene->SetLocalScale({ scale, scale * rect.width / rect.height, was.z });
    const eng::Vector3 worldScale = scene->LocalScale();
    miniCamSize = { 2.0f * cam->orthographicSize * cam->Aspect(), 2.0f * cam->orthographicSize };
    const eng::Vector2 groundSize = floor->sprite->Size();
    // Ground 10 units high at a y scale of 2 with a visible height of 6 gives 10 - 3 = 7, so the
    // pan runs 7 units either side of the ground's centre without showing past its edge.
    worldSize = { groundSize.x * worldScale.x * 0.5f - miniCamSize.x * 0.5f,
        groundSize.y * worldScale.y * 0.5f - miniCamSize.y * 0.5f };
    eng::Transform& eye = cam->GetEntity().GetTransform();
    const eng::Vector3 at = floor->GetEntity().GetTransform().LocalPosition();
    eye.SetLocalPosition({ at.x, at.y, eye.LocalPosition().z });
    const float g = at.y * worldScale.y;
    posLerp.emplace(g - worldSize.y, g + worldSize.y, movementSpeed, EasingMode::Linear, true, 0.0f);
    posLerp->bounceInDelay = kEndWait;
    posLerp->bounceOutDelay = kEndWait;
}

void MiniCamera2d::OnFrame()
{
    // While animate is off the interpolator isn't advanced, so the pan later resumes from where it
    // stopped.
    if (!animate || !posLerp) return;
    eng::Camera* cam = camera.Get();
    if (cam == nullptr) return;
    InterpolatorExtensions::Interpolate(*posLerp, eng::Time::deltaTime());
    eng::Transform& eye = cam->GetEntity().GetTransform();
    const eng::Vector3 at = eye.LocalPosition();
    eye.SetLocalPosition({ at.x, posLerp->current, at.z });
}

void MiniCamera2d::Reflect(eng::Fields& fields)
{
    MiniCamera::Reflect(fields);
    fields.Add("ground", ground);
    fields.Add("movementSpeed", movementSpeed);
}

} // namespace korvun::engine
