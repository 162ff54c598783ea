#include "game/map/overlays/OverlayPictures.h"

#include "game/map/ZoneShapes.h"
#include "game/map/overlays/MapOverlays.h"
#include "game/map/zones/WaterAnimator.h"
#include "game/world/WorldController.h"

#include "foundation/view/StateSprite.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/render/Sprite.h"
#include "eng/render/SpriteRenderer.h"
#include "eng/res/Resources.h"

#include <algorithm>

namespace korvun::game {

korvun::engine::StateSprite& AddOverlayPicture(eng::Entity& picture, const WorldController& world,
    const TerrainHeights* terrain, eng::Vector2 at, const std::vector<std::pair<std::string, std::string>>& states,
    std::optional<float> ground)
{
    float z = 0.0f;
    if (world.desktopLayout)
        z = ground.value_or(terrain != nullptr ? terrain->At(at).value_or(0.0f) : 0.0f)
            + OverlayPicturePlace::kDesktopLift;
    picture.GetTransform().SetLocalPosition({ at.x, at.y, z });
    auto& renderer = picture.Add<eng::SpriteRenderer>();
    renderer.sortingOrder = world.desktopLayout ? OverlayPicturePlace::kDesktopOrder : OverlayPicturePlace::kPhoneOrder;
    renderer.drawsStill = true;
    auto& shown = picture.Add<korvun::engine::StateSprite>();
    shown.mode = korvun::engine::StateSprite::Mode::WorldSprite;
    shown.worldSprite = renderer;
    for (const auto& [state, resource] : states)
        shown.AddState({ state, eng::Resources::Load<eng::Sprite>(resource) });
    if (!states.empty()) shown.SwitchState(states.front().first);
    return shown;
}

float GroundOverWater(const TerrainHeights* terrain, eng::Vector2 from, eng::Vector2 to)
{
    float ground = WaterAnimator::kDesktopWaterLevel;
    if (terrain != nullptr)
        for (const eng::Vector2 bank : { from, to })
            ground = std::min(ground, terrain->At(bank).value_or(ground));
    return ground;
}

std::optional<TerrainHeights> PictureTerrain(const WorldController& world)
{
    std::optional<TerrainHeights> terrain;
    if (const eng::Mesh* mesh = world.desktopLayout ? TerrainMeshOf(world) : nullptr) terrain.emplace(*mesh);
    return terrain;
}

void JoinZoneOverlays(AbstractOverlay& overlay, ZoneController& zone, AbstractOverlay::Taxonomy subject)
{
    if (OverlaySystem* system = MapOverlays::SystemOf(zone)) {
        system->overlays.emplace_back(overlay);
        system->ApplyLevel(subject);
    }
}

eng::Transform& OverlayPictureHolder(eng::Transform& owner, const std::string& name)
{
    if (eng::Transform* found = owner.Find(name)) return *found;
    return eng::CreateEntity(name, &owner).GetTransform();
}

std::string ZonePictureName(const ZoneController& zone, std::string_view kind)
{
    return zone.ident() + " " + std::string(kind);
}

} // namespace korvun::game
