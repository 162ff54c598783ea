#pragma once

#include "eng/io/IoResult.h"

#include <filesystem>
#include <optional>
#include <string>

namespace eng {
class Scene;
}

namespace korvun::mapgen {

/// Fills a scene with a look at a level: every zone filled by its kind and outlined, the water, the zones' roads
/// by their kinds, their sites (caves, projects, opium fields and the special maps' sites), and a ring on
/// the nexus zone when one is named, under an orthographic camera that shows the whole world in a portrait
/// window. The level is read as the game reads it: its scene file through the engine's scene reader, the
/// zones in the order its scene description lists them. The level's own objects stay in the scene, inactive,
/// so no game starts. A nexus the level does not have is refused with the names of its zones.
eng::IoResult BuildMapViewScene(
    eng::Scene& scene, const std::filesystem::path& level_file, const std::optional<std::string>& nexus);

} // namespace korvun::mapgen
