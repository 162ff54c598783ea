#include "game/map/cameras/DesktopMiniCameras.h"

#include "game/view/ZoneDroneCameraController.h"

#include "game/world/WorldController.h"

#include "foundation/core/Log.h"

#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"

#include <memory>
#include <string_view>

namespace korvun::game {

namespace {

constexpr const char* kZoneDrone = "PC/prefabs/cameras/ZoneDroneCamera";
constexpr std::string_view kTemplateFile[] = { ".json" };

} // namespace

ZoneDroneCameraController* AddZoneDrone(WorldController& world)
{
    eng::Scene& level = world.GetEntity().GetScene();
    if (!eng::Resources::FindFile(kZoneDrone, kTemplateFile)) {
        korvun::engine::Log::Info(
            "The data folder holds no zone drone \"{0}\"; the zone overview has no picture.", kZoneDrone);
        return nullptr;
    }
    const std::shared_ptr<const eng::Template> rig = eng::Resources::LoadTemplate(kZoneDrone);
    if (rig == nullptr) return nullptr;
    return eng::Copy(*rig, level).Get<ZoneDroneCameraController>();
}

} // namespace korvun::game
