/*
 * Runs the depots that lie in a zone until they are collected or lost. Specialist and tank depots
 * share one turn step, SimulateSoldierDepot, and differ in the effect, card and triggers they pass
 * to it; the lamp has its own step, which depends on an archaeologist and strengthens the rebels
 * while they hold it. In both, points_elapsed reaching points_required means collected: a decision
 * is forced at the depot's position and the token is destroyed. Sounds, effects, triggers and
 * decisions all leave through the world's events.
 */
#include "game/tokens/Depots.h"

#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/core/Log.h"
#include "foundation/core/Rand.h"
#include "foundation/data/BinaryStream.h"
#include "foundation/data/Context.h"
#include "foundation/data/Locale.h"

#include "eng/core/Fields.h"

#include <array>
#include <type_traits>

namespace korvun::game {

using korvun::engine::Context;
using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::Phase;
using korvun::engine::SerializationVersion;

namespace {

void Sound(WorldController& world, const std::string& path, ZoneController& zone)
{
    world.events.sound.Invoke(path, 1.0f, &zone.local());
}

void Trigger(WorldController& world, const std::string& name, ZoneController* zone)
{
    // A null zone is allowed and sends the trigger without a place.
    world.events.trigger.Invoke(name, zone != nullptr ? &zone->local() : nullptr);
}

void ForceDecision(WorldController& world, const std::string& ident, ZoneController& zone)
{
    // The decision hook may be unset; the request is then logged and dropped.
    if (world.events.forceDecision)
        world.events.forceDecision(ident, zone);
    else
        Log::Warning("No decisions to force '{0}' in {1}.", ident, zone.ToString());
}

/// The depot goes once its card is forced: the card's marker keeps to where the depot stood.
void ForceDecisionAt(WorldController& world, const std::string& ident, ZoneController& zone, eng::Vector2 at)
{
    if (world.events.forceDecisionAbout)
        world.events.forceDecisionAbout(ident, zone, nullptr, [at] { return std::optional<eng::Vector2>(at); });
    else
        ForceDecision(world, ident, zone);
}

} // namespace

template <typename Kind> Kind* FindInZone(const ZoneController& zone)
{
    // The zone steps ask every turn; a final kind is matched by its exact type, without the cast's search.
    static_assert(std::is_final_v<Kind>);
    // A token already marked to dissipate does not count, so a zone whose only depot is on its way
    // out answers null.
    return FirstOfKind<Kind>(zone.tokens, [](const Kind& found) { return !found.destroyAndDissipate; });
}

// The template's body is in this source file, so other files can link only to the kinds
// instantiated here. A new depot kind needs its own line.
template SpecialistDepot* FindInZone<SpecialistDepot>(const ZoneController&);
template TankDepot* FindInZone<TankDepot>(const ZoneController&);
template LampDepot* FindInZone<LampDepot>(const ZoneController&);

// Installs the queries by which the simulation asks about depots without knowing their classes. A
// zone state with no controller answers false.
void ConnectDepotQueries(WorldController& world)
{
    world.events.hasTankDepot
        = [](const ZoneSimulate& s) { return s.zone != nullptr && FindInZone<TankDepot>(*s.zone) != nullptr; };
    world.events.hasLampDepot
        = [](const ZoneSimulate& s) { return s.zone != nullptr && FindInZone<LampDepot>(*s.zone) != nullptr; };
}

// ---- Shared ----

void Depot::Reflect(eng::Fields& f)
{
    Token::Reflect(f);
    f.Add("points_required", points_required);
}

void Depot::Serialize(Context& context, Phase phase)
{
    // The order of these calls is the saved layout: the token's data, then points required, then
    // points elapsed. Changing it would misread existing saves.
    Token::Serialize(context, phase);
    context.Serialize(points_required);
    context.Serialize(points_elapsed);
}

void Depot::SpawnAsDepot()
{
    discoveredSound = "audio/Depot_Collect_2";
    lockMovement = true;
    clickable = false;
    fillVisible = false;
}

// Answers true only when the depot is still there after the turn. Loss is tested before
// collection, so if rebels hold the zone with no soldiers present, even a depot with all its
// points is blown up and gives no card.
bool Depot::SimulateSoldierDepot(WorldSimulation& global, WorldController& world_controller, ZoneController& zone,
    const std::string& ripple, const std::string& decision, const std::string& discoveredTrigger, bool triggerOnDestroy)
{
    Token::OnSimulate(global, world_controller, zone);
    // The base step may already have marked the token to go; nothing more may happen to it then.
    if (destroyAndDissipate) return false;
    ZoneSimulate& s = zone.local();
    if (s.zone_rebel_control && s.total_rebels() >= 1 && s.num_soldiers() == 0) {
        // Insurgents holding the zone unopposed blow the cache up and arm themselves from it.
        Sound(world_controller, "audio/vampire_fort_destroyed", zone);
        world_controller.events.effect.Invoke("ZoneBombing", s);
        global.rebel_max_strength_local += 3.0f;
        s.local_autospawn += 3;
        if (triggerOnDestroy) Trigger(world_controller, "depot_destroyed", &zone);
        Destroy();
        return false;
    }
    // Tested before the reset below, so a collection that is complete still pays out if the
    // soldiers have just left. The position is read before Destroy.
    if (points_elapsed >= points_required) {
        world_controller.events.effect.Invoke(ripple, s);
        if (!decision.empty()) ForceDecisionAt(world_controller, decision, zone, position());
        Destroy();
        return false;
    }
    // Partial work is not kept: at 3 of 5 points, one turn without soldiers brings it back to 0.
    // The fill is computed afterwards and so shows the reset.
    if (s.num_soldiers() == 0) points_elapsed = 0.0f;
    fillAmount = Fill();
    // Needs full intel once. The depot then stays discovered, so the trigger is not repeated and
    // the fill remains visible if intel drops later.
    if (!discovered() && s.full_intel) {
        SetDiscovered(true);
        Trigger(world_controller, discoveredTrigger, &zone);
    }
    fillVisible = discovered();
    return true;
}

// ---- Specialist depot ----

void SpecialistDepot::Serialize(Context& context, Phase phase)
{
    Depot::Serialize(context, phase);
    auto kind = static_cast<int32_t>(type);
    context.Serialize(kind);
    if (phase == Phase::Loading) {
        // Checked before the cast because the kind later serves as an array index. From -1 to 2 is
        // accepted; a stored 3 throws and leaves the type as it was.
        if (kind < -1 || kind > 2)
            throw korvun::engine::DataFormatError("a specialist depot of unknown kind " + std::to_string(kind));
        type = static_cast<SpecialistType>(kind);
    }
    // The sprite names are not saved here, so they are derived again from the loaded kind.
    if (phase == Phase::Loading) ConfigureStateSprites();
}

std::string SpecialistDepot::TypeName() const
{
    // These words serve as sprite states and as the end of the decision's name, as in
    // "specialist_depot_collected_urban", so changing one affects both. No kind gives an empty
    // string.
    switch (type) {
    case SpecialistType::Rural:
        return "rural";
    case SpecialistType::Urban:
        return "urban";
    case SpecialistType::Remote:
        return "remote";
    default:
        return {};
    }
}

void SpecialistDepot::SetType(SpecialistType kind)
{
    type = kind;
    ConfigureStateSprites();
}

void SpecialistDepot::RandomizeType(WorldSimulation& global)
{
    // A kind chosen beforehand through SetType is kept; only an undecided depot draws one.
    if (type != SpecialistType::None) return;
    static constexpr std::array<SpecialistType, 3> kinds { SpecialistType::Remote, SpecialistType::Rural,
        SpecialistType::Urban };
    // The simulation's own generator comes first; the shared default stands in when there is none.
    korvun::engine::IRand& random
        = global.rand != nullptr ? *global.rand : static_cast<korvun::engine::IRand&>(korvun::engine::Rand::Default());
    // The bounds are 0 and 3, with 3 itself excluded, so the draw is always a valid index.
    // Reordering the list changes which kind a given draw yields.
    SetType(kinds[static_cast<size_t>(random.RandomInt(0, static_cast<int32_t>(kinds.size())))]);
}

void SpecialistDepot::ConfigureStateSprites()
{
    if (type == SpecialistType::None) return;
    toStateSprite = TypeName();
    fromStateSprite = TypeName();
}

std::optional<std::pair<std::string, std::string>> SpecialistDepot::GetTopBarStatus()
{
    // Nothing is shown until the depot is discovered, so the top bar does not give it away.
    if (!discovered()) return std::nullopt;
    return std::make_pair(TypeName(), Locale::Text("Specialist Depot"));
}

void SpecialistDepot::OnSpawn(WorldSimulation& global, WorldController&, ZoneController&)
{
    RandomizeType(global);
    SpawnAsDepot();
}

void SpecialistDepot::OnSimulate(WorldSimulation& global, WorldController& world_controller, ZoneController& zone)
{
    static constexpr std::array<const char*, 3> ripples { "prefabs/Particles/SpecialistRuralRipple",
        "prefabs/Particles/SpecialistUrbanRipple", "prefabs/Particles/SpecialistRemoteRipple" };
    // The ripples are indexed by the kind's number. None has no entry of its own, so it borrows
    // the rural one to stay inside the array.
    const auto kind = static_cast<size_t>(type == SpecialistType::None ? SpecialistType::Rural : type);
    // A depot of no known kind has no specialist to offer: it goes without a card.
    SimulateSoldierDepot(global, world_controller, zone, ripples[kind],
        TypeName().empty() ? std::string() : "specialist_depot_collected_" + TypeName(), "specialist_depot_discovered",
        false);
}

// ---- Tank depot ----

std::optional<std::pair<std::string, std::string>> TankDepot::GetTopBarStatus()
{
    if (!discovered()) return std::nullopt;
    return std::make_pair(std::string("tankdepot"), Locale::Text("Tank Depot"));
}

void TankDepot::OnSpawn(WorldSimulation&, WorldController&, ZoneController&)
{
    SpawnAsDepot();
    stateSprite = "player";
}

void TankDepot::OnSimulate(WorldSimulation& global, WorldController& world_controller, ZoneController& zone)
{
    // The final true makes a tank depot lost to rebels send "depot_destroyed", which a specialist
    // depot does not.
    SimulateSoldierDepot(global, world_controller, zone, "prefabs/Particles/TankCollectRipple", "tank_depot_collected",
        "depot_discovered", true);
}

// ---- Lamp ----

void LampDepot::Serialize(Context& context, Phase phase)
{
    Depot::Serialize(context, phase);
    // Saved so that the lamp's discovery trigger does not fire again after loading.
    context.Serialize(displayedDecision);
}

std::optional<std::pair<std::string, std::string>> LampDepot::GetTopBarStatus()
{
    if (!discovered()) return std::nullopt;
    return std::make_pair(std::string("lampdepot"), Locale::Text("Lamp"));
}

void LampDepot::OnSpawn(WorldSimulation&, WorldController& world_controller, ZoneController& zone)
{
    Log::Debug(tokenHandle() != nullptr ? "Handle is not null" : "Handle is null");
    SpawnAsDepot();
    stateSprite = "player";
    const ZoneSimulate& s = zone.local();
    // The rumour is sent only for a lamp in rebel hands without full intel, and it carries no
    // zone, so the trigger does not tell where the lamp is.
    if (!s.full_intel && s.zone_rebel_control) Trigger(world_controller, "lamp_rumoured", nullptr);
}

void LampDepot::OnSimulate(WorldSimulation& global, WorldController& world_controller, ZoneController& zone)
{
    Token::OnSimulate(global, world_controller, zone);
    if (destroyAndDissipate) return;
    ZoneSimulate& s = zone.local();
    if (s.zone_rebel_control && s.total_rebels() > 0) {
        // Each turn that rebels are present and in control adds 0.25. This branch comes first, so
        // the lamp cannot be collected meanwhile, and points already gained are neither used nor
        // reset.
        global.rebel_max_strength_local += 0.25f;
    } else if (points_elapsed >= points_required) {
        ForceDecisionAt(world_controller, "wish", zone, position());
        Trigger(world_controller, "first_lamp_pickup", nullptr);
        Destroy();
        return;
    } else if (!s.has_archaeologist) {
        // The lamp depends on an archaeologist, not on soldiers: a turn without one loses all
        // progress.
        points_elapsed = 0.0f;
    }
    if (s.zone_rebel_control) {
        stateSprite = "rebel";
        // In rebel hands the fill is shown full, whatever points have been gained.
        fillAmount = 1.0f;
    } else {
        stateSprite = "player";
        fillAmount = Fill();
    }
    if (s.full_intel) {
        if (!discovered()) SetDiscovered(true);
        // Kept apart from discovered(), so a lamp discovered in some other way still sends its
        // trigger once. Who controls the zone at that moment decides which of the two it is.
        if (!displayedDecision) {
            Trigger(world_controller, s.zone_rebel_control ? "lamp_insurgents" : "lamp_discovered", &zone);
            displayedDecision = true;
        }
    }
    fillVisible = discovered();
}

} // namespace korvun::game
