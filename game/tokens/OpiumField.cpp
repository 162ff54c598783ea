/*
 * Runs a poppy field in a zone from hidden rumour to burned ground. Each turn production is
 * updated first, then corruption and reputation are rolled on the health left by the previous
 * turn, then health falls or recovers, and discovery and the cap on health come last. Health
 * cannot pass production, so a crop is ripe at 1.0 only after production has reached 1.0. The
 * region's field counters are raised when a field starts or is found and lowered when it stops, so
 * those steps have to stay paired.
 */
#include "game/tokens/OpiumField.h"

#include "game/app/tables/Difficulty.h"
#include "game/tokens/MapTokenRules.h"
#include "game/world/GameDifficulty.h"
#include "game/world/WorldSimulation.h"

#include "game/app/settings/CloudSettings.h"

#include "foundation/core/Rand.h"
#include "foundation/data/Context.h"
#include "foundation/data/Locale.h"

#include <algorithm>
#include <cmath>

namespace korvun::game {

using korvun::engine::Context;
using korvun::engine::Locale;
using korvun::engine::Phase;
using korvun::engine::Rand;
using korvun::engine::SerializationVersion;
using namespace map_token_rules;

namespace {

bool IsRemote(const ZoneController& zone)
{
    return zone.core_zone_type == CoreZoneType::Remote;
}

} // namespace

void OpiumField::OnCreated()
{
    Token::OnCreated();
    look.animationOn = false;
    alpha = 0.0f;
}

void OpiumField::OnSpawn(WorldSimulation&, WorldController&, ZoneController& zone)
{
    lockMovement = true;
    clickable = false;
    zone.local().has_opium = true;
    look.animationOn = false;
    look.markerAlpha = 0.0f;
    alpha = 0.0f;
    look.pulsing = false;
}

void OpiumField::OnStart(WorldSimulation& global, WorldController& world_controller, ZoneController& zone)
{
    // Production restarts at zero, so whatever health the token was created with is cut to the
    // first turn's growth, about 0.014 in an ordinary zone at a growth modifier of 1.
    zone.local().opium_production = 0.0f;
    global.opium_num_fields += 1;
    world_controller.events.trigger.Invoke("opium_rumours", nullptr);
    auth_loss_timer = static_cast<float>(Rand::Default().RandomInt(-5, 6));
}

void OpiumField::OnDiscovered(WorldSimulation& global, WorldController& world_controller, ZoneController& zone)
{
    look.markerAlpha = 1.0f;
    look.spriteShown = true;
    // Counting a field read from a save again would raise the region's saved count with every load.
    if (m_reading) return;
    global.opium_num_fields_discovered += 1;
    PlaySound(world_controller, "audio/opium_field_discovery_02_no_bird", 1.0f, zone);
}

void OpiumField::Serialize(Context& context, Phase phase)
{
    // The flag has to cover both the base record and SetDiscovered below, because a field restored
    // as found must not raise the region's counter again in OnDiscovered.
    m_reading = phase == Phase::Loading;
    Token::Serialize(context, phase);
    // Older saves hold none of these values, and the members then keep what they had. Reading and
    // writing share this one order, so a further value needs its own version check.
    if (context.version >= SerializationVersion::V26) {
        bool seen = discovered();
        context.Serialize(seen);
        if (phase == Phase::Loading) SetDiscovered(seen);
        context.Serialize(lifetime);
        context.Serialize(auth_loss_timer);
        context.Serialize(undiscoveredTimer);
    }
    m_reading = false;
}

float OpiumField::DiscoveredProgression() const
{
    Timer reading = undiscoveredTimer;
    return discovered() ? 1.0f : reading.progression();
}

std::optional<std::pair<std::string, std::string>> OpiumField::GetTopBarStatus()
{
    if (discovered())
        return std::make_pair(
            std::string("poppyfield"), Locale::Text("Poppy Field ({0:P0})", std::clamp(health, 0.0f, 1.0f)));
    // Past halfway a hidden field shows the same key and text as a hidden insurgent base, so the
    // player cannot tell which of the two it is.
    if (DiscoveredProgression() > 0.5f)
        return std::make_pair(std::string("rebelbase"), Locale::Text("Unknown activity"));
    return std::nullopt;
}

void OpiumField::Production(WorldSimulation& global, ZoneController& zone) const
{
    ZoneSimulate& s = zone.local();
    float p = s.opium_production;
    if (global.peace_or_control_victory()) {
        // After victory the crop withers by a quarter of itself plus 0.02 a turn: 0.5 becomes
        // 0.355, and the fixed part brings it down to exactly 0.
        p = std::clamp(p - (p * 0.25f + 0.02f), 0.0f, 1.0f);
    } else if (s.num_soldiers() == 0) {
        // Growth slows as production rises: at a modifier of 1 it is 0.014 a turn at 0 and 0.007
        // near 1. Soldiers in the zone stop growth without reducing what is there.
        float g = global.opium_field_growth_mod * ((1.0f - p) * (1.0f - p) * 0.5f + 0.5f) * 0.014f;
        if (s.has_fort()) g *= 0.8f;
        if (zone.is_by_river) g *= 1.1f;
        if (IsRemote(zone)) g *= 0.2f;
        if (s.neighbour_rebels_territory_count >= 1.0f) g *= 1.1f;
        p = std::clamp(p + g, 0.0f, 1.0f);
    }
    s.opium_production = p;
}

void OpiumField::OnSimulate(WorldSimulation& global, WorldController& world_controller, ZoneController& zone)
{
    Token::OnSimulate(global, world_controller, zone);
    ZoneSimulate& s = zone.local();
    korvun::engine::IRand& rand = Rand::Default();
    const bool remote = IsRemote(zone);
    lifetime += 1;
    // The equality makes this a single bonus per field, at turn 140, or 420 in a remote zone.
    if (lifetime == (remote ? 420 : 140) && RulesDifficulty(global) >= Difficulty::Brutal)
        global.rebel_max_strength_local += 1.0f;
    Production(global, zone);

    if (health >= 1.0f && rand.Chance(0.5f)) {
        // The push fades as the ceiling nears 0.6: at 0.3 x is 0.5 and the gain is 0.001, while
        // above 0.6 x is negative and nothing is added.
        const float x = 1.0f - global.corruption_max / 0.6f;
        if (x >= 0.0f) global.corruption_max += std::min(x, 1.0f) * 0.002f;
    }
    const float m = remote ? 0.1f : 1.0f;
    // A ripe field in an ordinary zone counts up with chance 0.12 a turn before the campaign and
    // 0.8 once it has begun. In remote zones m scales both rolls, giving 0.0012 and 0.08.
    if (health >= 1.0f && (global.opium_start || rand.Chance(m * 0.15f)) && rand.Chance(m * 0.8f))
        auth_loss_timer += 1.0f;
    // Authority sets the odds once the count is past the limit: 15 gives an even chance each turn,
    // and a low standing loses points more rarely.
    if (!global.peace_or_control_victory() && discovered() && auth_loss_timer > (remote ? 72.0f : 24.0f)
        && rand.Chance(global.authority() / 30.0f)) {
        auth_loss_timer = 0.0f;
        global.auth_change_opium -= 1.0f;
        world_controller.events.zoneNotification.Invoke(s, -1.0f);
        Trigger(world_controller, "opium_auth_loss", zone);
    }

    if (s.num_soldiers() > 0 && s.total_rebels() <= 0 && global.opium_start && discovered() && !s.has_rebel_base
        && s.rebel_rebel_hiding <= 0) {
        look.pulsing = true;
        // Compensation takes precedence over the num_int_soldiers factor and the two do not stack.
        // A roll of 0.07 becomes 0.049 with compensation, and 0.1225 if a tank is there as well.
        float e = rand.RandomFloat(0.055f, 0.085f);
        if (global.opium_compensation)
            e *= 0.7f;
        else if (s.num_int_soldiers >= 1)
            e *= 0.75f;
        health -= s.has_tank ? e * 2.5f : e;
    } else {
        health += 0.1f;
        look.pulsing = false;
    }
    DiscoveryTimer(world_controller, zone);
    // The crop never outgrows the zone's production: a field without production is at 0 and goes next turn.
    health = std::clamp(health, 0.0f, s.opium_production);
    look.fill = health;
}

void OpiumField::DiscoveryTimer(WorldController& world_controller, ZoneController& zone)
{
    const ZoneSimulate& s = zone.local();
    if (!undiscoveredTimer.running() && s.full_intel)
        undiscoveredTimer.Restart(false);
    else if (undiscoveredTimer.running() && !s.full_intel)
        undiscoveredTimer.Pause();
    if (undiscoveredTimer.Elapsed() || discovered()) {
        undiscoveredTimer.ForceElapsed();
        SetDiscovered(true);
        Trigger(world_controller, "opium_discovered", zone);
    } else {
        look.markerAlpha = undiscoveredTimer.progression();
    }
}

void OpiumField::OnStop(WorldSimulation& global, WorldController& world_controller, ZoneController& zone)
{
    ZoneSimulate& s = zone.local();
    korvun::engine::IRand& rand = Rand::Default();
    float a = rand.RandomFloat(0.95f, 1.05f) * 0.1f;
    if (s.has_tank) a *= 1.5f;
    const float b = rand.RandomFloat(0.95f, 1.05f);
    if (s.num_int_soldiers >= 1) a *= 1.35f;
    if (global.opium_compensation) {
        int32_t cost = global.opium_compensation_cost_mod;
        // In the default mode nearbyint rounds halves to even, so a cost of 5 becomes 2 and 7
        // becomes 4.
        if (s.has_tank) cost = static_cast<int32_t>(std::nearbyint(static_cast<float>(cost) / 2.0f));
        const float before = global.dollar_currency;
        // Payment goes by production, so it has to be taken before production is cleared below:
        // 0.6 at a cost of 10 takes 6.
        global.dollar_currency -= s.opium_production * static_cast<float>(cost);
        showCompensationFlyingText = CompensationText { true, before, global.dollar_currency };
        Trigger(world_controller, "opium_compensation_paid", zone);
    } else {
        populationMovement(zone, a);
        for (const Neighbour& link : zone.neighbours)
            if (ZoneController* next = link.Zone())
                populationMovement(*next, (global.opium_neighbor_hostility_bonus + 0.025f) * b);
    }
    PlaySound(world_controller, "audio/burning_field_01", 20.0f, zone);
    global.opium_num_fields -= 1;
    if (discovered()) global.opium_num_fields_discovered -= 1;
    look.markerAlpha = 0.0f;
    s.opium_production = 0.0f;
    global.opium_fields_destroyed += 1;
    if (global.opium_start) {
        CloudSettings& lifetime_statistics = CloudSettings::Current();
        if (s.has_tank) {
            global.opium_fields_destroyed_by_tank += 1;
            if (++lifetime_statistics.opium_fields_destroyed_by_tank >= 5)
                world_controller.events.achievement.Invoke("modern_farming");
        }
        if (++lifetime_statistics.opium_fields_destroyed >= 25)
            world_controller.events.achievement.Invoke("burn_the_dragon");
    }
    s.has_opium = false;
    s.opium_turns_since_last_had_field = 0;
    s.opium_local_fields_destroyed += 1;
    Trigger(world_controller, "opium_destroyed", zone);
    Trigger(world_controller, "opium_uprising", zone);
}

void OpiumField::populationMovement(ZoneController& zone, float amount)
{
    ZoneSimulate& t = zone.local();
    // Neutrals leave before government supporters arrive, so nobody passes through both steps in
    // one call. With amount 0.1 and 1234 neutrals, 123 turn hostile.
    const auto m = static_cast<int32_t>(std::floor(amount * static_cast<float>(t.neutral_supporter.persons)));
    t.opium_hostile_population += m;
    t.opium_hostile_population_last_max = t.opium_hostile_population;
    t.neutral_supporter.MoveTo(t.hostile_supporter, static_cast<float>(m));
    const auto g = static_cast<int32_t>(std::floor(amount * 0.5f * static_cast<float>(t.gov_supporter.persons)));
    t.opium_neutral_population += g;
    t.opium_neutral_population_last_max = t.opium_neutral_population;
    t.gov_supporter.MoveTo(t.neutral_supporter, static_cast<float>(g / 2));
}

} // namespace korvun::game
