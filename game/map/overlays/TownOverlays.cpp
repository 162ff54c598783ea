/*
 * Gives zones with urban hexes a town picture and joins each picture to its zone's overlays under
 * the Urban taxonomy. AddTownOverlays is the way in: it adds the script to the world's entity and
 * runs Attach when the script is new. Attach puts the pictures under one holder, and TownOf finds
 * them again by holder and picture name, so the script keeps no list of its own.
 */
#include "game/map/overlays/TownOverlays.h"

#include "game/map/ZoneShapes.h"
#include "game/map/overlays/MapOverlays.h"
#include "game/map/overlays/OverlayPictures.h"
#include "game/map/overlays/UrbanOverlay.h"
#include "game/world/Hex.h"
#include "game/world/WorldController.h"
#include "game/world/ZoneController.h"

#include "foundation/core/Format.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Transform.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace korvun::game {

namespace {

constexpr const char* kTownsHolder = "Towns";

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
    // Guards the division below and tells Attach to skip the zone. Two urban hexes at x 10 and 20
    // sum to 30, and 30 * 1/2 puts the centre at 15.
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
    eng::Transform& under = OverlayPictureHolder(GetEntity().GetTransform(), kTownsHolder);
    const std::optional<TerrainHeights> terrain = PictureTerrain(world);
    std::vector<std::pair<std::string, std::string>> levels;
    for (int level = 0; level < kLevels; ++level)
        levels.emplace_back(korvun::engine::Format("level_{0}", level), PictureName(level));
    for (ZoneController* zone : world.zones) {
        // A zone that already has its town is passed over, so a repeated call adds no second
        // picture.
        if (zone == nullptr || TownOf(*zone) != nullptr) continue;
        const std::optional<eng::Vector2> centre = TownCentre(*zone);
        if (!centre) continue;
        eng::Entity& town = eng::CreateEntity(ZonePictureName(*zone, "town"), &under);
        AddOverlayPicture(town, world, terrain ? &*terrain : nullptr, *centre, levels);
        // Added after the picture, because the overlay looks for a StateSprite on its own entity
        // when it is created.
        UrbanOverlay& overlay = town.Add<UrbanOverlay>();
        JoinZoneOverlays(overlay, *zone, AbstractOverlay::Taxonomy::Urban);
    }
}

UrbanOverlay* TownOverlays::TownOf(const ZoneController& zone) const
{
    eng::Transform* under = GetEntity().GetTransform().Find(kTownsHolder);
    eng::Transform* town = under != nullptr ? under->Find(ZonePictureName(zone, "town")) : nullptr;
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
