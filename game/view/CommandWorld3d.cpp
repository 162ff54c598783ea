/*
 * Moves the two 3D cameras with the centre's progress, swaps the ground by floor kind and sets the
 * concrete's opacity. UpdateCamera is the common path: OnCreated and Improve run it after their
 * base step, and it hands each camera to Place with its own ends and modifier. PassMeta stores the
 * kind that ReloadFloor reads, while the Record methods overwrite the ends the next UpdateCamera
 * uses.
 */
#include "game/view/CommandWorld3d.h"

#include "game/view/CameraAim.h"
#include "game/view/MiniCamera3d.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"

#include "foundation/core/Log.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Transform.h"
#include "eng/render/Material.h"
#include "eng/render/MeshRenderer.h"

#include <algorithm>

namespace korvun::game {

namespace {

bool LowestQuality()
{
    return App::sharedSettings().video.qualitylevel == 0;
}

/// One camera of the pull-back: between its two ends by the progress, turned about the headquarters by the orbit
/// it has made, looking at the headquarters.
void Place(eng::Transform* eye, eng::Vector3 in, eng::Vector3 out, float along, const eng::Transform* hq,
    eng::Vector3 axis, float turned)
{
    if (eye == nullptr) return;
    // Starting from the unturned position each time keeps the orbit from adding up over repeated
    // calls. LookAt has to come last, because both the move and the turn change the direction to
    // the headquarters.
    eye->SetLocalPosition(in + (out - in) * along);
    if (hq == nullptr) return;
    if (!LowestQuality()) korvun::engine::RotateAround(*eye, hq->Position(), axis, turned);
    korvun::engine::LookAt(*eye, hq->Position());
}

void Show(const eng::Handle<eng::MeshRenderer>& floor, bool shown)
{
    if (eng::MeshRenderer* renderer = floor.Get()) renderer->GetEntity().SetActive(shown);
}

} // namespace

void CommandWorld3d::Reflect(eng::Fields& f)
{
    CommandWorld::Reflect(f);
    f.Add("floorGrass", floorGrass);
    f.Add("floorSand", floorSand);
    f.Add("floorStone", floorStone);
    f.Add("floorConcrete", floorConcrete);
    f.Add("droneZoomIn", droneZoomIn);
    f.Add("droneZoomOut", droneZoomOut);
    f.Add("overviewZoomIn", overviewZoomIn);
    f.Add("overviewZoomOut", overviewZoomOut);
    f.Add("droneZoomModifier", droneZoomModifier);
    f.Add("overviewZoomModifier", overviewZoomModifier);
    f.Add("shadows", shadows);
}

void CommandWorld3d::OnCreated()
{
    CommandWorld::OnCreated();
    UpdateCamera();
}

void CommandWorld3d::OnEnabled()
{
    // The quality is read only here, so a changed setting reaches the shadows when the component
    // is next enabled.
    if (eng::Entity* cast = shadows.Get()) cast->SetActive(!LowestQuality());
}

void CommandWorld3d::Improve()
{
    CommandWorld::Improve();
    UpdateCamera();
}

void CommandWorld3d::FadeFloor(float percent)
{
    if (eng::MeshRenderer* concrete = floorConcrete.Get()) {
        eng::Material& material = concrete->GetMaterial();
        eng::Color colour = material.GetColor("_Color");
        // The value is a fraction, not 0 to 100: 0.4 gives alpha 0.4 and 40 gives 1. The red,
        // green and blue read from the material are kept.
        colour.a = std::clamp(percent, 0.0f, 1.0f);
        material.SetColor("_Color", colour);
    }
}

void CommandWorld3d::PassMeta(int32_t floorType)
{
    worldMeta = floorType;
    ReloadFloor();
}

void CommandWorld3d::ReloadFloor()
{
    // An unset or unknown kind leaves the floors as they were; after 1 and then 7 the sand stays
    // visible, though worldMeta holds 7.
    if (!worldMeta || *worldMeta < 0 || *worldMeta > 2) return;
    Show(floorGrass, *worldMeta == 0);
    Show(floorSand, *worldMeta == 1);
    Show(floorStone, *worldMeta == 2);
}

korvun::engine::MiniCamera3d* CommandWorld3d::camera3d() const
{
    // Null when the camera is unset or of another type, so callers must test it.
    return dynamic_cast<korvun::engine::MiniCamera3d*>(camera.Get());
}

void CommandWorld3d::UpdateCamera()
{
    korvun::engine::MiniCamera3d* eyes = camera3d();
    if (eyes == nullptr) return;
    // Each modifier scales the shared progress: at 0.5, the default modifiers take the drone 0.05
    // of its way and the overview camera 0.5.
    const float t = NormalisedProgress();
    const eng::Transform* hq = eyes->hq.Get();
    Place(eyes->drone.Get(), droneZoomIn, droneZoomOut, t * droneZoomModifier, hq, eyes->axisOfRotation,
        eyes->droneAngle());
    Place(eyes->overview.Get(), overviewZoomIn, overviewZoomOut, t * overviewZoomModifier, hq, eyes->axisOfRotation,
        eyes->overviewAngle());
}

namespace {

void Record(const eng::Transform* eye, eng::Vector3& into, const char* said)
{
    if (eye == nullptr) return;
    // Local, as Place sets it. Without a camera the old end stays and nothing is logged.
    into = eye->LocalPosition();
    korvun::engine::Log::Editor(said);
}

} // namespace

void CommandWorld3d::RecordDroneZoomIn()
{
    if (auto* eyes = camera3d()) Record(eyes->drone.Get(), droneZoomIn, "Drone zoom in camera position recorded");
}

void CommandWorld3d::RecordDroneZoomOut()
{
    if (auto* eyes = camera3d()) Record(eyes->drone.Get(), droneZoomOut, "Drone zoom out camera position recorded");
}

void CommandWorld3d::RecordOverviewZoomIn()
{
    if (auto* eyes = camera3d())
        Record(eyes->overview.Get(), overviewZoomIn, "Overview zoom in camera position recorded");
}

void CommandWorld3d::RecordOverviewZoomOut()
{
    if (auto* eyes = camera3d())
        Record(eyes->overview.Get(), overviewZoomOut, "Overview zoom out camera position recorded");
}

} // namespace korvun::game
