/*
 * Turns a difficulty and a tier number into a record of four handicap tables plus the tier that
 * picks from them. The tables are built once and copied into each record, so changing one record
 * leaves the others alone. The accessors read the entry at the record's tier when they are called.
 */
#include "game/app/shell/VersusDifficultyTier.h"

#include "foundation/core/Log.h"

#include <algorithm>
#include <array>

namespace korvun::game {

using korvun::engine::Log;

namespace {

struct Tables {
    std::vector<float> income;
    std::vector<float> startingAuth;
    std::vector<float> invasionShock;
    std::vector<float> startingRebels;
};

/// By difficulty, Casual to Mega Brutal; Mega Brutal has an entry for the ultra tier too.
const std::array<Tables, 4>& TablesByDifficulty()
{
    // Each row lists its tables in the field order of Tables, and the position inside a table is
    // the tier. Difficulty 1 at tier 2 gives 0.04, 3, 3 and -0.15.
    static const std::array<Tables, 4> tables { {
        { { 0.06f, 0.04f, 0.02f, 0.01f, 0.0f }, { 4, 3, 2, 1, 0 }, { 4, 3, 2, 1, 0 }, { 0, 0, 0, 0, 0 } },
        { { 0.1f, 0.06f, 0.04f, 0.02f, 0.0f }, { 7, 4, 3, 1, 0 }, { 7, 4, 3, 1, 0 },
            { -0.4f, -0.25f, -0.15f, -0.08f, 0.0f } },
        { { 0.13f, 0.08f, 0.05f, 0.02f, 0.0f }, { 7, 4, 3, 1, 0 }, { 8, 5, 3, 2, 0 },
            { -0.3f, -0.19f, -0.11f, -0.06f, 0.0f } },
        { { 0.15f, 0.09f, 0.06f, 0.04f, 0.0f, 0.0f }, { 10, 6, 4, 3, 0, 0 }, { 13, 8, 5, 3, 0, 0 },
            { 0, 0, 0, 0, 0, 0 } },
    } };
    return tables;
}

} // namespace

VersusDifficultyTier VersusDifficultyTier::CreateDifficultyTier(int32_t difficulty, int32_t tier)
{
    if (tier < 0 || tier > 5) {
        Log::Error("Tried to create difficulty tier with out of bounds tier of {0}, clamping", tier);
        // Tier 5 passes for each difficulty, though the first three have entries only up to tier
        // 4; At gives 0 there.
        tier = std::clamp(tier, 0, 5);
    }
    const auto& all = TablesByDifficulty();
    if (difficulty < 0 || difficulty >= static_cast<int32_t>(all.size())) {
        Log::Error("Tried to create a DifficultyTier with difficulty {0} but this difficulty is not supported. "
                   "Returning default.",
            difficulty);
        return {};
    }
    const Tables& tables = all[static_cast<size_t>(difficulty)];
    VersusDifficultyTier record;
    record.incomeModifiersByTier = tables.income;
    record.startingAuthModsByTier = tables.startingAuth;
    record.invasionShockModsByTier = tables.invasionShock;
    record.startingRebelModsByTier = tables.startingRebels;
    record.tier = tier;
    return record;
}

} // namespace korvun::game
