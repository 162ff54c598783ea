/*
 * Runs the cooldown, conditions, use and saving of abilities, whose two parts share one turns_left
 * counter. Each turn Ability::SimulateQ0 lowers the counter and then lets the unlocked parts act;
 * a part that passes its conditions picks a zone and calls Apply, which charges the costs, runs
 * the effect and restarts the cooldown. The counter may fall below zero, and that surplus is what
 * the passive part spends once the active part is unlocked. Button slots and parts point at each
 * other, so Unbind has to clear both sides.
 */
#include "game/tokens/Ability.h"

#include "game/tokens/AbilitySystem.h"
#include "game/world/LaunchQueries.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/core/EnumEntries.h"
#include "foundation/core/Log.h"
#include "foundation/core/Rand.h"
#include "foundation/data/BinaryStream.h"
#include "foundation/data/Context.h"
#include "foundation/geometry/Extrema.h"

#include <cmath>
#include <limits>
#include <vector>

namespace korvun::game {

using korvun::engine::Context;
using korvun::engine::EnumName;
using korvun::engine::Log;
using korvun::engine::Phase;
using korvun::engine::SerializationVersion;

namespace {

// Rounds up, so a started turn counts whole: 12.5 becomes 13.
int32_t CeilToTurns(float turns)
{
    return static_cast<int32_t>(std::ceil(turns));
}

// The range is checked before the cast, so a bad number in a saved game throws instead of becoming
// an invalid enum value.
Partisan PartyOf(int32_t side)
{
    if (side < 0 || side > static_cast<int32_t>(Partisan::Expert))
        throw korvun::engine::DataFormatError("an ability's side " + std::to_string(side) + " is none of the three");
    return static_cast<Partisan>(side);
}

void RaiseTrigger(WorldController& world, const std::string& name)
{
    world.events.trigger.Invoke(name, nullptr);
}

} // namespace

// ---- Ability.SubAbility ----

Ability::SubAbility::SubAbility(Ability& owner, SubAbilityType kind)
    : parent(owner)
    , type(kind)
{
}

// A cost of zero skips its own check, so a free ability still works while the player is in debt.
// An allowed overdraft lifts the money rule only, not the authority one. Below 1 turn counts as
// ready, which includes negative counts.
bool Ability::SubAbility::default_global_condition(WorldSimulation& region, WorldController&) const
{
    if (region.dollar_currency < static_cast<float>(parent.dollar_cost) && parent.dollar_cost > 0
        && !region.allow_funds_overdraft)
        return false;
    if (region.authority() < authority_cost && authority_cost != 0.0f) return false;
    return parent.GetTurnsLeft(type) < 1;
}

// A result of 0 refuses the zone; when neither rule refuses it, the score is whatever the ability
// system gives for this kind.
float Ability::SubAbility::default_local_condition(
    WorldSimulation& region, WorldController& world, ZoneController& zone) const
{
    const ZoneSimulate& s = zone.local();
    if (needs_intel && !s.full_intel) return 0.0f;
    if (s.zone_rebel_control && !allow_rebel_controlled) return 0.0f;
    return parent.abilitySystem.KindAcceptsZone(*this, region, world, zone);
}

// Checks no condition itself, so callers must have done so. The costs are taken before the effect
// and stay taken even when no effect is found and only the warning is logged.
void Ability::SubAbility::Apply(
    WorldSimulation& region, WorldController& world, ZoneController& zone, eng::Vector2 worldPosition)
{
    last_use = Simulator::gameturn();
    region.dollar_currency -= static_cast<float>(parent.dollar_cost);
    region.auth_change_other -= authority_cost;
    if (apply)
        apply(region, world, zone, worldPosition);
    else if (!parent.abilitySystem.ApplyBuiltInEffect(*this, region, world, zone, worldPosition))
        Log::Warning("Ability '{0}' hasn't been programmed yet.", EnumName(parent.type));
    parent.RecalculateTurnsLeft(type);
}

float Ability::SubAbility::GetCooldown() const
{
    const int32_t left = parent.GetTurnsLeft(type);
    // The span is the turns since the last use plus those still to run. Used on turn 10, with turn
    // 30 now and 30 left, it is 50, so the share is 0.6.
    const int32_t span = Simulator::gameturn() + left - last_use;
    if (span < 1) return 0.0f;
    return static_cast<float>(left) / static_cast<float>(span);
}

// Starts a full charge without taking costs or running an effect.
void Ability::SubAbility::ApplyMultiplayerActiveAbility(WorldSimulation&)
{
    last_use = Simulator::gameturn();
    parent.turns_left = parent.GetSingleChargeLength();
}

void Ability::SubAbility::OffsetCooldownForCoop(WorldSimulation&)
{
    if (parent.type == AbilityType::RebelCamp) return;
    const int32_t length = parent.GetSingleChargeLength();
    // Dates the last charge one full length back and adds half a length, rounded down, on each
    // call: a length of 25 adds 12.
    last_charge_time = Simulator::gameturn() - length;
    turns_left_multiplayer += length / 2;
}

void Ability::SubAbility::SimulateQ0(WorldSimulation& region, WorldController& world)
{
    const int32_t left = parent.GetTurnsLeft(type);
    AbilitySystem& system = parent.abilitySystem;
    const bool automatic = !system.NeverAutomatic(parent);
    if (parent.type == AbilityType::Drone && left < 0 && region.scenario_strike_had_first_heli && world.launchdata
        && world.launchdata->IsScenario(launch_queries::OfficialScenario::FlyingFortress))
        RaiseTrigger(world, "flying_fury_ready");
    // Automatic use needs a count below 0, one turn later than the "below 1" of the default
    // condition, and a part that sits in no button slot.
    if (automatic && left < 0 && slot_index == -1 && global_condition && global_condition(region, world)) {
        float best = -std::numeric_limits<float>::infinity();
        std::vector<ZoneController*> bestZones;
        for (ZoneController* zone : world.zones) {
            const float score = local_condition ? local_condition(region, world, *zone) : 0.0f;
            if (!korvun::engine::IsConsideredScore(score)) continue;
            // A better score empties the list and an equal one joins it: scores 2, 5, 5 leave the
            // last two zones, and one is drawn at random. Starting from minus infinity lets
            // negative scores compete, but a best score of 0 or less is never used.
            if (score > best) {
                best = score;
                bestZones.clear();
            }
            if (score == best) bestZones.push_back(zone);
        }
        if (!bestZones.empty() && best > 0.0f) {
            ZoneController& chosen = *bestZones[static_cast<size_t>(
                korvun::engine::Rand::Default().RandomInt(0, static_cast<int32_t>(bestZones.size())))];
            Apply(region, world, chosen, chosen.position());
            Log::Info("Automatically deployed '{0}' in '{1}'", EnumName(parent.type), chosen.ToString());
        }
    }
    // Comes after the possible use, so the button shows the cooldown that use has just started.
    ReloadGui();
}

void Ability::SubAbility::ReloadGui()
{
    if (button == nullptr) return;
    const int32_t left = parent.GetTurnsLeft(type);
    const int32_t span = Simulator::gameturn() + left - last_use;
    // The complement of GetCooldown's share: 30 of 50 turns left fills 0.4 of the button.
    button->fill = span < 1 ? 1.0f : 1.0f - static_cast<float>(left) / static_cast<float>(span);
}

void Ability::SubAbility::Serialize(Context& context, Phase phase)
{
    // The order of these calls is the record's format. Older records interleave the ability's own
    // values with the part's, so they must be read at exactly these places even where this part
    // discards them.
    const bool old_layout = phase == Phase::Loading && context.version <= SerializationVersion::V12;
    OldAbilityValues old;
    if (old_layout) {
        context.Serialize(old.dollar_cost);
        context.Serialize(old.turns_left);
    }
    context.Serialize(last_use);
    if (old_layout) {
        context.Serialize(old.modifier);
        context.Serialize(old.extra_delay);
    }
    context.Serialize(allow_rebel_controlled);
    context.Serialize(needs_intel);
    if (old_layout) context.Serialize(old.base_delay);
    context.Serialize(slot_index);
    context.Serialize(token_image);
    context.Serialize(button_state);
    context.Serialize(authority_cost);
    if (!old_layout) return;
    context.Serialize(old.party);
    // The passive part's record carried the ability's cooldown, the active part's its side.
    if (type == SubAbilityType::passive) {
        parent.dollar_cost = old.dollar_cost;
        parent.turns_left = old.turns_left;
        parent.aa_cooldown_modifier = old.modifier;
        parent.extra_delay_between_uses = old.extra_delay;
        parent.base_delay_between_uses = old.base_delay;
    } else {
        parent.party = PartyOf(old.party);
    }
}

// ---- Ability ----

Ability::Ability(AbilitySystem& system, AbilityType kind)
    : abilitySystem(system)
    , type(kind)
{
}

// The part must not be null, since its type picks the slot before it is moved in. Replacing a part
// destroys the previous one and invalidates references to it.
Ability::SubAbility& Ability::Add(std::unique_ptr<SubAbility> sub)
{
    std::unique_ptr<SubAbility>& slot = abilities[static_cast<size_t>(sub->type)];
    slot = std::move(sub);
    return *slot;
}

// An empty list answers true.
bool Ability::IsUnlocked(std::initializer_list<SubAbilityType> types) const
{
    for (const SubAbilityType t : types)
        if (!IsUnlocked(t)) return false;
    return true;
}

// With a delay of 50 and a modifier of 0.5 a charge takes 25 turns, or 38 (37.5 rounded up) once
// the active part is unlocked. A modifier of 1 or more applies in full either way.
int32_t Ability::GetSingleChargeLength() const
{
    const float delay = static_cast<float>(actual_delay_between_uses());
    const float m = aa_cooldown_modifier;
    if (IsUnlocked(SubAbilityType::active) && m < 1.0f) return CeilToTurns((m + 1.0f) * delay * 0.5f);
    return CeilToTurns(m * delay);
}

int32_t Ability::GetTurnsLeft(SubAbilityType t) const
{
    const WorldController* world = abilitySystem.world;
    if (t == SubAbilityType::active && type == AbilityType::Airstrike && world != nullptr && world->launchdata
        && launch_queries::HasCheat(*world->launchdata, CheatOrdinal::Airstrike))
        return 0;
    // The passive part must wait one whole charge beyond the player's: with 10 turns left and a
    // length of 50 it sees 60, so it becomes ready only on surplus the player has not used.
    if (t == SubAbilityType::passive && IsUnlocked(SubAbilityType::active)) return turns_left + GetSingleChargeLength();
    return turns_left;
}

void Ability::RecalculateTurnsLeft(SubAbilityType t)
{
    // A passive use spends only the surplus, so the shared count returns to 0 and the player's
    // button stays ready.
    if (t == SubAbilityType::passive && IsUnlocked(SubAbilityType::active))
        turns_left = 0;
    else
        turns_left = GetSingleChargeLength();
}

// Keeps the used-up share of the cooldown: a delay of 50 with 25 turns left, going from 1.0 to
// 0.5, leaves 12.5, rounded up to 13. A modifier of 0 makes the ability ready at once.
void Ability::ModifyCooldown(float modifier)
{
    if (modifier == aa_cooldown_modifier) return;
    if (modifier == 0.0f) {
        aa_cooldown_modifier = 0.0f;
        turns_left = 0;
        return;
    }
    const float old = aa_cooldown_modifier;
    const float delay = static_cast<float>(actual_delay_between_uses());
    // Either zero would make the division below one by zero.
    if (old == 0.0f || delay == 0.0f)
        turns_left = 0;
    else
        turns_left = CeilToTurns(delay * modifier * (static_cast<float>(turns_left) / (old * delay)));
    aa_cooldown_modifier = modifier;
}

int32_t Ability::OverrideCooldown(int32_t cooldown)
{
    Log::Error("OverrideCooldown");
    // Has to be worked out before the delays are overwritten; it is the plain modifier times the
    // delay, without the halving for an unlocked active part.
    const int32_t before = CeilToTurns(aa_cooldown_modifier * static_cast<float>(actual_delay_between_uses()));
    base_delay_between_uses = cooldown;
    extra_delay_between_uses = 0;
    ModifyCooldown(1.0f);
    return before;
}

void Ability::SimulateQ0(WorldSimulation& region, WorldController& world)
{
    // The count runs only while the passive part is unlocked, and keeps falling past zero to build
    // up surplus.
    if (IsUnlocked(SubAbilityType::passive)) {
        turns_left -= 1;
        // Raised every turn while it holds; the event system acts on a trigger name once per game.
        if (IsUnlocked(SubAbilityType::active) && turns_left <= -20) RaiseTrigger(world, "active_ability_prompt");
    }
    // Walks from the last index to the first; testing before the decrement keeps the unsigned
    // index from wrapping inside the body.
    for (size_t i = abilities.size(); i-- > 0;)
        if (abilities[i] && IsUnlocked(static_cast<SubAbilityType>(i))) abilities[i]->SimulateQ0(region, world);
}

void Ability::ReloadGui()
{
    for (const std::unique_ptr<SubAbility>& part : abilities)
        if (part) part->ReloadGui();
}

void Ability::Serialize(Context& context, Phase phase)
{
    for (const std::unique_ptr<SubAbility>& part : abilities)
        if (part) part->Serialize(context, phase);
    // In older saves the parts have already filled in these values, so reading on would take bytes
    // belonging to the next record.
    if (context.version < SerializationVersion::V13) return;
    context.Serialize(unlocked);
    context.Serialize(turns_left);
    context.Serialize(dollar_cost);
    context.Serialize(aa_cooldown_modifier);
    context.Serialize(extra_delay_between_uses);
    context.Serialize(base_delay_between_uses);
    // The side passes through an integer so that PartyOf can check a loaded value before it
    // becomes the enum.
    int32_t side = static_cast<int32_t>(party);
    context.Serialize(side);
    if (phase == Phase::Loading) party = PartyOf(side);
}

// ---- Button slot ----

void AbilityButtonSlot::VisuallyEnable(bool force)
{
    // The flag is set before the event, so a listener that reads it sees the new state.
    isVisuallyEnabled = true;
    visuallyEnabled.Invoke(force);
}

void AbilityButtonSlot::VisuallyDisable()
{
    isVisuallyEnabled = false;
    visuallyDisabled.Invoke();
}

void AbilityButtonSlot::Unbind()
{
    // The part's pointer back to this slot goes first, while the part is still known; otherwise
    // its ReloadGui would keep writing the fill of a slot it no longer owns.
    if (ability != nullptr) ability->button = nullptr;
    shown = false;
    ability = nullptr;
    icon.clear();
    iconWidth = 0.0f;
    background.clear();
    abilityName.clear();
    abilityNameColor = { 1.0f, 1.0f, 1.0f, 1.0f };
    fill = 1.0f;
    isVisuallyEnabled = false;
}

} // namespace korvun::game
