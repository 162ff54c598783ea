#pragma once

#include "eng/io/IoResult.h"

#include <string>

namespace eng {
class Scene;
}

namespace korvun::mapgen {

/// Fills a scene with a look at a generated level: every zone filled by its kind and outlined, the water,
/// and a ring on the nexus zone, under an orthographic camera that shows the whole world in a portrait
/// window. The level is read from its scene file as the game stores it.
eng::IoResult BuildMapViewScene(eng::Scene& scene, const std::string& level_file, const std::string& nexus);

} // namespace korvun::mapgen
