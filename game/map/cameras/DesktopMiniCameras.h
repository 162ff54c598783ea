#pragma once

namespace korvun::game {

class WorldController;
class ZoneDroneCameraController;

/// The desktop map scene's extra cameras: the zone overview's drone rig, from its template. None (logged)
/// when the data folder lacks the template.
ZoneDroneCameraController* AddZoneDrone(WorldController& world);

} // namespace korvun::game
