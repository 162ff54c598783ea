/*
 * Turns a building type into behaviour: fixed tables and per-type closures are copied into a
 * token, which then acts through the token callbacks. Setup must run before OnSpawn, because it
 * installs the closure that OnSpawn runs once and drops. From then on OnSimulate drives
 * GenericTurnStep, which handles discovery, health and scenario timers and writes the result to
 * the look. OnStop takes back what Setup and OnSpawn left in the zone and region. The zone's
 * genericBuildingsPresent is shared by its buildings and holds types, not counts.
 */
#include "game/tokens/GenericBuildingToken.h"

#include "game/tokens/MapTokenRules.h"
#include "game/tokens/Soldier.h"
#include "game/tokens/WorldTokens.h"
#include "game/world/WorldSimulation.h"

#include "game/app/tables/Launcher.h"
#include "game/insurgents/DotSystem.h"

#include "foundation/core/Log.h"
#include "foundation/data/Context.h"
#include "foundation/data/Locale.h"

#include "eng/res/Resources.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace korvun::game {

using korvun::engine::Context;
using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::Phase;
using korvun::engine::SerializationVersion;
using namespace map_token_rules;
using Type = GenericBuildingToken::Type;
using Faction = GenericBuildingToken::Faction;

namespace {

constexpr MinimapToken::TokenType kMinimapTunnel = MinimapToken::TokenType::Tunnel;
constexpr MinimapToken::TokenType kMinimapStronghold = MinimapToken::TokenType::Stronghold;
// Doubles as the minimap icon of each type that has none of its own, such as Ambush, OilDerrick or
// Plague.
constexpr MinimapToken::TokenType kMinimapMines = MinimapToken::TokenType::Mines;
constexpr MinimapToken::TokenType kMinimapOpiumFarm = MinimapToken::TokenType::OpiumFarm;

// The effects of a building standing and of its removal, by type.
void SetupZoneActions(GenericBuildingToken::BuildingInfo& info)
{
    using ZoneAction = GenericBuildingToken::ZoneAction;
    // Both stay empty for a type that needs no action, so OnSpawn and OnStop test them before
    // calling.
    ZoneAction spawn;
    ZoneAction destroy;
    switch (info.buildingType) {
    case Type::Stronghold:
        // The strength bucket is a running sum shared with other sources, so standing adds an
        // amount and removal must take off exactly the same amount. Change the 3.0 here and in the
        // destroy action together, or the zone keeps a leftover bonus or penalty.
        spawn = [](ZoneController& zone, WorldController&) {
            zone.local().no_rebel_flee = true;
            zone.local().rebel_strength_mod_bucket += 3.0f;
        };
        destroy = [](ZoneController& zone, WorldController& world) {
            zone.local().no_rebel_flee = false;
            zone.local().rebel_strength_mod_bucket -= 3.0f;
            // In this scenario the fall of a stronghold also sets the region's peace override, on
            // top of undoing the zone effects.
            if (RunsScenario(world, OfficialScenario::ImmortalFortress)) world.global().peace_victory_override = true;
        };
        break;
    case Type::Ambush:
    case Type::TrainingComplex:
        // Standing has no effect of its own here; the cost comes on removal, which adds 3 to the
        // zone's autospawn count. It is added to what is already there, so two removals before the
        // count is used give 6.
        destroy = [](ZoneController& zone, WorldController&) { zone.local().local_autospawn += 3; };
        break;
    case Type::LargeAmbush:
        destroy = [](ZoneController& zone, WorldController&) { zone.local().local_autospawn += 10; };
        break;
    case Type::ArmsFactory:
        // Region-wide, unlike the stronghold's bucket: three standing caches add 1.5 in total, and
        // each removal takes back its own 0.5.
        spawn = [](ZoneController&, WorldController& world) { world.global().rebel_strength_mod_bucket += 0.5f; };
        destroy = [](ZoneController&, WorldController& world) { world.global().rebel_strength_mod_bucket -= 0.5f; };
        break;
    case Type::FanaticalOutpost:
    case Type::Blockade:
        spawn = [](ZoneController& zone, WorldController&) { zone.local().no_rebel_flee = true; };
        destroy = [](ZoneController& zone, WorldController&) { zone.local().no_rebel_flee = false; };
        break;
    case Type::OilDerrick:
        // A plain count of standing derricks. It stays right only if each increment is matched by
        // one decrement, which is why OnSpawn skips this for a loaded building that has already
        // started.
        spawn = [](ZoneController&, WorldController& world) { ++world.global().oil_derrick_count; };
        destroy = [](ZoneController&, WorldController& world) { --world.global().oil_derrick_count; };
        break;
    case Type::RogueOutpost:
        spawn = [](ZoneController&, WorldController& world) { ++world.global().num_rogue_outposts; };
        destroy = [](ZoneController&, WorldController& world) { --world.global().num_rogue_outposts; };
        break;
    case Type::SentryTurret:
        spawn = [](ZoneController& zone, WorldController& world) {
            zone.local().scenario_defense_has_sentry = true;
            // Starts the countdown at its maximum, so the first ratio computed in GenericTurnStep
            // is 1 and the turret begins at full health.
            zone.local().scenario_defense_turn_counter = world.global().scenario_defense_turn_counter_max;
            PlaySound(world, "audio/ROBOTIC_Mech_Movement_03_Footstep_Fast_stereo", 1.0f, zone);
        };
        destroy = [](ZoneController& zone, WorldController& world) {
            zone.local().scenario_defense_has_sentry = false;
            PlaySound(world, "audio/vampire_fort_destroyed", 1.0f, zone);
        };
        break;
    case Type::Hazard:
        spawn = [](ZoneController& zone, WorldController& world) {
            PlaySound(world, "audio/Airstrike_hit-v2", 1.0f, zone);
        };
        destroy = [](ZoneController& zone, WorldController& world) {
            PlaySound(world, "audio/Intel_on_zone-v5", 1.0f, zone);
        };
        break;
    case Type::GoldMine:
        // Besides the notice, this gives the zone full intel at once, which the government look in
        // ZoneHeldLook depends on. There is no destroy action, so nothing here takes the intel
        // back.
        spawn = [](ZoneController& zone, WorldController& world) {
            PlaySound(world, "audio/ImpactAndTool_mixdown", 1.0f, zone);
            world.events.mapNotification.Invoke(Locale::Text("Gold Mine"), zone.local());
            zone.local().intel = 1.1f;
            zone.local().full_intel = true;
        };
        break;
    // Minefields, opium labs, tunnels, smuggling posts, control points, traps and plagues have no
    // closure. Their standing is recorded only through the zone's set of present types.
    default:
        break;
    }
    info.onSpawn = std::move(spawn);
    info.onDestroy = std::move(destroy);
}

} // namespace

// Source of each type's side, durability, discovery rules and minimap icon. In the third column -1
// keeps the building out of HealthStep, 0 means the first damaging turn removes all its health,
// and a positive number divides the damage.
const std::array<GenericBuildingToken::TypeRow, GenericBuildingToken::kTypeCount>& GenericBuildingToken::TypeTable()
{
    // Row order must follow the enum's numbers: Setup and GetMinimapTokenType index by the number
    // and do not check the row's own type field. OilDerrick is 9, so it has to be the tenth row; a
    // row put in the wrong place would give other types the wrong rules without any error.
    static const std::array<TypeRow, kTypeCount> table { {
        { Type::MineField, Faction::Rebel, 30, true, true, kMinimapMines },
        { Type::Stronghold, Faction::Rebel, 20, true, false, kMinimapStronghold },
        { Type::OpiumFarm, Faction::Rebel, 10, true, false, kMinimapOpiumFarm },
        { Type::Tunnel, Faction::Neutral, -1, true, true, kMinimapTunnel },
        { Type::Ambush, Faction::Rebel, 0, true, true, kMinimapMines },
        { Type::LargeAmbush, Faction::Rebel, 0, true, true, kMinimapMines },
        { Type::ArmsFactory, Faction::Rebel, 12, true, false, kMinimapMines },
        { Type::TrainingComplex, Faction::Rebel, 10, true, false, kMinimapMines },
        { Type::FanaticalOutpost, Faction::Rebel, 0, true, false, kMinimapMines },
        { Type::OilDerrick, Faction::Neutral, -1, true, true, kMinimapMines },
        { Type::RogueOutpost, Faction::Rebel, 12, true, false, kMinimapMines },
        { Type::SmugglingPost, Faction::Rebel, 12, true, false, kMinimapMines },
        { Type::Blockade, Faction::Soldier, 10, true, true, kMinimapMines },
        { Type::ControlPoint, Faction::Neutral, -1, true, true, kMinimapMines },
        { Type::SentryTurret, Faction::Soldier, -1, true, true, kMinimapMines },
        { Type::Hazard, Faction::Neutral, -1, true, true, kMinimapMines },
        { Type::GoldMine, Faction::Neutral, -1, true, true, kMinimapMines },
        { Type::Trap, Faction::Soldier, 10, true, true, kMinimapMines },
        { Type::Plague, Faction::Rebel, 10, true, true, kMinimapMines },
    } };
    return table;
}

// Each pair is the toSprite, then the fromSprite. Trap and Plague have no entry, so Setup leaves
// their fill images alone and GetGenericTopBarStatus returns nothing for them.
const std::map<Type, GenericBuildingToken::IconBundle>& GenericBuildingToken::iconDictionary()
{
    static const std::map<Type, IconBundle> icons {
        { Type::MineField, { "buildings/minefield_empty", "buildings/minefield" } },
        { Type::Stronghold, { "buildings/rebel_stronghold_empty", "buildings/rebel_stronghold" } },
        { Type::OpiumFarm, { "buildings/opium_building_empty", "buildings/opium_building" } },
        { Type::Tunnel, { "buildings/tunnel", "buildings/tunnel" } },
        { Type::Ambush, { "buildings/rebel_ambush", "buildings/rebel_ambush_empty" } },
        { Type::LargeAmbush, { "buildings/rebel_largeambush_empty", "buildings/rebel_largeambush" } },
        { Type::ArmsFactory, { "buildings/rebel_armsfactory_empty", "buildings/rebel_armsfactory" } },
        { Type::TrainingComplex, { "buildings/rebel_trainingcomplex_empty", "buildings/rebel_trainingcomplex" } },
        { Type::FanaticalOutpost, { "buildings/rebel_fanaticaloutpost_empty", "buildings/rebel_fanaticaloutpost" } },
        { Type::OilDerrick, { "buildings/oilderrick_empty", "buildings/oilderrick" } },
        { Type::RogueOutpost, { "buildings/rebel_rogueoutpost_empty", "buildings/rebel_rogueoutpost" } },
        { Type::SmugglingPost, { "buildings/rebel_smugglingpost_empty", "buildings/rebel_smugglingpost" } },
        { Type::Blockade, { "buildings/blockade_empty", "buildings/blockade" } },
        { Type::ControlPoint, { "buildings/rebel_controlpoint_empty", "buildings/rebel_controlpoint" } },
        { Type::SentryTurret, { "buildings/sentrygun_empty", "buildings/sentrygun" } },
        { Type::Hazard, { "buildings/token_lava_fissure_empty2d", "buildings/token_lava_fissure2d" } },
        { Type::GoldMine, { "PC/BuildingIcons/token_goldmine3d", "PC/BuildingIcons/token_goldmine3d" } },
    };
    return icons;
}

// These texts are passed to Locale::Text when shown, so editing one also changes what is looked up
// for translation. Trap has no name.
const std::map<Type, std::string>& GenericBuildingToken::nameDictionary()
{
    static const std::map<Type, std::string> names {
        { Type::MineField, "Minefield" },
        { Type::Stronghold, "Insurgent Stronghold" },
        { Type::OpiumFarm, "Opium Lab" },
        { Type::Tunnel, "Tunnel" },
        { Type::Ambush, "Ambush" },
        { Type::LargeAmbush, "Large Ambush" },
        { Type::ArmsFactory, "Arms Cache" },
        { Type::TrainingComplex, "Training Complex" },
        { Type::FanaticalOutpost, "Fanatical Outpost" },
        { Type::OilDerrick, "Oil Derrick" },
        { Type::RogueOutpost, "Rogue Outpost" },
        { Type::SmugglingPost, "Smuggling Post" },
        { Type::Blockade, "Blockade" },
        { Type::ControlPoint, "Control Point" },
        { Type::SentryTurret, "Sentry Turret" },
        { Type::Hazard, "Hazard" },
        { Type::GoldMine, "Gold Mine" },
        { Type::Plague, "Plague" },
    };
    return names;
}

// Trap has no entry here either, so a lookup must allow for finding nothing.
const std::map<Type, std::string>& GenericBuildingToken::tooltipDictionary()
{
    static const std::map<Type, std::string> tooltips {
        { Type::MineField, "Minefield - Increases Soldier travel time" },
        { Type::Stronghold, "Insurgent Stronghold - Increases local Insurgent Strength" },
        { Type::OpiumFarm, "Opium Lab - Increases Insurgent Capability" },
        { Type::Tunnel, "Tunnel - Insurgents can travel through Tunnels" },
        { Type::Ambush, "Ambush - Triggers Insurgent strike" },
        { Type::LargeAmbush, "Large Ambush - Triggers Insurgent strike" },
        { Type::ArmsFactory, "Arms Cache - Increases Insurgent Capability" },
        { Type::TrainingComplex, "Training Complex - Trains Insurgents" },
        { Type::FanaticalOutpost, "Fanatical Outpost - Prevents Insurgents fleeing" },
        { Type::OilDerrick, "Oil Derrick - Generates Funds or raises Insurgent Capability" },
        { Type::RogueOutpost, "Rogue Outpost - Blocks Peace process" },
        { Type::SmugglingPost, "Smuggling Post - Increases Corruption Risk" },
        { Type::Blockade, "Blockade - Stops Insurgents fleeing" },
        { Type::ControlPoint, "Control Point - Secure all points to win" },
        { Type::SentryTurret, "Sentry Turret - Prevents Insurgents fleeing and defeats fighters over time." },
        { Type::Hazard, "Hazard - Zone Inaccessible" },
        { Type::GoldMine, "Gold Mine - Generates Funds when secure" },
        { Type::Plague, "Plague - A plague is rampant in this zone" },
    };
    return tooltips;
}

// Returned non-const because SwapFilledToExtraSprite stores the outcome of its file lookup in the
// entries. The map is shared by all buildings, so one derrick's lookup serves every later one.
std::map<Type, std::vector<GenericBuildingToken::ExtraSprite>>& GenericBuildingToken::cachedExtraSprites()
{
    // Index 0 is the government-held look, index 1 the insurgent-held one.
    static std::map<Type, std::vector<ExtraSprite>> extras {
        { Type::OilDerrick,
            { { "buildings/oilderrick", std::nullopt, false },
                { "buildings/oilderrick_rebel", std::nullopt, false } } },
    };
    return extras;
}

bool GenericBuildingToken::HasBuildingOfFaction(const ZoneController& zone, Faction faction, bool mustBeDiscovered)
{
    // Only a plain building counts: its exact type tells, without a cast that walks the class tree first.
    return FirstOfKind<GenericBuildingToken>(zone.tokens, [&](const GenericBuildingToken& building) {
        return building.info.faction == faction && (!mustBeDiscovered || building.discovered());
    }) != nullptr;
}

// Returns null when the world has no token collection, or when the spawned token is missing or of
// another class; callers must check. The type is given only after the spawn call returns, so the
// token exists for a moment with default info.
GenericBuildingToken* GenericBuildingToken::SpawnGenericBuilding(
    Type type, WorldController& world, ZoneController& zone)
{
    if (world.tokens == nullptr) {
        Log::Error("No token collection to spawn a generic building into {0}.", zone.ToString());
        return nullptr;
    }
    auto* building = dynamic_cast<GenericBuildingToken*>(world.tokens->SpawnToken(zone, kTemplatePath));
    if (building != nullptr) building->Setup(type);
    return building;
}

void GenericBuildingToken::Reflect(eng::Fields& f)
{
    Token::Reflect(f);
}

// Only the type is stored; side, durability and closures are rebuilt from the tables on loading,
// so a change to TypeTable also reaches buildings in existing saves. Records older than V33 hold
// no type, and for them Setup is not called here.
void GenericBuildingToken::Serialize(Context& context, Phase phase)
{
    Token::Serialize(context, phase);
    if (context.version < SerializationVersion::V33) return;
    Type type = info.buildingType;
    context.SerializeEnum(type, false);
    // Comes after the base record has been read. Setup does not touch health, so the loaded value
    // survives, while autoDestroyOnZeroHealth is worked out afresh.
    if (phase == Phase::Loading) Setup(type);
}

void GenericBuildingToken::OnCreated()
{
    Token::OnCreated();
    // A building starts out invisible; OnDiscovered reverses these three settings.
    look.spriteShown = false;
    look.animationOn = false;
    alpha = 0.0f;
}

// Can run again on the same token: info is rebuilt from scratch each time. The type must be one of
// the enum's values, since it is used directly as an array index. World and zone may both be null,
// in which case the scenario rules and the zone's record are skipped.
void GenericBuildingToken::Setup(Type buildingType)
{
    const TypeRow& row = TypeTable()[static_cast<size_t>(buildingType)];
    info = BuildingInfo {};
    info.buildingType = buildingType;
    info.discoveredOnIntel = row.discoveredOnIntel;
    info.discoveredOnSoldiersDrones = row.discoveredOnSoldiersDrones;
    // With this false, either permitted way of discovery is enough by itself.
    info.requiresBothDiscoveries = false;
    info.turnsToKill = row.turnsToKill;
    info.faction = row.faction;
    // Narrows these three to insurgent zones; the other types keep the default list of all three
    // kinds of zone.
    if (buildingType == Type::MineField || buildingType == Type::Stronghold || buildingType == Type::OpiumFarm)
        info.zoneSpawning = { ZoneSpawning::Rebel };
    SetupZoneActions(info);

    const bool has_world = world != nullptr && world->simulation != nullptr;
    if (buildingType == Type::GoldMine) SetDiscovered(true);
    if (has_world) {
        // Cases where the player knows of the building from the start: the stronghold or control
        // point in Sierra, derricks on the Black Gold map, and derricks or control points under
        // OilControl.
        const bool sierra_fortress = RunsScenario(*world, OfficialScenario::ImmortalFortress) && zone() != nullptr
            && zone()->ident() == "Sierra" && (buildingType == Type::Stronghold || buildingType == Type::ControlPoint);
        const bool black_gold = buildingType == Type::OilDerrick && world->launchdata != nullptr
            && world->launch().meta == &Launcher::BlackGold();
        const bool oil_control = RunsScenario(*world, OfficialScenario::OilControl)
            && (buildingType == Type::OilDerrick || buildingType == Type::ControlPoint);
        if (sierra_fortress || black_gold || oil_control) SetDiscovered(true);
    }
    if (auto icons = iconDictionary().find(buildingType); icons != iconDictionary().end()) {
        look.fillTo = icons->second.toSprite;
        look.fillFrom = icons->second.fromSprite;
    }
    // Zero counts as killable, so ambushes are included; only types marked -1 are left standing at
    // zero health.
    autoDestroyOnZeroHealth = info.turnsToKill >= 0;
    // Turret and hazard have -1 in the table, so the line above has just switched removal off. In
    // these two modes a timer drives their health down to zero, so removal must be switched on
    // again, and the player sees them from the start.
    if (has_world
        && ((buildingType == Type::SentryTurret && RunsScenario(*world, OfficialScenario::CovertOps))
            || (buildingType == Type::Hazard && world->global().eruption_enabled))) {
        SetDiscovered(true);
        autoDestroyOnZeroHealth = true;
    }
    if (zone() != nullptr) zone()->local().genericBuildingsPresent.Add(static_cast<int32_t>(buildingType));
}

void GenericBuildingToken::OnSpawn(WorldSimulation& global, WorldController& world_controller, ZoneController& zone)
{
    Token::OnSpawn(global, world_controller, zone);
    // A building stays where it was put and does not take clicks as a token.
    lockMovement = true;
    clickable = false;
    // A building read from a save has already made its mark on the saved zone and region; only one that had
    // not yet stood a frame when it was saved still owes it.
    if (info.onSpawn && !hasStarted) info.onSpawn(zone, world_controller);
    // Dropped whether or not it ran, so this token cannot apply its standing effects a second
    // time.
    info.onSpawn = nullptr;
}

void GenericBuildingToken::OnDiscovered(
    WorldSimulation& global, WorldController& world_controller, ZoneController& zone)
{
    Token::OnDiscovered(global, world_controller, zone);
    look.spriteShown = true;
    look.animationOn = true;
    alpha = 1.0f;
}

void GenericBuildingToken::OnStop(WorldSimulation& global, WorldController& world_controller, ZoneController& zone)
{
    Token::OnStop(global, world_controller, zone);
    // The zone's set holds a type once however many stand, so the entry may go only with the last
    // one. With two tunnels, removing the first keeps the entry and removing the second clears it.
    // This token is skipped because it may still be in the list. The cast also accepts derived
    // classes, unlike HasBuildingOfFaction.
    const bool another_stands = std::any_of(zone.tokens.begin(), zone.tokens.end(), [this](Token* other) {
        const auto* building = dynamic_cast<const GenericBuildingToken*>(other);
        return building != nullptr && building != this && building->info.buildingType == info.buildingType;
    });
    if (!another_stands) zone.local().genericBuildingsPresent.Remove(static_cast<int32_t>(info.buildingType));
    if (info.onDestroy) info.onDestroy(zone, world_controller);
    // Cleared after use, so a repeated stop would not subtract the same bonus or lower the same
    // counter twice.
    info.onSpawn = nullptr;
    info.onDestroy = nullptr;
}

void GenericBuildingToken::OnSimulate(WorldSimulation& global, WorldController& world_controller, ZoneController& zone)
{
    Token::OnSimulate(global, world_controller, zone);
    GenericTurnStep(global, world_controller, zone);
}

void GenericBuildingToken::GenericTurnStep(
    WorldSimulation& global, WorldController& world_controller, ZoneController& zone)
{
    ZoneSimulate& s = zone.local();
    // Runs before the health step, which is open only to discovered buildings. A stronghold allows
    // discovery by intel alone, so soldiers in an empty zone do not reveal it, whereas they do
    // reveal a minefield.
    if (!discovered()) {
        const bool by_intel = info.discoveredOnIntel && s.full_intel;
        const bool by_soldiers = info.discoveredOnSoldiersDrones && s.num_soldiers() >= 1 && s.rebel_rebel < 1;
        if (info.requiresBothDiscoveries ? (by_intel && by_soldiers) : (by_intel || by_soldiers)) SetDiscovered(true);
    }
    if (info.turnsToKill >= 0 && discovered()) HealthStep(global, world_controller, zone);

    if (info.buildingType == Type::SentryTurret && RunsScenario(world_controller, OfficialScenario::CovertOps)) {
        // Health follows the countdown and overwrites any earlier value. The square root makes it
        // drop slowly at first and fast at the end: with a quarter of the time left, sqrt(0.25)
        // still shows half health. The inner bound keeps a negative counter out of the root.
        health = std::min(1.0f,
            std::sqrt(std::max(0.0f, s.scenario_defense_turn_counter / global.scenario_defense_turn_counter_max)));
        look.fill = health;
        if (health <= 0.0f) {
            Trigger(world_controller, "turret_destroyed", zone);
            if (global.scenario_defense_explosive) {
                // With the explosive option the turret's end also removes as many insurgents as
                // the zone's rebel_rebel count holds.
                s.Dots().Remove(s.DotIndex(), s.rebel_rebel, DotSystem::rebel_pop);
                PlaySound(world_controller, "audio/Airstrike_hit-v2", 1.0f, zone);
                world_controller.events.effect.Invoke("ZoneBombing", s);
                world_controller.events.effect.Invoke("ZoneBombing", s);
            }
        }
    }
    // Same curve as the turret, driven by the zone's eruption timer. At zero the token is
    // destroyed directly here, after the zone_cleared trigger has fired.
    if (info.buildingType == Type::Hazard && global.eruption_enabled) {
        health = std::min(1.0f, std::sqrt(std::max(0.0f, s.eruption_zone_timer / global.eruption_zone_timer_max)));
        look.fill = health;
        if (health <= 0.0f) {
            health = 0.0f;
            // Set again here because Setup turns it on only if the eruption was already enabled at
            // that time.
            autoDestroyOnZeroHealth = true;
            Trigger(world_controller, "zone_cleared", zone);
            if (world_controller.tokens != nullptr) world_controller.tokens->DestroyToken(*this);
        }
    }
    // Both types have -1 turns to kill, so HealthStep never writes their fill and it is free to
    // show who holds the zone.
    if (info.buildingType == Type::GoldMine || info.buildingType == Type::OilDerrick) ZoneHeldLook(s);
}

// One turn of damage or mending. At most one of the three attack branches applies; after that an
// unguarded player's post loses health, or an undamaged building mends. A stronghold with 20 turns
// loses 1/20 = 0.05 in a plain turn of attack.
void GenericBuildingToken::HealthStep(WorldSimulation& global, WorldController& world_controller, ZoneController& zone)
{
    ZoneSimulate& s = zone.local();
    const float turns = static_cast<float>(info.turnsToKill);
    // No turns to kill: the first damaging turn takes all the health.
    const auto share = [this, turns](float amount) { return turns > 0.0f ? amount / turns : health; };
    bool damaged = false;
    // Does not look at the side, so in this scenario the helicopter's strikes also wear down the
    // player's own posts. Surveillance doubles the damage.
    if (RunsScenario(world_controller, OfficialScenario::FlyingFortress) && s.scenario_strike_has_heli
        && global.scenario_strike_buildings) {
        health -= share(s.has_surveillance ? 2.0f : 1.0f);
        if (health > 0.1f) world_controller.events.effect.Invoke("ZoneBombing", s);
        // A plague enters this branch even when nobody treats it, so in its scenario the soldiers'
        // branch below never applies to it.
        damaged = true;
    } else if (RunsScenario(world_controller, OfficialScenario::Plague) && info.buildingType == Type::Plague) {
        // Only a field operative treats the zone's first plague; the others wait, and heal meanwhile.
        if (!IsLaterPlague(zone) && s.has_field_operative) {
            // Government control shortens the cure by two turns: for a 10-turn plague the loss is
            // 1/8 = 0.125 instead of 0.1. With two turns or fewer the subtraction would leave zero
            // or less to divide by, so all health goes at once.
            health -= s.zone_gov_control ? (turns > 2.0f ? 1.0f / (turns - 2.0f) : health) : share(1.0f);
            damaged = true;
        }
    } else if (info.faction == Faction::Rebel && s.num_soldiers() >= 1
        && (s.fight_progress > 0.8f || s.rebel_rebel <= 0)
        && (info.buildingType == Type::Ambush || info.buildingType == Type::LargeAmbush || s.full_intel)) {
        // Marks just the first soldier found as fighting, however many are in the zone.
        for (Token* token : zone.tokens)
            if (auto* soldier = dynamic_cast<Soldier*>(token)) {
                soldier->isFighting = true;
                break;
            }
        // The two bonuses multiply: with both, a stronghold loses 4/20 = 0.2 a turn instead of
        // 0.05.
        const float f = (s.has_surveillance ? 2.0f : 1.0f) * (global.minefield_metaldetectors ? 2.0f : 1.0f);
        health -= share(f);
        damaged = true;
    }

    // The player's posts wear down under insurgent control when no soldier is present or the fight
    // is going badly. A blockade with 10 turns loses 0.1 a turn. Taking this branch also rules out
    // mending in the same turn.
    if (info.faction == Faction::Soldier && !global.invincible_fort_hq && s.zone_rebel_control
        && (s.num_soldiers() < 1 || s.fight_progress < 0.3f)) {
        health -= share(1.0f);
    } else if (!damaged && health < 1.0f) {
        // Undisturbed mending takes 20 turns from zero to full. Soldiers halve it for an insurgent
        // building while their fight has barely begun and stop it after that; insurgents stop it
        // for a player's post.
        float b = 0.05f;
        if (info.faction == Faction::Rebel && s.num_soldiers() >= 1) b = s.fight_progress < 0.1f ? 0.025f : 0.0f;
        if (info.faction == Faction::Soldier && s.rebel_rebel >= 1) b = 0.0f;
        // A plague ignores those rates and regains 0.01 a turn, so ten untreated turns undo one
        // ordinary treated turn of 0.1.
        health = std::min(1.0f, health + (info.buildingType == Type::Plague ? 0.01f : b));
    }
    // Player's posts have their own ceiling, set by the region, applied after both loss and
    // mending.
    if (info.faction == Faction::Soldier) health = std::clamp(health, 0.0f, global.fort_hq_max_health);
    look.fill = health;
}

// Full with the insurgent image when they hold the zone without a fight; full with the government
// image when full intel shows no insurgents or a fight that is not being lost; otherwise empty.
// The gold mine has no extra sprites, so for it only the fill amount changes.
void GenericBuildingToken::ZoneHeldLook(const ZoneSimulate& s)
{
    if (s.zone_rebel_control && !s.fight_active) {
        look.fill = 1.0f;
        SwapFilledToExtraSprite(1);
    } else if ((s.total_rebels() < 1 || (s.fight_active && !s.fight_active_losing)) && s.full_intel) {
        look.fill = 1.0f;
        SwapFilledToExtraSprite(0);
    } else {
        look.fill = 0.0f;
    }
}

MinimapToken::TokenType GenericBuildingToken::GetMinimapTokenType() const
{
    return TypeTable()[static_cast<size_t>(info.buildingType)].minimapTokenType;
}

// Needs both a name and icons, so a discovered plague, which has a name but no icons, still gives
// nothing.
std::optional<std::pair<std::string, std::string>> GenericBuildingToken::GetGenericTopBarStatus() const
{
    if (!discovered()) return std::nullopt;
    const auto name = nameDictionary().find(info.buildingType);
    const auto icons = iconDictionary().find(info.buildingType);
    if (name == nameDictionary().end() || icons == iconDictionary().end()) return std::nullopt;
    return std::make_pair(icons->second.fromSprite, Locale::Text(name->second));
}

std::optional<std::pair<std::string, std::string>> GenericBuildingToken::GetTopBarStatus()
{
    // Compares the exact class, so derived buildings return nothing here unless they override
    // this; they can still call GetGenericTopBarStatus.
    if (typeid(*this) != typeid(GenericBuildingToken)) return std::nullopt;
    return GetGenericTopBarStatus();
}

void GenericBuildingToken::SwapFilledToExtraSprite(int32_t index)
{
    auto extras = cachedExtraSprites().find(info.buildingType);
    if (extras == cachedExtraSprites().end() || index < 0 || index >= static_cast<int32_t>(extras->second.size()))
        return;
    // A reference, not a copy: the lookup result has to land in the shared cache.
    ExtraSprite& extra = extras->second[static_cast<size_t>(index)];
    if (!extra.looked) {
        // Recorded before the search, so a missing file is looked for only once. In that case
        // loadedSprite stays empty and the current filled image is kept.
        extra.looked = true;
        static constexpr std::string_view kImage[] = { ".png" };
        if (eng::Resources::FindFile(extra.spriteIdent, kImage)) extra.loadedSprite = extra.spriteIdent;
    }
    if (extra.loadedSprite) look.fillFilled = *extra.loadedSprite;
}

} // namespace korvun::game
