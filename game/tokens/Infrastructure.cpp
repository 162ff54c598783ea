/*
 * Runs a building project whose health climbs with convoy deliveries and falls through decay and
 * insurgent fire until it reaches 1 or 0. Heal only adds to health; OnSimulate, once per turn,
 * notices that an end has been reached, fixes it in complete or destroyed and calls the subclass's
 * finishing hook. While the project is open, the same turn then applies Decay and InsurgentFire,
 * so damage that empties health is acted on in the next turn. UpdateVisuals turns health into a
 * fill and a pulse target, which OnUpdate animates between turns.
 */
#include "game/tokens/Infrastructure.h"

#include "game/app/tables/Difficulty.h"
#include "game/tokens/Convoy.h"
#include "game/tokens/MapTokenRules.h"
#include "game/tokens/WorldTokens.h"
#include "game/world/GameDifficulty.h"
#include "game/world/Simulator.h"
#include "game/world/WorldSimulation.h"

#include "game/app/tables/Launcher.h"

#include "foundation/core/Format.h"
#include "foundation/core/Log.h"
#include "foundation/core/Rand.h"
#include "foundation/data/Context.h"
#include "foundation/data/Locale.h"

#include <algorithm>
#include <cmath>

namespace korvun::game {

using korvun::engine::Context;
using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::Phase;
using korvun::engine::Rand;
using korvun::engine::SerializationVersion;
using namespace map_token_rules;

namespace {

bool OnDamMap(const WorldController* world)
{
    // The map is recognised by the address of its launcher entry, so an equal copy of that entry
    // would not match.
    return world != nullptr && world->launchdata != nullptr && world->launch().meta == &Launcher::AzureDam();
}

} // namespace

void Infrastructure::OnCreated()
{
    Token::OnCreated();
    look.fillFilled = "sprites/tokens/lip_building_filled";
    look.fillFrom = "sprites/tokens/lip_building";
}

bool Infrastructure::needs_convoy() const
{
    const WorldSimulation* region = global();
    // Supplies on the road count as if already delivered. At health 0.21, convoys carrying 0.5
    // give 0.71 and more are wanted, while 0.8 gives 1.01 and the answer is no.
    return ComputeFutureConvoyValue() + health <= 1.0f && region != nullptr && region->lip_started && !complete
        && !destroyed;
}

std::vector<Convoy*> Infrastructure::GetConvoys() const
{
    std::vector<Convoy*> heading;
    if (world == nullptr || world->tokens == nullptr || zone() == nullptr) return heading;
    for (Convoy* convoy : world->tokens->GetTokens<Convoy>())
        if (convoy->destination == zone()) heading.push_back(convoy);
    return heading;
}

float Infrastructure::ComputeFutureConvoyValue() const
{
    float sum = 0.0f;
    for (const Convoy* convoy : GetConvoys())
        sum += convoy->stockpile();
    return sum;
}

void Infrastructure::Heal(float amount)
{
    if (destroyed || complete) {
        Log::Debug("Convoy arrived at dam but the dam was either complete or destroyed. Ignoring.");
        return;
    }
    // Health may pass 1 here. The surplus stays until OnSimulate completes the project and, one
    // turn later, sets health to exactly 1.
    health += amount;
}

std::string Infrastructure::TriggerName(const std::string& suffix) const
{
    return (OnDamMap(world) ? "dam_" : "lip_") + suffix;
}

void Infrastructure::UpdateVisuals()
{
    // Health can lie outside 0 to 1 between turns, after a large delivery or heavy damage, so the
    // displayed fill is clamped.
    look.fill = std::clamp(health, 0.0f, 1.0f);
    // A failing project pulses once to its end; a sound one lets the warning fade.
    pulseTarget = health < 0.1f ? 1.0f : 0.0f;
    if (lipZone != nullptr && world != nullptr) world->events.overlay.Invoke(lipZone->local(), "LIP");
}

void Infrastructure::OnUpdate()
{
    const float before = colorpulse;
    const float step = Simulator::animationTime();
    // While bouncing, the pulse runs back and forth because its target flips at each end.
    // Otherwise it approaches the target by at most one step and stops there without overshooting.
    if (pulseBouncing) {
        colorpulse += pulseTarget >= colorpulse ? step : -step;
        if (colorpulse >= 1.0f) pulseTarget = 0.0f;
        if (colorpulse <= 0.0f) pulseTarget = 1.0f;
    } else {
        colorpulse += std::clamp(pulseTarget - colorpulse, -step, step);
    }
    colorpulse = std::clamp(colorpulse, 0.0f, 1.0f);
    if (colorpulse != before) overlayAlpha = colorpulse;
}

void Infrastructure::OnSpawn(WorldSimulation&, WorldController& world_controller, ZoneController&)
{
    autoDestroyOnZeroHealth = false;
    lockMovement = true;
    popupTitle = Locale::Text("{region}");
    // Cleared before the search, so with no tagged zone it stays null and UpdateVisuals skips the
    // overlay event. The first tagged zone in the world's order wins.
    lipZone = nullptr;
    for (ZoneController* candidate : world_controller.zones)
        if (candidate->HasTag("lip")) {
            lipZone = candidate;
            break;
        }
    if (lipZone == nullptr) Log::Error("Unable to find zone with DamOverlay");
    UpdateVisuals();
}

void Infrastructure::OnStart(WorldSimulation&, WorldController&, ZoneController& zone)
{
    health = kStartHealth;
    zone.local().has_vip = true;
    // This raise is taken back in OnSimulate when the project is completed or destroyed; the two
    // places must use the same amount.
    zone.local().attack_priority_starting_mod += attack_priority;
    UpdateVisuals();
    SetDiscovered(true);
}

void Infrastructure::ClearConvoyRoutes(WorldController& world_controller)
{
    for (ZoneController* each : world_controller.zones)
        each->local().convoy_route_expected_count = 0.0f;
}

void Infrastructure::Decay(WorldSimulation& global, WorldController& world_controller, ZoneController& zone)
{
    korvun::engine::IRand& rand = Rand::Default();
    const auto t = static_cast<float>(global.lip_turns_since_last_repaired);
    // Decay needs 16 turns without repair, a dam that is breaking and no expert in the zone. The
    // chance grows with neglect and shrinks with health: at 16 turns and health 0.5 it is (64 *
    // 0.0004 + 0.15) * 0.75, about 0.13. A hit costs less than half a percent of integrity.
    if (global.lip_turns_since_last_repaired >= 16 && !complete && global.dam_is_breaking && !zone.local().has_expert
        && rand.Chance((std::pow(t, 1.5f) * 0.0004f + 0.15f) * (1.0f - health * health))) {
        const float d = rand.RandomFloat(0.0f, 0.004f);
        global.dam_damage_decay_total += d;
        health -= d;
    }
    // On the easiest difficulty a project with supplies on the road never decays away.
    if (RulesDifficulty(global) == Difficulty::Casual && health <= 0.0f && world_controller.tokens != nullptr
        && world_controller.tokens->HasToken<Convoy>())
        health = 0.01f;
    // Zero at the starting health of 0.21 and -35 at no health; half the starting health gives
    // about -5.6. The max keeps a negative health out of the fractional power, which would yield
    // NaN.
    if (!global.lip_started) startDiscount = -((1.0f - std::pow(std::max(health, 0.0f) / kStartHealth, 0.25f)) * 35.0f);
}

void Infrastructure::InsurgentFire(WorldSimulation& global, WorldController& world_controller, ZoneController& zone)
{
    ZoneSimulate& s = zone.local();
    korvun::engine::IRand& rand = Rand::Default();
    // A presence timer of 30 gives a 0.3 chance of fire this turn, and a zone without rebels is
    // never under fire.
    if (s.rebel_rebel <= 0 || !rand.Chance(s.rebel_present_timer * 0.01f)) return;
    Trigger(world_controller, TriggerName("under_fire"), zone);
    // Beyond five rebels the damage stops growing. Five deal 0.0025 before the random factor, so
    // between 0.00125 and 0.00375, and a fight at progress 0.4 leaves 60 percent of that.
    float damage = static_cast<float>(std::min(s.rebel_rebel.get(), 5)) * 0.0005f * rand.RandomFloat(0.5f, 1.5f);
    if (s.fight_active) damage *= 1.0f - s.fight_progress;
    global.dam_damage_rebel_total += damage;
    health -= damage;
    look.attentionBounces += 1;
    look.status = "pulse";
}

void Infrastructure::OnSimulate(WorldSimulation& global, WorldController& world_controller, ZoneController& zone)
{
    Token::OnSimulate(global, world_controller, zone);
    // A turn can come between the spawn and the start; the site is not begun until it has started.
    if (!hasStarted) return;
    // Both ends are final: health is written again every turn, so nothing that changes it in
    // between can reopen the project.
    if (destroyed) {
        health = 0.0f;
        state = "destroyed";
    } else if (complete) {
        health = 1.0f;
        state = "complete";
    } else {
        ZoneSimulate& s = zone.local();
        if (health >= 1.0f) {
            // The flag is set before the hook runs and keeps this branch from being entered again.
            // The look still says "fill" this turn and changes on the next one.
            complete = true;
            s.attack_priority_starting_mod -= attack_priority;
            OnCompletedLIP(global, world_controller, zone);
        }
        if (health <= 0.0f && !destroyed) {
            destroyed = true;
            // Completion has already taken the priority back, so the check prevents a second
            // subtraction.
            if (!complete) s.attack_priority_starting_mod -= attack_priority;
            OnDestroyedLIP(global, world_controller, zone);
        }
        if (health <= 0.1f) Trigger(world_controller, TriggerName("critical"), zone);
        if (health >= 0.85f) Trigger(world_controller, TriggerName("almost_complete"), zone);
        // From turn 100 on there is a one in ten chance per turn until it happens. Setting the
        // counter to 20 puts it past Decay's limit of 16, so wear can begin in this very turn.
        if (!global.dam_is_breaking && Simulator::gameturn() >= 100 && Rand::Default().Chance(0.1f)) {
            global.dam_is_breaking = true;
            global.lip_turns_since_last_repaired = 20;
        }
        Decay(global, world_controller, zone);
        pulseBouncing = s.fight_active;
        InsurgentFire(global, world_controller, zone);
        state = "fill";
    }
    look.animationState = state;
    UpdateVisuals();
}

std::optional<std::pair<std::string, std::string>> Infrastructure::GetTopBarStatus()
{
    return std::make_pair(
        std::string("dam"), Locale::Text("{lip_name} integrity is at {0:P0}.", std::clamp(health, 0.0f, 1.0f)));
}

std::string Infrastructure::DebugInfo() const
{
    std::string incoming = "Incoming: ";
    for (const Convoy* convoy : GetConvoys())
        incoming += korvun::engine::Format("{0:F2}, ", convoy->stockpile());
    return korvun::engine::Format("{0} sum: {1}", incoming, ComputeFutureConvoyValue());
}

void Infrastructure::Serialize(Context& context, Phase phase)
{
    Token::Serialize(context, phase);
    context.Serialize(complete);
    context.Serialize(destroyed);
}

void GenericLIP::OnCompletedLIP(WorldSimulation& global, WorldController& world_controller, ZoneController& zone)
{
    // Nothing was deducted when this project started, so finishing it is a net gain of 0.85 for
    // the modifier.
    global.negotiation_modifier += peace_difficulty_mod;
    ClearConvoyRoutes(world_controller);
    Trigger(world_controller, "lip_complete", zone);
}

void GenericLIP::OnDestroyedLIP(WorldSimulation&, WorldController& world_controller, ZoneController& zone)
{
    ClearConvoyRoutes(world_controller);
    Trigger(world_controller, "lip_destroyed", zone);
}

void Dam::OnStart(WorldSimulation& global, WorldController& world_controller, ZoneController& zone)
{
    Infrastructure::OnStart(global, world_controller, zone);
    // Completion adds the same amount back, which leaves the modifier where it began. Destruction
    // does not, so the deduction stays.
    global.negotiation_modifier -= GenericLIP::peace_difficulty_mod;
}

std::optional<std::pair<std::string, std::string>> Dam::GetTopBarStatus()
{
    return std::make_pair(
        std::string("dam"), Locale::Text("Dam integrity is at {0:P0}.", std::clamp(health, 0.0f, 1.0f)));
}

void Dam::Serialize(Context& context, Phase phase)
{
    Infrastructure::Serialize(context, phase);
    // The base call must come first, because it reads the destroyed flag tested here.
    if (phase == Phase::Loading && destroyed && world != nullptr) world->events.floodRivers.Invoke();
}

void Dam::OnCompletedLIP(WorldSimulation& global, WorldController& world_controller, ZoneController& zone)
{
    global.negotiation_modifier += GenericLIP::peace_difficulty_mod;
    ClearConvoyRoutes(world_controller);
    world_controller.events.achievement.Invoke("master_builder");
    Trigger(world_controller, "dam_complete", zone);
}

void Dam::OnDestroyedLIP(WorldSimulation&, WorldController& world_controller, ZoneController& zone)
{
    ClearConvoyRoutes(world_controller);
    world_controller.events.floodRivers.Invoke();
    world_controller.events.achievement.Invoke("dam_nation");
    Trigger(world_controller, "dam_destroyed", zone);
}

} // namespace korvun::game
