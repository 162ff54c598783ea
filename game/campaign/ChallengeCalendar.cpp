/*
 * Computes the weekly refresh time with calendar arithmetic in UTC, keeping the clock read in a
 * separate overload.
 */
#include "game/campaign/ChallengeCalendar.h"

#include "eng/core/Engine.h"

#include <chrono>

namespace korvun::game {

eng::Clock::UtcTime ChallengeCalendar::GetNextFrefreshDateTime(eng::Clock::UtcTime now)
{
    using namespace std::chrono;
    const sys_days today = floor<days>(now);
    // Weekday subtraction wraps modulo 7, giving 0 to 6: Thursday yields 6.
    const unsigned days_to_wednesday = (weekday(Wednesday) - weekday(today)).count();
    eng::Clock::UtcTime refresh = sys_days(today + days(days_to_wednesday)) + hours(12);
    // At exactly 12:00 on Wednesday the result is already a week later.
    if (refresh <= now) refresh += days(7);
    return refresh;
}

eng::Clock::UtcTime ChallengeCalendar::GetNextFrefreshDateTime()
{
    return GetNextFrefreshDateTime(eng::Engine::Current().GetClock().NowUtc());
}

} // namespace korvun::game
