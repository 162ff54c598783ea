/*
 * Runs the weekly challenge's part of a game: it looks up the kept high score, fills in a region's
 * start values and saves or loads the challenge's own fields.
 */
#include "game/app/shell/LaunchNeighbours.h"

#include "game/app/perks/Perk.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Difficulty.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"
#include "game/campaign/ScoreCard.h"

#include "foundation/core/Log.h"
#include "foundation/core/Rand.h"
#include "foundation/data/Context.h"

#include <algorithm>

namespace korvun::game {

ChallengeHighScore Challenge::GetHighScore() const
{
    const ChallengeSettings& kept = App::sharedSettings().challengeSettings;
    // Brutal has its own record; every other difficulty shares the normal one.
    const ChallengeHighScore& best
        = difficulty == Difficulty::Brutal ? kept.brutalChallengeHighScore : kept.normalChallengeHighScore;
    // A kept score of seed 41 is not returned for a challenge of seed 42; the caller gets an empty
    // score marked 42, and the settings stay unchanged.
    if (best.seed == seed) return best;
    ChallengeHighScore empty;
    empty.seed = seed;
    return empty;
}

void Challenge::Setup(RegionStartValues& region, korvun::engine::IRand& regionRand) const
{
    region.initial_gov_zones = initialPlayerZones;
    region.initial_rebel_zones = initialEnemyZones;
    region.num_caves_start = caves;
    region.num_tank_depos = tankDepots;
    region.num_specialist_depos = specialistDepots;
    // With 10 zones, a draw of 0 gives 11, 1 leaves 10 and 3 gives 8.
    region.starting_intel_zones = region.starting_intel_zones - regionRand.RandomInt(0, 6) + 1;
}

void Challenge::Serialize(korvun::engine::Context& context, korvun::engine::Phase)
{
    // Older data has no such record, so nothing is read and the members keep their values.
    if (context.version < korvun::engine::SerializationVersion::V25) return;
    context.Serialize(isCompleted);
    context.Serialize(initialPlayerZones);
    context.Serialize(initialEnemyZones);
    context.Serialize(tankDepots);
    context.Serialize(specialistDepots);
    context.Serialize(caves);
    context.Serialize(flipMap);
    context.Serialize(seed);
    context.Serialize(region_name);
    context.Serialize(difficulty);
}

} // namespace korvun::game
