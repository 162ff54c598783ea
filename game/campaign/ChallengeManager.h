#pragma once

#include "eng/core/Clock.h"

#include <cstdint>

namespace korvun::game {

/// The weekly challenges' calendar, and the developer's seed override.
class ChallengeManager {
public:
    /// A developer's seed for the weekly challenges in place of the server's. The weekly challenges are not
    /// built from a seed in this game yet, so nothing is reseeded; the request is logged.
    static void DebugReseed(int32_t seed);
    /// When the next week's challenges come: the next Wednesday at 12:00 UTC, today when it is Wednesday before
    /// 12:00 UTC.
    static eng::Clock::UtcTime GetNextFrefreshDateTime(eng::Clock::UtcTime now);
    /// The same from the running engine's clock.
    static eng::Clock::UtcTime GetNextFrefreshDateTime();
};

} // namespace korvun::game
