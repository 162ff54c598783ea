#pragma once

#include "eng/core/Math.h"
#include "eng/io/IoResult.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace eng {
class RenderTexture;
}

namespace korvun::engine {
class ScreenGrabCamera;
}

namespace korvun::game {

class WorldController;
class ZoneDroneCameraController;

/// The desktop map scene's extra cameras, from their templates: the zone overview's drone rig and the screen
/// grab. None (logged) when the data folder lacks the template.
ZoneDroneCameraController* AddZoneDrone(WorldController& world);
korvun::engine::ScreenGrabCamera* AddScreenGrabCamera(WorldController& world);

/// The desktop minimap's picture: the region seen from above, greyed, without the zones' selection looks, framed
/// to the map rectangle `shown` (world units) so that it lies exactly under the minimap's zones.
void GrabMinimapPicture(WorldController& world, korvun::engine::ScreenGrabCamera& grab,
    const std::shared_ptr<eng::RenderTexture>& texture, eng::Rect shown);

/// How high the multiplayer map's background pictures are drawn: the match's map shows the region about 270
/// pixels high on the largest desktop screens.
constexpr int kMultiplayerMinimapBackgroundHeight = 300;

/// The multiplayer map's background of the region: its greyed top view framed to the world's rectangle around the
/// map's origin, where the match's map lays the zones over the picture, `height` pixels high and as wide as the
/// world's shape gives, opaque, as PNG bytes. Refused without a world size.
eng::IoValue<std::vector<uint8_t>> DrawMultiplayerMinimapBackground(
    WorldController& world, korvun::engine::ScreenGrabCamera& grab, int height);

} // namespace korvun::game
