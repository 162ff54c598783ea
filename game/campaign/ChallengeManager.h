#pragma once

#include "eng/core/Clock.h"

namespace korvun::game {

/// The weekly challenges' calendar.
class ChallengeManager {
public:
    /// When the next week's challenges come: the next Wednesday at 12:00 UTC, today when it is Wednesday before
    /// 12:00 UTC.
    static eng::Clock::UtcTime GetNextFrefreshDateTime(eng::Clock::UtcTime now);
    /// The same from the running engine's clock.
    static eng::Clock::UtcTime GetNextFrefreshDateTime();
};

} // namespace korvun::game
