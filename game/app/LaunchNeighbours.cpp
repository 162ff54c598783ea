/*
 * Answers lookups on campaigns and challenges and serializes a challenge's fields. Campaign
 * loading goes through one process-wide function installed by SetLoader; until then LoadFromSave
 * returns null. A challenge holds no score itself but asks the shared settings, which may load
 * them.
 */
#include "game/app/LaunchNeighbours.h"

#include "game/app/App.h"
#include "game/app/Difficulty.h"
#include "game/app/GameSettings.h"
#include "game/app/Partner.h"

#include "foundation/data/Context.h"

#include <algorithm>

namespace korvun::game {

namespace {
Campaign::Loader& TheLoader()
{
    static Campaign::Loader s_loader;
    return s_loader;
}
} // namespace

std::shared_ptr<Gauntlet> Campaign::FindGauntlet(const korvun::engine::Guid& id) const
{
    // Null entries are skipped, and the first match wins.
    const auto found = std::find_if(
        gauntlets.begin(), gauntlets.end(), [&](const std::shared_ptr<Gauntlet>& g) { return g && g->guid == id; });
    return found == gauntlets.end() ? nullptr : *found;
}

std::shared_ptr<Campaign> Campaign::LoadFromSave(const std::string& filename)
{
    return TheLoader() ? TheLoader()(filename) : nullptr;
}

void Campaign::SetLoader(Loader loader)
{
    TheLoader() = std::move(loader);
}

int32_t Campaign::GetPartnerCount(const Partner& governor) const
{
    const auto found = partnerCounts.find(governor.ident);
    // A stored 5 is answered as 3; an ident without an entry gives 0.
    return found == partnerCounts.end() ? 0 : std::min(found->second, 3);
}

ChallengeHighScore Challenge::GetHighScore() const
{
    const ChallengeSettings& kept = App::sharedSettings().challengeSettings;
    const ChallengeHighScore& best
        = difficulty == Difficulty::Brutal ? kept.brutalChallengeHighScore : kept.normalChallengeHighScore;
    // One score is kept per difficulty class, so it may belong to another challenge: with a kept
    // seed of 7 and this seed 8, the answer is an empty score for 8.
    if (best.seed == seed) return best;
    ChallengeHighScore empty;
    empty.seed = seed;
    return empty;
}

void Challenge::Serialize(
    korvun::engine::Context& context, korvun::engine::SerializationVersion version, korvun::engine::Phase)
{
    // For older versions nothing is exchanged with the context and the members keep their values.
    if (version < korvun::engine::SerializationVersion::V25) return;
    // These calls pass no field names, so reordering them would break existing data.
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
