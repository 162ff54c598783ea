#pragma once

#include "game/world/DebugRenderMode.h"

#include <cstdint>
#include <string>
#include <vector>

namespace korvun::game {

/// The views the map draws, in the enumeration's order: the one list the developer tools offer.
inline std::vector<DebugRenderMode> DrawnDebugRenderModes()
{
    std::vector<DebugRenderMode> drawn;
    for (int32_t value = 0; value < static_cast<int32_t>(DebugRenderMode::TotalRenderModes); ++value)
        if (IsDrawnDebugRenderMode(static_cast<DebugRenderMode>(value)))
            drawn.push_back(static_cast<DebugRenderMode>(value));
    return drawn;
}

/// The name of a view ("ConvoyRoads").
inline std::string DebugRenderModeName(DebugRenderMode mode)
{
    const auto name = EngEnumInfo(eng::EnumTag<DebugRenderMode> {}).NameOf(static_cast<int64_t>(mode));
    return name ? std::string(*name) : std::string();
}

} // namespace korvun::game
