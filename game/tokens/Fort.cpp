/*
 * Keeps a garrison's health, its share of the zone and region counters, and its displayed status.
 * OnStart adds to num_forts and the intel rating and OnStop takes the same amounts back, so the
 * two have to stay in step. Between them OnSimulate damages or repairs the fort each turn,
 * according to who controls the zone and how the fight goes.
 */
#include "game/tokens/Fort.h"

#include "game/tokens/MapTokenRules.h"
#include "game/world/WorldSimulation.h"

#include "game/insurgents/DotSystem.h"

#include "foundation/core/Utils.h"
#include "foundation/data/Locale.h"

#include <algorithm>

namespace korvun::game {

using korvun::engine::Locale;
using namespace map_token_rules;

void Fort::OnSpawn(WorldSimulation&, WorldController&, ZoneController&)
{
    lockMovement = true;
    clickable = false;
    SetDiscovered(true);
    look.pulsing = false;
    look.status = "none";
}

void Fort::OnStart(WorldSimulation& global, WorldController& world_controller, ZoneController& zone)
{
    ZoneSimulate& s = zone.local();
    s.num_forts += 1;
    global.num_forts += 1;
    s.new_intel_rating += 0.1f;
    PlaySound(world_controller, "audio/vampire_fort_create-v2", 1.0f, zone);
}

void Fort::OnSimulate(WorldSimulation& global, WorldController& world_controller, ZoneController& zone)
{
    Token::OnSimulate(global, world_controller, zone);
    // In this scenario the turn ends after the base step, with no damage, repair or status change.
    if (RunsScenario(world_controller, OfficialScenario::FlyingFortress)) return;
    ZoneSimulate& s = zone.local();
    look.pulsing = s.fight_active;
    look.fill = health;
    const auto under_attack = [this] {
        ++look.attentionBounces;
        look.status = "pulse";
    };
    if (!s.zone_rebel_control) {
        health += 0.01f;
        look.status = "none";
    } else if (s.fight_active) {
        // Damage needs both a fight below 0.3 and at least one insurgent. The loss shrinks as the
        // fight advances: 0.05 at progress 0, about 0.04 at 0.1.
        if (s.fight_progress < 0.3f && s.rebel_rebel >= 1) {
            health += (1.0f - s.fight_progress) * (1.0f - s.fight_progress) * -0.05f;
            under_attack();
        } else {
            look.status = "pulse";
        }
    } else if (s.num_soldiers() < 1) {
        // With insurgents in control and neither a fight nor soldiers, the loss is a flat 0.1 a
        // turn, so health of 1.0 drops to 0.9.
        health -= 0.1f;
        under_attack();
    } else {
        look.status = "pulse";
    }
    // Set before the invincible check, so an invincible fort comes out of an eruption with full
    // health.
    if (global.eruption_enabled && s.eruption_zone_active) health = 0.0f;
    if (global.invincible_fort_hq)
        health = global.fort_hq_max_health;
    else
        health = std::clamp(health, 0.0f, global.fort_hq_max_health);
    if (health <= 0.0f) {
        look.status = "none";
        s.r2rr -= 1.0f;
    }
}

void Fort::OnStop(WorldSimulation&, WorldController& world_controller, ZoneController& zone)
{
    ZoneSimulate& s = zone.local();
    WorldSimulation& region = world_controller.global();
    s.num_forts -= 1;
    region.num_forts -= 1;
    korvun::Utils::EnsureIsPositive(s.num_forts, "local.num_forts");
    korvun::Utils::EnsureIsPositive(region.num_forts, "global.num_forts");
    if (region.forts_explode_on_death) {
        // The zone's whole rebel_rebel count is passed for removal, and the loop does the same in
        // each linked zone, whatever the weight of the link.
        s.Dots().Remove(s.DotIndex(), s.rebel_rebel, DotSystem::rebel_pop);
        for (const Neighbour& link : zone.neighbours)
            if (ZoneController* next = link.Zone()) {
                ZoneSimulate& n = next->local();
                n.Dots().Remove(n.DotIndex(), n.rebel_rebel, DotSystem::rebel_pop);
            }
        Trigger(world_controller, "fort_explosion", zone);
    }
    s.new_intel_rating -= 0.1f;
    PlaySound(world_controller, "audio/vampire_fort_destroyed", 1.0f, zone);
}

std::optional<std::pair<std::string, std::string>> Fort::GetTopBarStatus()
{
    const ZoneController* at = zone();
    if (at == nullptr || !at->simulation) return std::make_pair(std::string("garrison"), Locale::Text("Garrison"));
    const ZoneSimulate& s = *at->simulation;
    // A fight outranks support, so a fort with both shows only the attack.
    if (s.fight_active) return std::make_pair(std::string("garrison"), Locale::Text("Garrison - Under attack"));
    if (s.num_support() >= 1)
        return std::make_pair(std::string("garrison"), Locale::Text("Garrison - Supporting neighbouring Soldiers"));
    return std::make_pair(std::string("garrison"), Locale::Text("Garrison"));
}

std::string Fort::GetStatus() const
{
    const ZoneController* at = zone();
    if (at != nullptr && at->simulation && at->simulation->fight_active) return Locale::Text("Garrison under siege");
    return Locale::Text("Located in {0}",
        Locale::Text(at != nullptr && at->simulation ? at->simulation->real_zone_name : std::string()));
}

} // namespace korvun::game
