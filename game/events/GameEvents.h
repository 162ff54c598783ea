#pragma once

#include "game/events/BaseGameEvents.h"
#include "game/events/MethodTable.h"

#include "customscenarios/MetaVariables.h"
#include "eng/core/Event.h"
#include "foundation/core/Format.h"

#include <array>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvun::ui {
class TechCard;
}

namespace korvun::game {
class Tech;
}

namespace korvun::game::projects {
class ZoneActionPriority;
}

namespace korvun {

/// The game's own event system, one per game: its scripted events, then the scenario's own.
///
/// Every scripted event is a method named by its ident. The methods are declared in blocks, one block per
/// theme, each theme written in its own file of game/events/content/; the table of Events() lists them with
/// their limits in the game's declaration order, in which the themes interleave: the order they register and
/// fire in.
class GameEvents : public BaseGameEvents {
public:
    /// The event system of the world's game; the triggers the world's pieces fire (tokens, the zone step)
    /// reach its events from now on.
    explicit GameEvents(game::WorldController& world_controller);
    using Table = game::MethodTable<GameEvents, VeskoEventAttribute>;

    /// Registers the scripted events the game allows, then the scenario's own events file.
    void LoadEvents(const com::korvunworks::foundation::Scenario* scenario) override;

    /// Makes the world's event system and gives it its place in the world's order; the one it has when it
    /// already has one; none when the world's order is not built yet.
    static BaseGameEvents* AddTo(game::WorldController& world);

    /// Every scripted event with its limits, in declaration order.
    static const Table& Events();

    // ---- Dam, infrastructure project and convoys (content/InfrastructureEvents.cpp) ----
    std::optional<bool> dam_complete();
    std::optional<bool> dam_intro();
    std::optional<bool> dam_destroyed();
    std::optional<bool> spawn_convoy();
    std::optional<bool> crack_in_dam();
    std::optional<bool> dam_critical();
    std::optional<bool> dam_almost_complete();
    std::optional<bool> dam_under_fire();
    std::optional<bool> convoy_intro();
    std::optional<bool> truck_destroyed();
    std::optional<bool> lip_complete();
    std::optional<bool> lip_intro();
    std::optional<bool> lip_destroyed();
    std::optional<bool> lip_structural_damage();
    std::optional<bool> lip_critical();
    std::optional<bool> lip_almost_complete();
    std::optional<bool> lip_under_fire();
    std::optional<bool> convoy_intro_lip();
    std::optional<bool> truck_destroyed_lip();
    std::optional<bool> slow_peace_lip();
    std::optional<bool> insurgent_raid_tactics_lip();
    std::optional<bool> slow_peace();
    std::optional<bool> insurgent_raid_tactics();

    // ---- Insurgents and peace (content/InsurgentEvents.cpp) ----
    std::optional<bool> taliban_coming_soon();
    std::optional<bool> taliban_forces_spotted();
    std::optional<bool> taliban_recruitment_spotted();
    std::optional<bool> training_camp_spotted();
    std::optional<bool> training_camp_destroyed();
    std::optional<bool> try_to_prevent_recruitment();
    std::optional<bool> taliban_control_zone();
    std::optional<bool> taliban_control_joined_up_zones();
    std::optional<bool> taliban_flee_tip();
    std::optional<bool> taliban_flee_warn();
    std::optional<bool> rebels_surrounded_and_killed();
    std::optional<bool> insurgency_increasing();
    std::optional<bool> taliban_open_for_peace();
    std::optional<bool> E_peace_bar_appeared();
    std::optional<bool> E_taliban_slow_negotiations();
    std::optional<bool> peace_done();
    std::optional<bool> taliban_retake_zone();
    std::optional<bool> reputation_falling_long_term_rebel_control();
    std::optional<bool> stop_taliban_in_town();
    std::optional<bool> taliban_big_authority_damage();
    std::optional<bool> taliban_mega_big_authority_damage();
    std::optional<bool> rebel_insurgency_grows();
    std::optional<bool> threat_rising();
    std::optional<bool> headquarters_almost_dead();

    // ---- Corruption, inflation, reputation and elections (content/CorruptionEvents.cpp) ----
    std::optional<bool> high_corruption_warning();
    std::optional<bool> corruption_intro();
    std::optional<bool> corruption_due_to_no_procurement();
    std::optional<bool> anti_corruption_team_help();
    std::optional<bool> inflation_intro();
    std::optional<bool> inflation_warning();
    std::optional<bool> pr_needed_tip_1();
    std::optional<bool> pr_needed_tip_2();
    std::optional<bool> explain_authority();
    std::optional<bool> authority_falling_warning_1();
    std::optional<bool> authority_falling_warning_2();
    std::optional<bool> authority_falling_warning_3();
    std::optional<bool> authority_falling_warning_4();
    std::optional<bool> elections_starting_soon();
    std::optional<bool> elections_at_risk();

    // ---- Civilian needs, protests and charity (content/CivilianEvents.cpp) ----
    std::optional<bool> civilian_mutation();
    std::optional<bool> civilian_mutation_billionaire();
    std::optional<bool> civilian_tech_protest();
    std::optional<bool> too_much_services_protest_resolved();
    std::optional<bool> too_much_development_protest_resolved();
    std::optional<bool> core_medical_needed();
    std::optional<bool> core_medical_resolve();
    std::optional<bool> tuberculosis_tech_needed();
    std::optional<bool> tuberculosis_tech_resolve();
    std::optional<bool> polio_tech_needed();
    std::optional<bool> polio_tech_resolve();
    std::optional<bool> energy_tech_needed();
    std::optional<bool> energy_tech_resolve();
    std::optional<bool> sanitation_tech_needed();
    std::optional<bool> sanitation_tech_resolve();
    std::optional<bool> school_tech_needed();
    std::optional<bool> school_tech_resolve();
    std::optional<bool> telecoms_tech_needed();
    std::optional<bool> telecoms_tech_resolve();
    std::optional<bool> land_tech_needed();
    std::optional<bool> land_tech_resolve();
    std::optional<bool> vocational_tech_needed();
    std::optional<bool> vocational_tech_resolve();

    // ---- Zone concerns and insurgent pressure (content/ZoneConcernEvents.cpp) ----
    std::optional<bool> tank_annoying_people();
    std::optional<bool> mega_brutal_rebel_surge();
    std::optional<bool> zone_priority_predict_warning();
    std::optional<bool> ignoring_zone_priority();
    std::optional<bool> zone_priority_tip();
    std::optional<bool> unmet_concern_rebel_spawn();
    std::optional<bool> unmet_concern_rebel_spawn_explain();
    std::optional<bool> unmet_concern_rebel_spawn_major();
    std::optional<bool> rebel_precontrol_damage_invasionshock();
    std::optional<bool> insurgent_city_purge_warning();
    std::optional<bool> no_peace_narrative_explain();

    // ---- Soldiers (content/SoldierEvents.cpp) ----
    std::optional<bool> soldier_retreat_tip();
    std::optional<bool> soldier_lose_streak();
    std::optional<bool> soldier_bad_lose_streak();
    std::optional<bool> need_more_soldiers();
    std::optional<bool> soldier_resentment_warning();
    std::optional<bool> int_soldier_maintenance_start();
    std::optional<bool> soldier_per_zone_tip();
    std::optional<bool> generic_unreachable_zone_tip();
    std::optional<bool> inactive_soldier();
    std::optional<bool> soldier_deploy_ready();
    std::optional<bool> soldier_first_fight();
    std::optional<bool> soldier_ready_to_deploy();
    std::optional<bool> soldier_force_pause();
    std::optional<bool> soldier_training();
    std::optional<bool> soldier_training_penalty();
    std::optional<bool> explain_training();

    // ---- Themes of the second set ----

    // ---- Experts (content/ExpertEvents.cpp) ----
    std::optional<bool> expert_under_attack();
    std::optional<bool> expert_killed();
    std::optional<bool> expert_safe_fort();
    std::optional<bool> expert_explain_cost();
    std::optional<bool> expert_small_attack_mission();

    // ---- Early-game tips and progress reports (content/EarlyTipEvents.cpp) ----
    std::optional<bool> explain_stability();
    std::optional<bool> initiative_progress_report();
    std::optional<bool> first_zone_stabilised();
    std::optional<bool> explain_initiatives_1();
    std::optional<bool> explain_civ_initiatives();
    std::optional<bool> explain_money();
    std::optional<bool> explain_intel();
    std::optional<bool> too_much_money();

    // ---- Narrative (content/NarrativeEvents.cpp), military tips and map sites (content/MilitaryTipEvents.cpp),
    // money and oil (content/MoneyEvents.cpp), campaign, eruption and matches (content/LaunchKindEvents.cpp) and
    // the opium trade (content/OpiumEvents.cpp), interleaved in declaration order ----
    std::optional<bool> womens_rights_narrative();
    std::optional<bool> womens_rights_failstate();
    std::optional<bool> refugee_resettlement_narrative();
    std::optional<bool> refugee_resettlement_failstate();
    std::optional<bool> police_chief_narrative();
    std::optional<bool> military_resource_narrative();
    std::optional<bool> military_resource_replace();
    std::optional<bool> hotel_secure();
    std::optional<bool> hotel_not_secure();
    std::optional<bool> surge_withdraw();
    std::optional<bool> hq_journalist_story();
    std::optional<bool> governor_welcome_event();
    std::optional<bool> depot_discovered();
    std::optional<bool> specialist_depot_discovered();
    std::optional<bool> attachment_tip();
    std::optional<bool> depot_destroyed();
    std::optional<bool> specialist_destroyed();
    std::optional<bool> rebels_enter_cave();
    std::optional<bool> cave_cleared();
    std::optional<bool> children_trapped_in_cave();
    std::optional<bool> morbix_release_date();
    std::optional<bool> taliban_flee_multiple_tip();
    std::optional<bool> taliban_flee_river_tip();
    std::optional<bool> river_attack_warn();
    std::optional<bool> negative_money();
    std::optional<bool> very_negative_money();
    std::optional<bool> vip_intro();
    std::optional<bool> vip_under_fire();
    std::optional<bool> fort_explosion();
    std::optional<bool> rebel_activity_hidden_explain();
    std::optional<bool> tank_squash_explain();
    std::optional<bool> coalition_win_deploy_bonus_explain();
    std::optional<bool> active_ability_prompt();
    std::optional<bool> sleeper_cells_event();
    std::optional<bool> insurgent_ambush_event();
    std::optional<bool> budget_deadline_hit();
    std::optional<bool> golden_age_ends();
    std::optional<bool> rebel_retreat_spawn_explain();
    std::optional<bool> stacked_attachment();
    std::optional<bool> subprime_collapse();
    std::optional<bool> taliban_airstrike_flee_warn();
    std::optional<bool> int_leaves_nat_unit_withdraw();
    std::optional<bool> billionaire_bribe_success();
    std::optional<bool> oil_intro();
    std::optional<bool> oil_rebel_raid();
    std::optional<bool> oil_rebel_control();
    std::optional<bool> oil_rebel_control_2();
    std::optional<bool> oil_no_intel();
    std::optional<bool> reward_for_previous_gauntlets();
    std::optional<bool> campaign_cholera();
    std::optional<bool> campaign_jobs();
    std::optional<bool> campaign_telecom();
    std::optional<bool> eruption_zone_pick_zone();
    std::optional<bool> emergency_military_access();
    std::optional<bool> eruption_zone_warning();
    std::optional<bool> eruption_zone_cleared();
    std::optional<bool> eruption_zone_started();
    std::optional<bool> eruption_use_soldiers();
    std::optional<bool> eruption_farms();
    std::optional<bool> taliban_coming_soon_coop();
    std::optional<bool> taliban_forces_spotted_versus();
    std::optional<bool> insurgent_surge_start();
    std::optional<bool> insurgent_surge_end();
    std::optional<bool> immortal_fortress_rebel_auth_rampup();
    std::optional<bool> long_war_rebel_evolution();
    std::optional<bool> southern_tropics_governor_welcome();
    std::optional<bool> southern_tropics_infected_unit();
    std::optional<bool> southern_tropics_infected_unit_cleared();
    std::optional<bool> southern_tropics_infected_cross();
    std::optional<bool> flying_fury_arrived();
    std::optional<bool> flying_fury_ready();
    std::optional<bool> red_route_send_1();
    std::optional<bool> red_route_intro();
    std::optional<bool> red_route_attacked();
    std::optional<bool> defence_grid_turret_deployed();
    std::optional<bool> defence_grid_turret_destroyed();
    std::optional<bool> embassy_ramping_insurgency();
    std::optional<bool> only_experts_welcome();
    std::optional<bool> omnigovernor_welcome();
    std::optional<bool> madtanx_maxtanks();
    std::optional<bool> madtanx_badtanks();
    std::optional<bool> secret_insurgents_tactics_explain();
    std::optional<bool> oil_fire();
    std::optional<bool> oil_secured();
    std::optional<bool> lamp_discovered();
    std::optional<bool> lamp_insurgents();
    std::optional<bool> lamp_rumoured();
    std::optional<bool> archaeologist_danger();
    std::optional<bool> archaeologist_killed();
    std::optional<bool> first_lamp_pickup();
    std::optional<bool> explain_authority_oilcontrol();
    std::optional<bool> low_authority_oilcontrol();
    std::optional<bool> missed_seismic_decision();
    std::optional<bool> governor_geologist();
    std::optional<bool> devil_peak_is_coming();
    std::optional<bool> get_intel_satellite();
    std::optional<bool> drought_start();
    std::optional<bool> drought_end();
    std::optional<bool> plague_spawned();
    std::optional<bool> plague_outbreak();
    std::optional<bool> doctor_danger();
    std::optional<bool> doctor_killed();
    std::optional<bool> plague_reputation_getting_low();
    std::optional<bool> insurgent_tide_spawn_rebels_1();
    std::optional<bool> insurgent_tide_spawn_rebels_2();
    std::optional<bool> opium_rumours();
    std::optional<bool> opium_discovered();
    std::optional<bool> opium_out_of_control();
    std::optional<bool> opium_destroyed();
    std::optional<bool> opium_destruction_anger();
    std::optional<bool> opium_uprising();
    std::optional<bool> opium_undiscovered_zone();
    std::optional<bool> opium_undiscovered_region();
    std::optional<bool> opium_no_remove();
    std::optional<bool> opium_soldiers_no_remove();
    std::optional<bool> opium_favorable_summer();
    std::optional<bool> opium_bad_summer();
    std::optional<bool> opium_first_auth_loss();
    std::optional<bool> opium_winning_drug_war();

    /// An initiative the progress report may tell of: its zone projects well under way but not done, not
    /// reported yet, and the sheet gives it a report.
    static bool IsProgressReportCandidate(const game::Tech& tech);
    /// The decision engine's narrative quiet period has passed (always, in a game without decisions).
    bool NarrativeMutexElapsed() const;
    /// A narrative story was told: the quiet period starts again.
    void ResetNarrativeMutex();
    /// The launch's map is the oil map.
    bool OnOilMap() const;
    /// No peace or control victory has been won.
    bool NoVictory() const;
    /// The sheet name of an initiative of this game; its ident (with a warning) when the game has none such.
    std::string InitiativeName(std::string_view ident) const;
    /// One evolution of the long war's insurgency (bit 0 to 15 of the scenario's perk set) takes effect.
    void ApplyInsurgentEvolution(int32_t bit);
    /// One archaeologist trainee joins the training bar at once.
    void SpawnArchaeologistTrainee();
    /// An insurgent tide's wave is due on turns that are multiples of `every`.
    bool InsurgentTideDue(int32_t every) const;
    /// The insurgents a tide's wave adds: its base, one more in a calm region, one fewer for every 4 insurgents
    /// above 20, never below 1.
    int32_t InsurgentTideWave(int32_t base) const;

private:
    /// The rumour of the coming insurgency, which opens the military initiatives; the general's, the eruption
    /// map's and the omnigovernor's only recommend them.
    void AnnounceInsurgencyRumour(bool recommendOnly);
    /// How many of those initiatives are applied.
    int32_t AppliedOf(std::initializer_list<const char*> idents) const;
    /// A campaign crisis strikes with the outcome the region earned; its turn is remembered for later maps.
    void StrikeCampaignCrisis(
        const char* title, const char* image, const char* opening, const char* body, float reputation, float support);
    /// The first insurgents of the game are reported in the zone (the current one).
    void ReportInsurgentsIn(game::ZoneController* start);
    /// The launch's map is the volcano map.
    bool OnEruptionMap() const;
    /// The campaign's crisis of that kind strikes in this game: on its own map, and on every later one once it
    /// struck.
    bool CampaignCrisisEnabled(int32_t narrative) const;
    /// The crisis strikes now: late on its own map by chance, at the very turn it struck there on later maps.
    bool CampaignCrisisDue() const;
    /// A tip's dialog, its title and body localised with the value as {0}; answers the outcome's null.
    std::optional<bool> ShowTip(
        const char* title, const char* body, const char* image, game::ZoneController* at, int32_t value = 0);
    /// The prompt to fund counter-narcotics, at the zone or at none.
    void ShowCounterNarcoticsPrompt(game::ZoneController* at);

public:
protected:
    /// The localised text with {zone} standing for the current zone's name and {0}, {1}... for the values.
    template <class... A> std::string EventText(std::string_view englishFormat, const A&... values)
    {
        const std::array<engine::FormatArg, sizeof...(A)> list { engine::FormatArg(values)... };
        return EventTextWith(englishFormat, list);
    }
    std::string EventTextWith(std::string_view englishFormat, engine::FormatArgs values);

    /// The launch is that official scenario.
    bool InScenario(com::korvunworks::foundation::MetaVariables::OfficialScenario scenario) const;
    /// The launch's map is the dam map; every other map is a project map.
    bool OnDamMap() const;
    /// The game is a multiplayer match; `competitive` only one played against the other player.
    bool InMatch() const;
    bool InCompetitiveMatch() const;
    /// The initiatives card of the game; none in a world without one.
    ui::TechCard* Techs() const;
    /// The initiative is applied; false without an initiatives card.
    bool TechApplied(std::string_view ident) const;

public:
    /// How strongly the first insurgent attack is drawn to the zone; 0 keeps it out of the draw.
    float InsurgencyStartWeight(const game::ZoneController& candidate) const;

private:
    eng::Connection m_worldTriggers; ///< The world's triggers, passed on to Trigger.

    /// The dialog of a zone's costly fall, then the trigger re-armed for the next fall.
    void ShowTakeoverDamage(const char* trigger, int32_t overrunLimit, bool catastrophic);
    /// What a finished project gives the region.
    void RewardProjectCompletion();
    /// The game lost with the project: the score card the world's end check plays out.
    void LoseToProjectDestruction();
    /// The first zone, in the world's order, that the project's overlays cover; none without one.
    game::ZoneController* ProjectOverlayZone() const;
    /// The project is introduced and the zones of its tokens (only the dam's: `damOnly`) are revealed.
    void RevealProjectZones(bool damOnly);
    /// Contact with the insurgents was made and they still hope to disrupt an unfinished project.
    bool InsurgentsMayStallPeace() const;
    /// Civilian initiatives applied in the group ("services", "development").
    int32_t CivilianGroupApplied(const char* group) const;
    /// A charity completes a civilian initiative for free (the billionaire's adds no corruption).
    std::optional<bool> CompleteByCharity(bool billionaire);
    /// The share of zones whose active project priority is of that type, and how many they are.
    float PriorityShare(int32_t priorityType, int32_t& zonesWithIt) const;
    /// The needs protest of that row of the needs table, and its resolution.
    std::optional<bool> NeedsProtest(size_t need);
    std::optional<bool> NeedsResolution(size_t need);
    /// The initiative of that row of the needs table is applied, as TechApplied answers.
    bool NeedApplied(size_t need) const;
    /// Where the card keeps each need's applied flag, by row of the needs table: the needs protests ask it every
    /// turn, and the card's search by ident costs more than the protest's own test. A flag holds while the card's
    /// readings stay as they were.
    struct KeptFlag {
        const ui::TechCard* card = nullptr;
        uint32_t reading = 0;
        const bool* applied = nullptr;
    };
    mutable std::vector<KeptFlag> m_needFlags;
    /// The zone's active project priority (its people's concern); none without zone projects.
    const game::projects::ZoneActionPriority* ActiveConcern(const game::ZoneController& of) const;
    /// The zone's people have a concern other than none.
    bool HasActiveConcern(const game::ZoneController& of) const;
    /// The current zone's concern, localised; empty without one.
    std::string ActiveConcernName() const;
    /// The dialog of a concern the operation leaves unmet in the current zone.
    void ShowUnmetConcern(const char* image);
    /// How often the coalition soldiers were sent home through the withdrawal decision.
    int32_t WithdrawalsChosen() const;
    /// What some zone holds, each a part of some events' zone questions that in most turns no zone passes; a zone
    /// without state counts as holding everything.
    struct ZonesHolding {
        bool experts = true;
        bool civilians = true; ///< A civilian team of any kind.
        bool tanks = true; ///< Soldiers with the tank attachment.
        bool longLosses = true; ///< Soldiers losing a fight for long.
        bool weighingPriorities = true; ///< An unmet priority that weighs with the zone's people.
    };
    /// What the zones hold, read in one walk for an asking round: the events whose zone questions need one of them
    /// ask it region-wide every turn first, where each walked every zone for its own test.
    ZonesHolding Holding() const;
    struct KeptHolding {
        uint64_t round = 0;
        ZonesHolding holding;
    };
    mutable std::optional<KeptHolding> m_holding; ///< Read again once the asking round moved on.
};

} // namespace korvun
