/*
 * Keeps the world's nexus record in step with one token and turns the state of that token's zone
 * into health. OnSpawn claims the nexus pointer, OnStart changes the zone's ratings and places the
 * nexus if that is still to be done, and OnStop gives the record up and announces the loss.
 * OnSimulate adjusts health turn by turn, while a load goes through Serialize, which claims the
 * nexus again.
 */
#include "game/tokens/Headquarter.h"

#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/core/Log.h"
#include "foundation/core/Rand.h"
#include "foundation/data/Locale.h"

#include <algorithm>
#include <cmath>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;

void Headquarter::OnSpawn(WorldSimulation&, WorldController& world_controller, ZoneController& zone)
{
    Log::Info("Spawned a Headquarters in {0}", zone.ToString());
    // Zero health must leave the token on the map, where OnSimulate marks it "destroyed".
    autoDestroyOnZeroHealth = false;
    lockMovement = true;
    clickable = false;
    SetDiscovered(true);
    if (world_controller.nexus != nullptr && world_controller.nexus != this)
        Log::Warning("There are two nexus in the game, previous one is in '{0}'. Overriding the previous one with new "
                     "one in '{1}'",
            world_controller.nexus->zone() != nullptr ? world_controller.nexus->zone()->ToString()
                                                      : std::string("null"),
            zone.ToString());
    world_controller.nexus = this;
}

void Headquarter::OnStart(WorldSimulation&, WorldController& world_controller, ZoneController& zone)
{
    ZoneSimulate& s = zone.local();
    s.has_militairy_hq = true;
    const float r = korvun::engine::Rand::Default().RandomFloat(0.15f, 0.25f);
    // The sixth power makes the drop fade quickly as zone_pop_perc grows. With hostile_supporter
    // 0.4 and r 0.2, a zone at 0.1 loses 0.08 * 0.53, about 0.043, while one at 0.5 loses 0.08 /
    // 64, about 0.001.
    s.n2r -= (s.hostile_supporter * r) * std::pow(1.0f - s.zone_pop_perc, 6.0f);
    s.security_level_perc = 1.0f;
    s.intel = 1.1f;
    s.security_level_max += 0.1f;
    s.full_intel = true;
    s.new_intel_rating += 0.2f;
    s.hostile_perception_local_gov_mod -= 2.0f;
    // The clock starts once the headquarters stands.
    if (!world_controller.nexusPlaced) world_controller.PlaceNexus(zone);
}

void Headquarter::OnMove(WorldSimulation&, WorldController& world_controller, ZoneController* from, ZoneController* to)
{
    Log::Info("Moving Headquarters from {0} to {1}.", from != nullptr ? from->ToString() : std::string("null"),
        to != nullptr ? to->ToString() : std::string("null"));
    if (from != nullptr) from->local().has_militairy_hq = false;
    // Distances to the headquarters are measured from where it stands now.
    if (world_controller.nexus == this && to != nullptr) world_controller.nexusZone = to;
}

void Headquarter::OnSimulate(WorldSimulation& global, WorldController& world_controller, ZoneController& zone)
{
    Token::OnSimulate(global, world_controller, zone);
    const ZoneSimulate& s = zone.local();
    // Health that has reached zero gets nothing back here, so ordinary recovery cannot revive a
    // fallen headquarters.
    auto recover = [&] {
        if (health > 0.0f) health += 0.01f;
    };
    // Under rebel control a fight below 0.3 progress costs up to 0.05: progress 0 costs 0.05,
    // progress 0.2 costs 0.8 * 0.8 * 0.05 = 0.032. From 0.3 on health recovers even though the
    // fight goes on. Rebels present without a fight cost a flat 0.1, and control with neither
    // leaves health as it is.
    if (!s.zone_rebel_control) {
        recover();
    } else if (s.fight_active) {
        if (s.fight_progress < 0.3f) {
            health += (1.0f - s.fight_progress) * (1.0f - s.fight_progress) * -0.05f;
            ++attentionBounces;
        } else {
            recover();
        }
    } else if (s.rebels_present) {
        health -= 0.1f;
        ++attentionBounces;
    }
    if (global.invincible_fort_hq)
        health = global.fort_hq_max_health;
    else
        health = std::clamp(health, 0.0f, global.fort_hq_max_health);
    // Comes after the clamp and the invincible setting, so an eruption in the zone brings even an
    // invincible headquarters to zero.
    if (global.eruption_enabled && global.eruption_hq_gamble == 1 && s.eruption_zone_active) health = 0.0f;
    healthLook = health > 0.0f ? "fine" : "destroyed";
}

void Headquarter::Serialize(korvun::engine::Context& context, korvun::engine::Phase phase)
{
    Token::Serialize(context, phase);
    if (phase != korvun::engine::Phase::Loading || world == nullptr) return;
    Log::Info("Explicitly restored nexus in WorldController");
    world->nexus = this;
    // Its start does not run again, so the world learns here where its headquarters stands.
    if (zone() != nullptr) {
        world->nexusZone = zone();
        world->nexusPlaced = true;
    }
}

void Headquarter::OnStop(WorldSimulation&, WorldController& world_controller, ZoneController& zone)
{
    zone.local().has_militairy_hq = false;
    // A world without its headquarters has lost: the end-of-game check sees no headquarters from now on.
    if (world_controller.nexus == this) {
        // The three fields describe one placement and are cleared together. A headquarters that
        // another has replaced in OnSpawn fails the test above and leaves the newer one's record
        // intact.
        world_controller.nexus = nullptr;
        world_controller.nexusZone = nullptr;
        world_controller.nexusPlaced = false;
    }
    world_controller.ShowDialog(Locale::Text("Headquarters Destroyed"),
        Locale::Text("{operation} headquarters in {0} were destroyed on {date}. Game over.",
            Locale::Text(zone.local().real_zone_name)),
        "hq", nullptr, true, EventDialog::Category::Default);
}

} // namespace korvun::game
