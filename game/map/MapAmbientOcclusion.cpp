/*
 * Builds a desktop map's occlusion volume on demand. The name of the map's root entity picks a
 * profile file, and a new child entity gets both the volume that uses it and the component that
 * switches it. A later call finds that volume below the root and returns it, so nothing is built
 * twice.
 */
#include "game/map/MapAmbientOcclusion.h"

#include "game/app/settings/PostProcessingProfileSettings.h"
#include "game/world/WorldController.h"
#include "game/world/WorldMeta.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Handle.h"
#include "eng/core/Transform.h"
#include "eng/render/PostProcessing.h"
#include "eng/res/Resources.h"

#include <string>
#include <string_view>

namespace korvun::game {

namespace {

constexpr const char* kMapOcclusionProfiles = "postprocessing/levels/";
constexpr std::string_view kMapOcclusionProfileExtension[] = { ".json" };

} // namespace

eng::PostProcessVolume* AddAmbientOcclusion(WorldController& world)
{
    if (!world.desktopLayout || world.meta == nullptr) return nullptr;
    eng::Entity& map = world.meta->GetEntity();
    // Any volume already below the root counts as made, whoever put it there, and is returned
    // unchanged.
    if (eng::PostProcessVolume* made = map.GetInChildren<eng::PostProcessVolume>(true)) return made;
    // The path stays without an extension: a root named "delta" gives
    // "postprocessing/levels/delta". The file search takes ".json" separately, and the load takes
    // the bare path.
    const std::string profile = kMapOcclusionProfiles + map.name;
    // Checked before anything is created, so a map without a profile gets no empty entity under
    // its root.
    if (!eng::Resources::FindFile(profile, kMapOcclusionProfileExtension)) return nullptr;
    eng::Entity& entity = eng::CreateEntity("Post Processing", &map.GetTransform());
    // The volume is named to the switch before the switch is created, so its creation reads the setting.
    entity.SetActive(false);
    eng::PostProcessVolume& volume = entity.Add<eng::PostProcessVolume>();
    volume.profile = eng::Resources::Load<eng::PostProcessProfile>(profile);
    auto& settings = entity.Add<korvun::engine::PostProcessingProfileSettings>();
    settings.volume = eng::Handle<eng::PostProcessVolume>(&volume);
    entity.SetActive(true);
    return &volume;
}

} // namespace korvun::game
