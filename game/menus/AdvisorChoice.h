#pragma once

namespace korvun::game {

class Campaign;
class LaunchData;
class Staff;

/// The rules both layouts' advisor screens apply to one advisor.
struct AdvisorChoice {
    /// An official scenario's overview blocks it; a player's own scenario blocks nobody.
    static bool IsDiscouraged(const LaunchData* launch, const Staff* staff);
    /// Served on an earlier map of the campaign being played (none: nobody is).
    static bool IsExhausted(const Campaign* campaign, const Staff* staff);
    /// Unlocked by play, or one of the expansion's, who are always at hand.
    static bool IsAvailable(const Staff* staff);
};

} // namespace korvun::game
