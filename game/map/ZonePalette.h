#pragma once

#include "game/app/tables/SimulationTypes.h"

#include "eng/core/Math.h"

#include <string>
#include <vector>

namespace korvun::game {

class ZoneController;

/// Who holds a zone, as its fill shows it.
enum class ZoneStanding : int32_t {
    Neutral = 0, ///< Neither side controls it: the fill shows its land.
    Government = 1, ///< Stable under the government.
    Insurgent = 2, ///< Controlled by the insurgents.
};

/// The colours of the zone looks on the map, in the game's palette style: a fill for each kind of land, the
/// standings laid over it, and the borders, outlines, water and names drawn with them.
class ZonePalette {
    using Color = eng::Color;

public:
    static constexpr Color grassland { 0.741176f, 0.823529f, 0.552941f, 1.0f };
    static constexpr Color forest { 0.560784f, 0.721569f, 0.482353f, 1.0f };
    static constexpr Color valley { 0.800000f, 0.850980f, 0.600000f, 1.0f };
    static constexpr Color scrubland { 0.839216f, 0.800000f, 0.576471f, 1.0f };
    static constexpr Color desert { 0.913725f, 0.835294f, 0.607843f, 1.0f };
    static constexpr Color mountain { 0.729412f, 0.690196f, 0.647059f, 1.0f };
    static constexpr Color urban { 0.807843f, 0.768627f, 0.764706f, 1.0f };
    static constexpr Color government { 0.356863f, 0.741176f, 0.345098f, 1.0f };
    static constexpr Color insurgent { 0.901961f, 0.286275f, 0.258824f, 1.0f };
    /// How much of a standing's colour is laid over the land of a held zone.
    static constexpr float standingStrength = 0.55f;
    /// The desktop map shows its terrain through the fill: held zones tinted this strongly, neutral ones bare.
    static constexpr float desktopTintAlpha = 0.5f;

    static constexpr Color border { 1.0f, 1.0f, 1.0f, 0.85f };
    static constexpr Color borderShade { 0.168627f, 0.149020f, 0.117647f, 0.55f };
    static constexpr Color outline { 1.0f, 0.960784f, 0.556863f, 1.0f };
    static constexpr Color selection { 1.0f, 1.0f, 1.0f, 1.0f };
    static constexpr Color water { 0.305882f, 0.584314f, 0.858824f, 1.0f };
    static constexpr Color waterShore { 0.180392f, 0.388235f, 0.650980f, 1.0f };
    /// The desktop's water before its resting 0.4 of grey, which brings it to the scene's own water colour.
    static constexpr Color desktopWater { 0.1444f, 0.4943f, 0.8777f, 1.0f };
    static constexpr Color name { 0.180392f, 0.125490f, 0.070588f, 1.0f };
    static constexpr Color desktopName { 0.129412f, 0.105882f, 0.070588f, 1.0f };

    /// Who holds the zone now (the insurgents' hold counts first).
    static ZoneStanding StandingOf(const ZoneController& zone);
    /// Who holds a zone of these controls: the insurgents' hold counts first. A zone without state is neutral.
    static constexpr ZoneStanding StandingOf(bool insurgentControl, bool governmentControl)
    {
        if (insurgentControl) return ZoneStanding::Insurgent;
        return governmentControl ? ZoneStanding::Government : ZoneStanding::Neutral;
    }
    /// The colour of the zone's land: its first terrain tag, else its core type's.
    static Color LandOf(const std::vector<std::string>& tags, CoreZoneType core);
    /// The fill of a zone of that land and standing.
    static Color FillOf(Color land, ZoneStanding standing);
    /// The see-through tint over the desktop terrain: none for a neutral zone.
    static Color TintOf(ZoneStanding standing);
};

} // namespace korvun::game
