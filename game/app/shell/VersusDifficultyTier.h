#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace korvun::game {

/// A competitive player's handicap by tier within the difficulty: the lower the tier, the more authority income,
/// starting authority and time before the insurgency, and the fewer starting insurgents.
class VersusDifficultyTier {
public:
    /// The difficulty's tables with `tier` (0 to 5, clamped with a logged error); an empty record for a
    /// difficulty outside Casual to Mega Brutal.
    static VersusDifficultyTier CreateDifficultyTier(int32_t difficulty, int32_t tier);

    float income_modifier() const { return At(incomeModifiersByTier); }
    float starting_auth_mod() const { return At(startingAuthModsByTier); }
    float invasion_shock_mod() const { return At(invasionShockModsByTier); }
    float starting_rebel_mod() const { return At(startingRebelModsByTier); }

    std::vector<float> incomeModifiersByTier;
    std::vector<float> startingAuthModsByTier;
    std::vector<float> invasionShockModsByTier;
    std::vector<float> startingRebelModsByTier;
    int32_t tier = 0;

private:
    /// The entry at the tier; 0 past a table's end (an empty record, or a tier its difficulty has no entry for).
    float At(const std::vector<float>& table) const
    {
        return tier >= 0 && static_cast<std::size_t>(tier) < table.size() ? table[static_cast<std::size_t>(tier)]
                                                                          : 0.0f;
    }
};

} // namespace korvun::game
