#pragma once

#include "eng/core/Fields.h"

#include <cstdint>

namespace korvun::game {

/// The debug views of the map that draw the world's hidden structure.
enum class DebugRenderMode : int32_t {
    Normal = 0,
    Neighbours,
    Tokens,
    Idents,
    Tags,
    Terrain,
    ZoneHexes,
    Center,
    MigrationArrows,
    SupportArrows,
    RendezVousHexes,
    Hinterlands,
    Steps,
    BorderHexes,
    ZonePopup,
    RandomPoints,
    ZonePosition,
    Hexes,
    ActionPriorities,
    Hammers,
    MidPoints,
    ZoneEffects,
    HexBlend,
    ConvoyRoads,
    RoadNeighbours,
    Shrunk,
    PolygonDirection,
    TokenPositions,
    TotalRenderModes,
};
ENG_ENUM(DebugRenderMode, "DebugRenderMode", { "Normal", 0 }, { "Neighbours", 1 }, { "Tokens", 2 }, { "Idents", 3 },
    { "Tags", 4 }, { "Terrain", 5 }, { "ZoneHexes", 6 }, { "Center", 7 }, { "MigrationArrows", 8 },
    { "SupportArrows", 9 }, { "RendezVousHexes", 10 }, { "Hinterlands", 11 }, { "Steps", 12 }, { "BorderHexes", 13 },
    { "ZonePopup", 14 }, { "RandomPoints", 15 }, { "ZonePosition", 16 }, { "Hexes", 17 }, { "ActionPriorities", 18 },
    { "Hammers", 19 }, { "MidPoints", 20 }, { "ZoneEffects", 21 }, { "HexBlend", 22 }, { "ConvoyRoads", 23 },
    { "RoadNeighbours", 24 }, { "Shrunk", 25 }, { "PolygonDirection", 26 }, { "TokenPositions", 27 },
    { "TotalRenderModes", 28 })

/// Whether the map draws the view: the others need pieces of the presentation, the tokens or the zone actions
/// that are not built yet, so a tool asking for them is refused rather than shown the normal map.
constexpr bool IsDrawnDebugRenderMode(DebugRenderMode mode)
{
    switch (mode) {
    case DebugRenderMode::Normal:
    case DebugRenderMode::Neighbours:
    case DebugRenderMode::Idents:
    case DebugRenderMode::Tags:
    case DebugRenderMode::Terrain:
    case DebugRenderMode::ZoneHexes:
    case DebugRenderMode::Center:
    case DebugRenderMode::Steps:
    case DebugRenderMode::BorderHexes:
    case DebugRenderMode::ZonePosition:
    case DebugRenderMode::Hexes:
    case DebugRenderMode::MidPoints:
    case DebugRenderMode::ConvoyRoads:
    case DebugRenderMode::RoadNeighbours:
    case DebugRenderMode::Shrunk:
    case DebugRenderMode::PolygonDirection:
        return true;
    default:
        return false;
    }
}

} // namespace korvun::game
