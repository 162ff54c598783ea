#pragma once

#include "game/initiatives/InitiativeOutlets.h"

namespace korvun::game {

/// The initiatives' outlets of an assembled game: where an initiative reaches the abilities, the training queue,
/// the unit attachments, the perks and the achievements, it acts on the game's own systems.
class WorldInitiativeOutlets : public ProjectPoolOutlets {
public:
    WorldInitiativeOutlets(projects::ZoneActions& projects, WorldController& world);

    void UpdateTrainingTimes(int32_t turns, bool national) override;
    bool IncreaseAvailable(AttachmentType attachment) override;
    void ModifyCooldown(AbilityType passive, float change) override;
    void SetPassiveUnlocked(AbilityType passive, bool unlocked) override;
    void UnlockSubAbility(AbilityType ability, bool passive) override;
    void OffsetCooldownForCoop(AbilityType ability) override;
    void ShowIntelDiscovery(ZoneController& zone) override;
    bool ApplyPerk(int32_t perkIdent) override;
    void UnlockInflationAchievement() override;

private:
    WorldController& m_world;
};

} // namespace korvun::game
