/*
 * Builds the minimap's map modes, each a fixed legend plus a rule that turns the list of zones
 * into a list of colours of the same length. Rules that judge a zone by itself go through one
 * wrapper that does the looping; rules that need a maximum loop themselves after a first pass over
 * all zones. Each profile is a function-local static, built at its first call and then shared by
 * reference. Apart from the random mode, whose generator moves on with each fill, the rules keep
 * no state between calls.
 */
#include "game/view/ShadingProfile.h"

#include "game/view/CustomColors.h"

#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/core/Colors.h"
#include "foundation/core/Rand.h"

#include <algorithm>
#include <memory>

namespace korvun::game {

namespace {

using Colours = CustomColors::Minimap;
using Keys = std::vector<ShadingProfile::Key>;
using Zones = std::vector<ZoneController*>;
using korvun::engine::Colors;

// Mixes all four channels, alpha included. The clamp lets callers pass a ratio above 1, as
// populationSupport does, and get the plain target colour.
eng::Color Blend(eng::Color from, eng::Color to, float t)
{
    const float k = std::clamp(t, 0.0f, 1.0f);
    return { from.r + (to.r - from.r) * k, from.g + (to.g - from.g) * k, from.b + (to.b - from.b) * k,
        from.a + (to.a - from.a) * k };
}

/// A rule that colours each zone by itself alone.
ShadingProfile::ShadingFunction EachZone(std::function<eng::Color(const ZoneController&, const Keys&)> colour)
{
    // The returned rule owns the colour function, so it stays valid after EachZone returns. Zones
    // are dereferenced unchecked, so the list must hold no null pointers.
    return [colour = std::move(colour)](const Zones& zones, const Keys& keys) {
        std::vector<eng::Color> out;
        out.reserve(zones.size());
        for (const ZoneController* zone : zones)
            out.push_back(colour(*zone, keys));
        return out;
    };
}

// Every rule that reads a zone's figures comes through here, so a zone must have its simulation
// set before it is shaded.
const ZoneSimulate& Of(const ZoneController& zone)
{
    return *zone.simulation;
}

bool Intel(const ZoneController& zone)
{
    return Of(zone).full_intel;
}

/// The largest value the zones hold (0 for none).
template <typename Value> Value Largest(const Zones& zones, Value ZoneSimulate::*field)
{
    // Starts from zero, so an empty list gives 0 and so does one with only negative values. Zones
    // without intel count too, which means a hidden zone can set the scale for the visible ones.
    Value largest {};
    for (const ZoneController* zone : zones)
        largest = std::max(largest, Of(*zone).*field);
    return largest;
}

} // namespace

ShadingProfile::ShadingProfile(std::string profileName, ShadingFunction shadingFunction, std::vector<Key> legend)
    : name(std::move(profileName))
    , shading(std::move(shadingFunction))
    , keys(std::move(legend))
{
}

const ShadingProfile& ShadingProfile::PopulationLevelProfile()
{
    // The colour depends on intel alone: key 0 with it, key 1 without.
    static const ShadingProfile profile("PopulationLevelProfile",
        EachZone([](const ZoneController& zone, const Keys& k) { return k[Intel(zone) ? 0 : 1].colour; }),
        { { "Intel", Colours::neutralZone }, { "No Intel", Colours::noIntel } });
    return profile;
}

const ShadingProfile& ShadingProfile::RoadProfile()
{
    static const ShadingProfile profile("RoadProfile", EachZone([](const ZoneController& zone, const Keys& k) {
        // A zone without roads gets the same colour as one without intel.
        if (!Intel(zone) || zone.roads.empty()) return k[3].colour;
        // The tags are tested from the biggest road down, so a zone tagged both tarmac and trail
        // shows as a highway. A zone that has roads but none of the three tags stays transparent.
        if (zone.HasTag("tarmac")) return k[0].colour;
        if (zone.HasTag("road")) return k[1].colour;
        if (zone.HasTag("trail")) return k[2].colour;
        return Colors::Transparent;
    }),
        { { "Highway", Colours::highway }, { "Road", Colours::road }, { "Trail", Colours::trail },
            { "No Intel", Colours::noIntel } });
    return profile;
}

const ShadingProfile& ShadingProfile::StabilitySupportProfile()
{
    static const ShadingProfile profile("StabilitySupportProfile",
        EachZone([](const ZoneController& zone, const Keys& k) {
            const ZoneSimulate& z = Of(zone);
            // The order of the tests decides what shows without intel: rebel control and full
            // stability come before the intel test and are coloured regardless, while the values
            // below 1 are hidden by it.
            if (z.zone_rebel_control) return k[2].colour;
            if (z.stability >= 1.0f) return k[0].colour;
            if (!z.full_intel) return k[3].colour;
            if (z.stability <= 0.0f) return k[1].colour;
            // The factor keeps partly stable zones apart from stable ones: 0.5 blends 0.4 of the
            // way, and even a value just under 1 stops near 0.8, leaving a visible step to the
            // full colour at 1.
            return Blend(k[1].colour, k[0].colour, z.stability * 0.8f);
        }),
        { { "Stable", Colours::positiveZone }, { "Unstable", Colours::neutralZone },
            { "Insurgent", Colours::negativeZone }, { "No Intel", Colours::noIntel } });
    return profile;
}

const ShadingProfile& ShadingProfile::populationSupport()
{
    static const ShadingProfile profile("populationSupport",
        [](const Zones& zones, const Keys& k) {
            // Taken over the whole list before the loop, as each share is measured against it.
            const float largest = Largest(zones, &ZoneSimulate::zone_pop_perc);
            std::vector<eng::Color> out;
            out.reserve(zones.size());
            for (const ZoneController* zone : zones) {
                // The full colour is reached at 60 percent of the largest share. With a largest of
                // 0.5 the divisor is 0.3, so 0.15 blends halfway and 0.4 gives 1.33, which Blend
                // clamps to 1. The division runs only for a share above 0, and then the largest is
                // above 0 as well.
                const float share = Of(*zone).zone_pop_perc;
                if (!Intel(*zone))
                    out.push_back(k[1].colour);
                else if (share > 0.0f)
                    out.push_back(Blend(Colours::neutralZone, k[0].colour, share / (largest * 0.6f)));
                else
                    out.push_back(Colours::neutralZone);
            }
            return out;
        },
        { { "Population", Colours::populationLevel }, { "No Intel", Colours::noIntel } });
    return profile;
}

const ShadingProfile& ShadingProfile::TerrainProfile()
{
    static const ShadingProfile profile("TerrainProfile", EachZone([](const ZoneController& zone, const Keys& k) {
        if (!Intel(zone)) return k[3].colour;
        switch (zone.core_zone_type) {
        case CoreZoneType::Rural:
            return k[1].colour;
        case CoreZoneType::Urban:
            return k[0].colour;
        case CoreZoneType::Remote:
            break;
        }
        // Remote zones land here, and so would any value the switch does not name.
        return k[2].colour;
    }),
        { { "Urban", Colours::urban }, { "Rural", Colours::rural }, { "Remote", Colours::remote },
            { "No Intel", Colours::noIntel } });
    return profile;
}

const ShadingProfile& ShadingProfile::AccessibilityProfile()
{
    static const ShadingProfile profile("AccessibilityProfile",
        [](const Zones& zones, const Keys& k) {
            const float largest = Largest(zones, &ZoneSimulate::internal_gov_travel);
            std::vector<eng::Color> out;
            out.reserve(zones.size());
            for (const ZoneController* zone : zones) {
                // The zone or zones holding the maximum take the key colour outright; the others
                // blend by their part of it, so 2 against a largest of 8 goes a quarter of the
                // way. The division is reached only with travel above 0 and below the largest, so
                // the divisor cannot be 0.
                const float travel = Of(*zone).internal_gov_travel;
                if (!Intel(*zone))
                    out.push_back(k[1].colour);
                else if (travel >= largest)
                    out.push_back(k[0].colour);
                else if (travel > 0.0f)
                    out.push_back(Blend(Colours::neutralZone, k[0].colour, travel / largest));
                else
                    out.push_back(Colours::neutralZone);
            }
            return out;
        },
        { { "Accessibility", Colours::highTravel }, { "No Intel", Colours::noIntel } });
    return profile;
}

const ShadingProfile& ShadingProfile::RebelProfile()
{
    static const ShadingProfile profile("RebelProfile",
        [](const Zones& zones, const Keys& k) {
            // Counted by hand because Largest takes a pointer to a data member and total_rebels is
            // a method.
            int32_t largest = 0;
            for (const ZoneController* zone : zones)
                largest = std::max(largest, Of(*zone).total_rebels());
            std::vector<eng::Color> out;
            out.reserve(zones.size());
            for (const ZoneController* zone : zones) {
                // The strength lies in the alpha: 5 rebels against a largest of 20 give red at
                // 0.25. A zone with at least one rebel makes the largest at least 1, so the
                // division holds.
                const int32_t rebels = Of(*zone).total_rebels();
                if (!Intel(*zone))
                    out.push_back(k[1].colour);
                else if (rebels >= 1)
                    // Pure red, as opaque as the zone's share of the largest count.
                    out.push_back({ 1.0f, 0.0f, 0.0f, static_cast<float>(rebels) / static_cast<float>(largest) });
                else
                    out.push_back(k[0].colour);
            }
            return out;
        },
        { { "Neutral", Colours::neutralZone }, { "No Intel", Colors::Grey } });
    return profile;
}

const ShadingProfile& ShadingProfile::SecurityLevelProfile()
{
    static const ShadingProfile profile("SecurityLevelProfile",
        [](const Zones& zones, const Keys& k) {
            // The scale grows to the worst zone's count from the first zone past three takeovers on.
            int32_t reference = 3;
            // Changes together with the reference once a zone past three is met, and both then
            // stay changed for the zones after it.
            eng::Color top = k[0].colour;
            std::vector<eng::Color> out;
            out.reserve(zones.size());
            for (const ZoneController* zone : zones) {
                const int32_t takeovers = Of(*zone).times_overrun_by_rebels;
                if (!Intel(*zone)) {
                    out.push_back(k[1].colour);
                    continue;
                }
                // The outcome depends on the zones' order. For counts 2, 6, 2 the first zone
                // blends 2/3 towards the key colour, the second takes the high colour in full, and
                // the third blends 2/6 towards the high colour. Zones without intel have already
                // been skipped and cannot trigger the change, though their counts do enter the
                // maximum.
                if (takeovers >= 4) {
                    reference = std::max(reference, Largest(zones, &ZoneSimulate::times_overrun_by_rebels));
                    top = Colours::insurgentTakeoverHigh;
                }
                if (takeovers <= 0)
                    out.push_back(Colours::neutralZone);
                else
                    out.push_back(Blend(
                        Colours::neutralZone, top, static_cast<float>(takeovers) / static_cast<float>(reference)));
            }
            return out;
        },
        { { "Insurgent Takeovers", Colours::insurgentTakeover }, { "No Intel", Colours::noIntel } });
    return profile;
}

const ShadingProfile& ShadingProfile::BlitProfile()
{
    // The zones are not read, only counted, so this mode needs neither intel nor a simulation.
    static const ShadingProfile profile("BlitProfile",
        [](const Zones& zones, const Keys& k) { return std::vector<eng::Color>(zones.size(), k[0].colour); },
        { { "Neutral", Colours::neutralZone } });
    return profile;
}

const ShadingProfile& ShadingProfile::RandomBordersProfile()
{
    // A generator of its own: the minimap never moves the game's draws.
    static const ShadingProfile profile("RandomBordersProfile",
        [generator = std::make_shared<korvun::engine::Rand>(7331)](const Zones& zones, const Keys& k) {
            std::vector<eng::Color> out;
            out.reserve(zones.size());
            // The index must stay below the number of keys, 0 to 2 here, so the upper bound passed
            // has to be exclusive. The generator sits behind a shared pointer because the rule is
            // called as const yet must advance it; copies of the profile draw from the same
            // sequence.
            for (size_t i = 0; i < zones.size(); ++i)
                out.push_back(k[static_cast<size_t>(generator->RandomInt(0, static_cast<int32_t>(k.size())))].colour);
            return out;
        },
        { { "Neutral", Colors::Red }, { "Neutral", Colors::Green }, { "Neutral", Colors::Hotpink } });
    return profile;
}

} // namespace korvun::game
