/*
 * Drives an insurgent camp that stays hidden, gathers a pool of recruits, releases them into a
 * zone within reach and is worn down by soldiers once found. OnSimulate settles discovery first,
 * then growth and spawning, then health, so a base found this turn can already lose health in the
 * same turn. The pool, rebel_base_spawn_pot, belongs to the zone: OnStart and GrowAndSpawn fill
 * it, SpawnInsurgents spends it and OnStop clears it. A base that stops without having released
 * anyone leaves a bonus for the next base through unused_base_bonus.
 */
#include "game/tokens/RebelBase.h"

#include "game/app/tables/Difficulty.h"
#include "game/tokens/Fort.h"
#include "game/tokens/MapTokenRules.h"
#include "game/tokens/WorldTokens.h"
#include "game/world/GameDifficulty.h"
#include "game/world/WorldSimulation.h"

#include "game/app/settings/CloudSettings.h"

#include "foundation/core/Log.h"
#include "foundation/core/Rand.h"
#include "foundation/core/RandomPicker.h"
#include "foundation/data/Context.h"
#include "foundation/data/Locale.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace korvun::game {

using korvun::engine::Context;
using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::Phase;
using korvun::engine::Rand;
using korvun::engine::SerializationVersion;
using namespace map_token_rules;

namespace {

bool TutorialInMode(const WorldController& world, TutorialMode mode)
{
    return world.launchdata != nullptr && world.launch().tutorialMode == mode;
}

} // namespace

RebelBase* RebelBase::DiscoveredIn(const ZoneController& zone)
{
    for (Token* token : zone.tokens)
        if (auto* base = dynamic_cast<RebelBase*>(token); base != nullptr && base->discovered()) return base;
    return nullptr;
}

void RebelBase::OnCreated()
{
    Token::OnCreated();
    look.markerActive = false;
    look.markerAlpha = 0.0f;
    look.animationOn = false;
    alpha = 0.0f;
}

void RebelBase::OnSpawn(WorldSimulation&, WorldController&, ZoneController&)
{
    look.animationOn = false;
    alpha = 0.0f;
    lockMovement = true;
    clickable = false;
    look.status = "none";
}

void RebelBase::OnStart(WorldSimulation& global, WorldController& world_controller, ZoneController& zone)
{
    if (RunsScenario(world_controller, OfficialScenario::InsurgentTank)) return;
    if (TutorialInMode(world_controller, TutorialMode::Military)
        || TutorialInMode(world_controller, TutorialMode::Civilian)) {
        if (world_controller.tokens != nullptr) world_controller.tokens->DestroyToken(*this);
        Log::Debug("Destroyed rebel base.");
        return;
    }
    ZoneSimulate& s = zone.local();
    look.animationOn = false;
    alpha = 0.0f;
    s.has_rebel_base = true;
    // Later bases start older: the sixth to start adds 15 turns and so reaches its levels sooner.
    // The count is read before it is raised, so the first adds none.
    turns_active += 3 * global.num_rebel_base_ever;
    global.num_rebel_base_ever += 1;
    token_intel_mod = 0.01f;
    s.rebel_base_spawn_pot += global.rebel_base_starting_spawn + (zone.is_on_edge_of_map ? 1 : 0);
    s.rebel_base_spawn_pot += global.unused_base_bonus;
    global.unused_base_bonus = 0;
    if (global.rebel_rebel <= 1 && WorldSimulation::gameturn() > 100) s.rebel_base_spawn_pot += 3;
    SetScale(0.8f);
    look.markerActive = true;
}

void RebelBase::OnDiscovered(WorldSimulation&, WorldController& world_controller, ZoneController& zone)
{
    look.animationOn = true;
    alpha = 1.0f;
    look.markerAlpha = 1.0f;
    look.markerActive = false;
    // A base read from a save was found before: its zone's values were saved after the find.
    if (m_reading) return;
    PlaySound(world_controller, "audio/Rebel_base_discovered-v6", 1.0f, zone);
    look.attentionBounces += 3;
    Trigger(world_controller, "training_camp_spotted", zone);
    // SpawnInsurgents raises this value around the zones it sends people to. With the base found,
    // the neighbours' share is dropped, while the base's own zone keeps its value.
    for (const Neighbour& link : zone.neighbours)
        if (ZoneController* next = link.Zone()) next->local().potential_rebel_base = 0.0f;
}

float RebelBase::DiscoveredProgression() const
{
    Timer reading = undiscoveredTimer;
    return discovered() ? 1.0f : reading.progression();
}

std::optional<std::pair<std::string, std::string>> RebelBase::GetTopBarStatus()
{
    if (discovered()) return std::make_pair(std::string("rebelbase"), Locale::Text("Insurgent Base"));
    if (DiscoveredProgression() > 0.5f)
        return std::make_pair(std::string("rebelbase"), Locale::Text("Unknown activity"));
    return std::nullopt;
}

void RebelBase::Serialize(Context& context, Phase phase)
{
    m_reading = phase == Phase::Loading;
    Token::Serialize(context, phase);
    m_reading = false;
    if (context.version >= SerializationVersion::V15) context.Serialize(healing_delay);
}

void RebelBase::SerializeCourse(Context& context)
{
    // Level, reach and scale have to be saved next to turns_active, because GrowAndSpawn sets them
    // on single turns and would not set them again after a load.
    context.Serialize(turns_active).Serialize(level).Serialize(spawn_reach).Serialize(never_used);
    undiscoveredTimer.Serialize(context, context.phase);
    float shownScale = scale;
    context.Serialize(shownScale);
    if (context.phase == Phase::Loading) SetScale(shownScale);
}

void RebelBase::OnSimulate(WorldSimulation& global, WorldController& world_controller, ZoneController& zone)
{
    Token::OnSimulate(global, world_controller, zone);
    ZoneSimulate& s = zone.local();
    if (global.peace_or_control_victory() && world_controller.tokens != nullptr)
        world_controller.tokens->DestroyToken(*this);
    if (global.instant_rebel_base_discovery && global.invasion_shock <= 17 && !discovered()
        && (!RunsScenario(world_controller, OfficialScenario::WingCommander) || s.full_intel))
        SetDiscovered(true);
    if (!discovered()) RumourTimer(global, s);
    if (global.insurgency_started) GrowAndSpawn(global, world_controller, zone);
    HealthStep(global, world_controller, zone);
}

void RebelBase::RumourTimer(WorldSimulation& global, const ZoneSimulate& s)
{
    // Insurgent control of the zone freezes the timer but keeps its progress, which is why a
    // paused timer is resumed and not restarted. Losing full intel does not stop a timer that
    // already runs; it matters for starting or resuming one.
    if (s.zone_rebel_control) {
        if (undiscoveredTimer.running()) {
            undiscoveredTimer.Pause();
            Log::Debug("Pause - rebel_base fading");
        }
    } else if (!undiscoveredTimer.running() && s.full_intel && global.insurgency_started) {
        if (undiscoveredTimer.paused()) {
            undiscoveredTimer.Resume();
            Log::Debug("Resume - rebel_base fading");
        } else {
            undiscoveredTimer.Restart(false);
            Log::Debug("Restart - rebel_base fading");
        }
    }
    SetUndiscoveredOpacity(undiscoveredTimer.progression());
}

void RebelBase::GrowAndSpawn(WorldSimulation& global, WorldController& world_controller, ZoneController& zone)
{
    ZoneSimulate& s = zone.local();
    korvun::engine::IRand& rand = Rand::Default();
    // This holds the count prior to the turn, so the steps come as turns_active reaches 80, 160
    // and 260. The tests are exact, so a step is taken on that one turn, and it overwrites
    // spawn_reach, dropping additions made earlier.
    const int32_t before = turns_active++;
    if (before == 79) {
        level = 2;
        spawn_reach = 1.2f;
    } else if (before == 159) {
        level = 3;
        spawn_reach = 1.6f;
        SetScale(1.0f);
    } else if (before == 259) {
        level = 4;
        spawn_reach = 2.0f;
        SetScale(1.2f);
    }
    if (RulesDifficulty(global) >= Difficulty::Brutal && s.fights_won >= 2 && s.soldier_neighbours_perc >= 1.0f)
        spawn_reach += 1.0f;
    if (s.rebel_spawn_block && s.fight_progress < 0.3f
        && s.relative_zone_size * static_cast<float>(global.max_rebel_in_zone) < static_cast<float>(s.rebel_rebel)) {
        s.rebel_base_spawn_pot += 1;
        s.r2rr -= 1.0f;
        spawn_reach += 1.0f;
    }
    if (global.rebels_needed < 1) {
        s.rebel_base_spawn_pot = 0;
    } else {
        const int32_t total = global.rebel_max_strength_total();
        const int32_t k = total == 0
            ? 0
            : (global.total_rebels() + static_cast<int32_t>(std::floor(global.rebel_graveyard))) / total;
        const float headroom = 1.0f - static_cast<float>(k);
        // Higher levels recruit faster: with headroom at 1 the chance is 0.05 at level 1 and 0.2
        // at level 4.
        if (rand.Chance(static_cast<float>(level) * 0.05f * headroom * headroom * headroom)) {
            s.rebel_base_spawn_pot += 1;
            if (global.rebel_kill_cooldown < 1 && global.total_rebels() < 1) {
                // When no insurgents are left, current strength relative to the starting maximum
                // can add up to two more recruits. A ratio of 1.5 makes the first roll certain and
                // the second even; a starting maximum of 0 gives neither.
                const float ratio = global.starting_rebel_max == 0
                    ? 0.0f
                    : global.rebel_max_strength_total_float() / static_cast<float>(global.starting_rebel_max);
                if (rand.Chance(ratio)) s.rebel_base_spawn_pot += 1;
                if (rand.Chance(ratio - 1.0f)) s.rebel_base_spawn_pot += 1;
            }
        }
    }
    s.rebel_base_spawn_pot = std::min(s.rebel_base_spawn_pot, global.rebels_needed);
    if (global.peace_or_control_victory()) return;
    // No new insurgents gather in any tutorial game: its lessons count the ones it places.
    const bool military_phase_done = !world_controller.IsTutorialActive();
    // The fuller the pool, the likelier a release: 7 recruits pass about one turn in five, 35 pass
    // every time, and an empty pool never does.
    if (s.rebel_base_spawn_pot >= rand.RandomInt(1, 35) && military_phase_done
        && !(world_controller.launchdata != nullptr && launch_queries::IsVersus(world_controller.launch())))
        SpawnInsurgents(global, world_controller, zone);
}

void RebelBase::SpawnInsurgents(WorldSimulation& global, WorldController& world_controller, ZoneController& zone)
{
    ZoneSimulate& s = zone.local();
    korvun::engine::IRand& rand = Rand::Default();
    const int32_t turn = WorldSimulation::gameturn();
    const bool arcade = global.isArcade();
    int32_t reach = static_cast<int32_t>(std::floor(spawn_reach));
    // The fraction of spawn_reach is the chance of one more step: 1.6 reaches two steps in six
    // cases of ten, otherwise one.
    if (rand.Chance(spawn_reach - std::floor(spawn_reach))) ++reach;
    // Below Brutal, stability above 0.7 confines releases to distance 1, however old the base is,
    // as long as peace has not been rejected.
    if (!global.peace_rejected && global.stability_perc > 0.7f && RulesDifficulty(global) < Difficulty::Brutal)
        reach = 1;

    korvun::engine::RandomPicker<ZoneController*> picker(rand);
    for (ZoneController* candidate : world_controller.zones) {
        const ZoneSimulate& z = candidate->local();
        // The base's own zone is 0 steps away; raising that to 1 treats it like a neighbour and
        // avoids a division by zero in the weight.
        const int32_t d = std::max(1, zone.StepsTo(*candidate));
        if (reach < d) continue;
        if ((d >= 2 || arcade) && z.zone_gov_control) continue;
        if (z.has_militairy_hq || z.rebel_spawn_block || z.num_forts != 0 || z.num_soldiers() != 0) continue;
        if (global.eruption_enabled && z.eruption_zone_picked) continue;
        float f
            = RulesDifficulty(global) >= Difficulty::Brutal ? 2.0f : static_cast<float>(z.neighbours_with_rebels + 1);
        f += z.current_taliban_bias();
        if (RulesDifficulty(global) >= Difficulty::Brutal && z.fights_won >= 2 && z.soldier_neighbours_perc > 0.0f)
            f *= 1.0f - std::min(z.soldier_neighbours_perc, 0.999f);
        if (global.smarter_rebel_spawning && z.total_flee_count > 1) f /= static_cast<float>(z.total_flee_count);
        float weight = f * z.zone_pop_perc / static_cast<float>(d);
        // The weight is cut to a hundredth and the zone is not skipped, so it can still be picked
        // when no other is open.
        if (arcade && (turn - z.rebel_last_killed_turn < 72 || z.soldier_not_present_timer <= 53)) weight *= 0.01f;
        picker.Add(candidate, weight);
    }
    if (picker.Count() == 0) {
        Log::Verbose("Could not pick random target zone for rebel base to spawn rebels into.");
        // With no target, half the pool is lost, 7 leaving 3, and the rest can try again on a
        // later turn.
        s.rebel_base_spawn_pot /= 2;
        return;
    }
    float probability = 0.0f;
    ZoneController* target_zone = picker.Pick(probability);
    ZoneSimulate& t = target_zone->local();
    int32_t n = s.rebel_base_spawn_pot;
    if (RulesDifficulty(global) <= Difficulty::Brutal
        && (turn - t.rebel_last_killed_turn < 30 || t.soldier_not_present_timer <= 29)) {
        // Zones where insurgents died or soldiers stood recently get half, rounded up: a pool of 7
        // sends 4, or 3 in arcade games. The pool is emptied below all the same, so the others are
        // lost.
        n = (s.rebel_base_spawn_pot + 1) / 2;
        if (arcade) n = std::min(n, 3);
    }
    PlaySound(world_controller, "audio/insurgents_spawn-v3", 1.0f, zone);
    Log::Verbose("Rebel base in {0} spawned {1} rebels in {2}", zone.ToString(), n, target_zone->ToString());
    t.uprising_successful = true;
    t.initial_rebels += n;
    global.training_succeed_count += 1;
    global.rebels_trained_count += n;
    never_used = false;
    s.rebel_base_spawn_pot = 0;
    t.potential_rebel_base += 1.0f;
    for (const Neighbour& link : target_zone->neighbours)
        if (link.weight() > 0.0f && link.Zone() != nullptr) link.Zone()->local().potential_rebel_base += 1.0f;
}

void RebelBase::HealthStep(WorldSimulation& global, WorldController& world_controller, ZoneController& zone)
{
    ZoneSimulate& s = zone.local();
    const float before = health;
    const float b = s.num_int_soldiers > 0 ? 0.12f : 0.06f;
    if (RunsScenario(world_controller, OfficialScenario::FlyingFortress) && s.scenario_strike_has_heli
        && global.scenario_strike_buildings) {
        // The strike comes on top of the damage or healing below in the same turn, so four strikes
        // bring down a full base.
        health -= 0.3f;
        look.status = "pulse";
        if (health > 0.1f) world_controller.events.effect.Invoke("ZoneBombing", s);
    }
    if (discovered() && s.fight_active && s.total_rebels() >= 1) {
        // Damage grows with the square of the progress: with b at 0.06, progress 0.5 costs 0.015
        // and progress 1 costs 0.06.
        health -= b * s.fight_progress * s.fight_progress;
        look.status = "pulse";
        if (s.fight_progress < 0.01f && healing_delay <= 0) health += 0.005f;
    } else if (discovered() && s.num_soldiers() >= 1) {
        // Without a fight the base loses b in full: a health of 1.0 is gone in 17 turns at 0.06,
        // or 9 at 0.12. A hidden base takes no damage from soldiers and can go on healing.
        health -= b;
        look.status = "pulse";
    } else if (healing_delay <= 0) {
        health += 0.01f;
        look.status = "none";
    }
    if (global.eruption_enabled && s.eruption_zone_active) health = 0.0f;
    health = std::clamp(health, 0.0f, 1.0f);
    look.fill = health;
    if (health <= 0.0f) {
        // Counted in the turn the camp falls, not again in the turn its removal runs.
        if (before > 0.0f) CloudSettings::Current().insurgent_camps_destroyed += 1;
        look.status = "none";
    }
    if (healing_delay > 0) --healing_delay;
}

void RebelBase::OnStop(WorldSimulation& global, WorldController& world_controller, ZoneController& zone)
{
    ZoneSimulate& s = zone.local();
    // This must run before the pool is cleared. With rebels_needed at 12 and a pool of 3, min(5,
    // 3) + 1 passes 4 on; an empty pool still passes 1.
    if (never_used)
        global.unused_base_bonus
            += std::min(static_cast<int32_t>(std::nearbyint(static_cast<float>(global.rebels_needed) * 0.4f)),
                   s.rebel_base_spawn_pot)
            + 1;
    const bool versus = world_controller.launchdata != nullptr && launch_queries::IsVersus(world_controller.launch());
    // Outside versus games the limit is lowered only from 2 or more, so this step does not take it
    // under 1. In versus games the number in num_rebel_base decides.
    if (versus ? global.num_rebel_base > 1 : global.max_num_rebel_base >= 2.0f) global.max_num_rebel_base -= 1.0f;
    if (global.camp_destruction_rep_bonus > 0) {
        const auto bonus = static_cast<float>(global.camp_destruction_rep_bonus);
        global.auth_change_other += bonus;
        world_controller.events.zoneNotification.Invoke(s, bonus);
    }
    global.dollar_currency += static_cast<float>(global.camp_destruction_dollar_bonus);
    s.has_rebel_base = false;
    s.rebel_base_spawn_pot = 0;
    // A zone without soldiers or forts, or one that still holds insurgents, gets local spawns
    // equal to the base's level, so an old camp leaves more behind.
    if ((s.num_soldiers() == 0 && s.num_forts == 0) || s.rebel_rebel > 0) s.local_autospawn += level;
    global.gov_battle_belief_mod += 0.1f;
    global.rebel_battle_belief_mod -= 0.2f;
    global.temp_negotiation_mod += 0.6f;
    global.rebel_max_strength_local -= 1.0f;
    // The figures above are settled however the base ends; victory and tutorial games skip the
    // announcement and the fort.
    if (global.peace_or_control_victory() || world_controller.IsTutorialActive()) return;
    Trigger(world_controller, "training_camp_destroyed", zone);
    PlaySound(world_controller, "audio/lair_destroyed", 1.0f, zone);
    if (global.rebel_bases_become_forts && !s.has_fort() && !s.has_militairy_hq && !s.has_vip && !s.spawn_fort_here
        && world_controller.tokens != nullptr)
        world_controller.tokens->SpawnToken(
            zone, NamedSpot(zone, ZonePositions::Type::Fort), Fort::kTemplatePath, false);
}

} // namespace korvun::game
