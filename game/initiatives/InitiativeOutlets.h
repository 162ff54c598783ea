#pragma once

#include "game/zoneprojects/LocalActions.h"

#include "customscenarios/TechVariables.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace korvun::game {

class Tech;
class WorldController;
class WorldSimulation;
class ZoneController;

using projects::Builder;
using BuilderPool = std::array<int32_t, projects::kBuilderKinds>;

/// Where an initiative's effects reach beyond the region state and the card: the zone projects' builder pools,
/// the training queue, abilities, unit attachments, the other player of a match, perks and achievements. Each is its
/// own system: an assembled game's outlets reach them (game/session), and the waiting outlets below stand in for
/// those a world without them lacks.
class IInitiativeOutlets {
public:
    using AbilityType = com::korvunworks::foundation::TechVariables::AbilityType;
    using AttachmentType = com::korvunworks::foundation::TechVariables::AttachmentType;

    virtual ~IInitiativeOutlets() = default;
    virtual BuilderPool& global_builder_pool() = 0;
    /// Lengthens (or shortens) the training of soldiers already queued.
    virtual void UpdateTrainingTimes(int32_t turns, bool national) = 0;
    virtual void SpawnTrainee(int32_t count, bool national, int32_t trainingTurns, AttachmentType attachment) = 0;
    /// One more of that attachment in stock; false when the game has no button for it.
    virtual bool IncreaseAvailable(AttachmentType attachment) = 0;
    /// Adds to the cooldown modifier of the parent of that passive ability.
    virtual void ModifyCooldown(AbilityType passive, float change) = 0;
    virtual void SetPassiveUnlocked(AbilityType passive, bool unlocked) = 0;
    /// Queues one specialist with that attachment.
    virtual void SpawnExpert(int32_t trainingTurns, AttachmentType attachment) = 0;
    /// Unlocks the passive or the active sub-ability of that ability.
    virtual void UnlockSubAbility(AbilityType ability, bool passive) = 0;
    /// Moves the active sub-ability's cooldown as a co-operative match shares it.
    virtual void OffsetCooldownForCoop(AbilityType ability) = 0;
    /// A message with its values for the other player of a multiplayer match.
    virtual void SendToOpponent(std::string_view message, const std::vector<float>& parameters) = 0;
    /// The zone's new intel shown: its effect, its insurgents revealed for a moment, its sound.
    virtual void ShowIntelDiscovery(ZoneController& zone) = 0;
    /// False when no perk has that ident.
    virtual bool ApplyPerk(int32_t perkIdent) = 0;
    virtual void SendPerkToOpponent(int32_t perkIdent) = 0;
    virtual void UnlockInflationAchievement() = 0;
    /// Before an initiative held by one partner alone, or shared by both, applies in a co-operative match it is
    /// claimed from the partner's game: true when the claim went out, and the purchase then waits for the answer.
    virtual bool ClaimFromPartner(const Tech& /*tech*/) { return false; }
    /// Tells the partner of a co-operative match of an initiative bought (or removed) here.
    virtual void NotifyPartnerOfPurchase(const Tech& /*tech*/, bool /*purchased*/) { }
};

/// The outlets of a game whose other systems have not joined yet: the builder pools are kept here, units go to
/// the world's training queue once its tokens stand, the rest is logged and left.
class WaitingInitiativeOutlets : public IInitiativeOutlets {
public:
    explicit WaitingInitiativeOutlets(WorldController* world = nullptr)
        : m_world(world)
    {
    }
    BuilderPool& global_builder_pool() override { return m_pool; }
    void UpdateTrainingTimes(int32_t turns, bool national) override;
    void SpawnTrainee(int32_t count, bool national, int32_t trainingTurns, AttachmentType attachment) override;
    bool IncreaseAvailable(AttachmentType attachment) override;
    void ModifyCooldown(AbilityType passive, float change) override;
    void SetPassiveUnlocked(AbilityType passive, bool unlocked) override;
    void SpawnExpert(int32_t trainingTurns, AttachmentType attachment) override;
    void UnlockSubAbility(AbilityType ability, bool passive) override;
    void OffsetCooldownForCoop(AbilityType ability) override;
    void SendToOpponent(std::string_view message, const std::vector<float>& parameters) override;
    void ShowIntelDiscovery(ZoneController& zone) override;
    bool ApplyPerk(int32_t perkIdent) override;
    void SendPerkToOpponent(int32_t perkIdent) override;
    void UnlockInflationAchievement() override;

private:
    /// Whether the world's training queue took the units.
    bool Train(int32_t count, Partisan party, int32_t trainingTurns, AttachmentType attachment);

    WorldController* m_world = nullptr;
    BuilderPool m_pool {};
};

/// The outlets of a game with zone projects: initiatives add and take builders from the projects' own pools;
/// the other systems still wait.
class ProjectPoolOutlets : public WaitingInitiativeOutlets {
public:
    explicit ProjectPoolOutlets(projects::ZoneActions& projects, WorldController* world = nullptr);
    BuilderPool& global_builder_pool() override;

private:
    projects::ZoneActions& m_projects;
};

} // namespace korvun::game
