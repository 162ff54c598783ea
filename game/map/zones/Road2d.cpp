/*
 * Chooses a road's material by building a file name from its type, level and traffic and loading
 * that file, with one trail material as the fallback. Rebuilding the mesh reads the traffic state
 * back from the material in use and applies a material again for the new ribbon.
 */
#include "game/map/zones/Road2d.h"

#include "foundation/core/Format.h"
#include "foundation/core/Log.h"

#include "eng/core/Entity.h"
#include "eng/render/Material.h"
#include "eng/render/MeshRenderer.h"
#include "eng/res/Resources.h"

#include <array>
#include <string_view>

namespace korvun::game {

namespace {

constexpr std::string_view kMaterialFile[] = { ".json" };
constexpr const char* kFallback = "Road_trail_3";

} // namespace

std::string Road2d::MaterialName(RoadType type, int32_t level, bool showCars)
{
    if (level <= 0) return "Road_none";
    static constexpr std::array<const char*, 3> kTypes { "tarmac", "road", "trail" };
    // The table's order must match the numbers of RoadType. The clamp keeps the index in range: 5
    // becomes 2, trail, and -1 becomes 0, tarmac.
    const char* kind = kTypes[static_cast<size_t>(std::clamp(static_cast<int32_t>(type), 0, 2))];
    // Tarmac at level 2 without cars gives Road_tarmac_2_no_cars.
    return korvun::engine::Format("Road_{0}_{1}{2}", kind, level, showCars ? "" : "_no_cars");
}

std::shared_ptr<eng::Material> Road2d::GetMaterial(bool showCars)
{
    const std::string material = MaterialName(roadType, roadLevel, showCars);
    const std::string path = kMaterialFolder + material;
    if (eng::Resources::FindFile(path, kMaterialFile)) return eng::Resources::LoadMaterial(path);
    korvun::engine::Log::Warning("Could not load road material '{0}'.", material);
    // A data folder without road materials keeps the plain ribbon in its kind's colours.
    const std::string fallback = std::string(kMaterialFolder) + kFallback;
    // With the fallback absent as well, the caller gets null.
    if (!eng::Resources::FindFile(fallback, kMaterialFile)) return nullptr;
    return eng::Resources::LoadMaterial(fallback);
}

void Road2d::RecreateMesh()
{
    Road::RecreateMesh();
    eng::MeshRenderer* renderer = GetEntity().Get<eng::MeshRenderer>();
    const std::shared_ptr<eng::Material> shared = renderer != nullptr ? renderer->SharedMaterial() : nullptr;
    // Without a renderer or a material, traffic counts as shown; only an enabled NOCARS keyword
    // turns it off.
    ApplyMaterial(shared == nullptr || !shared->IsKeywordEnabled(kNoCars));
}

} // namespace korvun::game
