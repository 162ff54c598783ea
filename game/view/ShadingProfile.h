#pragma once

#include "eng/core/Math.h"

#include <functional>
#include <string>
#include <vector>

namespace korvun::game {

class ZoneController;

/// How the minimap colours its zones in one map mode: the legend's keys (the last always "No Intel") and the
/// rule that gives every zone its colour. The rule sees all zones at once, as some modes scale by the largest.
class ShadingProfile {
public:
    struct Key {
        std::string text;
        eng::Color colour;
    };
    using Rule = std::function<std::vector<eng::Color>(const std::vector<ZoneController*>&)>;

    ShadingProfile(std::string profileName, std::vector<Key> legend, Rule rule);

    /// One colour per zone, in the zones' order.
    std::vector<eng::Color> Colours(const std::vector<ZoneController*>& zones) const { return m_rule(zones); }

    static const ShadingProfile& StabilitySupportProfile();
    static const ShadingProfile& populationSupport();
    static const ShadingProfile& SecurityLevelProfile();
    static const ShadingProfile& TerrainProfile();
    static const ShadingProfile& RoadProfile();
    static const ShadingProfile& AccessibilityProfile();
    static const ShadingProfile& PopulationLevelProfile();

    std::string name;
    std::vector<Key> keys;

private:
    Rule m_rule;
};

} // namespace korvun::game
