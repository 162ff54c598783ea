#include "game/view/ShadingProfile.h"

#include "game/view/CustomColors.h"

#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include <algorithm>

namespace korvun::game {

namespace {

using Colours = CustomColors::Minimap;

eng::Color Blend(eng::Color from, eng::Color to, float t)
{
    const float k = std::clamp(t, 0.0f, 1.0f);
    return { from.r + (to.r - from.r) * k, from.g + (to.g - from.g) * k, from.b + (to.b - from.b) * k,
        from.a + (to.a - from.a) * k };
}

ShadingProfile::Key NoIntelKey()
{
    return { "No Intel", Colours::noIntel };
}

/// A rule that colours each zone by itself alone.
ShadingProfile::Rule EachZone(std::function<eng::Color(const ZoneController&)> colour)
{
    return [colour = std::move(colour)](const std::vector<ZoneController*>& zones) {
        std::vector<eng::Color> out;
        out.reserve(zones.size());
        for (const ZoneController* zone : zones)
            out.push_back(colour(*zone));
        return out;
    };
}

const ZoneSimulate& Of(const ZoneController& zone)
{
    return *zone.simulation;
}

} // namespace

ShadingProfile::ShadingProfile(std::string profileName, std::vector<Key> legend, Rule rule)
    : name(std::move(profileName))
    , keys(std::move(legend))
    , m_rule(std::move(rule))
{
    keys.push_back(NoIntelKey());
}

const ShadingProfile& ShadingProfile::StabilitySupportProfile()
{
    static const ShadingProfile profile("StabilitySupportProfile",
        { { "Stable", Colours::positiveZone }, { "Unstable", Colours::neutralZone },
            { "Insurgent", Colours::negativeZone } },
        EachZone([](const ZoneController& zone) {
            const ZoneSimulate& z = Of(zone);
            if (z.zone_rebel_control) return Colours::negativeZone;
            if (z.stability >= 1.0f) return Colours::positiveZone;
            if (!z.full_intel) return Colours::noIntel;
            if (z.stability <= 0.0f) return Colours::neutralZone;
            return Blend(Colours::neutralZone, Colours::positiveZone, 0.8f * z.stability);
        }));
    return profile;
}

const ShadingProfile& ShadingProfile::populationSupport()
{
    static const ShadingProfile profile("populationSupport", { { "Population", Colours::populationLevel } },
        [](const std::vector<ZoneController*>& zones) {
            float largest = 0.0f;
            for (const ZoneController* zone : zones)
                largest = std::max(largest, Of(*zone).zone_pop_perc);
            std::vector<eng::Color> out;
            for (const ZoneController* zone : zones) {
                const ZoneSimulate& z = Of(*zone);
                if (!z.full_intel)
                    out.push_back(Colours::noIntel);
                else if (z.zone_pop_perc > 0.0f)
                    out.push_back(
                        Blend(Colours::neutralZone, Colours::populationLevel, z.zone_pop_perc / (0.6f * largest)));
                else
                    out.push_back(Colours::neutralZone);
            }
            return out;
        });
    return profile;
}

const ShadingProfile& ShadingProfile::SecurityLevelProfile()
{
    static const ShadingProfile profile("SecurityLevelProfile",
        { { "Insurgent Takeovers", Colours::insurgentTakeover } }, [](const std::vector<ZoneController*>& zones) {
            int32_t largest = 3;
            for (const ZoneController* zone : zones)
                largest = std::max(largest, Of(*zone).times_overrun_by_rebels);
            // The scale grows to the worst zone's count from the first zone that passes three takeovers on.
            float scale = 3.0f;
            eng::Color top = Colours::insurgentTakeover;
            std::vector<eng::Color> out;
            for (const ZoneController* zone : zones) {
                const ZoneSimulate& z = Of(*zone);
                if (z.times_overrun_by_rebels > 3) {
                    scale = static_cast<float>(largest);
                    top = Colours::insurgentTakeoverHigh;
                }
                if (!z.full_intel)
                    out.push_back(Colours::noIntel);
                else if (z.times_overrun_by_rebels <= 0)
                    out.push_back(Colours::neutralZone);
                else
                    out.push_back(
                        Blend(Colours::neutralZone, top, static_cast<float>(z.times_overrun_by_rebels) / scale));
            }
            return out;
        });
    return profile;
}

const ShadingProfile& ShadingProfile::TerrainProfile()
{
    static const ShadingProfile profile("TerrainProfile",
        { { "Urban", Colours::urban }, { "Rural", Colours::rural }, { "Remote", Colours::remote } },
        EachZone([](const ZoneController& zone) {
            if (!Of(zone).full_intel) return Colours::noIntel;
            switch (zone.core_zone_type) {
            case CoreZoneType::Urban:
                return Colours::urban;
            case CoreZoneType::Remote:
                return Colours::remote;
            case CoreZoneType::Rural:
                break;
            }
            return Colours::rural;
        }));
    return profile;
}

const ShadingProfile& ShadingProfile::RoadProfile()
{
    static const ShadingProfile profile("RoadProfile",
        { { "Highway", Colours::highway }, { "Road", Colours::road }, { "Trail", Colours::trail } },
        EachZone([](const ZoneController& zone) {
            if (!Of(zone).full_intel || zone.roads.empty()) return Colours::noIntel;
            if (zone.HasTag("tarmac")) return Colours::highway;
            if (zone.HasTag("road")) return Colours::road;
            if (zone.HasTag("trail")) return Colours::trail;
            return eng::Color { 0.0f, 0.0f, 0.0f, 0.0f };
        }));
    return profile;
}

const ShadingProfile& ShadingProfile::AccessibilityProfile()
{
    static const ShadingProfile profile("AccessibilityProfile", { { "Accessibility", Colours::highTravel } },
        [](const std::vector<ZoneController*>& zones) {
            float largest = 0.0f;
            for (const ZoneController* zone : zones)
                largest = std::max(largest, Of(*zone).internal_gov_travel);
            std::vector<eng::Color> out;
            for (const ZoneController* zone : zones) {
                const ZoneSimulate& z = Of(*zone);
                if (!z.full_intel)
                    out.push_back(Colours::noIntel);
                else if (z.internal_gov_travel >= largest)
                    out.push_back(Colours::highTravel);
                else if (z.internal_gov_travel > 0.0f)
                    out.push_back(Blend(Colours::neutralZone, Colours::highTravel, z.internal_gov_travel / largest));
                else
                    out.push_back(Colours::neutralZone);
            }
            return out;
        });
    return profile;
}

const ShadingProfile& ShadingProfile::PopulationLevelProfile()
{
    static const ShadingProfile profile("PopulationLevelProfile", { { "Intel", Colours::neutralZone } },
        EachZone(
            [](const ZoneController& zone) { return Of(zone).full_intel ? Colours::neutralZone : Colours::noIntel; }));
    return profile;
}

} // namespace korvun::game
