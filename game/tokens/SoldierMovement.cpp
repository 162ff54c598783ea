// What a soldier does when it is moved, arrives, withdraws and stops; how it names and shows itself; and its
// save record.

#include "game/tokens/Soldier.h"

#include "game/map/DumbDot.h"

#include "game/tokens/WorldTokens.h"
#include "game/world/Neighbour.h"
#include "game/world/PathSearchReach.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "game/app/tables/Partner.h"

#include "foundation/core/Log.h"
#include "foundation/core/Utils.h"
#include "foundation/data/BinaryStream.h"
#include "foundation/data/Context.h"
#include "foundation/data/Locale.h"

#include "eng/core/Entity.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace korvun::game {

using korvun::engine::Context;
using korvun::engine::DataFormatError;
using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::Phase;
using korvun::engine::SerializationVersion;

namespace {

// Looks only at the type of the tokens listed in the zone, so a soldier still travelling or on its
// way home counts as long as the list holds it.
bool HoldsSoldier(const ZoneController& zone)
{
    return std::any_of(zone.tokens.begin(), zone.tokens.end(),
        [](const Token* token) { return dynamic_cast<const Soldier*>(token) != nullptr; });
}

/// The zones a soldier of the side carrying these may step through on its way.
ReachableMap::CanReach SoldierSteps(Partisan side, TravelToken::Attachments carried)
{
    // The lambda owns its copies of side and attachments, because GetReach hands it to a map that
    // lives on after the call.
    return
        [side, carried = std::move(carried)](const ZoneController& next, const ZoneController& origin,
            const ZoneController& current) { return next.CanSoldierStepThroughHere(side, carried, &origin, &current); };
}

} // namespace

bool Soldier::CanMove(WorldSimulation& global, WorldController& world_controller, ZoneController& to)
{
    // The journey home cannot be redirected: its length and progress were set by Withdraw, and the
    // unit has already left the counts.
    if (isWithdrawing) return false;
    return TravelToken::CanMove(global, world_controller, to);
}

std::shared_ptr<const IReachableMap> Soldier::GetReach()
{
    if (zone() == nullptr || world == nullptr) return nullptr;
    // Uses the same step rule as Reaches, so that the whole map and the question about a single
    // zone agree; a change to one belongs in the other too. The attachment is taken as it is now,
    // so a map built before a tank was added still answers for the earlier unit.
    return std::make_shared<ReachableMap>(*zone(), world->zones, SoldierSteps(party(), { attachment }));
}

bool Soldier::Reaches(const ZoneController& to)
{
    // No reach to ask (no zone or world yet) limits nothing, as a null map from GetReach does not.
    if (zone() == nullptr || world == nullptr) return true;
    return ReachesZone(*zone(), to, world->zones.size(), SoldierSteps(party(), { attachment }));
}

void Soldier::EvaluateZoneTravel(ZoneController& target, const TravelRoute& route)
{
    // Caught before the base class evaluates the route, so the player reads the reason for the
    // refusal. The next OnMove clears this status again.
    if (HoldsSoldier(target)) {
        shownStatus = { "travel", Locale::Text("{0} - Invalid order\n(Other Soldiers already in zone)", GetName()) };
        return;
    }
    TravelToken::EvaluateZoneTravel(target, route);
}

void Soldier::CouldNotMove(
    WorldSimulation&, WorldController& world_controller, ZoneController*, ZoneController* candidate)
{
    if (candidate != nullptr) {
        // The two causes are counted apart. With the generic counter at 0, the first refusal only
        // raises it to 1; the second raises it to 2 and fires the tip. An occupied zone is counted
        // here without firing anything.
        auto& counters = world_controller.counters;
        if (HoldsSoldier(*candidate)) {
            counters.SetItem("one_soldier_per_zone", counters["one_soldier_per_zone"] + 1);
        } else {
            counters.SetItem("generic_unreachable_zone_tip", counters["generic_unreachable_zone_tip"] + 1);
            if (counters["generic_unreachable_zone_tip"] > 1) Trigger("generic_unreachable_zone_tip", *candidate);
        }
    }
    Sound("audio/Solder_cant_move-v2", 1.0f);
}

// The order matters: work flags and shown status go first, then the specialist effect passes
// between the zones, then the old zone's count and the dots go, and only then does the base class
// take over the journey. The new zone's count is not raised here but on arrival, in
// ProgressFillCompleted.
void Soldier::OnMove(
    WorldSimulation& global, WorldController& world_controller, ZoneController* from, ZoneController* to)
{
    turnsSinceDeployed = kNoReminder;
    // These flags describe work in the zone left behind. A unit sent to its lastKnownZone keeps
    // them, while isSearching further down is dropped on any real change of zone.
    if (to != lastKnownZone) {
        isBuilding = false;
        isFighting = false;
        isCaveClearing = false;
        isOpiumClearing = false;
        isGatheringTankDepot = false;
        isGatheringSpecialistDepot = false;
    }
    shownStatus.reset();
    ClearFootprints();
    // No stay has ended, so counts, dots and the specialist effect remain as they are and only the
    // status image is worked out anew.
    if (from == to) {
        ConfigureStatusImage();
        return;
    }
    if (to != nullptr) UpdateLocalSepecialistBuffs(true, to);
    if (from != nullptr) UpdateLocalSepecialistBuffs(false, from);
    isSearching = false;
    // The move has already changed the token's zone; the count it leaves is the one of where it stood.
    if (has_arrived() && !isWithdrawing && from != nullptr) SoldierNumChange(*from, -1);
    SendDotsAway();
    TravelToken::OnMove(global, world_controller, from, to);
    if (attachment == AttachmentType::Tank)
        Sound("audio/Tank_Movement_2", 0.6f);
    else
        Sound("audio/Soldier_deploy_Drop-v5", 0.5f);
    // Dimmed for the journey; ProgressFillCompleted sets it back to 1 on arrival.
    backgroundAlpha = 0.75f;
    ConfigureStatusImage();
    if (world_controller.events.tutorialMilitary && world_controller.events.tutorialMilitary() && to != nullptr
        && to->ident() == "Charlie")
        lockMovement = true;
}

// Both kinds of journey end here. A withdrawing soldier is destroyed and nothing more is counted,
// as Withdraw has already done that. Any other now stands in its zone: its dots appear and the
// zone's soldier count rises by one. That one is taken back by whichever of OnMove, Withdraw or
// OnStop ends the stay, so each of them asks has_arrived() first.
void Soldier::ProgressFillCompleted()
{
    TravelToken::ProgressFillCompleted();
    if (isWithdrawing) {
        // The journey home is over: the soldier leaves the map.
        if (world != nullptr && world->tokens != nullptr) world->tokens->DestroyToken(*this);
        return;
    }
    backgroundAlpha = 1.0f;
    ZoneController* at = zone();
    if (at == nullptr || world == nullptr || !world->simulation) return;
    ShowDots();
    SoldierNumChange(*at, +1);
    const WorldSimulation& global = *world->simulation;
    ZoneSimulate& s = at->local();
    // Entering a zone without full intel during the insurgency stirs up rebels: with
    // enter_no_intel_rebel_spawn at 2, each arrival adds 2 to the zone's r2rr. At 0 nothing
    // happens.
    if (global.enter_no_intel_rebel_spawn >= 1 && !s.full_intel && global.insurgency_started) {
        Trigger("insurgent_ambush_event", *at);
        s.r2rr += static_cast<float>(global.enter_no_intel_rebel_spawn);
        s.rebel_visual_spawn_activity = true;
    }
}

void Soldier::Withdraw()
{
    // A second pass would take the same soldier off the totals twice and start its journey home
    // afresh.
    if (isWithdrawing) {
        Log::Warning("Tried to withdraw a soldier that is already withdrawing. Ignored request.");
        return;
    }
    // Asked before the journey fields below are rewritten, since it concerns the stay that ends
    // now. A soldier withdrawn while still travelling was never counted in the zone and takes
    // nothing off.
    if (zone() != nullptr && has_arrived()) SoldierNumChange(*zone(), -1);
    SendDotsAway();
    lockMovement = true;
    isWithdrawing = true;
    travelTurns = kWithdrawTurns;
    travelTurnsElapsed = 0.0f;
    if (world == nullptr || !world->simulation) return;
    WorldSimulation& g = *world->simulation;
    // The soldier leaves the totals at once, although its token stays until the journey home is
    // over. OnStop sees isWithdrawing and does not deduct again. The overall total and the total
    // of one side always drop together here.
    g.total_soldiers -= 1;
    if (nat_soldier) {
        g.total_nat_soldiers -= 1;
    } else {
        g.total_int_soldiers -= 1;
        g.has_withdrawn_any_coalition_soldier = true;
    }
    UpdateAttachmentTotals(attachment, -1);
    korvun::Utils::EnsureIsPositive(g.total_soldiers, "global.total_soldiers");
    korvun::Utils::EnsureIsPositive(g.total_nat_soldiers, "global.total_nat_soldiers");
    korvun::Utils::EnsureIsPositive(g.total_int_soldiers, "global.total_int_soldiers");
    ConfigureStatusImage();
    // A coalition soldier can be relieved by a national one, spawned in the same zone and at the
    // same position while the first is still on its way out. The nat_soldier test keeps a
    // withdrawing national unit from bringing a relief of its own.
    if (g.int_to_nat_on_withdraw && !nat_soldier && zone() != nullptr && world->tokens != nullptr) {
        ZoneController& at = *zone();
        if (auto* relief = world->tokens->SpawnToken<Soldier>(at, position(), "prefabs/tokens/NatSoldier", true))
            relief->SetOrigin(&at, std::nullopt);
        Trigger("int_leaves_nat_unit_withdraw", at);
    }
}

// True means that the question was put, not that the soldier goes home: nothing about the soldier
// changes here. The hook that can follow the soldier is preferred, and forceDecision, which is
// given only the zone, is the fallback. With neither hook set the answer is false.
bool Soldier::TriggerWithdrawDecision()
{
    if (world == nullptr || !world->simulation || zone() == nullptr) return false;
    if (world->simulation->peace_or_control_victory()) return false;
    const char* decision = int_soldier ? "int_soldier_withdraw" : "warlord_soldier_withdraw";
    Log::Info("Triggering {0} decision", decision);
    if (world->events.forceDecisionAbout) {
        // The card is about this soldier and its marker goes where the soldier goes.
        eng::Handle<Token> followed(this);
        // The callback can be asked for a position after the soldier is gone, so it goes through a
        // handle instead of this and then answers with no position.
        world->events.forceDecisionAbout(decision, *zone(), this, [followed]() -> std::optional<eng::Vector2> {
            if (Token* soldier = followed.Get()) return soldier->position();
            return std::nullopt;
        });
        return true;
    }
    if (!world->events.forceDecision) return false;
    world->events.forceDecision(decision, *zone());
    return true;
}

void Soldier::OnStop(WorldSimulation& global, WorldController& world_controller, ZoneController& at)
{
    TravelToken::OnStop(global, world_controller, at);
    Log::Info("A soldier has withdrawn from '{0}'", at.ToString());
    // Kept aside because the totals and the log line below still need the kind after
    // RemoveAttachment has run.
    const AttachmentType removed = attachment;
    ResetAttachment(removed);
    RemoveAttachment(removed);
    // A withdrawing soldier left the totals in Withdraw and one lost in combat left them at its
    // loss, so deducting again would count either twice. What remains is a started unit removed
    // for another reason.
    if (hasStarted && !isWithdrawing && !lostInCombat) {
        UpdateAttachmentTotals(removed, -1);
        // A soldier removed while it stood on duty leaves the counts it held.
        if (has_arrived()) SoldierNumChange(at, -1);
        global.total_soldiers -= 1;
        (nat_soldier ? global.total_nat_soldiers : global.total_int_soldiers) -= 1;
        korvun::Utils::EnsureIsPositive(global.total_soldiers, "global.total_soldiers");
        korvun::Utils::EnsureIsPositive(global.total_nat_soldiers, "global.total_nat_soldiers");
        korvun::Utils::EnsureIsPositive(global.total_int_soldiers, "global.total_int_soldiers");
    }
    Log::Info("Removed {0} attachment.", korvun::engine::EnumName(removed));
    supportees.clear();
}

std::string Soldier::GetPrefix(Partisan side, AttachmentType kind, const WorldController* world_controller)
{
    // A named attachment outranks the side, so a national tank unit is "Tank Unit" and not
    // "National Soldiers". Only None goes on to the second switch, and any value without a case
    // ends at "Units".
    switch (kind) {
    case AttachmentType::Tank:
        return Locale::Text("Tank Unit");
    case AttachmentType::RuralSpecialist:
        return Locale::Text("Rural Specialist");
    case AttachmentType::RemoteSpecialist:
        return Locale::Text("Remote Specialist");
    case AttachmentType::UrbanSpecialist:
        return Locale::Text("Urban Specialist");
    case AttachmentType::Archaeologist:
        return Locale::Text("Archaeologist");
    case AttachmentType::FieldOperative:
        return Locale::Text("Field Operative");
    case AttachmentType::None:
        break;
    }
    switch (side) {
    case Partisan::Expert:
        return Locale::Text("Expert");
    case Partisan::National:
        return Locale::Text("National Soldiers");
    case Partisan::International:
        // Compares addresses, so it holds only for the one shared Billionaire object and not for a
        // copy with equal contents. A null world gives the general coalition name.
        if (world_controller != nullptr && world_controller->partner == &Partner::Billionaire())
            return Locale::Text("Coalition Facilitator");
        return Locale::Text("{int_partner} Soldiers");
    }
    return Locale::Text("Units");
}

std::string Soldier::GetName() const
{
    const std::string prefix = GetPrefix(party(), attachment, world);
    if (scenario_southern_has_malaria) return Locale::Text("{0} (Infected)", prefix);
    return prefix;
}

std::optional<std::pair<std::string, std::string>> Soldier::GetTopBarStatus()
{
    // Builds icon names such as "nat_tank" or "int_rural". Kinds without an icon of their own,
    // such as FieldOperative, use "soldier" although GetName still gives their own title.
    const char* kind = attachment == AttachmentType::Tank ? "tank"
        : attachment == AttachmentType::RuralSpecialist   ? "rural"
        : attachment == AttachmentType::RemoteSpecialist  ? "remote"
        : attachment == AttachmentType::UrbanSpecialist   ? "urban"
                                                          : "soldier";
    const std::string icon = std::string(nat_soldier ? "nat" : "int") + "_" + kind;
    const std::string name = GetName();
    // The first matching state wins, so a unit that fights and also builds reads as fighting.
    // Building is tested before searching here, the reverse of the minimap status and the status
    // image. The logistics figures are cut to whole turns: 2.7 of 5 shows as 2/5.
    std::string text;
    if (isWithdrawing)
        text = Locale::Text("{0} - Withdrawing", name);
    else if (!has_arrived())
        text = Locale::Text("{0} - Moving to {1}\n(logistics {2}/{3})", name,
            zone() != nullptr ? Locale::Text(zone()->local().real_zone_name) : std::string(),
            static_cast<int32_t>(travelTurnsElapsed), static_cast<int32_t>(travelTurns));
    else if (isFighting)
        text = Locale::Text("{0} - Fighting", name);
    else if (isCaveClearing)
        text = Locale::Text("{0} - Clearing Cave", name);
    else if (isGatheringTankDepot)
        text = Locale::Text("{0} - Mobilising Tanks", name);
    else if (isGatheringSpecialistDepot)
        text = Locale::Text("{0} - Mobilising Specialists", name);
    else if (SoldierSupporting())
        text = Locale::Text("{0} - Supporting neighbouring Soldiers", name);
    else if (isBuilding)
        text = Locale::Text("{0} - Building", name);
    else if (isOpiumClearing)
        text = Locale::Text("{0} - Destroying Poppy Field", name);
    else if (isSearching && zone() != nullptr && zone()->local().intel < 1.0f)
        text = Locale::Text("{0} - Gathering Intel", name);
    else
        text = Locale::Text("{0} - Awaiting orders\n(drag to move)", name);
    return std::make_pair(icon, text);
}

namespace {

/// Searching its own zone, or with neighbour intel a land neighbour, while intel there is below full.
bool SearchesLowIntel(const Soldier& soldier, bool skipEruptions)
{
    // The soldier's own zone is tested first and is enough by itself. Neighbours count only with
    // soldier_intel_on_neighbours and a link weight above 0. An erupting neighbour is left out
    // only when skipEruptions is set, as the status image does and the minimap does not; the own
    // zone is never left out.
    const ZoneController* at = soldier.zone();
    if (!soldier.isSearching || at == nullptr || soldier.world == nullptr || !soldier.world->simulation) return false;
    if (at->simulation->intel < 1.0f) return true;
    if (!soldier.world->simulation->soldier_intel_on_neighbours) return false;
    return std::any_of(at->neighbours.begin(), at->neighbours.end(), [skipEruptions](const Neighbour& link) {
        const ZoneController* other = link.Zone();
        return other != nullptr && other->simulation && link.weight() > 0.0f && other->simulation->intel < 1.0f
            && !(skipEruptions && other->simulation->eruption_zone_active);
    });
}

} // namespace

std::vector<int32_t> Soldier::GetZonesSupporting() const
{
    std::vector<int32_t> supported;
    const ZoneController* at = zone();
    // A known insurgent base in its own zone keeps the soldier's support at home (base tokens are a kind of
    // their own; without one the zone's flag decides).
    if (!ShouldSupport() || isWithdrawing || at == nullptr || at->simulation->has_rebel_base) return supported;
    // supportees may hold zones that are quiet at the moment, so each is tested again for an
    // active fight, at least one support and a soldier present.
    for (const ZoneController* other : supportees) {
        const ZoneSimulate& s = *other->simulation;
        if (s.fight_active && s.num_support() >= 1 && HoldsSoldier(*at) && HoldsSoldier(*other))
            supported.push_back(other->index);
    }
    return supported;
}

std::vector<int32_t> Soldier::GetSupportingFortZoneIndexes() const
{
    std::vector<int32_t> forts;
    if (!has_arrived() || !isFighting || zone() == nullptr) return forts;
    // Links without connecting terrain give no backing. A neighbour with both a fort and a
    // headquarters is listed once.
    for (const Neighbour& link : zone()->neighbours) {
        const ZoneController* other = link.Zone();
        if (other == nullptr || !other->simulation || link.connectionTerrain == Neighbour::TerrainWeight::None)
            continue;
        if (other->simulation->num_forts >= 1 || other->simulation->has_militairy_hq) forts.push_back(other->index);
    }
    return forts;
}

MinimapToken::Status Soldier::GetMinimapTokenStatus() const
{
    using Status = MinimapToken::Status;
    // The tests run from the strongest claim to the weakest, in the same order as in
    // ConfigureStatusImage; a new state needs a place in both.
    if (isWithdrawing) return Status::Withdrawing;
    if (!has_arrived()) return Status::Travelling;
    if (isFighting) return Status::Fighting;
    if (isCaveClearing) return Status::ClearingCave;
    if (isGatheringTankDepot || isGatheringSpecialistDepot) return Status::CollectingDepo;
    if (isOpiumClearing) return Status::ClearingOpium;
    if (isPreventing) return Status::Mission;
    if (SoldierSupporting()) return Status::Supporting;
    if (SearchesLowIntel(*this, false)) return Status::Searching;
    if (isBuilding) return Status::Building;
    return Status::None;
}

float Soldier::GetMinimapHealth() const
{
    // In a fight against present rebels the bar shows the zone's fight progress, not the unit's
    // own health. The floor keeps it above empty: a progress of 0 gives 0.01.
    if (isFighting && zone() != nullptr && zone()->local().rebel_rebel > 0)
        return std::max(zone()->local().fight_progress, 0.01f);
    return health;
}

const std::string& Soldier::ConfigureStatusImage()
{
    // Opacity follows the state: 1 when settled, 0.5 when withdrawing, and the 0.75 from OnMove is
    // left alone during a journey.
    if (!isWithdrawing && has_arrived()) backgroundAlpha = 1.0f;
    if (zone() == nullptr || world == nullptr) {
        Log::Error("Soldier ConfigureStatusImage() something is null world: {0}, zone: {1}", world != nullptr,
            zone() != nullptr);
        return statusImage = "idle";
    }
    // Asked of every soldier each turn, and mostly as it was: the status is written only when it moved.
    std::string_view status = "idle";
    if (isWithdrawing) {
        status = "withdraw";
        backgroundAlpha = 0.5f;
    } else if (!has_arrived())
        status = "traveling";
    else if (isFighting)
        status = "fighting";
    else if (isCaveClearing)
        status = "clearcave";
    else if (isGatheringTankDepot || isGatheringSpecialistDepot)
        status = "collectingdepo";
    else if (isOpiumClearing)
        status = "clearopium";
    else if (isPreventing)
        status = "mission";
    else if (SoldierSupporting())
        status = "supporting";
    else if (SearchesLowIntel(*this, true))
        status = "searching";
    else if (isBuilding)
        status = "building";
    // status points only at string literals, so the view stays valid, and an unchanged state costs
    // a comparison without any assignment.
    if (statusImage != status) statusImage = status;
    return statusImage;
}

// One sequence both reads and writes, so the order of the calls is the file format: a new field
// goes behind a new version test and existing ones must not be moved. Fields absent from an older
// file keep the values they had, such as 1.0 for the malaria combat modifier of a new soldier.
void Soldier::Serialize(Context& context, Phase phase)
{
    TravelToken::Serialize(context, phase);
    context.Serialize(withdraw_timer);
    context.Serialize(withdraw_extended_count);
    context.Serialize(isWithdrawing);
    context.Serialize(isBuilding);
    context.Serialize(isFighting);
    context.Serialize(isSearching);
    context.Serialize(isPreventing);
    context.Serialize(isSupporting);
    if (context.version >= SerializationVersion::V3) {
        context.Serialize(isCaveClearing);
        context.Serialize(isGatheringTankDepot);
    }
    // An exact match, not a minimum: this record carries the arrival count in V3 alone, and
    // reading it for another version would shift every field after it.
    if (context.version == SerializationVersion::V3) context.Serialize(num_times_arrived);
    if (context.version >= SerializationVersion::V13) context.Serialize(isGatheringSpecialistDepot);
    if (context.version >= SerializationVersion::V26) context.Serialize(isOpiumClearing);
    if (context.version >= SerializationVersion::V36) {
        context.Serialize(scenario_southern_has_malaria);
        context.Serialize(scenario_southern_infection_timer);
        context.Serialize(scenario_southern_malaria_combat_mod);
        context.Serialize(scenario_southern_malaria_notification);
        context.Serialize(scenario_southern_malaria_timer);
    }
    if (context.version <= SerializationVersion::V3) {
        // Older files kept the journey here instead of in the travel record.
        context.Serialize(travelTurns);
        context.Serialize(travelTurnsElapsed);
        context.Serialize(lastMovement);
        // When saving, this is the zone's name, or "(NULL)" for none. When loading, the value read
        // replaces it and is then looked up among the world's zones.
        std::string origin = lastKnownZone != nullptr ? lastKnownZone->ident() : std::string("(NULL)");
        context.Serialize(origin);
        if (phase == Phase::Loading) lastKnownZone = world != nullptr ? world->FindZone(origin) : nullptr;
    }
    // Comes after all the fields, as the image depends on flags and journey values read above.
    if (phase == Phase::Loading) ConfigureStatusImage();
    // Dots are not saved: a unit read back settled in its zone shows them afresh.
    if (phase == Phase::Loading && Arrived() && zone() != nullptr) ShowDots();
}

void Soldier::SerializeCourse(Context& context)
{
    TravelToken::SerializeCourse(context);
    context.Serialize(turnsSinceDeployed).Serialize(withdraw_timer_multiplayer);
    context.Serialize(withdraw_extended_count_multiplayer).Serialize(hasTankSquashed).Serialize(lostInCombat);
    // Saved because it feeds the seed in ShowDots; the next showing after a load goes on with the
    // numbering instead of repeating earlier layouts.
    context.Serialize(m_dot_spawns);
    auto supported = static_cast<int32_t>(supportees.size());
    context.Serialize(supported);
    if (supported < 0) throw DataFormatError("a soldier supports " + std::to_string(supported) + " zones");
    std::vector<ZoneController*> read;
    for (int32_t i = 0; i < supported; ++i) {
        // While loading, the count comes from the file and may exceed the present supportees, so
        // the list is not indexed then.
        const ZoneController* other = context.phase == Phase::Loading ? nullptr : supportees[static_cast<size_t>(i)];
        std::string ident = other != nullptr ? other->ident() : std::string();
        context.Serialize(ident);
        if (context.phase != Phase::Loading) continue;
        // Each read as it comes: a count the file cannot hold ends at the file's end.
        ZoneController* found = world != nullptr ? world->FindZone(ident) : nullptr;
        if (found == nullptr)
            throw DataFormatError("a soldier supports the zone '" + ident + "', which this map lacks");
        read.push_back(found);
    }
    // Replaced only after every name was found, so an error thrown on the way leaves the earlier
    // list as it was.
    if (context.phase == Phase::Loading) supportees = std::move(read);
}

// Old dots go first, so repeated calls, for instance after a tank is added, never leave two sets.
// The seed is worked out from plain numbers: zone index 12, third showing (m_dot_spawns is 2) and
// a national unit give 95028 + 209458 + 1 = 304487. The counter then moves on, so the next showing
// gets a different seed.
void Soldier::ShowDots()
{
    SendDotsAway();
    ZoneController* at = zone();
    if (at == nullptr || world == nullptr) return;
    // Each showing draws from generators of its own, seeded by the zone and the showing.
    const int32_t seed = at->index * 7919 + (m_dot_spawns++) * 104729 + (nat_soldier ? 1 : 2);
    eng::Transform& parent = world->GetEntity().GetTransform();
    // Given relative to the world's transform, which becomes the parent of the dots.
    const eng::Vector3 standing = GetTransform().Position() - parent.Position();
    m_dots = DumbDot::SpawnFor(parent, *at, nat_soldier, attachment == AttachmentType::Tank, standing, seed);
}

void Soldier::SendDotsAway()
{
    // A dot may already have been destroyed by other means; its handle then yields null and is
    // skipped. The list is emptied either way, so a second call does nothing.
    for (const eng::Handle<DumbDot>& held : m_dots)
        if (DumbDot* dot = held.Get()) dot->DissipateAndDestroy();
    m_dots.clear();
}

void Soldier::OnDestroyed()
{
    // Dots and support lines are separate objects that would otherwise stay on the map without
    // their soldier, so they go before the base class finishes.
    SendDotsAway();
    ClearInsurgentSupportLines();
    TravelToken::OnDestroyed();
}

} // namespace korvun::game
