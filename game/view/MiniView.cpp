/*
 * Ties a picture in a window to a mini camera. OnCreated sets the starting state, the first frame
 * fits the camera to the picture, and OnShow and OnHide then switch the camera's object and the
 * view together. The active state of the camera's object serves as the record of whether the
 * picture is shown, so a repeated show or hide does nothing.
 */
#include "game/view/MiniView.h"

#include "game/view/MiniCamera.h"
#include "game/view/Tutorial.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Scene.h"
#include "eng/core/Transform.h"
#include "eng/ui/Image.h"
#include "eng/ui/UiRect.h"
#include "eng/ui/UiSystem.h"

namespace korvun::engine {

namespace {

eng::Entity* CameraObject(const eng::Handle<MiniCamera>& camera)
{
    MiniCamera* found = camera.Get();
    return found != nullptr ? &found->GetEntity() : nullptr;
}

} // namespace

void MiniView::OnCreated()
{
    eng::Entity* object = CameraObject(camera);
    eng::Entity* shown = view.Get();
    if (object == nullptr || shown == nullptr) return;
    // A toggled camera starts dark and waits for OnShow. One that isn't toggled is switched on
    // here, because OnShow and OnHide both return early for it.
    if (toggleCamera) {
        object->SetActive(false);
        shown->SetActive(false);
    } else if (!object->ActiveSelf()) {
        object->SetActive(true);
        shown->SetActive(true);
    }
}

void MiniView::OnFirstFrame()
{
    CalibrateCamera();
}

void MiniView::CalibrateCamera()
{
    eng::Image* picture = rawImage.Get();
    if (picture == nullptr) return;
    // The picture's rectangle is read after the layout of the screen as it is now.
    if (eng::UiSystem* ui = eng::UiSystem::Find(picture->GetEntity().GetScene().GetEngine())) ui->UpdateLayouts();
    MiniCamera* found = camera.Get();
    const eng::UiRect* area = picture->Rect();
    // The size is passed in interface units, along with this view's own scale; without a camera or
    // a rectangle no fit takes place.
    if (found != nullptr && area != nullptr) found->SetAspectRatio(area->GetRect(), scale);
}

void MiniView::OnShow()
{
    eng::Entity* object = CameraObject(camera);
    eng::Entity* shown = view.Get();
    if (object == nullptr || shown == nullptr || object->ActiveSelf() || !toggleCamera) return;
    shown->SetActive(true);
    object->SetActive(true);
    // The camera can't be null here, since its object was found through the same handle. During a
    // tutorial the flag keeps its current value.
    if (!korvun::game::Tutorial::IsActive()) camera.Get()->animate = true;
}

void MiniView::OnHide()
{
    eng::Entity* object = CameraObject(camera);
    eng::Entity* shown = view.Get();
    // A camera already off returns here, before its animate flag is touched.
    if (object == nullptr || shown == nullptr || !object->ActiveSelf() || !toggleCamera) return;
    shown->SetActive(false);
    object->SetActive(false);
    if (!korvun::game::Tutorial::IsActive()) camera.Get()->animate = false;
}

void MiniView::Reflect(eng::Fields& fields)
{
    fields.Add("camera", camera);
    fields.Add("rawImage", rawImage);
    fields.Add("view", view);
    fields.Add("toggleCamera", toggleCamera);
    fields.Add("scale", scale);
    fields.Add("lastKnownScale", lastKnownScale);
}

} // namespace korvun::engine
