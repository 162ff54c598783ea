#pragma once

#include "tools/mapgen/GeneratedMap.h"
#include "tools/mapgen/MapFiles.h"

#include <string>
#include <vector>

namespace korvun::mapgen {

/// Where the desktop camera may go: the world rectangle it looks at and the heights it keeps between.
struct DesktopCameraBounds {
    eng::Vector2 min;
    eng::Vector2 max;
    float min_height = 0.0f;
    float max_height = 0.0f;
};

/// The desktop camera's bounds over a map: the whole world, from close over the zones to the overview.
DesktopCameraBounds CameraBoundsOf(const GeneratedMap& map);

/// The desktop layout's level scene and its meshes: the phone scene's world and zones, with a terrain mesh
/// shaped by the zones' terrain (made and sampled through the terrain mesh tool), zone borders, roads and
/// sites laid on that surface, the rivers' water, and the desktop camera with its bounds. Heights are depths
/// toward the camera (a hill's surface has a smaller z).
std::vector<MapFile> DesktopSceneFiles(const GeneratedMap& map);

/// The resource path of one of a desktop scene's meshes ("meshes/levels/FloodPlains3d/Terrain").
std::string DesktopMeshPath(const GeneratedMap& map, const std::string& part);

} // namespace korvun::mapgen
