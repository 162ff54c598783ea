/*
 * Simulates a fixed site whose health follows the state of its zone, and decides on removal
 * whether the game is lost. Spawning and starting mark the zone and raise its intel rating, and
 * OnStop takes both back, so the amounts must match. In between, each OnSimulate call turns the
 * zone's control, fight and rebel values into a health change and the status shown.
 */
#include "game/tokens/VIP.h"

#include "game/campaign/ScoreCard.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"

#include <algorithm>
#include <memory>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;

std::optional<std::pair<std::string, std::string>> VIP::GetTopBarStatus()
{
    const bool underAttack = zone() != nullptr && zone()->local().fight_active;
    return std::make_pair(
        std::string("vip"), underAttack ? Locale::Text("Embassy - Under attack") : Locale::Text("Embassy"));
}

std::string VIP::GetStatus() const
{
    // The zone must be tested first, as both later lines read through it.
    if (zone() == nullptr) return Locale::Text("Embassy");
    if (zone()->local().fight_active) return Locale::Text("Embassy under siege");
    return Locale::Text("Located in {0}", Locale::Text(zone()->ident()));
}

void VIP::OnSpawn(WorldSimulation&, WorldController& world_controller, ZoneController& at)
{
    lockMovement = true;
    clickable = false;
    SetDiscovered(true);
    at.local().has_vip = true;
    world_controller.events.trigger.Invoke("vip_active", &at.local());
    pulsing = false;
    statusSprite = "none";
}

void VIP::OnStart(WorldSimulation&, WorldController& world_controller, ZoneController& at)
{
    at.local().new_intel_rating += 0.1f;
    world_controller.events.sound.Invoke("audio/vampire_fort_create-v2", 1.0f, &at.local());
}

void VIP::OnSimulate(WorldSimulation& global, WorldController& world_controller, ZoneController& at)
{
    Token::OnSimulate(global, world_controller, at);
    // Checked after the base step, so a token marked for destruction or without a zone has no
    // further health change.
    if (destroyAndDissipate || zone() == nullptr) return;
    ZoneSimulate& s = at.local();
    pulsing = s.fight_active;
    fillAmount = health;
    if (s.zone_rebel_control && !global.peace_or_control_victory()) {
        // The loss shrinks as fight_progress rises: at 0 it is 0.025, at 0.1 it is 0.9 * 0.9 *
        // 0.025 = 0.02025. From 0.25 on, a running fight costs no health, though the status still
        // pulses.
        if (s.fight_active && s.fight_progress < 0.25f && s.rebel_rebel >= 1) {
            health += (1.0f - s.fight_progress) * (1.0f - s.fight_progress) * -0.025f;
            ++attentionBounces;
        } else if (!s.fight_active && s.num_soldiers() == 0) {
            health -= 0.03f;
            ++attentionBounces;
        }
        // Recovery also applies in a rebel-controlled zone once peace_or_control_victory holds,
        // provided rebel_rebel is below 1.
        statusSprite = "pulse";
    } else if (s.rebel_rebel < 1) {
        // Tested before the gain is added, so it can fire on several steps in a row: from 0.2 it
        // fires at 0.2, 0.215, 0.23 and 0.245.
        if (health <= 0.25f) world_controller.events.achievement.Invoke("embassy_rescue");
        health += 0.015f;
        statusSprite = "none";
    }
    // The maximum must not be negative, because std::clamp needs its lower bound to be no greater
    // than its upper one.
    health = std::clamp(health, 0.0f, global.fort_hq_max_health);
    if (health <= 0.0f) {
        statusSprite = "none";
        s.r2rr -= 1.0f;
    }
}

void VIP::OnStop(WorldSimulation& global, WorldController& world_controller, ZoneController& at)
{
    ZoneSimulate& s = at.local();
    s.has_vip = false;
    s.new_intel_rating -= 0.1f;
    world_controller.events.sound.Invoke("audio/vampire_fort_destroyed", 1.0f, &s);
    // All three conditions are needed for an evacuation; it resets the timer and returns before
    // the losing score card is made. Any other removal falls through to that card.
    if (global.embassy_evacuation_timer >= 1.0f && s.rebel_rebel < 1 && !s.zone_rebel_control) {
        Log::Info("The embassy in {0} was evacuated.", at.ToString());
        global.embassy_evacuation_timer = 0.0f;
        return;
    }
    Log::Info("The embassy in {0} was lost; the game is lost.", at.ToString());
    world_controller.playerScoreCard = std::make_unique<ScoreCard>(
        false, world_controller.ScoreCardValues(global), 4, ScoreCard::CustomReason::VipDestroyed);
}

} // namespace korvun::game
