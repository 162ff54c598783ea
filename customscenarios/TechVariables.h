#pragma once

// Implemented in TechVariables.cpp.

#include "customscenarios/HexBackground.h"
#include "customscenarios/ScenarioVariables.h"
#include "customscenarios/sources/EnableDisableBool.h"
#include "customscenarios/sources/SpecialOutcome.h"
#include "eng/core/Fields.h"
#include "eng/core/Math.h"
#include "foundation/data/CSVContainer.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace com::korvunworks::foundation {

/// One initiative of a scenario: a row of its "techs.csv". Sheet cells name the members of its kinds.
/// The sheet columns are the fields listed with Column(), in file order; the prerequisite choices, the colour
/// and the prerequisite triples are the editor's and the game's own and are never written to the sheet.
class TechVariables : public ScenarioVariables, public korvun::engine::IExcelCreatable {
public:
    enum class AbilityType : int32_t {
        None = 0,
        Airstrike = 1,
        Fort = 2,
        Drone = 3,
        DevAidBuilder = 4,
        Airstrike_Passive = 5,
        Fort_Passive = 6,
        Drone_Passive = 7,
        DevAidBuilder_Passive = 8,
        Ping = 9,
        RebelCamp = 10,
        RebelAttackMission = 11,
        RebelFocus = 12,
        RebelMove = 13,
        RebelSpawn = 14,
        RequestAirstrike = 15,
        RequestDrone = 16,
        RequestFort = 17,
    };
    enum class AttachmentType : int32_t {
        None = 0,
        Tank = 1,
        RuralSpecialist = 2,
        RemoteSpecialist = 3,
        UrbanSpecialist = 4,
        Archaeologist = 5,
        FieldOperative = 6,
    };
    enum class Category : int32_t {
        none = 0,
        airstrikes = 1,
        anticorruption = 2,
        economy = 3,
        education = 4,
        electric = 5,
        forts = 6,
        health = 7,
        government = 8,
        intel = 9,
        international = 10,
        main_roads = 11,
        media = 12,
        military = 13,
        minor_roads = 14,
        outreach = 15,
        production = 16,
        security = 17,
        soldier_outreach = 18,
        telecom = 19,
        trade = 20,
        water = 21,
        highway = 22,
    };
    enum class ZoneActionPriorityType : int32_t {
        None = 0,
        Water = 1,
        Education = 2,
        Health = 3,
        Telecom = 4,
        Electric = 5,
        Jobs = 6,
        Minor_roads = 7,
        Main_roads = 8,
        Highway = 9,
        Security = 10,
    };
    enum class Tab : int32_t {
        Government = 0,
        Civilian = 1,
        Military = 2,
        Multiplayer = 3,
    };
    /// The commands a funded initiative runs; the editor offers only some of them.
    enum class CustomCommandType : int32_t {
        None = 0,
        spawn_expert = 1,
        opium_reduce_size = 2,
        opium_enable_super_drones = 3,
        coop_airstrike_role = 4,
        coop_airstrike = 5,
        coop_drone_role = 6,
        coop_drone = 7,
        coop_garrison_role = 8,
        coop_fort = 9,
        versus_gunrunning_1 = 10,
        versus_gunrunning_2 = 11,
        versus_gunrunning_3 = 12,
        versus_gunrunning_4 = 13,
        versus_gunrunning_5 = 14,
        versus_defense = 15,
        versus_weapon_1 = 16,
        versus_weapon_2 = 17,
        versus_landgrab_1 = 18,
        versus_landgrab_2 = 19,
        versus_propaganda_1 = 20,
        versus_propaganda_2 = 21,
        versus_recruit_1 = 22,
        versus_recruit_2 = 23,
        versus_recruit_3 = 24,
        versus_recruitdrive = 25,
        versus_morale = 26,
        versus_camp = 27,
        versus_insurgentfunding_1 = 28,
        versus_insurgentfunding_2 = 29,
        versus_insurgentfunding_3 = 30,
        versus_insurgentfunding_4 = 31,
        versus_insurgentfunding_5 = 32,
        versus_cave_1 = 33,
        versus_cave_2 = 34,
        versus_cave_3 = 35,
        versus_tunnel_1 = 36,
        versus_tunnel_2 = 37,
        versus_ambush_1 = 38,
        versus_ambush_2 = 39,
        versus_ambush_3 = 40,
        versus_garrison_1 = 41,
        versus_garrison_2 = 42,
        versus_garrison_3 = 43,
        versus_mine_1 = 44,
        versus_mine_2 = 45,
        versus_mine_3 = 46,
        versus_strong_camps = 47,
        int_to_nat_support_boost = 48,
        funding_reshuffle = 49,
        coalition_surge = 50,
        scenario_superstrike = 51,
        scenario_southern_civ_1 = 52,
        scenario_southern_civ_2 = 53,
        scenario_strike_insurgent_1 = 54,
        scenario_southern_mil_1 = 55,
        scenario_southern_mil_2 = 56,
        scenario_southern_mil_3 = 57,
        neighbourhood_development = 58,
        expert_hot_wheels = 59,
        scenario_defense_detonate = 60,
        scenario_defense_battery = 61,
        scenario_red_all_terrain = 62,
        scenario_red_off_road = 63,
        scenario_red_large = 64,
        scenario_red_control = 65,
        scenario_strike_insurgent_2 = 66,
        coalition_pmc = 67,
        expert_cutpay = 68,
        annual_budget_corp = 69,
        neighbourhood_development_upgrade = 70,
        neighbourhood_development_upgrade_plus = 71,
        scenario_strike_building = 72,
        oil_derrick_support = 73,
        boost_soldier_travel_speed = 74,
        boost_soldier_strength = 75,
        wing_commander_intel = 76,
        monster_damage = 77,
        garrisons_kill_insurgents = 78,
        spawn_doctor = 79,
        reduce_plague_impact = 80,
        instant_rebel_base_discovery = 81,
        railgun_activate = 82,
        begin_quarantine = 83,
        reset_tech_cost = 84,
    };

    /// An initiative with its prerequisites, as the initiatives system resolves them: every "and" ident must be
    /// funded, and one of the "or" idents. The initiative is named by its ident, so the entry stays valid when
    /// the record is copied or its list grows.
    struct RequiredTechs {
        std::string tech;
        std::vector<std::string> requiredAnd;
        std::vector<std::string> requiredOr;

        bool operator==(const RequiredTechs&) const = default;
    };

    TechVariables() = default;
    TechVariables(const TechVariables&) = default;
    TechVariables& operator=(const TechVariables&) = default;
    TechVariables(TechVariables&&) = default;
    TechVariables& operator=(TechVariables&&) = default;
    ~TechVariables() override = default;

    void Reflect(eng::Fields& fields) override;
    const AttributeTable& Attributes() const override;

    /// Whether any of the six prerequisite choices names that initiative (exact, case-sensitive).
    bool DependsOn(const TechVariables& tech) const;
    /// Clears every prerequisite choice that names that initiative.
    void RemoveDependency(const TechVariables* tech);
    /// After a sheet row has filled the columns: the prerequisite lists become the choices and the triple.
    void PostCSVLoad(korvun::engine::CSVContainer& csv, int row) override;
    /// The governor filter of `partner`: empty allows all; any "!" entry makes it an exclusion list; otherwise
    /// "all" or the governor's ident allows. Idents compare without regard to case.
    bool IsAllowedForPartner(std::string_view governor) const;
    /// Fills the prerequisite columns from the six choices, three of each kind with the empty ones kept, as the
    /// sheet stores them.
    void WriteChoicesToRequirements();

    std::string name;
    std::string flavour;
    std::string tech_icon;
    std::string tech_overlay;
    std::string tech_corner;
    HexBackground::Type hex_style = HexBackground::Type::StandardHex;
    float dollar_cost_to_do = 0.0f;
    float support_cost_to_do = 0.0f;
    bool padlock = false;
    bool preevolve = false;
    float global_gov_perception_max = 0.0f;
    float global_hostile_perception_max = 0.0f;
    float visual_pro_gov = 0.0f;
    int32_t max_generic_builder_change = 0;
    int32_t max_urban_builder_change = 0;
    int32_t max_rural_builder_change = 0;
    int32_t max_remote_builder_change = 0;
    float pr_mod_change = 0.0f;
    float build_point_urban_support_change = 0.0f;
    float build_point_rural_support_change = 0.0f;
    float build_point_remote_support_change = 0.0f;
    float build_points_change = 0.0f;
    float inflation_multiplier_change = 0.0f;
    float inflation_change_perc = 0.0f;
    float inflation_modifier = 1.0f;
    float inflation_sensitivity = 1.0f;
    float military_tech_time_discount_change = 0.0f;
    float civilian_tech_time_discount_num_change = 0.0f;
    float civilian_tech_time_discount_change = 0.0f;
    float base_corruption_change = 0.0f;
    float corruption_increase_mod_change = 0.0f;
    float corruption_change_perc = 0.0f;
    int32_t num_anti_corrupt_team_change = 0;
    float corruption_reduction_perc_change = 0.0f;
    int32_t int_manpower_change = 0;
    int32_t nat_manpower_change = 0;
    int32_t int_soldier_training_change = 0;
    int32_t nat_soldier_training_change = 0;
    float nat_soldier_strength_mult_change = 0.0f;
    float soldier_n2g_sup_perception_change = 0.0f;
    float soldier_n2r_sup_perception_change = 0.0f;
    float airstrike_strength_change = 0.0f;
    float airstrike_accuracy_change = 0.0f;
    sources::EnableDisableBool::Type change_bool_to_true = sources::EnableDisableBool::Type::None;
    sources::EnableDisableBool::Type change_bool_to_false = sources::EnableDisableBool::Type::None;
    CustomCommandType custom_command = CustomCommandType::None;
    AbilityType enable_aa = AbilityType::None;
    AbilityType aa_ident = AbilityType::None;
    float aa_cooldown_modifier_change = 1.0f;
    AttachmentType give_attachments = AttachmentType::None;
    std::string init_group_1;
    ZoneActionPriorityType priority_type = ZoneActionPriorityType::None;
    Category category = Category::none;
    std::string sub_classification;
    std::string event_progress_title;
    std::string event_progress_text;
    float visual_rebel_support = 0.0f;
    int32_t stability_clampdown_change = 0;
    float authority_perc_cost_to_do = 0.0f;
    /// Campaign filter of the initiatives system.
    std::string campaign_force;
    bool force_hide = false;
    float tech_income_change = 0.0f;
    float rural_civilian_terrain_mod_change = 0.0f;
    float urban_civilian_terrain_mod_change = 0.0f;
    float remote_civilian_terrain_mod_change = 0.0f;
    float mutation_chance = 1.0f;
    float mountain_army_combat_mod_change = 0.0f;
    float desert_army_combat_mod_change = 0.0f;
    float urban_army_combat_mod_change = 0.0f;
    float soldier_unit_strength_mult_change = 0.0f;
    float mountain_soldier_combat_mod_change = 0.0f;
    float desert_soldier_combat_mod_change = 0.0f;
    float urban_soldier_combat_mod_change = 0.0f;
    float soldier_suppression_mult_change = 0.0f;
    float soldier_search_mod_change = 0.0f;
    float soldier_collateral_mult_change = 0.0f;
    float tech_cost_mod_change = 0.0f;
    float decision_probability = 1.0f;
    bool builder_override_tech_requirements = false;
    int32_t num_tech_choice_change = 0;
    float civilian_mutation_change = 0.0f;
    float negotiation_modifier_change = 0.0f;
    /// The initiative's ident; prerequisites and zone projects refer to it.
    std::string ident;
    /// Index of the initiative's hex in its tab's grid.
    int32_t grid_location = 0;
    /// The row is left out of the game's initiatives.
    bool disabled = false;
    /// The tab the initiative belongs to.
    Tab tab_classification = Tab::Government;
    std::string unlock_perk;
    std::string unlock_perk_remote;
    /// Idents of initiatives that must all be funded first (written from the three "and" choices).
    std::vector<std::string> required_initiatives_and;
    /// Idents of initiatives of which one must be funded first (written from the three "or" choices).
    std::vector<std::string> required_initiatives_or;
    /// Governor filter, see `IsAllowedForPartner`.
    std::vector<std::string> partner;
    /// Level filter of the initiatives system.
    std::vector<std::string> level;
    /// Special outcomes applied when the initiative is funded (list `SpecialOutcome`).
    std::vector<sources::SpecialOutcome::Type> special_outcomes;

    /// The tile's tint in the editor.
    eng::Color color { 0.39215687f, 0.58431375f, 0.92941177f, 1.0f };
    /// The prerequisites as the editor edits them: three "and" and three "or" idents, empty when unused.
    std::string andChoice1;
    std::string andChoice2;
    std::string andChoice3;
    std::string orChoice1;
    std::string orChoice2;
    std::string orChoice3;
    /// This initiative's prerequisites when it has any, filled on load.
    std::vector<RequiredTechs> required_techs;
};

ENG_ENUM(TechVariables::AbilityType, "TechVariables.AbilityType", { "None", 0 }, { "Airstrike", 1 }, { "Fort", 2 },
    { "Drone", 3 }, { "DevAidBuilder", 4 }, { "Airstrike_Passive", 5 }, { "Fort_Passive", 6 }, { "Drone_Passive", 7 },
    { "DevAidBuilder_Passive", 8 }, { "Ping", 9 }, { "RebelCamp", 10 }, { "RebelAttackMission", 11 },
    { "RebelFocus", 12 }, { "RebelMove", 13 }, { "RebelSpawn", 14 }, { "RequestAirstrike", 15 }, { "RequestDrone", 16 },
    { "RequestFort", 17 })
ENG_ENUM(TechVariables::AttachmentType, "TechVariables.AttachmentType", { "None", 0 }, { "Tank", 1 },
    { "RuralSpecialist", 2 }, { "RemoteSpecialist", 3 }, { "UrbanSpecialist", 4 }, { "Archaeologist", 5 },
    { "FieldOperative", 6 })
ENG_ENUM(TechVariables::Category, "TechVariables.Category", { "none", 0 }, { "airstrikes", 1 }, { "anticorruption", 2 },
    { "economy", 3 }, { "education", 4 }, { "electric", 5 }, { "forts", 6 }, { "health", 7 }, { "government", 8 },
    { "intel", 9 }, { "international", 10 }, { "main_roads", 11 }, { "media", 12 }, { "military", 13 },
    { "minor_roads", 14 }, { "outreach", 15 }, { "production", 16 }, { "security", 17 }, { "soldier_outreach", 18 },
    { "telecom", 19 }, { "trade", 20 }, { "water", 21 }, { "highway", 22 })
ENG_ENUM(TechVariables::ZoneActionPriorityType, "TechVariables.ZoneActionPriorityType", { "None", 0 }, { "Water", 1 },
    { "Education", 2 }, { "Health", 3 }, { "Telecom", 4 }, { "Electric", 5 }, { "Jobs", 6 }, { "Minor_roads", 7 },
    { "Main_roads", 8 }, { "Highway", 9 }, { "Security", 10 })

ENG_ENUM(TechVariables::Tab, "TechVariables.Tab", { "Government", 0 }, { "Civilian", 1 }, { "Military", 2 },
    { "Multiplayer", 3 })
ENG_ENUM(TechVariables::CustomCommandType, "TechVariables.CustomCommandType", { "None", 0 }, { "spawn_expert", 1 },
    { "opium_reduce_size", 2 }, { "opium_enable_super_drones", 3 }, { "coop_airstrike_role", 4 },
    { "coop_airstrike", 5 }, { "coop_drone_role", 6 }, { "coop_drone", 7 }, { "coop_garrison_role", 8 },
    { "coop_fort", 9 }, { "versus_gunrunning_1", 10 }, { "versus_gunrunning_2", 11 }, { "versus_gunrunning_3", 12 },
    { "versus_gunrunning_4", 13 }, { "versus_gunrunning_5", 14 }, { "versus_defense", 15 }, { "versus_weapon_1", 16 },
    { "versus_weapon_2", 17 }, { "versus_landgrab_1", 18 }, { "versus_landgrab_2", 19 }, { "versus_propaganda_1", 20 },
    { "versus_propaganda_2", 21 }, { "versus_recruit_1", 22 }, { "versus_recruit_2", 23 }, { "versus_recruit_3", 24 },
    { "versus_recruitdrive", 25 }, { "versus_morale", 26 }, { "versus_camp", 27 }, { "versus_insurgentfunding_1", 28 },
    { "versus_insurgentfunding_2", 29 }, { "versus_insurgentfunding_3", 30 }, { "versus_insurgentfunding_4", 31 },
    { "versus_insurgentfunding_5", 32 }, { "versus_cave_1", 33 }, { "versus_cave_2", 34 }, { "versus_cave_3", 35 },
    { "versus_tunnel_1", 36 }, { "versus_tunnel_2", 37 }, { "versus_ambush_1", 38 }, { "versus_ambush_2", 39 },
    { "versus_ambush_3", 40 }, { "versus_garrison_1", 41 }, { "versus_garrison_2", 42 }, { "versus_garrison_3", 43 },
    { "versus_mine_1", 44 }, { "versus_mine_2", 45 }, { "versus_mine_3", 46 }, { "versus_strong_camps", 47 },
    { "int_to_nat_support_boost", 48 }, { "funding_reshuffle", 49 }, { "coalition_surge", 50 },
    { "scenario_superstrike", 51 }, { "scenario_southern_civ_1", 52 }, { "scenario_southern_civ_2", 53 },
    { "scenario_strike_insurgent_1", 54 }, { "scenario_southern_mil_1", 55 }, { "scenario_southern_mil_2", 56 },
    { "scenario_southern_mil_3", 57 }, { "neighbourhood_development", 58 }, { "expert_hot_wheels", 59 },
    { "scenario_defense_detonate", 60 }, { "scenario_defense_battery", 61 }, { "scenario_red_all_terrain", 62 },
    { "scenario_red_off_road", 63 }, { "scenario_red_large", 64 }, { "scenario_red_control", 65 },
    { "scenario_strike_insurgent_2", 66 }, { "coalition_pmc", 67 }, { "expert_cutpay", 68 },
    { "annual_budget_corp", 69 }, { "neighbourhood_development_upgrade", 70 },
    { "neighbourhood_development_upgrade_plus", 71 }, { "scenario_strike_building", 72 }, { "oil_derrick_support", 73 },
    { "boost_soldier_travel_speed", 74 }, { "boost_soldier_strength", 75 }, { "wing_commander_intel", 76 },
    { "monster_damage", 77 }, { "garrisons_kill_insurgents", 78 }, { "spawn_doctor", 79 },
    { "reduce_plague_impact", 80 }, { "instant_rebel_base_discovery", 81 }, { "railgun_activate", 82 },
    { "begin_quarantine", 83 }, { "reset_tech_cost", 84 })

} // namespace com::korvunworks::foundation
