#pragma once

#include "game/world/GameDifficulty.h"
#include "game/world/WorldSimulation.h"

namespace korvun::game {

/// The region's own values in a match's quarter update, each under the name the other game's summary of this region
/// (`OpponentWorldInfo::ForEachReceived`) takes it by, in the order they are sent. What the update computes from this
/// game's record of the other (the shared reputation), what it sends once and its method messages are the match's.
struct RegionSummary {
    /// Sent at every update, before the game turn. `send(name, value)` is called once for each.
    template <class Send> static void ForEachValue(const WorldSimulation& region, Send&& send)
    {
        const float capabilityBase
            = static_cast<float>(region.starting_rebel_max) + static_cast<float>(region.invasion_shock);
        send("onlineCoopOpponentStability", region.stability());
        send("coopOpponentRebelCount", region.total_rebels());
        send("coopOpponentMoney", region.dollar_currency);
        send("coopOpponentInflation", region.total_inflation());
        send("coopOpponentCorruption", region.corruption_max);
        send("coopOpponentReputation", region.localAuthority());
        send("coopOpponentTotalZones", region.num_zones);
        send("coopOpponentRebelZones", region.num_zone_rebel_control);
        send("coopOpponentGovZones", region.num_zone_gov_control);
        send("coopOpponentRebelContestingZones", region.num_zone_rebels_contesting);
        send("coop_opponent_insurgency_started", region.insurgency_started);
        send("coop_opponent_total_soldiers", region.total_soldiers);
        send("coop_opponent_num_turns_insurgency_started", region.coop_num_turns_insurgency_started);
        send("coop_opponent_starting_authority", region.starting_authority);
        send("opponent_insurgent_capability", region.rebel_max_strength_total_float() / capabilityBase);
        send("coop_opponent_peace_complete", region.peace_complete);
        send("coop_opponent_total_rebels", region.total_rebels());
        send("opponent_rebel_graveyard", region.rebel_graveyard);
        send("coop_opponent_gov_supporter_perc", region.gov_supporter_perc);
        send("coop_opponent_difficulty", RulesDifficulty(region));
        send("coop_opponent_universal_justice", region.universal_justice);
        send("coop_opponent_average_zone_gov_supporter_perc", region.average_zone_gov_supporter_perc);
        send("coop_opponent_total_int_soldiers", region.total_int_soldiers);
        send("coop_opponent_total_nat_soldiers", region.total_nat_soldiers);
        send("coop_opponent_fight_progress_mod", region.coop_fight_progress_mod);
        send("coop_opponent_total_rebels_potential", region.total_rebels_potential);
        send("coop_opponent_max_rebel_territory", region.max_rebel_territory);
        send("coop_opponent_opium_total_production", region.opium_total_production);
        send("coop_gov_supporter", region.gov_supporter);
        send("coop_hostile_supporter", region.hostile_supporter);
        send("coop_neutral_supporter", region.neutral_supporter);
        send("coop_opponent_airstrike_count", region.coop_airstrike_count);
        send("coop_opponent_drone_count", region.coop_drone_count);
        send("coop_opponent_fort_count", region.coop_fort_count);
        send("coop_opponent_peace_bar_progress", region.negotiation_peace_perc);
        send("coop_opponent_peace_bar_walkout", region.taliban_walk_out);
        send("num_forts", region.num_forts);
        send("potential_num_forts", region.potential_num_forts);
    }
    /// Sent in a competitive match only, after the game turn.
    template <class Send> static void ForEachVersusValue(const WorldSimulation& region, Send&& send)
    {
        send("versusOpponentRepChange", region.authority_change.Get());
        send("opponentRebelsNeeded", region.rebels_needed);
    }
    /// Sent at every update, after the competitive values.
    template <class Send> static void ForEachNegotiationValue(const WorldSimulation& region, Send&& send)
    {
        send("opponent_temp_negotiation_mod", region.temp_negotiation_mod);
        send("opponent_temp_negotiation_mod_export", region.temp_negotiation_mod_export);
        send("versus_average_zone_stability_progress", region.average_zone_stability_progress);
    }
};

} // namespace korvun::game
