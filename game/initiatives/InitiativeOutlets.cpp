/*
 * Stands in for the systems that an initiative's effects would reach. Requests for units pass
 * through Train to the world's token world; most other calls log what was asked or report that
 * nothing was done, so applying an initiative can carry on. ProjectPoolOutlets changes just the
 * builder pool, handing out the one the zone projects use.
 */
#include "game/initiatives/InitiativeOutlets.h"

#include "game/initiatives/Tech.h"
#include "game/zoneprojects/ZoneActions.h"

#include "game/world/ITokenWorld.h"
#include "game/world/WorldController.h"

#include "foundation/core/Log.h"

namespace korvun::game {

using korvun::engine::Log;

void WaitingInitiativeOutlets::UpdateTrainingTimes(int32_t turns, bool national)
{
    Log::Verbose("No training queue to lengthen by {0} turns ({1}).", turns, national ? "national" : "coalition");
}

// Both spawn methods come through here. The token world is looked up on each call, so outlets made
// before it exists start to deliver units once it is set; until then the answer is false and the
// caller logs the request.
bool WaitingInitiativeOutlets::Train(int32_t count, Partisan party, int32_t trainingTurns, AttachmentType attachment)
{
    if (m_world == nullptr || m_world->tokenWorld == nullptr) return false;
    std::vector<AttachmentType> attachments;
    // None becomes an empty list, not a list holding None.
    if (attachment != AttachmentType::None) attachments.push_back(attachment);
    // Units of an initiative stay until the game ends: no withdrawal timer.
    return m_world->tokenWorld->SpawnTrainee(count, party, trainingTurns, attachments, -1, 0);
}

void WaitingInitiativeOutlets::SpawnTrainee(
    int32_t count, bool national, int32_t trainingTurns, AttachmentType attachment)
{
    if (Train(count, national ? Partisan::National : Partisan::International, trainingTurns, attachment)) return;
    Log::Verbose("No training queue for {0} {1} soldiers of {2} turns.", count, national ? "national" : "coalition",
        trainingTurns);
}

// False tells the caller that there is no button for the attachment, so nothing was added to a
// stock.
bool WaitingInitiativeOutlets::IncreaseAvailable(AttachmentType)
{
    return false;
}

void WaitingInitiativeOutlets::ModifyCooldown(AbilityType, float change)
{
    Log::Verbose("No ability to change the cooldown of by {0}.", change);
}

void WaitingInitiativeOutlets::SetPassiveUnlocked(AbilityType, bool unlocked)
{
    Log::Verbose("No ability to {0}.", unlocked ? "unlock" : "lock");
}

// A specialist is a trainee of the Expert party, one at a time; a request that isn't taken is
// logged and not kept for later.
void WaitingInitiativeOutlets::SpawnExpert(int32_t trainingTurns, AttachmentType attachment)
{
    if (Train(1, Partisan::Expert, trainingTurns, attachment)) return;
    Log::Verbose("No training queue for a specialist of {0} turns.", trainingTurns);
}

void WaitingInitiativeOutlets::UnlockSubAbility(AbilityType ability, bool passive)
{
    Log::Verbose("No ability {0} to unlock the {1} part of.", ability, passive ? "passive" : "active");
}

void WaitingInitiativeOutlets::OffsetCooldownForCoop(AbilityType ability)
{
    Log::Verbose("No ability {0} to share the cooldown of.", ability);
}

// The values are dropped; only the message's name reaches the log.
void WaitingInitiativeOutlets::SendToOpponent(std::string_view message, const std::vector<float>&)
{
    Log::Verbose("No other player to send '{0}' to.", std::string(message));
}

void WaitingInitiativeOutlets::ShowIntelDiscovery(ZoneController&) { }

// Every ident is answered as unknown, since there are no perks here.
bool WaitingInitiativeOutlets::ApplyPerk(int32_t)
{
    return false;
}

void WaitingInitiativeOutlets::SendPerkToOpponent(int32_t perkIdent)
{
    Log::Verbose("No opponent to send perk {0} to.", perkIdent);
}

void WaitingInitiativeOutlets::UnlockInflationAchievement() { }

ProjectPoolOutlets::ProjectPoolOutlets(projects::ZoneActions& projects, WorldController* world)
    : WaitingInitiativeOutlets(world)
    , m_projects(projects)
{
}

// Returns the projects' own array by reference, so a builder added by an initiative is at once
// there for the projects. The base class's pool stays untouched, and the ZoneActions object must
// outlive these outlets.
BuilderPool& ProjectPoolOutlets::global_builder_pool()
{
    return m_projects.global_builder_pool;
}

} // namespace korvun::game
