#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace korvun::game {

/// The other player's region in a two-player match, as that player's game last reported it: the match keeps one
/// per match, fills it from the other game's messages (the map once at the start, the rest at each quarter
/// update) and hands it to the region state, where the rules, decisions and panels read it. A plain record:
/// before the first report every value is empty, zero or false, but for the few named otherwise.
class OpponentWorldInfo {
public:
    std::string launcherIdent; ///< The other map's ident (an official map's, when it is one).
    std::string mapName; ///< The other map's region name, as its sheet gives it (localised where shown).
    /// The other player's display name as the lobby's transport knows it: kept by this game, never sent.
    std::string playerName;
    bool multiplayerHQPlaced = false; ///< The other headquarters stands.
    int32_t multiplayerHQZoneIndex = -1;
    float onlineCoopOpponentStability = 0.0f;
    bool onlineCoopOpponentWon = false;
    int32_t coopOpponentRebelCount = 0;
    float coopOpponentMoney = 0.0f;
    float coopOpponentInflation = 0.0f;
    float coopOpponentCorruption = 0.0f;
    float coopOpponentReputation = 0.0f; ///< The other player's own authority, without the shared part.
    int32_t coopOpponentTotalZones = 0;
    int32_t coopOpponentRebelZones = 0; ///< Zones the insurgents hold.
    int32_t coopOpponentGovZones = 0;
    int32_t coopOpponentRebelContestingZones = 0; ///< Zones the insurgents contest.

    // ---- Kept by this game only: the shared reputation it books, sent on as the two received values ----
    float coop_auth_gain = 0.0f;
    float coop_auth_loss = 0.0f;
    float _coop_auth_change_local = 0.0f;
    float coop_auth_change = 0.0f;

    float coop_auth_gain_recieve = 0.0f;
    float coop_auth_loss_recieve = 0.0f;
    /// The other player's authority minus what it last received of ours: what a quarter summary subtracts.
    float coop_auth_total = 0.0f;
    float coop_opponent_starting_authority = 0.0f;
    std::vector<std::string> opponentTechsPurchased; ///< Kept by this game: the partner's initiatives bought.
    float rebel_max_strength_coop_base = 1.0f;
    bool coop_opponent_insurgency_started = false;
    int32_t coop_opponent_num_turns_insurgency_started = 0;
    bool coop_opponent_insurgent_surge = false;
    int32_t coop_opponent_total_soldiers = 0;
    float coop_opponent_fighter_deficit_mod = 0.0f;
    int32_t coop_opponent_insurgent_surge_soldier_disparity = 0;
    float coop_opponent_insurgent_surge_timer = 0.0f;
    int32_t coop_insurgent_surge_host_endturn = 0;
    /// The other region's insurgency warning came (its invasion shock fell to 17), so ours comes too in a
    /// co-operative match.
    bool coop_insurgent_shock_override = false;
    bool coop_opponent_peace_complete = false;
    int32_t coop_opponent_total_rebels = 0; ///< The other region's insurgents.
    float opponent_rebel_graveyard = 0.0f; ///< The other region's insurgents in training.
    float coop_opponent_gov_supporter_perc = 0.0f;
    int32_t coop_opponent_difficulty = 0;
    bool coop_opponent_universal_justice = false;
    float coop_opponent_average_zone_gov_supporter_perc = 0.0f;
    int32_t coop_opponent_total_int_soldiers = 0;
    int32_t coop_opponent_total_nat_soldiers = 0;
    float coop_opponent_fight_progress_mod = 0.0f;
    float coop_opponent_total_rebels_potential = 0.0f;
    float coop_opponent_max_rebel_territory = 0.0f;
    float coop_opponent_opium_total_production = 0.0f;
    bool coop_opponent_show_peace_bar = false;
    float coop_opponent_peace_bar_progress = 0.0f;
    bool coop_opponent_peace_bar_walkout = false;
    int32_t coop_gov_supporter = 0;
    int32_t coop_hostile_supporter = 0;
    int32_t coop_neutral_supporter = 0;
    int32_t coop_opponent_airstrike_count = 0;
    int32_t coop_opponent_drone_count = 0;
    int32_t coop_opponent_fort_count = 0;
    float airstrikeCooldown = 0.0f;
    int32_t airstrikeCharges = 0;
    float fortCooldown = 0.0f;
    float rebelCampCooldown = 0.0f;
    int32_t fortCharges = 0;
    float droneCooldown = 0.0f;
    int32_t droneCharges = 0;
    int32_t num_forts = 0;
    int32_t potential_num_forts = 0;
    std::optional<float> coopFinalAuthority;
    bool opponentCheated = false; ///< The other game found a jump its rules cannot make, or a modified packet.
    bool versusWonGame = false;
    float versusOpponentRepChange = 0.0f;
    int32_t opponent_num_rebel_base = 0;
    float opponent_max_num_rebel_base = 0.0f;
    int32_t opponent_num_rebel_base_ever = 0;
    int32_t opponentInvasionShock = 0;
    int32_t opponentGameTurn = 0;
    /// Insurgents the other region's insurgency still needs before its next recruits (versus only).
    int32_t opponentRebelsNeeded = 0;
    float opponent_insurgent_capability = 0.0f;
    float opponent_temp_negotiation_mod = 0.0f;
    float opponent_temp_negotiation_mod_export = 0.0f;
    float versus_average_zone_stability_progress = 0.0f;

    /// What the other player's game sends once at its competitive end, for the two-player end-of-game card.
    struct VersusEndStats {
        float turns = 0.0f;
        float support = 0.0f;
        float stability = 0.0f;
        int32_t difficulty = 0;
        float reputation = 0.0f;
        float score = 0.0f;
        int32_t opponentRank = 0;
    };
    /// None until the other player's end statistics arrive.
    std::optional<VersusEndStats> versusEndStats;

    /// Books a shared reputation change: gains and losses apart, and their running sum.
    void set_coop_auth_change_local(float change)
    {
        if (change > 0.0f) coop_auth_gain += change;
        if (change < 0.0f) coop_auth_loss += change;
        _coop_auth_change_local += change;
    }
    float coop_auth_change_local() const { return _coop_auth_change_local; }

    /// How far the other region still is from its insurgency: 1 at its start, 0 once it has come.
    float GetInvasionCooldown() const
    {
        // No insurgency to wait for (a zero turn would divide by zero): it has come.
        if (opponentInvasionShock <= 0) return 0.0f;
        const float left = 1.0f - static_cast<float>(opponentGameTurn) / static_cast<float>(opponentInvasionShock);
        return std::clamp(left, 0.0f, 1.0f);
    }

    /// Every field the other game's messages may set, by its message name, in declared order; the locally kept
    /// ones are left out. `visit(name, field)` is called once for each.
    template <class Visit> void ForEachReceived(Visit&& visit)
    {
        visit("launcherIdent", launcherIdent);
        visit("mapName", mapName);
        visit("multiplayerHQPlaced", multiplayerHQPlaced);
        visit("multiplayerHQZoneIndex", multiplayerHQZoneIndex);
        visit("onlineCoopOpponentStability", onlineCoopOpponentStability);
        visit("onlineCoopOpponentWon", onlineCoopOpponentWon);
        visit("coopOpponentRebelCount", coopOpponentRebelCount);
        visit("coopOpponentMoney", coopOpponentMoney);
        visit("coopOpponentInflation", coopOpponentInflation);
        visit("coopOpponentCorruption", coopOpponentCorruption);
        visit("coopOpponentReputation", coopOpponentReputation);
        visit("coopOpponentTotalZones", coopOpponentTotalZones);
        visit("coopOpponentRebelZones", coopOpponentRebelZones);
        visit("coopOpponentGovZones", coopOpponentGovZones);
        visit("coopOpponentRebelContestingZones", coopOpponentRebelContestingZones);
        visit("coop_auth_gain_recieve", coop_auth_gain_recieve);
        visit("coop_auth_loss_recieve", coop_auth_loss_recieve);
        visit("coop_auth_total", coop_auth_total);
        visit("coop_opponent_starting_authority", coop_opponent_starting_authority);
        visit("rebel_max_strength_coop_base", rebel_max_strength_coop_base);
        visit("coop_opponent_insurgency_started", coop_opponent_insurgency_started);
        visit("coop_opponent_num_turns_insurgency_started", coop_opponent_num_turns_insurgency_started);
        visit("coop_opponent_insurgent_surge", coop_opponent_insurgent_surge);
        visit("coop_opponent_total_soldiers", coop_opponent_total_soldiers);
        visit("coop_opponent_fighter_deficit_mod", coop_opponent_fighter_deficit_mod);
        visit("coop_opponent_insurgent_surge_soldier_disparity", coop_opponent_insurgent_surge_soldier_disparity);
        visit("coop_opponent_insurgent_surge_timer", coop_opponent_insurgent_surge_timer);
        visit("coop_insurgent_surge_host_endturn", coop_insurgent_surge_host_endturn);
        visit("coop_insurgent_shock_override", coop_insurgent_shock_override);
        visit("coop_opponent_peace_complete", coop_opponent_peace_complete);
        visit("coop_opponent_total_rebels", coop_opponent_total_rebels);
        visit("opponent_rebel_graveyard", opponent_rebel_graveyard);
        visit("coop_opponent_gov_supporter_perc", coop_opponent_gov_supporter_perc);
        visit("coop_opponent_difficulty", coop_opponent_difficulty);
        visit("coop_opponent_universal_justice", coop_opponent_universal_justice);
        visit("coop_opponent_average_zone_gov_supporter_perc", coop_opponent_average_zone_gov_supporter_perc);
        visit("coop_opponent_total_int_soldiers", coop_opponent_total_int_soldiers);
        visit("coop_opponent_total_nat_soldiers", coop_opponent_total_nat_soldiers);
        visit("coop_opponent_fight_progress_mod", coop_opponent_fight_progress_mod);
        visit("coop_opponent_total_rebels_potential", coop_opponent_total_rebels_potential);
        visit("coop_opponent_max_rebel_territory", coop_opponent_max_rebel_territory);
        visit("coop_opponent_opium_total_production", coop_opponent_opium_total_production);
        visit("coop_opponent_show_peace_bar", coop_opponent_show_peace_bar);
        visit("coop_opponent_peace_bar_progress", coop_opponent_peace_bar_progress);
        visit("coop_opponent_peace_bar_walkout", coop_opponent_peace_bar_walkout);
        visit("coop_gov_supporter", coop_gov_supporter);
        visit("coop_hostile_supporter", coop_hostile_supporter);
        visit("coop_neutral_supporter", coop_neutral_supporter);
        visit("coop_opponent_airstrike_count", coop_opponent_airstrike_count);
        visit("coop_opponent_drone_count", coop_opponent_drone_count);
        visit("coop_opponent_fort_count", coop_opponent_fort_count);
        visit("airstrikeCooldown", airstrikeCooldown);
        visit("airstrikeCharges", airstrikeCharges);
        visit("fortCooldown", fortCooldown);
        visit("rebelCampCooldown", rebelCampCooldown);
        visit("fortCharges", fortCharges);
        visit("droneCooldown", droneCooldown);
        visit("droneCharges", droneCharges);
        visit("num_forts", num_forts);
        visit("potential_num_forts", potential_num_forts);
        visit("coopFinalAuthority", coopFinalAuthority);
        visit("opponentCheated", opponentCheated);
        visit("versusWonGame", versusWonGame);
        visit("versusOpponentRepChange", versusOpponentRepChange);
        visit("opponent_num_rebel_base", opponent_num_rebel_base);
        visit("opponent_max_num_rebel_base", opponent_max_num_rebel_base);
        visit("opponent_num_rebel_base_ever", opponent_num_rebel_base_ever);
        visit("opponentInvasionShock", opponentInvasionShock);
        visit("opponentGameTurn", opponentGameTurn);
        visit("opponentRebelsNeeded", opponentRebelsNeeded);
        visit("opponent_insurgent_capability", opponent_insurgent_capability);
        visit("opponent_temp_negotiation_mod", opponent_temp_negotiation_mod);
        visit("opponent_temp_negotiation_mod_export", opponent_temp_negotiation_mod_export);
        visit("versus_average_zone_stability_progress", versus_average_zone_stability_progress);
    }
};

} // namespace korvun::game
