/*
 * Rolls the numbers a launch is generated from: how many perks of each kind and how many items. A
 * PerkGenerationCalculator fixes its limits on construction, the Pick methods then raise the
 * rebel, player and map counts within them, and FinalizeCalculations() evens out the counts and
 * splits them into major and minor, so it belongs after the picks. All randomness comes from the
 * IRand passed in, so adding, removing or reordering a draw changes every later result for the
 * same seed.
 */
#include "game/campaign/launch/AbstractLaunchDataGenerator.h"

#include "game/app/tables/Difficulty.h"

#include "foundation/core/Rand.h"
#include "foundation/core/RandomExtensions.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace korvun::game {

using korvun::engine::IRand;

namespace {
// In the default rounding mode ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int32_t RoundHalfToEven(float value)
{
    return static_cast<int32_t>(std::nearbyint(value));
}
} // namespace

// Draws once per iteration whatever the outcomes, giving 0 to `iterations`. Zero or fewer
// iterations give 0 without a draw.
int32_t AbstractLaunchDataGenerator::RollWeightedDie(IRand& rand, int32_t iterations, float odds)
{
    int32_t successes = 0;
    for (int32_t i = 0; i < iterations; ++i)
        if (rand.Chance(odds)) ++successes;
    return successes;
}

// Every difficulty except Normal gets the Brutal rebel limit, but only Brutal adds one to the
// total. A roll of 4.5 rounds to 4, or to 6 on Brutal, where it becomes 5.5.
AbstractLaunchDataGenerator::PerkGenerationCalculator::PerkGenerationCalculator(int32_t difficulty, IRand& rand)
    : MAX_REBEL_PERKS(difficulty == Difficulty::Normal ? MAX_REBEL_PERKS_NORMAL : MAX_REBEL_PERKS_BRUTAL)
    , MAX_PERKS(RoundHalfToEven(rand.Normal(3.0f, 8.0f, 1.0f) + (difficulty == Difficulty::Brutal ? 1.0f : 0.0f)))
{
}

// Adds between 0 and `most` perks, so a pick may add nothing. With five perks left in total and
// two rebel places, it adds 0, 1 or 2. A limit already reached returns without a draw.
void AbstractLaunchDataGenerator::PerkGenerationCalculator::PickRebel(IRand& rand)
{
    if (perksSelected() == MAX_PERKS || rebelPerksSelected >= MAX_REBEL_PERKS) return;
    const int32_t most = std::min(MAX_PERKS - perksSelected(), MAX_REBEL_PERKS - rebelPerksSelected);
    rebelPerksSelected = std::clamp(rebelPerksSelected + rand.RandomInt(0, most + 1), 0, MAX_REBEL_PERKS);
}

// Works like PickRebel(), with the player limit in place of the rebel one.
void AbstractLaunchDataGenerator::PerkGenerationCalculator::PickPlayer(IRand& rand)
{
    if (playerPerksSelected >= MAX_PLAYER_PERKS || perksSelected() == MAX_PERKS) return;
    const int32_t most = std::min(MAX_PERKS - perksSelected(), MAX_PLAYER_PERKS - playerPerksSelected);
    playerPerksSelected = std::clamp(playerPerksSelected + rand.RandomInt(0, most + 1), 0, MAX_PLAYER_PERKS);
}

// Adds perks one at a time; away from the limits, a call adds none with a chance of 0.4 and
// exactly one with 0.6 * 0.4 = 0.24.
void AbstractLaunchDataGenerator::PerkGenerationCalculator::PickMap(IRand& rand)
{
    if (mapPerksSelected >= MAX_MAP_PERKS || perksSelected() == MAX_PERKS) return;
    // The chance is drawn before the limits are checked, so the stopping round still uses a draw.
    while (rand.Chance(0.6f) && mapPerksSelected < MAX_MAP_PERKS && perksSelected() < MAX_PERKS)
        ++mapPerksSelected;
    mapPerksSelected = std::clamp(mapPerksSelected, 0, MAX_MAP_PERKS);
}

void AbstractLaunchDataGenerator::PerkGenerationCalculator::PickMore(IRand& rand)
{
    enum class Step { Rebel, Player, Map };
    std::array<Step, 3> steps { Step::Rebel, Step::Player, Step::Map };
    // The steps share MAX_PERKS, so an early one can use up what a later one needs. Shuffling
    // varies which kind goes first.
    korvun::engine::RandomExtensions::Shuffle(steps, rand);
    for (const Step step : steps) {
        switch (step) {
        case Step::Rebel:
            PickRebel(rand);
            break;
        case Step::Player:
            PickPlayer(rand);
            break;
        case Step::Map:
            PickMap(rand);
            break;
        }
    }
}

void AbstractLaunchDataGenerator::PerkGenerationCalculator::FinalizeCalculations(IRand& rand, int32_t difficulty)
{
    // Narrows a gap of two or more by one: 4 rebel and 2 player perks become 4 and 3. The reverse
    // help for the rebels is given on Brutal only.
    if (rebelPerksSelected - playerPerksSelected >= 2)
        ++playerPerksSelected;
    else if (difficulty == Difficulty::Brutal && playerPerksSelected - rebelPerksSelected >= 2)
        rebelPerksSelected = std::clamp(rebelPerksSelected + 1, 0, MAX_REBEL_PERKS);
    if (mapPerksSelected == MAX_MAP_PERKS && playerPerksSelected == 0) playerPerksSelected = 1;

    const float major_share = rand.RandomFloat(0.3f, 0.7f);
    // Five player perks at a share of 0.5 give 2.5, rounded to 2 major, leaving 3 minor.
    // Subtracting keeps the two adding up to the total.
    playerMajorPerksSelected = RoundHalfToEven(major_share * static_cast<float>(playerPerksSelected));
    playerMinorPerksSelected = playerPerksSelected - playerMajorPerksSelected;
    // At most one map perk is major, with a chance of 0.15 per map perk: two give 0.3.
    mapMajorPerksSelected = rand.Chance(static_cast<float>(mapPerksSelected) * 0.15f) ? 1 : 0;
    mapMinorPerksSelected = mapPerksSelected - mapMajorPerksSelected;
}

AbstractLaunchDataGenerator::RandomGenerationProperties::RandomGenerationProperties(
    int32_t minItems, int32_t maxItems, int32_t brutal, float skip)
    : minItemsGenerated(minItems)
    , maxItemsGenerated(maxItems)
    , brutalModifier(brutal)
    , skipChance(std::clamp(skip, 0.0f, 1.0f))
{
}

int32_t AbstractLaunchDataGenerator::RandomGenerationProperties::NumToGenerate(
    IRand& rand, bool isBrutalDifficulty) const
{
    // The skip is drawn before the amount, so a skipped roll uses one draw fewer.
    if (rand.Chance(skipChance)) return 0;
    const int32_t low = minItemsGenerated + (isBrutalDifficulty ? brutalModifier : 0);
    const int32_t high = maxItemsGenerated + brutalModifier;
    // The upper bound is exclusive, so the + 1 lets `high` itself come up.
    return rand.RandomInt(low, high + 1);
}

} // namespace korvun::game
