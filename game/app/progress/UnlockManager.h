#pragma once

#include "game/app/progress/Unlockable.h"

#include <vector>

namespace korvun::game {

class Launcher;
class Partner;

/// The player's progression: which maps, governors, advisors and game modifiers can be chosen. An item is
/// available when it is starting content or the cloud statistics record it as earned.
class UnlockManager {
public:
    /// The first official map and its governor are there from the start.
    static bool IsStartingContent(Unlockable item);
    static bool IsAvailable(Unlockable item);
    /// Records the item as earned and saves the settings; true when it was not available before.
    static bool MakeAvailable(Unlockable item);

    /// Once every standard map is won at Brutal or harder in the realistic simulation: the Brutal map of each
    /// map in table order, up to the first map not won that way. Empty before that.
    static std::vector<const Launcher*> GetBrutalMapUnlocks();
    /// The desktop's chain: walking the table in order, every map won (in any simulation) unlocks its next map, or
    /// its Brutal successor when it has none; a map not yet won is passed over, and the walk ends at a won map that
    /// leads nowhere.
    static std::vector<const Launcher*> GetStandaloneMapUnlocks();
    /// The same walk over the governors and their Brutal successors.
    static std::vector<const Partner*> GetBrutalPartnerUnlocks();
    /// Every standard map won at Brutal or harder in the realistic simulation by every standard governor and by
    /// the Warlord.
    static bool EligibleForCheatsUnlock();
    /// Every standard map won at Brutal or harder in the realistic simulation.
    static bool EligibleForWarlord();
};

} // namespace korvun::game
