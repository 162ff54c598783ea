/*
 * Holds the table of named changes a developer can apply to the running game, and applies one by
 * name. BuildQuantities fills the table once, partly through small factories for recurring kinds
 * such as spawners and notices. ApplyDebugQuantity finds an entry, refuses it if it needs a zone
 * and the target has none, and otherwise runs its function with the sign. The functions of
 * zone-bound entries rely on that check and mostly use the zone without testing it, so they should
 * be run through it.
 */
#include "game/debug/DebugQuantities.h"

#include "game/events/BaseGameDecisions.h"
#include "game/events/WorldDecisions.h"
#include "game/map/zones/VerticalNotifications.h"
#include "game/tokens/CaveToken.h"
#include "game/tokens/Convoy.h"
#include "game/tokens/Deployment.h"
#include "game/tokens/Depots.h"
#include "game/tokens/GenericBuildingToken.h"
#include "game/tokens/Infrastructure.h"
#include "game/tokens/OpiumField.h"
#include "game/tokens/RebelBase.h"
#include "game/tokens/WorldTokens.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZonePositions.h"
#include "game/world/ZoneSimulate.h"
#include "game/zoneprojects/LocalActions.h"
#include "game/zoneprojects/ZoneActions.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "foundation/core/Log.h"
#include "foundation/core/Rand.h"

#include <algorithm>

namespace korvun::game {

using korvun::engine::Log;

namespace {

// A zone without laid-out spots gives a random position instead, so the caller gets a place either
// way.
eng::Vector2 SpotOf(ZoneController& zone, ZonePositions::Type type)
{
    ZonePositions* spots = zone.positions();
    return spots != nullptr ? spots->GetPosition(type) : zone.RandomPosition(8);
}

// Gives null without a token store or a zone, so callers that use the token have to test it.
Token* SpawnIn(DebugQuantityTarget& target, const char* templatePath)
{
    if (target.world.tokens == nullptr || target.zone == nullptr) return nullptr;
    return target.world.tokens->SpawnToken(*target.zone, templatePath);
}

// Makes an entry that reacts to a positive sign alone; removing does nothing. The path is captured
// as a bare pointer and must outlive the table, as a string literal does.
DebugQuantity Spawner(std::string name, const char* templatePath)
{
    return { std::move(name), true, [templatePath](DebugQuantityTarget& target, int32_t sign) {
                if (sign > 0) SpawnIn(target, templatePath);
            } };
}

// Needs no zone, since the trainee goes into the world's deployment queue; without a queue nothing
// happens.
DebugQuantity Trainee(std::string name, Partisan party)
{
    return { std::move(name), false, [party](DebugQuantityTarget& target, int32_t sign) {
                if (sign <= 0) return;
                if (Deployment* queue = Deployment::Of(&target.world)) queue->SpawnTrainee(1, party, 0);
            } };
}

// The member pointer selects which population of the zone changes, so one function serves the
// three support entries. Each step is five: a sign of -1 adds -5.
DebugQuantity Supporters(std::string name, Population ZoneSimulate::*group)
{
    return { std::move(name), true,
        [group](DebugQuantityTarget& target, int32_t sign) { (target.zone->local().*group).Add(5 * sign); } };
}

// The amount is drawn between low and high and then multiplied by the sign, so removing shows a
// negative amount from the same range. The style is kept as a function and asked for at each use,
// not while the table is being built.
DebugQuantity Notice(std::string name, float low, float high, const VerticalNotifications::Style& (*style)())
{
    return { std::move(name), true, [low, high, style](DebugQuantityTarget& target, int32_t sign) {
                if (target.notices == nullptr || target.noticeRand == nullptr) return;
                const float r = target.noticeRand->RandomFloat(low, high);
                target.notices->Add(target.zone, r * static_cast<float>(sign), style());
            } };
}

std::vector<DebugQuantity> BuildQuantities()
{
    std::vector<DebugQuantity> list;
    list.push_back(Spawner("tank_depot", "prefabs/tokens/TankDepot"));
    list.push_back(Spawner("specialist_depot", "prefabs/tokens/SpecialistDepot"));
    list.push_back({ "rebel hide", true, [](DebugQuantityTarget& target, int32_t sign) {
                        if (target.world.dotsystem != nullptr)
                            target.world.dotsystem->Hide(target.zone->index, sign, 0);
                    } });
    list.push_back(Spawner("cave", "prefabs/tokens/CaveToken"));
    list.push_back(Trainee("int_soldier", Partisan::International));
    list.push_back(Trainee("nat_soldier", Partisan::National));
    list.push_back({ "lip_health", false, [](DebugQuantityTarget& target, int32_t sign) {
                        if (target.world.tokens == nullptr) return;
                        Infrastructure* site = target.world.tokens->GetToken<Infrastructure>();
                        if (site == nullptr) return;
                        // The change comes before UpdateVisuals, so the visuals are refreshed from
                        // the new health.
                        site->health += 0.1f * static_cast<float>(sign);
                        site->UpdateVisuals();
                    } });
    list.push_back({ "Dollars", false, [](DebugQuantityTarget& target, int32_t sign) {
                        target.world.simulation->dollar_currency += 100.0f * static_cast<float>(sign);
                    } });
    // The sign works in reverse here: adding takes 10 away and removing gives 10 back, a finer
    // step than the 100 of "Dollars".
    list.push_back({ "-Dollars", false, [](DebugQuantityTarget& target, int32_t sign) {
                        target.world.simulation->dollar_currency -= 10.0f * static_cast<float>(sign);
                    } });
    list.push_back({ "auth_change_other", false, [](DebugQuantityTarget& target, int32_t sign) {
                        target.world.simulation->auth_change_other += 10.0f * static_cast<float>(sign);
                    } });
    list.push_back({ "add opium", true, [](DebugQuantityTarget& target, int32_t sign) {
                        ZoneSimulate& local = target.zone->local();
                        // A field token is made only where the zone has no opium yet. The
                        // production below changes whether or not that token could be made.
                        if (!local.has_opium && target.world.tokens != nullptr) {
                            Token* field = target.world.tokens->SpawnToken(*target.zone,
                                SpotOf(*target.zone, ZonePositions::Type::OpiumField), OpiumField::kTemplatePath, true);
                            if (field != nullptr) field->SetDiscovered(true);
                        }
                        // Each step is a tenth and the result is held between 0 and 1, so 0.95
                        // plus a step ends at 1.
                        local.opium_production
                            = std::clamp(local.opium_production + 0.1f * static_cast<float>(sign), 0.0f, 1.0f);
                    } });
    list.push_back({ "rebel rebel", true, [](DebugQuantityTarget& target, int32_t sign) {
                        ZoneSimulate& local = target.zone->local();
                        local.r2rr += static_cast<float>(sign);
                        local.rebel_visual_spawn_activity = true;
                    } });
    list.push_back({ "rebel base", true, [](DebugQuantityTarget& target, int32_t sign) {
                        if (sign <= 0 || target.world.tokens == nullptr) return;
                        target.world.tokens->SpawnToken(*target.zone,
                            SpotOf(*target.zone, ZonePositions::Type::RebelBase), RebelBase::kTemplatePath, true);
                    } });
    // Adds one entry per building type, named by the enum's own text. The name is dereferenced
    // unchecked, so each type below kTypeCount must have one in the enum's table.
    for (int32_t type = 0; type < GenericBuildingToken::kTypeCount; ++type) {
        const auto building = static_cast<GenericBuildingToken::Type>(type);
        const std::string name(*EngEnumInfo(eng::EnumTag<GenericBuildingToken::Type> {}).NameOf(type));
        list.push_back({ name, true, [building](DebugQuantityTarget& target, int32_t sign) {
                            if (sign <= 0) return;
                            // The cast gives null both when nothing was spawned and when the
                            // template made another kind of token, so one test covers both cases.
                            auto* token = dynamic_cast<GenericBuildingToken*>(
                                SpawnIn(target, GenericBuildingToken::kTemplatePath));
                            if (token == nullptr) {
                                Log::Warning("The building could not be made: its template holds no building.");
                                return;
                            }
                            // All building types share one template; this call is what makes the
                            // new token the chosen type.
                            token->Setup(building);
                        } });
    }
    list.push_back(Supporters("rebel support", &ZoneSimulate::hostile_supporter));
    list.push_back(Supporters("neutral support", &ZoneSimulate::neutral_supporter));
    list.push_back(Supporters("gov support", &ZoneSimulate::gov_supporter));
    list.push_back(Notice("Peace Notification", 1.0f, 100.0f, &VerticalNotifications::Peace));
    list.push_back(Notice("Authority Notification", 0.0f, 15.0f, &VerticalNotifications::Authority));
    // The sign is ignored: adding and removing both force the same decision ten times in a row for
    // the zone.
    list.push_back({ "Many Decisions", true, [](DebugQuantityTarget& target, int32_t) {
                        BaseGameDecisions* decisions = DecisionsOf(target.world);
                        if (decisions == nullptr) return;
                        for (int i = 0; i < 10; ++i)
                            decisions->ForceDecision("surge_happening", target.zone, nullptr, {});
                    } });
    // Adding spawns a hammer in every zone and remembers its animation in the target's list; any
    // other sign destroys the remembered ones. The list holds handles, and those whose entity no
    // longer exists are passed over.
    list.push_back({ "Hammers", false, [](DebugQuantityTarget& target, int32_t sign) {
                        if (sign >= 1) {
                            for (ZoneController* zone : target.world.zones) {
                                const ZoneController::Hammer hammer = zone->SpawnRandomHammer();
                                // The hammers are spawned even when the target has no list to
                                // remember them in.
                                if (target.hammers != nullptr && hammer.animation.Get() != nullptr)
                                    target.hammers->push_back(hammer.animation);
                            }
                            return;
                        }
                        if (target.hammers == nullptr) return;
                        for (const eng::Handle<eng::Entity>& kept : *target.hammers)
                            if (eng::Entity* animation = kept.Get()) eng::Destroy(*animation);
                    } });
    list.push_back({ "Destroy zone action by chance", true, [](DebugQuantityTarget& target, int32_t) {
                        if (projects::ZoneActions* actions = projects::ZoneActions::Of(target.world))
                            actions->Of(*target.zone).DestroyRandomAction();
                    } });
    // Spawns a convoy and sends it off at once, or removes it again if no destination is found, so
    // that none is left standing without a target.
    list.push_back({ "Convoy", true, [](DebugQuantityTarget& target, int32_t sign) {
                        if (sign <= 0) return;
                        auto* convoy = dynamic_cast<Convoy*>(SpawnIn(target, Convoy::kTemplatePath));
                        if (convoy == nullptr) return;
                        WorldSimulation& global = *target.world.simulation;
                        const bool started = global.lip_started;
                        // The flag is raised just while the destination is chosen and then put
                        // back to its earlier value. Without the restore, a test convoy would
                        // leave the region marked as started.
                        global.lip_started = true;
                        ZoneController* destination = convoy->ChooseDestination(true);
                        global.lip_started = started;
                        if (destination != nullptr) {
                            Log::Debug("Send convoy to {0}", destination->ToString());
                        } else {
                            Log::Debug("Convoy not sent. No target available.");
                            // The token store needs no test here, because a convoy exists only if
                            // SpawnIn found one.
                            target.world.tokens->DestroyToken(*convoy);
                        }
                    } });
    list.push_back({ "Dam", true, [](DebugQuantityTarget& target, int32_t sign) {
                        if (sign <= 0) return;
                        // The region is marked only after the token was really made, so a failed
                        // spawn leaves the flag as it was.
                        if (SpawnIn(target, "prefabs/tokens/Dam") != nullptr)
                            target.world.simulation->region_has_lip = true;
                    } });
    return list;
}

} // namespace

// The table is built on the first call and stays unchanged afterwards, so references and the
// pointers from FindDebugQuantity remain valid for the rest of the run.
const std::vector<DebugQuantity>& DebugQuantities()
{
    static const std::vector<DebugQuantity> list = BuildQuantities();
    return list;
}

// The name must match exactly, case included. If two entries shared a name, the one added earlier
// would be found.
const DebugQuantity* FindDebugQuantity(std::string_view name)
{
    for (const DebugQuantity& quantity : DebugQuantities())
        if (quantity.name == name) return &quantity;
    return nullptr;
}

// Empty text means the change was run, anything else is the reason it was refused. Running is no
// proof of effect: a spawner given -1, for example, does nothing and still answers with empty
// text.
std::string ApplyDebugQuantity(std::string_view name, DebugQuantityTarget& target, int32_t sign)
{
    const DebugQuantity* quantity = FindDebugQuantity(name);
    if (quantity == nullptr) return "there is no debug change named '" + std::string(name) + "'";
    if (quantity->needsZone && target.zone == nullptr) return "'" + std::string(name) + "' needs a zone";
    quantity->apply(target, sign);
    return {};
}

} // namespace korvun::game
