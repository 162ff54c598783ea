#pragma once

#include "game/app/Unlockable.h"

namespace korvun::game {

/// The player's progression: which maps, governors, advisors and game modifiers can be chosen. An item is
/// available when it is starting content or the cloud statistics record it as earned.
class UnlockManager {
public:
    /// The first official map and its governor are there from the start.
    static bool IsStartingContent(Unlockable item);
    static bool IsAvailable(Unlockable item);
    /// Records the item as earned and saves the settings; true when it was not available before.
    static bool MakeAvailable(Unlockable item);
};

} // namespace korvun::game
