#include "game/map/overlays/TownOverlays.h"

#include "game/map/ZoneShapes.h"
#include "game/map/overlays/MapOverlays.h"
#include "game/map/overlays/UrbanOverlay.h"
#include "game/world/Hex.h"
#include "game/world/WorldController.h"
#include "game/world/ZoneController.h"

#include "foundation/core/Format.h"
#include "foundation/view/StateSprite.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/render/Sprite.h"
#include "eng/render/SpriteRenderer.h"
#include "eng/res/Resources.h"

#include <optional>

namespace korvun::game {

namespace {

constexpr const char* kHolderName = "Towns";
/// Towns draw with the fields: over the zones' land, under their names, dots and tokens.
constexpr int kPhoneOrder = 2;
constexpr int kDesktopOrder = 4;
/// The desktop towns lie over the terrain's tint, a little above the fields.
constexpr float kDesktopLift = -3.5f;

std::string HolderName(const ZoneController& zone)
{
    return zone.ident() + " town";
}

/// The middle of the zone's urban hexes; none when it has none.
std::optional<eng::Vector2> TownCentre(const ZoneController& zone)
{
    eng::Vector2 sum;
    int count = 0;
    for (const Hex* hex : zone.hexes())
        if (hex->terrain == Hex::Terrain::Urban) {
            sum = sum + hex->position();
            ++count;
        }
    if (count == 0) return std::nullopt;
    return sum * (1.0f / static_cast<float>(count));
}

} // namespace

std::string TownOverlays::PictureName(int level)
{
    return korvun::engine::Format("sprites/overlays/town_level_{0}", level);
}

void TownOverlays::Attach(WorldController& world)
{
    AddMapOverlays(world);
    eng::Transform* under = GetEntity().GetTransform().Find(kHolderName);
    if (under == nullptr) under = &eng::CreateEntity(kHolderName, &GetEntity().GetTransform()).GetTransform();
    const eng::Mesh* terrain_mesh = world.desktopLayout ? TerrainMeshOf(world) : nullptr;
    std::optional<TerrainHeights> terrain;
    if (terrain_mesh != nullptr) terrain.emplace(*terrain_mesh);
    for (ZoneController* zone : world.zones) {
        if (zone == nullptr || TownOf(*zone) != nullptr) continue;
        const std::optional<eng::Vector2> centre = TownCentre(*zone);
        if (!centre) continue;
        eng::Entity& town = eng::CreateEntity(HolderName(*zone), under);
        float z = 0.0f;
        if (world.desktopLayout) z = (terrain ? terrain->At(*centre).value_or(0.0f) : 0.0f) + kDesktopLift;
        town.GetTransform().SetLocalPosition({ centre->x, centre->y, z });
        auto& picture = town.Add<eng::SpriteRenderer>();
        picture.sortingOrder = world.desktopLayout ? kDesktopOrder : kPhoneOrder;
        picture.drawsStill = true;
        auto& states = town.Add<korvun::engine::StateSprite>();
        states.mode = korvun::engine::StateSprite::Mode::WorldSprite;
        states.worldSprite = picture;
        for (int level = 0; level < kLevels; ++level)
            states.AddState(
                { korvun::engine::Format("level_{0}", level), eng::Resources::Load<eng::Sprite>(PictureName(level)) });
        states.SwitchState("level_0");
        UrbanOverlay& overlay = town.Add<UrbanOverlay>();
        if (OverlaySystem* system = MapOverlays::SystemOf(*zone)) {
            system->overlays.emplace_back(overlay);
            system->ApplyLevel(AbstractOverlay::Taxonomy::Urban);
        }
    }
}

UrbanOverlay* TownOverlays::TownOf(const ZoneController& zone) const
{
    eng::Transform* under = GetEntity().GetTransform().Find(kHolderName);
    eng::Transform* town = under != nullptr ? under->Find(HolderName(zone)) : nullptr;
    return town != nullptr ? town->GetEntity().Get<UrbanOverlay>() : nullptr;
}

TownOverlays& AddTownOverlays(WorldController& world)
{
    eng::Entity& entity = world.GetEntity();
    TownOverlays* towns = entity.Get<TownOverlays>();
    if (towns == nullptr) {
        towns = &entity.Add<TownOverlays>();
        towns->Attach(world);
    }
    return *towns;
}

} // namespace korvun::game
