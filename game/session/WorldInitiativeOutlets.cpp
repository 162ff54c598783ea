/*
 * Carries an initiative's effects into the systems found on the world when each call arrives, so a
 * system added after this object was built is still reached. The ability methods go through
 * AbilitiesOf and do nothing when there is no ability system. Training times alone fall back to
 * the base class, while attachments and perks report failure through their return value. Intel and
 * the achievement leave as world events for listeners to answer.
 */
#include "game/session/WorldInitiativeOutlets.h"

#include "game/tokens/Ability.h"
#include "game/tokens/AbilitySystem.h"
#include "game/tokens/Deployment.h"
#include "game/tokens/TokenAttachments.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"

#include "game/app/perks/Perk.h"
#include "game/app/progress/Achievement.h"

#include "foundation/core/Log.h"

#include "eng/core/Entity.h"

namespace korvun::game {

using korvun::engine::Log;

namespace {

// May return null after logging a warning, so each caller tests the result before using it.
AbilitySystem* AbilitiesOf(WorldController& world)
{
    AbilitySystem* abilities = world.GetEntity().Get<AbilitySystem>();
    if (abilities == nullptr) Log::Warning("The game has no abilities for an initiative to reach.");
    return abilities;
}

} // namespace

WorldInitiativeOutlets::WorldInitiativeOutlets(projects::ZoneActions& projects, WorldController& world)
    : ProjectPoolOutlets(projects, &world)
    , m_world(world)
{
}

void WorldInitiativeOutlets::UpdateTrainingTimes(int32_t turns, bool national)
{
    if (Deployment* queue = Deployment::Of(&m_world))
        queue->UpdateTrainingTimes(turns, national ? Partisan::National : Partisan::International);
    else
        ProjectPoolOutlets::UpdateTrainingTimes(turns, national);
}

// False means nothing was added: there is no attachment bar, or it holds no instance of this type.
bool WorldInitiativeOutlets::IncreaseAvailable(AttachmentType attachment)
{
    TokenAttachments* bar = TokenAttachments::Of(&m_world);
    if (bar == nullptr || bar->GetInstance(attachment) == nullptr) return false;
    bar->AddPerkAttachment(attachment, true);
    return true;
}

void WorldInitiativeOutlets::ModifyCooldown(AbilityType passive, float change)
{
    AbilitySystem* abilities = AbilitiesOf(m_world);
    if (abilities == nullptr) return;
    // The change is added to the current modifier, and Ability::ModifyCooldown receives the sum: a
    // modifier of 1.0 and a change of -0.5 pass 0.5, which turns 25 remaining turns of a 50-turn
    // delay into 13.
    if (Ability::SubAbility* part = abilities->Find(passive, SubAbilityType::passive))
        part->parent.ModifyCooldown(part->parent.aa_cooldown_modifier + change);
}

void WorldInitiativeOutlets::SetPassiveUnlocked(AbilityType passive, bool unlocked)
{
    AbilitySystem* abilities = AbilitiesOf(m_world);
    if (abilities == nullptr) return;
    if (unlocked)
        abilities->Unlock(passive, SubAbilityType::passive, false);
    else
        abilities->Lock(passive, SubAbilityType::passive);
}

void WorldInitiativeOutlets::UnlockSubAbility(AbilityType ability, bool passive)
{
    if (AbilitySystem* abilities = AbilitiesOf(m_world))
        abilities->Unlock(ability, passive ? SubAbilityType::passive : SubAbilityType::active, false);
}

void WorldInitiativeOutlets::OffsetCooldownForCoop(AbilityType ability)
{
    AbilitySystem* abilities = AbilitiesOf(m_world);
    if (abilities == nullptr || m_world.simulation == nullptr) return;
    if (Ability::SubAbility* part = abilities->Find(ability, SubAbilityType::active))
        part->OffsetCooldownForCoop(*m_world.simulation);
}

void WorldInitiativeOutlets::ShowIntelDiscovery(ZoneController& zone)
{
    if (zone.simulation != nullptr) m_world.events.IntelFound(*zone.simulation);
}

bool WorldInitiativeOutlets::ApplyPerk(int32_t perkIdent)
{
    // Both a failed lookup and a null result count as an unknown perk, and the world is left
    // untouched.
    const Perk* perk = nullptr;
    if (!Perk::FindByIdent(perkIdent).TryGet(perk) || perk == nullptr) return false;
    perk->ApplyWhileInGame(m_world);
    return true;
}

void WorldInitiativeOutlets::UnlockInflationAchievement()
{
    // Only the identifier is sent; WorldServices looks the achievement up by it and unlocks it.
    m_world.events.achievement.Invoke(Achievement::inflation_high().iOSIdent);
}

} // namespace korvun::game
