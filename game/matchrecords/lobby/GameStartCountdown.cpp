/*
 * Turns a stored start time and the caller's clock into whole seconds left, comparing each run
 * with the previous one so that beeps and the host's start fire on a change of second. Both
 * methods need the same clock.
 */
#include "game/matchrecords/lobby/GameStartCountdown.h"

#include "foundation/data/Locale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace korvun::game {

namespace {
int32_t SecondsLeft(float start, float at)
{
    // With a start at 10.0, a time of 12.3 gives ceil(2.7) = 3, and 15.0 or later gives 0.
    return std::max(0, static_cast<int32_t>(std::ceil(start + GameStartCountdown::kSeconds - at)));
}
} // namespace

void GameStartCountdown::OnCountdownStateChange(bool bothReady, float now)
{
    if (bothReady) {
        // A repeated ready report must not restart a countdown under way.
        if (countdownStartTime) return;
        countdownStartTime = now;
        previousCountdownTime = now;
        return;
    }
    countdownStartTime.reset();
}

GameStartCountdown::Step GameStartCountdown::UpdateCountdown(float now, bool isHost)
{
    Step step;
    step.shown = running();
    if (!countdownStartTime) return step;
    step.remaining = SecondsLeft(*countdownStartTime, now);
    const int32_t before = SecondsLeft(*countdownStartTime, previousCountdownTime);
    // A slow frame going from 3 straight to 0 beeps once and still starts; the next run sees 0
    // twice, so the start is not repeated.
    if (before != step.remaining && step.remaining <= kBeepFrom) {
        step.beep = true;
        step.start = step.remaining == 0 && isHost;
    }
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", static_cast<int>(step.remaining));
    step.text = korvun::engine::Locale::Text("Match begins in {0}", std::string(digits));
    previousCountdownTime = now;
    return step;
}

} // namespace korvun::game
