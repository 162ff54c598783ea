#pragma once

#include "game/app/tables/SimulationTypes.h"

#include "customscenarios/TechVariables.h"

#include "foundation/core/DynBitSet.h"
#include "foundation/data/Serializable.h"

#include "eng/core/Event.h"
#include "eng/core/Math.h"

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

namespace korvun::game {

class AbilitySystem;
class WorldController;
class WorldSimulation;
class ZoneController;
struct AbilityButtonSlot;

using AbilityType = com::korvunworks::foundation::TechVariables::AbilityType;

/// One of the player's map abilities (air strike, drone, garrison, aid builder, ping). Its passive part is
/// the computer's automatic use, its active part the player's button; both share one cooldown counted in
/// turns, which the player controls at half the modifier's benefit once the button is theirs.
class Ability : public korvun::engine::Serializable {
public:
    /// One half of an ability: its costs, its target rules and what a use does.
    class SubAbility : public korvun::engine::Serializable {
    public:
        using GlobalCondition = std::function<bool(WorldSimulation&, WorldController&)>;
        using LocalCondition = std::function<float(WorldSimulation&, WorldController&, ZoneController&)>;
        using ApplyAction = std::function<void(WorldSimulation&, WorldController&, ZoneController&, eng::Vector2)>;

        SubAbility(Ability& owner, SubAbilityType kind);

        /// Money, reputation and a ready charge.
        bool default_global_condition(WorldSimulation& region, WorldController& world) const;
        /// Above 0 when the zone is an acceptable target: intel, insurgent control and the kind's own rules.
        float default_local_condition(WorldSimulation& region, WorldController& world, ZoneController& zone) const;
        /// One use: its costs, its effect, then the new cooldown.
        void Apply(WorldSimulation& region, WorldController& world, ZoneController& zone, eng::Vector2 worldPosition);
        /// The share of the current cooldown still to run, 0 when ready.
        float GetCooldown() const;
        void ApplyMultiplayerActiveAbility(WorldSimulation& region);
        void OffsetCooldownForCoop(WorldSimulation& region);
        /// The automatic use of a ready passive part on one of the best-scoring zones.
        void SimulateQ0(WorldSimulation& region, WorldController& world);
        /// The bound button's cooldown fill.
        void ReloadGui();
        void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase) override;

        float authority_cost = 0.0f;
        std::string button_state = "airstrike";
        std::string token_image = "aa_uitoken_airstrike";
        int32_t slot_index = -1;
        bool needs_intel = false;
        bool allow_rebel_controlled = true;
        Ability& parent;
        AbilityButtonSlot* button = nullptr;
        SubAbilityType type;
        int32_t last_use = -1000;
        int32_t last_charge_time = -1000;
        int32_t turns_left_multiplayer = 0;
        GlobalCondition global_condition;
        LocalCondition local_condition;
        ApplyAction apply; ///< The kind's own effect; none uses the kind's built-in one.

        /// A saved game of V12 or older keeps the ability's values inside each part's record.
        struct OldAbilityValues {
            int32_t dollar_cost = 0;
            int32_t turns_left = 0;
            float modifier = 1.0f;
            int32_t extra_delay = 0;
            int32_t base_delay = 50;
            int32_t party = 0;
        };
    };

    Ability(AbilitySystem& system, AbilityType kind);
    Ability(const Ability&) = delete;
    Ability& operator=(const Ability&) = delete;

    /// Stores the part at the index of its kind, replacing any there.
    SubAbility& Add(std::unique_ptr<SubAbility> sub);
    SubAbility* Get(SubAbilityType t) const { return abilities[static_cast<size_t>(t)].get(); }

    void Unlock(SubAbilityType t) { unlocked.Add(t); }
    void Lock(SubAbilityType t) { unlocked.Remove(t); }
    bool IsUnlocked(SubAbilityType t) const { return unlocked.Get(t); }
    bool IsUnlocked(std::initializer_list<SubAbilityType> types) const;

    int32_t actual_delay_between_uses() const { return base_delay_between_uses + extra_delay_between_uses; }
    /// Turns one charge takes; a cooldown reduction counts half while the player holds the button.
    int32_t GetSingleChargeLength() const;
    int32_t GetTurnsLeft(SubAbilityType t) const;
    void RecalculateTurnsLeft(SubAbilityType t);
    /// A new modifier scales the turns still to run.
    void ModifyCooldown(float modifier);
    /// A fixed cooldown in place of the delays; answers the charge length before the change.
    int32_t OverrideCooldown(int32_t cooldown);

    void SimulateQ0(WorldSimulation& region, WorldController& world);
    void ReloadGui();
    void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase) override;

    AbilitySystem& abilitySystem;
    AbilityType type;
    std::array<std::unique_ptr<SubAbility>, 2> abilities;
    korvun::engine::DynBitSet unlocked;
    int32_t base_delay_between_uses = 50;
    int32_t extra_delay_between_uses = 0;
    float aa_cooldown_modifier = 1.0f;
    int32_t turns_left = 0;
    int32_t dollar_cost = 0;
    Partisan party = Partisan::International;
};

/// The ability system's side of one button slot of the interface: which part is bound, the looks it asks
/// for and whether it is enabled. The interface's button reads it and plays its animations on the events.
struct AbilityButtonSlot {
    int32_t slot = 0;
    bool shown = false; ///< Hidden until a part is bound.
    AbilitySystem* abilities = nullptr;
    Ability::SubAbility* ability = nullptr;
    std::string icon; ///< The icon's state name.
    float iconWidth = 0.0f; ///< 0 keeps the icon's own width.
    std::string background; ///< "int", "nat" or "request".
    std::string abilityName; ///< The name text; empty keeps the button's own.
    eng::Color abilityNameColor { 1.0f, 1.0f, 1.0f, 1.0f };
    float fill = 1.0f; ///< Share of the charge built up.
    bool isVisuallyEnabled = false;
    eng::Event<bool> visuallyEnabled; ///< Enabled; true when forced.
    eng::Event<> visuallyDisabled;
    eng::Connection dropConnection; ///< The running drag's drop.

    void VisuallyEnable(bool force);
    void VisuallyDisable();
    /// Back to an empty, hidden slot.
    void Unbind();
};

} // namespace korvun::game
