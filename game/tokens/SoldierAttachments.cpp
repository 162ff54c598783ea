/*
 * Rules and bookkeeping for what a soldier carries. CanUseAttachment judges a candidate without
 * changing anything, AddAttachment counts the old kind out before handing over to the base class,
 * and OnAttachmentAdded counts the new kind in. OnAttachmentAdded and ResetAttachment also switch
 * the zone's specialist effect on and off, in both cases only once the unit has started.
 * StepDepots stands apart and works the found depots of the zone.
 */
#include "game/tokens/Depots.h"
#include "game/tokens/Soldier.h"

#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

namespace korvun::game {

AttachmentFailReason Soldier::CanUseAttachment(AttachmentType candidate)
{
    // The order of the tests decides the answer: a tank offered to a tank unit is Duplicate, not
    // InvalidReplacement. A rural specialist offered an urban one gets NoneReplacement, and
    // offered a tank in a forest it gets TerrainNotSuitable unless the simulation lets tanks
    // ignore terrain.
    if (attachment == candidate) return AttachmentFailReason::Duplicate;
    if (attachment == AttachmentType::Tank) return AttachmentFailReason::InvalidReplacement;
    const AttachmentFailReason free
        = attachment != AttachmentType::None ? AttachmentFailReason::NoneReplacement : AttachmentFailReason::None;
    if (candidate != AttachmentType::Tank) return free;
    const bool tanksIgnoreTerrain = world != nullptr && world->simulation && world->simulation->tanks_ignore_terrain;
    if (zone() != nullptr && (zone()->HasTag("forest") || zone()->HasTag("mountain")) && !tanksIgnoreTerrain)
        return AttachmentFailReason::TerrainNotSuitable;
    return free;
}

void Soldier::AddAttachment(AttachmentType added)
{
    // Must come before the base call, while attachment still names the old kind.
    if (attachment != AttachmentType::None) UpdateAttachmentTotals(attachment, -1);
    TravelToken::AddAttachment(added);
    attachmentEffect = AttachmentRipple(added);
    if (!attachmentEffect.empty() && world != nullptr && zone() != nullptr)
        world->events.effect.Invoke(attachmentEffect, zone()->local());
    // A tank shows its own, larger dots once the unit stands in its zone.
    if (added == AttachmentType::Tank && Arrived()) ShowDots();
}

void Soldier::OnAttachmentAdded(AttachmentType added)
{
    UpdateAttachmentTotals(added, 1);
    // A unit placed with its attachment enters its zone's specialist effect when it starts.
    if (added != AttachmentType::None && hasStarted) UpdateLocalSepecialistBuffs(true, nullptr);
}

bool Soldier::ResetAttachment(AttachmentType)
{
    if (hasStarted) UpdateLocalSepecialistBuffs(false, nullptr);
    return true;
}

std::string Soldier::AttachmentRipple(AttachmentType kind)
{
    switch (kind) {
    case AttachmentType::Tank:
        return "prefabs/Particles/TankCollectRipple";
    case AttachmentType::RuralSpecialist:
        return "prefabs/Particles/SpecialistRuralRipple";
    case AttachmentType::RemoteSpecialist:
        return "prefabs/Particles/SpecialistRemoteRipple";
    case AttachmentType::UrbanSpecialist:
        return "prefabs/Particles/SpecialistUrbanRipple";
    default:
        return {};
    }
}

void Soldier::StepDepots(ZoneController& at)
{
    // Cleared first, so a turn cut short by a fight or other work keeps neither flag from the turn
    // before. A zone with both depots found gives each its point in the same turn.
    isGatheringTankDepot = false;
    isGatheringSpecialistDepot = false;
    if (isFighting || isCaveClearing || !has_arrived() || isWithdrawing || isOpiumClearing) return;
    if (TankDepot* depot = FindInZone<TankDepot>(at); depot != nullptr && depot->discovered()) {
        depot->points_elapsed += 1.0f;
        isGatheringTankDepot = true;
    }
    if (SpecialistDepot* depot = FindInZone<SpecialistDepot>(at); depot != nullptr && depot->discovered()) {
        depot->points_elapsed += 1.0f;
        isGatheringSpecialistDepot = true;
    }
}

} // namespace korvun::game
