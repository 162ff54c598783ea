#pragma once

#include <cstdint>
#include <functional>

namespace korvun::engine {

/// Measures elapsed time while running; stopping keeps the time so far and starting again adds to it. Time comes
/// from the running engine's clock (real seconds), or the machine's steady clock when no engine runs.
class Stopwatch {
public:
    using TimeSource = std::function<double()>; ///< Monotonic seconds.

    void Start();
    void Stop();
    void Reset(); ///< Stops and returns to zero.
    bool IsRunning() const { return m_running; }
    double ElapsedSeconds() const;
    double ElapsedMilliseconds() const { return ElapsedSeconds() * 1000.0; }
    int64_t ElapsedWholeMilliseconds() const;

    static Stopwatch StartNew();

private:
    friend struct StopwatchTestAccess; // a test chooses where every stopwatch reads time
    static double Now();
    /// Where every stopwatch reads time; empty reads the engine's or the machine's clock.
    static TimeSource& Source();

    double m_elapsed = 0.0;
    double m_started_at = 0.0;
    bool m_running = false;
};

} // namespace korvun::engine
