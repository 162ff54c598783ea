#pragma once

#include "game/map/ZoneShapes.h"
#include "game/world/AbstractOverlay.h"

#include "eng/core/Math.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {
class Entity;
class Transform;
} // namespace eng

namespace korvun::engine {
class StateSprite;
}

namespace korvun::game {

class WorldController;
class ZoneController;

/// Where the map's overlay pictures lie: over the zones' land with the fields, under the names, dots and tokens,
/// on both layouts; the desktop lifts them a little off its terrain.
struct OverlayPicturePlace {
    static constexpr int kPhoneOrder = 2;
    static constexpr int kDesktopOrder = 4;
    static constexpr float kDesktopLift = -3.5f;
};

/// A picture lying on the map at a map point (on the desktop, on the ground given or else on its terrain where the
/// terrain reaches), drawn still, that shows one of its named states: each state's name and the picture resource
/// it shows. It starts on the first state.
korvun::engine::StateSprite& AddOverlayPicture(eng::Entity& picture, const WorldController& world,
    const TerrainHeights* terrain, eng::Vector2 at, const std::vector<std::pair<std::string, std::string>>& states,
    std::optional<float> ground = std::nullopt);

/// The desktop ground a picture spanning water from one bank to the other lies on: the higher of the two banks and
/// the water's surface (z runs away from the camera), so the water never covers it.
float GroundOverWater(const TerrainHeights* terrain, eng::Vector2 from, eng::Vector2 to);

/// The desktop terrain's heights the pictures lie on; none on the phone and on a flat map.
std::optional<TerrainHeights> PictureTerrain(const WorldController& world);

/// Hands the overlay to its zone's overlay system, which shows it the zone's present level of its subject.
void JoinZoneOverlays(AbstractOverlay& overlay, ZoneController& zone, AbstractOverlay::Taxonomy subject);

/// The holder of a kind of overlay picture below the owner's object, made on the first call.
eng::Transform& OverlayPictureHolder(eng::Transform& owner, const std::string& name);

/// The name of a zone's picture of a kind ("town", "project", "bridge 2") under its holder.
std::string ZonePictureName(const ZoneController& zone, std::string_view kind);

} // namespace korvun::game
