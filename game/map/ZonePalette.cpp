/*
 * Turns a zone's control flags, terrain tags and core type into the colours the map draws.
 * StandingOf and LandOf read the zone's facts, and their results feed FillOf, which gives an
 * opaque fill, or TintOf, which gives a see-through layer.
 */
#include "game/map/ZonePalette.h"

#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include <string_view>
#include <utility>

namespace korvun::game {

namespace {
using eng::Color;

// Blends linearly, 0 giving a and 1 giving b; amount is not clamped, and the result is opaque
// whatever alphas come in.
Color Mix(Color a, Color b, float amount)
{
    return { a.r + (b.r - a.r) * amount, a.g + (b.g - a.g) * amount, a.b + (b.b - a.b) * amount, 1.0f };
}

constexpr std::pair<std::string_view, Color> kLands[] = {
    { "urban", ZonePalette::urban },
    { "city", ZonePalette::urban },
    { "mountain", ZonePalette::mountain },
    { "desert", ZonePalette::desert },
    { "forest", ZonePalette::forest },
    { "scrubland", ZonePalette::scrubland },
    { "valley", ZonePalette::valley },
    { "grassland", ZonePalette::grassland },
};
} // namespace

ZoneStanding ZonePalette::StandingOf(const ZoneController& zone)
{
    if (zone.simulation == nullptr) return ZoneStanding::Neutral;
    return StandingOf(zone.simulation->zone_rebel_control, zone.simulation->zone_gov_control);
}

// The table's order decides, not that of the tags: a zone tagged forest, then desert gets the
// desert colour. Tags must match exactly, and unknown ones are passed over.
Color ZonePalette::LandOf(const std::vector<std::string>& tags, CoreZoneType core)
{
    // The land kinds are tried in the order above, so a mountain town reads as a town.
    for (const auto& [tag, colour] : kLands)
        for (const std::string& held : tags)
            if (held == tag) return colour;
    switch (core) {
    case CoreZoneType::Urban:
        return urban;
    case CoreZoneType::Remote:
        return mountain;
    case CoreZoneType::Rural:
        break;
    }
    return grassland;
}

// Grassland held by the government gets a red of 0.741 + (0.357 - 0.741) * 0.55, about 0.53.
Color ZonePalette::FillOf(Color land, ZoneStanding standing)
{
    switch (standing) {
    case ZoneStanding::Government:
        return Mix(land, government, standingStrength);
    case ZoneStanding::Insurgent:
        return Mix(land, insurgent, standingStrength);
    case ZoneStanding::Neutral:
        break;
    }
    return land;
}

// The strength goes into the alpha here, so the mixing happens when the tint is drawn over the
// terrain.
Color ZonePalette::TintOf(ZoneStanding standing)
{
    switch (standing) {
    case ZoneStanding::Government:
        return { government.r, government.g, government.b, desktopTintAlpha };
    case ZoneStanding::Insurgent:
        return { insurgent.r, insurgent.g, insurgent.b, desktopTintAlpha };
    case ZoneStanding::Neutral:
        break;
    }
    return { 1.0f, 1.0f, 1.0f, 0.0f };
}

} // namespace korvun::game
