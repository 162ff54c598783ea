#pragma once

#include "apps/korvun-sim/SimGame.h"
#include "apps/korvun-sim/SimLobby.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace korvun::sim {

/// What korvun-sim was asked to run: bare engine frames, or a game.
struct SimOptions {
    std::optional<int64_t> frames;
    std::optional<GameOptions> game;
    std::optional<LobbyOptions> lobby;
};

/// The options, or the reason the command line was refused (empty `error` when read).
struct SimOptionsRead {
    SimOptions options;
    std::string error;
    bool show_help = false;
};

/// Reads the arguments after the program's name; each option is given at most once.
SimOptionsRead ReadSimOptions(std::span<const std::string_view> arguments);
std::string SimUsage();

} // namespace korvun::sim
