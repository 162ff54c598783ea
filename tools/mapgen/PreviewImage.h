#pragma once

#include "tools/mapgen/GeneratedMap.h"

#include <cstdint>
#include <vector>

namespace korvun::mapgen {

struct PreviewImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; ///< Rows top to bottom.
};

/// A picture of the map at one pixel per `scale` world units: zones filled by their base terrain, outlined,
/// with the rivers, the roads and a ring on the headquarters' suggested zone.
PreviewImage DrawPreview(const GeneratedMap& map, int scale);

} // namespace korvun::mapgen
