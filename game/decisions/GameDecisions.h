#pragma once

#include "game/events/BaseGameDecisions.h"
#include "game/events/MethodTable.h"
#include "game/events/VeskoDecisionAttribute.h"

#include "eng/core/Event.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace korvun::game {

class Partner;

/// A magnitude an option applies, with the effect line it shows for it.
struct NamedFloat {
    std::string name; ///< Localised when the decisions were made.
    float value = 0.0f;
};

/// The game's own decisions, one method each, with the builders their options are made of. One per game.
class GameDecisions : public BaseGameDecisions {
public:
    explicit GameDecisions(WorldController& worldcontroller);

    /// The built-in decisions in declaration order, then the launched scenario's own.
    void LoadDecisions(const com::korvunworks::foundation::Scenario* scenario) override;

    /// Every decision method with its limits, in declaration order.
    static const MethodTable<GameDecisions, VeskoDecisionAttribute>& Table();

    /// Makes the world's decision system of this kind; the one it has when it already has one; none when the
    /// world's order has no place for it.
    static BaseGameDecisions* AddTo(WorldController& world);

    /// The adverb that sizes a magnitude against a top value in five bands ("slightly "); none for 0 or less.
    static std::optional<std::string> default_scale(float arg, float top_band_max_five);
    /// The italic chance label a chance line starts with; below half a percent shows as less than 1%.
    static std::string default_chance(float arg);

    // ---- Shared outcome builders: the line always, the effect and result only when chosen ----

    void AddCost(bool outcome, int32_t cost);
    void GiveMoney(bool outcome, int32_t cost);
    void dollar_bonus(bool outcome, int32_t change);
    void GiveReputation(bool outcome, int32_t reputation);
    void auth_loss(bool outcome, int32_t change);
    void region_support_gain(bool outcome, const NamedFloat& support_gain);
    void region_support_fall(bool outcome, const NamedFloat& support_fall);
    void GlobalSupportBoost(bool outcome, const NamedFloat& change);
    void GlobalSupportFall(bool outcome, const NamedFloat& change);
    void LocalSupportBoost(bool outcome, const NamedFloat& change);
    void LocalSupportFall(bool outcome, const NamedFloat& change);
    void GainCorruption(bool outcome, const NamedFloat& change);
    void dollar_funds_check(int32_t dollar_cost);
    void reputation_funds_check(int32_t reputation_cost);
    void no_extend_check();
    void intel_check();
    void security_check();
    /// The governor's extra effect, only when `partner` governs this game.
    void PartnerBonus(bool outcome, const Partner& partner, const std::string& outcomeDescription,
        const std::function<void()>& outcomeFunction);
    /// Moves the peace process on at once; complete at 1.
    void add_peace_perc(float value);

    /// Peace progress to float over a zone, in whole percentage points (never 0), with its icon: the map's
    /// notification layer shows it.
    eng::Event<const ZoneController&, int32_t, const std::string&> peaceProgressShown;
    static constexpr const char* kPeaceIcon = "notification icons/icon_peace";

    // ---- Generic consequences: a chance line always, drawn and applied only when chosen ----

    void corruption_increase(bool outcome, const NamedFloat& corruption_amount, float chance);
    /// True when the cover-up held (chosen and not found out).
    bool cover_up(bool outcome, float chance, float rep_cost);
    void cost_overrun(bool outcome, int32_t dollar_cost, float chance_mod, float impact_mod);
    void generic_conservative_backlash(bool outcome, float chance_mod, float impact_mod);
    void generic_local_support_level_fall(bool outcome, float chance_mod, const NamedFloat& loc_support_fall);
    void generic_regional_support_level_fall(bool outcome, float chance_mod, const NamedFloat& support_fall);
    void insurgents_help_locals(bool outcome, float chance_mod);
    void generic_good_pr(bool outcome, float chance_mod, float impact);
    void generic_regional_protests(bool outcome, float chance_mod, float impact);
    void generic_locals_join_insurgents(bool outcome, float chance_mod, int32_t rebel_strength_increase);
    void universal_justice_check(bool outcome, float chance_mod, const NamedFloat& support_fall_amount);
    void generic_foreign_strength_reduce(bool outcome, float chance, float strength_reduce);
    void bad_international_pr(bool outcome, float chance_mod, float impact);
    /// True only when the warlord got away (chosen, and the draw went his way).
    bool warlord_escapes_arrest(bool outcome);
    void farmers_bankrupted(bool outcome, float chance, int32_t insurgents_join);
    void insurgent_negotiate_object(bool outcome, float chance);
    /// A hostage's fate: released (good) or lost (bad), exactly one result when chosen.
    void person_release_or_kill(bool outcome, const std::string& release_title, const std::string& kill_title,
        float chance_mod, int32_t reputation_outcome, float release_rep_mod, bool military_response);

    /// Whether the initiative of that ident is applied in this game. The initiatives grid answers it once it
    /// joins the game; without it nothing counts as applied.
    std::function<bool(const std::string& ident)> initiativeApplied;
    bool IsInitiativeApplied(const std::string& ident) const { return initiativeApplied && initiativeApplied(ident); }

    // ---- The peace process ----

    std::optional<bool> taliban_contact();
    std::optional<bool> taliban_peace_issue_1();
    std::optional<bool> taliban_peace_issue_2();
    std::optional<bool> taliban_peace_issue_3();
    std::optional<bool> taliban_peace_issue_4();
    std::optional<bool> taliban_peace_issue_5();
    std::optional<bool> taliban_peace_final();

    /// The three stances of a negotiating round: give in, meet halfway, hold firm.
    OptionAction peace_negotiations_protaliban_option(const std::string& title, bool fairness_check);
    OptionAction peace_negotiations_neutral_option(const std::string& title);
    OptionAction peace_negotiations_progov_option(const std::string& title);

    // ---- Part three themes ----

    // ---- The dam map: its convoys and the dam's restoration ----

    std::optional<bool> convoy_damage();
    std::optional<bool> wildlife_impacted();
    std::optional<bool> dam_emergency_repairs();
    std::optional<bool> construction_blackout();
    std::optional<bool> drivers_suspicion();
    std::optional<bool> driver_skimming_review();
    std::optional<bool> heavy_truck_disruption();

    // ---- The oil map: its derricks and the companies that work them ----

    std::optional<bool> oil_sandworms();
    std::optional<bool> oil_company_demands();
    std::optional<bool> oil_rights();
    std::optional<bool> oil_equipment_damaged();

    // ---- The volcano map: evacuations, the volcanologists and the sulfur mine ----

    std::optional<bool> eruption_evacuation();
    std::optional<bool> eruption_study();
    std::optional<bool> eruption_mine();

    // ---- Presets ----

    const NamedFloat corruption_low;
    const NamedFloat corruption_medium;
    const NamedFloat corruption_high;
    const NamedFloat corruption_vhigh;
    const NamedFloat support_low;
    const NamedFloat support_medium;
    const NamedFloat support_high;
    const NamedFloat support_vhigh;
    const NamedFloat support_fall_low;
    const NamedFloat support_fall_medium;
    const NamedFloat support_fall_high;
    const NamedFloat support_fall_vhigh;
    const NamedFloat support_fall_mega;
    const NamedFloat loc_support_low;
    const NamedFloat loc_support_medium;
    const NamedFloat loc_support_high;
    const NamedFloat loc_support_vhigh;
    const NamedFloat loc_support_fall_low;
    const NamedFloat loc_support_fall_medium;
    const NamedFloat loc_support_fall_high;
    const NamedFloat loc_support_fall_vhigh;

    /// Turns between the air drops.
    static constexpr int32_t AIRDROP_DELAY = 30;

private:
    /// The launch plays the dam map.
    bool OnDamMap() const;
    /// The launch plays the oil map.
    bool OnOilMap() const;
    /// The launch plays the volcano map.
    bool OnVolcanoMap() const;
    /// The zone is evacuated before it erupts: its results, and the headquarters' when it stands there.
    void EruptionEvacuated(ZoneController& cardZone);
    /// The expedition sets out and shares its research.
    void VolcanicStudySucceeded();

    struct PeaceIssue;
    /// One negotiating round: its card and its three stances.
    std::optional<bool> PeaceIssue(const PeaceIssue& issue);
    /// The support fall of standing up to the Insurgents, heavier on the harder difficulties.
    const NamedFloat& HardLineSupportFall(const char* option);
    /// The support fall of putting talks off: heavier on the harder difficulties when likely.
    const NamedFloat& DelaySupportFall(float chance, const char* option);
};

} // namespace korvun::game
