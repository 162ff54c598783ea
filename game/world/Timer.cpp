/*
 * Computes a pausable countdown from clock readings: the start, the completed pauses and any pause
 * still running are subtracted from now whenever a caller asks.
 */
#include "game/world/Timer.h"

#include "game/world/Simulator.h"

#include "foundation/core/Log.h"
#include "foundation/data/Context.h"

#include "eng/core/Time.h"

#include <algorithm>

namespace korvun::game {

Timer::Timer(float duration, TimerType clock, bool autostart)
    : time(duration)
    , type(clock)
    , m_running(autostart)
{
    // Read in the body because GetNow() switches on `type`, which is declared after startTime and
    // so initialised later.
    startTime = GetNow();
}

float Timer::GetNow() const
{
    switch (type) {
    case TimerType::GameTime:
        return Simulator::gameTimeSinceStartUp();
    case TimerType::RealTime:
        return Simulator::realtimeSinceStartup();
    case TimerType::GameTurns:
        return static_cast<float>(Simulator::gameturn());
    case TimerType::GUI:
        return static_cast<float>(eng::Time::realtimeSinceStartup());
    }
    korvun::engine::Log::Warning("Could not determine 'now' for TimerType '{0}'", static_cast<int32_t>(type));
    return 0.0f;
}

bool Timer::Elapsed()
{
    if (!m_running) return false;
    const float now = GetNow();
    // Started at 10, paused from 12 to 15 and asked at 20, this gives 20 - 10 - 3 = 7; during a
    // pause the value stands still.
    elapsedTime = now - startTime - pauseDuration - (paused() ? now - pauseStart : 0.0f);
    return time <= elapsedTime;
}

float Timer::progression()
{
    // Called for its update of elapsedTime; a stopped timer keeps its last value.
    Elapsed();
    if (time <= 0.0f) return 1.0f;
    return std::min(1.0f, elapsedTime / time);
}

void Timer::Pause()
{
    if (!paused()) pauseStart = GetNow();
}

void Timer::Resume()
{
    if (!paused()) return;
    pauseDuration += GetNow() - pauseStart;
    // paused() compares with exactly -1, so this ends the pause.
    pauseStart = -1.0f;
}

void Timer::Restart(float duration, bool remainPausedIfPaused)
{
    time = duration;
    pauseDuration = 0.0f;
    if (!remainPausedIfPaused || !paused()) {
        m_running = true;
        pauseStart = -1.0f;
    } else {
        // Kept paused: the pause counts from now and the timer waits for another restart.
        m_running = false;
        pauseStart = GetNow();
    }
    startTime = GetNow();
}

void Timer::Serialize(korvun::engine::Context& context, korvun::engine::Phase)
{
    context.Serialize(time).Serialize(elapsedTime).Serialize(startTime).Serialize(m_running);
    context.Serialize(pauseDuration).Serialize(pauseStart);
}

} // namespace korvun::game
