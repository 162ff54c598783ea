/*
 * Applies gifts directly to the running world's deployment and simulation; a world without a
 * deployment gets no soldier.
 */
#include "game/multiplayer/match/play/CardEffects.h"

#include "game/multiplayer/match/play/MultiplayerInteractor.h"
#include "game/tokens/Deployment.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"

#include <vector>

namespace korvun::game {

void CardEffects::GiftSoldier(Partisan type, AttachmentType attachment, int32_t training_time)
{
    // A timer of -1 means no withdraw timer, so no extensions are counted either.
    GiftSoldier(type, attachment, training_time, -1.0f, 0.0f);
}

void CardEffects::GiftSoldier(
    Partisan type, AttachmentType attachment, int32_t training_time, float withdrawTimer, float withdrawExtendedCount)
{
    Deployment* deployment = Deployment::Of(&world);
    if (deployment == nullptr) return;
    std::vector<AttachmentType> attachments;
    // None is left out, so the trainee gets an empty list and not a None entry.
    if (attachment != AttachmentType::None) attachments.push_back(attachment);
    deployment->SpawnTrainee(1, type, training_time, attachments, withdrawTimer, withdrawExtendedCount);
}

void CardEffects::GiftMoney(float amount)
{
    world.simulation->dollar_currency += amount;
    world.simulation->gifted_amount_diff += amount;
}

void CardEffects::GiftSupport(AbilityType type, float)
{
    // The pointer leads to the region's own counter, and is null for a kind without one.
    if (int32_t* count = MultiplayerInteractor::CoopSupportCount(*world.simulation, type)) ++*count;
}

void CardEffects::GiftZoneRebel() { }

} // namespace korvun::game
