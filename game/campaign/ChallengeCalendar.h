#pragma once

#include "eng/core/Clock.h"

namespace korvun::game {

/// The weekly challenges' calendar: new challenges start every Wednesday at 12:00 UTC. The notification
/// scheduler below the challenge screens needs it as much as the challenges do.
class ChallengeCalendar {
public:
    /// The next Wednesday at 12:00 UTC: today when it is Wednesday before 12:00 UTC, else a later one.
    static eng::Clock::UtcTime GetNextFrefreshDateTime(eng::Clock::UtcTime now);
    /// The same from the running engine's clock.
    static eng::Clock::UtcTime GetNextFrefreshDateTime();
};

} // namespace korvun::game
