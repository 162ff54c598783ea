#pragma once

#include "tools/mapgen/MapSketch.h"

#include "eng/core/Math.h"

#include <optional>
#include <string_view>

namespace korvun::mapgen {

/// The colour a site is marked in, on the desktop terrain and in the map viewer alike.
eng::Color SiteColour(ZoneSite site);

/// The site a level scene names: a listed site's kind ("oil_derrick") or a stored position's name ("cave",
/// "lip", "opiumField"); none for another name.
std::optional<ZoneSite> SiteNamed(std::string_view name);

} // namespace korvun::mapgen
