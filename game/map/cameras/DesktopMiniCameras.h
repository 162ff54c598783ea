#pragma once

#include "eng/core/Math.h"

#include <memory>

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

} // namespace korvun::game
