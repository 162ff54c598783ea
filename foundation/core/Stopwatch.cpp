/*
 * Keeps a stored total plus the span since the last start, and reads the clock only when a time is
 * asked for or the state changes, so nothing ticks in between.
 */
#include "foundation/core/Stopwatch.h"

#include "eng/core/Clock.h"
#include "eng/core/Engine.h"

#include <cmath>
#include <utility>

namespace korvun::engine {

Stopwatch::TimeSource& Stopwatch::Source()
{
    static TimeSource s_source;
    return s_source;
}

double Stopwatch::Now()
{
    if (const TimeSource& source = Source()) return source();
    if (eng::Engine* engine = eng::Engine::TryCurrent()) return engine->GetClock().RealSeconds();
    return eng::SystemClock {}.RealSeconds();
}

Stopwatch Stopwatch::StartNew()
{
    Stopwatch stopwatch;
    stopwatch.Start();
    return stopwatch;
}

void Stopwatch::Start()
{
    if (m_running) return;
    m_started_at = Now();
    m_running = true;
}

void Stopwatch::Stop()
{
    if (!m_running) return;
    // Runs from 10 to 12.5 and from 20 to 21 total 3.5; the pause between them is not counted.
    m_elapsed += Now() - m_started_at;
    m_running = false;
}

void Stopwatch::Reset()
{
    m_elapsed = 0.0;
    m_running = false;
}

double Stopwatch::ElapsedSeconds() const
{
    return m_running ? m_elapsed + (Now() - m_started_at) : m_elapsed;
}

int64_t Stopwatch::ElapsedWholeMilliseconds() const
{
    // The 1e-9 absorbs rounding in the product: 28.9999999995 gives 29, not 28.
    return static_cast<int64_t>(std::floor(ElapsedSeconds() * 1000.0 + 1e-9));
}

} // namespace korvun::engine
