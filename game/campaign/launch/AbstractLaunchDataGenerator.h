#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace korvun::engine {
class IRand;
}

namespace korvun::game {

class LaunchData;
class Launcher;
class Partner;

/// The base of the launch descriptions made from a seed: every draw goes through the generator the caller
/// passes, in a fixed order, so one seed gives one game on every machine.
class AbstractLaunchDataGenerator {
public:
    virtual ~AbstractLaunchDataGenerator() = default;

    /// A launch description made from the seed for the difficulty, from the given governors and maps; the
    /// chosen map and governor are taken out of the lists.
    virtual std::shared_ptr<LaunchData> GenerateLaunchData(int32_t seed, int32_t difficulty,
        std::vector<const Partner*>& availablePartners, std::vector<const Launcher*>& availableLevels)
        = 0;

    /// Successes among `iterations` chances of `odds`; every chance is drawn, success or not.
    static int32_t RollWeightedDie(korvun::engine::IRand& rand, int32_t iterations, float odds);

    /// How many perks of each kind a generated game gets: a seeded total between 3 and 8 (one more on Brutal)
    /// shared out among insurgent, player and map perks, then balanced.
    class PerkGenerationCalculator {
    public:
        static constexpr int32_t MAX_REBEL_PERKS_NORMAL = 2;
        static constexpr int32_t MAX_REBEL_PERKS_BRUTAL = 3;
        static constexpr int32_t MAX_PLAYER_PERKS = 3;
        static constexpr int32_t MAX_MAP_PERKS = 5;

        PerkGenerationCalculator(int32_t difficulty, korvun::engine::IRand& rand);

        /// One round of the three kinds' shares, in an order shuffled by the generator.
        void PickMore(korvun::engine::IRand& rand);
        /// Evens out insurgent against player perks and splits the player and map counts into major and minor.
        void FinalizeCalculations(korvun::engine::IRand& rand, int32_t difficulty);

        int32_t perksSelected() const { return rebelPerksSelected + playerPerksSelected + mapPerksSelected; }
        int32_t remainingPerksToSelect() const { return MAX_PERKS - perksSelected(); }
        bool shouldGenerateMore() const { return perksSelected() != MAX_PERKS; }

        int32_t MAX_REBEL_PERKS = 0;
        int32_t MAX_PERKS = 0;
        int32_t rebelPerksSelected = 0;
        int32_t playerMajorPerksSelected = 0;
        int32_t playerMinorPerksSelected = 0;
        int32_t mapMajorPerksSelected = 0;
        int32_t mapMinorPerksSelected = 0;
        int32_t playerPerksSelected = 0;
        int32_t mapPerksSelected = 0;

    private:
        void PickRebel(korvun::engine::IRand& rand);
        void PickPlayer(korvun::engine::IRand& rand);
        void PickMap(korvun::engine::IRand& rand);
    };

    /// How many items of one kind to make: none on a skip chance, else a number in a range whose upper end
    /// always carries the brutal modifier and whose lower end carries it only on Brutal.
    class RandomGenerationProperties {
    public:
        RandomGenerationProperties(
            int32_t minItemsGenerated, int32_t maxItemsGenerated, int32_t brutalModifier, float skipChance);

        int32_t NumToGenerate(korvun::engine::IRand& rand, bool isBrutalDifficulty) const;

        int32_t minItemsGenerated;
        int32_t maxItemsGenerated;
        int32_t brutalModifier;
        float skipChance;
    };
};

} // namespace korvun::game
