#pragma once

#include "foundation/core/Stopwatch.h"

#include <cstdint>
#include <string>

namespace korvun::engine {

/// Times one named task from construction and logs how long it took. Disposal (or destruction) logs
/// "Task '{title}' took {n} ms" at Info; End logs it at Debug and keeps timing.
class Benchmark {
public:
    explicit Benchmark(std::string title);
    Benchmark(const Benchmark&) = delete;
    Benchmark& operator=(const Benchmark&) = delete;
    ~Benchmark();

    void Pause();
    void Resume();
    /// Elapsed whole milliseconds.
    int64_t Millies() const;
    void End() const;
    /// Logs at Info and releases the stopwatch; the benchmark cannot be used afterwards (its calls throw).
    void Dispose();

    const std::string& title() const { return m_title; }

private:
    const Stopwatch& Checked() const;

    Stopwatch m_stopwatch;
    std::string m_title;
    bool m_disposed = false;
};

} // namespace korvun::engine
