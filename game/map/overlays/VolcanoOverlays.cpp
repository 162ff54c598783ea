/*
 * Builds the map's volcano as a cone picture with a lava sprite over it and hands it to the
 * world's overlay system. Attach needs the map's meta, a place object in it and a
 * WorldOverlaySystem in the scene; if one is missing it leaves without building a picture. The
 * picture is put together while inactive, woken once its parts are linked, and only then added to
 * the system, which is told to apply the eruption level.
 */
#include "game/map/overlays/VolcanoOverlays.h"

#include "game/map/ZoneShapes.h"
#include "game/map/overlays/EruptionOverlay.h"
#include "game/map/overlays/MapOverlays.h"
#include "game/map/overlays/OverlayPictures.h"
#include "game/map/overlays/WorldOverlaySystem.h"
#include "game/world/WorldController.h"
#include "game/world/WorldMeta.h"

#include "eng/anim/Animator.h"
#include "eng/anim/AnimatorController.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/core/Transform.h"
#include "eng/render/Sprite.h"
#include "eng/render/SpriteRenderer.h"
#include "eng/res/Resources.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace korvun::game {

namespace {

constexpr const char* kVolcanoesHolder = "Volcanoes";
constexpr const char* kVolcanoPictureName = "Volcano";
constexpr const char* kLavaName = "Lava";
/// The desktop's cone is sunk into a bowl at its top: the picture lies on the bowl's rim, this far out, where
/// the camera sees it whole.
constexpr float kCraterRim = 24.0f;
/// The lava lies just over the cone, towards the camera.
constexpr float kLavaLift = -0.2f;

/// The highest ground round the crater (the lowest z: z runs away from the camera).
std::optional<float> RimOf(const TerrainHeights* terrain, eng::Vector2 crater)
{
    // Without terrain there is no rim height to give, and the picture gets an empty ground value.
    if (terrain == nullptr) return std::nullopt;
    std::optional<float> rim;
    for (int i = 0; i < 12; ++i) {
        // Twelve points, 30 degrees apart: i = 3 gives a quarter turn, a point 24 units from the
        // crater along y.
        const float a = 6.2831853f * static_cast<float>(i) / 12.0f;
        // Points without a height are left out. Heights of -1 and -3 leave a rim of -3, the one
        // nearer the camera; if no point has a height, the result stays empty.
        if (const std::optional<float> z = terrain->At(crater + eng::Vector2 { std::cos(a), std::sin(a) } * kCraterRim))
            rim = std::min(rim.value_or(*z), *z);
    }
    return rim;
}

WorldOverlaySystem* WorldSystemOf(const WorldController& world)
{
    for (eng::Entity* root : world.GetEntity().GetScene().RootEntities())
        if (WorldOverlaySystem* found = root->GetInChildren<WorldOverlaySystem>(true)) return found;
    return nullptr;
}

} // namespace

void VolcanoOverlays::Attach(WorldController& world)
{
    // Volcano() finds an earlier picture by name, so a second call does not build another.
    if (world.meta == nullptr || Volcano() != nullptr) return;
    const eng::Transform* place = world.meta->GetEntity().GetTransform().Find(kPlaceName);
    if (place == nullptr) return;
    AddMapOverlays(world);
    WorldOverlaySystem* system = WorldSystemOf(world);
    // Checked before the holder and picture are created, so leaving here puts no half-built
    // volcano on the map.
    if (system == nullptr) return;
    const eng::Vector3 crater = place->Position();
    const eng::Vector2 at { crater.x, crater.y };
    const std::optional<TerrainHeights> terrain = PictureTerrain(world);
    const TerrainHeights* heights = terrain ? &*terrain : nullptr;

    eng::Transform& under = OverlayPictureHolder(GetEntity().GetTransform(), kVolcanoesHolder);
    eng::Entity& picture = eng::CreateEntity(kVolcanoPictureName, &under);
    // Built asleep: the overlay reads its animation and lava when it wakes.
    picture.SetActive(false);
    AddOverlayPicture(picture, world, heights, at, { { "volcano", kPicture } }, RimOf(heights, at));
    eng::Entity& lava_object = eng::CreateEntity(kLavaName, &picture.GetTransform());
    lava_object.GetTransform().SetLocalPosition({ 0.0f, 0.0f, kLavaLift });
    auto& lava = lava_object.Add<eng::SpriteRenderer>();
    lava.sprite = eng::Resources::Load<eng::Sprite>(kLavaPicture);
    // Drawn one step after the cone in sorting order, in addition to the small lift in z.
    if (const auto* body = picture.Get<eng::SpriteRenderer>()) lava.sortingOrder = body->sortingOrder + 1;
    auto& animator = picture.Add<eng::Animator>();
    animator.SetController(eng::AnimatorController::Load(kAnimation));
    auto& volcano = picture.Add<EruptionOverlay>();
    // Both handles must be set before SetActive(true) below, since the overlay reads them on
    // waking.
    volcano.animator = eng::Handle<eng::Animator>(&animator);
    volcano.volcanoLava = eng::Handle<eng::SpriteRenderer>(&lava);
    picture.SetActive(true);
    system->overlays.emplace_back(volcano);
    // The volcano is already in the system's list here, so the present eruption level is applied
    // with it included.
    system->ApplyLevel(AbstractOverlay::Taxonomy::Eruption);
}

EruptionOverlay* VolcanoOverlays::Volcano() const
{
    eng::Transform* under = GetEntity().GetTransform().Find(kVolcanoesHolder);
    eng::Transform* picture = under != nullptr ? under->Find(kVolcanoPictureName) : nullptr;
    return picture != nullptr ? picture->GetEntity().Get<EruptionOverlay>() : nullptr;
}

VolcanoOverlays& AddVolcanoOverlays(WorldController& world)
{
    eng::Entity& entity = world.GetEntity();
    VolcanoOverlays* volcanoes = entity.Get<VolcanoOverlays>();
    // The script stays on the entity even when Attach found no place for a volcano, so later calls
    // return it without trying again.
    if (volcanoes == nullptr) {
        volcanoes = &entity.Add<VolcanoOverlays>();
        volcanoes->Attach(world);
    }
    return *volcanoes;
}

} // namespace korvun::game
