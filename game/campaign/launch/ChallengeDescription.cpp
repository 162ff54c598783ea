/*
 * Turns a launch into plain comparable values and lists those values by name for reflection. `Of`
 * resolves pointers and ordinals to idents, so a description keeps no pointer into the launch and
 * can outlive it. `Reflect` hands over the same fields under fixed names; a field added to the
 * struct has to be added in both, or it is compared without being filled or listed.
 */
#include "game/campaign/launch/ChallengeDescription.h"

#include "game/app/perks/Perk.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Cheat.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"

#include "eng/core/Fields.h"

namespace korvun::game {

ChallengeDescription ChallengeDescription::Of(const LaunchData& launch)
{
    ChallengeDescription described;
    described.difficulty = launch.difficulty;
    // A launch with no map gives an empty ident; a missing governor below is treated the same way.
    described.map = launch.meta != nullptr ? launch.meta->ident : "";
    described.operationName = launch.operationName;
    described.governor = launch.partner != nullptr ? launch.partner->ident : "";
    described.advisors = launch.staff.Members();
    // Null perks, and below them ordinals that match no cheat, are left out, so both lists can be
    // shorter than the launch's own.
    for (const Perk* perk : launch.startupPerks)
        if (perk != nullptr) described.perks.push_back(perk->ident);
    for (const int32_t ordinal : launch.cheats.Members())
        if (const Cheat* cheat = Cheat::FindByOrdinal(ordinal)) described.modifiers.push_back(cheat->ident);
    // Without a challenge the fields below keep their defaults, such as seed 0 and no zones.
    if (const Challenge* challenge = launch.challenge.get()) {
        described.seed = challenge->seed;
        described.flipMap = challenge->flipMap;
        described.region_name = challenge->region_name;
        described.initialPlayerZones = challenge->initialPlayerZones;
        described.initialEnemyZones = challenge->initialEnemyZones;
        described.tankDepots = challenge->tankDepots;
        described.specialistDepots = challenge->specialistDepots;
        described.caves = challenge->caves;
        described.isCompleted = challenge->isCompleted;
    }
    return described;
}

void ChallengeDescription::Reflect(eng::Fields& f)
{
    f.Add("seed", seed);
    f.Add("difficulty", difficulty);
    f.Add("map", map);
    f.Add("flipMap", flipMap);
    f.Add("region_name", region_name);
    f.Add("operationName", operationName);
    f.Add("governor", governor);
    f.Add("advisors", advisors);
    f.Add("perks", perks);
    f.Add("modifiers", modifiers);
    f.Add("initialPlayerZones", initialPlayerZones);
    f.Add("initialEnemyZones", initialEnemyZones);
    f.Add("tankDepots", tankDepots);
    f.Add("specialistDepots", specialistDepots);
    f.Add("caves", caves);
    f.Add("isCompleted", isCompleted);
}

} // namespace korvun::game
