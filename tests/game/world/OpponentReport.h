#pragma once

#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"
#include "game/world/OpponentWorldInfo.h"
#include "game/world/RegionSummary.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"

#include <string_view>
#include <type_traits>

namespace korvun::game::test {

/// What the other game of a match would report of its region, taken from a game running in the same process: its
/// map, and the region's values of a quarter update as the match sends them (a competitive match's own among them),
/// each set on the field of the name it is sent under, as of now.
inline void Report(OpponentWorldInfo& into, const WorldController& from)
{
    if (from.launchdata && from.launchdata->meta != nullptr) {
        into.launcherIdent = from.launchdata->meta->ident;
        into.mapName = from.launchdata->meta->region_name;
    }
    if (from.simulation == nullptr) return;
    const auto receive = [&into](const char* name, auto value) {
        using Sent = decltype(value);
        into.ForEachReceived([&](const char* field, auto& held) {
            using Held = std::remove_cvref_t<decltype(held)>;
            if constexpr (std::is_arithmetic_v<Held> && std::is_arithmetic_v<Sent>) {
                if (std::string_view(field) == name) held = static_cast<Held>(value);
            }
        });
    };
    const WorldSimulation& region = *from.simulation;
    RegionSummary::ForEachValue(region, receive);
    const bool coop
        = !from.launchdata || !from.launchdata->multiplayerMetadata || from.launchdata->multiplayerMetadata->isCoop();
    if (!coop) RegionSummary::ForEachVersusValue(region, receive);
    RegionSummary::ForEachNegotiationValue(region, receive);
}

} // namespace korvun::game::test
