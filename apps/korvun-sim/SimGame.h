#pragma once

#include "apps/korvun-sim/SimLobby.h"
#include "game/app/tables/Difficulty.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace korvun::sim {

/// A game asked for on the command line.
struct GameOptions {
    std::string map; ///< An official map's ident; empty to take it from the level.
    std::string level; ///< A level scene file; empty to use the map's packaged level.
    int32_t difficulty = korvun::game::Difficulty::Normal;
    std::string governor; ///< A governor's ident; empty for the default one.
    std::optional<int32_t> seed;
    int64_t turns = 0;
    std::string hq; ///< The zone of the headquarters; empty for the map's suggestion or the first zone.
    std::string orders; ///< A JSON file of timed orders; empty for none.
    std::string
        player; ///< A built-in player ("peace", "hold", "balanced") that gives orders each turn; empty for none.
    std::string data_dir; ///< The persistent data folder (settings and saves); empty for the usual one.
    bool data_dir_given = false; ///< --data-dir was given, so an empty name names no folder rather than the usual one.
    std::string load; ///< A saved game to go on from instead of a new one; empty for a new game.
    std::string save; ///< The saved game written at `save_turn`; empty for none.
    std::optional<int64_t> save_turn; ///< The turn at whose start `save` is written; the last turn when absent.
    bool desktop_layout = false; ///< The game ends with the desktop layout's unlocks instead of the phone's.
    bool difficulty_given = false; ///< --difficulty was given: it overrides a scenario's own.
    std::string scenario; ///< A custom scenario folder whose game is run; empty for none.
    std::string official_scenario; ///< An official scenario's folder name under "officialscenarios/".
    std::string tutorial; ///< "civilian" or "military": the tutorial played on its map, with its game screen.
    std::string campaign; ///< "NEW" or a campaign file whose next map is played; empty for none.
    std::optional<int32_t> campaign_perk; ///< The player perk taken when one is offered before the map.
    int32_t campaign_map = 0; ///< The map chosen among those the campaign offers next.
    std::string challenge; ///< "normal" or "brutal": the weekly challenge played; empty for none.
    std::optional<int32_t> week; ///< The challenge week; none: the service's current week (else week 0).
    std::optional<int32_t> seed_offset; ///< The challenge service's seed offset; none: the service's (else 0).
    std::string cheats; ///< Game modifier idents joined by commas.
    /// Advisors by name or ordinal, at most one a slot, as the advisors screen hires them; none given: none hired.
    std::vector<std::string> advisors;
    std::optional<std::string> operation_name; ///< The operation's name; none: the launch's default.
    std::optional<bool> realistic; ///< The insurgents' realistic (default) or arcade simulation.
    /// A match: the two games meet in the lobby first and then play it, each its own region.
    std::optional<LobbyOptions> match;
};

/// Runs the game headless at the fastest speed until the game turn reaches `turns`, then prints one JSON
/// summary line on standard output. Answers the exit code: 0; 2 after a one-line message on standard error
/// for a map or governor that does not exist or an orders file that is refused; 1 after one when the level
/// cannot be loaded. A scenario that cannot be loaded, or whose region or governor the game lacks, is refused
/// with exit code 2. A run that stops before that turn without the game ending (its clock stood still, the
/// engine quit) still prints its summary, whose `reason` says why, then a line on standard error; exit code 1.
int RunGame(const GameOptions& options);

/// The difficulty of a number 0..3 or a name ("casual", "normal", "brutal", "mega brutal" / "megabrutal").
std::optional<int32_t> ParseDifficulty(const std::string& text);

} // namespace korvun::sim
