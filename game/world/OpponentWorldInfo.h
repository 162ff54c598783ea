#pragma once

#include <cstdint>
#include <string>

namespace korvun::game {

/// The other player's region in a two-player match, as that player's game last reported it: the match keeps one
/// per match, fills it from the other game's messages (the map once at the start, the rest at each quarter
/// update) and hands it to the region state, where the rules, decisions and panels read it. A plain record:
/// before the first report every value is empty, zero or false.
class OpponentWorldInfo {
public:
    // ---- Sent once, when the match is made ----

    std::string launcherIdent; ///< The other map's ident (an official map's, when it is one).
    std::string mapName; ///< The other map's region name, as its sheet gives it (localised where shown).

    // ---- Sent at each quarter update ----

    int32_t coop_opponent_total_rebels = 0; ///< The other region's insurgents.
    /// Insurgents the other region's insurgency still needs before its next recruits (versus only).
    int32_t opponentRebelsNeeded = 0;
    float opponent_rebel_graveyard = 0.0f; ///< The other region's insurgents in training.
    float coop_opponent_gov_supporter_perc = 0.0f;
    int32_t coop_opponent_difficulty = 0;
    bool coop_opponent_universal_justice = false;
    int32_t coopOpponentTotalZones = 0;
    int32_t coopOpponentRebelZones = 0; ///< Zones the insurgents hold.
    int32_t coopOpponentRebelContestingZones = 0; ///< Zones the insurgents contest.
    /// The other region's insurgency warning came (its invasion shock fell to 17), so ours comes too in a
    /// co-operative match.
    bool coop_insurgent_shock_override = false;
};

} // namespace korvun::game
