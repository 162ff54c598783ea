/*
 * Fills the world's event hooks with lambdas that reach into concrete token types, so code raising
 * an event needs to know only zones, numbers and paths. The spawning hooks create tokens, the
 * others damage rebel bases or answer questions about what stands on the map. Most check their
 * zone or token store first and do nothing, or give an empty answer, when it is absent. They hold
 * the world by reference where they need it, so such a hook must not be called after the world is
 * gone.
 */
#include "game/tokens/MapTokenHooks.h"

#include "game/tokens/CaveToken.h"
#include "game/tokens/Depots.h"
#include "game/tokens/GenericBuildingToken.h"
#include "game/tokens/Infrastructure.h"
#include "game/tokens/MapTokenRules.h"
#include "game/tokens/OpiumField.h"
#include "game/tokens/PlagueBuildingToken.h"
#include "game/tokens/RebelBase.h"
#include "game/tokens/WorldTokens.h"
#include "game/world/WorldController.h"
#include "game/world/ZoneSimulate.h"

#include <algorithm>

namespace korvun::game {

void ConnectMapTokenHooks(WorldController& world)
{
    WorldEvents& events = world.events;
    events.spawnGenericBuilding = [&world](ZoneSimulate& zone, int32_t type) {
        // The number is checked before the cast, since a value outside 0 to kTypeCount - 1 would
        // name no building type.
        if (zone.zone == nullptr || type < 0 || type >= GenericBuildingToken::kTypeCount) return;
        GenericBuildingToken::SpawnGenericBuilding(static_cast<GenericBuildingToken::Type>(type), world, *zone.zone);
    };
    events.spawnSpecialistDepot = [&world](ZoneSimulate& zone, int32_t kind) {
        if (zone.zone == nullptr || world.tokens == nullptr) return;
        Token* token
            = world.tokens->SpawnToken(*zone.zone, zone.zone->position(), SpecialistDepot::kTemplatePath, true);
        // The cast gives null both for a failed spawn and for a token of another class, and the
        // kind is then not applied.
        if (auto* depot = dynamic_cast<SpecialistDepot*>(token))
            depot->SetType(static_cast<SpecialistDepot::SpecialistType>(kind));
    };
    events.spawnPlague = [&world](ZoneSimulate& zone) {
        if (zone.zone != nullptr) PlagueBuildingToken::SpawnPlagueInZone(world, *zone.zone);
    };
    events.hasCave
        = [](const ZoneSimulate& zone) { return zone.zone != nullptr && CaveToken::In(*zone.zone) != nullptr; };
    events.damageDiscoveredRebelBases = [](ZoneSimulate& zone, int32_t healingDelay, float damage) {
        if (zone.zone == nullptr) return;
        // Only discovered bases are hit, and each one in the zone takes the full damage rather
        // than a share. Health is not floored at zero here.
        for (Token* token : zone.zone->tokens)
            if (auto* base = dynamic_cast<RebelBase*>(token); base != nullptr && base->discovered()) {
                base->healing_delay = healingDelay;
                base->health -= damage;
            }
    };
    events.rebelBaseSighting = [](const ZoneSimulate& zone) {
        RebelBaseSighting sighting;
        if (zone.zone == nullptr) return sighting;
        // The first discovered base settles the answer. With hidden ones only, the last in the
        // list is reported: progress 0.6 followed by 0.2 gives 0.2, not the higher value.
        for (Token* token : zone.zone->tokens)
            if (const auto* base = dynamic_cast<const RebelBase*>(token)) {
                sighting.exists = true;
                sighting.discovered = base->discovered();
                sighting.discoveryProgress = base->DiscoveredProgression();
                if (sighting.discovered) break;
            }
        return sighting;
    };
    events.projectsNeedingConvoy = [&world]() {
        // The count is taken afresh at each call, so a project stops counting once enough supplies
        // are on the road to it.
        if (world.tokens == nullptr) return 0;
        const std::vector<Infrastructure*>& all = world.tokens->Projects();
        return static_cast<int32_t>(std::count_if(
            all.begin(), all.end(), [](const Infrastructure* project) { return project->needs_convoy(); }));
    };
    // The world's own placement record says whether a headquarters stands; a placement made without its token
    // has nothing to lose health.
    events.headquartersHealth = [&world]() { return world.nexus != nullptr ? world.nexus->health : 1.0f; };
    // One entry per building, so a zone with two buildings appears twice; callers wanting distinct
    // zones must remove the repeats.
    events.genericBuildingZones = [&world]() {
        std::vector<ZoneController*> zones;
        if (world.tokens != nullptr)
            for (GenericBuildingToken* building : world.tokens->GetTokens<GenericBuildingToken>())
                zones.push_back(building->zone());
        return zones;
    };
    // Opium fields stand at their zone's field spot; other kinds at a random spot of the zone.
    events.spawnToken = [&world](const std::string& path, ZoneSimulate& zone) {
        if (zone.zone == nullptr || world.tokens == nullptr) return;
        if (path == OpiumField::kTemplatePath)
            world.tokens->SpawnToken(
                *zone.zone, map_token_rules::NamedSpot(*zone.zone, ZonePositions::Type::OpiumField), path, true);
        else
            world.tokens->SpawnToken(*zone.zone, path);
    };
}

} // namespace korvun::game
