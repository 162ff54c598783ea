// The five ability kinds: their settings, the conditions of their two parts and what a use does.

#include "game/app/tables/Difficulty.h"
#include "game/tokens/AbilitySystem.h"
#include "game/tokens/DevAidBuilder.h"
#include "game/tokens/Drone.h"
#include "game/tokens/FighterJet.h"
#include "game/tokens/VehicleSystem.h"
#include "game/tokens/WorldTokens.h"
#include "game/world/LaunchQueries.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/core/Log.h"
#include "foundation/core/Rand.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace korvun::game {

using korvun::engine::Log;
using korvun::engine::Rand;
using Part = Ability::SubAbility;
using OfficialScenario = launch_queries::OfficialScenario;

namespace {

constexpr int32_t kSentryTurretBuilding = 14;
constexpr const char* kRebelBaseTemplate = "prefabs/tokens/RebelBase";

// Without a world or launch data the answer is no, so the kinds then get their ordinary settings.
bool InScenario(const WorldController* world, OfficialScenario scenario)
{
    return world != nullptr && world->launchdata && world->launchdata->IsScenario(scenario);
}

bool HasAdvisor(const WorldController& world, const char* advisor)
{
    return world.launchdata && launch_queries::HasStaff(*world.launchdata, advisor);
}

bool HoldsDevAidBuilder(const ZoneController& zone)
{
    return std::any_of(zone.tokens.begin(), zone.tokens.end(),
        [](const Token* token) { return dynamic_cast<const DevAidBuilder*>(token) != nullptr; });
}

// Both conditions must hold for the same token: a base still undiscovered adds nothing to the
// airstrike score.
bool HoldsDiscoveredRebelBase(const ZoneController& zone)
{
    return std::any_of(zone.tokens.begin(), zone.tokens.end(),
        [](const Token* token) { return token->discovered() && token->templatePath == kRebelBaseTemplate; });
}

/// The passive aid builder picks the best-supported secure zone that is not yet fully supportive.
float AidBuilderScore(ZoneController& zone)
{
    const ZoneSimulate& s = zone.local();
    // Support itself is the score, so among zones with full intel and full security one at 0.8
    // beats one at 0.3. A zone at exactly 0 scores the same as a refused one.
    if (s.population_support_percentage < 1.0f && s.full_intel && s.security_level_perc >= 1.0f)
        return s.population_support_percentage;
    return 0.0f;
}

/// The automatic garrison prefers guarded zones on the insurgents' doorstep and remembers rejected sites.
float GarrisonScore(const AbilitySystem& system, WorldSimulation& region, ZoneController& zone)
{
    ZoneSimulate& s = zone.local();
    float score = 0.0f;
    // The first two branches are exclusions. Missing intel, any rebel presence or an existing or
    // planned garrison gives 0, and the multiplications further down keep it at 0.
    if (!s.full_intel || s.zone_rebel_control || s.rebel_rebel != 0) {
        score = 0.0f;
    } else if (s.has_militairy_hq || s.has_vip || s.num_forts > 0 || s.spawn_fort_here
        || (region.no_remote_forts && zone.core_zone_type == CoreZoneType::Remote)) {
        score = 0.0f;
    } else {
        const bool guardedNeighbour
            = std::any_of(zone.neighbours.begin(), zone.neighbours.end(), [](const Neighbour& n) {
                  // A neighbour counts as guarded only over a link of positive weight and with
                  // soldiers present; the null checks let links without a zone or simulation pass
                  // as unguarded.
                  const ZoneController* other = n.Zone();
                  return n.weight() > 0.0f && other != nullptr && other->simulation
                      && other->simulation->num_soldiers() > 0;
              });
        score = guardedNeighbour || s.num_soldiers() > 0 ? 2.0f : 1.0f;
        if (zone.HasTag("fort_suitable")) score *= 2.0f;
        // Nearby insurgents outweigh everything else. A guarded zone with the tag stands at 4; two
        // neighbours with rebels and a territory count of 1 make it 4 * (1 + 2 + 2) = 20. The
        // discount for a neighbouring fort applies only when no such threat exists.
        if (s.neighbours_with_rebels > 0 || s.neighbour_rebels_territory_count > 0.0f)
            score *= s.neighbour_rebels_territory_count + static_cast<float>(s.neighbours_with_rebels) + 2.0f;
        else if (s.neighbour_has_fort)
            score *= 0.1f;
        // This discount can stack with the one for a neighbouring fort: a guarded zone goes from 2
        // to 0.2, and with almost no rebel reach to 0.02.
        if (score <= 1.0f && s.rebel_reach < 0.01f) score *= 0.1f;
    }
    // Every evaluation lets a rejected site recover a little.
    const float rejected = s.garrison_reject_mod;
    // The score below uses the value read before this step. A site rejected at 1 is weighted 0.01,
    // then 0.35, then 0.7 and then 1 on successive evaluations, while the stored value falls
    // through 0.65 and 0.3 to 0. The floor of 0.01 keeps a rejected site possible when nothing
    // better is on offer.
    if (rejected > 0.0f) s.garrison_reject_mod = std::clamp(rejected - 0.35f, 0.0f, 1.0f);
    score *= std::max(1.0f - rejected, 0.01f);
    // These two refusals come after the recovery step, so a rejected site goes on recovering while
    // automatic garrisons are switched off or an eruption covers the zone.
    if (region.eruption_enabled && s.eruption_zone_active) return 0.0f;
    if (system.forceDisablePassiveForts) return 0.0f;
    return score;
}

float AirstrikeScore(const AbilitySystem& system, WorldSimulation& region, ZoneController& zone)
{
    const ZoneSimulate& s = zone.local();
    float b = HoldsDiscoveredRebelBase(zone) ? 1.0f : 0.0f;
    const float collateral = s.collateral_chance();
    const float rebels = static_cast<float>(s.total_rebels());
    // A fight is worth more the earlier it is: progress 0.2 adds 0.8. Without a fight the rebels
    // must first pass a random draw, so the same zone can score differently from one call to the
    // next. Ten rebels draw at 0.1 and then add 1.0, provided the collateral chance is below half
    // the accepted limit.
    if (s.fight_active) {
        b += 1.0f - s.fight_progress;
    } else if (Rand::Default().Chance(rebels * 0.01f)) {
        if (collateral < region.acceptable_collateral_chance * 0.5f) b += rebels * 0.1f;
    }
    // A strike is also refused where the soldiers already have the upper hand: against a rebel
    // strength of 10, any soldier strength above 14 gives 0.
    if (system.forceDisablePassiveAirstrikes || s.total_soldier_strength > 1.4f * s.rebel_strength
        || collateral > region.acceptable_collateral_chance)
        return 0.0f;
    float score = s.num_int_soldiers >= 1 ? 2.0f * b : b;
    // The count multiplies only when positive; a plain multiplication would wipe out the score of
    // each zone without an active strike.
    if (s.air_strike_active_count > 0.0f) score *= s.air_strike_active_count;
    return score;
}

// The wait grows with the number of garrisons: a base of 40 and two garrisons give 40 * 2 + 30 =
// 110, or 90 with the advisor.
int32_t GarrisonDelay(const WorldController& world, int32_t base, int32_t garrisons)
{
    return base * garrisons + (HasAdvisor(world, "Engineer") ? 10 : 30);
}

/// The active part: the standard conditions.
Part& AddActive(Ability& ability, const char* buttonState, const char* tokenImage, int32_t slot, bool needsIntel,
    bool allowRebelControlled)
{
    Part& part = ability.Add(std::make_unique<Part>(ability, SubAbilityType::active));
    part.button_state = buttonState;
    part.token_image = tokenImage;
    part.slot_index = slot;
    part.needs_intel = needsIntel;
    part.allow_rebel_controlled = allowRebelControlled;
    // The lambdas hold a reference to the part that stores them, so the part must stay at its
    // address. It does, because the ability receives it through a unique_ptr.
    part.global_condition = [&part](WorldSimulation& region, WorldController& world) {
        return part.default_global_condition(region, world);
    };
    part.local_condition = [&part](WorldSimulation& region, WorldController& world, ZoneController& zone) {
        return part.default_local_condition(region, world, zone);
    };
    return part;
}

// Button state, token image and slot keep the part's defaults here. A passive part that needs them
// has to set them afterwards, as the ping does.
Part& AddPassive(Ability& ability, Part::GlobalCondition global, Part::LocalCondition local)
{
    Part& part = ability.Add(std::make_unique<Part>(ability, SubAbilityType::passive));
    part.global_condition = std::move(global);
    part.local_condition = std::move(local);
    return part;
}

} // namespace

// Runs on an empty list and after Setup has stored the world, since launch data decides names,
// delays and effects. The order of the kinds is part of the save format: AbilitySystem::Serialize
// reads them by position, and older saves hold just the first four. A new kind therefore belongs
// after the existing ones.
void AbilitySystem::CreateKinds()
{
    const WorldController* w = world;
    const bool flyingFortress = InScenario(w, OfficialScenario::FlyingFortress);
    const bool covertOps = InScenario(w, OfficialScenario::CovertOps);
    const auto add = [this](AbilityType type, Partisan party, int32_t delay) -> Ability& {
        abilities.push_back(std::make_unique<Ability>(*this, type));
        // The reference points at the heap object, not into the vector, so it stays valid when
        // later kinds make the vector grow. The fort's lambdas rely on this.
        Ability& ability = *abilities.back();
        ability.party = party;
        ability.base_delay_between_uses = delay;
        return ability;
    };

    Ability& aid = add(AbilityType::DevAidBuilder, Partisan::International, 9);
    AddActive(aid, "ngo_builder", "aa_uitoken_ngo_builder", 0, true, true);
    AddPassive(
        aid, [](WorldSimulation& region, WorldController&) { return region.devaidbuilder_passive; },
        [](WorldSimulation&, WorldController&, ZoneController& zone) { return AidBuilderScore(zone); });

    const int32_t difficulty = w != nullptr && w->launchdata ? w->launchdata->difficulty : Difficulty::Normal;
    Ability& drone = add(
        AbilityType::Drone, Partisan::National, flyingFortress ? (difficulty >= Difficulty::Brutal ? 38 : 30) : 35);
    AddActive(drone, flyingFortress ? "helicopter" : "drone",
        flyingFortress ? "aa_uitoken_helicopter" : "aa_uitoken_drone", 1, false, true);
    AddPassive(
        drone,
        [this](WorldSimulation& region, WorldController&) {
            // The flags are tested before the draw, so a disabled drone takes no number from the
            // shared random generator.
            return !forceDisablePassiveDrone && region.drone_passive && Rand::Default().Chance(0.75f);
        },
        [](WorldSimulation&, WorldController&, ZoneController& zone) { return zone.ConsiderDrone(); });

    Ability& fort = add(AbilityType::Fort, covertOps ? Partisan::International : Partisan::National, 40);
    Part& fortActive = AddActive(
        fort, covertOps ? "turret" : "fort", covertOps ? "aa_uitoken_sentrygun" : "aa_uitoken_fort", 3, true, false);
    fortActive.apply
        = [&fort, covertOps](WorldSimulation& region, WorldController& game, ZoneController& zone, eng::Vector2) {
              if (covertOps) {
                  if (game.events.spawnGenericBuilding)
                      game.events.spawnGenericBuilding(zone.local(), kSentryTurretBuilding);
              } else {
                  // The offered site is counted before the delay is worked out below, so it
                  // already lengthens the next wait.
                  region.potential_num_forts += 1;
                  if (game.events.forceDecision)
                      game.events.forceDecision("auto_fort_placement", zone);
                  else
                      Log::Warning("No decisions to offer the garrison site in '{0}'.", zone.ToString());
              }
              // Unlike the automatic use, this also counts the garrisons present at the start.
              // With a base of 40, one fort standing, one potential and one from the start, the
              // delay is 40 * 3 + 30 = 150. In multiplayer the extra delay is left as it was.
              if (!game.launchdata || !game.launchdata->isMultiplayer())
                  fort.extra_delay_between_uses = GarrisonDelay(game, fort.base_delay_between_uses,
                      region.num_forts + region.potential_num_forts + region.num_forts_start);
          };
    Part& fortPassive = AddPassive(
        fort,
        [](WorldSimulation& region, WorldController&) { return region.fort_passive && Rand::Default().Chance(0.7f); },
        [this](WorldSimulation& region, WorldController&, ZoneController& zone) {
            return GarrisonScore(*this, region, zone);
        });
    fortPassive.apply = [&fort](WorldSimulation& region, WorldController& game, ZoneController& zone, eng::Vector2) {
        // The mark makes GarrisonScore return 0 for this zone, so the next automatic use cannot
        // pick it again while the garrison is pending.
        zone.local().spawn_fort_here = true;
        region.potential_num_forts += 1;
        fort.extra_delay_between_uses
            = GarrisonDelay(game, fort.base_delay_between_uses, region.num_forts + region.potential_num_forts);
    };

    const bool pilot = w != nullptr && HasAdvisor(*w, "Pilot");
    Ability& airstrike = add(AbilityType::Airstrike, Partisan::International, pilot ? 12 : 16);
    AddActive(airstrike, "airstrike", "aa_uitoken_airstrike", 2, false, true);
    AddPassive(
        airstrike,
        [](WorldSimulation& region, WorldController&) { return region.has_airstrike && Rand::Default().Chance(0.75f); },
        [this](WorldSimulation& region, WorldController&, ZoneController& zone) {
            return AirstrikeScore(*this, region, zone);
        });

    // The co-operative match binds the ping's button and carries its use to the other player.
    Ability& ping = add(AbilityType::Ping, Partisan::International, 0);
    Part& pingActive = AddActive(ping, "ping", "aa_uitoken_ping", 3, false, true);
    // These replace the standard conditions that AddActive has just installed.
    pingActive.global_condition = [](WorldSimulation&, WorldController&) { return true; };
    pingActive.local_condition = [](WorldSimulation&, WorldController&, ZoneController&) { return 1.0f; };
    Part& pingPassive = AddPassive(
        ping, [](WorldSimulation&, WorldController&) { return false; },
        [](WorldSimulation&, WorldController&, ZoneController&) { return 0.0f; });
    pingPassive.button_state = "ping";
    pingPassive.slot_index = 3;

    // A competitive match's insurgent move, played from the opponent minimap: the match unlocks its active part
    // while the other region has insurgents to move. It has no button of the own map and is never used by itself.
    if (w != nullptr && w->launchdata && launch_queries::IsVersus(*w->launchdata)) {
        // Its charge is the ability model's default length, which the match's start counts down once.
        abilities.push_back(std::make_unique<Ability>(*this, AbilityType::RebelMove));
        Ability& move = *abilities.back();
        move.Add(std::make_unique<Part>(move, SubAbilityType::active));
    }
}

// Answers 0 to refuse and 1 to accept, not a graded score. The rules go by the ability's type
// alone, so they bind its active and passive parts alike.
float AbilitySystem::KindAcceptsZone(
    const Part& part, WorldSimulation& region, WorldController& world_controller, ZoneController& zone) const
{
    const ZoneSimulate& s = zone.local();
    const AbilityType type = part.parent.type;
    if (type == AbilityType::Fort || type == AbilityType::RequestFort) {
        if (s.num_forts >= 1 || s.has_militairy_hq) return 0.0f;
        if (region.no_remote_forts && zone.core_zone_type == CoreZoneType::Remote) return 0.0f;
    }
    if (type == AbilityType::Fort && InScenario(&world_controller, OfficialScenario::CovertOps)
        && s.scenario_defense_has_sentry)
        return 0.0f;
    if (type == AbilityType::DevAidBuilder) {
        // nearbyint rounds halves to the even number in the default rounding mode: an impact of
        // 2.5 needs 2 + 2 = 4 in currency, one of 3.5 needs 4 + 2 = 6.
        const float needed = std::nearbyint(region.dev_aid_builder_impact) + 2.0f;
        if (region.dollar_currency < needed) return 0.0f;
        // Without this a use would only replace the team with another in the same zone.
        if (HoldsDevAidBuilder(zone)) return 0.0f;
    }
    return 1.0f;
}

// Lists the scenarios in which CreateKinds turns the drone into a helicopter or the fort into a
// turret. The two places have to be changed together.
bool AbilitySystem::NeverAutomatic(const Ability& ability) const
{
    if (ability.type == AbilityType::Drone && InScenario(world, OfficialScenario::FlyingFortress)) return true;
    if (ability.type == AbilityType::Fort && InScenario(world, OfficialScenario::CovertOps)) return true;
    return false;
}

// True means that the type is handled here, even when a missing system stopped the effect. False
// is left for types without a case, such as the fort, whose parts get their own apply function in
// CreateKinds.
bool AbilitySystem::ApplyBuiltInEffect(Part& part, WorldSimulation& region, WorldController& world_controller,
    ZoneController& zone, eng::Vector2 worldPosition)
{
    switch (part.parent.type) {
    case AbilityType::DevAidBuilder: {
        WorldTokens* tokens = world_controller.tokens;
        if (tokens == nullptr) {
            Log::Error("No token collection to place the aid builder in '{0}'.", zone.ToString());
            return true;
        }
        // There is one aid builder at a time: the new team replaces the old.
        for (DevAidBuilder* old : tokens->GetTokens<DevAidBuilder>())
            tokens->DestroyToken(*old);
        // The spawn must follow the removal: in the opposite order the loop would find the new
        // team and destroy it too.
        tokens->SpawnToken(zone, worldPosition, kDevAidBuilderTemplate, true);
        return true;
    }
    case AbilityType::Drone: {
        VehicleSystem* system = vehicles();
        if (system == nullptr) {
            Log::Error("No vehicle system to send a drone to '{0}'.", zone.ToString());
            return true;
        }
        Drone* drone = nullptr;
        if (InScenario(&world_controller, OfficialScenario::FlyingFortress)) {
            // The scenario has one helicopter that is sent on to the new zone; it is spawned on
            // first use only. Ordinary drones are spawned anew for each use.
            const std::vector<Drone*> helicopters = system->Get<Drone>();
            drone = helicopters.empty() ? system->Spawn<Drone>(kHelicopterTemplate) : helicopters.front();
        } else {
            drone = system->Spawn<Drone>(kDroneTemplate);
        }
        if (drone != nullptr) drone->Dispatch(zone, world_controller);
        return true;
    }
    case AbilityType::Airstrike: {
        VehicleSystem* system = vehicles();
        FighterJet* jet = system != nullptr ? system->Spawn<FighterJet>(kJetTemplate) : nullptr;
        if (jet != nullptr) {
            jet->Dispatch(zone, world_controller);
            // Counted only when a jet was dispatched, so a failed spawn does not raise the number
            // of strikes.
            region.airstrike_count += 1;
        }
        return true;
    }
    default:
        return false;
    }
}

} // namespace korvun::game
