/*
 * Times a task with a stopwatch that runs from construction, and sends every later use through
 * Checked, which throws once the benchmark is disposed.
 */
#include "foundation/core/Benchmark.h"

#include "foundation/core/Log.h"

#include <stdexcept>
#include <utility>

namespace korvun::engine {

Benchmark::Benchmark(std::string title)
    : m_stopwatch(Stopwatch::StartNew())
    , m_title(std::move(title))
{
}

Benchmark::~Benchmark()
{
    // After an explicit Dispose nothing is logged a second time.
    if (!m_disposed) Dispose();
}

const Stopwatch& Benchmark::Checked() const
{
    if (m_disposed) throw std::logic_error("Benchmark '" + m_title + "' was used after it was disposed");
    return m_stopwatch;
}

void Benchmark::Pause()
{
    Checked();
    m_stopwatch.Stop();
}

void Benchmark::Resume()
{
    Checked();
    m_stopwatch.Start();
}

int64_t Benchmark::Millies() const
{
    return Checked().ElapsedWholeMilliseconds();
}

void Benchmark::End() const
{
    Log::Debug("Task '{0}' took {1} ms", m_title, Millies());
}

void Benchmark::Dispose()
{
    // The time must be read first: Reset clears it, and Millies throws once m_disposed is set.
    Log::Info("Task '{0}' took {1} ms", m_title, Millies());
    m_stopwatch.Reset();
    m_disposed = true;
}

} // namespace korvun::engine
