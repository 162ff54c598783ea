#pragma once

#include "game/campaign/launch/AbstractLaunchDataGenerator.h"
#include "game/campaign/launch/ChallengePerkSelector.h"

#include <map>
#include <string>

namespace korvun::game {

enum class PerkType : int32_t;
class Perk;

/// A weekly challenge's launch description from its seed and difficulty: map and mirroring, region and
/// operation names, governor, advisors, zones held at the start, depots, caves and start-up perks. Each aspect
/// draws from a generator of its own, seeded with its own offset of the seed (+0 to +6), so every machine makes
/// the same challenge.
class ChallengeModeLaunchDataGenerator : public AbstractLaunchDataGenerator {
public:
    static const RandomGenerationProperties STAFF_GEN_PROPS;
    static const RandomGenerationProperties PRECONTROL_GEN_PROPS;
    static const RandomGenerationProperties OPPOSITE_PRECONTROL_GEN_PROPS;
    static constexpr int32_t TANK_DEPO_DICE_ROLLS = 2;
    static constexpr float TANK_DEPOT_GENERATION_CHANCE = 0.3f;
    static constexpr int32_t SPECIALIST_DEPO_DICE_ROLLS = 2;
    static constexpr float SPECIALIST_DEPOT_GENERATION_CHANCE = 0.3f;
    static constexpr int32_t CAVE_DICE_ROLLS = 6;
    static constexpr int32_t BRUTAL_CAVE_DICE_ROLLS = 9;
    static constexpr float CAVE_GENERATION_CHANCE = 0.6f;
    static constexpr float NO_CAVES_CHANCE = 0.1f;

    ChallengeModeLaunchDataGenerator(
        std::vector<std::string> leftOperationWords, std::vector<std::string> rightOperationWords);

    std::shared_ptr<LaunchData> GenerateLaunchData(int32_t seed, int32_t difficulty,
        std::vector<const Partner*>& availablePartners, std::vector<const Launcher*>& availableLevels) override;

    void GenerateMeta(LaunchData& launchData, int32_t seed, std::vector<const Launcher*>& availableLevels) const;
    void GenerateOperationName(LaunchData& launchData, int32_t seed) const;
    void GeneratePartner(LaunchData& launchData, int32_t seed, std::vector<const Partner*>& availablePartners) const;
    void GenerateStaff(LaunchData& launchData, int32_t seed) const;
    void GenerateZoneControl(
        LaunchData& launchData, int32_t seed, int32_t playerPerkCount, int32_t enemyPerkCount) const;
    void GenerateAdditionalMapFeatures(
        LaunchData& launchData, int32_t seed, int32_t playerPerkCount, int32_t enemyPerkCount) const;
    void GeneratePerks(LaunchData& launchData, int32_t seed) const;
    /// The perks a challenge may draw, by kind, in table order.
    static std::map<PerkType, std::vector<const Perk*>> CreatePerkDictionary();
    static ChallengePerkSelector CreatePerkSelector(const LaunchData& launchData);

private:
    std::vector<std::string> leftOperationWords;
    std::vector<std::string> rightOperationWords;
};

} // namespace korvun::game
