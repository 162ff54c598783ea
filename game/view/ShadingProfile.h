#pragma once

#include "eng/core/Math.h"

#include <functional>
#include <string>
#include <vector>

namespace korvun::game {

class ZoneController;

/// How the minimap colours its zones in one map mode: the legend's keys and the rule that gives every zone its
/// colour. The rule reads its colours from the keys by position, so the keys' order is part of each profile, and
/// it sees all zones at once, as some modes scale by the largest.
class ShadingProfile {
public:
    struct Key {
        std::string text; ///< English; localised where the legend shows it.
        eng::Color colour;
    };
    /// Zones and keys to one colour per zone; a zone the rule leaves alone stays fully transparent.
    using ShadingFunction
        = std::function<std::vector<eng::Color>(const std::vector<ZoneController*>&, const std::vector<Key>&)>;

    ShadingProfile(std::string profileName, ShadingFunction shadingFunction, std::vector<Key> legend);

    /// One colour per zone, in the zones' order.
    std::vector<eng::Color> Shading(const std::vector<ZoneController*>& zones) const { return shading(zones, keys); }

    static const ShadingProfile& PopulationLevelProfile();
    static const ShadingProfile& RoadProfile();
    static const ShadingProfile& StabilitySupportProfile();
    static const ShadingProfile& populationSupport();
    static const ShadingProfile& TerrainProfile();
    static const ShadingProfile& AccessibilityProfile();
    static const ShadingProfile& RebelProfile();
    static const ShadingProfile& SecurityLevelProfile();
    /// Every zone alike: the phone minimap's background under the coloured zones.
    static const ShadingProfile& BlitProfile();
    /// Each zone one of three loud colours, drawn anew at every fill: to see the zones' borders apart.
    static const ShadingProfile& RandomBordersProfile();

    std::string name;
    ShadingFunction shading;
    std::vector<Key> keys;
};

} // namespace korvun::game
