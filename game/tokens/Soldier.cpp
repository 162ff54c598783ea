// The soldier's state, start and per-turn step.

#include "game/tokens/Soldier.h"

#include "game/app/tables/Difficulty.h"
#include "game/map/zones/RebelSupportLineCap.h"
#include "game/map/zones/SupportArrows.h"
#include "game/tokens/CaveToken.h"
#include "game/tokens/GenericBuildingToken.h"
#include "game/tokens/Headquarter.h"
#include "game/tokens/RebelBase.h"
#include "game/tokens/WorldTokens.h"
#include "game/world/GameDifficulty.h"
#include "game/world/LaunchQueries.h"
#include "game/world/Neighbour.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "game/app/tables/Partner.h"
#include "game/view/CustomColors.h"

#include "foundation/core/Log.h"
#include "foundation/core/Rand.h"
#include "foundation/core/Utils.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace korvun::game {

using korvun::engine::Log;
using korvun::engine::Rand;

namespace {

constexpr int32_t kOilDerrickBuilding = 9;

// A world without launch data matches no scenario name, so the scenario branches below stay off.
bool IsScenario(const WorldController& world, std::string_view name)
{
    return world.launchdata && launch_queries::IsScenarioNamed(*world.launchdata, name);
}

/// A link over land (or over water where soldiers support across it).
bool SupportsOver(const Neighbour& link, const WorldSimulation& global)
{
    // A weight of 0 passes when soldiers_support_over_water is set, so flipping that rule changes
    // which links count while support is already laid.
    return link.weight() > 0.0f || global.soldiers_support_over_water;
}

/// A neighbour over such a link where soldiers fight.
bool NeedsSupportOver(const Neighbour& link, const WorldSimulation& global)
{
    const ZoneController* other = link.Zone();
    return other != nullptr && other->simulation && other->simulation->fight_active && SupportsOver(link, global)
        && other->simulation->num_soldiers() >= 1;
}

} // namespace

// The callbacks keep a raw pointer to the collection, so DisconnectWorld must run before the
// collection goes away.
void Soldier::ConnectWorld(WorldController& world_controller, WorldTokens& collection)
{
    WorldEvents& events = world_controller.events;
    WorldTokens* tokens = &collection;
    events.anySoldierToken = [tokens] { return tokens->HasToken<Soldier>(); };
    events.hasTankSoldier = [](const ZoneSimulate& s) {
        if (s.zone == nullptr) return false;
        // Asked of every zone each turn: the token's own attachment rules out most tokens before the cast.
        return std::any_of(s.zone->tokens.begin(), s.zone->tokens.end(), [](const Token* token) {
            // A tank marked destroyAndDissipate no longer counts, although it may still be listed
            // in its zone.
            return token != nullptr && token->attachment == AttachmentType::Tank && !token->destroyAndDissipate
                && dynamic_cast<const Soldier*>(token) != nullptr;
        });
    };
    // The drought lifts every soldier's support (-1) and lays it again under the new rules (+1).
    auto lifted = std::make_shared<std::vector<Soldier*>>();
    // The two calls work as a pair around the rule change: -1 must come while the old rules hold,
    // so that the same neighbours lose what they were given. The list is kept between them because
    // the lift clears isSupporting. A second -1 in a row would find nobody supporting and empty
    // the list, and the following +1 would restore no one.
    events.soldierSupportChange = [tokens, lifted](int32_t dir) {
        if (dir < 0) {
            lifted->clear();
            for (Soldier* soldier : tokens->GetTokens<Soldier>())
                if (soldier->isSupporting && soldier->zone() != nullptr) {
                    soldier->SoldierSupportChange(*soldier->zone(), -1);
                    lifted->push_back(soldier);
                }
            return;
        }
        // Soldiers can be removed between the two calls, so a remembered pointer is looked up
        // among the present tokens before it is dereferenced.
        const std::vector<Soldier*> listed = tokens->GetTokens<Soldier>();
        for (Soldier* soldier : *lifted)
            if (std::find(listed.begin(), listed.end(), soldier) != listed.end() && soldier->zone() != nullptr)
                soldier->SoldierSupportChange(*soldier->zone(), +1);
        lifted->clear();
    };
}

void Soldier::DisconnectWorld(WorldController& world_controller)
{
    world_controller.events.anySoldierToken = nullptr;
    world_controller.events.hasTankSoldier = nullptr;
    world_controller.events.soldierSupportChange = nullptr;
}

// -1 means that no multiplayer tour length is given. OnStart replaces its random tour with any
// value from 0 up.
void Soldier::OnCreated()
{
    TravelToken::OnCreated();
    withdraw_timer_multiplayer = -1.0f;
    withdraw_extended_count = 0;
}

void Soldier::Trigger(const std::string& name, ZoneController& at) const
{
    if (world != nullptr) world->events.trigger.Invoke(name, at.simulation.get());
}

// A soldier without a zone still makes its sound; the event then gets a null zone.
void Soldier::Sound(const std::string& clip, float volume) const
{
    if (world != nullptr)
        world->events.sound.Invoke(clip, volume, zone() != nullptr ? zone()->simulation.get() : nullptr);
}

// Tanks and unattached soldiers match no zone, so they get none of the bonuses that depend on this
// test.
bool Soldier::SpecialistMatches(const ZoneController& at) const
{
    switch (attachment) {
    case AttachmentType::RuralSpecialist:
        return at.core_zone_type == CoreZoneType::Rural;
    case AttachmentType::UrbanSpecialist:
        return at.core_zone_type == CoreZoneType::Urban;
    case AttachmentType::RemoteSpecialist:
        return at.core_zone_type == CoreZoneType::Remote;
    default:
        return false;
    }
}

// Tells whether the soldier may count as support now; isSupporting tells whether it has been
// counted. OnSimulate compares the two each turn to lay or lift support. The clearing flags read
// here are set later in the turn than that comparison, so a soldier that begins clearing a cave
// lifts its support on the next turn.
bool Soldier::ShouldSupport() const
{
    if (world == nullptr || !world->simulation || zone() == nullptr) return false;
    const WorldSimulation& global = *world->simulation;
    if (attachment == AttachmentType::Tank && !global.tank_combat_support) return false;
    if (isFighting && !global.soldiers_support_while_fighting) return false;
    if (isCaveClearing || isOpiumClearing || isGatheringTankDepot || isGatheringSpecialistDepot) return false;
    return zone()->simulation->full_intel && has_arrived();
}

// Narrower than isSupporting: a soldier counted in its neighbours' support is reported here when
// at least one of them has an active fight with a soldier in it. The arrows and the idle reminder
// use this meaning.
bool Soldier::SoldierSupporting() const
{
    if (!isSupporting || world == nullptr || !world->simulation || zone() == nullptr) return false;
    return std::any_of(zone()->neighbours.begin(), zone()->neighbours.end(),
        [this](const Neighbour& link) { return NeedsSupportOver(link, *world->simulation); });
}

void Soldier::ShowSupportArrows(WorldController& on, const ZoneController& at) const
{
    // The arrows are the map's looks: a world without its map has no pool and the soldier shows nothing.
    if (!SoldierSupporting()) return;
    const eng::Color colour = nat_soldier ? CustomColors::NatSoldierSupportArrow : CustomColors::IntSoldierSupportArrow;
    const eng::Vector2 from = at.position();
    SupportArrows* arrows = nullptr;
    for (const Neighbour& link : at.neighbours) {
        if (!NeedsSupportOver(link, *on.simulation)) continue;
        // Found only for an arrow to show: most turns a supporting soldier's neighbours hold no fight.
        if (arrows == nullptr) arrows = SupportArrows::Of(on);
        if (arrows == nullptr) return;
        const eng::Vector2 to = link.Zone()->position();
        arrows->ShowArrow(SupportArrows::kSupportKey, colour, { from.x, from.y, 0.0f }, { to.x, to.y, 0.0f });
    }
}

// Works in three passes: collect the neighbours that feed the fight, take down lines whose
// neighbour is no longer among them, then add missing lines and draw them all. When the fight ends
// the first pass collects nothing, so the second removes every line.
void Soldier::InsurgentSupportLines(WorldController& on, const ZoneController& at)
{
    const bool fighting
        = on.simulation != nullptr && isFighting && !isWithdrawing && on.simulation->rebel_zone_support_amount > 0.0f;
    // Most soldiers on most turns neither fight nor have lines to take down: the world's arrows are not looked
    // up for them.
    if (!fighting && m_insurgentLines.empty()) return;
    SupportArrows* arrows = SupportArrows::Of(on);
    // Neighbours are collected only when arrows is non-null. The drawing loop at the end relies on
    // this, as it uses arrows without testing it.
    const bool fed = arrows != nullptr && fighting;
    std::vector<const ZoneController*> feeding;
    if (fed) {
        for (const Neighbour& link : at.neighbours) {
            const ZoneController* from = link.Zone();
            if (from == nullptr || from->simulation == nullptr) continue;
            const ZoneSimulate& there = *from->simulation;
            // A neighbour feeds the fight while insurgents control it, no soldier stands there and
            // none of its insurgents hide.
            if (!there.zone_rebel_control || there.num_soldiers() > 0 || there.rebel_rebel_hiding > 0) continue;
            feeding.push_back(from);
        }
    }
    // Each line has an arrow of its own, so that a line that ends takes its arrow and cap with it at once.
    const auto keyOf = [&at](const ZoneController& from) {
        // The key names both ends, so a line from Alpha to Bravo ends in ":Alpha>Bravo" and
        // differs from one running the other way.
        return std::string(SupportArrows::kRebelSupportKey) + ":" + from.ident() + ">" + at.ident();
    };
    // The predicate has a side effect: it removes the arrow and cap while the line's key is still
    // at hand, before the entry is erased.
    std::erase_if(m_insurgentLines, [&](InsurgentSupportLine& line) {
        const bool kept = std::any_of(
            feeding.begin(), feeding.end(), [&](const ZoneController* from) { return keyOf(*from) == line.key; });
        if (!kept) RemoveInsurgentSupportLine(line);
        return !kept;
    });
    // Lines end at the soldier's own token, while the support arrows above run between zone
    // positions.
    const eng::Vector3 to = GetTransform().Position();
    for (const ZoneController* from : feeding) {
        const std::string key = keyOf(*from);
        const bool drawn = std::any_of(m_insurgentLines.begin(), m_insurgentLines.end(),
            [&key](const InsurgentSupportLine& line) { return line.key == key; });
        // The cap is created once, when the line first appears; the arrow is shown again on each
        // call for old and new lines alike.
        if (!drawn) {
            RebelSupportLineCap& cap = eng::CreateEntity("RebelSupportLineCap").Add<RebelSupportLineCap>();
            cap.Init(*from);
            m_insurgentLines.push_back({ from->index, key, eng::Handle<RebelSupportLineCap>(cap) });
        }
        const eng::Vector2 start = from->position();
        arrows->ShowArrow(key, CustomColors::RebelSupport, { start.x, start.y, 0.0f }, { to.x, to.y, 0.0f });
    }
}

// Takes down what is drawn but leaves the entry in m_insurgentLines; the caller must erase it. The
// cap is reached through a handle, so one that has already been destroyed is skipped.
void Soldier::RemoveInsurgentSupportLine(InsurgentSupportLine& line) const
{
    if (RebelSupportLineCap* cap = line.cap.Get()) eng::Destroy(cap->GetEntity());
    line.cap = {};
    if (world != nullptr)
        if (SupportArrows* arrows = world->GetEntity().Get<SupportArrows>()) arrows->RemoveArrow(line.key);
}

void Soldier::ClearInsurgentSupportLines()
{
    for (InsurgentSupportLine& line : m_insurgentLines)
        RemoveInsurgentSupportLine(line);
    m_insurgentLines.clear();
}

// A line whose cap entity is gone is left out, even if its entry is still in the list.
std::vector<int32_t> Soldier::InsurgentSupportLineZones() const
{
    std::vector<int32_t> zones;
    for (const InsurgentSupportLine& line : m_insurgentLines)
        if (line.cap.Get() != nullptr) zones.push_back(line.zone);
    return zones;
}

// Called with +1 or -1 as a soldier joins or leaves a zone's count. Support follows the count,
// guarded by isSupporting so that neighbours are not credited or debited twice. For an
// international supporter, -1 takes one from num_int_soldiers here and one from num_int_support in
// each supported neighbour.
void Soldier::SoldierNumChange(ZoneController& at, int32_t change)
{
    ZoneSimulate& s = at.local();
    if (nat_soldier) {
        s.num_nat_soldiers += change;
        korvun::Utils::EnsureIsPositive(s.num_nat_soldiers, "num_nat_soldiers");
    } else {
        s.num_int_soldiers += change;
        korvun::Utils::EnsureIsPositive(s.num_int_soldiers, "num_int_soldiers");
    }
    if (change > 0 && !isSupporting && ShouldSupport())
        SoldierSupportChange(at, change);
    else if (change < 0 && isSupporting)
        SoldierSupportChange(at, change);
}

// The sign of change decides isSupporting, and the amount goes to each neighbour that SupportsOver
// accepts. With links of weight 1 and 0 and no support over water, only the first neighbour's
// count moves. Nothing records the amounts given, so a lift must name the zone the support was
// laid from and run under the same link rules; otherwise the neighbours' counts drift.
void Soldier::SoldierSupportChange(ZoneController& at, int32_t change)
{
    isSupporting = change > 0;
    if (world == nullptr || !world->simulation) return;
    for (const Neighbour& link : at.neighbours) {
        ZoneController* other = link.Zone();
        if (other == nullptr || !other->simulation || !SupportsOver(link, *world->simulation)) continue;
        auto listed = std::find(supportees.begin(), supportees.end(), other);
        // supportees mirrors the neighbours being supported; the search first keeps a zone from
        // being listed twice.
        if (!isSupporting && listed != supportees.end()) supportees.erase(listed);
        if (isSupporting && listed == supportees.end()) supportees.push_back(other);
        ZoneSimulate& s = *other->simulation;
        if (nat_soldier) {
            s.num_nat_support += change;
            korvun::Utils::EnsureIsPositive(s.num_nat_support, "num_nat_support");
        } else {
            s.num_int_support += change;
            korvun::Utils::EnsureIsPositive(s.num_int_support, "num_int_support");
        }
    }
}

// dir is +1 or -1. Any party other than National falls under the int totals, Expert included, and
// attachments without a total of their own change nothing.
void Soldier::UpdateAttachmentTotals(AttachmentType kind, int32_t dir)
{
    if (world == nullptr || !world->simulation) return;
    WorldSimulation& g = *world->simulation;
    const bool national = party() == Partisan::National;
    int32_t* total = nullptr;
    switch (kind) {
    case AttachmentType::Tank:
        total = national ? &g.total_nat_soldier_tank : &g.total_int_soldier_tank;
        break;
    case AttachmentType::RuralSpecialist:
        total = national ? &g.total_nat_soldier_rural : &g.total_int_soldier_rural;
        break;
    case AttachmentType::RemoteSpecialist:
        total = national ? &g.total_nat_soldier_remote : &g.total_int_soldier_remote;
        break;
    case AttachmentType::UrbanSpecialist:
        total = national ? &g.total_nat_soldier_urban : &g.total_int_soldier_urban;
        break;
    default:
        return;
    }
    *total += dir;
}

// A null zone means the soldier's current one. Entering and leaving must be paired on the same
// zone, since leaving subtracts exactly what entering added.
void Soldier::UpdateLocalSepecialistBuffs(bool entering, ZoneController* at)
{
    ZoneController* target = at != nullptr ? at : zone();
    if (target == nullptr || !target->simulation) return;
    ZoneSimulate& s = *target->simulation;
    float effect = 0.0f;
    switch (attachment) {
    case AttachmentType::RuralSpecialist:
        s.has_rural_specialist = entering;
        effect = 2.0f;
        break;
    case AttachmentType::RemoteSpecialist:
        s.has_remote_specialist = entering;
        effect = 2.0f;
        break;
    case AttachmentType::UrbanSpecialist:
        s.has_urban_specialist = entering;
        effect = 4.0f;
        break;
    default:
        return;
    }
    // The flag above is set in any zone, but perception moves only where the specialty fits: an
    // urban specialist adds 4 in an Urban zone and takes 4 away on leaving, and adds nothing in a
    // Rural one.
    if (SpecialistMatches(*target)) s.gov_perception_local_mod += entering ? effect : -effect;
}

float Soldier::ComputeSoldierIntelChange(WorldController& world_controller, ZoneController& at) const
{
    if (IsScenario(world_controller, "WingCommander") || !world_controller.simulation) return 0.0f;
    const WorldSimulation& g = *world_controller.simulation;
    const ZoneSimulate& s = at.local();
    const float openness = (1.0f - s.hostile_support_perc) * (1.0f - s.hostile_support_perc);
    const float m = (2.0f * s.internal_gov_travel + openness) / 3.0f;
    float c = 0.0f;
    if (g.soldier_intel_zone)
        c = s.gov_support_perc + 0.45f * m;
    else if (g.soldier_culture_understand)
        c = 0.14f * m + s.gov_support_perc;
    else
        c = 0.04f * m;
    // A fight scales the gain by its progress: at 0.5 it is halved, and near defeat it almost
    // vanishes.
    if (s.fight_active) c *= s.fight_progress;
    return c;
}

void Soldier::OnSpawn(WorldSimulation& global, WorldController&, ZoneController& at)
{
    TravelToken::OnSpawn(global, *world, at);
    Log::Info("A soldier spawned in '{0}'", at.ToString());
    backgroundAlpha = 1.0f;
    clickable = true;
    SetDiscovered(true);
    // no_int_withdraw spares international soldiers the question; the others are still asked.
    if (!isWithdrawing && withdraw_timer <= 0.0f && !(global.no_int_withdraw && int_soldier)) {
        // A loaded soldier whose tour is over asks again, as if asked when its timer ran out.
        if (!TriggerWithdrawDecision()) Log::Warning("Warning: Decision not found for withdrawal of soldier!");
    }
    ConfigureStatusImage();
}

// Enters the soldier in the world totals and draws its tour length. LoseNationalSoldier takes the
// same totals back, so a new total added here needs its counterpart there.
void Soldier::OnStart(WorldSimulation& global, WorldController& world_controller, ZoneController& at)
{
    // The soldier's own zone is the fallback; the headquarters' zone replaces it when there is a
    // headquarters standing in one.
    lastKnownZone = &at;
    if (world_controller.nexus == nullptr)
        Log::Info("Spawned soldier when there's no HQ in the game.");
    else if (world_controller.nexus->zone() == nullptr)
        Log::Info("HQ is found, but is not in a zone.");
    else
        lastKnownZone = world_controller.nexus->zone();
    if (has_arrived()) ProgressFillCompleted();
    global.total_soldiers += 1;
    Rand& rng = Rand::Default();
    float base = global.warlord_deployment_time;
    float factor = 1.0f;
    switch (party()) {
    case Partisan::International:
        global.total_int_soldiers += 1;
        base = global.coalition_deployment_time;
        factor = rng.RandomFloat(1.05f, 1.2f);
        break;
    case Partisan::National:
        global.total_nat_soldiers += 1;
        factor = rng.RandomFloat(1.0f, 1.35f);
        break;
    case Partisan::Expert:
        factor = rng.RandomFloat(1.0f, 1.35f);
        break;
    }
    // Each soldier draws its own factor, so units deployed together do not finish together. From a
    // base of 100, an international tour lasts 105 to 120 and a national one 100 to 135. Experts
    // share the warlord base and the national range.
    withdraw_timer = factor * base;
    // A given tour length wins over the drawn one, and 0 counts as given.
    if (withdraw_timer_multiplayer >= 0.0f) withdraw_timer = withdraw_timer_multiplayer;
    if (withdraw_extended_count_multiplayer > 0.0f)
        withdraw_extended_count = static_cast<int32_t>(withdraw_extended_count_multiplayer);
    // A random start on either side of zero spreads out the turns on which soldiers reach the
    // malaria threshold.
    if (IsScenario(world_controller, "SouthernTropics"))
        scenario_southern_malaria_timer = static_cast<float>(rng.RandomInt(-20, 20));
    UpdateLocalSepecialistBuffs(true, nullptr);
    if (attachment == AttachmentType::Tank)
        Sound("audio/Tank_Movement_2", 0.6f);
    else
        Sound("audio/Soldier_deploy_Drop-v5", 0.5f);
}

// The order matters: the fight is settled first because support, building and the tour all read
// isFighting. The idle test above that still sees last turn's activity flags. Clearing comes after
// travel, and the status image is set once all flags are final.
void Soldier::OnSimulate(WorldSimulation& global, WorldController& world_controller, ZoneController& at)
{
    TravelToken::OnSimulate(global, world_controller, at);
    ZoneSimulate& s = at.local();

    // Idle reminder: only a soldier left where it was deployed, in a quiet zone while insurgents exist.
    const bool idle = !isFighting && !SoldierSupporting() && !isBuilding && !isCaveClearing && !isOpiumClearing;
    // turnsSinceDeployed counts down while the soldier is idle and no insurgents are in or next to
    // its zone. At 0 the reminder fires and kNoReminder is stored. Any interruption before that
    // restarts the full count, and the second branch leaves kNoReminder alone.
    if (turnsSinceDeployed >= 1 && global.total_rebels() >= 1 && s.neighbours_with_rebels + s.total_rebels() <= 0
        && idle) {
        if (--turnsSinceDeployed == 0) {
            turnsSinceDeployed = kNoReminder;
            Trigger("SoldierReminder", at);
        }
    } else if (turnsSinceDeployed != kNoReminder) {
        turnsSinceDeployed = kIdleReminderTurns;
    }

    // The flag must be earned anew each turn: StepIntel sets it when the soldier gathers intel.
    isSearching = false;
    isPreventing = false;
    // Being on the move arms the tank again, so its arrival effect comes once per arrival.
    if (!has_arrived()) hasTankSquashed = false;

    if (Arrived()) {
        StepFight(global, world_controller, at);
        // Losing the soldier has already lifted its support. Without this test ShouldSupport could
        // still hold, and the removed soldier would be counted in its neighbours again.
        if (!lostInCombat) {
            if (isSupporting && !ShouldSupport())
                SoldierSupportChange(at, -1);
            else if (!isSupporting && ShouldSupport())
                SoldierSupportChange(at, +1);
        }
        if (global.tank_arrival_casualties >= 1 && attachment == AttachmentType::Tank && !hasTankSquashed) {
            // The toll is capped by the insurgents present: with 3 of them and a setting of 5, n
            // is 3 and the achievement follows; with 8, n is 5 and 3 remain. The loss goes into
            // r2rr, so rebel_rebel still holds the old number when the remainder is worked out
            // below.
            const int32_t n = std::min(s.rebel_rebel.get(), global.tank_arrival_casualties);
            world_controller.events.statistic.Invoke("insurgents_run_over_by_tanks", static_cast<float>(n));
            s.r2rr -= static_cast<float>(n);
            Trigger("tank_squash", at);
            hasTankSquashed = true;
            if (s.rebel_rebel - n < 1) world_controller.events.achievement.Invoke("the_subtle_approach");
        }
        const bool zoneWork
            = world_controller.events.runningZoneActions && world_controller.events.runningZoneActions(s) > 0;
        // Building needs a running zone action, an intel of at least 1 and a soldier free of other
        // duties. Tanks never build, and an unset runningZoneActions callback counts as no work.
        if (isWithdrawing || isFighting || isPreventing || attachment == AttachmentType::Tank || !zoneWork
            || s.intel < 1.0f || !global.soldier_build_ability_active) {
            isBuilding = false;
        } else {
            isBuilding = true;
            // National soldiers build at 70 percent: with the advanced ability they add 0.37 * 0.7
            // = 0.259 a turn, against 0.37 for the others.
            s.build_point_temp += (global.soldier_advanced_build_active ? 0.37f : 0.07f) * (nat_soldier ? 0.7f : 1.0f);
        }
        ShowSupportArrows(world_controller, at);
        InsurgentSupportLines(world_controller, at);
        StepIntel(global, world_controller, at);
        StepTourOfDuty(global, world_controller, at);
        if (IsScenario(world_controller, "SouthernTropics")) StepMalaria(global, world_controller, at);
    }

    // Runs after the arrived steps, so progress made here counts for them from the next turn.
    IncrementTravelProgress();

    isCaveClearing = false;
    // Clearing starts only when every insurgent in the zone is hiding: 4 of 4 hidden qualifies,
    // while 4 of 5 leaves one in the open and blocks it.
    if (CaveToken* cave = CaveToken::DiscoveredIn(at); cave != nullptr && has_arrived() && !isFighting
        && s.rebel_rebel_hiding >= 1 && attachment != AttachmentType::Tank && s.rebel_rebel <= s.rebel_rebel_hiding) {
        isCaveClearing = true;
        cave->ClearingTurn(global.cave_tactics, SpecialistMatches(at));
    }
    // Computed after the cave test because a soldier clearing a cave does not clear opium on the
    // same turn.
    isOpiumClearing = s.has_opium && s.full_intel && !isFighting && !isCaveClearing && global.opium_start
        && !s.zone_rebel_control && !s.has_rebel_base;
    StepDepots(at);

    ConfigureStatusImage();
    if (world_controller.events.tutorialMilitary && world_controller.events.tutorialMilitary()
        && at.ident() == "Charlie")
        lockMovement = true;
}

// Sets isFighting for the rest of the turn. The start sound plays only on the change into
// fighting, so a soldier already busy with a base or building joins an active fight without it.
void Soldier::StepFight(WorldSimulation& global, WorldController& world_controller, ZoneController& at)
{
    const ZoneSimulate& s = at.local();
    if (s.fight_active) {
        if (!isFighting) {
            if (attachment == AttachmentType::Tank)
                Sound("audio/Tank_Attacking_3", 0.6f);
            else
                Sound("audio/Start_of_combat-v1", 1.0f);
        }
        // With rebel_lethal on, a national soldier falls once progress is at 0.01 or less;
        // international soldiers and experts are not lost here.
        if (global.rebel_lethal && s.fight_progress <= 0.01f && party() == Partisan::National)
            LoseNationalSoldier(global, world_controller, at);
        isFighting = true;
        return;
    }
    // Outside combat the soldier fights what the player has found of the insurgents in its zone: their base,
    // or one of their buildings once the zone is fully known.
    isFighting = (s.has_rebel_base && RebelBase::DiscoveredIn(at) != nullptr)
        || (s.full_intel && GenericBuildingToken::HasBuildingOfFaction(at, GenericBuildingToken::Faction::Rebel, true));
}

// Undoes the soldier's counts, withdraws its open decision and removes the token last, while its
// zone and attachment can still be read by the earlier steps.
void Soldier::LoseNationalSoldier(WorldSimulation& global, WorldController& world_controller, ZoneController& at)
{
    // The action captures the zone and the world rather than this, because it is meant to run when
    // the soldier is gone.
    ZoneController* fallen = &at;
    WorldController* owner = &world_controller;
    // The decision follows the soldier's removal.
    destroyedAction = [owner, fallen] {
        if (owner->events.forceDecision) owner->events.forceDecision("nat_soldier_down", *fallen);
    };
    // This also lifts the support given to neighbours, so it must come while isSupporting is still
    // true.
    SoldierNumChange(at, -1);
    global.total_soldiers -= 1;
    global.total_nat_soldiers -= 1;
    UpdateAttachmentTotals(attachment, -1);
    korvun::Utils::EnsureIsPositive(global.total_soldiers, "global.total_soldiers");
    korvun::Utils::EnsureIsPositive(global.total_nat_soldiers, "global.total_nat_soldiers");
    korvun::Utils::EnsureIsPositive(global.total_int_soldiers, "global.total_int_soldiers");
    lostInCombat = true;
    // A restless unit's card goes with the unit.
    if (world_controller.events.removeDecisionAbout)
        world_controller.events.removeDecisionAbout(this, "warlord_soldier_withdraw");
    else if (world_controller.events.forceDecision)
        Log::Warning("WorldController.gameDecisions is not a GameDecisions instance! Cannot remove engaged national "
                     "soldier restless decision (if one exists).");
    // StepFight and OnSimulate go on using this object after the call, so the token has to stay
    // alive until the turn's step has returned.
    if (world_controller.tokens != nullptr) world_controller.tokens->DestroyToken(*this);
}

// Gathers in the soldier's own zone and, with soldier_intel_on_neighbours, in adjoining ones over
// links of positive weight. Support over water does not widen this reach. Zones already at
// soldier_intel_max are passed over.
void Soldier::StepIntel(WorldSimulation& global, WorldController& world_controller, ZoneController& at)
{
    std::vector<ZoneController*> searched;
    if (at.local().intel < global.soldier_intel_max) searched.push_back(&at);
    if (global.soldier_intel_on_neighbours)
        for (const Neighbour& link : at.neighbours) {
            ZoneController* other = link.Zone();
            if (other != nullptr && other->simulation && link.weight() > 0.0f
                && other->simulation->intel < global.soldier_intel_max && !other->simulation->eruption_zone_active)
                searched.push_back(other);
        }
    const bool blind = attachment == AttachmentType::Tank || IsScenario(world_controller, "WingCommander");
    for (ZoneController* target : searched) {
        // The factors multiply, so a national specialist in its element gathers six times the
        // base: 0.05 becomes 0.3. The match is judged by the zone being searched, not by the one
        // the soldier stands in.
        float c = ComputeSoldierIntelChange(world_controller, *target);
        if (nat_soldier) c *= 2.0f;
        if (SpecialistMatches(*target)) c *= 3.0f;
        if (blind) continue;
        isSearching = true;
        ZoneSimulate& s = target->local();
        s.intel += c;
        // While intel trails adjusted_intel it gets a further 0.1 after the gain: from 3.0 with a
        // gain of 0.2 and a target of 3.4 it goes to 3.2, then 3.3.
        if (s.adjusted_intel > s.intel) s.intel += 0.1f;
    }
}

// Runs the tour down by a rate that grows with strain. National soldiers have a tour only with the
// Warlord partner or in the Omnigovernor scenario.
void Soldier::StepTourOfDuty(WorldSimulation& global, WorldController& world_controller, ZoneController& at)
{
    const bool warlord = world_controller.partner == &Partner::Warlord();
    const bool omnigovernor = IsScenario(world_controller, "Omnigovernor");
    if (nat_soldier && !warlord && !omnigovernor) return;
    const bool chef = world_controller.launchdata && launch_queries::HasStaff(*world_controller.launchdata, "Chef");
    // With the Chef, an international soldier out of combat tires at 0.7 a turn instead of 1.
    float a = chef && int_soldier && !isFighting ? -0.7f : -1.0f;
    if (warlord || omnigovernor) a -= 0.4f;
    if (isFighting) {
        a -= 0.5f;
        if (at.local().fight_progress < 0.3f) a -= 1.0f;
    }
    // Applied last, so it eases the whole rate. Under the Warlord, fighting at progress 0.2 costs
    // 1 + 0.4 + 0.5 + 1 = 2.9 a turn, and 1.74 with the derrick.
    if (global.oil_coalition_extend && at.HasGenericBuilding(kOilDerrickBuilding)) a *= 0.6f;
    // Comparing the values before and after catches the turn on which the timer crosses zero, so
    // the question is not repeated while it runs on below.
    const float before = withdraw_timer;
    withdraw_timer += a;
    if (before > 0.0f && withdraw_timer <= 0.0f && !(global.no_int_withdraw && int_soldier)
        && !world_controller.IsTutorialActive())
        TriggerWithdrawDecision();
}

// Exposure builds up to the illness, the illness spreads to neighbouring zones, and treatment ends
// it. Exposure runs at 1 a turn; civil treatment lowers it only under government control. At
// treatment 1 with protective equipment it is 0.5 * 0.9 = 0.45, and at treatment 2 it stops.
void Soldier::StepMalaria(WorldSimulation& global, WorldController& world_controller, ZoneController& at)
{
    ZoneSimulate& s = at.local();
    float e = 1.0f;
    if (s.zone_gov_control)
        e = global.scenario_southern_civ_treatment == 2   ? 0.0f
            : global.scenario_southern_civ_treatment == 1 ? 0.5f
                                                          : 1.0f;
    if (global.scenario_southern_soldier_ppe) e *= 0.9f;
    scenario_southern_malaria_timer += std::max(e, 0.0f);
    static constexpr std::array<float, 4> kThreshold { 90.0f, 70.0f, 60.0f, 50.0f };
    // Indexes both four-entry tables in this method, so another difficulty level needs an entry in
    // each.
    const size_t difficulty = static_cast<size_t>(RulesDifficulty(global));
    // The first test covers a soldier infected by a neighbour, whose own timer may be far below
    // the threshold; it gets its notification here on its own step.
    if (scenario_southern_has_malaria || scenario_southern_malaria_timer >= kThreshold[difficulty]) {
        scenario_southern_has_malaria = true;
        if (!scenario_southern_malaria_notification) {
            scenario_southern_malaria_notification = true;
            world_controller.events.mapNotification.Invoke("Infected", s);
        }
    }
    if (!scenario_southern_has_malaria) return;
    scenario_southern_infection_timer = has_arrived()
        ? scenario_southern_infection_timer + (global.scenario_southern_soldier_ppe ? 0.65f : 1.0f)
        : 0.0f;
    // The limit is drawn again each turn, so the moment of spreading varies. At 1 a turn it cannot
    // come before 16 turns; at 0.65 with protective equipment it takes at least 25.
    if (scenario_southern_infection_timer >= static_cast<float>(Rand::Default().RandomInt(16, 22))) {
        std::vector<Soldier*> exposed;
        for (const Neighbour& link : at.neighbours) {
            ZoneController* other = link.Zone();
            if (other == nullptr || !other->simulation || link.connectionTerrain == Neighbour::TerrainWeight::None)
                continue;
            const ZoneSimulate& n = *other->simulation;
            // Each treatment shields a different kind of zone: full civil treatment those under
            // government control, the others those with a headquarters or a fort. Soldiers in a
            // shielded zone are not exposed.
            if ((global.scenario_southern_civ_treatment > 1 && n.zone_gov_control)
                || (global.scenario_southern_hq_treatment && n.has_militairy_hq)
                || (global.scenario_southern_garrison_treatment && n.num_forts >= 1))
                continue;
            for (Token* token : other->tokens)
                if (auto* soldier = dynamic_cast<Soldier*>(token);
                    soldier != nullptr && !soldier->scenario_southern_has_malaria)
                    exposed.push_back(soldier);
        }
        if (!exposed.empty()) {
            // The result is used directly as an index, which requires RandomInt to exclude its
            // upper bound.
            Soldier* infected
                = exposed[static_cast<size_t>(Rand::Default().RandomInt(0, static_cast<int32_t>(exposed.size())))];
            infected->scenario_southern_has_malaria = true;
            if (infected->zone() != nullptr) Trigger("soldier_infected_cross", *infected->zone());
        }
        // Restarts the wait even when no neighbour could be infected.
        scenario_southern_infection_timer = 0.0f;
    }
    static constexpr std::array<float, 4> kDifficultyFactor { 2.0f, 1.0f, 1.0f, 1.0f };
    // Set again on each turn of illness. At the first difficulty it is 0.2 for international
    // soldiers and 0.4 for others; at the rest, 0.1 and 0.2.
    scenario_southern_malaria_combat_mod = (int_soldier ? 0.1f : 0.2f) * kDifficultyFactor[difficulty];
    Trigger("soldier_infected", at);
    // A cure needs the headquarters treatment in either case; the garrison treatment only extends
    // it to zones with a fort. It comes after the modifier is set, so that the 1.0 written below
    // stands from the same turn.
    if (global.scenario_southern_hq_treatment
        && (s.has_militairy_hq || (global.scenario_southern_garrison_treatment && s.num_forts >= 1))) {
        scenario_southern_has_malaria = false;
        scenario_southern_malaria_notification = false;
        scenario_southern_malaria_combat_mod = 1.0f;
        scenario_southern_infection_timer = 0.0f;
        // Exposure starts over from a fresh random point, so a cured soldier can fall ill again.
        scenario_southern_malaria_timer = static_cast<float>(Rand::Default().RandomInt(-20, 20));
        Trigger("soldier_cleared", at);
        world_controller.events.mapNotification.Invoke("Antiparasitics", s);
    }
}

} // namespace korvun::game
