#pragma once

#include "game/app/shell/GameServiceEndpoint.h"

#include <string>
#include <utility>

namespace korvun::game {

/// What a test may do to the game-service endpoint: point it at a local service.
struct GameServiceEndpointTestAccess {
    /// Replaces the configured address for the rest of the run.
    static void SetBaseUrl(std::string baseUrl) { GameServiceEndpoint::BaseUrlOverride() = std::move(baseUrl); }
    /// Replaces the configured timeout for the rest of the run; 0 or less goes back to the setting.
    static void SetTimeout(float seconds) { GameServiceEndpoint::TimeoutOverride() = seconds; }
};

} // namespace korvun::game
